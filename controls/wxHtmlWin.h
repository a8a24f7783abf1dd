// HTML view for choosing a record by its link: a click never navigates, it
// reads the id out of the link and ends the hosting dialog with OK.
#pragma once
#include <wx/html/htmlwin.h>

class wxDialog;

namespace szk
{
class wxHtmlWin : public wxHtmlWindow
{
public:
    wxHtmlWin(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = wxHW_DEFAULT_STYLE,
              const wxString& name = "htmlWindow");

    bool SetPage(const wxString& text) override;
    void OnLinkClicked(const wxHtmlLinkInfo& link) override;
    // An empty page in the background colour.
    bool ClearPage();
    long GetSelectedId() const { return selectedId; }
    // No link chosen, as before the first click.
    void ForgetChoice();
    const wxString& GetLinkKind() const { return linkKind; }
    const wxString& GetLinkValue() const { return linkValue; }
    const wxString& GetCurrentPage() const { return currentPage; }
    // Keeps the current page, or forgets the kept one when there is one.
    void KeepPage();
    // Shows the kept page again; true when nothing was kept.
    bool RestorePage();

    // The dialog a link click closes; written by the host after creating the view.
    wxDialog* hostDialog = nullptr;

private:
    wxString linkKind;
    long selectedId = 0;
    wxString linkValue;
    wxString keptPage;
    wxString currentPage;
};
} // namespace szk
