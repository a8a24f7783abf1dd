/*
 * Decides where a grade-sheet section goes from what is already printed and on which page it
 * stands. Two paths share the read-only Model. In the group run CheckGradeSheetSection settles the
 * title page and the template, and CheckRule does the rest. For the pupil dialog
 * OfferedGradeSheetSections filters the list and PlanPupilGradeSheetSection places the choice. The
 * plan repeats just part of the offer's conditions, so a section is to be taken from the offer
 * first. Nothing is kept between calls.
 */
#include "grades/gradesheet/GradeSheetRules.h"
#include "core/CommandText.h"
#include "grades/gradesheet/TGradeSheetPages.h"
#include "grades/gradesheet/TGradeSheetSections.h"
#include <algorithm>
#include <initializer_list>
#include <wx/intl.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The rules read the page model by section index.
class Model
{
public:
    Model(const TGradeSheetPages& pages, const TGradeSheetSections& sections)
        : pages(pages), sections(sections)
    {
    }

    const wxString& Name(int i) const { return sections[i].name; }
    // Callers leave the period out to ask whether the section was printed at all, and pass it when
    // only a print for that school period stands in the way.
    bool Printed(int i, long period = 0) const { return pages.IsPrinted(Name(i), period); }
    int LastPageOf(int i) const { return pages.LastPageOf(Name(i)); }
    int CountOnPage(int page) const { return pages.CountOnPage(page); }
    int LastPage() const { return pages.LastPage(); }
    // The first of the sections that is printed, or -1.
    int FirstPrinted(std::initializer_list<int> list) const
    {
        // The order of the list matters: CheckRule names the returned section in its refusal, so
        // the first printed one is the reason the operator reads.
        for (int i : list)
            if (Printed(i))
                return i;
        return -1;
    }
    // The page after the last semestral full page, or 2.
    int AfterFullPages() const
    {
        // A last page of 0 means there is no full page yet, and the results then start on page 2,
        // behind the title page. With full pages up to 4 the answer is 5.
        const int last = LastPageOf(kSectionSemesterFullPage);
        return last != 0 ? last + 1 : 2;
    }
    // The next half of the semestral results: page and whether it is the
    // second half of a page holding one element.
    int NextHalf(bool& secondHalf) const
    {
        // Example: the last half section is on page 3. With one element there the answer is page
        // 3, second half; with two it is page 4, first half.
        const int last = LastPageOf(kSectionSemesterHalf);
        if (last == 0)
        {
            secondHalf = false;
            // Without a half page the results follow the full pages.
            return AfterFullPages();
        }
        // The count is asked by page and not by section, so a complement stored on that page fills
        // it just as a second half does.
        secondHalf = CountOnPage(last) == 1;
        return secondHalf ? last : last + 1;
    }

    // References, not copies: a Model must not outlive the pages and the section table it was made
    // from.
    const TGradeSheetPages& pages;
    const TGradeSheetSections& sections;
};

wxString AlreadyPrinted(const TGradeSheetSections& sections, int i)
{
    return wxString::Format(_(L"Sekcja \"%s\" była już wydrukowana"), sections[i].label);
}

wxString PrintedForPeriod(const TGradeSheetSections& sections, int i)
{
    return wxString::Format(_(L"Sekcja \"%s\" była już wydrukowana dla podanego okresu szkolnego"),
                            sections[i].label);
}

// Half 2 of a section named ABC is stored as ABC#2. PlaceOf later takes the half back out of such
// a name, so both have to agree on the form.
wxString Half(const wxString& name, int half)
{
    return wxString::Format("%s#%d", name, half);
}

// The place of a qualification-exam printout on the page of its element.
wxString PlaceOf(const wxString& elementName)
{
    // Half 1 is the left side and 2 the right; a name with no half counts as a full page.
    const wxString half = GradeSheetSectionHalf(elementName);
    if (half == "1")
        return _(L"Lewa połowa strony");
    if (half == "2")
        return _(L"Prawa połowa strony");
    return _(L"Pełna strona");
}

wxString PlaceField(const wxString& place)
{
    return FormatCommand("<POLE NAZWA=\"TYP_MIEJSCA\" WARTOSC=\"%s\"/>", place);
}

wxString Question(int page)
{
    return wxString::Format(
        _(L"Dodruk na wcześniej wydrukowanej stronie. \nCzy odpowiednia strona (nr: %d) została włożona do "
          L"drukarki?"),
        page);
}

wxString PracticeQuestion()
{
    return _(L"Dodruk na wcześniej wydrukowanej stronie. \nCzy odpowiednia strona (lista praktyk) została "
             L"włożona do drukarki?");
}

// The qualification exam's target: the first element of the first of the
// results sections printed for the period.
const TGradeSheetElement* ExamTarget(const Model& m, long period)
{
    // The order sets the priority: semestral results come before final ones, and within each the
    // half pages before the full pages. A section without an element for the period is passed
    // over.
    for (int i : {kSectionSemesterHalf, kSectionSemesterFullPage, kSectionFinalHalf, kSectionFinalFullPage})
        if (const TGradeSheetElement* e = m.pages.FirstOf(m.Name(i), period))
            return e;
    return nullptr;
}

TGradeSheetPlacement Refuse(const wxString& message)
{
    // allowed keeps its default of false, so the message is all a refusal has to carry.
    TGradeSheetPlacement p;
    p.message = message;
    return p;
}

TGradeSheetPlacement Allow(const wxString& message, const wxString& name, int page)
{
    TGradeSheetPlacement p;
    p.allowed = true;
    p.message = message;
    p.elementName = name;
    p.page = page;
    return p;
}

// Expects that CheckGradeSheetSection has already bounded the index, dealt with the title page and
// matched the template. In most cases the sections that rule this one out are tested first, then
// the period, and the page is worked out last. Nothing is recorded here, so a section printed in
// the meantime counts only once it is in the pages passed in.
TGradeSheetPlacement CheckRule(const Model& m, int s, long period)
{
    const TGradeSheetSections& t = m.sections;
    const wxString blank = _(L"Włóż pustą kartkę");
    const auto insertPage = [](int page) { return wxString::Format(_(L"Włóż stronę nr %d"), page); };
    // The range test needs the note sections to have consecutive indexes. A note goes onto the
    // title page sheet and is printed once, whatever the period.
    if (s >= kSectionFirstNote && s <= kSectionLastNote)
    {
        if (m.Printed(s))
            return Refuse(AlreadyPrinted(t, s));
        return Allow(_(L"Włóż stronę tytułową"), wxString(), 0);
    }
    switch (s)
    {
    case kSectionSemesterFullPage:
        // A template page of 1 or more fixes the place, so the section can be printed a single
        // time, for whichever period. Without one it repeats, once for each period, and every
        // print goes behind the last full page: with pages 2 and 3 taken, the next is 4.
        if (t[s].page >= 1)
        {
            const int printed = m.FirstPrinted(
                {kSectionSemesterFullPage, kSectionSemesterHalf, kSectionFinalHalf, kSectionPracticeFull});
            if (printed >= 0)
                return Refuse(AlreadyPrinted(t, printed));
            return Allow(blank, wxString(), t[s].page);
        }
        else
        {
            const int printed =
                m.FirstPrinted({kSectionFinalHalf, kSectionFinalFullPage, kSectionPracticeFull});
            if (printed >= 0)
                return Refuse(AlreadyPrinted(t, printed));
            const int page = m.AfterFullPages();
            if (m.Printed(s, period))
                return Refuse(PrintedForPeriod(t, s));
            return Allow(blank, m.Name(s), page);
        }
    case kSectionSemesterHalf:
    {
        // These sections close the semestral halves for all periods; the test after them rules out
        // just a period that already has its half.
        const int printed =
            m.FirstPrinted({kSectionFinalHalf, kSectionSemesterComplement, kSectionPracticeFull});
        if (printed >= 0)
            return Refuse(AlreadyPrinted(t, printed));
        if (m.Printed(s, period))
            return Refuse(PrintedForPeriod(t, s));
        bool second = false;
        const int page = m.NextHalf(second);
        // With one element on page 3 the operator puts page 3 back and the element is named with
        // #2. With two there, a blank sheet becomes page 4 and the name gets #1.
        if (second)
            return Allow(wxString::Format(_(L"Włóż strone nr %d"), page), Half(m.Name(s), 2), page);
        return Allow(blank, Half(m.Name(s), 1), page);
    }
    case kSectionSemesterComplement:
    {
        if (m.Printed(kSectionFinalHalf))
            return Refuse(AlreadyPrinted(t, kSectionFinalHalf));
        if (!m.Printed(kSectionSemesterHalf))
            return Refuse(
                _(L"Dopełnienie nie może być wydrukowane - wyniki klasyfikacji semestralnej nie były "
                  L"drukowane"));
        // The half section is known to be printed by now, so 0 here means its elements give no
        // page number, which is a different refusal from a missing print.
        const int last = m.LastPageOf(kSectionSemesterHalf);
        if (last == 0)
            return Refuse(_(L"Dopełnienie nie może być wydrukowane - błąd określenia ostatniej strony"));
        // The complement fills the free half of the last half page, so exactly one element has to
        // be there. Two mean that nothing is left to fill.
        if (m.CountOnPage(last) != 1)
            return Refuse(_(L"Dopełnienie nie może być wydrukowane - strony są pełne"));
        return Allow(insertPage(last), m.Name(s), last);
    }
    case kSectionFinalHalf:
    {
        // The section's own index is in the list because final results are printed once for a
        // pupil; the period plays no part.
        const int printed = m.FirstPrinted(
            {kSectionFinalHalf, kSectionFinalComplement, kSectionFinalFullPage, kSectionSemesterComplement});
        if (printed >= 0)
            return Refuse(AlreadyPrinted(t, printed));
        const int last = m.LastPageOf(kSectionSemesterHalf);
        // The full practice section is numbered behind the last page, so once it is printed the
        // final half can't open a new page and must use a free half before it. Example: one
        // semestral half on page 3 and practice on page 4 put the final half on page 3 as #2; with
        // page 3 full it is refused.
        const bool halfFree = last != 0 && m.CountOnPage(last) == 1;
        if (m.Printed(kSectionPracticeFull))
        {
            if (!halfFree)
                return Refuse(AlreadyPrinted(t, kSectionPracticeFull));
            return Allow(insertPage(last), Half(m.Name(s), 2), last);
        }
        bool second = false;
        // Final halves go on in the sequence of the semestral ones, so an odd last semester shares
        // its sheet with the final results.
        const int page = m.NextHalf(second);
        if (second)
            return Allow(insertPage(page), Half(m.Name(s), 2), page);
        return Allow(blank, Half(m.Name(s), 1), page);
    }
    case kSectionFinalComplement:
    {
        if (!m.Printed(kSectionFinalHalf))
            return Refuse(
                _(L"Dopełnienie nie może być wydrukowane - wyniki klasyfikacji końcowej nie były drukowane"));
        const int last = m.LastPageOf(kSectionFinalHalf);
        if (last == 0)
            return Refuse(_(L"Dopełnienie nie może być wydrukowane - błąd określenia ostatniej strony"));
        // If the final half took the second half of a semestral page, that page already holds two
        // elements and needs no complement. One that opened its own page leaves a half to fill.
        if (m.CountOnPage(last) != 1)
            return Refuse(_(L"Dopełnienie nie może być wydrukowane - strony są pełne"));
        return Allow(insertPage(last), m.Name(s), last);
    }
    case kSectionFinalFullPage:
    {
        const int printed =
            m.FirstPrinted({kSectionFinalHalf, kSectionFinalComplement, kSectionFinalFullPage});
        if (printed >= 0)
            return Refuse(AlreadyPrinted(t, printed));
        const int h = m.LastPageOf(kSectionSemesterHalf), f = m.LastPageOf(kSectionSemesterFullPage);
        // Final results follow whichever kind of semestral page comes last: half pages up to 4 and
        // full pages up to 2 give page 5.
        const int most = std::max(h, f);
        const bool practice = m.Printed(kSectionPracticeFull);
        if (practice)
        {
            if (most == 0 || h <= f)
                return Refuse(AlreadyPrinted(t, kSectionPracticeFull));
            if (m.CountOnPage(most) != 2)
                return Refuse(_(L"Ostatnia strona dla klasyfikacji semestralnej nie jest dopełniona"));
        }
        else if (most == 0)
            return Refuse(
                _(L"Sekcja <Wyniki klasyfikacji semestralnej> nie była drukowana, nie można drukować "
                  L"klasyfikacji końcowej"));
        return Allow(practice ? blank : _(L"Włóż pustą kartę"), m.Name(s), most + 1);
    }
    case kSectionPracticePositions:
    case kSectionPracticeFull:
    {
        if (m.Printed(kSectionPracticeFull))
            return Refuse(AlreadyPrinted(t, kSectionPracticeFull));
        // Only the full practice section gets a page number. The positions stay at 0, outside the
        // page numbering, so they don't move LastPage for later sections.
        const int page = s == kSectionPracticeFull ? m.LastPage() + 1 : 0;
        // Once the positions are printed, a further practice print is a second half on that sheet,
        // until the full section is printed and closes both.
        if (m.Printed(kSectionPracticePositions))
            return Allow(_(L"Włóż stronę: lista praktyk"), Half(m.Name(s), 2), page);
        return Allow(blank, Half(m.Name(s), 1), page);
    }
    case kSectionSemesterExams:
        // Final exams end the exam pages for all periods. Before that, semestral exams may be
        // printed once for each period, each time on a new page at the end.
        if (m.Printed(kSectionFinalExams))
            return Refuse(AlreadyPrinted(t, kSectionFinalExams));
        if (m.Printed(s, period))
            return Refuse(PrintedForPeriod(t, s));
        return Allow(blank, m.Name(s), m.LastPage() + 1);
    case kSectionFinalExams:
        if (m.Printed(kSectionFinalExams))
            return Refuse(AlreadyPrinted(t, kSectionFinalExams));
        return Allow(blank, m.Name(s), m.LastPage() + 1);
    case kSectionQualificationExam:
    {
        // The exam has no page of its own: it is added to the page where the results of the same
        // period stand. The placement borrows that page number, and a target without one is
        // refused.
        if (m.Printed(s, period))
            return Refuse(_(L"Sekcja <Egzamin potwierdzający kwalifikacje - dodruk> była już drukowana dla "
                            L"wybranego semestru"));
        const TGradeSheetElement* target = ExamTarget(m, period);
        if (!target)
            return Refuse(_(L"Wyniki klasyfikacji semestralnej nie były drukowane dla wybranego semestru"));
        if (target->page == 0)
            return Refuse(_(L"Błąd określenia strony związanej z dodrukiem"));
        TGradeSheetPlacement p = Allow(
            wxString::Format(_(L"Włóż stronę dla dodruku egzaminu potwierdzającego kwalifikacje (nr: %d)"),
                             target->page),
            m.Name(s), target->page);
        // The place comes from the target's name, not from this section's: results stored with #2
        // send the exam to the right half.
        p.extraFields = PlaceField(PlaceOf(target->name));
        return p;
    }
    default:
        return Refuse(wxString());
    }
}
} // namespace SZK_LOCAL
} // namespace

wxString GradeSheetPageField(int page)
{
    return FormatCommand("<POLE NAZWA=\"STRONA\" WARTOSC=\"%d\"/>", page);
}

wxString GradeSheetPeriodField(long period)
{
    return FormatCommand("<POLE NAZWA=\"ID_OKRES\" WARTOSC=\"%ld\"/>", period);
}

TGradeSheetPages AssumedTitlePage(const TGradeSheetSections& sections, long templateId)
{
    TGradeSheetElement title;
    // The template id is needed because CheckGradeSheetSection compares the first element with the
    // template in use, and would refuse each further section without it.
    title.templateId = templateId;
    title.name = sections[kSectionTitlePage].name;
    // The title page counts as page 1 at least, so a section placed behind the last page starts at
    // 2 or later: a template page of 0 becomes 1, while 3 stays 3.
    title.page = std::max(sections[kSectionTitlePage].page, 1);
    return TGradeSheetPages({title});
}

TGradeSheetPlacement CheckGradeSheetSection(const TGradeSheetPages& pages,
                                            const TGradeSheetSections& sections, int section, long templateId,
                                            long period)
{
    // The bounds come first because the index is used on the section table further on. A refusal
    // with no message marks an index that names no section.
    if (section < 0 || section >= kGradeSheetSectionCount)
        return SZK_LOCAL::Refuse(wxString());
    if (section == kSectionTitlePage)
    {
        if (!pages.Empty())
            return SZK_LOCAL::Refuse(_(L"Strona tytułowa już była wydrukowana"));
        return SZK_LOCAL::Allow(_(L"Włóż pustą kartkę"), wxString(), 0);
    }
    // The title page needs an empty sheet and all other sections need one that is not empty. This
    // test is also what allows front() below.
    if (pages.Empty())
        return SZK_LOCAL::Refuse(_(L"Brak strony tytułowej"));
    // The first element sets the type of the whole sheet: sections of another template can't be
    // mixed into it.
    if (pages.Elements().front().templateId != templateId)
        return SZK_LOCAL::Refuse(_(L"Inny typ arkusza ocen"));
    return SZK_LOCAL::CheckRule(SZK_LOCAL::Model(pages, sections), section, period);
}

// Answers much the same conditions as CheckRule, but as a plain yes or no for the current period.
// It does not look at the title page or the template id, and a section that passes may still be
// refused by PlanPupilGradeSheetSection, which gives the reason.
std::vector<int> OfferedGradeSheetSections(const TGradeSheetPages& pages, const TGradeSheetSections& sections,
                                           long currentPeriod)
{
    const SZK_LOCAL::Model m(pages, sections);
    const auto any = [&m](std::initializer_list<int> list) { return m.FirstPrinted(list) >= 0; };
    const auto halfFree = [&m](int section)
    {
        const int last = m.LastPageOf(section);
        return last != 0 && m.CountOnPage(last) == 1;
    };
    std::vector<int> offered;
    for (int s = 0; s < kGradeSheetSectionCount; ++s)
    {
        if (!sections.Defines(s))
            continue;
        bool withheld = false;
        // A section with a fixed template page is withheld as soon as it has been printed. The
        // cases of the switch therefore apply only to sections without such a page.
        if (sections[s].page >= 1)
            withheld = m.Printed(s) || (s == kSectionSemesterFullPage &&
                                        any({kSectionSemesterHalf, kSectionFinalHalf, kSectionPracticeFull}));
        else
            switch (s)
            {
            case kSectionSemesterFullPage:
                // The current period is not tested, as the section may still be wanted for another
                // semester; the plan refuses a period already printed.
                withheld = any({kSectionFinalHalf, kSectionFinalFullPage, kSectionPracticeFull});
                break;
            case kSectionSemesterHalf:
                withheld = any({kSectionFinalHalf, kSectionSemesterComplement, kSectionPracticeFull}) ||
                           m.Printed(s, currentPeriod);
                break;
            case kSectionSemesterComplement:
                // halfFree is false when no semestral half is printed, because the last page is
                // then 0, so that needs no test of its own.
                withheld = m.Printed(kSectionFinalHalf) || !halfFree(kSectionSemesterHalf);
                break;
            case kSectionFinalHalf:
                // After the full practice section the final half stays on offer only while the
                // last semestral half page has room for it.
                withheld = any({kSectionFinalHalf, kSectionFinalComplement, kSectionFinalFullPage,
                                kSectionSemesterComplement}) ||
                           (m.Printed(kSectionPracticeFull) && !halfFree(kSectionSemesterHalf));
                break;
            case kSectionFinalComplement:
                withheld = !halfFree(kSectionFinalHalf);
                break;
            case kSectionFinalFullPage:
            {
                const int h = m.LastPageOf(kSectionSemesterHalf), f = m.LastPageOf(kSectionSemesterFullPage);
                const int most = std::max(h, f);
                // With h = 3, f = 2 and two elements on page 3 the section is offered even after
                // the full practice section. With no semestral results and no practice it is
                // offered too, and the plan then refuses it with a message.
                withheld =
                    any({kSectionFinalHalf, kSectionFinalComplement, kSectionFinalFullPage}) ||
                    (m.Printed(kSectionPracticeFull) && !(most != 0 && h > f && m.CountOnPage(most) == 2));
                break;
            }
            case kSectionPracticePositions:
            case kSectionPracticeFull:
                withheld = m.Printed(kSectionPracticeFull);
                break;
            case kSectionSemesterExams:
                withheld = m.Printed(kSectionFinalExams) || m.Printed(s, currentPeriod);
                break;
            case kSectionFinalExams:
                withheld = m.Printed(kSectionFinalExams);
                break;
            // Sections without a case stay on offer, among them the qualification exam, whose
            // conditions the plan checks for the chosen period.
            default:
                break;
            }
        if (!withheld)
            offered.push_back(s);
    }
    return offered;
}

bool GradeSheetSectionAsksPeriod(int section)
{
    // Relies on the order of the section indexes: one closed range and one open to the end, so a
    // section added after the semestral exams would ask for a period as well.
    return (section >= kSectionSemesterFullPage && section <= kSectionFinalFullPage) ||
           section >= kSectionSemesterExams;
}

// Starts from a copy of the section's table entry and overrides the page, name and extra fields
// where needed, so the label and the field definitions reach the printout as the template gave
// them. A question is set where a sheet printed earlier goes back into the printer; a new sheet
// leaves it empty.
TGradeSheetPupilPlan PlanPupilGradeSheetSection(const TGradeSheetPages& pages,
                                                const TGradeSheetSections& sections, int section, long period)
{
    TGradeSheetPupilPlan plan;
    if (section < 0 || section >= kGradeSheetSectionCount)
        return plan;
    const SZK_LOCAL::Model m(pages, sections);
    const TGradeSheetSection& own = sections[section];
    plan.entry = own;
    // Both lambdas change plan itself and return a copy of it, so a case can end with their result
    // or, like the qualification exam, drop it and go on with plan.
    const auto refuse = [&plan](const wxString& error)
    {
        plan.error = error;
        return plan;
    };
    // The entry placed on the page with the page field.
    const auto place = [&plan](int page, const wxString& name)
    {
        plan.entry.page = page;
        if (!name.empty())
            plan.entry.name = name;
        plan.entry.extraFields = GradeSheetPageField(page);
        plan.allowed = true;
        return plan;
    };
    if (section >= kSectionFirstNote && section <= kSectionLastNote)
    {
        // A note keeps the name and page of its template entry, and gets no page field.
        plan.question = SZK_LOCAL::Question(own.page);
        plan.allowed = true;
        return plan;
    }
    switch (section)
    {
    case kSectionTitlePage:
        plan.allowed = true;
        return plan;
    case kSectionSemesterFullPage:
        if (m.Printed(section, period))
            return refuse(_(L"Wyniki klasyfikacji semestralnej były już drukowane dla wybranego semestru"));
        return place(m.AfterFullPages(), wxString());
    case kSectionSemesterHalf:
    case kSectionFinalHalf:
    {
        bool second = false;
        // Semestral and final halves share one sequence here too. One element on page 3 gives page
        // 3 with #2 and the question; a full page 3 gives page 4 with #1 and no question.
        const int page = m.NextHalf(second);
        if (second)
            plan.question = SZK_LOCAL::Question(page);
        return place(page, SZK_LOCAL::Half(own.name, second ? 2 : 1));
    }
    case kSectionSemesterComplement:
    case kSectionFinalComplement:
    {
        const bool semestral = section == kSectionSemesterComplement;
        // Each complement looks at the half pages of its own kind of results. A last page of 0
        // covers both a section that was not printed and one stored without a page number.
        const int last = m.LastPageOf(semestral ? kSectionSemesterHalf : kSectionFinalHalf);
        if (last == 0)
            return refuse(semestral
                              ? _(L"Sekcja <Wyniki klasyfikacji> nie była drukowana, nie można drukować "
                                  L"dopełnienia wykreskowaniem")
                              : _(L"Sekcja <Wyniki klasyfikacji końcowej> nie była drukowana, nie można "
                                  L"drukować dopełnienia wykreskowaniem"));
        if (m.CountOnPage(last) != 1)
            return refuse(_(L"Strona jest pełna - nie można drukować dopełnienia wykreskowaniem"));
        plan.question = SZK_LOCAL::Question(last);
        return place(last, own.name);
    }
    case kSectionFinalFullPage:
    {
        const int most = std::max(m.LastPageOf(kSectionSemesterHalf), m.LastPageOf(kSectionSemesterFullPage));
        if (most == 0)
            return refuse(
                _(L"Sekcja <Wyniki klasyfikacji semestralnej> nie była drukowana, nie można drukować "
                  L"klasyfikacji końcowej"));
        return place(most + 1, wxString());
    }
    case kSectionPracticePositions:
    case kSectionPracticeFull:
    {
        // The positions are tested for both sections, since it is their sheet that either print is
        // added to.
        const bool again = m.Printed(kSectionPracticePositions);
        if (again)
            plan.question = SZK_LOCAL::PracticeQuestion();
        const wxString name = SZK_LOCAL::Half(own.name, again ? 2 : 1);
        if (section == kSectionPracticeFull)
            return place(m.LastPage() + 1, name);
        // Positions don't go through place, so they get no page field and keep the extra fields of
        // their template entry.
        plan.entry.name = name;
        plan.entry.page = 0;
        plan.allowed = true;
        return plan;
    }
    case kSectionSemesterExams:
    case kSectionFinalExams:
        // Exams don't share a sheet: with page 5 as the last one they go onto page 6.
        return place(m.LastPage() + 1, wxString());
    case kSectionQualificationExam:
    {
        if (m.Printed(section, period))
            return refuse(_(L"Sekcja <Egzamin potwierdzający kwalifikacje - dodruk> była już drukowana dla "
                            L"wybranego semestru"));
        const TGradeSheetElement* target = SZK_LOCAL::ExamTarget(m, period);
        if (!target)
            return refuse(_(L"Wyniki klasyfikacji semestralnej nie były drukowane dla wybranego semestru"));
        if (target->page == 0)
            return refuse(_(L"Błąd określenia strony związanej z dodrukiem"));
        plan.question = SZK_LOCAL::Question(target->page);
        place(target->page, own.name);
        // Must come after place, which sets extraFields to the page field alone; in the other
        // order the place would be lost.
        plan.entry.extraFields += SZK_LOCAL::PlaceField(SZK_LOCAL::PlaceOf(target->name));
        return plan;
    }
    default:
        return plan;
    }
}
} // namespace szk
