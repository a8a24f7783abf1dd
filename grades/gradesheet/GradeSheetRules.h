// The rules that place a grade-sheet section: whether it may be printed
// now for a pupil, onto which page, under which element name, and what the
// operator is told or asked. Pure functions of the stored elements (the
// page model) and the template's section table.
#pragma once
#include "grades/gradesheet/TGradeSheetSection.h"
#include <vector>
#include <wx/string.h>

namespace szk
{
class TGradeSheetPages;
class TGradeSheetSections;

// The group run's check of one section for one pupil.
struct TGradeSheetPlacement
{
    bool allowed = false;
    // The instruction to the operator when allowed, the reason when not.
    wxString message;
    // SEKCJA of the new element; empty: the section's own name on its
    // template page.
    wxString elementName;
    int page = 0;
    // POLE elements beside the page field (the qualification exam's place).
    wxString extraFields;
};

TGradeSheetPlacement CheckGradeSheetSection(const TGradeSheetPages& pages,
                                            const TGradeSheetSections& sections, int section, long templateId,
                                            long period);

// The pages of a pupil without a title page as they would be after one: a
// section placed on them is only previewed.
TGradeSheetPages AssumedTitlePage(const TGradeSheetSections& sections, long templateId);

// The sections the pupil dialog's section choice offers, in table order.
std::vector<int> OfferedGradeSheetSections(const TGradeSheetPages& pages, const TGradeSheetSections& sections,
                                           long currentPeriod);

// Whether the section choice asks the semester of the section.
bool GradeSheetSectionAsksPeriod(int section);

// The pupil dialog's print of a chosen section: the entry to print (name,
// label, page, extra fields), the question the print-position dialog asks,
// or the refusal.
struct TGradeSheetPupilPlan
{
    bool allowed = false;
    wxString error;
    TGradeSheetSection entry;
    wxString question;
};

TGradeSheetPupilPlan PlanPupilGradeSheetSection(const TGradeSheetPages& pages,
                                                const TGradeSheetSections& sections, int section,
                                                long period);

// <POLE NAZWA="STRONA" WARTOSC="page"/>
wxString GradeSheetPageField(int page);
// <POLE NAZWA="ID_OKRES" WARTOSC="period"/>
wxString GradeSheetPeriodField(long period);
} // namespace szk
