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
void ShowPupilCountsByRecruitments(MainWindowHost& host);
void ShowAdmissionsAfterSecondarySchool(MainWindowHost& host);
// Deposited documents: of any group chosen, or of the group whose page is shown.
void ShowDepositedDocuments(MainWindowHost& host);
void ShowGroupDepositedDocuments(MainWindowHost& host);
// The history of certificates or of changes: of every group, of the group
// whose page is shown, or of the entries of the operator whose page is shown.
enum class HistoryScope
{
    All,
    Group,
    Operator,
};
void ShowHistoryReport(MainWindowHost& host, bool certificates, HistoryScope scope);
} // namespace szk
