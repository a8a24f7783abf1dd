// Calls through the softphone of the workstation settings: its command line
// is split into arguments and started without a shell, "NR_TEL" replaced by
// the number inside the one argument that holds it.
#pragma once
#include <vector>
#include <wx/string.h>

namespace szk
{
// Blanks separate the arguments and double quotes group them; every
// "NR_TEL" is replaced by the text after the split.
std::vector<wxString> SoftphoneArguments(const wxString& commandLine, const wxString& number);
// The number as the softphone gets it: digits with an optional leading "+",
// blanks, hyphens, dots and brackets dropped; empty when it is no number.
wxString DiallableNumber(const wxString& number);
// The program the calls start: the first argument of the command line, or
// xdg-open (dialling "sip:" and the number) when no line is set.
wxString SoftphoneProgram();
// Runs the hang-up line (if set) for at most a few seconds without handling
// events, then starts the call and waits a few seconds for the dialler's
// end: one still running is the call going on. False with the operator's
// message in *error when the number is refused, the program did not start
// or it ended with a failure (a status other than 0, a signal).
bool DialPhoneNumber(const wxString& number, wxString* error = nullptr);
} // namespace szk
