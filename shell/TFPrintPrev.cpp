#include "shell/TFPrintPrev.h"
#include <wx/intl.h>

namespace szk
{
TFPrintPrev::TFPrintPrev(wxWindow* parentWindow)
    : wxMyHtmlEasyPrinting(wxGetTranslation(wxT("Raport")), parentWindow)
{
}
} // namespace szk
