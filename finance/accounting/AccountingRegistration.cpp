/*
 * Ties the accounting commands to the functions that carry them out. One menu command opens the
 * document reversal, two pupil items work on the shown client and account holder, and two tables
 * drive the rest: group arrears and the operation statements. The handlers read the current
 * records from the host when they run, not when they are registered, so they follow whatever is
 * selected at that moment. Statement items differ only in their table row, which gives the
 * statement and whose operations it covers.
 */
#include "finance/accounting/AccountingRegistration.h"

#include "core/CommandRegistry.h"
#include "core/MainWindowHost.h"
#include "core/SharedHelpers.h"
#include "finance/accounting/OperationStatements.h"
#include "finance/accounting/TFPrzeniesZaleglosc.h"
#include "finance/accounting/TFPrzeniesZalegloscGrupa.h"
#include "finance/accounting/TFStorno.h"
#include "finance/accounting/TFStudentWyplata.h"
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

// The shown pupil's account holder, read again when the page had none.
long Holder(MainWindowHost& host)
{
    const long holder = host.GetCurrentRecord(CurrentRecord::ClientAccount);
    // A holder other than 0 is taken as it is. With 0 the lookup goes by the current client, so
    // that record must belong to the same pupil.
    return holder != 0 ? holder : GetClientCategoryAndAccount(Client(host));
}

// Whose operations a statement item of a branch names.
enum class StatementScope
{
    // Sent with category 0 and operator 0, which narrows the statement to neither.
    School,
    // The current operator record is sent and the category stays 0.
    Operator,
    // The current group record is sent and the operator stays 0. Items with subgroups and
    // kindergarten items share this scope.
    Group
};

// One row of the table below: the side-tree item, the statement it asks for and the record that
// narrows it.
struct StatementItem
{
    CommandId id;
    OperationStatement statement;
    StatementScope scope;
};

// Each row becomes one side-tree case in the loop of RegisterAccountingCommands, so a new item
// needs its CommandId and a row here, but no handler of its own. The sets differ by scope: the
// school has all six statements, the operator lacks PaymentPayoutSums, and the groups lack Payouts
// as well.
constexpr StatementItem kStatementItems[] = {
    {TreeSchoolOperationsStatement, OperationStatement::Operations, StatementScope::School},
    {TreeSchoolOperationSums, OperationStatement::OperationSums, StatementScope::School},
    {TreeSchoolPaymentPayoutSums, OperationStatement::PaymentPayoutSums, StatementScope::School},
    {TreeSchoolPaymentsStatement, OperationStatement::Payments, StatementScope::School},
    {TreeSchoolTransferPaymentsStatement, OperationStatement::TransferPayments, StatementScope::School},
    {TreeSchoolPayoutsStatement, OperationStatement::Payouts, StatementScope::School},
    {TreeOperatorOperationsStatement, OperationStatement::Operations, StatementScope::Operator},
    {TreeOperatorOperationSums, OperationStatement::OperationSums, StatementScope::Operator},
    {TreeOperatorPaymentsStatement, OperationStatement::Payments, StatementScope::Operator},
    {TreeOperatorTransferPaymentsStatement, OperationStatement::TransferPayments, StatementScope::Operator},
    {TreeOperatorPayoutsStatement, OperationStatement::Payouts, StatementScope::Operator},
    {TreeGroupOperationsStatement, OperationStatement::Operations, StatementScope::Group},
    {TreeGroupOperationSums, OperationStatement::OperationSums, StatementScope::Group},
    {TreeGroupPaymentsStatement, OperationStatement::Payments, StatementScope::Group},
    {TreeGroupTransferPaymentsStatement, OperationStatement::TransferPayments, StatementScope::Group},
    {TreeGroupWithSubgroupsOperationsStatement, OperationStatement::Operations, StatementScope::Group},
    {TreeGroupWithSubgroupsOperationSums, OperationStatement::OperationSums, StatementScope::Group},
    {TreeGroupWithSubgroupsPaymentsStatement, OperationStatement::Payments, StatementScope::Group},
    {TreeGroupWithSubgroupsTransferPaymentsStatement, OperationStatement::TransferPayments,
     StatementScope::Group},
    {TreeKindergartenGroupOperationsStatement, OperationStatement::Operations, StatementScope::Group},
    {TreeKindergartenGroupOperationSums, OperationStatement::OperationSums, StatementScope::Group},
    {TreeKindergartenGroupPaymentsStatement, OperationStatement::Payments, StatementScope::Group},
    {TreeKindergartenGroupTransferPaymentsStatement, OperationStatement::TransferPayments,
     StatementScope::Group},
    {TreeKindergartenGroupWithSubgroupsOperationsStatement, OperationStatement::Operations,
     StatementScope::Group},
    {TreeKindergartenGroupWithSubgroupsOperationSums, OperationStatement::OperationSums,
     StatementScope::Group},
    {TreeKindergartenGroupWithSubgroupsPaymentsStatement, OperationStatement::Payments,
     StatementScope::Group},
    {TreeKindergartenGroupWithSubgroupsTransferPaymentsStatement, OperationStatement::TransferPayments,
     StatementScope::Group},
};

// The four kinds of group branch share one handler, since each takes its group from the same
// current record.
constexpr CommandId kGroupArrearsCarryItems[] = {TreeGroupArrearsCarry, TreeGroupWithSubgroupsArrearsCarry,
                                                 TreeKindergartenGroupArrearsCarry,
                                                 TreeKindergartenGroupWithSubgroupsArrearsCarry};
} // namespace SZK_LOCAL
} // namespace

void RegisterAccountingCommands(CommandRegistry& registry)
{
    registry.SetMenuHandler(CmdDocumentReversal,
                            [](MainWindowHost& host) { OpenDocumentReversal(host.GetHostWindow()); });
    // An account page left open shows the operation at once.
    registry.SetSideTreeCase(TreePupilArrearsCarry,
                             [](MainWindowHost& host)
                             {
                                 // The client and the holder are passed separately: the command
                                 // names the pupil, while the account states are looked up by the
                                 // holder.
                                 OpenPupilArrearsCarry(host.GetHostWindow(), SZK_LOCAL::Client(host),
                                                       SZK_LOCAL::Holder(host));
                                 // OpenPupilArrearsCarry returns nothing, so the page is refreshed
                                 // even when the dialog was cancelled.
                                 RefreshAccountPage(host);
                             });
    registry.SetSideTreeCase(TreePupilOverpaymentPayout,
                             [](MainWindowHost& host)
                             {
                                 PayOutOverpayment(host.GetHostWindow(), SZK_LOCAL::Client(host),
                                                   SZK_LOCAL::Holder(host));
                                 RefreshAccountPage(host);
                             });
    for (CommandId id : SZK_LOCAL::kGroupArrearsCarryItems)
        registry.SetSideTreeCase(
            id, [](MainWindowHost& host)
            { OpenGroupArrearsCarry(host.GetHostWindow(), host.GetCurrentRecord(CurrentRecord::Group)); });
    // The handler outlives the loop, so it captures its own copy of the row instead of a reference
    // to the loop variable.
    for (const SZK_LOCAL::StatementItem& item : SZK_LOCAL::kStatementItems)
        registry.SetSideTreeCase(item.id,
                                 [item](MainWindowHost& host)
                                 {
                                     // At most one of the two ids is read from the host.
                                     // TreeOperatorPayoutsStatement, for example, gives category 0
                                     // and the current operator, and TreeGroupPaymentsStatement
                                     // gives the current group and operator 0.
                                     const long category = item.scope == SZK_LOCAL::StatementScope::Group
                                                               ? host.GetCurrentRecord(CurrentRecord::Group)
                                                               : 0;
                                     const long operatorId =
                                         item.scope == SZK_LOCAL::StatementScope::Operator
                                             ? host.GetCurrentRecord(CurrentRecord::Operator)
                                             : 0;
                                     ShowOperationStatement(host, item.statement, category, operatorId);
                                 });
}
} // namespace szk
