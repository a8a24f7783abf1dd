// XML print documents (pages of positioned fields, pictures, barcodes and
// tables) as the lower layers hand them over; the report writer registers
// itself at start-up.
#pragma once
#include "core/LateBound.h"
#include "core/PrinterSettings.h"
#include <wx/string.h>

class wxWindow;
class wxXmlNode;

namespace szk
{
enum class PrintDocumentAction
{
    Preview,
    PrintWithDialog,
    PrintDirect,
};

// Shows or prints the document; false when it failed.
using PrintDocumentHandler =
    LateBound<bool(wxWindow* parent, const wxString& document, PrintDocumentAction action)>;
PrintDocumentHandler& PrintDocumentHook();
// An XML text whose root holds a page set-up, content or page break
// ("STRONA", "RAPORT", "KONIEC_STRONY", "DIV").
bool IsPrintDocument(const wxString& text);
// False when no handler is registered or the document failed.
bool ShowPrintDocument(wxWindow* parent, const wxString& document,
                       PrintDocumentAction action = PrintDocumentAction::Preview);

// What became of one print.
enum class PrintOutcome
{
    Printed,   // sent to the printer (or written to the file)
    Cancelled, // the operator cancelled the print dialog
    Failed,
};

// One print's own settings: nothing of them reaches the page set-up that
// other printouts share.
struct PrintJobOptions
{
    // Millimetres added to every position (negative: left, up).
    double shiftX = 0;
    double shiftY = 0;
    // Per cent applied to the positions of text fields; 0 prints as 100.
    double scale = 0;
    // The printout's paper when page.valid (or an explicit PAPX x PAPY):
    // preset or custom paper, orientation, copies and DRUKARKA, a print
    // queue. A page set-up inside the document still comes after it.
    PrinterSettings page;
    // Not empty: the pages go into this PDF file instead of a printer.
    wxString pdfFile;
};

using PrintJobHandler = LateBound<PrintOutcome(wxWindow* parent, const wxXmlNode& document,
                                               PrintDocumentAction action, const PrintJobOptions& options)>;
PrintJobHandler& PrintJobHook();
// The document is the element whose children are the page set-up and
// content. Failed when no handler is registered.
PrintOutcome RunPrintJob(wxWindow* parent, const wxXmlNode& document, PrintDocumentAction action,
                         const PrintJobOptions& options);
} // namespace szk
