// Openers of a pupil's lists, called from the pupil's branch of the side
// tree with the pupil shown in the main window.
#pragma once

class wxWindow;

namespace szk
{
// "Historia grup": the pupil's group history.
void OpenPupilGroupHistory(wxWindow* parent, long pupilId);
// "Listy dziennikowe": the class-register lists the pupil stands on.
void OpenPupilRegisterLists(wxWindow* parent, long pupilId);
} // namespace szk
