/*
 * Connects the people windows to the main window. RegisterPeopleCommands first sets hooks through
 * which other code can call these functions, then enters handlers for side-tree items, menu
 * commands and page links in the registry. Handlers get the host when they run, and tree handlers
 * that work on a record read its id from the host at that moment. The local helpers cover teacher
 * tasks that take more than one step.
 */
#include "people/PeopleRegistration.h"
#include "controls/ContractorChooserHook.h"
#include "controls/TFImgDokumenty.h"
#include "core/CommandIds.h"
#include "core/CommandRegistry.h"
#include "core/CommandText.h"
#include "core/EnvelopeKindHook.h"
#include "core/MainWindowHost.h"
#include "core/TEngineQuery.h"
#include "forms/CompanyRecordHooks.h"
#include "people/PeopleOpeners.h"
#include "people/TFKontrahenci.h"
#include "people/TFMiejsceZakw.h"
#include "people/TFMieszkaniec.h"
#include "people/TFNauczyciel.h"
#include "people/TFNauczycielListaRap.h"
#include "people/TFNauczycielPlanPracy.h"
#include "people/TFNauczycielWystapienia.h"
#include "people/TFOpiekun.h"
#include "people/TFOpiekunLista.h"
#include "people/TPNauczycielListaRap.h"

#include <memory>
#include <wx/intl.h>
#include <wx/msgdlg.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The teacher record (client 0: a new teacher); the saved teacher's page.
void EditTeacher(MainWindowHost& host, long clientId)
{
    // The page follows the returned id, not the argument: a new teacher goes in as 0 and comes
    // back with the id to show. A returned 0 leaves the current page alone.
    if (const long saved = OpenTeacherRecord(host.GetHostWindow(), clientId); saved != 0)
        host.ShowRecordPage(RecordPage::Teacher, saved);
}

void ShowTeacherListReport(MainWindowHost& host)
{
    // The answer has to outlive the dialog. The dialog works on it through a borrowed pointer
    // inside its own block, and the page takes ownership afterwards.
    auto answer = std::make_unique<TEngineQuery>();
    {
        TFNauczycielListaRap dialog(host.GetHostWindow());
        dialog.SetExternalQuery(answer.get());
        // The cities are loaded before the dialog is shown, and a failed load ends the report.
        // Leaving here also frees the answer, since no page has taken it.
        if (!dialog.LoadCities() || dialog.ShowModal() != wxID_OK)
            return;
    }
    // The first function builds the page and moves the answer into it; the second asks that page
    // to show it. The answer is captured by reference, so the page has to be built before this
    // function returns, and only once, because the move empties the pointer.
    host.ShowNewPage(
        _("Lista nauczycieli"),
        [&answer](wxWindow* notebook) { return new TPNauczycielListaRap(notebook, std::move(answer)); },
        [](wxWindow* page) { return static_cast<TPNauczycielListaRap*>(page)->ShowAnswer(); });
}
// The teacher's records removed for good, after the question; the teachers'
// branch without a teacher is shown then.
void DeleteTeacherData(MainWindowHost& host)
{
    // Read once before the question, so the command names the teacher who was current when the
    // operator was asked.
    const long teacher = host.GetCurrentRecord(CurrentRecord::Teacher);
    if (teacher == 0 ||
        wxMessageBox(_(L"Czy napewno chcesz usunąć dane nauczyciela?\nOperacja jest niedwracalna."),
                     _(L"Pytanie"), wxYES_NO | wxICON_QUESTION, host.GetHostWindow()) != wxYES)
        return;
    TEngineQuery query;
    // A failed write keeps the teacher's page in view; after a successful one that page would show
    // data already removed.
    if (query.ExecuteWrite(FormatCommand("<KLIENT_USUN_DANE ID_KLIENT=\"%ld\"/>", teacher)))
        host.ShowArea(wxString(), BranchTeacherOperations);
}
} // namespace SZK_LOCAL
} // namespace

void RegisterPeopleCommands(CommandRegistry& registry)
{
    // Code that knows only the hooks reaches these functions through the stored pointers, so
    // registration has to come before the first such call.
    CompanyRecords().accommodationPlace.Set(&OpenAccommodationPlace);
    CompanyRecords().accommodationPlaceAhead.Set(&WantAccommodationPlaceAhead);
    ContractorChooserHook().Set(&ChooseContractor);
    EnvelopeKindHook().Set(&ChooseEnvelopeKind);

    using Host = MainWindowHost;
    // Lambdas without captures convert to plain function pointers, which lets one static table
    // hold them all. Whatever a handler needs must therefore come from the host passed to it.
    static const struct
    {
        // Pupil, ward and guardian items read the Client record, while residents, teachers and
        // groups have records of their own. A row that named the wrong one would open its window
        // for another record.
        CommandId id;
        void (*run)(Host& host);
    } cases[] = {
        {TreePeselBlackList, [](Host& h) { ShowPeselBlackList(h.GetHostWindow()); }},
        {TreeBlackListAttempts, [](Host& h) { ShowBlackListAttempts(h); }},
        {TreePeselExceptions, [](Host& h) { ShowPeselExceptions(h.GetHostWindow()); }},
        {TreePupilDataHistory, [](Host& h)
         { ShowPersonDataHistory(h.GetHostWindow(), h.GetCurrentRecord(CurrentRecord::Client)); }},
        {TreeWardDataHistory, [](Host& h)
         { ShowPersonDataHistory(h.GetHostWindow(), h.GetCurrentRecord(CurrentRecord::Client)); }},
        {TreeGuardianDataHistory, [](Host& h)
         { ShowPersonDataHistory(h.GetHostWindow(), h.GetCurrentRecord(CurrentRecord::Client)); }},
        {TreeResidentDataHistory, [](Host& h)
         { ShowPersonDataHistory(h.GetHostWindow(), h.GetCurrentRecord(CurrentRecord::Resident)); }},
        {TreePupilSentDocuments,
         [](Host& h) { ShowSentDocuments(h.GetHostWindow(), h.GetCurrentRecord(CurrentRecord::Client)); }},
        {TreePupilElearningAccount,
         [](Host& h) { NewElearningAccount(h.GetHostWindow(), h.GetCurrentRecord(CurrentRecord::Client)); }},
        {TreeTeacherElearningAccount,
         [](Host& h) { NewElearningAccount(h.GetHostWindow(), h.GetCurrentRecord(CurrentRecord::Teacher)); }},
        {TreePupilDeposits,
         [](Host& h) { ShowDeposits(h.GetHostWindow(), h.GetCurrentRecord(CurrentRecord::Client)); }},
        {TreePupilEnvelope,
         [](Host& h) { ShowEnvelope(h.GetHostWindow(), h.GetCurrentRecord(CurrentRecord::Client)); }},
        {TreeWardEnvelope,
         [](Host& h) { ShowEnvelope(h.GetHostWindow(), h.GetCurrentRecord(CurrentRecord::Client)); }},
        {TreeGuardianEnvelope,
         [](Host& h) { ShowEnvelope(h.GetHostWindow(), h.GetCurrentRecord(CurrentRecord::Client)); }},
        {TreeGroupEnvelopes,
         [](Host& h) { ShowGroupEnvelopes(h.GetHostWindow(), h.GetCurrentRecord(CurrentRecord::Group)); }},
        {TreeGroupWithSubgroupsEnvelopes,
         [](Host& h) { ShowGroupEnvelopes(h.GetHostWindow(), h.GetCurrentRecord(CurrentRecord::Group)); }},
        {TreeKindergartenGroupEnvelopes,
         [](Host& h) { ShowGroupEnvelopes(h.GetHostWindow(), h.GetCurrentRecord(CurrentRecord::Group)); }},
        {TreeKindergartenGroupWithSubgroupsEnvelopes,
         [](Host& h) { ShowGroupEnvelopes(h.GetHostWindow(), h.GetCurrentRecord(CurrentRecord::Group)); }},
        {TreeResidentEnvelope,
         [](Host& h) { ShowEnvelope(h.GetHostWindow(), h.GetCurrentRecord(CurrentRecord::Resident)); }},
        {TreeGuardianNew, [](Host& h) { NewGuardian(h); }},
        {TreeResidentEdit, [](Host& h) { EditResident(h, h.GetCurrentRecord(CurrentRecord::Resident)); }},
        {TreeGuardianEdit, [](Host& h) { EditGuardian(h, h.GetCurrentRecord(CurrentRecord::Client)); }},
        {TreeResidentProxies,
         [](Host& h) { ShowGuardianList(h.GetHostWindow(), h.GetCurrentRecord(CurrentRecord::Resident)); }},
        {TreeTeacherNewShort, [](Host& h) { SZK_LOCAL::EditTeacher(h, 0); }},
        {TreeTeacherEdit,
         [](Host& h)
         {
             // The test belongs here because EditTeacher takes 0 as a request for a new teacher.
             // Without it, the edit item would start a new record when no teacher is current.
             if (const long id = h.GetCurrentRecord(CurrentRecord::Teacher); id != 0)
                 SZK_LOCAL::EditTeacher(h, id);
         }},
        {TreeTeacherDeleteData, [](Host& h) { SZK_LOCAL::DeleteTeacherData(h); }},
        {TreeTeacherWorkPlan,
         [](Host& h)
         {
             // With no current teacher the item does nothing.
             if (const long id = h.GetCurrentRecord(CurrentRecord::Teacher); id != 0)
                 ShowTeacherWorkPlan(h.GetHostWindow(), id);
         }},
    };
    // Each row becomes one registry case, so a further tree item needs only a row in the table.
    for (const auto& row : cases)
        registry.SetSideTreeCase(row.id, row.run);
    // The function itself is passed, not its result, so the answer is not fixed at registration.
    registry.SetAvailability(TreePupilSentDocuments, &TFImgDokumenty::IsPanelAvailable);

    // Menu and tree entries share their actions where they do the same work: CmdTeacherNew and
    // TreeTeacherNewShort both call EditTeacher with 0.
    registry.SetMenuHandler(CmdGuardianNew, [](Host& h) { NewGuardian(h); });
    registry.SetMenuHandler(CmdResidentNew, [](Host& h) { NewResident(h); });
    registry.SetMenuHandler(CmdResidentFromPupil, [](Host& h) { NewResidentFromPupil(h); });
    registry.SetMenuHandler(CmdTeacherNew, [](Host& h) { SZK_LOCAL::EditTeacher(h, 0); });
    registry.SetMenuHandler(CmdTeacherList, [](Host& h) { SZK_LOCAL::ShowTeacherListReport(h); });
    registry.SetMenuHandler(CmdImportPupils, [](Host& h) { OpenPersonImport(h.GetHostWindow()); });
    registry.SetMenuHandler(CmdImportTeacherPersonalData,
                            [](Host& h) { OpenTeacherImport(h.GetHostWindow()); });
    registry.SetMenuHandler(CmdImportEmployers, [](Host& h) { OpenCompanyImport(h.GetHostWindow()); });
    registry.SetMenuHandler(CmdContractors, [](Host& h) { ShowContractors(h.GetHostWindow()); });
    registry.SetMenuHandler(CmdImportTeacherEmail, [](Host& h) { OpenTeacherMailImport(h.GetHostWindow()); });
    registry.SetMenuHandler(CmdImportTeacherStaffData,
                            [](Host& h) { OpenTeacherStaffImport(h.GetHostWindow()); });

    // The link carries a person's id, while the page needs a teacher's. PickTeacherOccurrence
    // gives the one to show, and 0 leaves the current page alone.
    registry.SetLinkHandler("DANE_OSOBY_NAUCZYCIEL",
                            [](Host& h, long personId)
                            {
                                if (const long id = PickTeacherOccurrence(h.GetHostWindow(), personId);
                                    id != 0)
                                    h.ShowRecordPage(RecordPage::Teacher, id);
                            });
    // Both history links carry an entry id. This one needs the whole host, since a changed entry
    // runs the page again; the text link needs only a parent window.
    registry.SetLinkHandler("HISTORIA", [](Host& h, long id) { OpenHistoryEntry(h, id); });
    registry.SetLinkHandler("HIST_TEKST", [](Host& h, long id) { ShowHistoryText(h.GetHostWindow(), id); });
}
} // namespace szk
