// What a PESEL number tells locally: the birth date (1900-2099) encoded in
// its first six digits and the sex in its tenth. Whether the number is
// valid is the engine's answer (PESEL_SPRAWDZ).
#pragma once
#include <wx/datetime.h>
#include <wx/string.h>

namespace szk
{
// True with the date filled when the text has 11 characters whose first six
// give an existing day of 1900-2099 (month + 20 for the 2000s).
bool PeselToBirthDate(const wxString& pesel, wxDateTime& date);
// 0 woman (even tenth digit), 1 man (odd), -1 for anything else.
int PeselToSex(const wxString& pesel);
// Number of digits in the text.
size_t CountDigits(const wxString& text);
} // namespace szk
