#include "core/DayColumns.h"

#include "core/EngineCore.h"

#include <chrono>
#include <string>

namespace szk::engine
{
namespace
{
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

bool Digits(std::string_view s, std::size_t pos, std::size_t count, int& value)
{
    if (pos + count > s.size())
        return false;
    value = 0;
    for (std::size_t i = pos; i < pos + count; ++i)
    {
        if (s[i] < '0' || s[i] > '9')
            return false;
        value = value * 10 + (s[i] - '0');
    }
    return true;
}

// "HH:MM", "HH:MM:SS" or "HH:MM:SS.fff" of a real time of day.
bool IsTimeOfDay(std::string_view t)
{
    int h = 0, m = 0, s = 0;
    if (t.size() < 5 || t[2] != ':' || !Digits(t, 0, 2, h) || !Digits(t, 3, 2, m) || h > 23 || m > 59)
        return false;
    if (t.size() == 5)
        return true;
    if (t.size() < 8 || t[5] != ':' || !Digits(t, 6, 2, s) || s > 59)
        return false;
    if (t.size() == 8)
        return true;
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
    int y = 0, m = 0, d = 0;
    if (text.size() < 10)
        return false;
    if (text[2] == '-' && text[5] == '-')
    {
        if (!Digits(text, 0, 2, d) || !Digits(text, 3, 2, m) || !Digits(text, 6, 4, y))
            return false;
    }
    else if (text[4] == '-' && text[7] == '-')
    {
        if (!Digits(text, 0, 4, y) || !Digits(text, 5, 2, m) || !Digits(text, 8, 2, d))
            return false;
    }
    else
        return false;
    const std::chrono::year_month_day ymd{std::chrono::year(y), std::chrono::month(static_cast<unsigned>(m)),
                                          std::chrono::day(static_cast<unsigned>(d))};
    if (!ymd.ok() || y < kFirstDayYear || y > kLastDayYear)
        return false;
    if (text.size() == 10)
        return true;
    return (text[10] == ' ' || text[10] == 'T') && IsTimeOfDay(text.substr(11));
}

const char* DayColumnCaption(std::string_view table, std::string_view column)
{
    for (const DayColumn& c : kDayColumns)
        if (table == c.table && column == c.column)
            return c.caption;
    return nullptr;
}

void RequireStoredDay(const char* caption, std::string_view text)
{
    if (text.empty() || IsStoredDay(text))
        return;
    throw EngineError(std::string("Niepoprawna data w polu „") + caption +
                      "”: podaj istniejący dzień w postaci RRRR-MM-DD lub DD-MM-RRRR (rok " +
                      std::to_string(kFirstDayYear) + "–" + std::to_string(kLastDayYear) + ")");
}
} // namespace szk::engine
