#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>
#include <variant>

// The two file formats of minisign, the maker's signing tool, read into their parts. Whether a
// signature is valid is decided elsewhere (catalogue_signature.h); this only takes text apart.
namespace minisign {

inline constexpr qsizetype KEY_ID_SIZE = 8;
inline constexpr qsizetype PUBLIC_KEY_SIZE = 32;
inline constexpr qsizetype SIGNATURE_SIZE = 64;

struct PublicKey {
    QByteArray key_id; // KEY_ID_SIZE bytes, in the order minisign stores them
    QByteArray key;    // the Ed25519 public key, PUBLIC_KEY_SIZE bytes
};

enum class Algorithm {
    // "Ed", `minisign -l`: the file itself is signed.
    Legacy,
    // "ED", minisign's default: the file's BLAKE2b-512 hash is signed.
    Prehashed,
};

struct Signature {
    Algorithm algorithm = Algorithm::Prehashed;
    QByteArray key_id;
    QByteArray signature;        // over the file or its hash, SIGNATURE_SIZE bytes
    QByteArray trusted_comment;  // the text after "trusted comment: "
    QByteArray global_signature; // over `signature` followed by `trusted_comment`
};

// The largest signature file minisign writes (its comments are limited to 1 KiB and 8 KiB),
// with room to spare; anything longer is not one.
inline constexpr qsizetype LARGEST_SIGNATURE_FILE = 16 * 1024;

// One public key as the second line of `minisign -G`'s .pub file ("RW..."), surrounding blanks
// allowed; nothing for anything else.
std::optional<PublicKey> parse_public_key(QByteArrayView line);

// A comma-separated list of such keys, so that a maker can roll to a new one; empty entries are
// skipped. Otherwise the user's words for which entry is not a key.
std::variant<QList<PublicKey>, QString> parse_public_keys(const QString &setting);

// A .minisig file: an untrusted comment line, the signature line, the trusted comment line and
// the global signature line; what follows them is ignored, as minisign does. Otherwise the
// user's words for what is wrong with it.
std::variant<Signature, QString> parse_signature(QByteArrayView file);

// What minisign's own trusted comment says: when the signature was made and the name of the
// file signed.
struct SigningNote {
    qint64 timestamp = 0; // seconds since 1970 (UTC)
    QString file_name;
};

// A trusted comment as minisign writes it when it is given none: "timestamp:T", then
// "file:NAME", then "hashed" for the default algorithm, separated by tabs (a space is taken
// too). Nothing for any other text.
std::optional<SigningNote> parse_signing_note(QByteArrayView trusted_comment);

// A key id as minisign shows it ("4D2A1C0B9E8F7A61").
QString key_id_text(const QByteArray &key_id);

} // namespace minisign
