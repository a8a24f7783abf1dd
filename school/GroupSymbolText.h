// The SYMBOL of a direction or group: length of study, its unit and the year
// or semester, written "3_R/2" ("/2" without a length, "/" with nothing).
#pragma once
#include <wx/string.h>

namespace szk
{
// Units of the length of study: the letter kept in SYMBOL and
// JEDNOSTKA_NAUKI, and its caption.
struct StudyUnit
{
    const char* letter;
    const wchar_t* caption;
};
inline constexpr StudyUnit StudyUnits[] = {
    {"S", L"Semestr"},
    {"R", L"Rok"},
    {"K", L"Klasa"},
};
// The caption of a unit letter; any other text as it stands.
wxString StudyUnitText(const wxString& letter);

struct GroupSymbolParts
{
    wxString length; // digits
    wxString unit;   // "S" semester, "R" year, "K" class; "" none
    wxString year;   // digits
};

// The text after the first "/" is the year; before it, the part before the
// first "_" the length and the part after it the unit. Without "/" there is
// no year, without "_" no unit.
GroupSymbolParts SplitGroupSymbol(const wxString& symbol);
// The length, "_", the unit, "/" and the year; "/" and the year alone when
// there is no length.
wxString BuildGroupSymbol(const GroupSymbolParts& parts);
} // namespace szk
