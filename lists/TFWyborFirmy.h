// Search for firms by short name, name fragment, NIP, city and number; after
// OK the opener shows the result page.
#pragma once
#include <wx/dialog.h>

class wxStaticText;
class wxTextCtrl;

namespace szk
{
class TEngineQuery;
class wxMaskedTextCtrl;

class TFWyborFirmy : public wxDialog
{
public:
    TFWyborFirmy(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                 long style = wxDEFAULT_DIALOG_STYLE);

    // True when the engine accepted the search.
    virtual bool Search();
    virtual wxString BuildCommand() const;
    void SetResultQuery(TEngineQuery* query) { resultQuery = query; }
    const wxString& GetResultPage() const { return resultPage; }

    wxTextCtrl* shortNameField = nullptr;
    wxTextCtrl* nameField = nullptr;
    wxMaskedTextCtrl* nipField = nullptr;
    wxTextCtrl* cityField = nullptr;
    wxStaticText* idLabel = nullptr;
    wxMaskedTextCtrl* idField = nullptr;

protected:
    void OnSearch(wxCommandEvent& event);
    TEngineQuery* resultQuery = nullptr;

private:
    wxString resultPage;
    wxDECLARE_EVENT_TABLE();
};
} // namespace szk
