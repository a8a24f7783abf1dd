// The note of the rights windows while rights control is off: profiles and
// rights are kept but not applied, and where the control is switched on.
#pragma once

class wxSizer;
class wxStaticText;
class wxString;
class wxWindow;

namespace szk
{
// Name of the note's control.
extern const char* const RightsControlNoteName;

wxString RightsControlOffText();

// Adds the note to the sizer when the system option of rights control is
// off; the note's control, nullptr when the control is on.
wxStaticText* AddRightsControlNote(wxWindow* parent, wxSizer* sizer);
} // namespace szk
