/*
 * Supplies the matura's side of the shared exam grid: its columns, the subject and language lists
 * to choose from, and the grade lines of a save. Loading fetches both choice lists first, then
 * sets the columns and reads pupils and grades. Typed names turn into ids through LookUpName and
 * stored ids back into names through ChoiceName, both over the same two tables. A save calls
 * PrepareGradeLines once to group the working table's records by pupil, and GradeLines then writes
 * each group.
 */
#include "grades/exams/TFMaturaGrupa.h"

#include "core/CommandText.h"
#include "core/GradeCodes.h"
#include "core/SubjectListKinds.h"
#include "grades/exams/TFMaturaDod.h"
#include "grades/grid/TOcenyMaturaToolbar.h"
#include "grades/grid/TOcenyToolbar.h"
#include "grades/grid/wxGrid1.h"
#include "grades/maturadecl/MaturaListCommands.h"

#include <wx/msgdlg.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The id of the item of the table whose NAZWA is the text.
bool FindByName(TEngineRecordset& table, const wxString& text, wxString& id)
{
    // The first item in index order wins when names repeat; without a match the id is left
    // untouched.
    for (int i = 0; i < table.GetIndexCount(); ++i)
    {
        wxXmlNode* row = table.RowAt(i);
        if (table.GetFieldOfRow(row, "NAZWA") == text)
        {
            id = table.GetFieldOfRow(row, "ID_PRZEDMIOT");
            return true;
        }
    }
    return false;
}
} // namespace SZK_LOCAL
} // namespace

// The toolbar is handed over as a function because the base constructor builds the controls, and a
// virtual call made there would not reach this class. The title passed in is ignored.
TFMaturaGrupa::TFMaturaGrupa(wxWindow* parent, wxWindowID id, const wxString&, const wxPoint& pos,
                             const wxSize& size, long style)
    : TFEgzaminGrupa(parent, id, _(L"Wyniki egzaminu maturalnego"), pos, size, style,
                     [](wxWindow* host) { return new TOcenyMaturaToolbar(host, wxID_ANY); })
{
}

bool TFMaturaGrupa::LoadChoiceList(int kind, TEngineQuery& query, TEngineRecordset& table, wxString& names)
{
    long list = 0;
    TEngineQuery id;
    id.GetId(MaturaListIdCommand(kind), list, false);
    // An id of 0 means the list has not been defined yet; loading stops with a message naming the
    // menu where it is set up.
    if (list == 0)
    {
        ShowError(
            kind == SubjectListMatura
                ? _(L"Lista przedmiotów do wyboru na maturze nie jest zdefiniowana.\nDefiniuje się ją w menu "
                    L"Ustawienia → Przedmioty do wyboru na maturze.")
                : _(L"Lista języków obcych do wyboru na maturze nie jest zdefiniowana.\nDefiniuje się ją w "
                    L"menu Ustawienia → Przedmioty do wyboru na maturze."));
        return false;
    }
    if (!query.Execute(MaturaListRowsCommand(list)))
        return false;
    table.AttachQuery(query);
    table.SetSort(wxEmptyString);
    // Cleared first so that a second load does not repeat the names. Items A and B give "A,B, ",
    // whose last choice is a single blank, which lets a cell be emptied; a list without items
    // gives just the blank.
    names.clear();
    for (int i = 0; i < table.GetIndexCount(); ++i)
        names += table.GetFieldOfRow(table.RowAt(i), "NAZWA") + ",";
    names += " ";
    return true;
}

bool TFMaturaGrupa::LoadSubjectCategories()
{
    if (!categoryQuery.Execute("<KATEGORIA_LISTA PRZESTRZEN=\"PRZEDMIOT\"/>"))
        return false;
    categoryTable.AttachQuery(categoryQuery);
    categoryTable.SetSort("ID_KATEGORIA");
    // Set after the table is attached and sorted, so a failed query does not mark the categories
    // as loaded.
    categoriesLoaded = true;
    return true;
}

bool TFMaturaGrupa::LoadNewList()
{
    // NameChoices and LookUpName work from these two lists, so they are loaded before the grid
    // gets columns or pupils; if either fails, nothing of the grid is built.
    if (!LoadChoiceList(SubjectListMatura, subjectQuery, subjectTable, subjectNames) ||
        !LoadChoiceList(SubjectListLanguages, languageQuery, languageTable, languageNames))
        return false;
    SetColumns(MaturaColumns());
    return LoadPupils(parentRegisterList) && LoadEmptyGrades();
}

bool TFMaturaGrupa::LoadSavedList()
{
    // A preview starts from a grade list id, and this step finds the pupil and the register list
    // that the following reads depend on.
    if (gradeList != 0 && !ReadPreviewedList())
        return false;
    if (!ReadRegisterList())
        return false;
    if (!LoadChoiceList(SubjectListMatura, subjectQuery, subjectTable, subjectNames) ||
        !LoadChoiceList(SubjectListLanguages, languageQuery, languageTable, languageNames) ||
        !LoadSubjectCategories())
        return false;
    SetColumns(MaturaColumns());
    // The first failing step stops the chain and makes the whole load fail.
    return LoadPupils(registerList) && LoadLayoutRows(registerList) && LoadGrades();
}

wxString TFMaturaGrupa::NameChoices(int gradeType) const
{
    if (gradeType == kGradeTypeSubjectChoice)
        return subjectNames;
    if (gradeType == kGradeTypeLanguageChoice)
        return languageNames;
    return wxString();
}

bool TFMaturaGrupa::LookUpName(int gradeType, const wxString& text, wxString& value)
{
    if (gradeType == kGradeTypeSubjectChoice)
        return SZK_LOCAL::FindByName(subjectTable, text, value);
    if (gradeType == kGradeTypeLanguageChoice)
        return SZK_LOCAL::FindByName(languageTable, text, value);
    return false;
}

bool TFMaturaGrupa::ChoiceName(int gradeType, const wxString& stored, wxString& name)
{
    // The subject or language as its matura list names it, wherever it sits
    // in the subject tree.
    TEngineRecordset* table = gradeType == kGradeTypeSubjectChoice    ? &subjectTable
                              : gradeType == kGradeTypeLanguageChoice ? &languageTable
                                                                      : nullptr;
    // Other grade types and empty values return false, which leaves the name to DisplayNames.
    if (!table || stored.empty())
        return false;
    for (int i = 0; i < table->GetIndexCount(); ++i)
    {
        wxXmlNode* row = table->RowAt(i);
        if (table->GetFieldOfRow(row, "ID_PRZEDMIOT") == stored)
        {
            name = table->GetFieldOfRow(row, "NAZWA");
            return true;
        }
    }
    return false;
}

// One pass over the table replaces a search for each pupil. The map holds pointers to rows, so no
// row may be removed between this call and the last GradeLines; clearing first drops the pointers
// of an earlier save.
void TFMaturaGrupa::PrepareGradeLines()
{
    recordsByPupil.clear();
    const int client = gradeTable.GetColumnIndex("ID_KLIENT");
    // Index 0 means the table has no such column. The map then stays empty and GradeLines returns
    // no text.
    if (client == 0)
        return;
    for (gradeTable.First(); !gradeTable.Eof(); gradeTable.Next())
        recordsByPupil[gradeTable.GetFieldAt(client)].push_back(gradeTable.GetCurrentRow());
}

wxString TFMaturaGrupa::GradeLines(int, const wxString& clientId)
{
    // The working table's records of the pupil as stored, the additional
    // data and codes without a column included.
    const auto records = recordsByPupil.find(clientId);
    if (records == recordsByPupil.end())
        return wxString();
    const int code = gradeTable.GetColumnIndex("ID_PRZEDMIOT"),
              kind = gradeTable.GetColumnIndex("PRZEDM_TYP"), value = gradeTable.GetColumnIndex("OCENA"),
              type = gradeTable.GetColumnIndex("TYP_OCENY");
    wxString lines;
    for (wxXmlNode* row : records->second)
    {
        // GetFieldAt reads the current row, so each record has to be made current before its four
        // fields are taken.
        gradeTable.SetCurrentRow(row);
        lines +=
            FormatCommand("<OCENA ID_PRZEDMIOT=\"%s\" PRZEDM_TYP=\"%s\" OCENA=\"%s\" TYP_OCENY=\"%s\"/>\n",
                          gradeTable.GetFieldAt(code), gradeTable.GetFieldAt(kind),
                          gradeTable.GetFieldAt(value), gradeTable.GetFieldAt(type));
    }
    return lines;
}

void TFMaturaGrupa::OnExtraTool(int toolId)
{
    if (toolId == GradeToolAdditionalData)
        OpenAdditionalData();
}

void TFMaturaGrupa::OpenAdditionalData()
{
    // Grid rows follow the order of the pupils table, so the selected row serves as an index into
    // it. The value is -1 while no row is selected.
    if (selectedRow < 0 || selectedRow >= pupilTable.GetIndexCount())
    {
        ShowError(_(L"Żaden wiersz nie został wybrany"));
        return;
    }
    const wxString client = pupilTable.GetFieldOfRow(pupilTable.RowAt(selectedRow), "ID_KLIENT");
    TFMaturaDod dialog(this);
    // The dialog writes straight into the working table, so nothing is copied back after OK and
    // its result is not needed. The records go out with the next save through GradeLines.
    dialog.Load(gradeTable, client);
    dialog.ShowModal();
}
} // namespace szk
