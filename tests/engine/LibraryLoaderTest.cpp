// Libraries opened when a command first needs them.
#include "core/LibraryLoader.h"
#include "core/EngineCore.h"

#include <gtest/gtest.h>

#include <string>

namespace szk::engine
{

TEST(LibraryLoaderTest, FillsTheEntryPointsOrNamesWhatIsMissing)
{
    // Starts as null, so the assertion after the call can pass if OpenLibrary has written the
    // address of zlibVersion through the entry.
    const char* (*version)() = nullptr;
    OpenLibrary("libz.so.1", "kompresji", {Entry(version, "zlibVersion")});
    ASSERT_NE(version, nullptr);
    EXPECT_FALSE(std::string(version()).empty());

    try
    {
        // The pointer still holds the zlib address from the first call, so this half checks the
        // exception instead: its text has to contain the file name.
        OpenLibrary("libszk-missing.so.9", "testowej", {Entry(version, "zlibVersion")});
        FAIL() << "a missing library opened";
    }
    catch (const EngineError& e)
    {
        EXPECT_NE(std::string(e.what()).find("libszk-missing.so.9"), std::string::npos) << e.what();
    }
    try
    {
        // The library itself opens and zlibVersion exists in it, so the error has to come from
        // looking up the second entry, and it has to name that symbol.
        void (*missing)() = nullptr;
        OpenLibrary("libz.so.1", "kompresji", {Entry(version, "zlibVersion"), Entry(missing, "szk_missing")});
        FAIL() << "a missing entry point was filled";
    }
    catch (const EngineError& e)
    {
        EXPECT_NE(std::string(e.what()).find("szk_missing"), std::string::npos) << e.what();
    }
}

namespace
{
// The shape LibraryApi works with: a file name, a description and Entries(), which ties symbols to
// the fields of this very object. The pointers are therefore filled in the instance on which
// Entries() was called.
struct ZlibApi
{
    static constexpr const char* kFile = "libz.so.1";
    static constexpr const char* kDescription = "kompresji";
    const char* (*version)() = nullptr;
    std::vector<LibraryEntryPoint> Entries() { return {Entry(version, "zlibVersion")}; }
};

struct MissingApi
{
    static constexpr const char* kFile = "libszk-missing.so.9";
    static constexpr const char* kDescription = "testowej";
    void (*call)() = nullptr;
    std::vector<LibraryEntryPoint> Entries() { return {Entry(call, "szk_missing")}; }
};
} // namespace

TEST(LibraryLoaderTest, ApiIsOpenedOnceAndTriedAgainAfterAFailure)
{
    const ZlibApi& zlib = LibraryApi<ZlibApi>();
    ASSERT_NE(zlib.version, nullptr);
    // Equal addresses show that the second call handed back the object already filled, not a fresh
    // copy.
    EXPECT_EQ(&LibraryApi<ZlibApi>(), &zlib);
    // A failed opening is not kept: every call reports it.
    EXPECT_THROW(LibraryApi<MissingApi>(), EngineError);
    EXPECT_THROW(LibraryApi<MissingApi>(), EngineError);
}

} // namespace szk::engine
