#include "shell/wxMyHtmlEasyPrinting.h"
#include "controls/PrinterCheck.h"
#include "shell/FittingHtmlPrintout.h"
#include "shell/MyPreviewFrame.h"
#include "shell/wxMyPrintPreview.h"
#include <memory>
#include <wx/intl.h>
#include <wx/print.h>
#include <wx/printdlg.h>
#ifdef __WXGTK__
#include <gtk/gtk.h>
#include <wx/gtk/print.h>
#endif

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Ends the print operation of the native print service that is running.
void CancelNativePrint(wxPrintDialogData& data)
{
#ifdef __WXGTK__
    // Without a GTK print job in the native data there is nothing to cancel and the call does
    // nothing.
    auto* native = wxDynamicCast(data.GetPrintData().GetNativeData(), wxGtkPrintNativeData);
    if (native && native->GetPrintJob())
        gtk_print_operation_cancel(native->GetPrintJob());
#else
    (void)data;
#endif
}
} // namespace SZK_LOCAL
} // namespace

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
    // A non-null sizes must point to at least seven ints, as seven are copied without any check.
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
    // Stored before the base call, which comes back to CreatePrintout while it runs; stored later,
    // the printout would get the previous text.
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
    if (!printerOutput && !PrinterAvailable(parent, prompt))
        return false;
    // A copy, so that a cancelled or failed print leaves the kept settings as they were; a
    // successful toolkit print writes its settings back below.
    wxPrintDialogData data(*GetPrintData());
    if (!prompt)
        data.SetAllPages(true);
    // The text is changed once the print has begun: the print dialog of the
    // toolkit's printer prints as well, a dialog of its own before it would
    // print nothing.
    bool givenUp = false;
    if (auto* fitting = dynamic_cast<FittingHtmlPrintout*>(printout); fitting && beforePrint)
        fitting->onPrintStart = [this, &givenUp, &data](wxString& text)
        {
            if (beforePrint(text))
                return true;
            givenUp = true;
            SZK_LOCAL::CancelNativePrint(data);
            return false;
        };
    bool printed = false;
    if (printerOutput)
        printed = printerOutput(data, *printout, prompt);
    else
    {
        wxPrinter printer(&data);
        printed = printer.Print(parent, printout, prompt);
        if (printed)
            *GetPrintData() = printer.GetPrintDialogData().GetPrintData();
    }
    return printed && !givenUp;
}

bool wxMyHtmlEasyPrinting::DoPreview(wxHtmlPrintout* printout1, wxHtmlPrintout* printout2)
{
    wxPrintDialogData data(*GetPrintData());
    auto* preview = new wxMyPrintPreview(printout1, printout2, &data);
    // The preview owns both printouts from here on, so deleting it frees them too.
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
