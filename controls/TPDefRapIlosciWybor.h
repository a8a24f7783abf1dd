// Selection panel of a named quantity-report definition; its caption button
// opens the definition chooser (QuantityDefinitionChooserHook).
#pragma once
#include "controls/IPanelWyboru.h"

namespace szk
{
class TPDefRapIlosciWybor : public IPanelWyboruBezKodu
{
public:
    TPDefRapIlosciWybor(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    // The choice stays off while there is no definition chooser.
    void EnableChoice(bool enable) override;

protected:
    void BuildReadCommand(long id) override;
    void BuildDisplayText() override;
    void Choose(TFXmlWybor* chooser) override;
};
} // namespace szk
