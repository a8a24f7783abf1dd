// Cell texts of the register-list windows: the period and semester columns
// of register lists, the learner status of a register's persons and the
// period of the uniqueness check's findings.
#pragma once
#include <wx/string.h>

namespace szk
{
// OKRES: a text ending in " 1" or " 2" shows the semester's name in place of
// the digit; SEMESTR "1"/"2" likewise; ROK n as "n / n+1"; others unchanged.
wxString FormatRegisterListCell(const wxString& column, const wxString& value);
// OKRES as above, every other column unchanged.
wxString FormatCurrentListCell(const wxString& column, const wxString& value);
// KL_STATUS as the learner status name (empty when unknown).
wxString FormatRegisterPersonCell(const wxString& column, const wxString& value);
// OKRES (a period code) as the school period's text.
wxString FormatUniquenessCell(const wxString& column, const wxString& value);
} // namespace szk
