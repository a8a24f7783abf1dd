/*
 * Lets the operator pick one of a holder's account states and returns its id, or 0 when there is
 * no holder, the load fails, no state exists or the choice is cancelled. SelectAccountState loads
 * the list before showing anything, and the dialog opens only when there is more than one state to
 * choose from. The field chosenId carries the result: it stays 0 until a lone row or an accepted
 * selection fills it.
 */
#include "finance/schedules/TFKontoWybUczen.h"
#include "controls/WindowHelpers.h"
#include "controls/wxXmlListCtrl.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include <memory>
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

namespace szk
{
TFKontoWybUczen::TFKontoWybUczen(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, _(L"Wybór konta"), wxDefaultPosition, wxSize(500, 400))
{
    list =
        new wxXmlListCtrl(this, 7, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_HRULES | wxLC_VRULES);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _(L"Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _(L"Anuluj")), 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(list, 1, wxEXPAND | wxALL, 5);
    top->Add(buttons, 0, wxALIGN_CENTER);
    SetSizer(top);
    Bind(wxEVT_BUTTON, &TFKontoWybUczen::OnOk, this, wxID_OK);
    list->Bind(wxEVT_LIST_ITEM_ACTIVATED, &TFKontoWybUczen::OnActivated, this);
}

wxString TFKontoWybUczen::FormatCell(const wxString& column, const wxString& value)
{
    return column == "OKRES_SZKOLNY" ? FormatSchoolYear(value) : value;
}

bool TFKontoWybUczen::LoadStates(long holderId)
{
    // The alias must match the name in the column list and in FormatCell; otherwise the period
    // would not be shown as a school year.
    list->SetColumnAliases("UWAGA:OKRES_SZKOLNY");
    list->SetColumns("OPIS_KONTA,OKRES_SZKOLNY");
    list->SetColumnWidths("OPIS_KONTA:200,OKRES_SZKOLNY:200");
    list->SetCellFormatter(&TFKontoWybUczen::FormatCell);
    // ID_STAN is the row key, so the ids read from the list later are state ids, not account ids.
    if (!list->LoadWithKey(FormatCommand(L"<STAN_LISTA ID_RACHUNEK=\"%ld\" TYP_KONTA=\"%d\" STATUS=\"%d\"/>",
                                         holderId, 1, 1),
                           "ID_STAN"))
        return false;
    if (list->GetItemCount() == 0)
    {
        // The message belongs to the parent window, because this dialog has not been shown yet.
        wxMessageBox(_(L"Uczeń nie posiada przypisanego żadnego konta rozliczeniowego"), _(L"Błąd"),
                     wxOK | wxICON_EXCLAMATION, GetParent());
        return false;
    }
    // Filling chosenId here is what makes SelectAccountState skip the modal dialog.
    if (list->GetItemCount() == 1)
        chosenId = list->GetIdAt(0);
    return true;
}

// Shared by the button and by activating a row. Without a selection the dialog stays open;
// otherwise the id is stored before closing, as the caller reads it afterwards.
void TFKontoWybUczen::TakeSelected()
{
    if (list->GetSelectedIndex() < 0)
    {
        wxMessageBox(_(L"Żadna linia nie została wybrana"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    chosenId = list->GetSelectedId();
    EndDialogWith(*this, wxID_OK);
}

void TFKontoWybUczen::OnOk(wxCommandEvent&)
{
    TakeSelected();
}

void TFKontoWybUczen::OnActivated(wxListEvent&)
{
    TakeSelected();
}

long TFKontoWybUczen::SelectAccountState(wxWindow* parent, long holderId)
{
    // Checked before the window is built, so a learner without an account gets advice on creating
    // one instead of an empty list.
    if (holderId == 0)
    {
        wxMessageBox(_(L"Uczeń nie ma jeszcze konta rozliczeniowego: załóż je w drzewie ucznia, "
                       L"Płatności, Konta rozliczeniowe, Nowe."),
                     _(L"Błąd"), wxOK | wxICON_EXCLAMATION, parent);
        return 0;
    }
    // The dialog is owned here, so it is destroyed on every return, also when it was never shown.
    std::unique_ptr<TFKontoWybUczen> window(new TFKontoWybUczen(parent));
    if (!window->LoadStates(holderId))
        return 0;
    if (window->chosenId != 0)
        return window->chosenId;
    return window->ShowModal() == wxID_OK ? window->chosenId : 0;
}
} // namespace szk
