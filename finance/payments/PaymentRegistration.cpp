/*
 * Connects the pupil payment, arrears, balance and cash desk commands to the side tree and the
 * menu. Each handler reads the pupil and the account holder from the host at the moment it runs,
 * so nothing is captured at registration. Payments and arrears refresh the account page after
 * their window returns, while the balance carry and the analysis do not.
 */
#include "finance/payments/PaymentRegistration.h"

#include "core/CommandRegistry.h"
#include "core/CommandText.h"
#include "core/MainWindowHost.h"
#include "core/SharedHelpers.h"
#include "core/TEngineQuery.h"
#include "finance/payments/CashDeskCommands.h"
#include "finance/payments/PaymentAccounts.h"
#include "finance/payments/TFWplata.h"
#include "finance/payments/TFZaleglosc.h"
#include "finance/schedules/ScheduleCommands.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
long Client(MainWindowHost& host)
{
    return host.GetCurrentRecord(CurrentRecord::Client);
}

// The shown pupil's account holder, read again when the page had none (a
// schedule saved since may have made it).
long Holder(MainWindowHost& host)
{
    const long holder = host.GetCurrentRecord(CurrentRecord::ClientAccount);
    // The second read happens only when the page reports 0. Its result may still be 0, and the
    // callee has to cope with a pupil who has no account.
    return holder != 0 ? holder : GetClientCategoryAndAccount(Client(host));
}

// What one of the pupil's current settlement states owes, item by item.
void ShowAccountAnalysis(MainWindowHost& host)
{
    // 0 covers a missing holder, a cancelled choice and a failed list. A missing holder has
    // already been reported by the call, so nothing more is said here.
    const long state = SelectCurrentAccountState(host.GetHostWindow(), Holder(host));
    if (state == 0)
        return;
    TEngineQuery page;
    if (page.Execute(FormatCommand(L"<RAPORT TYP=\"ANALIZA_STANU\" ID_STAN=\"%ld\" />", state)))
        host.ShowHtml(page.GetText());
}
} // namespace SZK_LOCAL
} // namespace

void RegisterPaymentCommands(CommandRegistry& registry)
{
    // An account page left open shows the payment at once.
    const auto cash = [](MainWindowHost& host)
    {
        // The holder comes first here and the client second, while OpenArrears and
        // CarryPupilBalance take the client first. Both are plain long values, so the compiler
        // will not notice a swap.
        BookCashPayment(host.GetHostWindow(), SZK_LOCAL::Holder(host), SZK_LOCAL::Client(host));
        // The booking returns no result, so the page is refreshed after a cancelled payment too.
        RefreshAccountPage(host);
    };
    const auto transfer = [](MainWindowHost& host)
    {
        BookTransferPayment(host.GetHostWindow(), SZK_LOCAL::Holder(host), SZK_LOCAL::Client(host));
        RefreshAccountPage(host);
    };
    // And the arrears booked or written off.
    const auto arrears = [](MainWindowHost& host)
    {
        // The last argument is the only difference between the two arrears commands: false here,
        // true for the write-off.
        OpenArrears(host.GetHostWindow(), SZK_LOCAL::Client(host), SZK_LOCAL::Holder(host), false);
        RefreshAccountPage(host);
    };
    const auto writeOff = [](MainWindowHost& host)
    {
        OpenArrears(host.GetHostWindow(), SZK_LOCAL::Client(host), SZK_LOCAL::Holder(host), true);
        RefreshAccountPage(host);
    };
    // Unlike the handlers above, this one leaves the account page as it is.
    const auto carry = [](MainWindowHost& host)
    { CarryPupilBalance(host.GetHostWindow(), SZK_LOCAL::Client(host), SZK_LOCAL::Holder(host)); };
    const auto income = [](MainWindowHost& host) { BookCashIncome(host); };
    const auto payout = [](MainWindowHost& host) { BookCashPayout(host); };
    // Several operations have two tree cases, and both must get the same handler so that the
    // command works alike from either place.
    registry.SetSideTreeCase(TreePupilCashPayment, cash);
    registry.SetSideTreeCase(TreePupilCashPaymentTwin, cash);
    registry.SetSideTreeCase(TreePupilTransferPayment, transfer);
    registry.SetSideTreeCase(TreePupilTransferPaymentTwin, transfer);
    registry.SetSideTreeCase(TreePupilArrearsEntry, arrears);
    registry.SetSideTreeCase(TreePupilArrearsEntryTwin, arrears);
    registry.SetSideTreeCase(TreePupilArrearsWriteOff, writeOff);
    registry.SetSideTreeCase(TreePupilArrearsWriteOffTwin, writeOff);
    registry.SetSideTreeCase(TreePupilBalanceCarry, carry);
    registry.SetSideTreeCase(TreePupilBalanceCarryTwin, carry);
    registry.SetSideTreeCase(TreePupilAccountAnalysis, &SZK_LOCAL::ShowAccountAnalysis);
    registry.SetSideTreeCase(TreePupilAccountAnalysisTwin, &SZK_LOCAL::ShowAccountAnalysis);
    registry.SetSideTreeCase(TreeCashDeskIncome, income);
    registry.SetSideTreeCase(TreeCashDeskPayout, payout);
    // The payout also has a second case, served by the same handler as the first.
    registry.SetSideTreeCase(TreeCashDeskPayoutNoItem, payout);
    // The choice of the desk is the one command here that is reached from the menu and not from
    // the tree.
    registry.SetMenuHandler(CmdCashOperations, [](MainWindowHost& host) { ChooseCashDesk(host); });
}
} // namespace szk
