// The page of the SIO pupils' report: the report's HTML, and the report's
// data kept with the page, so that "Plik/Zapisz" as "raport SIO (*.xml)"
// fills the chosen SIO file from the report this page shows.
#pragma once
#include "lists/TProgressStrip.h"
#include "reports/sio/KeptReportPage.h"
#include <functional>
#include <string>
#include <wx/html/htmlwin.h>

namespace szk
{
class SioReportPage : public wxHtmlWindow, public KeptReportPage
{
public:
    explicit SioReportPage(wxWindow* parent, std::string reportData = {});

    // Runs the report's command with the page on the screen, its progress
    // on a strip over the page; the page and the report's data from the
    // answer when it is done.
    TProgressStrip::Outcome Fill(const wxString& command);
    TProgressStrip* GetProgressStrip() const { return progress; }

    const std::string& GetReportData() const { return reportData; }
    // Saves the page as the operator chooses: an SIO file (extension "xml",
    // any case) is filled from the report's data, anything else gets the
    // page's HTML.
    bool Save() override;
    // Fills the SIO file (asking for the profession when the file has
    // several and the report was not made per profession); false when
    // nothing was written (the reason shown).
    bool ExportTo(const wxString& path);

    wxString GetText() override { return ToText(); }
    wxString GetSelectedText() override { return SelectionToText(); }
    void SelectAll() override { wxHtmlWindow::SelectAll(); }
    // The report's own page.
    bool ShowReport(const wxString& html);
    wxString GetHtml() override { return html; }
    bool Clear() override { return ShowReport(wxString()); }
    wxWindow* GetWindow() override { return this; }

private:
    std::string reportData;
    wxString html;
    TProgressStrip* progress = nullptr;
};

// "Zapisz" of an SIO report's page: the operator chooses the file; an SIO
// file (extension "xml", any case) goes to exportTo, anything else gets the
// page's HTML. True: the page saved itself (whatever the outcome).
bool SaveSioPage(wxWindow* parent, const wxString& html,
                 const std::function<bool(const wxString& path)>& exportTo);
} // namespace szk
