// Selection panel of a school unit: its name and address, chosen from the
// units' chooser; the owner reads the unit's linked branch.
#pragma once
#include "controls/IPanelWyboru.h"

namespace szk
{
class TFAuiWybor;

class TPJednostkaWybor : public IPanelWyboruBezKodu1
{
public:
    TPJednostkaWybor(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    // ID_KATEGORIA of the unit read last (0: none).
    long GetGroupId() const;
    long GetCompanyDataId() const { return companyDataId; }
    const TEngineQuery& GetUnitAnswer() const { return query; }

protected:
    void BuildReadCommand(long id) override;
    void BuildDisplayText() override;
    void Choose(TFXmlWybor* chooser) override;
    virtual TFAuiWybor* MakeChooser();

private:
    long companyDataId = 0;
};
} // namespace szk
