// The consistency rules of a pupil's certificate additional data, run in a
// fixed order over the texts the form shows; the first rule that fails names
// the input to correct and its message.
#pragma once
#include <array>
#include <wx/string.h>

namespace szk
{
// The four texts of an exam line: kind, subject name, grade, entered date.
using TExamLineTexts = std::array<wxString, 4>;
inline constexpr int kExamLineCount = 6;
using TExamLinesTexts = std::array<TExamLineTexts, kExamLineCount>;

struct TQualificationEntries
{
    long type = 0; // id of the exam kind, 0 none
    wxString number, body, name;
};

struct TCertificateEntries
{
    std::array<wxString, 3> extraName, extraGrade, otherName, otherGrade;
    wxString hoursTotal, hoursUnexcused;
    TExamLinesTexts examLines;
    wxString resolutionDate, resolutionResult;
    std::array<TQualificationEntries, 2> qualification;
};

enum class TCertificateInput
{
    None,
    ExtraGrade,
    ExtraName,
    OtherGrade,
    OtherName,
    HoursTotal,
    HoursUnexcused,
    ExamLine,
    ExamDate,
    ResolutionResult,
    ResolutionDate,
    QualificationType,
    QualificationNumber,
    QualificationName
};

struct TCertificateFinding
{
    TCertificateInput input = TCertificateInput::None;
    int index = 0; // row 0-2, exam line 0-5 or qualification section 0-1
    wxString message;
    bool Failed() const { return input != TCertificateInput::None; }
};

// The first exam line in use with an empty text (0-based), -1 when none.
int FirstIncompleteExamLine(const TExamLinesTexts& lines);
wxString IncompleteExamLineMessage(int line);

TCertificateFinding CheckQualificationExam(const TQualificationEntries& exam, int section);
TCertificateFinding CheckCertificateEntries(const TCertificateEntries& entries);
} // namespace szk
