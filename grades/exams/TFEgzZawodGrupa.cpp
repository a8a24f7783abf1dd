/*
 * Supplies the subject-dependent half of the vocational-exam grid, while the base class runs the
 * window, its cells and the save. Loading goes in a fixed order: find the subject list, read it
 * into subjectTable, build the columns from it, add the pupils, then take the grades, which can
 * only be placed into columns and rows that exist. A new list starts from the group's subjects, a
 * stored one from its own copy. The same subjectTable later answers name lookups and is written
 * out again on save.
 */
#include "grades/exams/TFEgzZawodGrupa.h"

#include "core/CommandText.h"
#include "core/GradeCodes.h"
#include "core/SubjectListKinds.h"
#include "grades/grid/TOcenyEgzZawodToolbar.h"
#include "grades/grid/TOcenyToolbar.h"
#include "grades/grid/wxGrid1.h"

#include <wx/msgdlg.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The settings of a subject the list's copy keeps.
const char* const kSubjectFields[] = {
    "ID_PRZEDMIOT",     "TYP_ZAJEC",     "TYP_OCENY",    "OCENA_PROMOCJA", "ANALIZA_EGZ_ZAWOD",
    "ZALICZENIE",       "ZAL_OCENA",     "ZAL_PROMOCJA", "EGZAMIN",        "EGZAMIN_OCENA",
    "EGZAMIN_PROMOCJA", "PRACA_KONCOWA", "PRACA_OCENA",  "PRACA_PROMOCJA"};

// Only a complete whole number counts: " 45 " gives 45, while an empty text or "45a" gives 0.
long WholeNumber(const wxString& text)
{
    long value = 0;
    return text.Strip(wxString::both).ToLong(&value) ? value : 0;
}
} // namespace SZK_LOCAL
} // namespace

TFEgzZawodGrupa::TFEgzZawodGrupa(wxWindow* parent, wxWindowID id, const wxString&, const wxPoint& pos,
                                 const wxSize& size, long style)
    : TFEgzaminGrupa(parent, id, _(L"Wyniki egzaminów zawodowych"), pos, size, style,
                     [](wxWindow* host) { return new TOcenyEgzZawodToolbar(host, wxID_ANY); })
{
}

long TFEgzZawodGrupa::FindGroupSubjectList()
{
    // 0 stands for no list; both callers test for it and stop with their own message before the
    // grid is touched.
    long list = 0;
    TEngineQuery query;
    query.GetId(FormatCommand("<GRUPA TYP_AKCJI=\"ID_LISTA_PRZEDMIOTOW\" ID_KATEGORIA=\"%ld\"/>", group),
                list, false);
    return list;
}

bool TFEgzZawodGrupa::LoadSubjects(long list)
{
    // Only subjects marked ANALIZA_EGZ_ZAWOD are asked for. The saved copy is read through this
    // same filter, so OwnSavePart has to write that field with each subject.
    if (!subjectQuery.Execute(FormatCommand(
            "<PRZEDM_LISTA TYP_AKCJI=\"LISTA_PRZEDMIOTOW\" ID_PRZEDM_LISTA=\"%ld\" ANALIZA_EGZ_ZAWOD=\"1\"/>",
            list)))
        return false;
    subjectTable.AttachQuery(subjectQuery);
    subjectTable.SetSort(wxEmptyString);
    return true;
}

void TFEgzZawodGrupa::BuildColumns()
{
    std::vector<TExamSubject> subjects;
    for (int i = 0; i < subjectTable.GetIndexCount(); ++i)
    {
        wxXmlNode* row = subjectTable.RowAt(i);
        subjects.push_back({SZK_LOCAL::WholeNumber(subjectTable.GetFieldOfRow(row, "ID_PRZEDMIOT")),
                            subjectTable.GetFieldOfRow(row, "NAZWA"),
                            int(SZK_LOCAL::WholeNumber(subjectTable.GetFieldOfRow(row, "TYP_OCENY")))});
    }
    SetColumns(VocationalColumns(subjects));
}

std::vector<long> TFEgzZawodGrupa::SubjectIds()
{
    std::vector<long> ids;
    for (int i = 0; i < subjectTable.GetIndexCount(); ++i)
        ids.push_back(
            SZK_LOCAL::WholeNumber(subjectTable.GetFieldOfRow(subjectTable.RowAt(i), "ID_PRZEDMIOT")));
    return ids;
}

bool TFEgzZawodGrupa::LoadNewList()
{
    groupSubjectList = FindGroupSubjectList();
    if (groupSubjectList == 0)
    {
        ShowError(_(L"Lista przedmiotów nauczania dla grupy nie jest zdefiniowana"));
        return false;
    }
    if (!LoadSubjects(groupSubjectList))
        return false;
    BuildColumns();
    return LoadPupils(parentRegisterList) && LoadEmptyGrades();
}

bool TFEgzZawodGrupa::LoadSavedList()
{
    // A preview starts with only its grade list; this step supplies the register list id and the
    // pupil filter that the steps below use.
    if (gradeList != 0 && !ReadPreviewedList())
        return false;
    if (!ReadRegisterList())
        return false;
    TEngineQuery query;
    if (!query.GetId(FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"ID\" ID_KLIENT=\"%ld\" TYP=\"%d\"/>",
                                   registerList, int(SubjectListExam)),
                     ownSubjectList))
        return false;
    if (ownSubjectList == 0)
    {
        ShowError(_(L"Błąd określenia listy przedmiotów"));
        return false;
    }
    if (!LoadSubjects(ownSubjectList))
        return false;
    BuildColumns();
    if (!LoadPupils(registerList))
        return false;
    if (gradeList == 0 && !LoadLayoutRows(registerList))
        return false;
    return LoadGrades();
}

bool TFEgzZawodGrupa::LookUpName(int gradeType, const wxString& text, wxString& value)
{
    // Other types return false and are left to ExamCellToValue. The name has to match exactly, and
    // with two subjects of one name the first in the list gives the id.
    if (gradeType != kGradeTypeSubjectChoice)
        return false;
    for (int i = 0; i < subjectTable.GetIndexCount(); ++i)
    {
        wxXmlNode* row = subjectTable.RowAt(i);
        if (subjectTable.GetFieldOfRow(row, "NAZWA") == text)
        {
            value = subjectTable.GetFieldOfRow(row, "ID_PRZEDMIOT");
            return true;
        }
    }
    return false;
}

void TFEgzZawodGrupa::OnExtraTool(int toolId)
{
    if (toolId == GradeToolRefreshSubjects)
        RefreshSubjects();
}

void TFEgzZawodGrupa::RefreshSubjects()
{
    if (wxMessageBox(_(L"Czy odświeżyć listę przedmiotów?"), _("Pytanie"), wxYES_NO | wxICON_QUESTION,
                     this) != wxYES)
        return;
    ReloadSubjects();
}

bool TFEgzZawodGrupa::ReloadSubjects()
{
    const long list = FindGroupSubjectList();
    if (list == 0)
    {
        ShowError(_(L"Lista przedmiotów nauczania dla grupy i nadrzędnych nie jest zdefiniowana.\nListę "
                    L"przedmiotów tworzy się w drzewie grupy: Dane → Lista przedmiotów → Bieżąca."));
        return false;
    }
    groupSubjectList = list;
    // The old order must be taken now, since LoadSubjects replaces the contents of subjectTable
    // and the moves need both orders.
    const std::vector<long> before = SubjectIds();
    wxGrid1* grid = GetGrid();
    if (grid->GetNumberCols() > 0)
        grid->DeleteCols(0, grid->GetNumberCols());
    columns.Clear();
    ClearRows();
    if (!LoadSubjects(groupSubjectList))
        return false;
    BuildColumns();
    AddPupilRows();
    // Results are kept under their column codes, which are positions: each
    // moves with its subject to the subject's new position.
    const std::map<long, long> moves = VocationalCodeMoves(before, SubjectIds());
    for (gradeTable.First(); !gradeTable.Eof(); gradeTable.Next())
    {
        // Each record is moved once, straight from its old code, so subjects that trade places do
        // not mix. With ids 7, 9 before and 9, 7 after, the results of 9 go from the second
        // subject's codes to the first's. A dropped subject's results get code 0, and fixed
        // columns are not in the map and keep theirs.
        const auto move = moves.find(SZK_LOCAL::WholeNumber(gradeTable.GetField("ID_PRZEDMIOT")));
        if (move != moves.end())
            gradeTable.SetField(gradeTable.GetCurrentRow(), "ID_PRZEDMIOT",
                                wxString::Format("%ld", move->second));
    }
    // FillColumns finds the records by code, so it must come after the moves.
    FillColumns();
    return true;
}

wxString TFEgzZawodGrupa::OwnSavePart()
{
    // A stored list rewrites its own copy under the same id even after ReloadSubjects, which
    // leaves ownSubjectList alone; with 0 there a new subject list is sent. Every loaded subject
    // is written, also those past the tenth that have no column.
    wxString text = "<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\">\n";
    if (ownSubjectList != 0)
        text += FormatCommand("<PRZEDM_LISTA_EDYTUJ ID_PRZEDM_LISTA=\"%ld\" TYP=\"%d\" ID_KLIENT=\"%ld\" "
                              "ID_OKRES=\"%ld\"/>\n",
                              ownSubjectList, int(SubjectListExam), registerList, period);
    else
        text +=
            FormatCommand("<PRZEDM_LISTA_NOWA TYP=\"%d\" ID_OKRES=\"%ld\"/>\n", int(SubjectListExam), period);
    for (int i = 0; i < subjectTable.GetIndexCount(); ++i)
    {
        wxXmlNode* row = subjectTable.RowAt(i);
        wxString line = "<PRZEDMIOT";
        for (const char* field : SZK_LOCAL::kSubjectFields)
            line += FormatCommand(" %s=\"%s\"", wxString(field), subjectTable.GetFieldOfRow(row, field));
        text += line + " />\n";
    }
    return text + "</PRZEDM_LISTA>\n";
}

wxString TFEgzZawodGrupa::GradeLines(int row, const wxString&)
{
    wxString lines;
    // Each column gets a line, and an empty cell one with an empty OCENA, so a cleared result is
    // sent as well.
    for (size_t j = 0; j < columns.GetCount(); ++j)
    {
        const TGradeColumn* c = columns.Item(j);
        lines +=
            FormatCommand("<OCENA ID_PRZEDMIOT=\"%ld\" PRZEDM_TYP=\"%d\" OCENA=\"%s\" TYP_OCENY=\"%d\"/>\n",
                          c->subjectId, c->partKind, CellToValue(row, int(j)), c->gradeType);
    }
    return lines;
}
} // namespace szk
