/*
 * Passes the name "Raport" and the parent window to the base printing class.
 */
#include "shell/TFPrintPrev.h"
#include <wx/intl.h>

namespace szk
{
TFPrintPrev::TFPrintPrev(wxWindow* parentWindow) : wxMyHtmlEasyPrinting(_(L"Raport"), parentWindow) {}
} // namespace szk
