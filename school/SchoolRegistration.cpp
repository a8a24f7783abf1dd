/*
 * Connects the school openers to the rest of the program: chooser and record hooks, menu commands
 * and side-tree cases. RegisterSchoolCommands stores function pointers and small lambdas, and
 * opens nothing itself. When a command runs, its handler receives the main window host and reads
 * the current group or client from it, so the ids are those of that moment and not of
 * registration. The small helpers above it fill in arguments that several table rows share.
 */
#include "school/SchoolRegistration.h"
#include "core/CommandRegistry.h"
#include "core/MainWindowHost.h"
#include "forms/AccommodationChooserHook.h"
#include "forms/CompanyRecordHooks.h"
#include "forms/GroupTreeChooserHook.h"
#include "forms/SubjectPickerHook.h"
#include "forms/TPUczen.h"
#include "school/AccommodationOpeners.h"
#include "school/CategoryTreeOpeners.h"
#include "school/CounterOpeners.h"
#include "school/GroupDataOpeners.h"
#include "school/GroupDataStatement.h"
#include "school/GroupEditingOpeners.h"
#include "school/GroupListOpeners.h"
#include "school/GroupReportOpeners.h"
#include "school/GroupStatusChangeOpeners.h"
#include "school/PupilGroupListOpeners.h"
#include "school/TFAktywneMiasto.h"
#include "school/TFGrupa.h"
#include "school/TFJednostka.h"
#include "school/TFJednostkaHistLista.h"
#include "school/TransferExportOpeners.h"

namespace szk
{
namespace
{
using Host = MainWindowHost;

// Read afresh at each call. The accommodation cases use this same record as their element id, so
// it is not always a school group.
long SchoolGroup(const Host& host)
{
    return host.GetCurrentRecord(CurrentRecord::Group);
}

// The pupil's group history and register lists take their pupil id from this record.
long SchoolClient(const Host& host)
{
    return host.GetCurrentRecord(CurrentRecord::Client);
}

// The group of an enrolment panel, chosen in the whole group tree.
long ChooseGroupInTree(wxWindow* parent, long currentGroupId)
{
    TFGrupa dialog(parent, wxID_ANY, wxEmptyString);
    // The tree is loaded before the present group is selected in it.
    dialog.LoadTree("GRUPA", -1, 0);
    // 0 means that the panel has no group yet, so nothing is selected beforehand.
    if (currentGroupId != 0)
        dialog.SelectById(currentGroupId);
    // Cancelling returns 0 and not currentGroupId, so the caller must tell "no choice" from a new
    // group by that value.
    return dialog.ShowModal() == wxID_OK ? dialog.GetSelectedId() : 0;
}

// The group's page counts its persons again after their statuses changed.
void ChangeGroupStatuses(Host& host, bool (*show)(wxWindow*, long))
{
    // The show function must return true only after a run that changed statuses; otherwise the
    // page is not loaded again. Pupils and wards share this path and differ only in the function
    // passed.
    if (show(host.GetHostWindow(), SchoolGroup(host)))
        host.ShowGroupPageAgain();
}

// listKind goes unchanged into the command's RODZAJ_LISTY. The overview row, for example, passes 2
// and true, giving list form 2 in the professions variant.
void ShowSchoolPersons(Host& host, int listKind, bool byProfession)
{
    ShowGroupPersonList(host, SchoolGroup(host), GroupPersons::Learners, listKind, byProfession);
}

// Wards have no professions variant, so the last argument is fixed at false and the command
// carries no WARIANT attribute.
void ShowSchoolWards(Host& host, int listKind)
{
    ShowGroupPersonList(host, SchoolGroup(host), GroupPersons::Wards, listKind, false);
}
} // namespace

// The registry must be ready to take handlers, but no main window is needed yet, as each handler
// gets its host when it is called.
void RegisterSchoolCommands(CommandRegistry& registry)
{
    // Code that includes only the hook headers from forms can reach these choosers through them,
    // without including the school dialogs. The functions must keep the signatures that the hooks
    // expect.
    GroupTreeChooserHook().Set(&ChooseGroupInTree);
    SubjectPickerHook().Set(&ChooseSubject);
    AccommodationChooserHook().Set(&ChooseAccommodationElement);
    CompanyRecords().unit.Set(&OpenUnitRecord);
    CompanyRecords().unitAhead.Set(&WantUnitRecordAhead);
    CompanyRecords().unitHistory.Set(&OpenUnitHistory);

    // Menu commands whose opener needs nothing but a parent window. An opener that needs a record
    // or the host itself belongs elsewhere, as the data summary below does.
    static const struct
    {
        CommandId id;
        void (*open)(wxWindow* parent);
    } windows[] = {
        {CmdGroupTree, &OpenGroupTreeEditor},
        {CmdSubjectList, &OpenSubjectList},
        {CmdInactiveSubjectList, &OpenInactiveSubjectList},
        {CmdAccommodationStructure, &OpenAccommodationStructure},
        {CmdActiveMainBranches, &OpenActiveMainBranches},
    };
    // The function pointer is copied into the lambda, so the handler does not depend on the loop
    // variable. The parent window is looked up at each call.
    for (const auto& window : windows)
        registry.SetMenuHandler(window.id, [open = window.open](Host& host) { open(host.GetHostWindow()); });
    // The result is dropped: a failed load adds no page, and nothing further has to be done here.
    registry.SetMenuHandler(CmdGroupDataSummary, [](Host& host) { ShowGroupDataStatement(host); });

    // Each row ties a side-tree command to a lambda without captures, which is what lets it
    // convert to a plain function pointer. Several commands may share one action, as the edit rows
    // do, yet each needs its own row. The arrears and graduates reports appear both with group 0,
    // for the whole school, and with the current group.
    static const struct
    {
        CommandId id;
        void (*run)(Host& host);
    } cases[] = {
        {TreeElementEdit, [](Host& h) { EditAccommodationElement(h, SchoolGroup(h)); }},
        {TreeRoomEdit, [](Host& h) { EditAccommodationElement(h, SchoolGroup(h)); }},
        {TreeElementResidentsStatus, [](Host& h) { ChangeElementResidentsStatus(h, SchoolGroup(h)); }},
        {TreeElementAdmitCandidates, [](Host& h) { AdmitElementCandidates(h, SchoolGroup(h)); }},
        {TreeElementChangesOfDay, [](Host& h) { ShowElementChangesReport(h, SchoolGroup(h), 0); }},
        {TreeCounters, [](Host& h) { OpenCounterList(h.GetHostWindow()); }},
        {TreePupilGroupHistory, [](Host& h) { OpenPupilGroupHistory(h.GetHostWindow(), SchoolClient(h)); }},
        {TreePupilRegisterLists, [](Host& h) { OpenPupilRegisterLists(h.GetHostWindow(), SchoolClient(h)); }},
        {TreeGroupWithSubgroupsPupilList, [](Host& h) { ShowPupilList(h, SchoolGroup(h)); }},
        {TreeGroupPupilListFixedType, [](Host& h) { ShowPupilListFixedType(h, SchoolGroup(h)); }},
        {TreeKindergartenGroupWithSubgroupsWardList, [](Host& h) { ShowWardList(h, SchoolGroup(h)); }},
        {TreeKindergartenGroupWardListFixedType, [](Host& h) { ShowWardListFixedType(h, SchoolGroup(h)); }},
        {TreeGroupWithSubgroupsRegisterList, [](Host& h) { ShowRegisterList(h, SchoolGroup(h)); }},
        {TreeGroupRegisterListFixedType, [](Host& h) { ShowRegisterListFixedType(h, SchoolGroup(h)); }},
        {TreeKindergartenGroupWithSubgroupsRegisterList,
         [](Host& h) { ShowWardRegisterList(h, SchoolGroup(h)); }},
        {TreeKindergartenGroupRegisterListFixedType,
         [](Host& h) { ShowWardRegisterListFixedType(h, SchoolGroup(h)); }},
        {TreeGroupEdit, [](Host& h) { EditGroupData(h, SchoolGroup(h)); }},
        {TreeGroupWithSubgroupsEdit, [](Host& h) { EditGroupData(h, SchoolGroup(h)); }},
        {TreeKindergartenGroupEdit, [](Host& h) { EditGroupData(h, SchoolGroup(h)); }},
        {TreeKindergartenGroupWithSubgroupsEdit, [](Host& h) { EditGroupData(h, SchoolGroup(h)); }},
        {TreeGroupPersonsOverview, [](Host& h) { ShowSchoolPersons(h, 2, true); }},
        {TreeGroupWithSubgroupsPersonsTogether, [](Host& h) { ShowSchoolPersons(h, 2, true); }},
        {TreeGroupWithSubgroupsPersonsByGroups, [](Host& h) { ShowSchoolPersons(h, 5, true); }},
        {TreeGroupPersonsByGroupsUnplaced, [](Host& h) { ShowSchoolPersons(h, 5, true); }},
        {TreeGroupPersonsPrint, [](Host& h) { ShowSchoolPersons(h, 6, false); }},
        {TreeGroupWithSubgroupsPersonsPrint, [](Host& h) { ShowSchoolPersons(h, 6, false); }},
        {TreeKindergartenGroupWardsOverview, [](Host& h) { ShowSchoolWards(h, 2); }},
        {TreeKindergartenGroupWithSubgroupsPersonsTogether, [](Host& h) { ShowSchoolWards(h, 2); }},
        {TreeKindergartenGroupWithSubgroupsPersonsByGroups, [](Host& h) { ShowSchoolWards(h, 5); }},
        {TreeKindergartenGroupWardsPrint, [](Host& h) { ShowSchoolWards(h, 6); }},
        {TreeKindergartenGroupWithSubgroupsPersonsPrint, [](Host& h) { ShowSchoolWards(h, 6); }},
        {TreeGroupStatusChange, [](Host& h) { ChangeGroupStatuses(h, ShowGroupStatusChange); }},
        {TreeGroupWithSubgroupsStatusChange, [](Host& h) { ChangeGroupStatuses(h, ShowGroupStatusChange); }},
        {TreeKindergartenGroupStatusChange,
         [](Host& h) { ChangeGroupStatuses(h, ShowWardGroupStatusChange); }},
        {TreeKindergartenGroupWithSubgroupsStatusChange,
         [](Host& h) { ChangeGroupStatuses(h, ShowWardGroupStatusChange); }},
        {TreeGroupEditSubgroups, [](Host& h) { OpenGroupEditingList(h.GetHostWindow(), SchoolGroup(h)); }},
        {TreeKindergartenGroupEditSubgroups,
         [](Host& h) { OpenGroupEditingList(h.GetHostWindow(), SchoolGroup(h)); }},
        {TreeZrqExport, [](Host& h) { OpenZrqExport(h.GetHostWindow()); }},
        {TreeAdminExportGroupTree, [](Host& h) { ExportGroupTreeDefinition(h.GetHostWindow()); }},
        {TreeArrearsReport, [](Host& h) { ShowCurriculumArrears(h, 0); }},
        {TreeGroupArrearsReport, [](Host& h) { ShowCurriculumArrears(h, SchoolGroup(h)); }},
        {TreeGroupWithSubgroupsArrearsReport, [](Host& h) { ShowCurriculumArrears(h, SchoolGroup(h)); }},
        {TreeGraduatesReport, [](Host& h) { ShowGraduates(h, 0); }},
        {TreeGroupGraduatesReport, [](Host& h) { ShowGraduates(h, SchoolGroup(h)); }},
        {TreeGroupWithSubgroupsGraduatesReport, [](Host& h) { ShowGraduates(h, SchoolGroup(h)); }},
        {TreeGroupProfessionsReport, [](Host& h) { ShowProfessionsReport(h, SchoolGroup(h)); }},
        {TreeGroupWithSubgroupsProfessionsReport, [](Host& h) { ShowProfessionsReport(h, SchoolGroup(h)); }},
    };
    // The table order has no meaning for the rows themselves; a new case needs only a new row
    // above.
    for (const auto& row : cases)
        registry.SetSideTreeCase(row.id, row.run);
}
} // namespace szk
