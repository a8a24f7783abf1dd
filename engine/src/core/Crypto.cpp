/*
 * Digests, stored secrets and text encryption, built on nettle, with hex as the outward form.
 * StoreSecret draws a random salt and writes it with the iteration count beside the derived hash;
 * VerifySecret reads both back and derives the hash again to compare. The Blowfish pair chains
 * blocks (CBC) behind a random first block, which the decoder needs to recover the text.
 */
#include "core/Crypto.h"

#include "core/EngineCore.h"

#include <nettle/blowfish.h>
#include <nettle/md5.h>
#include <nettle/pbkdf2.h>

#include <sys/random.h>

#include <cstdint>
#include <vector>

namespace szk::engine
{

namespace
{

// Used for new secrets only. VerifySecret takes the count from the stored text, so changing this
// leaves secrets already stored usable.
constexpr unsigned kPbkdf2Iterations = 20000;

std::string Hex(const std::uint8_t* data, std::size_t n, bool upper = false)
{
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (std::size_t i = 0; i < n; ++i)
    {
        out += digits[data[i] >> 4];
        out += digits[data[i] & 15];
    }
    return out;
}

// Accepts both cases. On false, out may already hold the bytes read before the bad digit.
bool Unhex(std::string_view hex, std::vector<std::uint8_t>& out)
{
    if (hex.size() % 2)
        return false;
    auto val = [](char c) -> int
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    out.clear();
    for (std::size_t i = 0; i < hex.size(); i += 2)
    {
        int hi = val(hex[i]), lo = val(hex[i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        out.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
    }
    return true;
}

void Random(std::uint8_t* out, std::size_t n)
{
    std::size_t got = 0;
    while (got < n)
    {
        // getrandom may give fewer bytes than asked, hence the loop.
        ssize_t r = getrandom(out + got, n - got, 0);
        if (r <= 0)
            throw EngineError("Brak źródła liczb losowych");
        got += static_cast<std::size_t>(r);
    }
}

// False for an empty key and for one nettle reports as weak.
bool SetKey(blowfish_ctx& ctx, std::string_view key)
{
    // Needed for the doubling below, which would never end on an empty string.
    if (key.empty())
        return false;
    std::string k(key.substr(0, BLOWFISH_MAX_KEY_SIZE));
    // A short key is repeated by doubling: with nettle's minimum of 8 bytes, "abc" grows to 6 and
    // then 12 bytes. Texts already encoded depend on this rule.
    while (k.size() < BLOWFISH_MIN_KEY_SIZE)
        k += k;
    k.resize(std::min<std::size_t>(k.size(), BLOWFISH_MAX_KEY_SIZE));
    return blowfish_set_key(&ctx, k.size(), reinterpret_cast<const std::uint8_t*>(k.data())) != 0;
}

// Returns 32 derived bytes as 64 lower-case hex digits, the form VerifySecret compares.
std::string Pbkdf2(std::string_view secret, const std::uint8_t* salt, std::size_t saltLen,
                   unsigned iterations)
{
    std::uint8_t out[32];
    pbkdf2_hmac_sha256(secret.size(), reinterpret_cast<const std::uint8_t*>(secret.data()), iterations,
                       saltLen, salt, sizeof out, out);
    return Hex(out, sizeof out);
}

std::string Lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
    {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

} // namespace

std::string Md5Hex(std::string_view bytes)
{
    md5_ctx ctx;
    md5_init(&ctx);
    md5_update(&ctx, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
    std::uint8_t digest[MD5_DIGEST_SIZE];
    md5_digest(&ctx, sizeof digest, digest);
    return Hex(digest, sizeof digest);
}

// "pbkdf2-sha256$iterations$salt$hash", all hex; the digest compares
// without regard to case.
std::string StoreSecret(std::string_view digest)
{
    std::uint8_t salt[16];
    Random(salt, sizeof salt);
    return "pbkdf2-sha256$" + std::to_string(kPbkdf2Iterations) + "$" + Hex(salt, sizeof salt) + "$" +
           Pbkdf2(Lower(digest), salt, sizeof salt, kPbkdf2Iterations);
}

bool VerifySecret(std::string_view digest, std::string_view stored)
{
    static constexpr std::string_view kPrefix = "pbkdf2-sha256$";
    if (stored.substr(0, kPrefix.size()) != kPrefix)
        return false;
    std::string_view rest = stored.substr(kPrefix.size());
    std::size_t a = rest.find('$');
    // A missing first "$" carries over as npos, so one test covers both separators.
    std::size_t b = a == std::string_view::npos ? a : rest.find('$', a + 1);
    if (b == std::string_view::npos)
        return false;
    std::int64_t iterations = TextToInt(rest.substr(0, a), 0);
    std::vector<std::uint8_t> salt;
    // The upper limit keeps a damaged record from causing an endless derivation, and lets the
    // count fit the cast to unsigned.
    if (iterations <= 0 || iterations > 10000000 || !Unhex(rest.substr(a + 1, b - a - 1), salt))
        return false;
    std::string want(rest.substr(b + 1));
    std::string got = Pbkdf2(Lower(digest), salt.data(), salt.size(), static_cast<unsigned>(iterations));
    if (got.size() != want.size())
        return false;
    // Gathers the differences over the whole length instead of stopping at the first, so the time
    // taken does not show where it lies.
    unsigned diff = 0;
    for (std::size_t i = 0; i < got.size(); ++i)
        diff |= static_cast<unsigned>(got[i] ^ want[i]);
    return diff == 0;
}

std::string BlowfishEncodeHex(std::string_view text, std::string_view key)
{
    blowfish_ctx ctx;
    if (!SetKey(ctx, key))
        return {};
    std::vector<std::uint8_t> buf(text.begin(), text.end());
    // Always adds 1 to 8 bytes, each holding their number: 5 bytes of text get three 3s, 8 bytes
    // get eight 8s. The decoder can thus always tell padding from text.
    std::size_t pad = BLOWFISH_BLOCK_SIZE - buf.size() % BLOWFISH_BLOCK_SIZE;
    buf.insert(buf.end(), pad, static_cast<std::uint8_t>(pad));
    std::uint8_t iv[BLOWFISH_BLOCK_SIZE];
    Random(iv, sizeof iv);
    std::vector<std::uint8_t> out(iv, iv + sizeof iv);
    std::uint8_t prev[BLOWFISH_BLOCK_SIZE];
    std::copy(iv, iv + sizeof iv, prev);
    for (std::size_t i = 0; i < buf.size(); i += BLOWFISH_BLOCK_SIZE)
    {
        std::uint8_t block[BLOWFISH_BLOCK_SIZE];
        for (std::size_t k = 0; k < BLOWFISH_BLOCK_SIZE; ++k)
            block[k] = buf[i + k] ^ prev[k];
        // Encrypts into prev, which is both the block to output and the one mixed into the next.
        blowfish_encrypt(&ctx, BLOWFISH_BLOCK_SIZE, prev, block);
        out.insert(out.end(), prev, prev + BLOWFISH_BLOCK_SIZE);
    }
    return Hex(out.data(), out.size(), true);
}

// Returns an empty string on failure, which is also the result for an encoded empty text.
std::string BlowfishDecodeHex(std::string_view hex, std::string_view key)
{
    blowfish_ctx ctx;
    std::vector<std::uint8_t> in;
    // At least two blocks, the random one and one of data, so out cannot be empty when its last
    // byte is read.
    if (!SetKey(ctx, key) || !Unhex(hex, in) || in.size() < 2 * BLOWFISH_BLOCK_SIZE ||
        in.size() % BLOWFISH_BLOCK_SIZE)
        return {};
    std::string out;
    for (std::size_t i = BLOWFISH_BLOCK_SIZE; i < in.size(); i += BLOWFISH_BLOCK_SIZE)
    {
        std::uint8_t block[BLOWFISH_BLOCK_SIZE];
        blowfish_decrypt(&ctx, BLOWFISH_BLOCK_SIZE, block, &in[i]);
        // Undoes the chaining with the encrypted block before it, for the first the random one.
        for (std::size_t k = 0; k < BLOWFISH_BLOCK_SIZE; ++k)
            out += static_cast<char>(block[k] ^ in[i - BLOWFISH_BLOCK_SIZE + k]);
    }
    unsigned pad = static_cast<unsigned char>(out.back());
    if (pad == 0 || pad > BLOWFISH_BLOCK_SIZE || pad > out.size())
        return {};
    // All padding bytes must agree; a wrong key usually fails here or just above.
    for (std::size_t k = out.size() - pad; k < out.size(); ++k)
    {
        if (static_cast<unsigned char>(out[k]) != pad)
            return {};
    }
    out.resize(out.size() - pad);
    return out;
}

} // namespace szk::engine
