/*
 * Keeps a list of accounts in which row n of the control belongs to accounts[n]. Selecting,
 * activating or right-clicking a row stores its index in chosenRow, from which GetChosenAccount
 * finds the id. Adding and editing go through TFKonto, after which ShowAccount reads the account
 * back from the engine to fill the row.
 */
#include "finance/desks/TPListaKont.h"

#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "finance/desks/TFKonto.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/sizer.h>

namespace szk
{
TPListaKont::TPListaKont(wxWindow* parent, wxWindowID id) : wxPanel(parent, id)
{
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, AddId, _("Dodaj")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, EditId, _("Edytuj")), 0, wxALL, 5);
    list = new wxListView(this, ListId, wxDefaultPosition, wxDefaultSize,
                          wxLC_REPORT | wxLC_SINGLE_SEL | wxSUNKEN_BORDER);
    list->SetMinSize(wxSize(300, 200));
    list->AppendColumn(_("L.p."), wxLIST_FORMAT_LEFT, 50);
    list->AppendColumn(_("Nr konta"), wxLIST_FORMAT_LEFT, 100);
    list->AppendColumn(_("Opis"), wxLIST_FORMAT_LEFT, 200);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(buttons, 0);
    sizer->Add(list, 1, wxEXPAND);
    SetSizerAndFit(sizer);

    list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent& event) { chosenRow = event.GetIndex(); });
    list->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& event) { chosenRow = event.GetIndex(); });
    list->Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, &TPListaKont::OnRightClick, this);
    list->Bind(wxEVT_LIST_KEY_DOWN, &TPListaKont::OnKey, this);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { AddAccount(); }, AddId);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { EditAccount(); }, EditId);
    // Menu items reuse the button ids; the event type keeps them apart.
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { AddAccount(); }, AddId);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { EditAccount(); }, EditId);
}

void TPListaKont::ShowAccount(long row, long accountId)
{
    TEngineQuery query;
    // On failure the row keeps its previous texts; a new row then shows only its ordinal.
    if (!query.Execute(FormatCommand("<KONTO_DANE ID_KONTO=\"%ld\" />", accountId)))
        return;
    list->SetItem(row, 1, query.GetField("KONTO"));
    list->SetItem(row, 2, query.GetField("OPIS"));
}

void TPListaKont::AddAccount()
{
    TFKonto account(this);
    if (account.ShowModal() != wxID_OK)
        return;
    // With 3 rows present, the new one gets index 3 and the label "4". The id is appended to
    // accounts at once, so both stay parallel.
    const long row =
        list->InsertItem(list->GetItemCount(), wxString::Format("%ld", list->GetItemCount() + 1L));
    accounts.push_back(account.GetAccountId());
    ShowAccount(row, account.GetAccountId());
}

void TPListaKont::EditAccount()
{
    const long accountId = GetChosenAccount();
    if (accountId == 0)
        return;
    TFKonto account(this);
    if (account.LoadAccount(accountId) && account.ShowModal() == wxID_OK)
        ShowAccount(chosenRow, accountId);
}

long TPListaKont::GetChosenAccount() const
{
    // The range check turns a row outside accounts into 0, which callers take as no choice.
    return chosenRow >= 0 && chosenRow < static_cast<long>(accounts.size()) ? accounts[chosenRow] : 0;
}

void TPListaKont::OnRightClick(wxListEvent& event)
{
    // Stored before the menu opens, because its edit command works on chosenRow.
    chosenRow = event.GetIndex();
    wxMenu menu(_("Menu dla konta"));
    menu.Append(EditId, _("&Edytuj"));
    menu.Append(AddId, _("&Dodaj nowe"));
    PopupMenu(&menu);
}

void TPListaKont::OnKey(wxListEvent& event)
{
    if (event.GetKeyCode() == WXK_INSERT)
        AddAccount();
    else
        event.Skip();
}
} // namespace szk
