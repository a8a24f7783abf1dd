/*
 * Runs the three cash operations of the main window: choosing the current desk, booking other
 * income and booking a payout. Income and payout take the desk from the host's current record, and
 * a desk of 0 means the operator's own one. In that case DeskOperator says whose desk it is. Each
 * booking dialog is given its desk or operator first, then shown, and only an OK leads to the
 * printed document. Printing can be switched off by a system option, separately for income and for
 * payout.
 */
#include "finance/payments/CashDeskCommands.h"

#include "core/CommandText.h"
#include "core/MainWindowHost.h"
#include "core/PrintoutViewerHook.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TOptions.h"
#include "core/TSessionOperator.h"
#include "finance/desks/CashDeskPages.h"
#include "finance/payments/TFKasaWybor.h"
#include "finance/payments/TFWplataFin.h"
#include "finance/payments/TFWyplata.h"

#include <wx/msgdlg.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Page preset of a cash document: A6 portrait, two copies.
constexpr int kDocumentPreset = 1;
constexpr int kDocumentCopies = 2;
// The STATUS with which an operator may have a payout made from his own desk.
constexpr long kActiveOperator = 1;

void PrintDocument(wxWindow* parent, long operation)
{
    TEngineQuery document;
    // The operation is already booked at this point, so a failed read of the document only means
    // that nothing is shown for printing.
    if (document.Execute(FormatCommand("<ZASWIADCZENIE TYP=\"FINANSOWE\" ID_OPERACJA=\"%ld\"/>", operation)))
        ShowPrintout(parent, document.GetText(), kDocumentPreset, kDocumentCopies);
}

// The operator whose own desk the branch shows: the record shown, else the
// logged-in operator.
long DeskOperator(MainWindowHost& host)
{
    const long shown = host.GetCurrentRecord(CurrentRecord::Operator);
    return shown != 0 ? shown : SessionOperator.id;
}
} // namespace SZK_LOCAL
} // namespace

void ChooseCashDesk(MainWindowHost& host)
{
    wxWindow* parent = host.GetHostWindow();
    TEngineQuery desks;
    if (!desks.Execute(
            FormatCommand("<FINANSE TYP_AKCJI=\"KASA_OPERATOR\" ID_OPERATOR=\"%ld\"/>", SessionOperator.id)))
        return;
    TEngineRecordset rows;
    rows.AttachQuery(desks);
    // 0 stands for the operator's own desk. It remains 0 without any question when the engine
    // lists no additional desks.
    long desk = 0;
    if (rows.GetRowCount() > 0)
    {
        TFKasaWybor choice(parent);
        choice.ShowDesks(&rows);
        // Cancelling leaves before the host is touched, so the desk shown until now stays.
        if (choice.ShowModal() != wxID_OK)
            return;
        desk = choice.GetChosenDesk();
    }
    // The desk's description goes to the side panel and its state to the
    // page; the state and the branch come also without the description.
    TEngineQuery description;
    const wxString command =
        desk == 0 ? FormatCommand("<OPERATOR_HDANE_P ID_OPERATOR=\"%ld\"/>", SessionOperator.id)
                  : FormatCommand("<FINANSE TYP_AKCJI=\"KASA_DOD_HDANE\" ID_STAN=\"%ld\"/>", desk);
    host.ShowCashDesk(desk, description.Execute(command) ? description.GetText() : wxString());
    ShowCashDeskState(host, SessionOperator.id, desk);
}

void BookCashIncome(MainWindowHost& host)
{
    wxWindow* parent = host.GetHostWindow();
    TFWplataFin dialog(parent);
    const long desk = host.GetCurrentRecord(CurrentRecord::CashDesk);
    // The dialog gets either a desk or an operator, not both, and it must have it before Init is
    // called.
    if (desk >= 1)
        dialog.SetCashDeskId(desk);
    else
        dialog.SetOperatorId(SZK_LOCAL::DeskOperator(host));
    // A failed Init ends the command before the window is shown.
    if (!dialog.Init() || dialog.ShowModal() != wxID_OK)
        return;
    if (!ReadBoolField(SystemOptions, "NieDrukujKP"))
        SZK_LOCAL::PrintDocument(parent, dialog.GetOperationId());
}

void BookCashPayout(MainWindowHost& host)
{
    wxWindow* parent = host.GetHostWindow();
    const long desk = host.GetCurrentRecord(CurrentRecord::CashDesk);
    const long op = SZK_LOCAL::DeskOperator(host);
    // The operator is checked only for an own desk. With an additional desk selected the payout is
    // not tied to the operator's record, so his data is not read.
    if (desk == 0)
    {
        TEngineQuery data;
        if (!data.Execute(FormatCommand("<OPERATOR_DANE ID_OPERATOR=\"%ld\"/>", op)))
            return;
        if (data.GetFieldLong("STATUS") != SZK_LOCAL::kActiveOperator)
        {
            wxMessageBox(_(L"Operator jest usunięty"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, parent);
            return;
        }
    }
    TFWyplata dialog(parent);
    if (desk > 0)
        dialog.SetCashDeskId(desk);
    else
        dialog.SetOperatorId(op);
    if (dialog.ShowModal() != wxID_OK)
        return;
    if (!ReadBoolField(SystemOptions, "NieDrukujKW"))
        SZK_LOCAL::PrintDocument(parent, dialog.GetOperationId());
}
} // namespace szk
