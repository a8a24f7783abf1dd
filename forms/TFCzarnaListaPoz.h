// One entry of the black list of PESEL numbers: the number and the
// person's surname and first name.
#pragma once
#include "forms/PeselEntryDialog.h"

namespace szk
{
class TFCzarnaListaPoz : public PeselEntryDialog
{
public:
    TFCzarnaListaPoz(wxWindow* parent, wxWindowID id = wxID_ANY);
};
} // namespace szk
