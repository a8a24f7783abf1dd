/*
 * Gives a dialog the pupil's id, reads its list and shows it only if the read succeeded.
 */
#include "school/PupilGroupListOpeners.h"
#include "school/TFDziennikiUczen.h"
#include "school/TFGrupyUczen.h"

namespace szk
{
namespace
{
// Shown only when its list could be read.
template <typename Dialog> void PupilGroupListOpenersShow(wxWindow* parent, long pupilId)
{
    Dialog dialog(parent, wxID_ANY, wxEmptyString);
    // The id must be set before Requery, which takes no argument and reads the list for it.
    dialog.SetClientId(pupilId);
    if (dialog.Requery())
        dialog.ShowModal();
}
} // namespace

void OpenPupilGroupHistory(wxWindow* parent, long pupilId)
{
    PupilGroupListOpenersShow<TFGrupyUczen>(parent, pupilId);
}

void OpenPupilRegisterLists(wxWindow* parent, long pupilId)
{
    PupilGroupListOpenersShow<TFDziennikiUczen>(parent, pupilId);
}
} // namespace szk
