/*
 * Reads the active entries of a parameter group from the engine as choice items and, for types,
 * also joins their ids into a list. Items are cleared only after the query succeeds, so a failure
 * leaves the caller's lists unchanged.
 */
#include "finance/costreport/CostReportTypes.h"

#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TextHelpers.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
bool LoadGroupItems(const wxString& group, wxArrayString& items)
{
    TEngineQuery query;
    if (!query.Execute(
            FormatCommand("<PARAMETR_LISTA GRUPA=\"%s\" STATUS=\"%d\" KOLEJNOSC=\"ID_WLASNE\"/>", group, 1)))
        return false;
    TEngineRecordset rows;
    rows.AttachQuery(query);
    items.Clear();
    for (rows.First(); !rows.Eof(); rows.Next())
        AddChoiceItem(items, StrToLong(rows.GetField("ID_PARAMETR")), rows.GetField("WARTOSC_TEKST"));
    return true;
}
} // namespace SZK_LOCAL
} // namespace

bool LoadCostReportTypes(wxArrayString& items, wxString& ids)
{
    if (!SZK_LOCAL::LoadGroupItems("DOK_KOSZT", items))
        return false;
    wxString list;
    for (const wxString& item : items)
        list += (list.empty() ? "" : ",") + ChoiceItemIdText(item);
    ids = list;
    // Added after the ids are joined, so the empty choice stays out of them: types 3 and 8 give
    // "3,8".
    items.Add("0$");
    return true;
}

bool LoadCostReportTypeGroups(wxArrayString& items)
{
    return SZK_LOCAL::LoadGroupItems("DOK_KOSZT_GR", items);
}
} // namespace szk
