/*
 * Changes subject rows in memory and keeps the list control in step with them. Each edit checks
 * its input first, changes the recordset, then calls RefreshRows, and selects a row last where the
 * selection may have moved. Nothing here sends a save or rewrites POZYCJA; that is left to the
 * caller.
 */
#include "grades/curricula/LocalSubjectRows.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TextHelpers.h"
#include "grades/curricula/CurriculumCommands.h"
#include <algorithm>
#include <wx/msgdlg.h>
#include <wx/numdlg.h>

namespace szk
{
bool AppendChosenSubject(wxWindow* owner, wxXmlVirtListCtrl* list, TEngineRecordset& rows, long subjectId,
                         int kind, bool listedElsewhere)
{
    if (listedElsewhere || RowsHoldSubject(rows, subjectId))
    {
        wxMessageBox(_(L"Wybrany przedmiot jest już na liście"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION,
                     owner);
        return false;
    }
    // The name is fetched before any row is added, so a failed query leaves the table as it was.
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<KATEGORIA_DANE ID_KATEGORIA=\"%ld\"/>", subjectId), true, false))
        return false;
    AppendSubjectRow(rows, subjectId, query.GetField("NAZWA"), "0", kind);
    list->RefreshRows(false);
    // Counts on the new row being last in the index, and comes after the refresh so the list
    // already knows it.
    list->SelectRow(rows.GetIndexCount() - 1);
    return true;
}

void EditSelectedHours(wxWindow* owner, wxXmlVirtListCtrl* list, TEngineRecordset* rows)
{
    const long index = list->GetSelectedIndex();
    if (!rows || index < 0)
    {
        wxMessageBox(_(L"Nie wybrano pozycji listy"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, owner);
        return;
    }
    wxXmlNode* row = rows->RowAt(int(index));
    const long hours =
        wxGetNumberFromUser(_(L"Wprowadź liczbę godzin"), _(L"Liczba godzin"), _(L"Dane przedmiotu"),
                            StrToLongOrZero(rows->GetFieldOfRow(row, "LICZBA", TFieldNameKind::Original)), 0,
                            kCurriculumMaxHours, owner);
    // wxGetNumberFromUser answers -1 on cancel. As the lowest allowed entry is 0, a negative value
    // cannot be a real choice.
    if (hours < 0)
        return;
    rows->SetField(row, "LICZBA", wxString::Format("%ld", hours), TFieldNameKind::Original);
    list->RefreshRows(false);
}

void DeleteSelectedSubject(wxWindow* owner, wxXmlVirtListCtrl* list, TEngineRecordset* rows)
{
    const long index = list->GetSelectedIndex();
    if (!rows || index < 0)
    {
        wxMessageBox(_(L"Nie wybrano pozycji listy do usunięcia"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION,
                     owner);
        return;
    }
    if (wxMessageBox(_(L"Czy usunąć wybrany przedmiot?"), _(L"Pytanie"), wxYES_NO | wxICON_QUESTION, owner) !=
        wxYES)
        return;
    rows->DeleteRow(int(index));
    list->RefreshRows(false);
    // Keeps the same place, now held by the following row, or steps back at the end: deleting
    // index 4 of 5 rows selects 3, index 1 stays 1. Deleting the only row gives -1.
    list->SelectRow(std::min<long>(index, rows->GetIndexCount() - 1));
}

void MoveSelectedSubject(wxWindow* owner, wxXmlVirtListCtrl* list, TEngineRecordset* rows, int step)
{
    const long index = list->GetSelectedIndex();
    if (!rows || index < 0)
    {
        wxMessageBox(_(L"Żadna linia nie została wybrana"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, owner);
        return;
    }
    const long other = index + step;
    if (other < 0 || other >= rows->GetIndexCount())
        return;
    // SwapRows is told only the lower row of the pair: from index 3, step -1 passes 3 and step 1
    // passes 4. A step other than 1 or -1 would therefore not fit.
    rows->SwapRows(int(std::max(index, other)));
    list->RefreshRows(false);
    list->SelectRow(other);
}
} // namespace szk
