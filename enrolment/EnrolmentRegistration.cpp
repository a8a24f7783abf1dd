/*
 * Connects the enrolment openers to the commands that start them, by handing the registry small
 * functions that run later. Side-tree and menu handlers receive only the host, so a case that
 * needs a record asks the host for the current one when it runs; link handlers receive an id with
 * the call and use that instead. The side-tree cases come from one table walked by a loop, apart
 * from the new-pupil case, which is set separately. The opener for web enrolments goes through its
 * own hook rather than the registry.
 */
#include "enrolment/EnrolmentRegistration.h"
#include "core/CommandRegistry.h"
#include "core/MainWindowHost.h"
#include "core/WebEnrolmentImportHook.h"
#include "enrolment/CaseOpeners.h"
#include "enrolment/NewPupilOpeners.h"
#include "enrolment/PromotionActionOpeners.h"
#include "enrolment/PromotionOpeners.h"
#include "enrolment/PupilRecordOpeners.h"
#include "enrolment/RecordOpeners.h"
#include "enrolment/StatusOpeners.h"
#include "enrolment/TFWychowanekLista.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Asked anew on each run of a command: the handlers are registered once and capture nothing, so
// the id is that of the record current at that moment, not at registration.
long Group(const MainWindowHost& host)
{
    return host.GetCurrentRecord(CurrentRecord::Group);
}

// Serves the pupil, ward and guardian cases alike; the cases for a single resident read
// CurrentRecord::Resident themselves.
long Client(const MainWindowHost& host)
{
    return host.GetCurrentRecord(CurrentRecord::Client);
}
} // namespace SZK_LOCAL
} // namespace

// The openers differ in what they take: some want the host, to show a page in it, others only its
// window as a parent. Each lambda adapts one opener to the single shape that takes just the host,
// and a new command needs an adapter of the same shape.
void RegisterEnrolmentCommands(CommandRegistry& registry)
{
    using Host = MainWindowHost;
    // Where rows share an opener, look at the arguments. The plain admit-candidates rows pass
    // false and the with-subgroups rows true; the laptop lists and report pass false and the
    // friends ones true; the administration rows for the promotion save and table pass 0 where the
    // group rows pass the current group's id.
    static const struct
    {
        CommandId id;
        // A plain function pointer, so the lambdas in the rows must stay without captures; one
        // that captured a variable would not convert to it.
        void (*run)(Host& host);
    } cases[] = {
        {TreeGroupMovePupils, [](Host& h) { OpenMovePupils(h, SZK_LOCAL::Group(h)); }},
        {TreeGroupMovePupilsHidden, [](Host& h) { OpenMovePupils(h, SZK_LOCAL::Group(h)); }},
        {TreeKindergartenGroupMoveWards, [](Host& h) { OpenMovePupils(h, SZK_LOCAL::Group(h)); }},
        {TreeKindergartenGroupMoveWardsHidden, [](Host& h) { OpenMovePupils(h, SZK_LOCAL::Group(h)); }},
        {TreeAdminPromotionSave, [](Host& h) { OpenPromotionSave(h, 0); }},
        {TreeAdminPromotionStart, [](Host& h) { StartPromotion(h); }},
        {TreeAdminPromotionTable, [](Host& h) { ShowPromotionTable(h, 0); }},
        {TreeGroupWithSubgroupsPromotionTable, [](Host& h) { ShowPromotionTable(h, SZK_LOCAL::Group(h)); }},
        {TreeGroupPromotionSave, [](Host& h) { OpenPromotionSave(h, SZK_LOCAL::Group(h)); }},
        {TreeGroupWithSubgroupsPromotionSave, [](Host& h) { OpenPromotionSave(h, SZK_LOCAL::Group(h)); }},
        {TreeGroupPromotionReport, [](Host& h) { ShowPromotionReport(h, SZK_LOCAL::Group(h)); }},
        {TreeGroupWithSubgroupsPromotionReport, [](Host& h) { ShowPromotionReport(h, SZK_LOCAL::Group(h)); }},
        {TreePupilPromotionHistory, [](Host& h) { ShowPupilPromotionHistory(h, SZK_LOCAL::Client(h)); }},
        {TreePupilPromotionLaptop,
         [](Host& h) { ShowLaptopCertificate(h.GetHostWindow(), SZK_LOCAL::Client(h)); }},
        {TreePupilPromotionFriends,
         [](Host& h) { ShowReferralCertificate(h.GetHostWindow(), SZK_LOCAL::Client(h)); }},
        {TreePupilPromotionStatement,
         [](Host& h) { ShowReferralStatement(h.GetHostWindow(), SZK_LOCAL::Client(h)); }},
        {TreePupilPromotionFriendsDelete,
         [](Host& h) { ShowReferralEntries(h.GetHostWindow(), SZK_LOCAL::Client(h)); }},
        {TreePupilLaptopPromotionList,
         [](Host& h) { ShowPupilPromotionEntries(h, SZK_LOCAL::Client(h), false); }},
        {TreePupilFriendsPromotionList,
         [](Host& h) { ShowPupilPromotionEntries(h, SZK_LOCAL::Client(h), true); }},
        {TreeLaptopPromotionReport, [](Host& h) { ShowPromotionCertificatesReport(h, false); }},
        {TreeFriendsPromotionReport, [](Host& h) { ShowPromotionCertificatesReport(h, true); }},
        {TreeGroupChangeRegisterBook,
         [](Host& h) { OpenRegisterBookChange(h.GetHostWindow(), SZK_LOCAL::Group(h)); }},
        {TreeGroupWithSubgroupsChangeRegisterBook,
         [](Host& h) { OpenRegisterBookChange(h.GetHostWindow(), SZK_LOCAL::Group(h)); }},
        {TreeKindergartenGroupChangeRegisterBook,
         [](Host& h) { OpenRegisterBookChange(h.GetHostWindow(), SZK_LOCAL::Group(h)); }},
        {TreeKindergartenGroupWithSubgroupsChangeRegisterBook,
         [](Host& h) { OpenRegisterBookChange(h.GetHostWindow(), SZK_LOCAL::Group(h)); }},
        {TreeGroupDeletePupilsData,
         [](Host& h) { OpenDeletePupilsData(h.GetHostWindow(), SZK_LOCAL::Group(h)); }},
        {TreeKindergartenGroupDeleteWardsData,
         [](Host& h) { OpenDeletePupilsData(h.GetHostWindow(), SZK_LOCAL::Group(h), true); }},
        {TreeElementDeleteResidentsData,
         [](Host& h) { OpenDeleteResidentsData(h.GetHostWindow(), SZK_LOCAL::Group(h)); }},
        {TreeGroupAdmitCandidates,
         [](Host& h) { OpenCandidateAdmission(h.GetHostWindow(), SZK_LOCAL::Group(h), false); }},
        {TreeKindergartenGroupAdmitCandidates,
         [](Host& h) { OpenCandidateAdmission(h.GetHostWindow(), SZK_LOCAL::Group(h), false); }},
        {TreeGroupWithSubgroupsAdmitCandidates,
         [](Host& h) { OpenCandidateAdmission(h.GetHostWindow(), SZK_LOCAL::Group(h), true); }},
        {TreeKindergartenGroupWithSubgroupsAdmitCandidates,
         [](Host& h) { OpenCandidateAdmission(h.GetHostWindow(), SZK_LOCAL::Group(h), true); }},
        {TreePupilCaseNew, [](Host& h) { NewCaseCommand(h, SZK_LOCAL::Client(h)); }},
        {TreePupilCaseManage, [](Host& h) { ManageCasesCommand(h, SZK_LOCAL::Client(h)); }},
        {TreePupilCaseList, [](Host& h) { CaseListCommand(h, SZK_LOCAL::Client(h)); }},
        {TreeResidentCaseNew,
         [](Host& h) { NewCaseCommand(h, h.GetCurrentRecord(CurrentRecord::Resident)); }},
        {TreeResidentCaseManage,
         [](Host& h) { ManageCasesCommand(h, h.GetCurrentRecord(CurrentRecord::Resident)); }},
        {TreeResidentCaseList,
         [](Host& h) { CaseListCommand(h, h.GetCurrentRecord(CurrentRecord::Resident)); }},
        {TreeCaseReport, [](Host& h) { CaseReportCommand(h); }},
        {TreePupilMergePersonalData,
         [](Host& h) { OpenPersonMerge(h.GetHostWindow(), SZK_LOCAL::Client(h)); }},
        {TreeWardMergePersonalData,
         [](Host& h) { OpenPersonMerge(h.GetHostWindow(), SZK_LOCAL::Client(h)); }},
        {TreeGuardianMergePersonalData,
         [](Host& h) { OpenPersonMerge(h.GetHostWindow(), SZK_LOCAL::Client(h)); }},
        {TreePupilStatusChange, [](Host& h) { OpenPupilStatus(h, SZK_LOCAL::Client(h)); }},
        {TreeWardStatusChange, [](Host& h) { OpenWardStatus(h, SZK_LOCAL::Client(h)); }},
        {TreeGuardianStatusChange, [](Host& h) { OpenGuardianStatus(h, SZK_LOCAL::Client(h)); }},
        {TreeResidentStatusChange,
         [](Host& h) { OpenResidentStatus(h, h.GetCurrentRecord(CurrentRecord::Resident)); }},
        {TreePupilEdit, [](Host& h) { EditPupilRecord(h, SZK_LOCAL::Client(h)); }},
        {TreeWardNew, [](Host& h) { OpenNewWardRecord(h.GetHostWindow()); }},
        {TreeWardEdit, [](Host& h) { EditWardRecord(h, SZK_LOCAL::Client(h)); }},
        {TreeGuardianWards, [](Host& h) { ShowGuardianWards(h.GetHostWindow(), SZK_LOCAL::Client(h)); }},
        {TreePupilPromotionUndo,
         [](Host& h) { UndoPupilPromotion(h.GetHostWindow(), SZK_LOCAL::Client(h)); }},
    };
    // The rows are handed over as they stand, so a further side-tree command needs only its row in
    // the table.
    for (const auto& row : cases)
        registry.SetSideTreeCase(row.id, row.run);
    // The case is named by the link's id and need not belong to the current record. EditCase
    // ignores 0, and after a confirmed dialog it reruns the host's stored command, so the page
    // shows the change.
    registry.SetLinkHandler("SPRAWA_EDYTUJ", [](Host& h, long id) { EditCase(h, id); });
    // DeleteCase asks the operator first and reruns the stored command only when the engine's
    // write succeeded.
    registry.SetLinkHandler("SPRAWA_KASUJ", [](Host& h, long id) { DeleteCase(h, id); });
    // The id here is a contract's, sent to the engine as ID_UMOWA, not a client's or a case's.
    registry.SetLinkHandler("UMOWA_TEKST",
                            [](Host& h, long id) { PrintPromotionAgreement(h.GetHostWindow(), id); });
    registry.SetMenuHandler(CmdPupilSearchByEmail, [](Host& h) { OpenEmailSearch(h); });
    registry.SetMenuHandler(CmdWardNew, [](Host& h) { OpenNewWardRecord(h.GetHostWindow()); });
    // The same opener as the TreePupilNew case below, so the menu and the tree choose between the
    // record dialog, the simplified form and the adult-learner window by the same rules.
    registry.SetMenuHandler(CmdPupilNew, [](Host& h) { OpenNewPupil(h); });
    // The hook keeps the opener's address, so a caller can reach the adult-learner window through
    // the core header alone. The opener answers false when a learner window is already open or the
    // document list cannot be prepared.
    WebEnrolmentImportHook().Set(&OpenAdultLearnerForWebEnrolment);
    registry.SetSideTreeCase(TreePupilNew, [](Host& h) { OpenNewPupil(h); });
}
} // namespace szk
