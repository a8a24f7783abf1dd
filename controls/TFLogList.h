// The result lines of a bulk operation (sending, imports): one row per item
// with whom it concerns, the result and a description; a row whose result
// is not exactly "OK" on pale red.
#pragma once
#include <wx/dialog.h>

class wxXmlNode;

namespace szk
{
class wxImportListCtrl;

class TFLogList : public wxDialog
{
public:
    TFLogList(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(580, 400),
              long style = wxDEFAULT_DIALOG_STYLE);

    // A table answer's rows (DANE, WYNIK, OPIS), in answer order.
    void LoadResults(wxXmlNode* answer);
    wxImportListCtrl* GetList() const { return list; }

private:
    wxImportListCtrl* list;
};

} // namespace szk
