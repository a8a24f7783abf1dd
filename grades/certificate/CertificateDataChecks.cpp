/*
 * Checks the entries of the certificate form and answers with a finding; a default finding means
 * that every rule passed. CheckCertificateEntries goes through name and grade pairs, hours, exam
 * lines, the resolution and then both qualification sections, which it hands to
 * CheckQualificationExam. Each rule returns at once, so a later rule can rely on what the earlier
 * ones have settled, and moving a rule changes which message the user meets first. Nothing is
 * modified or kept between calls.
 */
#include "grades/certificate/CertificateDataChecks.h"
#include "core/DateFormat.h"
#include "core/TextHelpers.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
TCertificateFinding Fail(TCertificateInput input, int index, const wxString& message)
{
    return TCertificateFinding{input, index, message};
}

// A day that exists, in the operator's format ("31-02-2026" does not).
bool IsDayOrEmpty(const wxString& text)
{
    wxDateTime day;
    // Empty passes because completeness is judged by other rules; only the success of the parse
    // matters, the parsed day is dropped.
    return text.empty() || ParseSessionDate(day, text);
}
} // namespace SZK_LOCAL
} // namespace

int FirstIncompleteExamLine(const TExamLinesTexts& lines)
{
    for (int i = 0; i < kExamLineCount; ++i)
    {
        // A line is incomplete when some but not all of its four texts are filled. An unused line
        // leaves any false and is skipped; a line with a kind and a grade but no name ends with
        // any true and all false, and its index is returned.
        bool any = false, all = true;
        for (const wxString& text : lines[i])
        {
            any = any || !text.empty();
            all = all && !text.empty();
        }
        if (any && !all)
            return i;
    }
    return -1;
}

wxString IncompleteExamLineMessage(int line)
{
    return wxString::Format(L"Dane dotyczące egzaminu muszą być kompletne (linia %d)", line + 1);
}

TCertificateFinding CheckQualificationExam(const TQualificationEntries& exam, int section)
{
    // Messages count sections from 1 while the finding keeps the 0-based index, so section 0 is
    // shown as 1.
    const int n = section + 1;
    // Type 0 means that no kind was chosen, so a single text typed beside it is enough to fail;
    // with all three texts empty the section is unused and passes.
    if ((!exam.number.empty() || !exam.body.empty() || !exam.name.empty()) && exam.type == 0)
        return SZK_LOCAL::Fail(TCertificateInput::QualificationType, section,
                               wxString::Format(_(L"Należy podać typ egzaminu kwalifikacyjnego (%d)"), n));
    // Types 1 and 2 need both number and name, but not body. The finding points to the number
    // input even when only the name is missing.
    if ((exam.type == 1 || exam.type == 2) && (exam.number.empty() || exam.name.empty()))
        return SZK_LOCAL::Fail(
            TCertificateInput::QualificationNumber, section,
            wxString::Format(_(L"Dane dotyczące egzaminu kwalifikacyjnego (%d) muszą być kompletne"), n));
    // Types 3 to 6 need just the name. A type outside 0 to 6 matches none of these rules and
    // passes.
    if (exam.type >= 3 && exam.type <= 6 && exam.name.empty())
        return SZK_LOCAL::Fail(TCertificateInput::QualificationName, section,
                               wxString::Format(_(L"Należy podać nazwę egzaminu kwalifikacyjnego (%d)"), n));
    // Type 3 stands for an exam that was not taken, so a number or body contradicts it. The name
    // is known to be filled here, as the rule above has refused an empty one.
    if (exam.type == 3 && (!exam.number.empty() || !exam.body.empty()))
        return SZK_LOCAL::Fail(
            TCertificateInput::QualificationNumber, section,
            wxString::Format(
                _(L"Jeśli słuchacz nie przystąpił do egzaminu, to nie można podawać danych egzaminu (%d)"),
                n));
    return {};
}

TCertificateFinding CheckCertificateEntries(const TCertificateEntries& e)
{
    using SZK_LOCAL::Fail;
    // Each direction of a pair runs over all three rows before the next begins, so a missing grade
    // in row 2 is reported ahead of a missing name in row 0.
    for (int i = 0; i < 3; ++i)
        if (!e.extraName[i].empty() && e.extraGrade[i].empty())
            return Fail(TCertificateInput::ExtraGrade, i,
                        _(L"Jeśli wypełnione jest pole dotyczące dodatkowych zajęć edukacyjnych, to należy "
                          L"podać również ocenę"));
    for (int i = 0; i < 3; ++i)
        if (!e.extraGrade[i].empty() && e.extraName[i].empty())
            return Fail(TCertificateInput::ExtraName, i,
                        _(L"Jeśli wypełnione jest pole dotyczące oceny za dodatkowe zajęcia edukacyjne, to "
                          L"należy podać również ich nazwę"));
    for (int i = 0; i < 3; ++i)
        if (!e.otherName[i].empty() && e.otherGrade[i].empty())
            return Fail(TCertificateInput::OtherGrade, i,
                        _(L"Jeśli wypełnione jest pole dotyczące innych zajęć edukacyjnych, to należy podać "
                          L"również ocenę"));
    for (int i = 0; i < 3; ++i)
        if (!e.otherGrade[i].empty() && e.otherName[i].empty())
            return Fail(TCertificateInput::OtherName, i,
                        _(L"Jeśli wypełnione jest pole dotyczące oceny za inne zajęcia edukacyjne, to należy "
                          L"podać również ich nazwę"));
    const long total = StrToLongOrZero(e.hoursTotal);
    const long unexcused = StrToLongOrZero(e.hoursUnexcused);
    if (total < 0)
        return Fail(TCertificateInput::HoursTotal, 0, _(L"Liczba godzin opuszczonych nie może być ujemna"));
    if (unexcused < 0)
        return Fail(TCertificateInput::HoursUnexcused, 0,
                    _(L"Liczba godzin opuszczonych nieusprawiedliwionych nie może być ujemna"));
    // Equal counts pass: 10 unexcused hours out of 10 are accepted, 11 out of 10 are not.
    if (unexcused > total)
        return Fail(TCertificateInput::HoursUnexcused, 0,
                    _(L"Liczba godzin opuszczonych nieusprawiedliwionych nie może być większa niż łączna "
                      L"ilość godzin opuszczonych"));
    // Completeness goes before the dates: once it passes, each line is either full or unused, so
    // an empty date in the next loop can only belong to an unused line.
    const int line = FirstIncompleteExamLine(e.examLines);
    if (line >= 0)
        return Fail(TCertificateInput::ExamLine, line, IncompleteExamLineMessage(line));
    for (int i = 0; i < kExamLineCount; ++i)
        if (!SZK_LOCAL::IsDayOrEmpty(e.examLines[i][3]))
            return Fail(TCertificateInput::ExamDate, i,
                        wxString::Format(_(L"Niepoprawna data egzaminu (linia %d)"), i + 1));
    if (!e.resolutionDate.empty() && e.resolutionResult.empty())
        return Fail(TCertificateInput::ResolutionResult, 0,
                    _(L"Jeśli wypełnione jest pole uchwały rady pedagogicznej, to należy podać również jej "
                      L"wynik"));
    if (!e.resolutionResult.empty() && e.resolutionDate.empty())
        return Fail(TCertificateInput::ResolutionDate, 0,
                    _(L"Jeśli wypełnione jest pole dotyczące wyniku uchwały rady pedagogicznej, to należy "
                      L"podać również jej datę"));
    // By now the date and the result are both filled or both empty, and an empty date passes.
    if (!SZK_LOCAL::IsDayOrEmpty(e.resolutionDate))
        return Fail(TCertificateInput::ResolutionDate, 0, _(L"Niepoprawna data uchwały rady pedagogicznej"));
    for (int section = 0; section < 2; ++section)
    {
        TCertificateFinding finding = CheckQualificationExam(e.qualification[section], section);
        if (finding.Failed())
            return finding;
    }
    return {};
}
} // namespace szk
