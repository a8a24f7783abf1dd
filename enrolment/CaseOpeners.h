// The side tree's "Sprawy" commands, the case report and the operations of
// the case page's links.
#pragma once

namespace szk
{
class MainWindowHost;

void NewCaseCommand(MainWindowHost& host, long clientId);
void ManageCasesCommand(MainWindowHost& host, long clientId);
void CaseListCommand(MainWindowHost& host, long clientId);
void CaseReportCommand(MainWindowHost& host);
void EditCase(MainWindowHost& host, long caseId);
void DeleteCase(MainWindowHost& host, long caseId);
} // namespace szk
