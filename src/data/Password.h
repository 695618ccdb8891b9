#pragma once
#include <QString>

// Passwords are kept only as Argon2id hashes (libsodium's crypto_pwhash_str); every writer and
// reader of 用户密码 goes through these two functions.
namespace data::password {

// The hash to store for a password. Throws std::runtime_error when the hash cannot be made
// (out of memory), so that no clear password is ever stored by accident.
QString hash(const QString &plain);

// Whether the password matches a stored hash; a value that is not a hash never matches.
bool verify(const QString &stored, const QString &plain);

} // namespace data::password
