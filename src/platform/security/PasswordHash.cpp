/*
 * Hashes and checks passwords with libsodium's crypto_pwhash string functions at the interactive
 * limits; the stored string carries its own algorithm, salt and costs, so `verify` needs nothing
 * else. Each call runs sodium_init first.
 */
#include "platform/security/PasswordHash.h"
#include <sodium.h>
#include <stdexcept>

namespace passwordhash {

static void ensureInit()
{
    // sodium_init returns 0 or 1 on success; only a negative result means failure.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium could not be initialised");
}

QString hash(const QString &password)
{
    ensureInit();
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), quint64(utf8.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    // The hash string is ASCII, so Latin-1 keeps it byte for byte.
    return QString::fromLatin1(out);
}

bool verify(const QString &storedHash, const QString &password)
{
    ensureInit();
    const QByteArray stored = storedHash.toLatin1();
    // A stored string must fit, with its terminating NUL, in crypto_pwhash_STRBYTES; a longer one
    // is rejected before libsodium reads it.
    if (stored.size() >= crypto_pwhash_STRBYTES)
        return false;
    const QByteArray utf8 = password.toUtf8();
    return crypto_pwhash_str_verify(stored.constData(), utf8.constData(), quint64(utf8.size())) == 0;
}

} // namespace passwordhash
