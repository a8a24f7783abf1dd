/*
 * Looks up a client's account and warns about arrears, names learner statuses, sets the capitals
 * of names and addresses, loads template lists and sends Enter events. The arrears check is a
 * chain from client to account to account state to amount, and a missing state or a zero amount
 * ends it without a warning. Template lists share a map of answer copies, which keeps alive the
 * nodes the attached recordsets point into.
 */
#include "core/SharedHelpers.h"
#include "core/AccountState.h"
#include "core/CommandText.h"
#include "core/MoneyText.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TOptions.h"
#include "core/TSessionOperator.h"
#include "core/TextHelpers.h"
#include <map>
#include <wx/event.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/window.h>
#include <wx/xml/xml.h>

namespace szk
{
TEngineRecordset TemplateTable;

namespace
{
namespace SZK_LOCAL
{
struct SharedHelpersStatusRow
{
    long code;
    const wchar_t* name;
};

// Code 12 has no row, so StatusName gives an empty string for it as for an unknown code.
const SharedHelpersStatusRow SharedHelpersStatusTable[] = {
    {1, L"Aktywny"},
    {2, L"Usunięty"},
    {3, L"Zablokowany"},
    {4, L"Skreślony z listy"},
    {5, L"Wydalony ze szkoły"},
    {6, L"Zrezygnował"},
    {7, L"Absolwent"},
    {8, L"Zakończył naukę"},
    {9, L"Przejściowy"},
    {10, L"Urlop"},
    {11, L"Kandydat"},
    {13, L"Kandydat zrezygnował"},
    {14, L"Błędny wpis"},
};

// Replacements after the first letters were raised, in this order.
const wchar_t* const SharedHelpersNameFixes[][2] = {
    {L" Iii", L" III"}, {L" Ii", L" II"}, {L" Iv", L" IV"},   {L"Ul.", L"ul."}, {L"Oś.", L"oś."},
    {L"Pl.", L"pl."},   {L"Al.", L"al."}, {L"Bpa ", L"bpa "}, {L"Bp.", L"bp."}, {L"Ks.", L"ks."},
};

// Lower case by the C library, with the Polish capitals also where the
// process locale does not know them.
wxUniChar ToLower(wxUniChar c)
{
    // The two strings pair by position: a letter added to one needs its partner at the same index
    // in the other.
    static const wchar_t upper[] = L"ĄĆĘŁŃÓŚŹŻ";
    static const wchar_t lower[] = L"ąćęłńóśźż";
    for (size_t i = 0; upper[i]; ++i)
        if (c == upper[i])
            return lower[i];
    return wxTolower(c);
}

bool IsDigit(wxUniChar c)
{
    return c >= '0' && c <= '9';
}

// Answer copies kept for recordsets filled by LoadTemplateList.
std::map<const TEngineRecordset*, std::unique_ptr<wxXmlNode>>& TemplateCopies()
{
    // Keyed by the recordset's address; loading the same recordset again replaces its entry.
    static std::map<const TEngineRecordset*, std::unique_ptr<wxXmlNode>> copies;
    return copies;
}
} // namespace SZK_LOCAL
} // namespace

long GetClientCategoryAndAccount(long clientId, long* category)
{
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<KLIENT_DANE ID_KLIENT=\"%ld\"/>", clientId), true, false))
        return 0;
    // Written only after a successful read; on failure the caller's variable keeps its value.
    if (category)
        *category = query.GetFieldLong("ID_KATEGORIA");
    return StrToLong(query.GetField("ID_RACHUNEK"));
}

void WarnArrears(long clientId, const wxString& optionName, long accountId)
{
    if (!ReadBoolField(SystemOptions, optionName))
        return;
    // A failed lookup leaves the account 0, which is then passed on as it is.
    if (accountId == 0)
        accountId = GetClientCategoryAndAccount(clientId, nullptr);
    const long state = GetAccountStateId(accountId, "200", SchoolYear);
    if (state == 0)
        return;
    TEngineQuery query;
    if (query.Execute(FormatCommand("<STAN_ZALEGLOSC ID_STAN=\"%ld\" TYP_TERMINARZA=\"%d\" />", state, 1),
                      true, false) &&
        GroszeOrZero(query.GetField("ZALEGLOSC")) != 0)
        wxMessageBox(_(L"Ta osoba posiada zaległość w płatnościach"), _(L"Ostrzeżenie"),
                     wxOK | wxICON_WARNING);
}

wxString StatusName(long code)
{
    for (const SZK_LOCAL::SharedHelpersStatusRow& row : SZK_LOCAL::SharedHelpersStatusTable)
        if (row.code == code)
            return row.name;
    return wxString();
}

// Lowers everything, raises each letter that follows a separator or digit, then repairs known
// words: "ul. jana pawła ii" becomes "Ul. Jana Pawła Ii" and then "ul. Jana Pawła II".
wxString CapitalizeName(const wxString& text)
{
    wxString s;
    s.reserve(text.length());
    for (wxUniChar c : text)
        s += SZK_LOCAL::ToLower(c);

    const size_t n = s.length();
    bool mark = true;
    for (size_t i = 0; i < n; ++i)
    {
        const wxUniChar c = s[i];
        if (mark)
        {
            s[i] = PolishToUpper(c);
            mark = false;
        }
        if (c == ' ' || c == '-' || c == '/' || c == '.' || SZK_LOCAL::IsDigit(c))
        {
            // A flat number (m3, m.3) stays small.
            const bool flat = i + 2 < n && s[i + 1] == 'm' &&
                              (SZK_LOCAL::IsDigit(s[i + 2]) ||
                               (s[i + 2] == '.' && i + 3 < n && SZK_LOCAL::IsDigit(s[i + 3])));
            // In "5/m3" the "/" sees "m3" ahead and leaves the mark off, so the "m" is not raised.
            mark = !flat;
        }
    }
    // " Iii" has to come before " Ii", which would otherwise turn it into " IIi" and leave nothing
    // for the longer entry to match.
    for (const auto& fix : SZK_LOCAL::SharedHelpersNameFixes)
        s.Replace(fix[0], fix[1]);
    return s;
}

bool LoadTemplateList(TEngineRecordset& recordset, long operatorId)
{
    TEngineQuery query;
    if (!query.Execute(
            FormatCommand("<WZORZEC TYP_AKCJI=\"LISTA_KTG_POMOC\" ID_OPER_LISTA=\"%ld,0\" STATUS=\"%d\"/>",
                          operatorId, 1),
            true, false))
        return false;
    // The query ends with this function, so the recordset is given a copy of the answer that
    // outlives it.
    std::unique_ptr<wxXmlNode> copy;
    if (query.GetAnswer())
        copy = std::make_unique<wxXmlNode>(*query.GetAnswer());
    recordset.Attach(copy.get(), wxString());
    // The earlier copy goes only now that nothing points into it.
    SZK_LOCAL::TemplateCopies()[&recordset] = std::move(copy);
    return true;
}

void SendEnterEvent(wxWindow* window, int id)
{
    if (!window)
        return;
    // A command event climbs to the parent windows when the window itself does not handle it; the
    // event object tells such a handler where it came from.
    wxCommandEvent event(wxEVT_COMMAND_ENTER, id);
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
}
} // namespace szk
