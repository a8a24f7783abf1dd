/*
 * Carries out view, edit, delete and print on one register list given by its id, where 0 means
 * that no row is selected. Each action starts with RequireSelection, which also tells the user, so
 * callers need no check of their own. Delete passes two more gates, the user's question and
 * CheckWebRegisterGrades, before it sends the write command.
 */
#include "grades/registers/RegisterListActions.h"

#include "core/CommandText.h"
#include "core/EngineExecute.h"
#include "core/SharedQueries.h"
#include "core/TEngineQuery.h"
#include "core/TextHelpers.h"
#include "grades/registers/TFDziennik.h"
#include "grades/registers/TFDziennikPrzeglad.h"

#include <wx/msgdlg.h>

namespace szk
{
bool CheckWebRegisterGrades(long listId)
{
    // The web e-register is asked through the second engine library; without
    // it, its settings or their grade check a list is deleted after the
    // question alone.
    if (!IsSecondEngineLoaded())
        return true;
    TWebRegisterService service;
    if (!service.settingsLoaded || !service.gradeControl)
        return true;
    service.registerId = listId;
    // The register id must be set before the count. A failed count gives false like a count above
    // 0, so deletion goes ahead only once the service has answered that there are no grades.
    if (!service.CountGrades())
        return false;
    return StrToLongOrZero(service.request->GetField("ILOSC_OCEN")) <= 0;
}

namespace RegisterListActions
{
bool RequireSelection(wxWindow* parent, long listId)
{
    if (listId != 0)
        return true;
    wxMessageBox(_(L"Linia nie została wybrana"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, parent);
    return false;
}

void View(wxWindow* parent, long listId)
{
    if (!RequireSelection(parent, listId))
        return;
    TFDziennikPrzeglad dialog(parent);
    if (dialog.LoadList(listId))
        dialog.ShowModal();
}

bool Edit(wxWindow* parent, long listId)
{
    if (!RequireSelection(parent, listId))
        return false;
    TFDziennik dialog(parent);
    dialog.LoadList(listId);
    dialog.RemoveRefreshTool();
    return dialog.ShowModal() == wxID_OK;
}

bool Delete(wxWindow* parent, long listId)
{
    if (!RequireSelection(parent, listId))
        return false;
    // The question comes first, so a refusal ends the action before the web service is asked.
    if (wxMessageBox(_(L"Czy usunąć wybraną listę dziennikową?"), _("Pytanie"), wxYES_NO | wxICON_QUESTION,
                     parent) != wxYES)
        return false;
    if (!CheckWebRegisterGrades(listId))
    {
        wxMessageBox(_(L"Nie można usunąć listy dziennikowej - w serwisie WWW są do niej przypisane oceny"),
                     _(L"Błąd"), wxOK | wxICON_EXCLAMATION, parent);
        return false;
    }
    TEngineQuery query;
    return query.ExecuteWrite(
        FormatCommand("<KL_LISTA TYP_AKCJI=\"ZAPIS\"><KL_LISTA_USUN  ID_KL_LISTA=\"%ld\" />"
                      "</KL_LISTA>",
                      listId));
}

void Print(wxWindow* parent, long listId)
{
    if (!RequireSelection(parent, listId))
        return;
    // The dialog is not shown from here; it is created for its PrintList and destroyed on return.
    TFDziennik dialog(parent);
    dialog.PrintList(listId);
}
} // namespace RegisterListActions
} // namespace szk
