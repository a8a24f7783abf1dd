// One exception of the PESEL checks: a number the person forms accept as it
// stands, and a description of the case.
#pragma once
#include "forms/PeselEntryDialog.h"

namespace szk
{
class TFPeselSpecjal : public PeselEntryDialog
{
public:
    TFPeselSpecjal(wxWindow* parent, wxWindowID id = wxID_ANY);
};
} // namespace szk
