// The two bold lines (name, address) of a party to a practical training
// (the pupil, the employer), blank until one is shown.
#pragma once
#include <wx/string.h>

class wxStaticText;
class wxWindow;

namespace szk
{
// The text of a line with nobody shown.
const wxString& BlankPartyLine();
// A bold line, blank.
wxStaticText* MakePartyLine(wxWindow* parent);
} // namespace szk
