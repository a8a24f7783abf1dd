// The command that carries arrears of earlier years: for one pupil
// (<KLIENT .../>) or a group (<GRUPA .../>).
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

namespace szk
{
// Mode 0: the previous year only, 1: every earlier year.
wxString PupilArrearsCarryCommand(const wxString& account, int mode, long pupilId);
wxString GroupArrearsCarryCommand(const wxString& account, int mode, long groupId);
// The two modes in the order of their index.
wxArrayString ArrearsCarryModes();
} // namespace szk
