// The control reports of the side tree: lists of incomplete or repeated
// learner data, run in the background and shown in the current page.
#pragma once
#include <wx/string.h>

namespace szk
{
class MainWindowHost;

// Candidates and learners without a group.
void ShowUnassignedPupils(MainWindowHost& host);
// Persons active in more than one learner record: of the school (groupId 0)
// or of a group's branch.
void ShowRepeatedActivePupils(MainWindowHost& host, long groupId);
// Learners repeating the semester or year, and those whose session was
// extended, of a group's subtree (0: the school).
void ShowRepeaters(MainWindowHost& host, long groupId);
void ShowSessionExtensions(MainWindowHost& host, long groupId);
// Branches of the group's subtree whose group type is missing or unknown.
void ShowGroupTypeCheck(MainWindowHost& host, long groupId);
// The history of the group definitions for a date or a range the operator
// gives (of every group and operator).
void ShowGroupDefinitionChanges(MainWindowHost& host);
// Active learners whose records lack what the SIO report needs, of the
// school (groupId 0) or of a group's subtree.
void ShowSioDataCheck(MainWindowHost& host, long groupId);
// Active learners of the group's subtree without the last promotion.
void ShowMissingPromotionInfo(MainWindowHost& host, long groupId);
// The learners of the group's subtree by their groups' Kestrio profession.
void ShowKestrioReport(MainWindowHost& host, long groupId);
// The data of the last Kestrio report shown, as CSV text (field names, then
// the rows; ";"-separated, "\r\n" line ends); empty before the first.
wxString KestrioReportCsv();
// Persons of an active record in the group's subtree with other learner
// records, each record listed.
void ShowOccurrenceAnalysis(MainWindowHost& host, long groupId);
} // namespace szk
