/*
 * Supplies two fixed tables to the filter page: the fields a condition row can name and the
 * operator words it can use. The page fills its choices from them in table order, then finds the
 * chosen field again by its position in the list, so the order here decides which entry a
 * selection means. A field's name goes into the command, its label into the list and the readable
 * summary, and its kind decides whether the value box gets a date mask.
 */
#include "reports/definable/ReportConditionFields.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The page puts one blank item before these rows, so choice item 1 is DATA1 and item 2 is DATA2. A
// row can be added or moved without touching the page, as both the list and the lookup read this
// table. The names go into the POLE attribute exactly as written here, prefix included, as in
// s.DATA_WPISU.
const ConditionFieldEntry kFields[] = {
    {"DATA1", L"Data przyjęcia", ConditionFieldKind::Day},
    {"DATA2", L"Data zm.statusu", ConditionFieldKind::Day},
    {"INDEKS3", L"Numer ks.uczniów", ConditionFieldKind::Text},
    {"INDEKS1", L"Nr albumu", ConditionFieldKind::Text},
    {"STAT_OPIS", L"Opis statusu", ConditionFieldKind::Text},
    {"INDEKS2", L"Nr legitymacji", ConditionFieldKind::Text},
    {"s.DATA_WPISU", L"Data wpisu danych", ConditionFieldKind::DayTime},
    {"NAZWISKO", L"Nazwisko", ConditionFieldKind::Text},
    {"DATA_URODZENIA", L"Data urodzenia", ConditionFieldKind::Day},
    {"MIEJSCE_URODZENIA", L"Miejsce urodzenia", ConditionFieldKind::Text},
    {"WOJ_URODZENIA", L"Województwo urodzenia", ConditionFieldKind::Text},
    {"DOWOD_OSOBISTY", L"Dowód osobisty", ConditionFieldKind::Text},
    {"INNY_DOKUMENT_TYP", L"Inny dok.typ", ConditionFieldKind::Text},
    {"STAN_CYWILNY", L"Stan cywilny", ConditionFieldKind::Text},
    {"PLEC", L"Płeć", ConditionFieldKind::Text},
    {"PESEL", L"Pesel", ConditionFieldKind::Text},
    {"OBYWATELSTWO", L"Obywatelstwo", ConditionFieldKind::Text},
    {"TELEFON1", L"Telefon1", ConditionFieldKind::Text},
    {"TELEFON2", L"Telefon2", ConditionFieldKind::Text},
    {"TELEFON3", L"Telefon3", ConditionFieldKind::Text},
    {"A_KOD", L"Kod pocztowy", ConditionFieldKind::Text},
    {"A_MIEJSCOWOSC", L"Miejscowość", ConditionFieldKind::Text},
    {"A_ULICA", L"Ulica", ConditionFieldKind::Text},
    {"A_INNE", L"Adres_inne", ConditionFieldKind::Text},
    {"A_WOJEWODZTWO", L"Województwo", ConditionFieldKind::Text},
    {"AK_KOD", L"AK Kod", ConditionFieldKind::Text},
    {"AK_MIEJSCOWOSC", L"AK Miejscowość", ConditionFieldKind::Text},
    {"AK_ULICA", L"AK Ulica", ConditionFieldKind::Text},
    {"AK_INNE", L"AK Inne", ConditionFieldKind::Text},
    {"AK_WOJEWODZTWO", L"AK Województwo", ConditionFieldKind::Text},
    {"E_MAIL", L"E-mail", ConditionFieldKind::Text},
    {"WYS_MAIL", L"Wysyłać maile", ConditionFieldKind::Text},
    {"WYS_SMS", L"Wysyłać sms-y", ConditionFieldKind::Text},
    {"WYS_TELEFON", L"Zgoda na kontakt tel.", ConditionFieldKind::Text},
    {"DATA_ZLOZENIA_DOK", L"Data złożenia dok.", ConditionFieldKind::Day},
    {"DATA_ODEBRANIA_DOK", L"Data odebrania dok.", ConditionFieldKind::Day},
    {"POWTARZA_ROK", L"Czy powtarza rok", ConditionFieldKind::Text},
    {"PLAN_TERMIN_ZAK", L"Plan.term zak.nauki", ConditionFieldKind::Day},
    {"ZAMIESZKANIE", L"Zamieszkanie", ConditionFieldKind::Text},
    {"SW_STOSUNEK", L"Stosunek do służby woj.", ConditionFieldKind::Text},
    {"SW_PRZEN_DO_REZERWY", L"Data przen.do rezerwy", ConditionFieldKind::Day},
    {"SW_ODROCZENIE_DO", L"SW-Odroczenie do", ConditionFieldKind::Day},
    {"SW_WKU", L"WKU", ConditionFieldKind::Text},
    {"PRZEDLUZENIE_SESJI", L"Czy przedł.sesji", ConditionFieldKind::Text},
    {"DATA_PRZEDL_SESJI", L"Data przedł.sesji", ConditionFieldKind::Day},
    {"DATA_PRZEDL_SESJI_DO", L"Termin przedł.sesji", ConditionFieldKind::Day},
    {"SZKOLA_NIZEJ_DATA", L"Szk.n.sz.-data uk.", ConditionFieldKind::Day},
    {"MA_ZAL_PROGRAMOWE", L"Czy ma zal.programowe", ConditionFieldKind::Text},
    {"ZWOLNIONY_PODST_PRZEDS", L"Czy zwolniony z podst.przeds.", ConditionFieldKind::Text},
    {"ZASW_LEKARZ", L"Czy dostarczył zasw.od lekarza", ConditionFieldKind::Text},
    {"DATA_ROZPOCZECIA_PRAKTYK", L"Data rozpoczęcia praktyk", ConditionFieldKind::Day},
    {"DATA_WNIOSEK_NFZ", L"Wniosek zgłoszenia do ubezpieczenia NFZ", ConditionFieldKind::Day},
    {"GRUPA_NAZWA", L"Nazwa grupy", ConditionFieldKind::Text},
    {"JEDNOSTKA_NAUKI", L"Jednostka nauki", ConditionFieldKind::Text},
    {"DLUGOSC_NAUKI", L"Długość nauki", ConditionFieldKind::Text},
    {"ROK_SEMESTR", L"Rok/semestr nauki", ConditionFieldKind::Text},
    {"ROK_NAUKI", L"Rok nauki", ConditionFieldKind::Text},
    {"KSIEGA_UCZNIOW", L"Symbol księgi uczniów", ConditionFieldKind::Text},
};

// The selected word itself, not its index, is written to the OPERATOR attribute and to the
// summary, so rewording an entry changes the command. The first word is preselected in each row,
// which makes "=" the default.
const wchar_t* const kOperators[] = {L"=", L">", L"<", L">=", L"<=", L"<>", L"zgodne z", L"niezgodne z"};
} // namespace SZK_LOCAL
} // namespace

// The span refers to an array that lives as long as the program, so callers may keep pointers to
// its entries, as the filter page's field lookup does when it returns one.
std::span<const ConditionFieldEntry> PupilConditionFieldTable()
{
    // The length comes from the array itself, so there is no count to keep in step with the rows.
    return SZK_LOCAL::kFields;
}

// The span owns nothing and allows no change to the entries; the words stay valid for the whole
// run.
std::span<const wchar_t* const> ConditionOperatorWords()
{
    return SZK_LOCAL::kOperators;
}
} // namespace szk
