// Dialog in which one learner is found and chosen; OK gives its client id.
#pragma once
#include <wx/dialog.h>

namespace szk
{
class TPWybStudentPelny;

class TFWybStudentPelny : public wxDialog
{
public:
    TFWybStudentPelny(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = wxDEFAULT_DIALOG_STYLE);

    void ReloadGroupTree(const wxString& space);
    // Refills the group tree when its list was read again since it was
    // filled (or it never was).
    void RefreshGroupTree();
    bool SelectGroup(long id);
    void HideNotFoundStrip();
    void HideStatusFilter();
    // 0 when nothing was chosen.
    long GetSelectedId() const;
    TPWybStudentPelny* GetPanel() const { return panel; }

protected:
    void SetupControls();
    void DoLayout();

private:
    TPWybStudentPelny* panel;
};
} // namespace szk
