/*
 * Decides whether a text may be stored in a column that holds a day, and words the refusal when it
 * may not. A fixed table maps pairs of table and column to captions, and DayColumnCaption searches
 * it. RequireStoredDay takes such a caption with the text, lets an empty text pass and leaves the
 * rest to IsStoredDay, which has DayToIso read the day and checks a trailing time itself. Nothing
 * here changes or normalises the text, and no state is kept between calls.
 */
#include "core/DayColumns.h"

#include "core/EngineCore.h"
#include "core/HandlerSupport.h"

#include <optional>
#include <string>

namespace szk::engine
{
namespace
{
// One day column. Table and column identify it together, since DATA_OD and DATA_DO occur under
// several tables with different captions.
struct DayColumn
{
    const char* table;
    const char* column;
    const char* caption;
};

// The planned end of study (a month may stand for it) and the lower
// school's years are no days.
constexpr DayColumn kDayColumns[] = {
    {"OSOBA", "DATA_URODZENIA", "Data urodzenia"},
    {"OSOBA", "DOWOD_OSOB_DATA_WYST", "Data wystawienia dowodu osobistego"},
    {"OSOBA", "DOWOD_OSOB_DATA_WAZ", "Data ważności dowodu osobistego"},
    {"OSOBA", "INNY_DOK_DATA_WYST", "Data wystawienia innego dok.tożsamości"},
    {"OSOBA", "INNY_DOK_DATA_WAZ", "Data ważności innego dok.tożsamości"},
    {"OSOBA", "DATA_PRZEKR_GRANICY", "Data przekroczenia granicy"},
    {"OSOBA", "DATA_AKT", "Data aktualizacji"},
    {"KLIENT", "DATA1", "Data przyjęcia"},
    {"KLIENT", "DATA2", "Data zmiany statusu"},
    {"DANE_DOD", "DATA_ZLOZENIA_DOK", "Data złożenia dokumentów"},
    {"DANE_DOD", "DATA_ODEBRANIA_DOK", "Data odebrania dokumentów"},
    {"DANE_DOD", "DATA_PRZEDL_SESJI", "Data przedłużenia sesji"},
    {"DANE_DOD", "DATA_PRZEDL_SESJI_DO", "Termin przedłużenia sesji"},
    {"DANE_DOD", "DATA_ROZPOCZECIA_PRAKTYK", "Data rozpoczęcia praktyk"},
    {"DANE_DOD", "DATA_WNIOSEK_NFZ", "Wniosek zgłoszenia do ubezpieczenia NFZ"},
    {"DANE_DOD", "PRAKTYKA_DATA_OD", "Data początkowa praktyki"},
    {"DANE_DOD", "PRAKTYKA_DATA_DO", "Data końcowa praktyki"},
    {"DANE_DOD", "SW_PRZEN_DO_REZERWY", "Data przeniesienia do rezerwy"},
    {"DANE_DOD", "SW_ODROCZENIE_DO", "Odroczenie od służby wojskowej do"},
    {"DANE_FIRMA", "DATA_AKT", "Data aktualizacji"},
    {"DANE_FIRMA", "DATA_ZALOZENIA", "Data założenia"},
    {"NAUCZYCIEL", "DATA_ZATRUDNIENIA", "Data zatrudnienia"},
    {"KLIENT_GRUPA", "DATA_OD", "Data od"},
    {"KLIENT_GRUPA", "DATA_DO", "Data do"},
    {"INFO", "DATA_OD", "Data od"},
    {"INFO", "DATA_DO", "Data do"},
    {"SPRAWA", "TERMIN_REALIZACJI", "Termin realizacji"},
    {"KONTAKT", "DATA", "Data kontaktu"},
    {"KONTAKT", "DATA_NAST_KONTAKT", "Data następnego kontaktu"},
    {"ZAPIS", "DATA", "Data kontaktu"},
    {"ZAPIS", "DATA_NAST_KONTAKT", "Data następnego kontaktu"},
    {"ODCHODZACY", "DATA_NAST_KONTAKT", "Data następnego kontaktu"},
    {"PRAKTYKA", "DATA_OD", "Data rozpoczęcia"},
    {"PRAKTYKA", "DATA_DO", "Data zakończenia"},
    {"PRAKTYKA", "ARKUSZ_DATA_WYDRUKU", "Data wydruku na arkuszu ocen"},
    {"TERMINARZ", "TERMIN", "Termin płatności"},
    {"OPERACJA", "DATA", "Data operacji"},
    {"OPERACJA", "DOKUMENT_DATA", "Data dokumentu"},
    {"NABOR", "DATA_OD", "Data rozpoczęcia naboru"},
    {"NABOR", "DATA_DO", "Data zakończenia naboru"},
};

// Two digits at pos, as a number; -1 when they are no digits.
int TwoDigits(std::string_view s, std::size_t pos)
{
    // The length is tested first, so callers may ask for a position past the end and get -1
    // instead of reading outside the text.
    if (pos + 2 > s.size() || s[pos] < '0' || s[pos] > '9' || s[pos + 1] < '0' || s[pos + 1] > '9')
        return -1;
    return (s[pos] - '0') * 10 + (s[pos + 1] - '0');
}

// "HH:MM", "HH:MM:SS" or "HH:MM:SS.fff" of a real time of day.
bool IsTimeOfDay(std::string_view t)
{
    const int h = TwoDigits(t, 0), m = TwoDigits(t, 3);
    // The size test must come before t[2]. "7:30" fails because "7:" is not two digits, and
    // "24:00" because hours end at 23.
    if (t.size() < 5 || t[2] != ':' || h < 0 || h > 23 || m < 0 || m > 59)
        return false;
    if (t.size() == 5)
        return true;
    const int sec = TwoDigits(t, 6);
    // Lengths 6 and 7, such as "12:30:", are refused here; a leap second ":60" is refused too.
    if (t.size() < 8 || t[5] != ':' || sec < 0 || sec > 59)
        return false;
    if (t.size() == 8)
        return true;
    // A point needs at least one digit after it: "12:30:15." has length 9 and fails, "12:30:15.5"
    // passes.
    if (t[8] != '.' || t.size() == 9)
        return false;
    for (std::size_t i = 9; i < t.size(); ++i)
        if (t[i] < '0' || t[i] > '9')
            return false;
    return true;
}
} // namespace

bool IsStoredDay(std::string_view text)
{
    // The day as the engine reads days (from 1900 on), then the years' end
    // and what follows the day.
    const std::optional<std::string> iso = DayToIso(text);
    // Only the upper bound is tested here, on the first four characters of the ISO form; the lower
    // one is left to DayToIso.
    if (!iso || std::stoi(iso->substr(0, 4)) > kLastDayYear)
        return false;
    if (text.size() == 10)
        return true;
    // The day fills the first ten characters, so the separator stands at index 10 and the time
    // starts at 11.
    return (text[10] == ' ' || text[10] == 'T') && IsTimeOfDay(text.substr(11));
}

const char* DayColumnCaption(std::string_view table, std::string_view column)
{
    // Names are compared exactly, case included. The caption returned is a string literal, so it
    // stays valid for the whole run.
    for (const DayColumn& c : kDayColumns)
        if (table == c.table && column == c.column)
            return c.caption;
    return nullptr;
}

// The caption must not be null, because it is appended to a std::string: a nullptr from
// DayColumnCaption has to be sorted out before this call.
void RequireStoredDay(const char* caption, std::string_view text)
{
    if (text.empty() || IsStoredDay(text))
        return;
    throw EngineError(std::string("Niepoprawna data w polu „") + caption +
                      "”: podaj istniejący dzień w postaci RRRR-MM-DD lub DD-MM-RRRR (rok " +
                      std::to_string(kFirstDayYear) + "–" + std::to_string(kLastDayYear) + ")");
}
} // namespace szk::engine
