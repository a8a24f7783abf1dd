#include "school/GroupDataOpeners.h"

#include "core/CategoryLists.h"
#include "core/CommandText.h"
#include "core/MainWindowHost.h"
#include "core/TEngineQuery.h"
#include "school/TFKategoria.h"

namespace szk
{
namespace
{
// Client kinds of the learners of a school group and of a kindergarten
// group's wards.
const int GroupDataLearnerKinds[] = {3, 6, 9, 12, 13, 14};
const int GroupDataWardKinds[] = {10};
} // namespace

bool OpenGroupDataDialog(wxWindow* parent, long groupId)
{
    TFKategoria dialog(parent);
    return dialog.LoadById(groupId) && dialog.ShowModal() == wxID_OK;
}

void EditGroupData(MainWindowHost& main, long groupId)
{
    TFKategoria dialog(main.GetHostWindow());
    if (!dialog.LoadById(groupId))
        return;
    if (dialog.ShowModal() != wxID_OK)
        return;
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
    if (persons == GroupPersons::Learners)
        for (int kind : GroupDataLearnerKinds)
            command += FormatCommand("<TYP WARTOSC=\"%d\"/>", kind);
    else
        for (int kind : GroupDataWardKinds)
            command += FormatCommand("<TYP WARTOSC=\"%d\"/>", kind);
    command += "</TYPY>" + FormatCommand("<STATUS WARTOSC=\"%d\"/>", 1) +
               FormatCommand("<RODZAJ_LISTY WARTOSC=\"%d\"/>", listKind) + "</TRANSAKCJA>";
    TEngineQuery query;
    if (query.Execute(command, true, false))
        main.ShowHtml(query.GetText());
}
} // namespace szk
