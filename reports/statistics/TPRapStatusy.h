// The status list of the statistical reports: nine learner statuses with
// "Zaznacz wszystkie" and "Odznacz wszystkie", only "Aktywny" ticked at
// first; sent as <STATUSY><STATUS ID="n" />...</STATUSY>.
#pragma once
#include <wx/panel.h>

namespace szk
{
class wxCheckedListCtrl;

class TPRapStatusy : public wxPanel
{
public:
    explicit TPRapStatusy(wxWindow* parent);

    // False, after the message, when no status is ticked.
    bool CheckStatuses() const;
    wxString GetStatusesXml() const;
    void SelectAll(bool tick);
    wxCheckedListCtrl* GetList() const { return list; }

private:
    wxCheckedListCtrl* list = nullptr;
};
} // namespace szk
