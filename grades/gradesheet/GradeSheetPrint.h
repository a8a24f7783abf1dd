// Printing one grade-sheet section and storing it as an element: the
// template printout job fills the section, the print-position dialog prints
// it and then stores the element with its printed page document.
#pragma once
#include "grades/gradesheet/TGradeSheetSection.h"
#include <wx/string.h>

class wxWindow;

namespace szk
{
class TEngineQuery;

struct TGradeSheetPrintStep
{
    wxWindow* parent = nullptr;
    // The template's DANE answer, from which the printout job is made.
    const TEngineQuery* templateAnswer = nullptr;
    long templateId = 0;
    long pupil = 0;
    // Name (element name with its half), label, page, field element and
    // extra print fields of what is printed.
    TGradeSheetSection entry;
    long period = 0;
    // Asked by the print-position dialog before it prints (may be empty).
    wxString question;
    // 0: a new element; otherwise the element regenerated, with the counter
    // its list row was read with.
    long elementId = 0;
    wxString elementCounter;
    // The pupil dialog stores the page count; the group run does not.
    bool withPageCount = true;
    // Only previewed: nothing is printed or stored.
    bool previewOnly = false;
};

// The write that stores the element, split where the printed document goes.
void GradeSheetSaveCommand(const TGradeSheetPrintStep& step, wxString& head, wxString& tail);

// True when the section was printed and its element stored.
bool PrintGradeSheetElement(const TGradeSheetPrintStep& step);
} // namespace szk
