#include "web/WebImportOpener.h"

#include "core/MainWindowHost.h"
#include "core/TSessionOperator.h"
#include "web/TWWW_Lista.h"
#include "web/TWWW_Wyszukaj.h"

namespace szk
{
void OpenWebImport(MainWindowHost& host, int site)
{
    wxWindow* parent = host.GetHostWindow();
    // The search keeps the rows the list shows: it goes after the list.
    TWWW_Wyszukaj search(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                         wxDEFAULT_DIALOG_STYLE);
    if (!search.Init(SessionOperator.id, site))
        return;
    if (search.ShowModal() != wxID_OK)
        return;
    TWWW_Lista list(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                    wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    list.SetData(&search.GetResult(), site);
    list.ShowModal();
}
} // namespace szk
