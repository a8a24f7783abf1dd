// Shows an HTML page of records; a click on a record's link ends the dialog
// with OK and the record's id.
#pragma once
#include <wx/dialog.h>

namespace szk
{
class wxHtmlWin;

class TFHtmlWybor : public wxDialog
{
public:
    // An empty title gives "Wybór".
    TFHtmlWybor(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_DIALOG_STYLE);

    void SetPage(const wxString& html);
    // Id read from the clicked link; valid after the dialog ended with OK.
    long GetSelectedId() const;
    wxHtmlWin* GetHtmlView() const { return htmlView; }

private:
    wxHtmlWin* htmlView;
};
} // namespace szk
