// Modal preview of one record's HTML page; result 1 asks the caller to open
// the record's edit.
#pragma once
#include <wx/dialog.h>

class wxButton;
class wxHtmlLinkEvent;
class wxHtmlWindow;

namespace szk
{
class THtmlPrzeglad : public wxDialog
{
public:
    THtmlPrzeglad(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxString(),
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  long style = wxDEFAULT_DIALOG_STYLE);

    void SetHtml(const wxString& text);
    void HideEditButton();
    // The operation id of a "WYDRUK?KEY=id" link; 0 for any other link.
    static long CertificateLinkId(const wxString& target);
    void PrintFinancialCertificate(long id);

    wxHtmlWindow* GetView() const { return view; }
    wxButton* GetEditButton() const { return editButton; }

private:
    void OnEdit(wxCommandEvent& event);
    void OnLinkClicked(wxHtmlLinkEvent& event);

    wxHtmlWindow* view = nullptr;
    wxButton* closeButton = nullptr;
    wxButton* editButton = nullptr;
};
} // namespace szk
