/*
 * Reads the school's settings for SMS through the application and keeps the fixed table of
 * priorities. Load copies the parameter rows into the public fields, while the static methods
 * serve the table to a combo box or look up one delivery text, and need no loaded settings.
 */
#include "messaging/TSmsAppSettings.h"

#include "controls/wxComboBoxId.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TextHelpers.h"

namespace szk
{
namespace
{
struct SmsPriority
{
    long code;
    const wchar_t* name;
    const wchar_t* delivery;
};
// The code is what gets stored and sent; name and delivery are only shown, and are translated when
// used.
constexpr SmsPriority kSmsPriorities[] = {
    {1, L"Bardzo niski", L"Wysyłane jedynie jako PUSH"},
    {2, L"Niski", L"Wysyłane jako PUSH, a jeżeli użytkownik nie ma aplikacji, wysyłany SMS"},
    {3, L"Średni",
     L"Wysyłane jako PUSH. Jeżeli użytkownik nie odczyta wiadomości przez 24 godziny, powiadomienie "
     L"przesyłane jako SMS. Jeżeli użytkownik nie ma aplikacji, wysyłany SMS"},
    {4, L"Wysoki",
     L"Wysyłane jako PUSH. Jeżeli użytkownik nie odczyta wiadomości przez 6 godzin, powiadomienie "
     L"przesyłane jako SMS. Jeżeli użytkownik nie ma aplikacji, wysyłany SMS"},
    {5, L"Natychmiastowy", L"Powiadomienie wysyłane niezwłocznie jako SMS"},
};
} // namespace

bool TSmsAppSettings::Load()
{
    TEngineQuery query;
    if (!query.Execute("<PARAMETR_LISTA GRUPA=\"SMS_APP\"/>"))
        return false;
    TEngineRecordset rows(query.GetAnswer());
    // Rows may come in any order, and unknown names are skipped. A parameter absent from the
    // answer leaves its field unchanged. A row PRIORYTET with 3 sets priority to 3; UCZEN with 1
    // sets pupils to true.
    for (rows.First(); !rows.Eof(); rows.Next())
    {
        const wxString name = rows.GetField("NAZWA");
        const long value = StrToLong(rows.GetField("WARTOSC_INT"));
        if (name == "UCZEN")
            pupils = value != 0;
        else if (name == "ODCHODZACY")
            leavers = value != 0;
        else if (name == "PRIORYTET")
            priority = value;
    }
    return true;
}

void TSmsAppSettings::FillPriorities(wxComboBoxId* combo)
{
    // Emptied first, so filling the same box again makes no duplicates.
    combo->Clear();
    for (const SmsPriority& p : kSmsPriorities)
        combo->AppendWithId(wxGetTranslation(p.name), p.code);
}

wxString TSmsAppSettings::GetDeliveryText(long code)
{
    // A code outside the table, such as 0 for no priority, gives an empty text.
    for (const SmsPriority& p : kSmsPriorities)
        if (p.code == code)
            return wxGetTranslation(p.delivery);
    return wxEmptyString;
}
} // namespace szk
