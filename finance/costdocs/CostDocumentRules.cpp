/*
 * Holds the rules of the cost-document windows with no window of its own: what the dialog has
 * entered comes in as a plain struct and the first refusal goes out as a message, while the
 * register's filter state becomes command text. List and report share one filter tail, so they
 * narrow by type, author and deletion in the same way.
 */
#include "finance/costdocs/CostDocumentRules.h"

#include "core/CommandText.h"
#include "core/DateFormat.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// A day later than today; a text that is no date never is.
bool IsFutureDay(const wxString& text, const wxDateTime& today)
{
    // Texts this short, the empty one included, count as no date before any parsing is tried.
    if (text.length() <= 2)
        return false;
    const wxDateTime day = ParseDate(text);
    return day.IsValid() && day.GetDateOnly() > today.GetDateOnly();
}
} // namespace SZK_LOCAL
} // namespace

wxString CostDocumentCheck(const CostDocumentEntry& e, const wxDateTime& today)
{
    Grosze amount = 0;
    if (e.city == 0)
        return _(L"Miasto nie jest określone");
    if (e.organ == 0)
        return _(L"Organ nie jest określony");
    if (e.day.empty())
        return _(L"Podaj datę operacji");
    // The amount is compared only once the text has parsed; zero and negative sums are refused
    // too.
    if (!ParseGrosze(e.amountText, amount) || amount <= 0)
        return _(L"Podaj kwotę operacji");
    if (e.description.empty())
        return _("Podaj opis operacji");
    if (e.typeText.empty())
        return _("Podaj typ operacji");
    // An empty document date passes the later-than-today tests and is caught by the emptiness test
    // after them.
    if (SZK_LOCAL::IsFutureDay(e.day, today))
        return _(L"Data operacji późniejsza niż data bieżąca");
    if (SZK_LOCAL::IsFutureDay(e.documentDay, today))
        return _(L"Data dokumentu późniejsza niż data bieżąca");
    if (e.documentDay.empty())
        return _(L"Podaj datę dokumentu");
    if (e.number.empty())
        return _("Podaj numer dokumentu");
    // A stored document may lack a contractor id if it was loaded with a ZLECENIODAWCA text; a new
    // one may not.
    if (e.contractor == 0 && (!e.stored || e.storedOrderer.empty()))
        return _(L"Kontrahent nie jest określony");
    if (!e.firstPageHasDocument)
        return _(L"Obraz dokumentu nie został wczytany");
    return wxString();
}

wxString CostDocumentFilterTail(const CostDocumentFilter& f)
{
    wxString tail;
    // Type 0, typeIdList "3,4" and author 7 give LISTA_PARAMETROW="3,4" ID_OPERATOR="7"
    // KOLEJNOSC="DATA" and a closing blank.
    if (f.type != 0)
        tail += FormatCommand("ID_PARAMETR=\"%ld\" ", f.type);
    else
        tail += FormatCommand("LISTA_PARAMETROW=\"%s\" ", f.typeIdList);
    if (f.author != 0)
        tail += FormatCommand("ID_OPERATOR=\"%ld\" ", f.author);
    if (f.showDeleted)
        tail += "STORNO=\"-1\" ";
    return tail + "KOLEJNOSC=\"DATA\" ";
}

wxString CostDocumentListCommand(const CostDocumentFilter& f)
{
    const XmlFragment tail{CostDocumentFilterTail(f)};
    if (f.city != 0)
        return FormatCommand("<FINANSE TYP_AKCJI=\"DOKUMENTY_KOSZTOWE_LISTA\"  TYP=\"DOK_KOSZT\" "
                             "ZAKRES_DAT_OD=\"%s\" ZAKRES_DAT_DO=\"%s\" ID_KATEGORIA=\"%ld\" %s/>",
                             f.from, f.to, f.city, tail);
    return FormatCommand("<FINANSE TYP_AKCJI=\"DOKUMENTY_KOSZTOWE_LISTA\"  TYP=\"DOK_KOSZT\" "
                         "ZAKRES_DAT_OD=\"%s\" ZAKRES_DAT_DO=\"%s\" LISTA_KATEGORII=\"%s\" %s/>",
                         f.from, f.to, f.cityIdList, tail);
}

wxString CostDocumentReportCommand(const CostDocumentFilter& f)
{
    // There is no form for a list of cities here, so a city must be chosen first; 0 would be sent
    // as ID_KATEGORIA="0".
    return FormatCommand("<FINANSE TYP_AKCJI=\"DOKUMENTY_KOSZTOWE_RAPORT\" ZAKRES_DAT_OD=\"%s\" "
                         "ZAKRES_DAT_DO=\"%s\" ID_KATEGORIA=\"%ld\" %s/>",
                         f.from, f.to, f.city, XmlFragment{CostDocumentFilterTail(f)});
}
} // namespace szk
