/*
 * Opens the group data dialog, with or without a check of the user's rights, and turns engine
 * commands about a group into HTML for the main window. A saved edit marks the shared GroupList
 * out of date and then asks for the group's page again. The person lists build one command from
 * the arguments. When a query fails, ShowHtml is not called.
 */
#include "school/GroupDataOpeners.h"

#include "core/CategoryLists.h"
#include "core/CommandText.h"
#include "core/DomainCodes.h"
#include "core/MainWindowHost.h"
#include "core/TEngineQuery.h"
#include "core/TSessionOperator.h"
#include "school/CategoryTreeDialogSupport.h"
#include "school/TFKategoria.h"

namespace szk
{
bool OpenGroupDataDialog(wxWindow* parent, long groupId)
{
    // False covers both a failed load, where the dialog is not shown, and a dialog closed without
    // OK.
    TFKategoria dialog(parent);
    return dialog.LoadById(groupId) && dialog.ShowModal() == wxID_OK;
}

void EditGroupData(MainWindowHost& main, long groupId)
{
    if (!CategoryTreeIdHandled(SessionOperator.groupsHandled, groupId))
    {
        ShowCategoryTreeError(main.GetHostWindow(),
                              _(L"Brak praw do edycji poza zakresem obsługiwanych kierunków i grup"));
        return;
    }
    TFKategoria dialog(main.GetHostWindow());
    if (!dialog.LoadById(groupId))
        return;
    if (dialog.ShowModal() != wxID_OK)
        return;
    // Done before the page query, so the list counts as out of date even when that query fails.
    GroupList.MarkOutOfDate();
    TEngineQuery query;
    if (query.Execute(FormatCommand("<KATEGORIA_HDANE ID_KATEGORIA=\"%ld\" />", groupId), true, false))
        main.ShowHtml(query.GetText());
}

void ShowGroupPersonList(MainWindowHost& main, long groupId, GroupPersons persons, int listKind,
                         bool byProfession)
{
    wxString command = byProfession ? wxString("<TRANSAKCJA TYP=\"STUDENT_LISTA\" WARIANT=\"ZAWOD\">")
                                    : wxString("<TRANSAKCJA TYP=\"STUDENT_LISTA\">");
    command += FormatCommand("<ID_KATEGORIA WARTOSC=\"%ld\"/>", groupId) + "<TYPY>";
    // One TYP element is written for each client kind in the chosen set.
    for (ClientKind kind :
         persons == GroupPersons::Learners ? KindSet(kGroupReportKinds) : KindSet(kWardKinds))
        command += FormatCommand("<TYP WARTOSC=\"%ld\"/>", Code(kind));
    command += "</TYPY>" + FormatCommand("<STATUS WARTOSC=\"%d\"/>", 1) +
               FormatCommand("<RODZAJ_LISTY WARTOSC=\"%d\"/>", listKind) + "</TRANSAKCJA>";
    TEngineQuery query;
    if (query.Execute(command, true, false))
        main.ShowHtml(query.GetText());
}
} // namespace szk
