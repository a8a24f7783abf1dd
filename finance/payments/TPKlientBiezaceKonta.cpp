/*
 * Offers a pupil's current settlement accounts in a drop-down and turns the selection back into an
 * account state id. Load queries the engine and adds one entry per row, in row order;
 * GetSelectedStateId relies on that order to find the row by its position. Entries and rows must
 * therefore be changed together.
 */
#include "finance/payments/TPKlientBiezaceKonta.h"

#include "core/TextHelpers.h"
#include "finance/payments/PaymentAccounts.h"

#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr wxWindowID kChoiceId = 101;
} // namespace SZK_LOCAL
} // namespace

TPKlientBiezaceKonta::TPKlientBiezaceKonta(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                           const wxSize& size)
    : wxPanel(parent, id, pos, size, wxTAB_TRAVERSAL)
{
    auto* box = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Konto"));
    box->Add(new wxStaticText(box->GetStaticBox(), wxID_ANY, _(L"Wybór konta dla operacji")), 0,
             wxALL | wxALIGN_CENTER_VERTICAL, 5);
    choice = new wxChoice(box->GetStaticBox(), SZK_LOCAL::kChoiceId, wxDefaultPosition, wxSize(300, -1));
    box->Add(choice, 1, wxALL | wxEXPAND, 5);
    SetSizerAndFit(box);
}

bool TPKlientBiezaceKonta::Load(long holder)
{
    holderId = holder;
    if (holderId == 0)
    {
        wxMessageBox(_(L"Uczeń nie posiada przypisanego żadnego konta rozliczeniowego"), _(L"Błąd"),
                     wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    if (!query.Execute(CurrentAccountsCommand(holderId)))
        return false;
    rows.AttachQuery(query);
    if (rows.GetRowCount() == 0)
    {
        wxMessageBox(_(L"Uczeń nie posiada przypisanego żadnego bieżącego konta rozliczeniowego"), _(L"Błąd"),
                     wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    // Cleared first, so a repeated Load does not add to the older entries. At least one row is
    // certain here, which makes selecting entry 0 valid.
    choice->Clear();
    for (rows.First(); !rows.Eof(); rows.Next())
        choice->Append(CurrentAccountText(rows));
    choice->SetSelection(0);
    return true;
}

// Steps from the first row to the selected position: entry 2 takes First and two Next calls,
// ending on the third row.
long TPKlientBiezaceKonta::GetSelectedStateId()
{
    const int selected = choice->GetSelection();
    // wxChoice reports no selection as -1, which the first test catches.
    if (selected < 0 || selected >= rows.GetRowCount())
        return 0;
    rows.First();
    for (int i = 0; i < selected && !rows.Eof(); ++i)
        rows.Next();
    return rows.Eof() ? 0 : StrToLongOrZero(rows.GetField("ID_STAN"));
}
} // namespace szk
