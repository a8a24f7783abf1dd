// Chooser of one active ward found by surname; OK gives its client id.
#pragma once
#include <wx/dialog.h>

class wxListEvent;
class wxTextCtrl;

namespace szk
{
class wxXmlListCtrl;

class TFWybWychowanekPelny : public wxDialog
{
public:
    TFWybWychowanekPelny(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                         long style = wxDEFAULT_DIALOG_STYLE);

    bool Search();
    // Read by the opener after OK.
    long selectedId = 0;

    wxTextCtrl* surnameField = nullptr;
    wxXmlListCtrl* list = nullptr;

protected:
    void OnSearch(wxCommandEvent& event);
    void OnChoose(wxCommandEvent& event);
    void OnItemActivated(wxListEvent& event);
    void Choose();

private:
    wxDECLARE_EVENT_TABLE();
};
} // namespace szk
