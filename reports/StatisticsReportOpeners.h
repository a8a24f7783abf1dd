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
// "Historia zmian" of learners' records: of a group's tree (0: the group is
// chosen in the dialog) and of an operator's entries (0: everyone's).
void ShowPersonalChanges(MainWindowHost& host, long groupId, long operatorId);
// "Historia wydanych zaświadczeń", narrowed in the same way.
void ShowCertificatesOfTheDay(MainWindowHost& host, long groupId, long operatorId);
void ShowPupilCountsByRecruitments(MainWindowHost& host);
void ShowAdmissionsAfterSecondarySchool(MainWindowHost& host);
void ShowAdmissionsComparison(MainWindowHost& host);
void ShowCountsComparison(MainWindowHost& host);
// The occurrences report of the group whose page is shown.
void ShowOccurrencesReport(MainWindowHost& host);
// Deposited documents: of any group chosen, or of the group whose page is shown.
void ShowDepositedDocuments(MainWindowHost& host);
void ShowGroupDepositedDocuments(MainWindowHost& host);
} // namespace szk
