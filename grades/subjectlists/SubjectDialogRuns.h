// The subject dialog ("Przedmiot lekcyjny") as the subject-list editors use
// it: on a stored list, where the dialog saves the subject itself, or on a
// table held by a window, where only the window's row changes.
#pragma once

#include "controls/FormWalkers.h"

class wxWindow;

namespace szk
{
class TEngineRecordset;

// A new subject of the stored list; true when the dialog saved it.
bool RunSubjectDialogToAdd(wxWindow* parent, long listId, const wxString& changeCounter);
// The subject of the stored list; true when the dialog saved it. False too
// when the subject's read failed (the dialog is then not shown).
bool RunSubjectDialogToEdit(wxWindow* parent, long listId, const wxString& changeCounter, long subjectId,
                            bool readOnly);
// The values of a subject chosen in the dialog for a table held by a window
// (from the table's current row when `row` is given); false on Cancel.
bool RunSubjectDialogLocally(wxWindow* parent, TEngineRecordset* row, bool readOnly, TFieldMap& fields);
} // namespace szk
