/*
 * Holds the rules of the exam grids apart from any window: which columns exist, which code each
 * one stores under, how cell text becomes a stored value and how the grid is printed. Every column
 * specification joins a caption, a code, a grade type and a width. The codes, not the column
 * positions, identify the data, so VocationalColumns and VocationalCodeMoves must use the same
 * numbering. Cell conversion depends on the grade type, and its blank choice matches the entries
 * offered for selection.
 */
#include "grades/exams/ExamGridRules.h"

#include "controls/ListExports.h"
#include "core/GradeCodes.h"

#include <algorithm>
#include <cmath>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
const wchar_t* const kSemesters[] = {L"sem.I", L"sem.II", L"sem.III", L"sem.IV", L"sem.V", L"sem.VI"};

// A part with its written result and six semester grades from `firstCode`.
void AddSemesters(std::vector<TExamColumnSpec>& columns, long firstCode)
{
    // Adds the semester columns only, with consecutive codes: a firstCode of 4 takes 4 to 9. The
    // caller must leave six codes free.
    for (int s = 0; s < 6; ++s)
        columns.push_back({kSemesters[s], firstCode + s, kGradeTypeScale, 80});
}

std::vector<TExamColumnSpec> BuildMaturaColumns()
{
    std::vector<TExamColumnSpec> c;
    c.push_back({L"Zgłoszony", 1, kGradeTypeYesNo, 80});
    c.push_back({L"j.polski ustny", 2, kGradeTypeWhole, 80});
    c.push_back({L"j.polski pisemny", 3, kGradeTypePercent, 80});
    AddSemesters(c, 4);
    // Code 35 stands between 9 and 10, so the order on screen does not follow the codes, and
    // neither can be worked out from the other.
    c.push_back({L"język obcy", 35, kGradeTypeLanguageChoice, 80});
    c.push_back({L"j.obcy ustny", 10, kGradeTypeWhole, 80});
    c.push_back({L"j.obcy pisemny", 11, kGradeTypePercent, 80});
    AddSemesters(c, 12);
    c.push_back({L"matematyka pis.", 18, kGradeTypePercent, 80});
    AddSemesters(c, 19);
    c.push_back({L"wybrany przedmiot", 25, kGradeTypeSubjectChoice, 150});
    c.push_back({L"pisemny", 26, kGradeTypePercent, 80});
    AddSemesters(c, 27);
    c.push_back({L"frekwencja", 33, kGradeTypePercent, 80});
    c.push_back({L"udział-fakultety", 34, kGradeTypeYesNo, 80});
    return c;
}

// Position (1-based) of the subject in the list; 0 when absent.
int PositionOf(const std::vector<long>& subjects, long id)
{
    for (size_t i = 0; i < subjects.size(); ++i)
        if (subjects[i] == id)
            return int(i) + 1;
    return 0;
}
} // namespace SZK_LOCAL
} // namespace

long MaturaTermCode(int part, int term)
{
    // Each part takes three consecutive codes: part 2, term 1 is the first code plus 7. A term
    // outside 0 to 2 would run into a neighbouring part.
    return kMaturaTermFirstCode + 3 * part + term;
}

const std::vector<TExamColumnSpec>& MaturaColumns()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<TExamColumnSpec> columns = SZK_LOCAL::BuildMaturaColumns();
    return columns;
}

std::vector<TExamColumnSpec> VocationalColumns(const std::vector<TExamSubject>& subjects)
{
    std::vector<TExamColumnSpec> c;
    c.push_back({L"Zgłoszony", kVocationalRegisteredCode, kGradeTypeYesNo, 80});
    const int shown = std::min<int>(int(subjects.size()), kVocationalSubjectColumns);
    // The code is ten times the zero-based semester plus the subject's position: semester 1,
    // subject 3 gives 13. This holds for at most ten subjects, as an eleventh in semester 0 would
    // get 11, the first code of semester 1.
    for (int semester = 0; semester < 4; ++semester)
        for (int k = 1; k <= shown; ++k)
            c.push_back({wxString::Format(L"%s\n%s", SZK_LOCAL::kSemesters[semester], subjects[k - 1].name),
                         10L * semester + k, subjects[k - 1].gradeType, 80});
    c.push_back({L"egzamin\npisemny", 41, kGradeTypeScale, 80});
    c.push_back({L"egzamin\nprakt.", 42, kGradeTypeScale, 80});
    c.push_back({L"średnia\nfrekwencja", 43, kGradeTypePercent, 80});
    c.push_back({L"udział\nfakultety", 44, kGradeTypeYesNo, 80});
    return c;
}

// Maps each old column code to its new one after the subject list changes, with 0 for a subject
// that was removed or pushed past the shown columns. If two shown subjects swap places, 1 becomes
// 2 and 2 becomes 1, so the moves must be applied together, not one after another. Codes from 41
// up do not depend on subjects and are not in the map.
std::map<long, long> VocationalCodeMoves(const std::vector<long>& before, const std::vector<long>& after)
{
    std::map<long, long> moves;
    const int shown = std::min<int>(int(before.size()), kVocationalSubjectColumns);
    for (int k = 1; k <= shown; ++k)
    {
        const int now = SZK_LOCAL::PositionOf(after, before[k - 1]);
        for (int semester = 0; semester < 4; ++semester)
            moves[10L * semester + k] =
                now >= 1 && now <= kVocationalSubjectColumns ? 10L * semester + now : 0;
    }
    return moves;
}

wxString ExamRowLabel(int row, const wxString& surname, const wxString& firstName)
{
    return wxString::Format(L"%ld. %s %s", long(row) + 1, surname, firstName);
}

bool IsStruckOffStatus(const wxString& status)
{
    return status == L"2";
}

// The last entry, a single space, is the blank choice, which ExamCellToValue turns into an empty
// value. Types without a fixed set of entries give an empty string.
wxString ExamChoiceEntries(int gradeType)
{
    switch (gradeType)
    {
    case kGradeTypeScale:
        return L"1,2,3,4,5,6, ";
    case kGradeTypePassFail:
        return L"Z,N, ";
    case kGradeTypeYesNo:
        return L"T,N, ";
    default:
        return wxString();
    }
}

wxString ExamCellToValue(const wxString& text, int gradeType, const TExamNameLookup& lookup)
{
    if (text.empty() || text == L" ")
        return wxString();
    if (gradeType == kGradeTypePercent)
    {
        // Percentages are stored as whole hundredths. Adding 0.5 before the floor guards against
        // binary fractions: 0.29 times 100 comes out just under 29 and would otherwise be cut to
        // 28.
        const double hundredths = std::floor(GradeNumberOf(text) * 100.0 + 0.5);
        return wxString::Format(L"%d", int(hundredths));
    }
    if ((gradeType == kGradeTypeSubjectChoice || gradeType == kGradeTypeLanguageChoice) && lookup)
    {
        wxString value;
        // A name the lookup does not know falls through to the general conversion below.
        if (lookup(gradeType, text, value))
            return value;
    }
    return GradeStoredValue(text, gradeType);
}

wxString ExamGridPrintPage(const wxString& title, const wxString& period,
                           const std::vector<wxString>& captions, const std::vector<wxString>& rowLabels,
                           const std::vector<std::vector<wxString>>& cells)
{
    std::vector<wxString> head{L"Lp.", L"Uczeń"};
    for (const wxString& caption : captions)
    {
        wxString flat = caption;
        // Captions of the vocational grid contain line breaks for the screen; in print they become
        // spaces.
        flat.Replace(L"\n", L" ");
        head.push_back(flat);
    }
    wxString table = ListExportHtmlTableHead(head);
    for (size_t r = 0; r < cells.size(); ++r)
    {
        // Rows without a label are still printed, with an empty name cell.
        wxString label = r < rowLabels.size() ? rowLabels[r] : wxString();
        // The label's own running number is the row's first cell.
        const int dot = label.Find(L". ");
        // Cuts "3. " from the label made by ExamRowLabel, but only when digits alone precede the
        // dot, so other labels stay whole.
        if (dot != wxNOT_FOUND && label.Left(dot).IsNumber())
            label = label.Mid(dot + 2);
        std::vector<wxString> row{wxString::Format(L"%d", int(r) + 1), label};
        row.insert(row.end(), cells[r].begin(), cells[r].end());
        table += ListExportHtmlRow(row);
    }
    table += ListExportHtmlTableEnd();
    wxString page = ListExportHtmlPage(table);
    // Puts the heading at the first marker only; a page without the marker is returned without a
    // heading.
    page.Replace(L"<!--NAGLOWEK-->",
                 L"<h3>" + ListExportHtmlText(title) + L"</h3><p>" + ListExportHtmlText(period) + L"</p>",
                 false);
    return page;
}
} // namespace szk
