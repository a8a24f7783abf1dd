/*
 * Opens the register dialogs for a group or a single list and shows the persons of the current
 * registers as a page of the main window. A dialog is loaded first and shown only if that
 * succeeded. It lives on the stack, so it is gone when the function returns.
 */
#include "grades/registers/RegisterListOpeners.h"

#include "core/CommandText.h"
#include "core/MainWindowHost.h"
#include "core/TEngineQuery.h"
#include "grades/registers/TFDziennik.h"
#include "grades/registers/TFDziennikNowy.h"
#include "grades/registers/TFDziennikPrzeglad.h"
#include "grades/registers/TFDzienniki.h"

namespace szk
{
void OpenRegisterLists(wxWindow* parent, long groupId)
{
    TFDzienniki dialog(parent);
    if (dialog.LoadLists(groupId))
        dialog.ShowModal();
}

void OpenCurrentRegisterList(wxWindow* parent, long groupId)
{
    TFDziennik dialog(parent);
    if (dialog.LoadForGroup(groupId, 0))
        dialog.ShowModal();
}

void NewRegisterList(wxWindow* parent, long groupId)
{
    TFDziennikNowy dialog(parent);
    if (dialog.LoadForGroup(groupId, 0))
        dialog.ShowModal();
}

void PrintCurrentRegisterList(wxWindow* parent, long groupId)
{
    TFDziennik dialog(parent);
    // Printing needs the dialog's methods but not its window, so ShowModal is not called here.
    dialog.PrintCurrentList(groupId, 0);
}

void BrowseRegisterList(wxWindow* parent, long listId)
{
    TFDziennikPrzeglad dialog(parent);
    if (dialog.LoadList(listId))
        dialog.ShowModal();
}

void ShowCurrentRegisterPersons(MainWindowHost& host, long groupId, long periodId)
{
    TEngineQuery query;
    // A period of 0 is replaced by the one the engine gives for the group. Its id is copied out
    // before the same query object is used for the list of persons.
    if (periodId == 0)
    {
        if (!query.Execute(FormatCommand("<OKRES TYP_AKCJI=\"Z_DATY\" ID_KATEGORIA=\"%ld\"/>", groupId)))
            return;
        periodId = query.GetFieldLong("ID_OKRES");
    }
    if (query.Execute(FormatCommand("<KL_LISTA TYP_AKCJI=\"LISTA_OSOB\" NADRZEDNA=\"%ld\" ID_OKRES=\"%ld\" "
                                    "TYP=\"%d\" STATUS=\"%d\" FORMAT=\"%d\"/>",
                                    groupId, periodId, 1, 1, 9)))
        host.ShowHtml(query.GetText());
}
} // namespace szk
