// The control reports of the side tree: lists of incomplete or repeated
// learner data, run in the background and shown in the current page.
#pragma once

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
} // namespace szk
