// Chooser of one guardian: a surname search listed in the dialog; OK gives
// the chosen guardian's client id.
#pragma once
#include <wx/dialog.h>

class wxListEvent;
class wxTextCtrl;

namespace szk
{
class wxXmlListCtrl;

class TFWybOpiekunPelny : public wxDialog
{
public:
    TFWybOpiekunPelny(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = wxDEFAULT_DIALOG_STYLE);

    bool Search();
    long GetSelectedId() const { return selectedId; }

    wxTextCtrl* surnameField = nullptr;
    wxXmlListCtrl* list = nullptr;

protected:
    void OnSearch(wxCommandEvent& event);
    void OnChoose(wxCommandEvent& event);
    void OnItemActivated(wxListEvent& event);
    void Choose();

private:
    long selectedId = 0;
    wxDECLARE_EVENT_TABLE();
};
} // namespace szk
