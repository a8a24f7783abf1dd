// The pupil record dialog for a new pupil, defined where that dialog is
// built. Until then the reference stays null (a weak symbol) and the
// commands that need it are not offered.
#pragma once

class wxWindow;

namespace szk
{
// Shows the record dialog for a new pupil; the saved client's id, 0 when
// nothing was saved.
[[gnu::weak]] long OpenNewPupilRecord(wxWindow* parent);
} // namespace szk
