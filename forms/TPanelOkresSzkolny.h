// Selection panel of a school period: the caption "Okres" opens the period
// dialog; the code is its own description, so no engine read is made.
#pragma once
#include "controls/IPanelWyboru.h"

namespace szk
{
class TPanelOkresSzkolny : public IPanelWyboruBezKodu
{
public:
    TPanelOkresSzkolny(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

protected:
    void BuildReadCommand(long id) override;
    void BuildDisplayText() override;
    void Choose(TFXmlWybor* chooser) override;
};
} // namespace szk
