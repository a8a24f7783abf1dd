/*
 * Asks for a comment to put into a printout and for its place there. The constructor lays out a
 * two-way choice above a multi-line text box, with the buttons below. Nothing is kept outside the
 * controls: the getters query them, so both answers have to be read while the dialog still exists.
 */
#include "shell/TFPrintComment.h"
#include <wx/button.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace szk
{
TFPrintComment::TFPrintComment(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                               const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    SetTitle(_(L"Komentarz do wydruku"));
    // The order carries the meaning: an entry's index here is the position GetPosition returns, 0
    // for the start and 1 for the end.
    const wxString places[] = {_(L"Na początku wydruku"), _(L"Na końcu wydruku")};
    placeBox = new wxRadioBox(this, wxID_ANY, _(L"Gdzie umieścić komentarz"), wxDefaultPosition,
                              wxDefaultSize, 2, places, 1, wxRA_SPECIFY_COLS);
    placeBox->SetSelection(0);
    textBox = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
    textBox->SetMinSize(wxSize(400, 80));
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _(L"Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _(L"Anuluj")), 0, wxALL, 5);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(placeBox, 0, wxALL | wxEXPAND, 5);
    column->Add(textBox, 1, wxALL | wxEXPAND, 5);
    column->Add(buttons, 0, wxALIGN_CENTER);
    SetSizerAndFit(column);
    CentreOnParent();
}

wxString TFPrintComment::GetComment() const
{
    return textBox->GetValue();
}

int TFPrintComment::GetPosition() const
{
    // With nothing selected (wxNOT_FOUND, -1) the comment goes to the start.
    return placeBox->GetSelection() == 1 ? 1 : 0;
}
} // namespace szk
