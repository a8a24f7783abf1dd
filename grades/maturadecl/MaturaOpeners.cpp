/*
 * Opens the matura dialogs and fetches the HTML pages the host displays. Each dialog is loaded
 * before it is shown, and a page reaches the host only when its query succeeds.
 */
#include "grades/maturadecl/MaturaOpeners.h"

#include "core/MainWindowHost.h"
#include "core/TEngineQuery.h"
#include "grades/maturadecl/MaturaDeclarationRules.h"
#include "grades/maturadecl/TFDeklMaturalna.h"
#include "grades/maturadecl/TFMaturaPrzedmioty.h"

namespace szk
{
void OpenMaturaSubjects(wxWindow* parent)
{
    TFMaturaPrzedmioty dialog(parent);
    if (dialog.Load())
        dialog.ShowModal();
}

void OpenMaturaDeclaration(MainWindowHost& host, long pupilId)
{
    TFDeklMaturalna dialog(host.GetHostWindow());
    dialog.Load(0, pupilId);
    // A result of 0 leaves the host's current page alone; any other fetches the page anew, so it
    // includes what was just saved.
    if (dialog.ShowModal() != 0)
        ShowMaturaDeclarationPage(host, pupilId);
}

void ShowMaturaDeclarationPage(MainWindowHost& host, long pupilId)
{
    TEngineQuery query;
    if (query.Execute(MaturaDeclarationPageCommand(pupilId), true, false))
        host.ShowHtml(query.GetText());
}

void ShowMaturaDeclarationList(MainWindowHost& host, long categoryId)
{
    TEngineQuery query;
    if (query.Execute(MaturaDeclarationListCommand(categoryId), true, false))
        host.ShowHtml(query.GetText());
}
} // namespace szk
