/*
 * Carries out the data commands of the grade grid on the recordsets and selection of the grid it
 * refers to: describing a grade, setting one grade in many cells, editing additional data, and
 * filling or analysing grades through engine queries. Commands for one person check the selected
 * row first and then resolve the person's id from it. Lookups move the current row of the shared
 * recordsets, so a lookup and the use of its result belong together. Query answers are merged into
 * the grid's own tables, and a failed query ends the command.
 */
#include "grades/certificate/TGradeGridDataCommands.h"
#include "controls/TFXmlWybor.h"
#include "controls/WindowHelpers.h"
#include "controls/wxXmlListCtrl.h"
#include "core/CommandText.h"
#include "core/PrintoutViewerHook.h"
#include "core/SchoolPeriod.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TextHelpers.h"
#include "grades/certificate/TFOcenaOpis.h"
#include "grades/certificate/TFOcenyDaneDodLista.h"
#include "grades/certificate/TFOcenyDodDane.h"
#include "grades/certificate/TFOcenyWypelnij.h"
#include "grades/grid/TPOcenyGrupa.h"
#include "grades/grid/wxGrid1.h"
#include "grades/periods/TFOcenyWybor.h"

#include <wx/msgdlg.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The value of the grid's mode in which the additional data dialog opens read-only.
constexpr int kPreviewMode = 2;
constexpr int kAnalysisPagePreset = 3;
constexpr int kActiveListStatus = 1;

void Error(wxWindow* parent, const wxString& text)
{
    wxMessageBox(text, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, parent);
}

// The chooser's cells: the semester digit of a period read as its name, the
// kinds of grade list by name.
wxString GradeListCellText(const wxString& column, const wxString& value)
{
    if (column == "OKRES")
    {
        // Searches from the end, so only the part after the last blank is taken as the semester:
        // "2025 1" becomes "2025 jesienny". Other endings give the value back whole.
        const int blank = value.Find(' ', true);
        const wxString last = blank == wxNOT_FOUND ? value : value.Mid(blank + 1);
        const wxString before = blank == wxNOT_FOUND ? wxString() : value.Left(blank);
        if (last == "1")
            return before + _(" jesienny");
        if (last == "2")
            return before + _(" wiosenny");
        return value;
    }
    // A kind not listed here falls through and is shown as its raw value.
    if (column == "TYP")
    {
        if (value == "2")
            return _("Oceny semestralne");
        if (value == "6")
            return _("Klasyfikacja semestralna");
        if (value == "7")
            return _(L"Klasyfikacja końcowa");
    }
    return value;
}
} // namespace SZK_LOCAL
} // namespace

TGradeGridDataCommands::TGradeGridDataCommands(TPOcenyGrupa& grid) : grid(grid) {}

bool TGradeGridDataCommands::IsGradeCell(int row, int column) const
{
    // The lower bound must be tested before the subtraction, which would otherwise wrap to a huge
    // size_t. With firstGradeColumn 3 and five grade columns, grid columns 3 to 7 pass.
    return row >= 0 && row < grid.GetGrid()->GetNumberRows() && column >= grid.firstGradeColumn &&
           size_t(column - grid.firstGradeColumn) < grid.columns.GetCount();
}

wxString TGradeGridDataCommands::SelectedPersonId()
{
    // Moves the person table to the selected row and leaves it there. Callers have to make sure
    // that selectedRow is in range beforehand.
    grid.personTable.GoTo(grid.selectedRow);
    return grid.personTable.GetField("ID_KLIENT");
}

int TGradeGridDataCommands::SourceType() const
{
    // The TYP value sent with the fill and analysis queries.
    return grid.postSecondary == 1 ? 5 : 1;
}

wxString TGradeGridDataCommands::PersonElements(bool selectedOnly)
{
    wxString text;
    if (selectedOnly)
        return FormatCommand("<KLIENT ID_KLIENT=\"%s\"/>\n", SelectedPersonId());
    // The walk ends past the last person, so the table's current row cannot be relied on
    // afterwards. An empty table gives an empty text.
    for (grid.personTable.FirstSorted(); !grid.personTable.EofSorted(); grid.personTable.NextSorted())
        text += FormatCommand("<KLIENT ID_KLIENT=\"%s\"/>\n", grid.personTable.GetField("ID_KLIENT"));
    return text;
}

wxXmlNode* TGradeGridDataCommands::FindGradeRow(long personId, int gradeColumn)
{
    const TGradeColumn* column = grid.SelectColumn(gradeColumn);
    // Fields are read as text, so the numeric keys are formatted once here and compared as
    // strings.
    const wxString person = wxString::Format("%ld", personId);
    const wxString subject = wxString::Format("%ld", column->subjectId);
    const wxString part = wxString::Format("%d", column->partKind);
    const wxString type = wxString::Format("%d", column->gradeType);
    TEngineRecordset& grades = grid.gradeTable;
    // A grade is identified by person, subject, part and grade type together. The scan stops at
    // the first row matching all four and leaves the table on it.
    for (grades.First(); !grades.Eof(); grades.Next())
        if (grades.GetField("ID_KLIENT") == person && grades.GetField("ID_PRZEDMIOT") == subject &&
            grades.GetField("PRZEDM_TYP") == part && grades.GetField("TYP_OCENY") == type)
            return grades.GetCurrentRow();
    return nullptr;
}

wxString TGradeGridDataCommands::GradeDescription(long personId, int gradeColumn)
{
    wxXmlNode* row = FindGradeRow(personId, gradeColumn);
    // A cell without a grade row has no description yet, so the dialog starts empty.
    return row ? grid.gradeTable.GetFieldOfRow(row, "OCENA_OPIS") : wxString();
}

void TGradeGridDataCommands::StoreGradeDescription(long personId, int row, int gradeColumn,
                                                   const wxString& text)
{
    TEngineRecordset& grades = grid.gradeTable;
    // An existing row has only its description changed; the grade in it stays.
    if (wxXmlNode* found = FindGradeRow(personId, gradeColumn))
    {
        grades.SetField(found, "OCENA_OPIS", text);
        return;
    }
    // Relies on FindGradeRow having just selected gradeColumn, so this must not be read before
    // that call.
    const TGradeColumn* column = grid.currentColumn;
    wxXmlNode* added = grades.AppendRow();
    grades.SetField(added, "ID_KLIENT", wxString::Format("%ld", personId));
    grades.SetField(added, "ID_PRZEDMIOT", wxString::Format("%ld", column->subjectId));
    grades.SetField(added, "PRZEDM_TYP", wxString::Format("%d", column->partKind));
    grades.SetField(added, "TYP_OCENY", wxString::Format("%d", column->gradeType));
    // A new row takes the grade the cell holds, in its stored form, along with the description.
    grades.SetField(added, "OCENA", grid.CellStoredValue(row, gradeColumn));
    grades.SetField(added, "OCENA_OPIS", text);
}

void TGradeGridDataCommands::OnGradeDescription()
{
    if (grid.selectedRow < 0)
    {
        SZK_LOCAL::Error(&grid, _(L"Żaden wiersz nie został wybrany"));
        return;
    }
    // After a rebuild the remembered cell may be gone: then nothing is described.
    if (!IsGradeCell(grid.selectedRow, grid.selectedColumn))
        return;
    const long personId = StrToLongOrZero(SelectedPersonId());
    TFOcenaOpis dialog(&grid);
    dialog.SetText(GradeDescription(personId, grid.selectedColumn));
    // An emptied text is stored as well, which is how a description is cleared; after Cancel no
    // field is written.
    if (dialog.ShowModal() == wxID_OK)
        StoreGradeDescription(personId, grid.selectedRow, grid.selectedColumn, dialog.GetText());
}

void TGradeGridDataCommands::OnSerialGrades()
{
    wxArrayString cells;
    GetSelectedGridCells(grid.GetGrid(), cells);
    if (cells.GetCount() < 2)
    {
        SZK_LOCAL::Error(&grid, _(L"Wybierz więcej niż jedno pole"));
        return;
    }
    int gradeType = 0;
    wxString grade;
    if (!PickSerialGrade(gradeType, grade))
        return;
    // Holds back repainting until the method ends, so that many changed cells are redrawn
    // together.
    wxGridUpdateLocker batch(grid.GetGrid());
    for (const wxString& cell : cells)
    {
        // Each cell comes as row and column joined by a semicolon: "4;7" means row 4, column 7.
        const wxString row = cell.BeforeFirst(';');
        const wxString column = cell.Find(';') == wxNOT_FOUND ? wxString() : cell.AfterFirst(';');
        SetSerialGrade(int(StrToLongOrZero(row)), int(StrToLongOrZero(column)), gradeType, grade);
    }
}

bool TGradeGridDataCommands::PickSerialGrade(int& gradeType, wxString& grade)
{
    TFOcenyWybor picker(&grid);
    if (picker.ShowModal() != wxID_OK)
        return false;
    // The outputs are written only after a confirmed choice; on false the caller must not use
    // them.
    gradeType = picker.GetGradeType();
    grade = picker.GetSelectedGrade();
    return true;
}

void TGradeGridDataCommands::SetSerialGrade(int row, int column, int gradeType, const wxString& grade)
{
    // A selection may reach beyond the grade columns; such cells are passed over without a
    // message.
    if (!IsGradeCell(row, column))
        return;
    // Only columns of the picked grade type are filled, so a selection across mixed columns
    // changes just the matching ones.
    if (grid.SelectColumn(column)->gradeType == gradeType)
        grid.GetGrid()->SetCellValue(row, column, grade);
}

void TGradeGridDataCommands::OnAdditionalData()
{
    if (grid.selectedRow < 0)
    {
        SZK_LOCAL::Error(&grid, _(L"Żaden wiersz nie został wybrany"));
        return;
    }
    // The remembered row may lie past the end of the person list; then no dialog opens.
    if (grid.selectedRow >= grid.personTable.GetIndexCount())
        return;
    const wxString personId = SelectedPersonId();
    TEngineRecordset& rows = grid.listRowTable;
    // The dialog loads from the current row, so a person without one gets it before the dialog is
    // built. The added row stays in the table even when the dialog is cancelled.
    if (!rows.LocateSorted("ID_KLIENT", personId))
    {
        wxXmlNode* added = rows.AppendRow();
        rows.SetField(added, "ID_KLIENT", personId);
        rows.SetCurrentRow(added);
    }
    TFOcenyDodDane dialog(&grid);
    dialog.SetData(rows, grid.rowType);
    // Comes after SetData, so that the form is filled before it is locked.
    if (grid.mode == SZK_LOCAL::kPreviewMode)
        MakeWindowReadOnly(&dialog);
    // The result is not needed, as the dialog writes into the row itself on Ok.
    dialog.ShowModal();
}

void TGradeGridDataCommands::OnSerialAdditionalData()
{
    TFOcenyDaneDodLista dialog(&grid);
    dialog.SetData(grid.listRowTable, grid.personTable, grid.rowType);
    dialog.ShowModal();
}

void TGradeGridDataCommands::OnFillFinalGrades()
{
    // These stay false on Cancel, and the dialog refuses Ok with neither kind ticked, so one test
    // below covers both cases. The inner block destroys the dialog before any query runs.
    bool grades = false, data = false, selectedOnly = false;
    {
        TFOcenyWypelnij dialog(&grid);
        if (dialog.ShowModal() == wxID_OK)
        {
            grades = dialog.GetGrades();
            data = dialog.GetExtraData();
            selectedOnly = dialog.GetSelectedOnly();
        }
    }
    if (!grades && !data)
        return;
    if (selectedOnly && grid.selectedRow < 0)
    {
        SZK_LOCAL::Error(&grid, _(L"Żaden wiersz nie został wybrany"));
        return;
    }
    // Checked before PersonElements, which goes to the selected row without a test of its own.
    if (selectedOnly && grid.selectedRow >= grid.personTable.GetIndexCount())
        return;
    // Built once for both queries. The text is already markup, so it is passed on as a fragment
    // and not as a plain value.
    const XmlFragment persons{PersonElements(selectedOnly)};
    if (grades)
    {
        TEngineQuery query;
        // A failure here ends the whole command, so the additional data are not requested either.
        if (!query.Execute(FormatCommand("<OCENA_LISTA TYP_AKCJI=\"WYPELNIJ_OCENY_KONCOWE\" ID_OKRES=\"%ld\" "
                                         "TYP=\"%d\">\n<PRZEDM_LISTA>\n%s</PRZEDM_LISTA>\n<KL_LISTA>\n%s"
                                         "</KL_LISTA>\n</OCENA_LISTA>",
                                         grid.periodCode, SourceType(),
                                         XmlFragment{grid.BuildSubjectElements()}, persons),
                           true, false))
            return;
        TEngineRecordset answer;
        answer.AttachQuery(query);
        grid.FillGrades(answer, true);
    }
    if (data)
    {
        TEngineQuery query;
        // A failure at this point leaves the grades filled above in place.
        if (!query.Execute(FormatCommand("<OCENA_LISTA TYP_AKCJI=\"WYPELNIJ_DANE_KONCOWE\" ID_OKRES=\"%ld\" "
                                         "TYP=\"%d\">\n<KL_LISTA>\n%s</KL_LISTA>\n</OCENA_LISTA>",
                                         grid.periodCode, SourceType(), persons),
                           true, false))
            return;
        TEngineRecordset answer;
        answer.AttachQuery(query);
        answer.SetSort(wxString());
        grid.FillAttendance(answer, true);
        TEngineRecordset& rows = grid.listRowTable;
        for (answer.First(); !answer.Eof(); answer.Next())
        {
            // CopyRowFrom writes into the current row, so the person's row has to be found, or
            // appended and made current, before the copy.
            if (!rows.LocateSorted("ID_KLIENT", answer.GetField("ID_KLIENT")))
                rows.SetCurrentRow(rows.AppendRow());
            rows.CopyRowFrom(answer);
        }
        // Done once, after all the rows have been merged.
        grid.RecolourRows();
    }
}

void TGradeGridDataCommands::OnCopyGrades()
{
    wxString types;
    // Decides which kinds of list may serve as the source: semester grades copy from kind 6,
    // semester classification from kind 2, a certificate from 2, 6 or 7. For another kind of list
    // the command ends without asking.
    switch (grid.listType)
    {
    case kGradeListSemesterGrades:
        types = "6";
        break;
    case kGradeListCertificate:
        types = "2,6,7";
        break;
    case kGradeListSemesterClassification:
        types = "2";
        break;
    default:
        return;
    }
    // Zero means that nothing was chosen, and it remains so when the chooser is cancelled.
    long chosen = 0;
    {
        TFXmlWybor chooser(&grid);
        chooser.SetHeaderCaptions(L"OKRES:Okres,TYP:Typ listy,OPIS:Opis");
        chooser.SetColumns("OKRES,TYP,OPIS");
        chooser.SetColumnWidths("OKRES:230,TYP:150,OPIS:200");
        chooser.GetList()->KeepColumnsWideAsCells(chooser.FromDIP(kPeriodColumnMost));
        chooser.SetValueFormatter(&SZK_LOCAL::GradeListCellText);
        // The last argument names the field that identifies a list; the chosen value goes back to
        // the engine as ID_KL_LISTA below.
        if (!chooser.LoadList(
                FormatCommand("<KL_LISTA TYP_AKCJI=\"LISTA\" ID_KATEGORIA=\"%ld\" KOLEJNOSC=\"OPIS\" "
                              "LISTA_TYPOW=\"%s\" STATUS=\"%d\" ID_OKRES=\"%ld\"/>",
                              grid.groupId, types, SZK_LOCAL::kActiveListStatus, grid.periodCode),
                "ID_KL_LISTA"))
            return;
        if (chooser.ShowModal() == wxID_OK)
            chosen = chooser.GetSelectedRow();
    }
    if (chosen == 0)
        return;
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<OCENA_LISTA TYP_AKCJI=\"OCENY\" ID_KL_LISTA=\"%ld\"/>", chosen), true,
                       false))
        return;
    TEngineRecordset answer;
    answer.AttachQuery(query);
    grid.FillGrades(answer, true);
}

void TGradeGridDataCommands::OnAnalyseFinalGrades()
{
    if (grid.selectedRow < 0)
    {
        SZK_LOCAL::Error(&grid, _(L"Żaden wiersz nie został wybrany"));
        return;
    }
    // Needed because PersonElements(true) below reads the person at the selected row.
    if (grid.selectedRow >= grid.personTable.GetIndexCount())
        return;
    TEngineQuery query;
    if (!query.Execute(
            FormatCommand("<OCENA_LISTA TYP_AKCJI=\"ANALIZA_OCENY_KONCOWE\" ID_OKRES=\"%ld\" TYP=\"%d\">\n"
                          "<PRZEDM_LISTA>\n%s</PRZEDM_LISTA>\n<KL_LISTA>\n%s</KL_LISTA>\n</OCENA_LISTA>",
                          grid.periodCode, SourceType(), XmlFragment{grid.BuildSubjectElements()},
                          XmlFragment{PersonElements(true)}),
            true, false))
        return;
    // The answer goes to the printout viewer as text; nothing in the grid's tables is filled from
    // it.
    ShowPrintout(&grid, query.GetText(), SZK_LOCAL::kAnalysisPagePreset, 1);
}
} // namespace szk
