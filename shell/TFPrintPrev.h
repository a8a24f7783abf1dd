// The printing object of the printout viewer.
#pragma once
#include "shell/wxMyHtmlEasyPrinting.h"

namespace szk
{
class TFPrintPrev : public wxMyHtmlEasyPrinting
{
public:
    explicit TFPrintPrev(wxWindow* parentWindow);
};
} // namespace szk
