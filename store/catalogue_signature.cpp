/*
 * Decides whether a catalogue's bytes carry a signature by one of the given keys, answering with
 * nothing on success and otherwise with a translated reason. The signature file is first taken
 * apart by the minisign parser, and its key id picks the key. libgcrypt then checks two signatures
 * with that key: one over the catalogue, one over that first signature and the trusted comment.
 * Only when both hold is the comment read for the file name and time it states. The first check
 * that fails ends the work and supplies the reason.
 */
#include "store/catalogue_signature.h"

#include "store/catalogue_signed_since.h"
#include "store/libgcrypt.h"

#include <QCoreApplication>
#include <QDate>

namespace {

// 1970-01-01 as a Julian day, and the length of a day: enough to turn days into Unix time.
constexpr qint64 UNIX_EPOCH_DAY = 2440588;
constexpr qint64 SECONDS_PER_DAY = 24 * 60 * 60;

// A day as the user reads it ("2026-12-18", UTC), from seconds since 1970.
QString day_of(qint64 seconds)
{
    // The division drops the time of day: 172805 seconds are 2 whole days, so the result is
    // "1970-01-03".
    return QDate::fromJulianDay(UNIX_EPOCH_DAY + seconds / SECONDS_PER_DAY).toString(Qt::ISODate);
}

// Whether the comment names the catalogue's file and a time no earlier than the binding's.
std::optional<QString> binding_fault(QByteArrayView trusted_comment,
                                     const CatalogueBinding &binding)
{
    const std::optional<minisign::SigningNote> note = minisign::parse_signing_note(trusted_comment);
    if (!note)
        return QCoreApplication::translate("CatalogueSignature",
                                           "its trusted comment does not say which file was "
                                           "signed and when (the maker must sign with minisign's "
                                           "own trusted comment)");
    // The binding may carry a folder, so "stable/list.json" is compared as "list.json"; the name
    // in the note is compared uncut.
    const QString expected = binding.file_name.section(QLatin1Char('/'), -1);
    if (note->file_name != expected)
        //: %1 is the file the signature was made for, %2 the catalogue's name.
        return QCoreApplication::translate("CatalogueSignature",
                                           "it was made for the file \"%1\", not for \"%2\"")
            .arg(note->file_name, expected);
    if (note->timestamp < binding.signed_since)
        //: %1 is the day the signature was made, %2 the earliest day this program takes.
        return QCoreApplication::translate("CatalogueSignature",
                                           "it was made on %1, before %2, the earliest this "
                                           "program accepts: it may be an old catalogue served "
                                           "again")
            .arg(day_of(note->timestamp), day_of(binding.signed_since));
    return std::nullopt;
}

} // namespace

qint64 package_catalogue_signed_since()
{
    const QDate day =
        QDate::fromString(QString::fromLatin1(KESTOVA_CATALOGUE_SIGNED_SINCE), Qt::ISODate);
    // Gives midnight UTC at the start of that day: 1970-01-02 is Julian day 2440589, one past the
    // epoch, so 86400.
    return (day.toJulianDay() - UNIX_EPOCH_DAY) * SECONDS_PER_DAY;
}

std::optional<QString> catalogue_signature_fault(QByteArrayView catalogue,
                                                 QByteArrayView signature_file,
                                                 const QList<minisign::PublicKey> &keys,
                                                 const CatalogueBinding &binding)
{
    const auto parsed = minisign::parse_signature(signature_file);
    if (const QString *fault = std::get_if<QString>(&parsed))
        return *fault;
    const minisign::Signature &signature = std::get<minisign::Signature>(parsed);

    const auto key = std::find_if(keys.cbegin(), keys.cend(), [&](const minisign::PublicKey &key) {
        // The id only selects a key and proves nothing by itself; the checks below do that. Of two
        // keys with the same id, the first is the one used.
        return key.key_id == signature.key_id;
    });
    // An empty key list ends here too.
    if (key == keys.cend())
        return QCoreApplication::translate("CatalogueSignature",
                                           "it was made with the key %1, which is not among the "
                                           "keys in RELEASE_PUBLIC_KEY")
            .arg(minisign::key_id_text(signature.key_id));

    // The algorithm named in the signature file decides what was signed: the 64-byte hash, or the
    // catalogue's own bytes.
    const QByteArray signed_message = signature.algorithm == minisign::Algorithm::Prehashed
                                          ? libgcrypt::blake2b_512(catalogue)
                                          : catalogue.toByteArray();
    if (!libgcrypt::ed25519_valid(key->key, signed_message, signature.signature))
        return QCoreApplication::translate("CatalogueSignature",
                                           "it does not match the catalogue's contents");
    // The signer covered the 64 signature bytes followed directly by the comment's text, without
    // its "trusted comment: " prefix, so the two are joined in that order. Without this check an
    // altered comment would go unnoticed.
    if (!libgcrypt::ed25519_valid(key->key, signature.signature + signature.trusted_comment,
                                  signature.global_signature))
        return QCoreApplication::translate("CatalogueSignature",
                                           "its trusted comment is not the one that was signed");
    // This comes last because the comment's name and time count for something only once the second
    // signature has tied them to the key.
    return binding_fault(signature.trusted_comment, binding);
}

QString releases_not_checked_notice()
{
    return QCoreApplication::translate(
        "CatalogueSignature",
        "Note: the releases were not checked. No maker's key is set (RELEASE_PUBLIC_KEY), so "
        "this release is written as the store serves it.");
}
