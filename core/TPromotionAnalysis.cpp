/*
 * Decides whether a pupil is promoted, from the subjects' flags, the pupil's grade rows and the
 * attendance. ReadSubjects turns the subject table into flags, and PupilRows indexes grade rows by
 * subject and kind. AnalyseRows looks up each required grade, adds the outcomes to member counts,
 * and Decide turns the counts into a result and a state. The analysis does not reset those counts,
 * so each pupil needs an object whose counts are fresh. Lookups also move the current row of the
 * grades table.
 */
#include "core/TPromotionAnalysis.h"

#include "core/GradeCodes.h"
#include "core/TEngineRecordset.h"
#include "core/TextHelpers.h"
#include "core/XmlHelpers.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <utility>
#include <vector>
#include <wx/intl.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// A subject's attendance grade sits among the grade rows under the subject number plus this
// offset: for subject 12 it is looked up as 100012, kind 1.
constexpr long kAttendanceKeyOffset = 100000;
// Only a value below this fails: 49.9 counts as a failure, 50 does not.
constexpr double kAttendanceThreshold = 50.0;

// The parts after the subject's own grade: kind, "exists" flag, "counts" flag.
struct CountedPart
{
    int kind;
    const char* exists;
    const char* counts;
};
// The kind is both the lookup key in the grade rows and, less 2, the bit in Subject::parts: kind 2
// is bit 0, kind 6 is bit 4. Kinds below 2 would make that shift negative; kind 1 is the subject's
// own grade.
constexpr CountedPart kOtherParts[] = {
    {2, "ZALICZENIE", "ZAL_PROMOCJA"},
    {3, "EGZAMIN", "EGZAMIN_PROMOCJA"},
    {4, "EGZAMIN_PISEMNY", "EGZ_PISEMNY_PROMOCJA"},
    {5, "EGZAMIN_LACZNA", "EGZ_LACZNA_PROMOCJA"},
    {6, "PRACA_KONCOWA", "PRACA_PROMOCJA"},
};

// Text that is no number gives 0, which callers cannot tell from a real 0.
long AsLong(const wxString& text)
{
    // Ids and codes are plain digits, read here: a sheet reads thousands.
    if (long digits = 0; szk::ReadPlainDigits(text, digits))
        return digits;
    long value = 0;
    return text.ToLong(&value) ? value : 0;
}

// One pupil's grade rows as ReadGrades groups them.
class PupilGrades
{
public:
    // Both arguments are kept by reference and must outlive this object. With a field formatter
    // set, the column numbers stay 0, which sends PassState to the reading by name.
    PupilGrades(TEngineRecordset& table, const TPromotionAnalysis::PupilRows& own) : table(table), own(own)
    {
        // A pupil's grades are read by column number, found once; cells
        // that are formatted are read by name.
        static const wxString type(L"TYP_OCENY"), grade(L"OCENA");
        if (!table.fieldFormatter)
        {
            typeAt = table.GetColumnIndex(type);
            gradeAt = table.GetColumnIndex(grade);
        }
    }

    bool Empty() const { return own.first == nullptr; }
    wxXmlNode* First() const { return own.first; }

    // -1 without a grade, as FindGradePassState.
    int PassState(long subject, int kind)
    {
        wxXmlNode* row = Find(subject, kind);
        if (!row)
            return -1;
        table.SetCurrentRow(row);
        // One missing column is enough to fall back to reading both fields by name.
        if (typeAt > 0 && gradeAt > 0)
        {
            // Read as stored unless a cell holds an escape.
            const wxString& type = table.StoredCellAt(typeAt, typeBuffer);
            const wxString& grade = table.StoredCellAt(gradeAt, gradeBuffer);
            // Text without '&' holds no escape, so the stored cells can be used without making
            // unescaped copies.
            if (type.find('&') == wxString::npos && grade.find('&') == wxString::npos)
                return GradePassStateOf(type, grade);
            return GradePassStateOf(XmlUnescape(type), XmlUnescape(grade));
        }
        return GradePassState(table);
    }

    wxString Text(long subject, int kind)
    {
        // A missing grade gives empty text, so a comparison with a given grade text simply fails.
        wxXmlNode* row = Find(subject, kind);
        if (!row)
            return wxString();
        table.SetCurrentRow(row);
        return GradeDisplayText(table);
    }

private:
    wxXmlNode* Find(long subject, int kind) const { return own.Find(subject, kind); }

    TEngineRecordset& table;
    const TPromotionAnalysis::PupilRows& own;
    int typeAt = 0, gradeAt = 0;
    wxString typeBuffer, gradeBuffer;
};

void AddPupilRows(TEngineRecordset& table, const std::vector<wxXmlNode*>& rows,
                  TPromotionAnalysis::PupilRows& own)
{
    static const wxString subject("ID_PRZEDMIOT"), part("PRZEDM_TYP");
    for (wxXmlNode* row : rows)
    {
        // Taken before Order sorts the rows, so it is the pupil's first row in table order, not
        // the one with the lowest key. It stays null when there are no rows.
        if (!own.first)
            own.first = row;
        own.rows.push_back({{AsLong(table.GetFieldOfRow(row, subject, TFieldNameKind::Original)),
                             AsLong(table.GetFieldOfRow(row, part, TFieldNameKind::Original))},
                            row});
    }
    // Find searches by halves and depends on this sorting.
    own.Order();
}

double AsNumber(const wxString& text)
{
    double value = 0;
    wxString t = text;
    // ToCDouble expects a dot whatever the locale, so "49,5" becomes 49.5. Text that cannot be
    // read gives 0, which the attendance check then treats as below the threshold.
    t.Replace(",", ".");
    return t.ToCDouble(&value) ? value : 0;
}
} // namespace SZK_LOCAL
} // namespace

TPromotionAnalysis::Subjects TPromotionAnalysis::ReadSubjects(TEngineRecordset& subjects)
{
    // The fields by column number, found once; a table whose cells are
    // formatted, or a column it lacks, is read by name.
    constexpr size_t kPartCount = std::size(SZK_LOCAL::kOtherParts);
    static const wxString id("ID_PRZEDMIOT"), grade("OCENA_PROMOCJA"), attendance("FREKWENCJA");
    static const std::vector<std::pair<wxString, wxString>> partNames = []
    {
        std::vector<std::pair<wxString, wxString>> names;
        for (const auto& part : SZK_LOCAL::kOtherParts)
            names.emplace_back(part.exists, part.counts);
        return names;
    }();
    // 0 stands for "read by name" and is also what a formatted table gets, so that read goes
    // through GetField there.
    auto at = [&subjects](const wxString& name)
    { return subjects.fieldFormatter ? 0 : subjects.GetColumnIndex(name); };
    auto read = [&subjects](int number, const wxString& name)
    { return number > 0 ? subjects.GetFieldAt(number) : subjects.GetField(name); };
    const int idAt = at(id), gradeAt = at(grade), attendanceAt = at(attendance);
    std::pair<int, int> partAt[kPartCount];
    for (size_t i = 0; i < kPartCount; ++i)
        partAt[i] = {at(partNames[i].first), at(partNames[i].second)};
    Subjects out;
    for (subjects.First(); !subjects.Eof(); subjects.Next())
    {
        Subject subject;
        subject.id = read(idAt, id);
        subject.number = SZK_LOCAL::AsLong(subject.id);
        subject.grade = read(gradeAt, grade) == "1";
        subject.attendance = read(attendanceAt, attendance) == "1";
        // A part is required only when it both exists and counts. With kinds 2 and 4 required,
        // parts is 1 + 4 = 5.
        for (size_t i = 0; i < kPartCount; ++i)
            if (read(partAt[i].first, partNames[i].first) == "1" &&
                read(partAt[i].second, partNames[i].second) == "1")
                subject.parts |= 1u << (SZK_LOCAL::kOtherParts[i].kind - 2);
        out.push_back(std::move(subject));
    }
    return out;
}

int TPromotionAnalysis::Analyse(long pupilId, long overallAttendance, TEngineRecordset& subjects,
                                TEngineRecordset& grades, TEngineRecordset* attendance)
{
    return Analyse(pupilId, overallAttendance, ReadSubjects(subjects), grades, attendance);
}

// The stable sort keeps rows of equal key in table order, so the duplicates removed afterwards are
// the later ones. Keys (7,1) A, (3,1) B, (7,1) C end as B, A.
void TPromotionAnalysis::PupilRows::Order()
{
    const auto byKey = [](const auto& a, const auto& b) { return a.first < b.first; };
    std::stable_sort(rows.begin(), rows.end(), byKey);
    rows.erase(std::unique(rows.begin(), rows.end(),
                           [](const auto& a, const auto& b) { return a.first == b.first; }),
               rows.end());
}

// Needs rows in the order Order leaves them; null when the pupil has no such grade.
wxXmlNode* TPromotionAnalysis::PupilRows::Find(long subject, long kind) const
{
    const std::pair<long, long> key(subject, kind);
    const auto at = std::lower_bound(rows.begin(), rows.end(), key,
                                     [](const auto& row, const auto& wanted) { return row.first < wanted; });
    return at != rows.end() && at->first == key ? at->second : nullptr;
}

// Groups the whole table in one go, so that analysing many pupils does not filter it again for
// each. The result points at nodes of this table and is good only while they exist.
TPromotionAnalysis::GradeRows TPromotionAnalysis::ReadGrades(TEngineRecordset& grades)
{
    GradeRows out;
    for (const auto& [pupil, rows] : grades.RowsByColumn("ID_KLIENT"))
        SZK_LOCAL::AddPupilRows(grades, rows, out[SZK_LOCAL::AsLong(pupil)]);
    return out;
}

int TPromotionAnalysis::Analyse(long pupilId, long overallAttendance, const Subjects& subjects,
                                TEngineRecordset& grades, TEngineRecordset* attendance)
{
    PupilRows own;
    SZK_LOCAL::AddPupilRows(grades, grades.RowsWhere("ID_KLIENT", wxString::Format("%ld", pupilId)), own);
    return AnalyseRows(pupilId, overallAttendance, subjects, grades, own, attendance);
}

int TPromotionAnalysis::Analyse(long pupilId, long overallAttendance, const Subjects& subjects,
                                TEngineRecordset& grades, const GradeRows& byPupil,
                                TEngineRecordset* attendance)
{
    // A pupil without grade rows gets this empty set and ends as incomplete. Being static, it can
    // be passed on by reference like a found entry.
    static const PupilRows none;
    const auto at = byPupil.find(pupilId);
    return AnalyseRows(pupilId, overallAttendance, subjects, grades, at == byPupil.end() ? none : at->second,
                       attendance);
}

// The rows must belong to the grades table given, since they are made its current row. A return
// before Decide leaves the counts and state as they stand at that point.
int TPromotionAnalysis::AnalyseRows(long pupilId, long overallAttendance, const Subjects& subjects,
                                    TEngineRecordset& grades, const PupilRows& rows,
                                    TEngineRecordset* attendance)
{
    // A zero overallAttendance or a null table turns this check off.
    if (attendance && overallAttendance != 0)
    {
        const wxString pupil = wxString::Format("%ld", pupilId);
        attendance->First();
        while (!attendance->Eof() && attendance->GetField("ID_KLIENT") != pupil)
            attendance->Next();
        // No row for the pupil, or a value starting with a minus, leaves the result undecided
        // without setting a state.
        if (attendance->Eof())
            return kPromotionUndecided;
        const wxString value = attendance->GetField("FREKWENCJA");
        if (value.StartsWith("-"))
            return kPromotionUndecided;
        // The analysis goes on after this failure, because a missing grade found later outranks it
        // in Decide.
        if (SZK_LOCAL::AsNumber(value) < SZK_LOCAL::kAttendanceThreshold)
        {
            state = kPromotionStateOverallAttendance;
            ++attendanceFailCount;
        }
    }

    SZK_LOCAL::PupilGrades own(grades, rows);
    if (own.Empty())
    {
        state = kPromotionStateIncomplete;
        return kPromotionUndecided;
    }
    // The grade list's id is read from the pupil's first row alone.
    grades.SetCurrentRow(own.First());
    gradeLineId = SZK_LOCAL::AsLong(grades.GetField("ID_OCENA_LISTA"));

    for (const Subject& subject : subjects)
    {
        const long subjectId = subject.number;
        if (subject.grade)
            Tally(own.PassState(subjectId, 1), subjectId);
        // A grade shown as "X" exempts the subject from the attendance check. A missing grade does
        // not, as its text is empty.
        if (subject.attendance && own.Text(subjectId, 1) != "X")
        {
            const int pass = own.PassState(subjectId + SZK_LOCAL::kAttendanceKeyOffset, 1);
            // Pass states other than missing and failed, 2 and 3 included, count as nothing here,
            // unlike in Tally.
            if (pass < 0)
                ++attendanceMissingCount;
            else if (pass == 0)
                ++attendanceFailCount;
        }
    }
    for (const auto& part : SZK_LOCAL::kOtherParts)
        for (const Subject& subject : subjects)
            if (subject.parts & (1u << (part.kind - 2)))
                Tally(own.PassState(subject.number, part.kind), subject.number);
    return Decide();
}

// Pass state 1 falls to the default and counts nothing. Only failures and additional terms put the
// subject into failingSubjects, which stays sorted and without duplicates. The counts go by grade,
// not by subject: one failed in its own grade and its exam adds 2 to failCount but one entry to
// the list.
void TPromotionAnalysis::Tally(int passState, long subjectId)
{
    switch (passState)
    {
    case -1:
        ++missingCount;
        return;
    case 2:
        ++notClassifiedCount;
        return;
    case 0:
        ++failCount;
        break;
    case 3:
        ++additionalTermCount;
        break;
    default:
        return;
    }
    const auto at = std::lower_bound(failingSubjects.begin(), failingSubjects.end(), subjectId);
    if (at == failingSubjects.end() || *at != subjectId)
        failingSubjects.insert(at, subjectId);
}

// The order of the tests is the ranking: missing data, attendance, not classified, fails,
// additional terms. One fail with one additional term therefore gives the one-fail state.
int TPromotionAnalysis::Decide()
{
    if (missingCount > 0 || attendanceMissingCount > 0)
    {
        state = kPromotionStateIncomplete;
        return kPromotionUndecided;
    }
    if (attendanceFailCount > 0)
    {
        // A state set by the overall attendance check is kept, even when a subject's attendance
        // failed as well.
        if (state != kPromotionStateOverallAttendance)
            state = kPromotionStateSubjectAttendance;
        return kPromotionRefused;
    }
    if (notClassifiedCount > 0)
    {
        state = kPromotionStateNotClassified;
        return kPromotionRefused;
    }
    if (failCount == 1)
    {
        state = kPromotionStateOneFail;
        return kPromotionConditional;
    }
    if (failCount == 2)
    {
        state = kPromotionStateTwoFails;
        return kPromotionConditional;
    }
    if (failCount > 2)
    {
        state = kPromotionStateManyFails;
        return kPromotionRefused;
    }
    if (additionalTermCount > 0)
    {
        state = kPromotionStateAdditionalTerm;
        return kPromotionConditional;
    }
    // Nothing stood in the way, and state is left as it was.
    return kPromotionGranted;
}

wxString PromotionStateText(int state)
{
    switch (state)
    {
    case kPromotionStateNone:
        return wxString();
    case kPromotionStateIncomplete:
        return _("Niepełne dane");
    case kPromotionStateOverallAttendance:
        return _("Frekwencja ogólna");
    case kPromotionStateSubjectAttendance:
        return _("Frekwencja przedmiotu");
    case kPromotionStateNotClassified:
        return _("Nieklasyfikowany");
    case kPromotionStateAdditionalTerm:
        return _("Termin dodatkowy");
    case kPromotionStateOneFail:
        return _("Jedna ocena niedostateczna");
    case kPromotionStateTwoFails:
        return _("Dwie oceny niedostateczne");
    case kPromotionStateManyFails:
        return _("Trzy lub więcej ocen niedostatecznych");
    // A value outside the known states still gets a text, so callers can show the result as it is.
    default:
        return _("Nieznany");
    }
}
} // namespace szk
