/*
 * Seals named secrets into text for SZK_SEKRET and opens them again with a key file kept outside
 * the database. Storing obtains the key, seals the value with its name and upserts one row;
 * reading fetches the row first and touches the key only when there is one. Peer-bound values
 * travel the same path, with the peer packed in front of the plain text and a mark in front of the
 * sealed text. The two stored forms must stay distinct, because the mark decides how GetFor reads
 * a row.
 */
#include "core/SecretStore.h"

#include "core/Crypto.h"
#include "core/Engine.h"
#include "core/EngineCore.h"
#include "core/PgStorage.h"

#include <nettle/gcm.h>

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace szk::engine
{

namespace
{

constexpr std::size_t kKeySize = 32;
constexpr std::size_t kNonceSize = GCM_IV_SIZE;
constexpr std::size_t kTagSize = GCM_DIGEST_SIZE;
// Starts each sealed text; Open refuses a text without it, so changing it makes stored secrets
// unreadable.
constexpr std::string_view kPrefix = "v1:";
constexpr const char* kKeyFileName = ".klucz_hasel";
constexpr const char* kMsgKey = "Nie można odczytać klucza zapisanych haseł";
constexpr const char* kMsgSealed = "Zapisanego hasła nie można odczytać kluczem tej instalacji";

using Key = std::array<std::uint8_t, kKeySize>;

// Fills the whole buffer or throws, so a caller never goes on with a partly random key or nonce.
void RandomBytes(std::uint8_t* out, std::size_t n)
{
    std::size_t got = 0;
    while (got < n)
    {
        // getrandom may return fewer bytes than asked or be interrupted by a signal, hence the
        // loop and the retry on EINTR.
        ssize_t r = getrandom(out + got, n - got, 0);
        if (r < 0)
        {
            if (errno == EINTR)
                continue;
            throw EngineError(kMsgKey);
        }
        got += static_cast<std::size_t>(r);
    }
}

// The folder of the key: the database's files folder (beside a database
// file, whatever the form of its path), else, for a server database without
// one, the user's configuration folder with one key per server database.
std::filesystem::path KeyPath(Context& ctx)
{
    Engine& engine = ctx.engine();
    if (std::string files = engine.filesFolder(); !files.empty())
        return std::filesystem::path(files) / kKeyFileName;
    if (!engine.serverLocation())
        throw EngineError(kMsgKey);
    std::filesystem::path config;
    // Only an absolute path counts: a relative or empty value falls through to HOME, since it
    // would make the key's place depend on the working directory.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
        config = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home == '/')
        config = std::filesystem::path(home) / ".config";
    else
        throw EngineError(kMsgKey);
    // Hashing the server's key gives a fixed-length file name free of slashes, whatever characters
    // the key contains.
    return config / "szkola" / "klucze" / (Md5Hex(engine.serverLocation()->key()) + ".klucz");
}

// Reads exactly kKeySize bytes, or returns false. The descriptor stays open for the caller to
// close.
bool ReadKey(int fd, Key& key)
{
    struct stat st
    {
    };
    // Checks the open descriptor rather than the path, so the file examined is the file read. It
    // must be a regular file of the effective user, without group or other permission bits (0600
    // passes, 0640 does not), and exactly 32 bytes long.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid() || (st.st_mode & 077) != 0 ||
        st.st_size != static_cast<off_t>(kKeySize))
        return false;
    std::size_t got = 0;
    while (got < kKeySize)
    {
        ssize_t r = read(fd, key.data() + got, kKeySize - got);
        if (r < 0 && errno == EINTR)
            continue;
        // Zero means the file ended early, which is a failure just like a read error.
        if (r <= 0)
            return false;
        got += static_cast<std::size_t>(r);
    }
    return true;
}

// The installation's key, made on first use (0600, never through a link);
// a key file that others may read is refused.
Key InstallationKey(Context& ctx)
{
    const std::filesystem::path path = KeyPath(ctx);
    std::error_code ec;
    // The error is not examined here: if the folder is missing, the opens below fail and the
    // function throws.
    std::filesystem::create_directories(path.parent_path(), ec);
    Key key{};
    int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    // Only a missing file leads to making a key. Any other failure must not, because a new key
    // could not open the secrets sealed under the old one.
    if (fd < 0 && errno == ENOENT)
    {
        // O_EXCL makes creation fail when the file already exists, so two processes starting
        // together cannot overwrite each other's key.
        fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0)
        {
            RandomBytes(key.data(), key.size());
            // The key must reach the disk before anything is sealed with it; losing it would make
            // those secrets unreadable.
            const bool written =
                write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && fsync(fd) == 0;
            close(fd);
            if (!written)
            {
                // A short file left behind would be refused by ReadKey on each later call, so it
                // is removed and the next call can start afresh.
                unlink(path.c_str());
                throw EngineError(kMsgKey);
            }
            return key;
        }
        // Another process made the key between the two opens, so its file is read instead.
        if (errno == EEXIST)
            fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    }
    if (fd < 0)
        throw EngineError(kMsgKey);
    const bool ok = ReadKey(fd, key);
    close(fd);
    if (!ok)
        throw EngineError(kMsgKey);
    return key;
}

std::string ToHex(const std::uint8_t* data, std::size_t n)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (std::size_t i = 0; i < n; ++i)
    {
        out += digits[data[i] >> 4];
        out += digits[data[i] & 15];
    }
    return out;
}

// Accepts lower-case digits only, as ToHex writes them; "0a" gives the byte 10. On false, out may
// hold the bytes decoded so far.
bool FromHex(std::string_view hex, std::vector<std::uint8_t>& out)
{
    if (hex.size() % 2 != 0)
        return false;
    auto nibble = [](char c) -> int
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return -1;
    };
    out.clear();
    for (std::size_t i = 0; i < hex.size(); i += 2)
    {
        int hi = nibble(hex[i]), lo = nibble(hex[i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        out.push_back(static_cast<std::uint8_t>(hi << 4 | lo));
    }
    return true;
}

// The name is bound in as associated data: a sealed value moved to another
// name does not open.
std::string Seal(const Key& key, std::string_view name, std::string_view plain)
{
    // One buffer holds nonce, ciphertext and tag in that order. A 5-byte secret takes 12 + 5 + 16
    // = 33 bytes, thus 66 hex digits after the prefix.
    std::vector<std::uint8_t> buf(kNonceSize + plain.size() + kTagSize);
    // A fresh nonce for each sealing: GCM loses its protection when a nonce repeats under the same
    // key.
    RandomBytes(buf.data(), kNonceSize);
    gcm_aes256_ctx gcm;
    gcm_aes256_set_key(&gcm, key.data());
    gcm_aes256_set_iv(&gcm, kNonceSize, buf.data());
    // Associated data goes in after the nonce and before the text; Open must follow the same order
    // to arrive at the same tag.
    gcm_aes256_update(&gcm, name.size(), reinterpret_cast<const std::uint8_t*>(name.data()));
    gcm_aes256_encrypt(&gcm, plain.size(), buf.data() + kNonceSize,
                       reinterpret_cast<const std::uint8_t*>(plain.data()));
    gcm_aes256_digest(&gcm, kTagSize, buf.data() + kNonceSize + plain.size());
    return std::string(kPrefix) + ToHex(buf.data(), buf.size());
}

// Reverses Seal, and throws the same error for a malformed text, a wrong key, a wrong name or
// altered bytes.
std::string Open(const Key& key, std::string_view name, std::string_view sealed)
{
    std::vector<std::uint8_t> buf;
    // The minimum length keeps the subtraction below from wrapping; exactly nonce plus tag is an
    // empty secret.
    if (sealed.substr(0, kPrefix.size()) != kPrefix || !FromHex(sealed.substr(kPrefix.size()), buf) ||
        buf.size() < kNonceSize + kTagSize)
        throw EngineError(kMsgSealed);
    const std::size_t n = buf.size() - kNonceSize - kTagSize;
    std::string plain(n, '\0');
    gcm_aes256_ctx gcm;
    gcm_aes256_set_key(&gcm, key.data());
    gcm_aes256_set_iv(&gcm, kNonceSize, buf.data());
    gcm_aes256_update(&gcm, name.size(), reinterpret_cast<const std::uint8_t*>(name.data()));
    gcm_aes256_decrypt(&gcm, n, reinterpret_cast<std::uint8_t*>(plain.data()), buf.data() + kNonceSize);
    std::uint8_t tag[kTagSize];
    gcm_aes256_digest(&gcm, kTagSize, tag);
    // Differences of all tag bytes are gathered before the test, so the time taken does not tell
    // where the first mismatch lies. The decrypted text is returned only after the tag matches.
    std::uint8_t diff = 0;
    for (std::size_t i = 0; i < kTagSize; ++i)
        diff |= tag[i] ^ buf[kNonceSize + n + i];
    if (diff != 0)
        throw EngineError(kMsgSealed);
    return plain;
}

// A secret bound to its peer is sealed with its peer before it (its length,
// ":", the peer), and marked so.
constexpr std::string_view kBoundMark = "peer:";

// The length in front lets the peer contain any character, colons included: peer "ab" with secret
// "xyz" becomes "2:abxyz".
std::string WithPeer(std::string_view peer, std::string_view plain)
{
    return std::to_string(peer.size()) + ":" + std::string(peer) + std::string(plain);
}

// Undoes WithPeer: "2:abxyz" gives "ab" and "xyz". The results are views into opened, so its text
// must outlive them.
bool SplitPeer(std::string_view opened, std::string_view& peer, std::string_view& plain)
{
    const std::size_t colon = opened.find(':');
    // At most nine digits are accepted, so the length computed below cannot overflow.
    if (colon == std::string_view::npos || colon == 0 || colon > 9)
        return false;
    std::size_t length = 0;
    for (char c : opened.substr(0, colon))
    {
        if (c < '0' || c > '9')
            return false;
        length = length * 10 + std::size_t(c - '0');
    }
    // The peer must fit in what follows the colon; equality is allowed and leaves an empty secret.
    if (length > opened.size() - colon - 1)
        return false;
    peer = opened.substr(colon + 1, length);
    plain = opened.substr(colon + 1 + length);
    return true;
}

} // namespace

namespace SecretStore
{

void Put(Context& ctx, std::string_view name, std::string_view plain)
{
    // Removing needs no key, so clearing a secret works even when the key file cannot be read.
    if (plain.empty())
    {
        Remove(ctx, name);
        return;
    }
    const std::string sealed = Seal(InstallationKey(ctx), name, plain);
    Query q(ctx, "INSERT INTO SZK_SEKRET (NAZWA, WARTOSC) VALUES (?1, ?2) "
                 "ON CONFLICT (NAZWA) DO UPDATE SET WARTOSC = excluded.WARTOSC");
    q.bind(1, name).bind(2, sealed).exec();
}

bool Has(Context& ctx, std::string_view name)
{
    Query q(ctx, "SELECT 1 FROM SZK_SEKRET WHERE NAZWA = ?");
    q.bind(1, name);
    return q.step();
}

// A value stored by PutFor starts with kBoundMark instead of kPrefix, so Open throws on it here;
// such names are read through GetFor.
std::string Get(Context& ctx, std::string_view name)
{
    Query q(ctx, "SELECT WARTOSC FROM SZK_SEKRET WHERE NAZWA = ?");
    q.bind(1, name);
    if (!q.step())
        return {};
    return Open(InstallationKey(ctx), name, q.text(0));
}

void Remove(Context& ctx, std::string_view name)
{
    Query q(ctx, "DELETE FROM SZK_SEKRET WHERE NAZWA = ?");
    q.bind(1, name).exec();
}

void PutFor(Context& ctx, std::string_view name, std::string_view peer, std::string_view plain)
{
    if (plain.empty())
    {
        Remove(ctx, name);
        return;
    }
    const std::string sealed = Seal(InstallationKey(ctx), name, WithPeer(peer, plain));
    Query q(ctx, "INSERT INTO SZK_SEKRET (NAZWA, WARTOSC) VALUES (?1, ?2) "
                 "ON CONFLICT (NAZWA) DO UPDATE SET WARTOSC = excluded.WARTOSC");
    // The mark stays outside the sealed text, so GetFor can tell the form before opening it.
    q.bind(1, name).bind(2, std::string(kBoundMark) + sealed).exec();
}

std::string GetFor(Context& ctx, std::string_view name, std::string_view peer)
{
    Query q(ctx, "SELECT WARTOSC FROM SZK_SEKRET WHERE NAZWA = ?");
    q.bind(1, name);
    if (!q.step())
        return {};
    const std::string stored = q.text(0);
    // Without the mark there is no peer to compare, so the value is returned whatever peer was
    // asked for.
    if (!stored.starts_with(kBoundMark))
        return Open(InstallationKey(ctx), name, stored);
    const std::string opened =
        Open(InstallationKey(ctx), name, std::string_view(stored).substr(kBoundMark.size()));
    std::string_view storedPeer, plain;
    if (!SplitPeer(opened, storedPeer, plain) || storedPeer != peer)
        return {}; // stored for another peer
    // Copied, because plain is a view into the local opened.
    return std::string(plain);
}

} // namespace SecretStore

} // namespace szk::engine
