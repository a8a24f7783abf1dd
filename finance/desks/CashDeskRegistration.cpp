#include "finance/desks/CashDeskRegistration.h"
#include "core/CommandRegistry.h"
#include "core/MainWindowHost.h"
#include "core/TSessionOperator.h"
#include "finance/desks/CashDeskPages.h"
#include "finance/desks/TFListaKas.h"
#include "finance/desks/TFPlanKont.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// A desk list failing to load is not shown.
void OpenCashDeskList(MainWindowHost& host)
{
    TFListaKas desks(host.GetHostWindow());
    if (desks.LoadLists())
        desks.ShowModal();
}

void OpenChartOfAccounts(MainWindowHost& host)
{
    TFPlanKont chart(host.GetHostWindow());
    if (chart.LoadList())
        chart.ShowModal();
}
} // namespace SZK_LOCAL
} // namespace

void RegisterCashDeskCommands(CommandRegistry& registry)
{
    const auto administrator = [](MainWindowHost& host) { return host.RequireAdministrator(true); };
    registry.SetMenuHandler(CmdCashDeskList, &SZK_LOCAL::OpenCashDeskList, administrator);
    registry.SetMenuHandler(CmdChartOfAccounts, &SZK_LOCAL::OpenChartOfAccounts, administrator);

    // The operator shown in the side tree and the desk worked at: the
    // operator's record gives his own desk, the cash-desk branch the desk
    // chosen for the cash operations.
    static const struct
    {
        CommandId id;
        void (*show)(MainWindowHost&, long, long);
    } pages[] = {
        {TreeCashDeskState, &ShowCashDeskState},
        {TreeCashDeskStateAlias, &ShowCashDeskState},
        {TreeOperatorCashOperationsToday, &ShowCashDeskOperations},
        {TreeCashDeskOperationsToday, &ShowCashDeskOperations},
        {TreeOperatorCashOperationsForDates, &ShowCashDeskOperationsForDates},
        {TreeCashDeskOperationsForDates, &ShowCashDeskOperationsForDates},
        {TreeOperatorCashReport, &ShowCashDeskReport},
        {TreeCashDeskReport, &ShowCashDeskReport},
    };
    for (const auto& page : pages)
        registry.SetSideTreeCase(page.id,
                                 [show = page.show](MainWindowHost& host)
                                 {
                                     const long shown = host.GetCurrentRecord(CurrentRecord::Operator);
                                     show(host, shown != 0 ? shown : SessionOperator.id,
                                          host.GetCurrentRecord(CurrentRecord::CashDesk));
                                 });
}
} // namespace szk
