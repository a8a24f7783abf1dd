// Reports on the learners of a group and its subgroups (group 0: the whole
// school), shown in the current page: curriculum arrears, graduates in a
// range of days asked for first, learners by profession.
#pragma once

namespace szk
{
class MainWindowHost;

void ShowCurriculumArrears(MainWindowHost& main, long groupId);
void ShowGraduates(MainWindowHost& main, long groupId);
void ShowProfessionsReport(MainWindowHost& main, long groupId);
} // namespace szk
