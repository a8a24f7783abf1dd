/*
 * Ties command ids to the code that opens the forms. The side-tree cases act on the host's current
 * client, while the menu commands open a dialog over the host window or show a list page. The host
 * is passed in at each run, so no handler stores it.
 */
#include "forms/FormsRegistration.h"
#include "core/CommandRegistry.h"
#include "core/MainWindowHost.h"
#include "forms/AdditionalDataOpeners.h"
#include "forms/TFOrganyProwadzace.h"
#include "forms/TPListaJednostek.h"
#include "forms/TPListaMiejsceZakw.h"

#include <wx/intl.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The first function makes the page and the second requeries it. The cast in the second holds only
// while an id is used with a single Page type.
template <typename Page>
void ShowListPage(MainWindowHost& host, CommandId id, const wxString& caption, int pageId)
{
    host.ShowKeptPage(
        id, caption, [pageId](wxWindow* notebook) { return new Page(notebook, pageId); },
        [](wxWindow* page) { return static_cast<Page*>(page)->Requery(true, false); });
}
} // namespace SZK_LOCAL
} // namespace

void RegisterFormsCommands(CommandRegistry& registry)
{
    using Host = MainWindowHost;
    // A further additional-data case needs only a row here, given a function with the same two
    // parameters.
    static const struct
    {
        CommandId id;
        void (*run)(Host& host, long clientId);
    } cases[] = {
        {TreePupilAdditionalOverview, &ShowAdditionalData},
        {TreePupilAdditionalEdit, &EditAdditionalData},
        {TreePupilAdditionalHistory, &ShowAdditionalDataHistory},
    };
    // The function pointer is copied into the handler, but the current client is asked for when
    // the case runs, not at registration.
    for (const auto& row : cases)
        registry.SetSideTreeCase(row.id, [run = row.run](Host& host)
                                 { run(host, host.GetCurrentRecord(CurrentRecord::Client)); });
    registry.SetMenuHandler(CmdSchoolData,
                            [](MainWindowHost& host) { OpenSchoolDataOrBodies(host.GetHostWindow()); });
    registry.SetMenuHandler(CmdAccommodationBodies,
                            [](MainWindowHost& host) { OpenAccommodationBodies(host.GetHostWindow()); });
    // The last number goes unchanged to the page's constructor as its pageId.
    registry.SetMenuHandler(
        CmdUnits, [](MainWindowHost& host)
        { SZK_LOCAL::ShowListPage<TPListaJednostek>(host, CmdUnits, _("Jednostki"), 15000); });
    registry.SetMenuHandler(CmdAccommodationPlaces,
                            [](MainWindowHost& host)
                            {
                                SZK_LOCAL::ShowListPage<TPListaMiejsceZakw>(
                                    host, CmdAccommodationPlaces, _("Miejsca zakwaterowania"), 15600);
                            });
}
} // namespace szk
