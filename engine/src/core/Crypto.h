// Digests, the stored form of password digests and the Blowfish coding of
// stored passwords.
#pragma once

#include <string>
#include <string_view>

namespace szk::engine
{

std::string Md5Hex(std::string_view bytes);
// Stored form of a password digest (salted PBKDF2), and its check. The
// client sends the MD5 digest of the password; only StoreSecret of it is
// kept in the database.
std::string StoreSecret(std::string_view digest);
bool VerifySecret(std::string_view digest, std::string_view stored);
// Blowfish (CBC, random IV, PKCS#7 padding) as upper-case hex; the key must
// hold 1 to 56 bytes (shorter keys are repeated to 8). Decode gives "" for
// text that is not a valid coding under the key.
std::string BlowfishEncodeHex(std::string_view text, std::string_view key);
std::string BlowfishDecodeHex(std::string_view hex, std::string_view key);

} // namespace szk::engine
