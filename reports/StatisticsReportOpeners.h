// The statistical reports of the side tree: each dialog runs its report and
// the page it kept is shown in the main window's current page.
#pragma once

namespace szk
{
class MainWindowHost;

void ShowPupilCounts(MainWindowHost& host);
void ShowPupilCountsByBirthYear(MainWindowHost& host);
// The attendance report of the group whose page is shown.
void ShowAttendanceReport(MainWindowHost& host);
void ShowPupilRegisterBook(MainWindowHost& host);
} // namespace szk
