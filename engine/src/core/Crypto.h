// Digests, the stored form of password digests, the Blowfish coding of
// stored passwords and the e-mail address check.
#pragma once

#include <string>
#include <string_view>

namespace szk::engine
{

std::string Md5Hex(std::string_view bytes);
// Blowfish (CBC, random IV, PKCS#7 padding) as upper-case hex; the key must
// hold 1 to 56 bytes (shorter keys are repeated to 8). Decode gives "" for
// text that is not a valid coding under the key.
std::string BlowfishEncodeHex(std::string_view text, std::string_view key);
std::string BlowfishDecodeHex(std::string_view hex, std::string_view key);
bool EmailValid(std::string_view address);

} // namespace szk::engine
