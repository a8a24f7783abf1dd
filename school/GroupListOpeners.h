// Openers of the group list printouts, called from the side tree with the
// group whose branch is shown; the printout goes into the current page.
#pragma once

namespace szk
{
class HtmlPageHost;

// The pupil list of a school group; "Typ listy" choosable or kept "Łącznie".
void ShowPupilList(HtmlPageHost& main, long groupId);
void ShowPupilListFixedType(HtmlPageHost& main, long groupId);
// The same for a kindergarten group's wards.
void ShowWardList(HtmlPageHost& main, long groupId);
void ShowWardListFixedType(HtmlPageHost& main, long groupId);

// The register list; the choosable form is made in stages.
void ShowRegisterList(HtmlPageHost& main, long groupId);
void ShowRegisterListFixedType(HtmlPageHost& main, long groupId);
void ShowWardRegisterList(HtmlPageHost& main, long groupId);
void ShowWardRegisterListFixedType(HtmlPageHost& main, long groupId);
} // namespace szk
