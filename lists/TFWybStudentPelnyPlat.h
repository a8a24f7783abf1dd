// Choice of the learner who made an imported bank transfer, shown with the
// transfer's data; a button aborts the whole import.
#pragma once
#include <wx/dialog.h>

class wxTextCtrl;

namespace szk
{
class TPWybStudentPelny;

class TFWybStudentPelnyPlat : public wxDialog
{
public:
    TFWybStudentPelnyPlat(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                          long style = wxDEFAULT_DIALOG_STYLE);

    void SetTransfer(const wxString& sender, const wxString& text, const wxString& date,
                     const wxString& amount);
    void ReloadGroupTree(const wxString& space);
    // Before the next transfer of the same import: no learner chosen.
    void ForgetChoice();
    // -1 when the import was aborted, else the chosen learner (0: none).
    long GetSelectedId() const;
    TPWybStudentPelny* GetPanel() const { return panel; }

    wxTextCtrl* senderField = nullptr;
    wxTextCtrl* textField = nullptr;
    wxTextCtrl* amountField = nullptr;
    wxTextCtrl* dateField = nullptr;

protected:
    void OnAbortImport(wxCommandEvent& event);

private:
    bool aborted = false;
    TPWybStudentPelny* panel = nullptr;
    wxDECLARE_EVENT_TABLE();
};
} // namespace szk
