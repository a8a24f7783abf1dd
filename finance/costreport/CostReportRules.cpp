/*
 * Turns the choices of the cost report dialog into an engine command and checks its date range.
 * CostReportCommand places the attribute tail after the dates. The functions keep no state, so
 * their order of calls is free.
 */
#include "finance/costreport/CostReportRules.h"

#include "core/CommandText.h"

namespace szk
{
wxString CostReportFilterAttributes(const TCostReportChoices& c)
{
    wxString tail;
    if (c.kind != TCostReportKind::DocumentList)
        tail += "TYP_RAPORTU=\"GRUPY\" ";
    // City 5 gives ID_KATEGORIA="5"; city 0 with the list "2,7" gives LISTA_KATEGORII="2,7". The
    // type below works the same way.
    tail += c.city != 0 ? FormatCommand("ID_KATEGORIA=\"%ld\" ", c.city)
                        : FormatCommand("LISTA_KATEGORII=\"%s\" ", c.cityIds);
    tail += c.type != 0 ? FormatCommand("ID_PARAMETR=\"%ld\" ", c.type)
                        : FormatCommand("LISTA_PARAMETROW=\"%s\" ", c.allowedTypeIds);
    if (c.typeGroup != 0)
        tail += FormatCommand("TYP_GRUPA=\"%ld\" ", c.typeGroup);
    if (c.author != 0)
        tail += FormatCommand("ID_OPERATOR=\"%ld\" ", c.author);
    tail += FormatCommand("ID_KLIENT_WN=\"%ld\" ID_KLIENT_MA=\"%ld\" ", c.organ, c.contractor);
    return tail + "KOLEJNOSC=\"DATA\" ";
}

wxString CostReportCommand(const wxString& from, const wxString& to, const TCostReportChoices& choices)
{
    // The tail is finished attribute text, so it goes in as a fragment and its quotes stay
    // unescaped.
    return FormatCommand("<FINANSE TYP_AKCJI=\"DOKUMENTY_KOSZTOWE_RAPORT\" ZAKRES_DAT_OD=\"%s\" "
                         "ZAKRES_DAT_DO=\"%s\" %s/>",
                         from, to, XmlFragment{CostReportFilterAttributes(choices)});
}

wxString CostReportDateError(const wxDateTime& from, const wxDateTime& to)
{
    if (from.IsValid() && !to.IsValid())
        return _(L"Podaj datę końcową zakresu");
    if (to.IsValid() && !from.IsValid())
        return _(L"Podaj datę początkową zakresu");
    // Here both dates are set or both are missing. Only days are compared, so a one-day range
    // passes.
    if (to.IsValid() && from.GetDateOnly().IsLaterThan(to.GetDateOnly()))
        return _(L"Data końcowa nie może być wcześniejsza niż data początkowa");
    return wxString();
}

int CostReportPagePreset(TCostReportKind kind)
{
    return kind == TCostReportKind::DocumentList ? kCostReportPresetLandscape : kCostReportPresetPortrait;
}
} // namespace szk
