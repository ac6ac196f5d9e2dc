#pragma once

#include <QByteArray>
#include <QByteArrayView>

struct gcry_md_handle;

// The few primitives this program takes from libgcrypt, so that no cryptography is its own.
// Every function may be called from any thread; the library is set up on first use.
namespace libgcrypt {

// Whether `signature` (64 bytes) is `public_key`'s (32 bytes) Ed25519 signature of `message`.
bool ed25519_valid(QByteArrayView public_key, QByteArrayView message, QByteArrayView signature);

// The BLAKE2b-512 hash of `data`.
QByteArray blake2b_512(QByteArrayView data);

// A SHA-256 taken piece by piece: libgcrypt's uses the processor's SHA instructions where it
// has them, several times faster than Qt's.
class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256 &) = delete;
    Sha256 &operator=(const Sha256 &) = delete;

    void add(QByteArrayView data);
    // The 32-byte digest of everything added.
    QByteArray result() const;

private:
    gcry_md_handle *handle = nullptr;
};

} // namespace libgcrypt
