/*
 * Hashes and checks passwords with libsodium's crypto_pwhash string form, making sure the library
 * is initialised before either call.
 */
#include "Password.h"

#include <sodium.h>

#include <stdexcept>

namespace data::password {

namespace {
void ensureSodium()
{
    // Initialised once per process on first use; if that fails, every later call throws as well.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium could not be initialised");
}
} // namespace

QString hash(const QString &plain)
{
    ensureSodium();
    const QByteArray utf8 = plain.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("password hash could not be made");
    return QString::fromLatin1(out);
}

bool verify(const QString &stored, const QString &plain)
{
    ensureSodium();
    const QByteArray hashed = stored.toLatin1();
    // The stored text must fit the hash buffer with its terminating zero, and an empty text is
    // turned away before libsodium sees it.
    if (hashed.isEmpty() || hashed.size() >= crypto_pwhash_STRBYTES)
        return false;
    const QByteArray utf8 = plain.toUtf8();
    return crypto_pwhash_str_verify(hashed.constData(), utf8.constData(),
                                    static_cast<unsigned long long>(utf8.size())) == 0;
}

} // namespace data::password
