/*
 * Makes the bold 8-point labels, which start as a run of 47 underscores kept in one static string
 * and returned by reference.
 */
#include "training/TrainingPartyLines.h"

#include <wx/stattext.h>

namespace szk
{
const wxString& BlankPartyLine()
{
    static const wxString blank(wxT('_'), 47);
    return blank;
}

wxStaticText* MakePartyLine(wxWindow* parent)
{
    auto* label = new wxStaticText(parent, wxID_ANY, BlankPartyLine());
    wxFont font = label->GetFont();
    font.SetPointSize(8);
    font.SetWeight(wxFONTWEIGHT_BOLD);
    label->SetFont(font);
    return label;
}
} // namespace szk
