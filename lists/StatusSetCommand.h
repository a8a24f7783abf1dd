// The learner-status check boxes of the search dialogs and the status set
// they send.
#pragma once
#include <vector>
#include <wx/string.h>

class wxCheckBox;

namespace szk
{
struct StatusCheckBox
{
    wxCheckBox* box;
    int code; // 0: "Wszyscy"
};

// "<STATUSY>" with one "<STATUS WARTOSC=.../>" per ticked status (only the
// shown ones when asked); empty when "Wszyscy" is ticked or none is.
wxString StatusSetCommand(const std::vector<StatusCheckBox>& boxes, const wxCheckBox* all, bool shownOnly);
} // namespace szk
