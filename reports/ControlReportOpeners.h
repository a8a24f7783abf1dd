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
} // namespace szk
