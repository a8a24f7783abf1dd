#include "shell/wxMyHtmlEasyPrinting.h"
#include "controls/PrinterCheck.h"
#include "shell/FittingHtmlPrintout.h"
#include "shell/MyPreviewFrame.h"
#include "shell/wxMyPrintPreview.h"
#include <memory>
#include <wx/intl.h>
#include <wx/print.h>
#include <wx/printdlg.h>

namespace szk
{
wxMyHtmlEasyPrinting::wxMyHtmlEasyPrinting(const wxString& name, wxWindow* parentWindow)
    : wxHtmlEasyPrinting(name, parentWindow), parent(parentWindow)
{
    // The prompt flag decides, not the toolkit's once-only prompt.
    SetPromptMode(Prompt_Always);
}

void wxMyHtmlEasyPrinting::SetFonts(const wxString& normal, const wxString& fixed, const int* sizes)
{
    wxHtmlEasyPrinting::SetFonts(normal, fixed, sizes);
    normalFace = normal;
    fixedFace = fixed;
    if (sizes)
        fontSizes.assign(sizes, sizes + 7);
    else
        fontSizes.clear();
}

wxHtmlPrintout* wxMyHtmlEasyPrinting::CreatePrintout()
{
    const wxPageSetupDialogData& setup = *GetPageSetupData();
    auto* printout = new FittingHtmlPrintout(GetName(), text, normalFace, fixedFace, fontSizes,
                                             setup.GetMarginTopLeft().x, setup.GetMarginBottomRight().x);
    printout->SetMargins(setup);
    return printout;
}

bool wxMyHtmlEasyPrinting::PrintText(const wxString& html, const wxString& basePath)
{
    text = html;
    return wxHtmlEasyPrinting::PrintText(html, basePath);
}

bool wxMyHtmlEasyPrinting::PreviewText(const wxString& html, const wxString& basePath)
{
    text = html;
    return wxHtmlEasyPrinting::PreviewText(html, basePath);
}

wxHtmlPrintout* wxMyHtmlEasyPrinting::MakePrintout(const wxString& html)
{
    text = html;
    return CreatePrintout();
}

bool wxMyHtmlEasyPrinting::DoPrint(wxHtmlPrintout* printout)
{
    if (!printerOutput && !PrinterAvailable(parent))
        return false;
    if (prompt && !beforePrint && !printerOutput)
        return wxHtmlEasyPrinting::DoPrint(printout);
    wxPrintDialogData data(*GetPrintData());
    if (prompt)
    {
        wxPrintDialog dialog(parent, &data);
        if (dialog.ShowModal() != wxID_OK)
            return false;
        data = dialog.GetPrintDialogData();
        *GetPrintData() = data.GetPrintData();
    }
    else
        data.SetAllPages(true);
    std::unique_ptr<wxHtmlPrintout> changed;
    if (beforePrint)
    {
        const wxString original = text;
        wxString printed = original;
        if (!beforePrint(printed))
            return false;
        if (printed != original)
            changed.reset(MakePrintout(printed));
    }
    if (printerOutput)
        return printerOutput(data, changed ? changed.get() : printout);
    wxPrinter printer(&data);
    return printer.Print(parent, changed ? changed.get() : printout, false);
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
