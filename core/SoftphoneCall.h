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
// Hangs up a call in progress (waiting for it), then calls the number
// without waiting; false when no softphone is set or it does not start.
bool DialWithSoftphone(const wxString& number);
} // namespace szk
