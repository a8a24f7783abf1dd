/*
 * Connects the print template item of the side tree to a function that opens the template list
 * page. The page itself is made inside the callback given to ShowNewPage, with the notebook as its
 * parent.
 */
#include "templates/editor/TemplateEditorRegistration.h"
#include "core/CommandRegistry.h"
#include "core/MainWindowHost.h"
#include "templates/editor/TPWzorzecLista.h"
#include <wx/intl.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The list page's window id in the notebook.
constexpr int kTemplateListPageId = 200;

void OpenTemplateListPage(MainWindowHost& host)
{
    host.ShowNewPage(
        _("Wzorce wydruku"),
        [&host](wxWindow* notebook)
        {
            auto* page = new TPWzorzecLista(notebook, kTemplateListPageId);
            // A callback instead of a fixed id, so each call gives the client current at that
            // moment. It holds the host by reference, so the host must outlive the page.
            page->SetTestRecordSource([&host] { return host.GetCurrentRecord(CurrentRecord::Client); });
            return page;
        },
        [](wxWindow*) { return true; });
}
} // namespace SZK_LOCAL
} // namespace

void RegisterTemplateEditorCommands(CommandRegistry& registry)
{
    registry.SetSideTreeCase(TreePrintTemplates, &SZK_LOCAL::OpenTemplateListPage);
}
} // namespace szk
