// Dialog that hosts one notebook list page to choose a row of it.
#pragma once
#include <wx/dialog.h>

class wxListEvent;

namespace szk
{
class TPAuiLista;
class TPanelOkCancel;

class TFAuiWybor : public wxDialog
{
public:
    TFAuiWybor(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = wxDEFAULT_DIALOG_STYLE);

    // The derived dialog creates the page (parent this dialog, id -1), stores
    // it with SetPage, then calls CreateLayout.
    void SetPage(TPAuiLista* p) { page = p; }
    void CreateLayout();
    bool LoadList();
    long GetSelectedRow() const;
    TPAuiLista* GetPage() const { return page; }

protected:
    void OnOk(wxCommandEvent& event);
    void OnItemActivated(wxListEvent& event);
    void ForwardPageCommand(wxCommandEvent& event);

private:
    void ConnectActivation();

    TPAuiLista* page = nullptr;
    TPanelOkCancel* buttons = nullptr;
    bool forwarding = false;

    wxDECLARE_EVENT_TABLE();
};
} // namespace szk
