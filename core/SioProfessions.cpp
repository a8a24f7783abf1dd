/*
 * Turns profession numbers into names from the engine's table, where id 1 is entry 0.
 */
#include "core/SioProfessions.h"

#include "engine/include/SioProfessionNames.h"

namespace szk
{
// Unequal counts would let the range check pass ids beyond the table.
static_assert(wire::kSioProfessionCount == kSioProfessionCount);

wxString SioProfessionName(long id)
{
    if (id < 1 || id > kSioProfessionCount)
        return wxString();
    return wxString::FromUTF8(wire::kSioProfessionNames[id - 1]);
}

void FillSioProfessionList(wxArrayString& list)
{
    list.Clear();
    list.Add(wxString());
    for (const char* name : wire::kSioProfessionNames)
        list.Add(wxString::FromUTF8(name));
}
} // namespace szk
