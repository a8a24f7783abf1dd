// Openers of the subject-list windows of a group, called by the side tree.
#pragma once

class wxWindow;

namespace szk
{
// The editor on the group's subject list ("Bieżąca") or final-classification
// list ("Klasyfikacja końcowa") of its current school period.
void OpenCurrentSubjectList(wxWindow* parent, long groupId);
void OpenFinalClassificationSubjectList(wxWindow* parent, long groupId);
// The group's subject lists by period ("Historyczne").
void OpenSubjectListsByPeriod(wxWindow* parent, long groupId);
} // namespace szk
