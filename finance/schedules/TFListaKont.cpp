/*
 * Lets the operator pick a settlement account from the chart of accounts and hands back its id,
 * its number or both. The public selectors all run through Choose, which loads the list, shows the
 * dialog only if there is more than one account, and copies the result out before the window is
 * destroyed. SelectAccountForHolder then asks the server whether the holder already has the
 * account and returns 0 if so. Throughout, id 0 means that nothing was chosen.
 */
#include "finance/schedules/TFListaKont.h"
#include "controls/WindowHelpers.h"
#include "controls/wxXmlListCtrl.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/TEngineQuery.h"
#include "core/XmlHelpers.h"
#include <memory>
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

namespace szk
{
TFListaKont::TFListaKont(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, _(L"Lista kont"), wxDefaultPosition, wxSize(400, 300))
{
    list =
        new wxXmlListCtrl(this, 1, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_HRULES | wxLC_VRULES);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _(L"Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _(L"Anuluj")), 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(list, 1, wxEXPAND | wxALL, 5);
    top->Add(buttons, 0, wxALIGN_CENTER);
    SetSizer(top);
    SetSearchAccelerator(this);
    Bind(wxEVT_BUTTON, &TFListaKont::OnOk, this, wxID_OK);
    list->Bind(wxEVT_LIST_ITEM_ACTIVATED, &TFListaKont::OnActivated, this);
}

bool TFListaKont::LoadAccounts()
{
    list->SetColumns("OPIS,KONTO");
    list->SetColumnWidths("OPIS:200");
    if (!list->LoadWithKey(FormatCommand(L"<KONTO_LISTA TYP=\"%d\" STATUS=\"%d\"/>", 1, 1), "ID_KONTO"))
        return false;
    if (list->GetItemCount() == 0)
    {
        wxMessageBox(_(L"W planie kont brak zdefiniowanych kont rozliczeniowych"), _(L"Błąd"),
                     wxOK | wxICON_EXCLAMATION, GetParent());
        return false;
    }
    // The row must be selected first, since GetSelectedValue reads the number from the selected
    // row. The non-zero chosenId then tells Choose not to show the dialog.
    if (list->GetItemCount() == 1)
    {
        list->SelectRow(0);
        chosenId = list->GetIdAt(0);
        chosenNumber = list->GetSelectedValue("KONTO");
    }
    return true;
}

// Reads the row selected now, not the stored chosenNumber, so it can differ from the accepted
// choice while the dialog is open.
wxString TFListaKont::GetSelectedAccountNumber() const
{
    return list->GetSelectedIndex() < 0 ? wxString() : list->GetSelectedValue("KONTO");
}

void TFListaKont::OnOk(wxCommandEvent&)
{
    if (list->GetSelectedIndex() < 0)
    {
        wxMessageBox(_(L"Żadna linia nie została wybrana"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    // Id and number are taken together before the dialog closes, so the pair describes one row
    // when Choose reads it.
    chosenId = list->GetSelectedId();
    chosenNumber = GetSelectedAccountNumber();
    EndDialogWith(*this, wxID_OK);
}

// Unlike the button, an activation without a selected row is ignored without a message.
void TFListaKont::OnActivated(wxListEvent&)
{
    if (list->GetSelectedIndex() < 0)
        return;
    chosenId = list->GetSelectedId();
    chosenNumber = GetSelectedAccountNumber();
    EndDialogWith(*this, wxID_OK);
}

// Both results are cleared first, so a caller finds 0 and an empty number after a failed load or a
// cancel.
bool TFListaKont::Choose(wxWindow* parent, long& id, wxString& number)
{
    id = 0;
    number.clear();
    std::unique_ptr<TFListaKont> window(new TFListaKont(parent));
    if (!window->LoadAccounts())
        return false;
    // The order of the conditions matters: with a lone account already chosen, ShowModal is not
    // called at all.
    if (window->chosenId == 0 && window->ShowModal() != wxID_OK)
        return false;
    id = window->chosenId;
    number = window->chosenNumber;
    return id != 0;
}

wxString TFListaKont::SelectAccount(wxWindow* parent)
{
    long id = 0;
    wxString number;
    return Choose(parent, id, number) ? number : wxString();
}

long TFListaKont::SelectAccountId(wxWindow* parent)
{
    long id = 0;
    wxString number;
    return Choose(parent, id, number) ? id : 0;
}

long TFListaKont::SelectAccountForHolder(wxWindow* parent, long holderId)
{
    long id = 0;
    wxString number;
    // Two cases leave here: nothing chosen, where id is still 0, and no holder yet (0), where the
    // chosen account is returned without asking the server, as there is nobody who could hold it.
    if (!Choose(parent, id, number) || holderId == 0)
        return id;
    switch (IsSettlementAccountAssigned(holderId, number))
    {
    case 0:
        return id;
    case 1:
        wxMessageBox(_(L"Wybrane konto rozliczeniowe jest już przypisane dla bieżącego okresu"), _(L"Błąd"),
                     wxOK | wxICON_EXCLAMATION, parent);
        return 0;
    // A failed look-up (-1) counts as a refusal, so an account is not handed out unchecked. No
    // further message is needed, since the look-up has shown its own.
    default:
        return 0;
    }
}

// The answer's row count decides, not its rows: ROWS of 3 gives 1, just as ROWS of 1 does. An
// answer without a PAR node leaves the count at 0 and so means not assigned.
int IsSettlementAccountAssigned(long holderId, const wxString& accountNumber)
{
    TEngineQuery query;
    if (!query.Execute(FormatCommand(
            L"<FINANSE TYP_AKCJI=\"RACHUNEK_KONTA_BIEZACE\" ID_RACHUNEK=\"%ld\" KONTO=\"%s\" STATUS=\"%d\"/>",
            holderId, accountNumber, 1)))
        return -1;
    wxXmlNode* par = FindXmlNode(query.GetAnswer(), "PAR");
    long count = 0;
    if (par)
        par->GetAttribute("ROWS").ToLong(&count);
    return count > 0 ? 1 : 0;
}
} // namespace szk
