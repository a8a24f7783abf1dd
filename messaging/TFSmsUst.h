// The SMS settings window: the gateways ("Interfejs") and their assignments
// to the whole school and to groups ("Interfejs-jednostka").
#pragma once
#include <wx/dialog.h>

class wxNotebook;

namespace szk
{
class TPSmsInterfejs;
class TPSmsIntfJedn;

class TFSmsUst : public wxDialog
{
public:
    explicit TFSmsUst(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    bool Load();
    wxNotebook* GetNotebook() const { return notebook; }
    TPSmsInterfejs* GetGateways() const { return gateways; }
    TPSmsIntfJedn* GetAssignments() const { return assignments; }

private:
    wxNotebook* notebook;
    TPSmsInterfejs* gateways;
    TPSmsIntfJedn* assignments;
};
} // namespace szk
