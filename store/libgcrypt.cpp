#include "store/libgcrypt.h"

#include <QtGlobal>

#include <gcrypt.h>

#include <limits>
#include <mutex>

namespace libgcrypt {

namespace {

// libgcrypt must be set up once, before any other call, by whoever uses it first.
void ensure_ready()
{
    static std::once_flag once;
    std::call_once(once, [] {
        if (gcry_control(GCRYCTL_INITIALIZATION_FINISHED_P))
            return;
        // A library older than the headers this was built with is an installation fault.
        if (!gcry_check_version(GCRYPT_VERSION))
            qFatal("libgcrypt %s or newer is needed, %s is installed", GCRYPT_VERSION,
                   gcry_check_version(nullptr));
        // Only public keys and public data pass through here: no secure memory is needed, and
        // its warnings about an unprivileged process would only be noise.
        gcry_control(GCRYCTL_DISABLE_SECMEM_WARN);
        gcry_control(GCRYCTL_DISABLE_SECMEM, 0);
        gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
    });
}

// A libgcrypt S-expression, released when it goes out of scope.
class Sexp {
public:
    template <typename... Arguments> explicit Sexp(const char *format, Arguments... arguments)
    {
        if (gcry_sexp_build(&sexp, nullptr, format, arguments...) != 0)
            sexp = nullptr;
    }
    ~Sexp() { gcry_sexp_release(sexp); }
    Sexp(const Sexp &) = delete;
    Sexp &operator=(const Sexp &) = delete;

    gcry_sexp_t get() const { return sexp; }

private:
    gcry_sexp_t sexp = nullptr;
};

int length_of(QByteArrayView bytes)
{
    return static_cast<int>(bytes.size());
}

} // namespace

bool ed25519_valid(QByteArrayView public_key, QByteArrayView message, QByteArrayView signature)
{
    if (public_key.size() != 32 || signature.size() != 64 ||
        message.size() > std::numeric_limits<int>::max())
        return false;
    ensure_ready();
    const Sexp key("(public-key(ecc(curve Ed25519)(flags eddsa)(q %b)))", length_of(public_key),
                   public_key.data());
    const Sexp value("(sig-val(eddsa(r %b)(s %b)))", 32, signature.data(), 32,
                     signature.data() + 32);
    const Sexp data("(data(flags eddsa)(hash-algo sha512)(value %b))", length_of(message),
                    message.data());
    return key.get() && value.get() && data.get() &&
           gcry_pk_verify(value.get(), data.get(), key.get()) == 0;
}

QByteArray blake2b_512(QByteArrayView data)
{
    ensure_ready();
    QByteArray digest(64, Qt::Uninitialized);
    gcry_md_hash_buffer(GCRY_MD_BLAKE2B_512, digest.data(), data.data(),
                        static_cast<size_t>(data.size()));
    return digest;
}

Sha256::Sha256()
{
    ensure_ready();
    if (gcry_md_open(&handle, GCRY_MD_SHA256, 0) != 0)
        qFatal("libgcrypt offers no SHA-256");
}

Sha256::~Sha256()
{
    gcry_md_close(handle);
}

void Sha256::add(QByteArrayView data)
{
    gcry_md_write(handle, data.data(), static_cast<size_t>(data.size()));
}

QByteArray Sha256::result() const
{
    return QByteArray(reinterpret_cast<const char *>(gcry_md_read(handle, GCRY_MD_SHA256)), 32);
}

} // namespace libgcrypt
