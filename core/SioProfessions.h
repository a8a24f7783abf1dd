// The vocational professions and specialities of the state education
// information system (SIO), numbered 1 to 350.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

namespace szk
{
inline constexpr long kSioProfessionCount = 350;

// The name of the id; empty for any number outside 1 to 350.
wxString SioProfessionName(long id);
// The empty entry, then the 350 names in id order: the index is the id.
void FillSioProfessionList(wxArrayString& list);
} // namespace szk
