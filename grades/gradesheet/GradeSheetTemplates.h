// The grade-sheet templates offered for a group: the operator's templates
// of the grade-sheet kind that admit the group's category path.
#pragma once
#include <wx/string.h>

class wxWindow;

namespace szk
{
class TEngineQuery;
class TGradeSheetSections;
class TIdItemArray;

// Template kind of grade sheets.
constexpr int kGradeSheetTemplateKind = 38;
// Only a form template prints a grade-sheet section and stores its element.
constexpr long kGradeSheetTemplateFormat = 4;

// Fills the offer (category 0: every grade-sheet template); false after
// the message box (parent may be null) when there is none to offer.
bool FillGradeSheetTemplates(wxWindow* parent, long categoryId, TIdItemArray& offer);
// The template's help-text id from the operator's template list; 0 none.
long GradeSheetTemplateTextId(long templateId);

// Reads a grade-sheet template into the section table: its DANE answer into
// answer (kept for the printout jobs), the field script run for the pupil,
// the definitions read. False with the reason in error, or with error empty
// when a command failed (the engine's error has been shown). A template
// that is not a form template is refused.
bool ReadGradeSheetTemplate(TEngineQuery& answer, long templateId, long pupil, TGradeSheetSections& sections,
                            bool readPageCount, wxString& error);
} // namespace szk
