// The assignments of mail accounts to groups.
#pragma once
#include "admin/dictionaries/MailAssignmentPanel.h"

namespace szk
{
// Narrows the shared assignment panel to groups by overriding two hooks, the list's columns and
// the dialog for one assignment, and adds no state of its own.
class TPMailKontoGrupy : public MailAssignmentPanel
{
public:
    TPMailKontoGrupy(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                     const wxString& name = "panel");

protected:
    void GetColumns() override;
    MailAssignmentDialog* CreateDialog() override;
};
} // namespace szk
