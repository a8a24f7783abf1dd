// Openers of the group's printouts of this folder: the organisation sheet,
// the results sheet and the group grade-sheet run.
#pragma once

namespace szk
{
class MainWindowHost;

void OpenOrganisationSheet(MainWindowHost& host, long groupId);
void OpenResultsSheet(MainWindowHost& host, long groupId);
void OpenGroupGradeSheetRun(MainWindowHost& host, long groupId);
} // namespace szk
