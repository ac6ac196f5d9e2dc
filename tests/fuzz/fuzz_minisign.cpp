// minisign's files on arbitrary bytes, as a store could serve them: a signature file is read
// into parts that write back to the same parts, a key into exactly its sizes, and no input
// passes the signature check for a catalogue that was never signed.

#include "fuzz_expect.h"
#include "store/catalogue_signature.h"
#include "store/minisign.h"

#include <QByteArray>

namespace {

QString described(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toPercentEncoding());
}

// The parts written back as minisign writes them.
QByteArray written(const minisign::Signature &signature)
{
    const QByteArray algorithm =
        signature.algorithm == minisign::Algorithm::Prehashed ? "ED" : "Ed";
    return "untrusted comment: rewritten\n" +
           (algorithm + signature.key_id + signature.signature).toBase64() +
           "\ntrusted comment: " + signature.trusted_comment + '\n' +
           signature.global_signature.toBase64() + '\n';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const auto describe = [&] { return described(input); };

    const auto parsed = minisign::parse_signature(input);
    if (const auto *signature = std::get_if<minisign::Signature>(&parsed)) {
        expect(input.startsWith("untrusted comment: "), "a signature file opens with its comment",
               describe);
        expect(signature->key_id.size() == minisign::KEY_ID_SIZE &&
                   signature->signature.size() == minisign::SIGNATURE_SIZE &&
                   signature->global_signature.size() == minisign::SIGNATURE_SIZE,
               "every part of a signature has its size", describe);
        expect(!signature->trusted_comment.contains('\n'), "the trusted comment is one line",
               describe);
        const auto again = minisign::parse_signature(written(*signature));
        const auto *reread = std::get_if<minisign::Signature>(&again);
        expect(
            reread && reread->algorithm == signature->algorithm &&
                reread->key_id == signature->key_id && reread->signature == signature->signature &&
                reread->trusted_comment ==
                    signature->trusted_comment.chopped(signature->trusted_comment.endsWith('\r')) &&
                reread->global_signature == signature->global_signature,
            "a signature written back reads the same", describe);
    } else {
        expect(!std::get<QString>(parsed).isEmpty(), "a refused file is refused with a reason",
               describe);
    }

    if (const std::optional<minisign::SigningNote> note = minisign::parse_signing_note(input)) {
        expect(note->timestamp >= 0 && !note->file_name.isEmpty(),
               "a signing note has a time and a name", describe);
    }
    if (const std::optional<minisign::PublicKey> key = minisign::parse_public_key(input)) {
        expect(key->key_id.size() == minisign::KEY_ID_SIZE &&
                   key->key.size() == minisign::PUBLIC_KEY_SIZE,
               "a public key has its sizes", describe);
    }

    // The input as a signature of a catalogue that was never signed, under a valid Ed25519 key
    // (RFC 8032's first example) given the id the input names, so that the check reaches the
    // cryptography. A fuzzer cannot forge a signature, so every input must be refused.
    const QByteArray key_id = std::holds_alternative<minisign::Signature>(parsed)
                                  ? std::get<minisign::Signature>(parsed).key_id
                                  : QByteArray(minisign::KEY_ID_SIZE, 'k');
    const QList<minisign::PublicKey> keys{
        {key_id,
         QByteArray::fromHex("d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a")}};
    expect(catalogue_signature_fault("[]", input, keys, {QStringLiteral("versions.json"), 0})
               .has_value(),
           "no input passes as a signature of a catalogue never signed", describe);
    return 0;
}
