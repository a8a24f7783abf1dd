// The side-tree commands of learners' settlement accounts and instalment
// schedules: the account state's page, a new account with its schedule, a
// schedule edited, and one schedule given to all learners or to a group.
#pragma once

namespace szk
{
class MainWindowHost;

// The account holder of a client (0: none, or the look-up failed).
long ClientAccountHolder(long clientId);
void ShowAccountStatePage(MainWindowHost& host, long stateId);
void ViewAccountState(MainWindowHost& host, long holderId);
// The analytical card of one of the holder's account states, in the
// current page by the statement mode.
void ShowPupilAccountCard(MainWindowHost& host, long holderId);
// Reads the account page (state page or account card) shown last again when
// the current page still shows it, after a payment changed its figures.
void RefreshAccountPage(MainWindowHost& host);
// holderId becomes the new holder's id when the save made one.
void NewAccountState(MainWindowHost& host, long clientId, long& holderId);
void EditAccountSchedule(MainWindowHost& host, long clientId, long holderId);
void AssignScheduleToAll(MainWindowHost& host);
void AssignScheduleToGroup(MainWindowHost& host, long groupId);
// The group's learners without a schedule on the account the operator
// chooses, as a page.
void ShowLearnersWithoutAccount(MainWindowHost& host, long groupId);
// Last year's balances carried over on the chosen account for every learner
// of the group, after the operator's confirmation.
void CarryGroupBalances(MainWindowHost& host, long groupId);
// After a learner's status change: the schedule of the learner's account
// state of this school year on "200", when it has instalments, plainly for
// an active learner, for trimming after the change's date for a learner
// who leaves.
void ReviewScheduleAfterStatusChange(MainWindowHost& host, long clientId);
} // namespace szk
