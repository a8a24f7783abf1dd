/*
 * Asks for a template's extra fields in a dialog and hands the entries back as text. The
 * constructor lays out an empty two-column grid and gives it to the field form, which fills it
 * when LoadFields or SetFields is called. The caller loads the fields, shows the dialog and reads
 * GetValues after Ok.
 */
#include "forms/templateprint/TFWydrukDefPola.h"
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

namespace szk
{
TFWydrukDefPola::TFWydrukDefPola(wxWindow* parent, wxWindowID id, const wxString&, const wxPoint& pos,
                                 const wxSize& size, long style)
    : wxDialog(parent, id, _("Dodatkowe informacje"), pos, size, style)
{
    auto* top = new wxFlexGridSizer(2, 1, 0, 3);
    auto* box = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, wxString()), wxHORIZONTAL);
    auto* fields = new wxFlexGridSizer(1, 2, 0, 0);
    box->Add(fields, 1, wxEXPAND, 0);
    top->Add(box, 1, wxEXPAND | wxLEFT | wxRIGHT, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(this, wxID_OK, _("Ok"));
    // Return in a field presses "Ok".
    ok->SetDefault();
    buttons->Add(ok, 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    top->Add(buttons, 1, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizer(top);
    top->Fit(this);
    Layout();
    // The form builds nothing while it lacks a parent or a grid, so both are set before fields can
    // be loaded.
    form.SetParentWindow(this);
    form.SetTopSizer(top);
    form.SetGridSizer(fields);
    Bind(wxEVT_BUTTON, &TFWydrukDefPola::OnOk, this, wxID_OK);
    Bind(wxEVT_BUTTON, &TFWydrukDefPola::OnCancel, this, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, &TFWydrukDefPola::OnClose, this);
}

bool TFWydrukDefPola::LoadFields(const wxString& text)
{
    // The added root puts the definition's own root where the field form looks for the container:
    // the first element below the root.
    return form.LoadFields("<?xml version=\"1.0\" encoding=\"windows-1250\"?><DATA>" + text + "</DATA>");
}

bool TFWydrukDefPola::SetFields(const wxXmlNode* element)
{
    return form.SetFields(element);
}

bool TFWydrukDefPola::Validate()
{
    return form.Validate();
}

void TFWydrukDefPola::OnOk(wxCommandEvent&)
{
    if (Validate())
        EndModal(wxID_OK);
}

void TFWydrukDefPola::OnCancel(wxCommandEvent&)
{
    EndModal(wxID_CANCEL);
}

void TFWydrukDefPola::OnClose(wxCloseEvent&)
{
    // EndModal is valid only during ShowModal; a modeless dialog has to destroy itself.
    if (IsModal())
        EndModal(wxID_CANCEL);
    else
        Destroy();
}
} // namespace szk
