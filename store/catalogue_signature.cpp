#include "store/catalogue_signature.h"

#include "store/libgcrypt.h"

#include <QCoreApplication>

std::optional<QString> catalogue_signature_fault(QByteArrayView catalogue,
                                                 QByteArrayView signature_file,
                                                 const QList<minisign::PublicKey> &keys)
{
    const auto parsed = minisign::parse_signature(signature_file);
    if (const QString *fault = std::get_if<QString>(&parsed))
        return *fault;
    const minisign::Signature &signature = std::get<minisign::Signature>(parsed);

    const auto key = std::find_if(keys.cbegin(), keys.cend(), [&](const minisign::PublicKey &key) {
        return key.key_id == signature.key_id;
    });
    if (key == keys.cend())
        return QCoreApplication::translate("CatalogueSignature",
                                           "it was made with the key %1, which is not among the "
                                           "keys in RELEASE_PUBLIC_KEY")
            .arg(minisign::key_id_text(signature.key_id));

    const QByteArray signed_message = signature.algorithm == minisign::Algorithm::Prehashed
                                          ? libgcrypt::blake2b_512(catalogue)
                                          : catalogue.toByteArray();
    if (!libgcrypt::ed25519_valid(key->key, signed_message, signature.signature))
        return QCoreApplication::translate("CatalogueSignature",
                                           "it does not match the catalogue's contents");
    if (!libgcrypt::ed25519_valid(key->key, signature.signature + signature.trusted_comment,
                                  signature.global_signature))
        return QCoreApplication::translate("CatalogueSignature",
                                           "its trusted comment is not the one that was signed");
    return std::nullopt;
}
