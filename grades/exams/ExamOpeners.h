// Openers of the exam result grids and of a pupil's learning-results history.
#pragma once

class wxWindow;

namespace szk
{
// The history of the pupil's learning results (side tree "Historia wyników nauczania").
void OpenLearningResultsHistory(wxWindow* parent, long pupilId);

// The results grid of a matura (class-list kind 3) or vocational-exam (4)
// list: a new one from the register list, a stored one to edit, or a stored
// one to print. True when the grid ended with a save.
bool RunExamGridNew(wxWindow* parent, int classListKind, long parentRegisterList, long groupId,
                    long periodId);
bool RunExamGridStored(wxWindow* parent, int classListKind, long registerList, bool printMode);
} // namespace szk
