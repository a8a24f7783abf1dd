// Openers of the group list printouts, called from the side tree with the
// group whose branch is shown; the printout goes into the current page.
#pragma once

namespace szk
{
class MainWindowHost;

// The pupil list of a school group; "Typ listy" choosable or kept "Łącznie".
void ShowPupilList(MainWindowHost& main, long groupId);
void ShowPupilListFixedType(MainWindowHost& main, long groupId);
// The same for a kindergarten group's wards.
void ShowWardList(MainWindowHost& main, long groupId);
void ShowWardListFixedType(MainWindowHost& main, long groupId);

// The register list; the choosable form is made in stages.
void ShowRegisterList(MainWindowHost& main, long groupId);
void ShowRegisterListFixedType(MainWindowHost& main, long groupId);
void ShowWardRegisterList(MainWindowHost& main, long groupId);
void ShowWardRegisterListFixedType(MainWindowHost& main, long groupId);
} // namespace szk
