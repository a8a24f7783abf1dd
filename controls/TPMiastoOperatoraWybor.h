// Selection panel of one of the logged-in operator's cities; keeps the whole
// city list for its owner.
#pragma once
#include "controls/IPanelWyboru.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"

namespace szk
{
class TPMiastoOperatoraWybor : public IPanelWyboruBezKodu
{
public:
    TPMiastoOperatoraWybor(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                           const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    // The operator's own cities, else the active main branches, else all
    // main branches; a single city is chosen at once.
    bool LoadCities();
    bool HasCity(long cityId);
    // "12,7": the ids in list order; "-1" without cities.
    wxString GetCityIdList();
    TEngineRecordset& GetCities() { return cities; }

protected:
    void BuildReadCommand(long id) override;
    void BuildDisplayText() override;
    void Choose(TFXmlWybor* chooser) override;
    void PrepareChooser(TFXmlWybor* chooser) override;

private:
    TEngineQuery citiesQuery;
    TEngineRecordset cities;
};
} // namespace szk
