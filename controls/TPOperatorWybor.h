// Selection panel of an operator.
#pragma once
#include "controls/IPanelWyboru.h"

namespace szk
{
// Adds no fields and no public calls beyond the constructor; what sets it apart from its base is
// confined to the three protected overrides below.
class TPOperatorWybor : public IPanelWyboruBezKodu
{
public:
    TPOperatorWybor(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

protected:
    void BuildReadCommand(long id) override;
    void BuildDisplayText() override;
    void PrepareChooser(TFXmlWybor* chooser) override;
};
} // namespace szk
