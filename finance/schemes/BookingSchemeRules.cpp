/*
 * Holds the window-free rules behind the accounting-scheme editor: translation between stored
 * codes and shown names, the check for a group linked twice, and the XML commands that save or
 * delete a scheme. One table of constants serves both directions of the account translation and
 * the list offered to the user, so the three cannot drift apart. The functions keep no state
 * between calls except the list of names, which is built once.
 */
#include "finance/schemes/BookingSchemeRules.h"

#include "core/CommandText.h"
#include "core/TextHelpers.h"

namespace szk
{
namespace
{
constexpr long kCounterReceipts = 3;
constexpr long kCounterPayouts = 4;

struct AccountConstant
{
    const wchar_t* name;
    long code;
};

// Row order is also the order of AccountConstants. A code must not repeat, as AccountCodeName
// takes the first match.
constexpr AccountConstant kAccountConstants[] = {
    {L"USTAW_WN", -1},
    {L"USTAW_MA", -2},
    {L"KN_KASY", -3},
    {L"KN_ROZL", -4},
};
} // namespace

// Names are tried before numbers: "USTAW_MA" gives -2, "120" gives 120.
long AccountCodeValue(const wxString& text)
{
    for (const auto& constant : kAccountConstants)
        if (text == constant.name)
            return constant.code;
    return StrToLong(text);
}

// The inverse for display: "-3" gives KN_KASY, while "401" matches no code and comes back as it
// was.
wxString AccountCodeName(const wxString& text)
{
    const long code = StrToLong(text);
    for (const auto& constant : kAccountConstants)
        if (code == constant.code)
            return constant.name;
    return text;
}

wxString CounterKindName(const wxString& text)
{
    const long kind = StrToLongOrZero(text);
    if (kind == kCounterReceipts)
        return "KP";
    if (kind == kCounterPayouts)
        return "KW";
    return text;
}

const wxArrayString& AccountConstants()
{
    // Filled on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const wxArrayString names = []
    {
        wxArrayString list;
        for (const auto& constant : kAccountConstants)
            list.Add(constant.name);
        return list;
    }();
    return names;
}

// While a link is edited its own index is skipped, otherwise keeping its group would count as a
// duplicate.
bool GroupAlreadyLinked(const std::vector<TSchemeLink>& links, long group, long skipIndex)
{
    for (size_t i = 0; i < links.size(); ++i)
        if (long(i) != skipIndex && links[i].group == group)
            return true;
    return false;
}

wxString BuildSchemeSaveCommand(long id, const wxString& changeCounter, const wxString& name,
                                const wxString& description, const std::vector<TSchemePosition>& positions,
                                const std::vector<TSchemeLink>& counters,
                                const std::vector<TSchemeLink>& desks)
{
    const wxString attributes = FormatCommand("NAZWA=\"%s\" OPIS=\"%s\"", name, description);
    wxString command = "<SZABLON TYP_AKCJI=\"ZAPIS\">";
    command += id != 0 ? FormatCommand("<SZABLON_EDYTUJ ID_SZABLON_KS=\"%ld\" ZMIANA_NR=\"%s\" %s/>", id,
                                       changeCounter, XmlFragment{attributes})
                       : FormatCommand("<SZABLON_NOWY %s/>", XmlFragment{attributes});
    // Raised before use, so the first position gets POZ 1. Numbers follow the vector alone, so
    // moving a row renumbers the scheme.
    int ordinal = 0;
    for (const TSchemePosition& p : positions)
        command +=
            FormatCommand("<SZABLON_POZ POZ=\"%d\" RACHUNEK=\"%ld\"  KONTO=\"%s\" UWAGA=\"%s\" TRESC=\"%s\" "
                          "KWOTA=\"%s\" STRONA=\"%s\" OPIS=\"%s\" WSP=\"%s\"/>",
                          ++ordinal, p.account, p.konto, p.uwaga, p.tresc, p.kwota, p.strona, p.opis, p.wsp);
    // Only the two ids of a link are written; its path, description and kind serve the display.
    for (const TSchemeLink& link : counters)
        command +=
            FormatCommand("<LICZNIK ID_KATEGORIA=\"%ld\" ID_LICZNIK=\"%ld\"/>", link.group, link.target);
    for (const TSchemeLink& link : desks)
        command += FormatCommand("<KASA ID_KATEGORIA=\"%ld\" ID_STAN=\"%ld\"/>", link.group, link.target);
    return command + "</SZABLON>";
}

wxString BuildSchemeDeleteCommand(long id)
{
    return "<SZABLON TYP_AKCJI=\"ZAPIS\" >" + FormatCommand("<SZABLON_USUN ID_SZABLON_KS=\"%ld\" />", id) +
           "</SZABLON>";
}
} // namespace szk
