#include "core/ProgramRelocations.h"
#include "BuildPaths.h"
#include <cstring>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>
#include <wx/string.h>

namespace szk
{
namespace
{
// The test program, like the client, binds the toolkit's virtual functions
// into its own classes' tables through symbol relocations.
TEST(ProgramRelocationsTest, WholePagesOfTheTableGoBackAndReadTheSameAfterwards)
{
    const ProgramRelocations table = FindProgramRelocations();
    ASSERT_NE(table.start, 0u);
    ASSERT_GT(table.end, table.start);
    const auto* bytes = reinterpret_cast<const unsigned char*>(table.start);
    const std::vector<unsigned char> before(bytes, bytes + (table.end - table.start));

    const std::size_t released = ReleaseProgramRelocations();
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    EXPECT_GT(released, 0u);
    EXPECT_EQ(released % page, 0u);
    EXPECT_LE(released, table.end - table.start);

    // Faulted in again from the file, unchanged; the program runs on.
    EXPECT_EQ(std::memcmp(before.data(), bytes, before.size()), 0);
    EXPECT_EQ(wxString("a").Upper(), "A");
    EXPECT_EQ(ReleaseProgramRelocations(), released);
}
// Bound at load, the program's symbol tables go back too; a library opened
// after them still finds its symbols, the toolkit's calls still run.
TEST(ProgramRelocationsTest, SymbolTablesGoBackOnceEveryCallIsBound)
{
    const std::size_t released = ReleaseProgramSymbolTables();
    EXPECT_GT(released, 0u);
    EXPECT_EQ(released % static_cast<std::size_t>(sysconf(_SC_PAGESIZE)), 0u);
    void* library = dlopen(SZK_ENGINE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    EXPECT_NE(dlsym(library, "Akcja"), nullptr);
    dlclose(library);
    EXPECT_EQ(wxString("b").Upper(), "B");
    EXPECT_EQ(ReleaseProgramSymbolTables(), released);
}
} // namespace
} // namespace szk
