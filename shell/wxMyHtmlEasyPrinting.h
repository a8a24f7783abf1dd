// The toolkit's HTML easy printing that can print without the print dialog
// and previews in the program's own preview frame.
#pragma once
#include <wx/html/htmprint.h>

namespace szk
{
class wxMyHtmlEasyPrinting : public wxHtmlEasyPrinting
{
public:
    wxMyHtmlEasyPrinting(const wxString& name, wxWindow* parentWindow);

    // While set, printing shows the print dialog.
    bool prompt = true;
    wxWindow* GetParent() const { return parent; }

protected:
    bool DoPreview(wxHtmlPrintout* printout1, wxHtmlPrintout* printout2) override;
    bool DoPrint(wxHtmlPrintout* printout) override;

private:
    wxWindow* parent;
};
} // namespace szk
