// The toolkit's HTML easy printing that can print without the print dialog,
// previews in the program's own preview frame and fits a wide document to
// the page's width.
#pragma once
#include <functional>
#include <vector>
#include <wx/cmndata.h>
#include <wx/html/htmprint.h>

namespace szk
{
class wxMyHtmlEasyPrinting : public wxHtmlEasyPrinting
{
public:
    wxMyHtmlEasyPrinting(const wxString& name, wxWindow* parentWindow);

    // While set, printing shows the print dialog.
    bool prompt = true;
    // When set, called as the print begins (after the print dialog's OK,
    // at once without the dialog) with the text about to be printed; it may
    // change the text, and false gives up the print.
    std::function<bool(wxString&)> beforePrint;
    // While unset, the toolkit's printer prints (the print service asked
    // first whether it has a printer). Set, it stands in for that printer:
    // given the print data, the printout and whether to show the print
    // dialog, it prints the printout the way the printer does (preparing it
    // first) and answers whether it printed.
    std::function<bool(wxPrintDialogData&, wxPrintout&, bool prompt)> printerOutput;
    // Fonts of the printouts (kept here too: the printouts are made here).
    void SetFonts(const wxString& normalFace, const wxString& fixedFace, const int* sizes = nullptr);
    // A printout of the text as printing and previewing make it (owned by
    // the caller).
    wxHtmlPrintout* MakePrintout(const wxString& html);
    bool PrintText(const wxString& html, const wxString& basePath = wxEmptyString);
    bool PreviewText(const wxString& html, const wxString& basePath = wxEmptyString);
    wxWindow* GetParent() const { return parent; }

protected:
    wxHtmlPrintout* CreatePrintout() override;
    bool DoPreview(wxHtmlPrintout* printout1, wxHtmlPrintout* printout2) override;
    bool DoPrint(wxHtmlPrintout* printout) override;

private:
    wxWindow* parent;
    wxString normalFace;
    wxString fixedFace;
    std::vector<int> fontSizes; // 7 sizes, or none for the defaults
    wxString text;              // of the printout being made
};
} // namespace szk
