// The document counter (KP or KW) that one group of an accounting scheme
// uses.
#pragma once
#include "finance/schemes/TSchKsLinkDialog.h"

class wxStaticText;

namespace szk
{
class TFSchKsLicznik : public TSchKsLinkDialog
{
public:
    explicit TFSchKsLicznik(wxWindow* parent);

    void ChooseKpCounter();
    void ChooseKwCounter();
    wxString GetKindText() const override;

protected:
    void ShowKindText(const wxString& kind) override;

private:
    void ChooseCounter(int type, const wxString& kind);

    wxStaticText* kindLabel;
};
} // namespace szk
