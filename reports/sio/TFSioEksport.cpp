/*
 * Lets the user pick one profession out of those an SIO file defines. FillProfessions has to run
 * before the dialog is shown: it lists the names and keeps the ids in the same order, so that a
 * line's index leads back to its id. OK stores the chosen id and closes; after a cancel the chosen
 * id is still empty.
 */
#include "reports/sio/TFSioEksport.h"

#include "core/SioProfessions.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
wxBEGIN_EVENT_TABLE(TFSioEksport, wxDialog)
    EVT_BUTTON(wxID_OK, TFSioEksport::OnOk)
wxEND_EVENT_TABLE()

TFSioEksport::TFSioEksport(wxWindow* parent) : wxDialog(parent, wxID_ANY, _("Eksport SIO"))
{
    auto* main = new wxBoxSizer(wxVERTICAL);
    auto* frame = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    frame->Add(
        new wxStaticText(frame->GetStaticBox(), wxID_ANY,
                         _(L"W wybranym pliku SIO jest zdefiniowane więcej zawodów niż jeden.\n\nWybierz "
                           L"zawód, którego dotyczy eksport.")),
        0, wxALL, 5);
    main->Add(frame, 0, wxEXPAND | wxALL, 5);
    list = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(350, 100), 0, nullptr,
                         wxLB_SINGLE | wxLB_ALWAYS_SB);
    main->Add(list, 1, wxEXPAND | wxALL, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Anuluj"));
    buttons->Add(cancel, 0, wxALL, 5);
    main->Add(buttons, 0, wxALIGN_CENTER);
    SetSizerAndFit(main);
    Centre();
    // A list that takes the focus first has its first line chosen by the
    // toolkit; the choice is the user's.
    cancel->SetFocus();
}

bool TFSioEksport::FillProfessions(const std::vector<std::string>& professionIds)
{
    list->Clear();
    ids = professionIds;
    chosen.clear();
    all.clear();
    for (const std::string& id : ids)
    {
        long number = 0;
        // An id that is no whole number is listed under the name given for 0. Its line is kept,
        // because leaving it out would shift the later lines against ids.
        if (!wxString::FromUTF8(id).ToLong(&number))
            number = 0;
        list->Append(SioProfessionName(number));
        // The first id, told by its address, gets no comma, so even an empty first id keeps its
        // place: "12" and "34" give "12,34", an empty one and "34" give ",34".
        all += (all.empty() && &id == &ids.front() ? "" : ",") + id;
    }
    return ids.size() >= 2;
}

bool TFSioEksport::CheckSelection()
{
    if (list->GetSelection() != wxNOT_FOUND)
        return true;
    wxMessageBox(_(L"Nie wybrano żadnej linii"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
    return false;
}

void TFSioEksport::OnOk(wxCommandEvent&)
{
    if (!CheckSelection())
        return;
    // CheckSelection has ruled out wxNOT_FOUND, so the index is that of a listed id.
    chosen = ids[std::size_t(list->GetSelection())];
    EndModal(wxID_OK);
}
} // namespace szk
