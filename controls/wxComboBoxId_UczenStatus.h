// Combo box of learner statuses with their status codes.
#pragma once
#include "controls/wxComboBoxId.h"

namespace szk
{
class wxComboBoxId_UczenStatus : public wxComboBoxId
{
public:
    // All statuses, "Aktywny" selected.
    wxComboBoxId_UczenStatus(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
                             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                             int n = 0, const wxString choices[] = nullptr, long style = 0,
                             const wxValidator& validator = wxDefaultValidator,
                             const wxString& name = wxComboBoxNameStr);

    // The statuses without the candidate ones, the first selected.
    void FillWithoutCandidates();

private:
    void Fill(bool withCandidates);
};
} // namespace szk
