/*
 * Lists the contractors that already use a NIP and asks whether to add one more. The caller hands
 * over the rows with SetRows before showing the dialog and reads the answer from the modal result:
 * wxID_OK for "Tak", wxID_CANCEL for "Nie".
 */
#include "people/TFKontrahentWystapienia.h"

#include "controls/wxXmlListCtrl.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
TFKontrahentWystapienia::TFKontrahentWystapienia(wxWindow* parent, wxWindowID winid, const wxString&,
                                                 const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, winid, _(L"Wystąpienia kontrahenta"), pos, size, style)
{
    list = new wxXmlListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                             wxLC_REPORT | wxLC_HRULES | wxLC_VRULES);
    list->SetMinSize(wxSize(900, 200));
    list->SetColumns("SKROT,NAZWA1,NAZWA2,NAZWA3,A_MIEJSCOWOSC,A_ULICA");
    list->SetColumnWidths("NAZWA1:170,NAZWA2:170,NAZWA3:170,A_MIEJSCOWOSC:150,A_ULICA:150");
    auto* frame = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    // One bold font is made up front and shared by both lines of the question.
    wxFont bold(wxFontInfo(8).Bold());
    for (const wxString& line :
         {wxString(_(L"Istnieją inne wystąpienia kontrahenta z takim samym numerem NIP")),
          wxString(_(L"Czy chcesz dodać kolejne wystąpienie?"))})
    {
        auto* text = new wxStaticText(frame->GetStaticBox(), wxID_ANY, line);
        text->SetFont(bold);
        frame->Add(text, 0, wxALL, 3);
    }
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Tak")), 0, wxRIGHT, 8);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Nie")));
    auto* main = new wxBoxSizer(wxVERTICAL);
    main->Add(list, 1, wxEXPAND | wxALL, 4);
    main->Add(frame, 0, wxEXPAND | wxALL, 4);
    main->Add(buttons, 0, wxALIGN_CENTER | wxALL, 6);
    SetSizerAndFit(main);
    Centre();
    // Escape and the window's close box count as "Nie", so leaving the dialog without an answer
    // stops the save.
    SetEscapeId(wxID_CANCEL);
    Bind(wxEVT_BUTTON, &TFKontrahentWystapienia::OnYes, this, wxID_OK);
}

void TFKontrahentWystapienia::SetRows(TEngineRecordset* rows)
{
    // The rows are keyed by client number, and the list works on the caller's recordset through
    // the pointer given here.
    list->AttachTableWithKey(rows, "ID_KLIENT");
}

void TFKontrahentWystapienia::OnYes(wxCommandEvent&)
{
    EndModal(wxID_OK);
}
} // namespace szk
