#include "people/PeopleRegistration.h"
#include "core/CommandRegistry.h"
#include "core/MainWindowHost.h"
#include "forms/CompanyRecordHooks.h"
#include "people/PeopleOpeners.h"
#include "people/TFMiejsceZakw.h"
#include "people/TFOpiekun.h"
#include "people/TFOpiekunLista.h"

namespace szk
{
void RegisterPeopleCommands(CommandRegistry& registry)
{
    CompanyRecords().accommodationPlace = &OpenAccommodationPlace;

    using Host = MainWindowHost;
    static const struct
    {
        CommandId id;
        void (*run)(Host& host);
    } cases[] = {
        {TreePeselBlackList, [](Host& h) { ShowPeselBlackList(h.GetHostWindow()); }},
        {TreePeselExceptions, [](Host& h) { ShowPeselExceptions(h.GetHostWindow()); }},
        {TreePupilDataHistory, [](Host& h)
         { ShowPersonDataHistory(h.GetHostWindow(), h.GetCurrentRecord(CurrentRecord::Client)); }},
        {TreePupilDeposits,
         [](Host& h) { ShowDeposits(h.GetHostWindow(), h.GetCurrentRecord(CurrentRecord::Client)); }},
        {TreePupilEnvelope,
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
        {TreeGuardianEdit, [](Host& h) { EditGuardian(h, h.GetCurrentRecord(CurrentRecord::Client)); }},
        {TreeResidentProxies,
         [](Host& h) { ShowGuardianList(h.GetHostWindow(), h.GetCurrentRecord(CurrentRecord::Resident)); }},
    };
    for (const auto& row : cases)
        registry.SetSideTreeCase(row.id, row.run);

    registry.SetMenuHandler(CmdGuardianNew, [](Host& h) { NewGuardian(h); });
    registry.SetMenuHandler(CmdImportPupils, [](Host& h) { OpenPersonImport(h.GetHostWindow()); });
    registry.SetMenuHandler(CmdImportTeacherPersonalData,
                            [](Host& h) { OpenTeacherImport(h.GetHostWindow()); });
    registry.SetMenuHandler(CmdImportEmployers, [](Host& h) { OpenCompanyImport(h.GetHostWindow()); });
    registry.SetMenuHandler(CmdImportTeacherEmail, [](Host& h) { OpenTeacherMailImport(h.GetHostWindow()); });

    registry.SetLinkHandler("HISTORIA", [](Host& h, long id) { OpenHistoryEntry(h, id); });
    registry.SetLinkHandler("HIST_TEKST", [](Host& h, long id) { ShowHistoryText(h.GetHostWindow(), id); });
}
} // namespace szk
