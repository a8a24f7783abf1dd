// Openers of the group branches of the side tree: the group data dialog of
// the group shown and the person lists of that group in the current page.
#pragma once

class wxWindow;

namespace szk
{
class MainWindowHost;

// The group data dialog of one group; true when its data were saved.
bool OpenGroupDataDialog(wxWindow* parent, long groupId);

// "Edycja": the group data dialog of the group; after OK the group's page is
// shown again.
void EditGroupData(MainWindowHost& main, long groupId);

// Person lists of the group's active members: the learners of a school
// group or the wards of a kindergarten group, in a list form (2 together,
// 5 by groups, 6 the printout); the professions variant adds the learners'
// trades.
enum class GroupPersons
{
    Learners,
    Wards,
};
void ShowGroupPersonList(MainWindowHost& main, long groupId, GroupPersons persons, int listKind,
                         bool byProfession);
} // namespace szk
