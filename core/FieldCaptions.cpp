/*
 * Turns engine field names into header captions and tells such names apart from texts that are
 * captions already. FieldCaption looks the name up in a fixed table and translates what it finds,
 * or builds words from the name itself. IsFieldName judges a text by its characters alone and does
 * not consult the table, so a name missing from the table still counts as a field. Nothing changes
 * after the table is built at the first call.
 */
#include "core/FieldCaptions.h"
#include <unordered_map>
#include <wx/intl.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
const std::unordered_map<wxString, const wchar_t*>& CaptionTable()
{
    // wxTRANSLATE only marks a text for the translation catalogue; the table keeps the Polish
    // original and FieldCaption translates it at each call, so a table built before the language
    // is set does no harm. Keys match exactly, case included. A key with a Polish letter needs a
    // wide literal, as a narrow one would depend on the locale's encoding.
    static const std::unordered_map<wxString, const wchar_t*> table{
        {"_ID", wxTRANSLATE(L"Nr")},
        {"AKTYWNY", wxTRANSLATE(L"Aktywny")},
        {"A_KOD", wxTRANSLATE(L"Kod pocztowy")},
        {"A_MIEJSCOWOSC", wxTRANSLATE(L"Miejscowość")},
        {"A_ULICA", wxTRANSLATE(L"Ulica")},
        {"CZAS_OSTATNIEJ_OPERACJI", wxTRANSLATE(L"Czas ostatniej operacji")},
        {"CZAS_ROZPOCZECIA", wxTRANSLATE(L"Czas rozpoczęcia")},
        {"CZAS_ZAKONCZENIA", wxTRANSLATE(L"Czas zakończenia")},
        {"DATA", wxTRANSLATE(L"Data")},
        {"DATA_DO", wxTRANSLATE(L"Data do")},
        {"DATA_NAST_KONTAKT", wxTRANSLATE(L"Data następnego kontaktu")},
        {"DATA_OD", wxTRANSLATE(L"Data od")},
        {"DATA_URODZENIA", wxTRANSLATE(L"Data urodzenia")},
        {"DATA_WPISU", wxTRANSLATE(L"Data wpisu")},
        {"DATA_ZALEGL", wxTRANSLATE(L"Data zaległości")},
        {"E_MAIL", wxTRANSLATE(L"Adres e-mail")},
        {"EMAIL", wxTRANSLATE(L"Adres e-mail")},
        {"GRUPA", wxTRANSLATE(L"Grupa")},
        {"ID_OSOBA", wxTRANSLATE(L"Nr osoby")},
        {"ILOSC", wxTRANSLATE(L"Ilość")},
        {"IMIE", wxTRANSLATE(L"Imię")},
        {"KANDYDAT", wxTRANSLATE(L"Kandydat")},
        {"KIERUNEK", wxTRANSLATE(L"Kierunek")},
        {"KIERUNEK_NAZWA", wxTRANSLATE(L"Kierunek")},
        {"KOD", wxTRANSLATE(L"Kod")},
        {"KOD_POCZTOWY", wxTRANSLATE(L"Kod pocztowy")},
        {"KONIECZNY_TEL", wxTRANSLATE(L"Wymagany telefon")},
        {"KWOTA", wxTRANSLATE(L"Kwota")},
        {"MIASTO", wxTRANSLATE(L"Miasto")},
        {"MIEJSCOWOSC", wxTRANSLATE(L"Miejscowość")},
        {"NAZWA", wxTRANSLATE(L"Nazwa")},
        {"NAZWA1", wxTRANSLATE(L"Nazwa")},
        {"NAZWA_ZADANIA", wxTRANSLATE(L"Nazwa zadania")},
        {"NAZWISKO", wxTRANSLATE(L"Nazwisko")},
        {"NAZWISKO_IMIE", wxTRANSLATE(L"Nazwisko i imię")},
        {"NR_DOMU", wxTRANSLATE(L"Nr domu")},
        {"OBYWATELSTWO", wxTRANSLATE(L"Obywatelstwo")},
        {"OGR_WIDOK_STATYSTYK", wxTRANSLATE(L"Ograniczony widok statystyk")},
        {"OPIS", wxTRANSLATE(L"Opis")},
        {"OPIS_D", wxTRANSLATE(L"Opis dodatkowy")},
        {"RODZAJ", wxTRANSLATE(L"Rodzaj")},
        {"SALDO_MA", wxTRANSLATE(L"Saldo Ma")},
        {"SALDO_WN", wxTRANSLATE(L"Saldo Wn")},
        {"SCIEZKA", wxTRANSLATE(L"Ścieżka")},
        {"SKROT", wxTRANSLATE(L"Skrót")},
        {"STATUS", wxTRANSLATE(L"Status")},
        {"STATUS_SL", wxTRANSLATE(L"Status")},
        {"SYMBOL", wxTRANSLATE(L"Symbol")},
        {"TELEFON", wxTRANSLATE(L"Telefon")},
        {"TELEFON1", wxTRANSLATE(L"Telefon 1")},
        {"TELEFON2", wxTRANSLATE(L"Telefon 2")},
        {"TRESC", wxTRANSLATE(L"Treść")},
        {"TYP", wxTRANSLATE(L"Typ")},
        {"ULICA", wxTRANSLATE(L"Ulica")},
        {"USER_NAME", wxTRANSLATE(L"Użytkownik")},
        {"UWAGI", wxTRANSLATE(L"Uwagi")},
        {"WARTOSC", wxTRANSLATE(L"Wartość")},
        {"WARTOSC_TEKST", wxTRANSLATE(L"Wartość")},
        {L"WPISAŁ", wxTRANSLATE(L"Wpisał")},
        {"ZALEGLOSC", wxTRANSLATE(L"Zaległość")},
        {"ZAREJESTROWANY_STATUS", wxTRANSLATE(L"Status rejestracji")},
        {"ZAWOD", wxTRANSLATE(L"Zawód")},
        {"ZGODA_MAIL", wxTRANSLATE(L"Zgoda na e-mail")},
        {"ZGODA_SMS", wxTRANSLATE(L"Zgoda na SMS")},
        {"ZGODA_TEL", wxTRANSLATE(L"Zgoda na telefon")},
        {"ZRODLO_POZYSKANIA", wxTRANSLATE(L"Źródło pozyskania")},
    };
    return table;
}
} // namespace SZK_LOCAL
} // namespace

bool IsFieldName(const wxString& text)
{
    // Acronyms match as whole texts only: "ID" is a caption, while "ID_OSOBA" goes on to the
    // checks below and is a field name.
    static const wxString acronyms[] = {"NIP", "PESEL", "REGON", "KRS", "SMS", "WWW", "ID", "SIO", "PKD"};
    if (text.length() < 2)
        return false;
    for (const wxString& acronym : acronyms)
        if (text == acronym)
            return false;
    // The first character has to be A to Z or an underscore; a digit or a Polish capital is
    // accepted only further on.
    if (!((text[0] >= 'A' && text[0] <= 'Z') || text[0] == '_'))
        return false;
    // Names may carry the Polish capitals too ("WPISAŁ").
    static const wxString polishCapitals = L"ĄĆĘŁŃÓŚŹŻ";
    // One character outside the set decides: "TELEFON1" passes, "Telefon" fails at its "e" and "NR
    // DOMU" at its space.
    for (wxUniChar c : text)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
              polishCapitals.Find(c) != wxNOT_FOUND))
            return false;
    return true;
}

wxString FieldCaption(const wxString& field)
{
    const auto& table = SZK_LOCAL::CaptionTable();
    const auto found = table.find(field);
    // find is used because the table is const and an unknown name must not add an entry.
    if (found != table.end())
        return wxGetTranslation(found->second);
    // Lower-casing comes first, so that only the first letter ends up as a capital: "KOD_KRAJU"
    // becomes "kod_kraju", "kod kraju", then "Kod kraju".
    wxString words = field.Lower();
    words.Replace("_", " ");
    // An empty name has no first character to change and gives an empty caption.
    if (!words.empty())
        words[0] = wxToupper(words[0]);
    return words;
}
} // namespace szk
