/*
 * Fills the city list of a WebOperatorCities from the engine. An operator is first checked for an
 * assignment, then his category paths are read and cut down to their first part; no assignment or
 * an empty list leads to the full list instead. Names already in the struct are replaced only once
 * the commands have succeeded.
 */
#include "web/WebOperatorCities.h"

#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr int kCityAssignment = 1;
} // namespace SZK_LOCAL
} // namespace

wxString CityOfCategoryPath(const wxString& path)
{
    const wxString whole = wxString(path).Strip(wxString::trailing);
    // "Miasto / Kurs" gives "Miasto", the blank before the slash being stripped too. BeforeFirst
    // returns a path without a slash whole.
    wxString city = whole.BeforeFirst('/').Strip(wxString::trailing);
    return city.empty() ? whole : city;
}

bool LoadAllWebCities(WebOperatorCities& cities)
{
    TEngineQuery branches;
    if (!branches.Execute(FormatCommand(
            "<KATEGORIA_LISTA WYZEJ=\"%ld\" PRZESTRZEN=\"%s\" KOLEJNOSC=\"NAZWA\"/>", 0L, "GRUPA")))
        return false;
    TEngineRecordset rows;
    rows.AttachQuery(branches);
    cities.names.clear();
    for (rows.First(); !rows.Eof(); rows.Next())
        cities.names.push_back(rows.GetField("NAZWA", TFieldNameKind::Original).Strip(wxString::trailing));
    return true;
}

bool LoadWebOperatorCities(long operatorId, WebOperatorCities& cities)
{
    TEngineQuery assigned;
    long assignment = 0;
    if (!assigned.GetId(FormatCommand("<KTG_LISTA TYP_AKCJI=\"ID\" ID_ELEMENT=\"%ld\" TYP=\"%d\"/>",
                                      operatorId, SZK_LOCAL::kCityAssignment),
                        assignment))
        return false;
    // The full list leaves own untouched, so the false of a fresh struct is what marks it.
    if (assignment == 0)
        return LoadAllWebCities(cities);
    if (!assigned.Execute(
            FormatCommand("<KTG_LISTA TYP_AKCJI=\"LISTA_KATEGORII\" ID_ELEMENT=\"%ld\" TYP=\"%d\"/>",
                          operatorId, SZK_LOCAL::kCityAssignment)))
        return false;
    TEngineRecordset rows;
    rows.AttachQuery(assigned);
    if (rows.GetRowCount() == 0)
        return LoadAllWebCities(cities);
    cities.own = true;
    cities.names.clear();
    // Adds one name per path: two categories under one city give its name twice.
    for (rows.First(); !rows.Eof(); rows.Next())
        cities.names.push_back(CityOfCategoryPath(rows.GetField("SCIEZKA", TFieldNameKind::Original)));
    return true;
}
} // namespace szk
