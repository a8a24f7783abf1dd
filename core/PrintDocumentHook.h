// XML print documents (pages of positioned fields, pictures, barcodes and
// tables) as the lower layers hand them over; the report writer registers
// itself at start-up.
#pragma once
#include "core/LateBound.h"
#include <wx/string.h>

class wxWindow;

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
} // namespace szk
