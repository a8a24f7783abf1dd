/*
 * Reads the dynamic section of the built program and of the engine library straight from their ELF
 * files, and checks that the libraries meant for first use are not among those the loader must
 * bring in at start. NeededLibraries does the parsing without loading anything; the test then
 * compares name prefixes.
 */
#include "BuildPaths.h"
#include <algorithm>
#include <elf.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The libraries a 64-bit ELF file names as needed (its DT_NEEDED entries).
std::vector<std::string> NeededLibraries(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> needed;
    // A file that can't be opened reads as empty and ends here with an empty list, which the libc
    // check in the test then turns into a failure.
    if (file.size() < sizeof(Elf64_Ehdr))
        return needed;
    const auto* header = reinterpret_cast<const Elf64_Ehdr*>(file.data());
    const auto* segments = reinterpret_cast<const Elf64_Phdr*>(file.data() + header->e_phoff);
    // A virtual address's place in the file, through the segment that loads it.
    const auto offset = [&](Elf64_Addr address) -> std::size_t
    {
        for (int i = 0; i < header->e_phnum; ++i)
            if (segments[i].p_type == PT_LOAD && address >= segments[i].p_vaddr &&
                address < segments[i].p_vaddr + segments[i].p_filesz)
                return address - segments[i].p_vaddr + segments[i].p_offset;
        // The file's size stands for "not found": the bounds check on the names below then rejects
        // every entry.
        return file.size();
    };
    for (int i = 0; i < header->e_phnum; ++i)
    {
        if (segments[i].p_type != PT_DYNAMIC)
            continue;
        const auto* entries = reinterpret_cast<const Elf64_Dyn*>(file.data() + segments[i].p_offset);
        const std::size_t count = segments[i].p_filesz / sizeof(Elf64_Dyn);
        std::size_t strings = file.size();
        // The string table is looked up in a pass of its own, because a DT_NEEDED entry holds just
        // an offset into it and may come before DT_STRTAB.
        for (std::size_t e = 0; e < count && entries[e].d_tag != DT_NULL; ++e)
            if (entries[e].d_tag == DT_STRTAB)
                strings = offset(entries[e].d_un.d_ptr);
        for (std::size_t e = 0; e < count && entries[e].d_tag != DT_NULL; ++e)
            if (entries[e].d_tag == DT_NEEDED && strings + entries[e].d_un.d_val < file.size())
                needed.emplace_back(file.c_str() + strings + entries[e].d_un.d_val);
    }
    return needed;
}
} // namespace SZK_LOCAL

// Libraries only some windows use are opened at their first use: none of
// them is loaded at the program's start.
TEST(ProgramLibrariesTest, TheProgramAndItsEngineStartWithoutTheLibrariesOpenedOnFirstUse)
{
    const std::string build = SZK_BUILD_DIR;
    for (const std::string& file : {build + "/szkola", std::string(SZK_ENGINE_LIBRARY)})
    {
        const std::vector<std::string> needed = SZK_LOCAL::NeededLibraries(file);
        // Shows that the parsing worked; with an empty list the checks below would pass without
        // testing anything.
        ASSERT_TRUE(std::find(needed.begin(), needed.end(), "libc.so.6") != needed.end()) << file;
        // Only the start of a name is compared, so "libgmp" also catches a name with a suffix such
        // as "libgmp.so.10".
        for (const char* lazy :
             {"libzint", "libhogweed", "libgmp", "libfreexl", "libszkpdf", "libszkrichtext"})
            for (const std::string& library : needed)
                EXPECT_EQ(library.rfind(lazy, 0), std::string::npos) << file << " needs " << library;
    }
}
} // namespace
} // namespace szk
