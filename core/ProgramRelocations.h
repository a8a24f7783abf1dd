// The program's own relocation table: the loader reads it once, before main(),
// to fill the symbol addresses into the virtual tables; it is never read again.
#pragma once
#include <cstddef>
#include <cstdint>

namespace szk
{
// Where the table lies in memory; empty (0, 0) when it is not found, or not
// in a read-only part of the program's file.
struct ProgramRelocations
{
    std::uintptr_t start = 0;
    std::uintptr_t end = 0;
};
ProgramRelocations FindProgramRelocations();

// Hands the table's whole pages back to the system (they are clean pages of
// the program's file: a later read would only fault them in again). Returns
// the bytes given back.
std::size_t ReleaseProgramRelocations();

// With its calls bound at load, the program's dynamic symbol table, its names
// and versions and the call table are read only by the loader of a library
// opened later, which faults them in again: their whole pages go back too.
// Returns the bytes given back (0 for a program bound lazily).
std::size_t ReleaseProgramSymbolTables();
} // namespace szk
