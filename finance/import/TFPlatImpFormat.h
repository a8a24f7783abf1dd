// The layout of a payment file and whether its first line is a header.
#pragma once
#include <wx/dialog.h>

class wxCheckBox;
class wxRadioBox;

namespace szk
{
class TFPlatImpFormat : public wxDialog
{
public:
    explicit TFPlatImpFormat(wxWindow* parent);

    int GetFormat() const;
    bool HasHeaderLine() const;

    wxRadioBox* formats = nullptr;
    wxCheckBox* headerBox = nullptr;
};
} // namespace szk
