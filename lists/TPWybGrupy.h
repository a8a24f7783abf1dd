// One-line group chooser: the button "Grupa" opens the group picker and the
// chosen group's path is shown beside it.
#pragma once
#include "lists/TWyborGrupy.h"

#include <wx/panel.h>

class wxButton;
class wxStaticText;

namespace szk
{
class TPWybGrupy : public wxPanel
{
public:
    TPWybGrupy(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = 0);

    // Shows the group (0: none); without change allowed the button is
    // disabled for good.
    void SetGroup(long id, bool allowChange = true);
    long GetGroupId() const { return groupId; }
    // Empty while no group is chosen.
    wxString GetGroupPath() const;
    void SetSelectionMode(TGroupSelectionMode mode) { selectionMode = mode; }
    TGroupSelectionMode GetSelectionMode() const { return selectionMode; }
    wxButton* GetButton() const { return button; }

protected:
    void OnChoose(wxCommandEvent& event);

private:
    wxButton* button;
    wxStaticText* path;
    long groupId = 0;
    TGroupSelectionMode selectionMode = TGroupSelectionMode::Any;

    wxDECLARE_EVENT_TABLE();
};
} // namespace szk
