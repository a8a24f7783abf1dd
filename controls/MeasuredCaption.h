// Captions that keep their text, measured once a session.
#pragma once
#include <wx/string.h>

class wxStaticText;
class wxWindow;

namespace szk
{
// A caption that keeps its text (wxST_NO_AUTORESIZE), made at the size the
// same text in the same font and style was measured at before in the
// session: measuring a label is most of the cost of making it, and the
// record dialogs make the same captions at every opening.
wxStaticText* NewMeasuredCaption(wxWindow* parent, const wxString& text, long style = 0);
} // namespace szk
