// The cash document about to be cancelled, shown as the engine describes
// it; "Zatwierdź" sends the cancellation.
#pragma once
#include "core/TEngineQuery.h"
#include <wx/dialog.h>

class wxHtmlWindow;

namespace szk
{
class TFStornoPotwierdz : public wxDialog
{
public:
    TFStornoPotwierdz(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = wxDEFAULT_DIALOG_STYLE);

    // Reads the document and shows it; false (the engine's message shown)
    // when there is no such document.
    bool LoadDocument(const wxString& date, const wxString& number);

    wxHtmlWindow* GetHtml() const { return html; }

private:
    void OnConfirm(wxCommandEvent& event);

    wxString date;
    wxString number;
    TEngineQuery query;
    wxHtmlWindow* html = nullptr;
};
} // namespace szk
