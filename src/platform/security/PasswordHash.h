#pragma once
#include <QString>

// Salted password hashes (Argon2id through libsodium) in their self-describing text form.
namespace passwordhash {
QString hash(const QString &password);
bool verify(const QString &storedHash, const QString &password);
}
