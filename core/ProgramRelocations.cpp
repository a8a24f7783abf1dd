#include "core/ProgramRelocations.h"
#include <elf.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

namespace szk
{
namespace
{
const ElfW(Dyn) * DynamicSection(const dl_phdr_info* info)
{
    for (int i = 0; i < info->dlpi_phnum; ++i)
        if (info->dlpi_phdr[i].p_type == PT_DYNAMIC)
            return reinterpret_cast<const ElfW(Dyn)*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
    return nullptr;
}

// The main program is the first object listed, with an empty name.
int FindProgramTable(dl_phdr_info* info, std::size_t, void* data)
{
    auto* table = static_cast<ProgramRelocations*>(data);
    const ElfW(Dyn)* dynamic = DynamicSection(info);
    if (!dynamic)
        return 1;
    std::uintptr_t rela = 0, size = 0, plt = 0;
    bool textRelocations = false;
    for (const ElfW(Dyn)* d = dynamic; d->d_tag != DT_NULL; ++d)
    {
        if (d->d_tag == DT_RELA)
            rela = d->d_un.d_ptr;
        else if (d->d_tag == DT_RELASZ)
            size = d->d_un.d_val;
        else if (d->d_tag == DT_JMPREL)
            plt = d->d_un.d_ptr;
        else if (d->d_tag == DT_TEXTREL || (d->d_tag == DT_FLAGS && (d->d_un.d_val & DF_TEXTREL)))
            textRelocations = true;
    }
    // With text relocations the loader made pages of the image writable: none
    // of it is touched then.
    if (!rela || !size || textRelocations)
        return 1;
    // The loader may have turned the addresses absolute in place.
    const auto absolute = [&](std::uintptr_t address)
    { return address < info->dlpi_addr ? info->dlpi_addr + address : address; };
    rela = absolute(rela);
    std::uintptr_t end = rela + size;
    // The lazily bound calls' table stays, should it follow within the size.
    if (plt && absolute(plt) > rela && absolute(plt) < end)
        end = absolute(plt);
    // Only a table in a read-only part of the file: its pages were never copied.
    for (int i = 0; i < info->dlpi_phnum; ++i)
    {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        const std::uintptr_t from = info->dlpi_addr + segment.p_vaddr;
        if (segment.p_type == PT_LOAD && rela >= from && end <= from + segment.p_filesz &&
            (segment.p_flags & PF_W) == 0)
        {
            table->start = rela;
            table->end = end;
        }
    }
    return 1;
}
// From the dynamic symbol table to the end of the read-only segment that
// holds it (the names, versions and relocation tables follow it there), when
// every call was bound at load.
int FindProgramSymbolTables(dl_phdr_info* info, std::size_t, void* data)
{
    auto* tables = static_cast<ProgramRelocations*>(data);
    const ElfW(Dyn)* dynamic = DynamicSection(info);
    if (!dynamic)
        return 1;
    std::uintptr_t symbols = 0;
    bool boundNow = false, textRelocations = false;
    for (const ElfW(Dyn)* d = dynamic; d->d_tag != DT_NULL; ++d)
    {
        if (d->d_tag == DT_SYMTAB)
            symbols = d->d_un.d_ptr;
        else if (d->d_tag == DT_BIND_NOW || (d->d_tag == DT_FLAGS && (d->d_un.d_val & DF_BIND_NOW)) ||
                 (d->d_tag == DT_FLAGS_1 && (d->d_un.d_val & DF_1_NOW)))
            boundNow = true;
        if (d->d_tag == DT_TEXTREL || (d->d_tag == DT_FLAGS && (d->d_un.d_val & DF_TEXTREL)))
            textRelocations = true;
    }
    if (!symbols || !boundNow || textRelocations)
        return 1;
    if (symbols < info->dlpi_addr)
        symbols += info->dlpi_addr;
    for (int i = 0; i < info->dlpi_phnum; ++i)
    {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        const std::uintptr_t from = info->dlpi_addr + segment.p_vaddr;
        if (segment.p_type == PT_LOAD && symbols >= from && symbols < from + segment.p_filesz &&
            (segment.p_flags & PF_W) == 0)
        {
            tables->start = symbols;
            tables->end = from + segment.p_filesz;
        }
    }
    return 1;
}

std::size_t ReleasePages(const ProgramRelocations& range)
{
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t from = (range.start + page - 1) & ~(page - 1);
    const std::uintptr_t to = range.end & ~(page - 1);
    if (to <= from)
        return 0;
    if (madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED) != 0)
        return 0;
    return to - from;
}
} // namespace

ProgramRelocations FindProgramRelocations()
{
    ProgramRelocations table;
    dl_iterate_phdr(FindProgramTable, &table);
    return table;
}

std::size_t ReleaseProgramRelocations()
{
    return ReleasePages(FindProgramRelocations());
}

std::size_t ReleaseProgramSymbolTables()
{
    // The program is the first object listed.
    ProgramRelocations tables;
    dl_iterate_phdr([](dl_phdr_info* info, std::size_t size, void* data)
                    { return FindProgramSymbolTables(info, size, data); },
                    &tables);
    return ReleasePages(tables);
}
} // namespace szk
