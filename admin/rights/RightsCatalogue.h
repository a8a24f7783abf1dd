// The numbered rights an operator can be given, section by section in the
// order of the rights dialog's pages. Within a section the items stand in
// display order, each before its sub-items (a greater level).
#pragma once
#include "core/TRights.h"
#include <span>

namespace szk
{
enum class RightCondition
{
    Always,
    SecondEngine,   // listed only with the second engine library loaded
    ServiceOperator // listed only for the service operator
};

struct RightsCatalogueItem
{
    long number;
    const char* label; // UTF-8, shown untranslated
    int level;         // 1 to 3
    bool locked;       // always held: shown checked and disabled
    RightCondition condition;
};

// Section codes fill bits 8 to 15 of a stored right's value.
constexpr int RightsSectionTopMenu = 256;
constexpr int RightsSectionRemaining = 3328;
// The printout-lock section (RightsSectionPrintoutLocks) is filled from
// the database's user templates.

struct RightsSection
{
    int code;
    const char* caption; // UTF-8
    std::span<const RightsCatalogueItem> items;
};

// Every page in order, the printouts page last (no fixed items).
std::span<const RightsSection> RightsSections();
} // namespace szk
