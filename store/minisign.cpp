/*
 * Turns minisign's key and signature text into structs, checking form alone: line prefixes, strict
 * base64, exact sizes and the algorithm letters. Key and signature lines decode to blobs of fixed
 * layout, algorithm first, then key id, then the key or signature, which are cut by offset. Bad
 * input comes back as an empty optional or as a sentence for the user. The trusted comment is kept
 * as raw bytes by the signature parser, and its meaning is read in a separate step.
 */
#include "store/minisign.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>

namespace minisign {

namespace {

const QByteArrayView UNTRUSTED_PREFIX("untrusted comment: ");
const QByteArrayView TRUSTED_PREFIX("trusted comment: ");
constexpr qsizetype ALGORITHM_SIZE = 2;

// Strict base64 of exactly `size` bytes; nothing for anything else.
std::optional<QByteArray> decoded(QByteArrayView text, qsizetype size)
{
    // Without the abort option Qt skips characters that are not base64, and a damaged line could
    // still decode.
    const QByteArray::FromBase64Result result =
        QByteArray::fromBase64Encoding(text.toByteArray(), QByteArray::AbortOnBase64DecodingErrors);
    if (!result || result.decoded.size() != size)
        return std::nullopt;
    return result.decoded;
}

// The file's lines, each without its line break (minisign's files may come with "\r\n").
QList<QByteArrayView> lines_of(QByteArrayView file)
{
    // These views point into the caller's bytes and hold only as long as those do. A final line
    // needs no break, and a break at the very end adds no empty line: "a\r\nb\n" gives "a" and
    // "b".
    QList<QByteArrayView> lines;
    while (!file.isEmpty()) {
        const qsizetype end = file.indexOf('\n');
        QByteArrayView line = end < 0 ? file : file.first(end);
        file = end < 0 ? QByteArrayView() : file.sliced(end + 1);
        if (line.endsWith('\r'))
            line.chop(1);
        lines.append(line);
    }
    return lines;
}

QString malformed(const char *reason)
{
    // The callers mark their literals with QT_TRANSLATE_NOOP under this same context, so that the
    // translation tools find them; the lookup happens here.
    return QCoreApplication::translate("Minisign", reason);
}

} // namespace

std::optional<PublicKey> parse_public_key(QByteArrayView line)
{
    const std::optional<QByteArray> bytes =
        decoded(line.trimmed(), ALGORITHM_SIZE + KEY_ID_SIZE + PUBLIC_KEY_SIZE);
    if (!bytes || !bytes->startsWith("Ed"))
        return std::nullopt;
    return PublicKey{bytes->sliced(ALGORITHM_SIZE, KEY_ID_SIZE),
                     bytes->sliced(ALGORITHM_SIZE + KEY_ID_SIZE)};
}

std::variant<QList<PublicKey>, QString> parse_public_keys(const QString &setting)
{
    QList<PublicKey> keys;
    const QStringList entries = setting.split(QLatin1Char(','));
    for (qsizetype index = 0; index < entries.size(); ++index) {
        const QString entry = entries[index].trimmed();
        if (entry.isEmpty())
            continue;
        const std::optional<PublicKey> key = parse_public_key(entry.toLatin1());
        // Skipped empty entries still count towards the number shown: in "KEY,,x" the faulty entry
        // is 3. A setting with nothing but blanks and commas gives an empty list, not an error.
        if (!key)
            return QCoreApplication::translate(
                       "Minisign", "entry %1 of RELEASE_PUBLIC_KEY is not a minisign public key "
                                   "(the line that begins with \"RW\" in the maker's .pub file)")
                .arg(index + 1);
        keys.append(*key);
    }
    return keys;
}

std::variant<Signature, QString> parse_signature(QByteArrayView file)
{
    // Checked before any splitting or decoding, so an oversized file costs no work.
    if (file.size() > LARGEST_SIGNATURE_FILE)
        return malformed(QT_TRANSLATE_NOOP("Minisign", "it is far longer than a signature"));
    const QList<QByteArrayView> lines = lines_of(file);
    if (lines.isEmpty() || !lines[0].startsWith(UNTRUSTED_PREFIX))
        return malformed(
            QT_TRANSLATE_NOOP("Minisign", "it does not begin with minisign's comment line"));

    const std::optional<QByteArray> signature_line =
        lines.size() > 1 ? decoded(lines[1], ALGORITHM_SIZE + KEY_ID_SIZE + SIGNATURE_SIZE)
                         : std::nullopt;
    if (!signature_line)
        return malformed(QT_TRANSLATE_NOOP("Minisign", "its signature line is unreadable"));
    Signature signature;
    // The two algorithms differ only in the case of the second letter, so the comparison must stay
    // case-sensitive.
    if (signature_line->startsWith("ED"))
        signature.algorithm = Algorithm::Prehashed;
    else if (signature_line->startsWith("Ed"))
        signature.algorithm = Algorithm::Legacy;
    else
        return malformed(QT_TRANSLATE_NOOP("Minisign",
                                           "it uses a signature algorithm this program does not "
                                           "know"));
    signature.key_id = signature_line->sliced(ALGORITHM_SIZE, KEY_ID_SIZE);
    signature.signature = signature_line->sliced(ALGORITHM_SIZE + KEY_ID_SIZE);

    if (lines.size() < 3 || !lines[2].startsWith(TRUSTED_PREFIX))
        return malformed(QT_TRANSLATE_NOOP("Minisign", "its trusted comment line is missing"));
    // Copied, so the result does not depend on the file's buffer, and otherwise left untouched,
    // because the global signature covers these exact bytes.
    signature.trusted_comment = lines[2].sliced(TRUSTED_PREFIX.size()).toByteArray();

    const std::optional<QByteArray> global =
        lines.size() > 3 ? decoded(lines[3], SIGNATURE_SIZE) : std::nullopt;
    if (!global)
        return malformed(
            QT_TRANSLATE_NOOP("Minisign", "its global signature line is missing or unreadable"));
    signature.global_signature = *global;
    return signature;
}

std::optional<SigningNote> parse_signing_note(QByteArrayView trusted_comment)
{
    // At most 12 digits keep the time well within 64 bits. The name is matched lazily so that a
    // closing "hashed" stays out of it: "timestamp:1700000000", "file:list.json" and "hashed",
    // joined by tabs, give 1700000000 and "list.json". A name may itself contain spaces.
    static const QRegularExpression note(
        QStringLiteral("^timestamp:([0-9]{1,12})[\\t ]file:(.+?)(?:[\\t ]hashed)?$"));
    const QRegularExpressionMatch match =
        note.match(QString::fromUtf8(trusted_comment.toByteArray()));
    if (!match.hasMatch())
        return std::nullopt;
    return SigningNote{match.captured(1).toLongLong(), match.captured(2)};
}

QString key_id_text(const QByteArray &key_id)
{
    // minisign shows the id as a little-endian number in hexadecimal.
    QByteArray reversed = key_id;
    // Only the copy is reversed: bytes 01 02 03 04 05 06 07 08 are shown as "0807060504030201".
    std::reverse(reversed.begin(), reversed.end());
    return QString::fromLatin1(reversed.toHex().toUpper());
}

} // namespace minisign
