// Openers of the grade-list windows.
#pragma once

class wxWindow;

namespace szk
{
// "Wyniki nauczania" of a group for its current period; shown only when the
// lists could be loaded.
void OpenGroupGradeListsCurrent(wxWindow* parent, long groupId);
// "Wyniki nauczania" of a group for a period the user chooses.
void OpenGroupGradeListsHistorical(wxWindow* parent, long groupId);
// One pupil's grades of one of his grade lists (ID_OCENA_LISTA), as a view.
void OpenPupilGrades(wxWindow* parent, long gradeListId);
} // namespace szk
