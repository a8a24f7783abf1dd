/*
 * Runs one statement from question to page: the dialog gives dates and account, the caller gives
 * group and operator, and the engine's answer to the resulting command is shown by the host.
 */
#include "finance/accounting/OperationStatements.h"

#include "core/LocalConfig.h"
#include "core/MainWindowHost.h"
#include "core/TEngineQuery.h"
#include "finance/accounting/TFRapOperacje.h"

namespace szk
{
void ShowOperationStatement(MainWindowHost& host, OperationStatement statement, long category,
                            long operatorId)
{
    TFRapOperacje dialog(host.GetHostWindow());
    const bool all = statement == OperationStatement::Operations;
    if (all)
        dialog.ShowDateKindChoice();
    // Accounts are loaded first; a failed load or a cancelled dialog ends here with the page
    // unchanged.
    if (!dialog.LoadAccounts() || dialog.ShowModal() != wxID_OK)
        return;
    StatementChoice choice;
    choice.range = dialog.IsRange();
    choice.date = dialog.GetDate();
    choice.from = dialog.GetDateFrom();
    choice.to = dialog.GetDateTo();
    choice.category = category;
    choice.operatorId = operatorId;
    // "Typ daty" changes this statement alone, never the workstation's mode.
    choice.mode = all ? dialog.GetDateKind() : LocalSettings.statementsMode;
    choice.account = dialog.GetAccount();
    TEngineQuery page;
    // A failed query also leaves the shown page as it was.
    if (page.Execute(OperationStatementCommand(statement, choice)))
        host.ShowHtml(page.GetText());
}
} // namespace szk
