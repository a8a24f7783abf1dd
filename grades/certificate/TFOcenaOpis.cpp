/*
 * Builds a small dialog around one text field; the caller sets the text before showing it and
 * reads it back afterwards. The buttons carry the standard ids, so wxDialog closes itself and
 * needs no handler here.
 */
#include "grades/certificate/TFOcenaOpis.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr int kMaxDescription = 250;
} // namespace SZK_LOCAL
} // namespace

TFOcenaOpis::TFOcenaOpis(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                         const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style | wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX)
{
    text = new wxTextCtrl(this, wxID_ANY);
    text->SetMinSize(wxSize(400, -1));
    // Limits only what the user types, which is why SetText cuts the text on its own.
    text->SetMaxLength(SZK_LOCAL::kMaxDescription);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(text, 0, wxALL | wxEXPAND, 5);
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizerAndFit(column);
    Centre();
}

void TFOcenaOpis::SetText(const wxString& value)
{
    // A text of 300 characters keeps its first 250. ChangeValue, unlike SetValue, sends no text
    // event.
    text->ChangeValue(value.Left(SZK_LOCAL::kMaxDescription));
}

wxString TFOcenaOpis::GetText() const
{
    return text->GetValue();
}
} // namespace szk
