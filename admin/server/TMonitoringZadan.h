// The states of the monitored tasks: a task's full state, the change of its
// status and the definitions list.
#pragma once
#include "lists/ILista.h"

namespace szk
{
class mzXmlVirtListCtrl;

class TMonitoringZadan : public ILista
{
public:
    explicit TMonitoringZadan(wxWindow* parent, wxWindowID id = wxID_ANY,
                              const wxString& title = wxEmptyString);

    mzXmlVirtListCtrl* GetStatesList() const;
    void ChangeStatus();
    void OpenSettings();
    void ViewState();

protected:
    void BuildListCommand() override;
    void GetColumns() override;
    void OnActivate() override { View(); }
    void View() override;
    void ExtraAction() override;
};

// The states list, shown when it loaded.
void ShowTaskMonitoring(wxWindow* parent);
} // namespace szk
