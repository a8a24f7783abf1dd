// One section of a grade sheet: the part printed onto the pupil's paper
// sheet at one time, and the fixed table of the 22 sections.
#pragma once
#include <wx/string.h>

class wxXmlNode;

namespace szk
{
// Index of a section in the table (the order is fixed).
enum GradeSheetSectionIndex : int
{
    kSectionTitlePage = 0,
    kSectionFirstNote = 1, // notes printed onto the title page: 1 to 10
    kSectionLastNote = 10,
    kSectionSemesterFullPage = 11,
    kSectionSemesterHalf = 12,
    kSectionSemesterComplement = 13,
    kSectionFinalHalf = 14,
    kSectionFinalComplement = 15,
    kSectionFinalFullPage = 16,
    kSectionPracticePositions = 17,
    kSectionPracticeFull = 18,
    kSectionSemesterExams = 19,
    kSectionFinalExams = 20,
    kSectionQualificationExam = 21,
    kGradeSheetSectionCount = 22
};

struct TGradeSheetSection
{
    // Key in templates and in SEKCJA (with "#1"/"#2" once it is an element).
    wxString name;
    // Shown to users, stored as OPIS.
    wxString label;
    // 1 or more: a fixed page; below 1: the next page the rules compute.
    int page = 0;
    // The template's field element of the section (not owned); null when
    // the template does not define the section.
    const wxXmlNode* fields = nullptr;
    // POLE elements added to the printout.
    wxString extraFields;
    int pageCount = 0;
};

// The part of an element name before the first "#".
wxString GradeSheetSectionName(const wxString& elementName);
// The part after the first "#" (empty when there is none).
wxString GradeSheetSectionHalf(const wxString& elementName);
} // namespace szk
