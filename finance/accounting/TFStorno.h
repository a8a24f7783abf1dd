// Cancelling a booked cash document: its printed number ("KP 1/2026") and
// booking day typed, the document shown for confirmation in
// TFStornoPotwierdz.
#pragma once
#include <wx/dialog.h>
#include <wx/textctrl.h>

namespace szk
{
class wxMaskedTextCtrl;

class TFStorno : public wxDialog
{
public:
    TFStorno(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
             long style = wxDEFAULT_DIALOG_STYLE);

    // Both fields hold input and the date is a whole day; the first
    // failure is shown.
    bool CheckInput();

    wxTextCtrl* GetNumberField() const { return numberField; }
    wxMaskedTextCtrl* GetDateField() const { return dateField; }

private:
    void OnOk(wxCommandEvent& event);

    wxTextCtrl* numberField = nullptr;
    wxMaskedTextCtrl* dateField = nullptr;
};

// "Administracja/Stornowanie dokumentu".
void OpenDocumentReversal(wxWindow* parent);
} // namespace szk
