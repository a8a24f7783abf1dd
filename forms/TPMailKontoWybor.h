// Chooser of a mail account: "Konto mail" shows the chosen account's name
// and address.
#pragma once
#include "controls/IPanelWyboru.h"

namespace szk
{
class TPMailKontoWybor : public IPanelWyboruBezKodu
{
public:
    TPMailKontoWybor(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

protected:
    void BuildReadCommand(long id) override;
    void BuildDisplayText() override;
    void PrepareChooser(TFXmlWybor* chooser) override;
};
} // namespace szk
