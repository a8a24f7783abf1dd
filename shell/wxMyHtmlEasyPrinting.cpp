#include "shell/wxMyHtmlEasyPrinting.h"
#include "shell/MyPreviewFrame.h"
#include "shell/wxMyPrintPreview.h"
#include <wx/intl.h>
#include <wx/print.h>

namespace szk
{
wxMyHtmlEasyPrinting::wxMyHtmlEasyPrinting(const wxString& name, wxWindow* parentWindow)
    : wxHtmlEasyPrinting(name, parentWindow), parent(parentWindow)
{
    // The prompt flag decides, not the toolkit's once-only prompt.
    SetPromptMode(Prompt_Always);
}

bool wxMyHtmlEasyPrinting::DoPrint(wxHtmlPrintout* printout)
{
    if (prompt)
        return wxHtmlEasyPrinting::DoPrint(printout);
    wxPrintDialogData data(*GetPrintData());
    data.SetAllPages(true);
    wxPrinter printer(&data);
    return printer.Print(parent, printout, false);
}

bool wxMyHtmlEasyPrinting::DoPreview(wxHtmlPrintout* printout1, wxHtmlPrintout* printout2)
{
    wxPrintDialogData data(*GetPrintData());
    auto* preview = new wxMyPrintPreview(printout1, printout2, &data);
    if (!preview->IsOk())
    {
        delete preview;
        return false;
    }
    auto* frame = new MyPreviewFrame(preview, parent, _(L"Podgląd wydruku"), wxPoint(100, 100),
                                     wxSize(650, 700), wxDEFAULT_FRAME_STYLE, wxT("frame"));
    frame->CentreOnParent();
    frame->InitializeFrame(true);
    frame->Show(true);
    return true;
}
} // namespace szk
