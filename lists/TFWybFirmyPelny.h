// Chooser of one firm: the search's result page is shown in the dialog and a
// click on a firm's link ends it with that firm's id.
#pragma once
#include <wx/dialog.h>

class wxTextCtrl;

namespace szk
{
class wxHtmlWin;
class wxMaskedTextCtrl;

class TFWybFirmyPelny : public wxDialog
{
public:
    TFWybFirmyPelny(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxDEFAULT_DIALOG_STYLE);

    wxString BuildCommand() const;
    bool Search();
    long GetSelectedId() const;

    wxTextCtrl* shortNameField = nullptr;
    wxTextCtrl* nameField = nullptr;
    wxMaskedTextCtrl* nipField = nullptr;
    wxTextCtrl* cityField = nullptr;
    wxMaskedTextCtrl* idField = nullptr;
    wxHtmlWin* htmlView = nullptr;

protected:
    void OnSearch(wxCommandEvent& event);

private:
    wxDECLARE_EVENT_TABLE();
};
} // namespace szk
