// The cash desk that one group of an accounting scheme uses.
#pragma once
#include "finance/schemes/TSchKsLinkDialog.h"

namespace szk
{
class TFSchKsKasa : public TSchKsLinkDialog
{
public:
    explicit TFSchKsKasa(wxWindow* parent);

    // The additional desks' chooser.
    void ChooseCashDesk();
};
} // namespace szk
