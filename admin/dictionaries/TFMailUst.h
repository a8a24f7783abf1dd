// The administrator's e-mail settings: the mail accounts and their
// assignments to groups and to operators, on three pages.
#pragma once
#include <wx/dialog.h>

class wxNotebook;

namespace szk
{
class TPMailKonto;
class TPMailKontoGrupy;
class TPMailKontoOperatorzy;

class TFMailUst : public wxDialog
{
public:
    TFMailUst(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
              long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    // Loads the three pages in order; false (its error shown) at the first
    // that fails.
    bool LoadPages();
    // Loads the two assignment pages again; false when one failed.
    bool RefreshAssignmentPages();

    wxNotebook* GetNotebook() const { return notebook; }
    TPMailKonto* GetAccounts() const { return accounts; }
    TPMailKontoGrupy* GetGroupAssignments() const { return groups; }
    TPMailKontoOperatorzy* GetOperatorAssignments() const { return operators; }

private:
    wxNotebook* notebook = nullptr;
    TPMailKonto* accounts = nullptr;
    TPMailKontoGrupy* groups = nullptr;
    TPMailKontoOperatorzy* operators = nullptr;
};
} // namespace szk
