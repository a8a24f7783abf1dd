/*
 * Sends one command that carries arrears over for a whole group, after the user picks an account
 * and a way of carrying. OpenGroupArrearsCarry creates the dialog and calls Load before ShowModal,
 * so the window appears only when there is an account to choose. Load fills the visible list and
 * accountNumbers side by side, and OnOk uses the position selected in the first as an index into
 * the second. One query object serves both the read and the later write.
 */
#include "finance/accounting/TFPrzeniesZalegloscGrupa.h"

#include "finance/accounting/ArrearsCarryCommand.h"
#include "finance/payments/DialogClose.h"

#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/TEngineRecordset.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr int kSettlementAccounts = 1;
// Goes into STATUS of KONTO_LISTA and narrows the list to active accounts; the dialog of the
// operation statements sends 0 there to get every status.
constexpr int kActive = 1;
} // namespace SZK_LOCAL
} // namespace

TFPrzeniesZalegloscGrupa::TFPrzeniesZalegloscGrupa(wxWindow* parent, wxWindowID id, const wxString& title,
                                                   const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    SetTitle(_(L"Przeniesienie zaległości z lat poprzednich"));
    auto* grid = new wxFlexGridSizer(2, 10, 5);
    grid->Add(new wxStaticText(this, wxID_ANY, _("Konto rozliczeniowe")), 0, wxALIGN_CENTER_VERTICAL);
    accounts = new wxChoice(this, wxID_ANY);
    accounts->SetMinSize(wxSize(200, -1));
    grid->Add(accounts, 1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, _(L"Sposób przepisania zaległości")), 0,
              wxALIGN_CENTER_VERTICAL);
    // OnOk passes the selected position, not the text, to GroupArrearsCarryCommand, so the order
    // of ArrearsCarryModes() carries meaning.
    mode = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, ArrearsCarryModes());
    // 200 wide, or as wide as its longest choice.
    mode->SetMinSize(wxSize(std::max(200, mode->GetBestSize().x), -1));
    mode->SetSelection(0);
    grid->Add(mode, 1, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxALL | wxEXPAND, 10);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizerAndFit(top);
    CentreOnParent();
    SetSearchAccelerator(this);
    Bind(wxEVT_BUTTON, &TFPrzeniesZalegloscGrupa::OnOk, this, wxID_OK);
}

bool TFPrzeniesZalegloscGrupa::Load(long group)
{
    groupId = group;
    if (!query.Execute(FormatCommand("<KONTO_LISTA TYP=\"%d\" STATUS=\"%d\"/>",
                                     SZK_LOCAL::kSettlementAccounts, SZK_LOCAL::kActive)))
        return false;
    TEngineRecordset rows;
    rows.AttachQuery(query);
    // The message box below hangs on GetParent() because this dialog is not yet on screen while
    // Load runs.
    if (rows.GetRowCount() == 0)
    {
        wxMessageBox(_(L"W planie kont brak zdefiniowanych kont rozliczeniowych"), _(L"Błąd"),
                     wxOK | wxICON_EXCLAMATION, GetParent());
        return false;
    }
    // Both lists are emptied and refilled together, so that position n of the list always matches
    // accountNumbers[n]; the second account shown is accountNumbers[1].
    accounts->Clear();
    accountNumbers.clear();
    for (rows.First(); !rows.Eof(); rows.Next())
    {
        accounts->Append(rows.GetField("OPIS"));
        accountNumbers.push_back(rows.GetField("KONTO"));
    }
    accounts->SetSelection(0);
    return true;
}

void TFPrzeniesZalegloscGrupa::OnOk(wxCommandEvent&)
{
    if (wxMessageBox(
            _(L"Czy przenieść kwotę zaległości w płatnościach z ubiegłego roku\ndla wszystkich osób z "
              L"bieżącej grupy?"),
            _("Pytanie"), wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    const int chosen = accounts->GetSelection();
    // Nothing selected gives -1, which stops here; with three accounts the positions 0 to 2 pass.
    if (chosen < 0 || std::size_t(chosen) >= accountNumbers.size())
        return;
    chosenAccount = accountNumbers[chosen];
    // The dialog closes only after a successful write; otherwise it stays open with the choices
    // intact for another try.
    if (query.ExecuteWrite(GroupArrearsCarryCommand(chosenAccount, mode->GetSelection(), groupId)))
        CloseWithCode(*this, wxID_OK);
}

void OpenGroupArrearsCarry(wxWindow* parent, long groupId)
{
    TFPrzeniesZalegloscGrupa dialog(parent);
    if (dialog.Load(groupId))
        dialog.ShowModal();
}
} // namespace szk
