// "Wyszukiwanie ucznia według e-mail": the learners whose e-mail address
// holds the text typed, as the list page of those persons.
#pragma once
#include <wx/dialog.h>

class wxTextCtrl;

namespace szk
{
class TEngineRecordset;

class TFSzukajEmail : public wxDialog
{
public:
    TFSzukajEmail(wxWindow* parent, wxWindowID id, const wxString& title,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  long style = wxDEFAULT_DIALOG_STYLE);

    wxString GetResultHtml() const { return resultHtml; }
    wxTextCtrl* GetAddressField() const { return addressField; }
    bool ValidateInput();

private:
    bool LoadPersonList(TEngineRecordset& rows);
    void OnSearch(wxCommandEvent& event);

    wxTextCtrl* addressField = nullptr;
    wxString resultHtml;
};
} // namespace szk
