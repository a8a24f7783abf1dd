// The group's exam printouts shown in the current page: the matura and
// vocational-exam statistics, the credit-paper control table and the exam
// protocol of a subject chosen among those with a credit paper.
#pragma once

#include <wx/string.h>

namespace szk
{
class MainWindowHost;

wxString MaturaStatisticsCommand(long groupId);
wxString VocationalExamStatisticsCommand(long groupId);
wxString CreditWorkControlCommand(long groupId);
wxString CreditWorkSubjectsCommand(long groupId);
wxString ExamProtocolCommand(long groupId, long subjectId);

void ShowMaturaStatistics(MainWindowHost& host, long groupId);
void ShowVocationalExamStatistics(MainWindowHost& host, long groupId);
void ShowCreditWorkControl(MainWindowHost& host, long groupId);
void ShowExamProtocol(MainWindowHost& host, long groupId);
} // namespace szk
