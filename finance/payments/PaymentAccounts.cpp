/*
 * Supplies what the payment code needs to know about a holder's current settlement accounts.
 * CurrentAccountsCommand builds the one command that lists them, used here by the pick-one list
 * and elsewhere by dialogs that fill their own choice. The school year arrives in the field UWAGA
 * and is turned into its label both in the choice text and in the list cells.
 */
#include "finance/payments/PaymentAccounts.h"

#include "controls/TFXmlWybor.h"
#include "controls/wxXmlListCtrl.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TextHelpers.h"

#include <wx/msgdlg.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr int kSettlementAccountKind = 1;
constexpr int kActive = 1;
} // namespace SZK_LOCAL
} // namespace

wxString CurrentAccountsCommand(long holderId)
{
    return FormatCommand(
        "<FINANSE TYP_AKCJI=\"RACHUNEK_KONTA_BIEZACE\" ID_RACHUNEK=\"%ld\" TYP_KONTA=\"%d\" STATUS=\"%d\"/>",
        holderId, SZK_LOCAL::kSettlementAccountKind, SZK_LOCAL::kActive);
}

wxString CurrentAccountText(TEngineRecordset& rows)
{
    return rows.GetField("OPIS_KONTA") + " " + FormatSchoolYear(rows.GetField("UWAGA"));
}

wxString FormatAccountStateCell(const wxString& column, const wxString& value)
{
    return column == "OKRES_SZKOLNY" ? FormatSchoolYear(value) : value;
}

long SelectCurrentAccountState(wxWindow* parent, long holderId)
{
    if (holderId == 0)
    {
        wxMessageBox(_(L"Uczeń nie posiada przypisanego żadnego konta rozliczeniowego"), _(L"Błąd"),
                     wxOK | wxICON_EXCLAMATION, parent);
        return 0;
    }
    TFXmlWybor chooser(parent);
    // UWAGA is renamed first, and the columns, the widths and FormatAccountStateCell then all go
    // by the new name OKRES_SZKOLNY. Changing it in one place only would leave the year
    // unformatted or the column unmatched.
    chooser.SetColumnCaptions("UWAGA:OKRES_SZKOLNY");
    chooser.SetColumns("OPIS_KONTA,OKRES_SZKOLNY");
    chooser.SetColumnWidths("OPIS_KONTA:200,OKRES_SZKOLNY:200");
    chooser.SetValueFormatter(&FormatAccountStateCell);
    long state = 0;
    // When the list cannot be loaded the window is not shown, and the result is 0, the same as for
    // a cancelled choice.
    if (chooser.LoadList(CurrentAccountsCommand(holderId), "ID_STAN") && chooser.ShowModal() == wxID_OK)
        state = chooser.GetList()->GetSelectedId(); // the key, not a shown column
    return state;
}

bool HasPaymentSchedule(long stateId)
{
    TEngineQuery query;
    // A failed read and an empty schedule give the same answer, so a caller cannot tell them
    // apart.
    if (!query.Execute(FormatCommand("<TERMINARZ_LISTA ID_STAN=\"%ld\" TYP=\"%d\"/>", stateId, 1)))
        return false;
    TEngineRecordset rows;
    rows.AttachQuery(query);
    return rows.GetRowCount() > 0;
}
} // namespace szk
