/*
 * Loads the operator's cities into one recordset that then serves the lookup, the id list and the
 * chooser. LoadCities therefore has to succeed before the others have cities to work on. A picked
 * city goes through SetValue.
 */
#include "controls/TPMiastoOperatoraWybor.h"

#include "controls/TFXmlWybor.h"
#include "core/CommandText.h"
#include "core/MainBranches.h"
#include "core/TSessionOperator.h"
#include "core/TextHelpers.h"

#include <wx/stattext.h>

namespace szk
{
TPMiastoOperatoraWybor::TPMiastoOperatoraWybor(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                               const wxSize& size, long style)
    : IPanelWyboruBezKodu(parent, id, pos, size, style)
{
    keyField = "ID_KATEGORIA";
    SetCaption(_("Miasto"));
}

bool TPMiastoOperatoraWybor::LoadCities()
{
    if (!QueryOperatorCities(citiesQuery, cities))
        return false;
    // With several cities or none, the selection is left alone.
    if (cities.GetRowCount() == 1)
    {
        cities.First();
        SetValue(StrToLong(cities.GetField("ID_KATEGORIA")));
    }
    return true;
}

bool TPMiastoOperatoraWybor::HasCity(long cityId)
{
    return cities.Locate("ID_KATEGORIA", wxString::Format("%ld", cityId));
}

// Walks the shared recordset from the start and leaves its cursor at the end, so a caller must not
// count on the current city afterwards.
wxString TPMiastoOperatoraWybor::GetCityIdList()
{
    wxString list;
    for (cities.First(); !cities.Eof(); cities.Next())
    {
        if (!list.empty())
            list << ",";
        list << cities.GetField("ID_KATEGORIA");
    }
    return list.empty() ? wxString("-1") : list;
}

void TPMiastoOperatoraWybor::BuildReadCommand(long id)
{
    command = FormatCommand("<KATEGORIA_DANE ID_KATEGORIA=\"%ld\" />", id);
}

void TPMiastoOperatoraWybor::BuildDisplayText()
{
    displayText = query.GetField("NAZWA");
    valueLabel->SetLabelText(displayText);
}

void TPMiastoOperatoraWybor::Choose(TFXmlWybor* chooser)
{
    PrepareChooser(chooser);
    // The chooser gets the rows already loaded, so opening it runs no list command here. Any
    // result but OK keeps the present city.
    chooser->LoadFromNode(&cities, keyField);
    if (chooser->ShowModal() == wxID_OK)
        SetValue(chooser->GetSelectedRow());
}

void TPMiastoOperatoraWybor::PrepareChooser(TFXmlWybor* chooser)
{
    chooser->SetHeaderCaptions(L"NAZWA:Miasto");
    chooser->SetColumns("NAZWA");
    chooser->SetColumnWidths("NAZWA:300");
}
} // namespace szk
