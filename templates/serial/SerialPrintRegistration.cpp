/*
 * Connects the serial printout and contract operations to the command registry, so that a
 * side-tree item, a template or a link in a page ends up in a function of this module. A table
 * pairs contract commands with a kind and an operation, and one loop turns its rows into handlers.
 * Items that need no kind are registered singly after it. The handlers look up the current client
 * when they run, so registration itself needs no pupil and no open window.
 */
#include "templates/serial/SerialPrintRegistration.h"
#include "core/CommandRegistry.h"
#include "core/MainWindowHost.h"
#include "core/SerialPrintHook.h"
#include "templates/serial/PupilContracts.h"
#include "templates/serial/SerialPrintouts.h"
#include <wx/intl.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Called inside the handlers and not during registration, so a command acts on the client that is
// current at the moment of the click.
long Pupil(MainWindowHost& host)
{
    return host.GetCurrentRecord(CurrentRecord::Client);
}

// One row of the contract table. Operations that share this signature can be put in it; those
// without a kind, such as ShowAllPupilContracts, need a registration of their own.
struct ContractItem
{
    CommandId id;
    ContractKind kind;
    void (*run)(MainWindowHost& host, long pupilId, ContractKind kind);
};

// The command and the kind in a row must agree, since nothing checks them against each other: a
// Placement command paired with ContractKind::Work would open work contracts. A new operation of
// this signature needs just one more row.
const ContractItem kItems[] = {
    {TreeContractWorkNew, ContractKind::Work, &NewPupilContract},
    {TreeContractWorkReprint, ContractKind::Work, &ReprintPupilContract},
    {TreeContractWorkEdit, ContractKind::Work, &EditPupilContract},
    {TreeContractWorkCancel, ContractKind::Work, &CancelPupilContract},
    {TreeContractWorkList, ContractKind::Work, &ShowPupilContracts},
    {TreeContractPlacementNew, ContractKind::Placement, &NewPupilContract},
    {TreeContractPlacementReprint, ContractKind::Placement, &ReprintPupilContract},
    {TreeContractPlacementEdit, ContractKind::Placement, &EditPupilContract},
    {TreeContractPlacementCancel, ContractKind::Placement, &CancelPupilContract},
    {TreeContractPlacementList, ContractKind::Placement, &ShowPupilContracts},
    {TreeContractClassesNew, ContractKind::PracticalClasses, &NewPupilContract},
    {TreeContractClassesEdit, ContractKind::PracticalClasses, &EditPupilContract},
    {TreeContractClassesCancel, ContractKind::PracticalClasses, &CancelPupilContract},
    {TreeContractClassesList, ContractKind::PracticalClasses, &ShowPupilContracts},
    {TreeContractReferralNew, ContractKind::Referral, &NewPupilContract},
    {TreeContractReferralReprint, ContractKind::Referral, &ReprintPupilContract},
    {TreeContractReferralEdit, ContractKind::Referral, &EditPupilContract},
    {TreeContractReferralCancel, ContractKind::Referral, &CancelPupilContract},
    {TreeContractReferralList, ContractKind::Referral, &ShowPupilContracts},
};
} // namespace SZK_LOCAL
} // namespace

void RegisterSerialPrintCommands(CommandRegistry& registry)
{
    // The row is captured by value, so the handler carries its own copy of the kind and function
    // pointer. TreeContractPlacementEdit, for example, ends as EditPupilContract(host, pupil,
    // ContractKind::Placement).
    for (const SZK_LOCAL::ContractItem& item : SZK_LOCAL::kItems)
        registry.SetSideTreeCase(item.id, [item](MainWindowHost& host)
                                 { item.run(host, SZK_LOCAL::Pupil(host), item.kind); });
    // The contracts' "Historia" items have no operation of their own.
    for (const CommandId id : {TreeContractWorkHistory, TreeContractPlacementHistory,
                               TreeContractClassesHistory, TreeContractReferralHistory})
        registry.SetUnavailableNote(id, _(L"Historia umów nie ma osobnego widoku: umowy ucznia pokazują "
                                          L"„Lista” i „Lista wszystkich”."));
    registry.SetSideTreeCase(TreeContractAllList, [](MainWindowHost& host)
                             { ShowAllPupilContracts(host, SZK_LOCAL::Pupil(host)); });
    registry.SetSideTreeCase(TreeContractMedicalReferral, [](MainWindowHost& host)
                             { PrintMedicalReferral(host, SZK_LOCAL::Pupil(host)); });
    registry.SetSideTreeCase(TreePupilMedicalReferralHistory, [](MainWindowHost& host)
                             { ShowMedicalReferralHistory(host, SZK_LOCAL::Pupil(host)); });
    registry.SetSideTreeCase(TreeContractSafetyStatement, [](MainWindowHost& host)
                             { PrintSafetyStatement(host, SZK_LOCAL::Pupil(host)); });
    // Group 0 means that no group is preset in the dialog, unlike the group item below, which
    // passes the current group.
    registry.SetTemplateHandler(TemplateItems::SerialPrintout, [](MainWindowHost& host, long templateId)
                                { RunSerialTemplate(host.GetHostWindow(), templateId, 0); });
    registry.SetTemplateHandler(TemplateItems::GroupSerialPrintout,
                                [](MainWindowHost& host, long templateId) {
                                    RunSerialTemplate(host.GetHostWindow(), templateId,
                                                      host.GetCurrentRecord(CurrentRecord::Group));
                                });
    // The opener for register lists goes through a hook instead of the registry, because it takes
    // a parent window and a list id, not the main window host.
    SerialPrintHook().Set(&RunSerialTemplateForList);
    // The id carried by an UMOWA_DANE link is taken as a contract id, not a pupil id.
    registry.SetLinkHandler("UMOWA_DANE",
                            [](MainWindowHost& host, long id) { PreviewContract(host.GetHostWindow(), id); });
}
} // namespace szk
