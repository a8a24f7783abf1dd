// Openers of the group list printouts, called from the side tree with the
// group whose branch is shown; the printout goes into the current page.
#pragma once

namespace szk
{
class TMainFrame;

// The pupil list of a school group; "Typ listy" choosable or kept "Łącznie".
void ShowPupilList(TMainFrame& main, long groupId);
void ShowPupilListFixedType(TMainFrame& main, long groupId);
// The same for a kindergarten group's wards.
void ShowWardList(TMainFrame& main, long groupId);
void ShowWardListFixedType(TMainFrame& main, long groupId);

// The register list; the choosable form is made in stages.
void ShowRegisterList(TMainFrame& main, long groupId);
void ShowRegisterListFixedType(TMainFrame& main, long groupId);
void ShowWardRegisterList(TMainFrame& main, long groupId);
void ShowWardRegisterListFixedType(TMainFrame& main, long groupId);
} // namespace szk
