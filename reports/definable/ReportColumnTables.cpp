/*
 * Constant tables describe the check boxes on the seven column pages of the definable report, and
 * one accessor for each page joins a caption list and a field list into a ReportColumnPage. The
 * page holds spans, which point at the arrays and copy nothing; this works because the arrays have
 * static storage and last as long as the program. A field's frame number is an index into the
 * caption list of its own page, so the two lists must be changed together. Nothing here checks
 * that index.
 */
#include "reports/definable/ReportColumnTables.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// One entry, because the rows of kClientFields all use frame 0 and need an element at that index.
const wchar_t* const kNoCaption[] = {L""};
// The position is what the fields refer to: TELEFON1 has frame 1 and so belongs to "Dane
// kontaktowe", STANOWISKO has frame 2 and belongs to "Inne". Inserting a caption in front would
// shift all three groups.
const wchar_t* const kPersonFrames[] = {L"Dane osobowe", L"Dane kontaktowe", L"Inne"};
// Five entries for the frame numbers 0 to 4 in kAdditionalFields; the SW_ rows use the last one.
// Removing an entry would leave those rows with an index past the end.
const wchar_t* const kAdditionalFrames[] = {L"", L"", L"", L"", L""};
// This page and the next three have a single frame, so 0 is the only valid frame number in their
// field lists.
const wchar_t* const kGroupFrames[] = {L"Dane grupy"};
const wchar_t* const kFinanceFrames[] = {L"Dane finansowe"};
const wchar_t* const kMarketingFrames[] = {L"Informacje marketingowe"};
const wchar_t* const kTrainingFrames[] = {L"Zajęcia praktyczne"};

// The digits in the names do not follow the order on the page: INDEKS3 is the first row, INDEKS1
// the album number and INDEKS2 the number of the pupil's card. Likewise DATA1 is the date of
// admission and DATA2 that of the status change. Go by the caption when looking for a field.
const ReportColumnField kClientFields[] = {
    {"INDEKS3", L"Numer", 0},
    {"TYP", L"Typ", 0},
    {"DATA1", L"Data przyjęcia", 0},
    {"DATA_WPISU", L"Data wpisania danych", 0},
    {"INDEKS1", L"Numer albumu", 0},
    {"STATUS", L"Status", 0},
    {"STAT_OPIS", L"Dodatkowy opis statusu", 0},
    {"INDEKS2", L"Numer legitymacji", 0},
    {"DATA2", L"Data zmiany statusu", 0},
    {"ID_KLIENT", L"Unikalny identyfikator ucznia", 0},
};

// Rows are kept together by frame, first 0, then 1, then 2. Within the contact frame the prefix A_
// marks the home address and AK_ the address for letters; ZP_ in the last frame marks the
// workplace. The captions hold Polish letters in wide literals, so the file must be saved in the
// encoding the compiler reads, or they would show wrongly.
const ReportColumnField kPersonFields[] = {
    {"NAZWISKO", L"Nazwisko", 0},
    {"IMIE", L"Imię", 0},
    {"IMIE2", L"Drugie imię", 0},
    {"IMIE_MATKI", L"Imię matki", 0},
    {"IMIE_OJCA", L"Imię ojca", 0},
    {"NAZWISKO_RODOWE", L"Nazwisko rodowe", 0},
    {"NAZWISKO_ROD_MATKI", L"Nazwisko rodowe matki", 0},
    {"NAZWISKO_PANIENSKIE", L"Nazwisko panieńskie", 0},
    {"DATA_URODZENIA", L"Data urodzenia", 0},
    {"MIEJSCE_URODZENIA", L"Miejsce urodzenia", 0},
    {"WOJ_URODZENIA", L"Województwo urodzenia", 0},
    {"DOWOD_OSOBISTY", L"Dowód osobisty", 0},
    {"DOWOD_OSOB_WYSTAWIL", L"Kto wystawił dowód osobisty", 0},
    {"DOWOD_OSOB_DATA_WYST", L"Data wystawienia dowodu osobistego", 0},
    {"INNY_DOKUMENT_TYP", L"Typ innego dok.tożsamości", 0},
    {"INNY_DOKUMENT", L"Numer innego dok.tożsamości", 0},
    {"INNY_DOK_DATA_WYST", L"Data wystawienia innego dok.tożsamości", 0},
    {"STAN_CYWILNY", L"Stan cywilny", 0},
    {"PLEC", L"Płeć", 0},
    {"PESEL", L"Pesel", 0},
    {"OBYWATELSTWO", L"Obywatelstwo", 0},
    {"NIP", L"NIP", 0},
    {"ID_OSOBA", L"Unikalny identyfikator osoby", 0},
    {"DATA_PRZEKR_GRANICY", L"Data przekroczenia granicy", 0},
    {"TELEFON1", L"Telefon 1", 1},
    {"TELEFON2", L"Telefon 2", 1},
    {"TELEFON3", L"Telefon 3", 1},
    {"A_KOD", L"Adres zamieszkania-kod pocztowy", 1},
    {"A_MIEJSCOWOSC", L"Adres zamieszkania-miejscowość", 1},
    {"A_INNE", L"Adres zamieszkania-inne", 1},
    {"A_ULICA", L"Adres zamieszkania-ulica", 1},
    {"A_NR_DOMU", L"Adres zamieszkania-nr domu", 1},
    {"A_NR_LOKALU", L"Adres zamieszkania-nr lokalu", 1},
    {"A_GMINA", L"Adres zamieszkania-gmina", 1},
    {"A_POWIAT", L"Adres zamieszkania-powiat", 1},
    {"A_WOJEWODZTWO", L"Adres zamieszkania-województwo", 1},
    {"AK_KOD", L"Adres korespondencyjny-kod pocztowy", 1},
    {"AK_MIEJSCOWOSC", L"Adres korespondencyjny-miejscowość", 1},
    {"AK_INNE", L"Adres korespondencyjny-inne", 1},
    {"AK_ULICA", L"Adres korespondencyjny-ulica", 1},
    {"AK_NR_DOMU", L"Adres korespondencyjny-nr domu", 1},
    {"AK_NR_LOKALU", L"Adres korespondencyjny-nr lokalu", 1},
    {"AK_GMINA", L"Adres korespondencyjny-gmina", 1},
    {"AK_POWIAT", L"Adres korespondencyjny-powiat", 1},
    {"AK_WOJEWODZTWO", L"Adres korespondencyjny-województwo", 1},
    {"E_MAIL", L"E-mail", 1},
    {"WYS_MAIL", L"Wysyłać maile", 1},
    {"WYS_SMS", L"Wysyłać sms-y", 1},
    {"WYS_TELEFON", L"Zgoda na kontakt telefoniczny", 1},
    {"ZAKLAD_PRACY", L"Nazwa zakładu pracy", 2},
    {"ZP_KOD", L"Zakład pracy-kod pocztowy", 2},
    {"ZP_MIEJSCOWOSC", L"Zakład pracy-miejscowość", 2},
    {"ZP_ULICA", L"Zakład pracy-ulica", 2},
    {"ZP_INNE", L"Zakład pracy-inne", 2},
    {"ZP_WOJEWODZTWO", L"Zakład pracy-województwo", 2},
    {"ZP_TELEFON", L"Zakład pracy-telefon", 2},
    {"STANOWISKO", L"Stanowisko", 2},
};

// Some captions also occur on the person page: "Imię ojca" is O_IMIE here and IMIE_OJCA there, two
// separate fields in two elements. The prefixes O_ and M_ keep the father's and the mother's data
// apart. The four PRAKTYKA_ rows set the last member, hidden, to true; the other rows leave it out
// and get the default false. They still keep their place in the list and their frame number.
const ReportColumnField kAdditionalFields[] = {
    {"DATA_ZLOZENIA_DOK", L"Data złożenia dokumentów", 0},
    {"DATA_ODEBRANIA_DOK", L"Data odebrania dokumentów", 0},
    {"ZGODA_POWTARZANIE", L"Zgoda na powtarzanie roku/semestru", 0},
    {"POWTARZA_ROK", L"Czy powtarza rok", 0},
    {"POWTARZA_ROK_OPIS", L"Powtarzanie roku-opis", 0},
    {"PLAN_TERMIN_ZAK", L"Planowany termin zakończenia nauki", 0},
    {"PRZEDLUZENIE_SESJI", L"Czy przedłużenie sesji", 0},
    {"DATA_PRZEDL_SESJI", L"Data przedłużenia sesji", 0},
    {"DATA_PRZEDL_SESJI_DO", L"Termin przedłużenia sesji", 0},
    {"PRAKTYKA_MIEJSCE", L"Miejsce praktyki", 0, true},
    {"PRAKTYKA_DATA_OD", L"Data początkowa praktyki", 0, true},
    {"PRAKTYKA_DATA_DO", L"Data końcowa praktyki", 0, true},
    {"PRAKTYKA_OKRES", L"Okres praktyki", 0, true},
    {"JEZYK_OBCY_1", L"Język obcy 1", 0},
    {"JEZYK_OBCY_2", L"Język obcy 2", 0},
    {"JEZYK_OBCY_3", L"Język obcy 3", 0},
    {"MA_ZAL_PROGRAMOWE", L"Czy ma zaległości programowe", 0},
    {"ZAL_PROGRAMOWE", L"Zaległości programowe-opis", 0},
    {"UBEZPIECZENIE", L"Ubezpieczenie", 0},
    {"POWIADOMIC", L"Powiadomić w razie wypadku", 0},
    {"ZAMIESZKANIE", L"Zamieszkanie (wieś,miasto)", 1},
    {"KARANY", L"Czy karany", 1},
    {"RODZ_WIELODZIETNA", L"Czy rodzina wielodzietna", 1},
    {"ILOSC_RODZENSTWA", L"Ilość rodzeństwa", 1},
    {"RODZ_NIEPELNA", L"Czy rodzina niepełna", 1},
    {"RODZ_BEZROBOCIE", L"Czy rodzina dotknięta bezrobociem", 1},
    {"RODZ_ZLA_MATERIAL", L"Czy rodzina o złej sytuacji materialnej", 1},
    {"ROZ_PATOLOICZNA", L"Czy rodzina patologiczna", 1},
    {"DOM_DZIECKA", L"Czy dom dziecka", 1},
    {"KONFL_Z_PRAWEM", L"Czy miał konflikt z prawem", 1},
    {"WCZESNE_WSP_ROZWOJU", L"Czy wczesne wspomaganie rozwoju", 1},
    {"SYMBOL_ORZECZENIA", L"Symbol orz.o niepełnosprawności", 1},
    {"ZWOLNIONY_PODST_PRZEDS", L"Czy zwolniony z przedmiotu: Podstawy przeds.", 1},
    {"ZASW_LEKARZ", L"Czy złożył zaświadczenie od lekarza med.pracy", 1},
    {"DATA_ROZPOCZECIA_PRAKTYK", L"Data rozpoczęcia praktyk", 1},
    {"DATA_WNIOSEK_NFZ", L"Wniosek zgłoszenia do ubezpieczenia NFZ", 1},
    {"O_IMIE", L"Imię ojca", 2},
    {"O_IMIE2", L"Drugie imię ojca", 2},
    {"O_NAZWISKO", L"Nazwisko ojca", 2},
    {"O_KOD", L"Adres ojca-kod pocztowy", 2},
    {"O_MIEJSCOWSC", L"Adres ojca-miejscowość", 2},
    {"O_ULICA", L"Adres ojca-ulica", 2},
    {"O_INNE", L"Adres ojca-inne", 2},
    {"O_WOJEWODZTWO", L"Adres ojca-województwo", 2},
    {"O_TELEFON", L"Adres ojca-telefon", 2},
    {"M_IMIE", L"Imię matki", 2},
    {"M_IMIE2", L"Drugie imię matki", 2},
    {"M_NAZWISKO", L"Nazwisko matki", 2},
    {"M_KOD", L"Adres matki-kod pocztowy", 2},
    {"M_MIEJSCOWOSC", L"Adres matki-miejscowość", 2},
    {"M_ULICA", L"Adres matki-ulica", 2},
    {"M_INNE", L"Adres matki-inne", 2},
    {"M_WOJEWODZTWO", L"Adres matki-województwo", 2},
    {"M_TELEFON", L"Adres matki-telefon", 2},
    {"ZAWOD", L"Zawód", 3},
    {"EGZAMIN_TYP", L"Rodzaj egzaminu zawodowego", 3},
    {"KSZT_PRAKTYCZNE", L"Gdzie kształcenie praktyczne", 3},
    {"SZKOLA_NIZEJ_TYP", L"Szkoła niższego szczebla-typ", 3},
    {"SZKOLA_NIZEJ_NAZWA", L"Szkoła niższego szczebla-nazwa", 3},
    {"SZKOLA_NIZEJ_ADRES", L"Szkoła niższego szczebla-adres", 3},
    {"SZKOLA_NIZEJ_DATA_ROZP", L"Szkoła niższego szczebla-data rozp.", 3},
    {"SZKOLA_NIZEJ_DATA", L"Szkoła niższego szczebla-data ukoń.", 3},
    {"SZKOLA_NIZEJ_UKON", L"Szkoła niższego szczebla-sposób ukoń.", 3},
    {"SW_STOSUNEK", L"Stosunek do służby wojskowej", 4},
    {"SW_PRZEN_DO_REZERWY", L"Data przeniesienia do rezerwy", 4},
    {"SW_ODROCZENIE", L"Odroczenie od służby wojskowej do", 4},
    {"SW_ODROCZENIE_POWOD", L"Powód odroczenia od służby wojskowej", 4},
    {"SW_WKU", L"WKU", 4},
    {"SW_NR_KS_WOJSKOWEJ", L"Nr książeczki wojskowej", 4},
    {"SW_KATEGORIA", L"Kategoria dla służby wojskowej", 4},
};

// ROK_SEMESTR and ROK_NAUKI are easily confused: by their captions the first is the current unit
// of study and the second the year of study.
const ReportColumnField kGroupFields[] = {
    {"GRUPA_NAZWA", L"Nazwa grupy", 0},
    {"KIERUNEK", L"Nazwa kierunku", 0},
    {"SCIEZKA", L"Ścieżka", 0},
    {"JEDNOSTKA_NAUKI", L"Jednostka nauki", 0},
    {"DLUGOSC_NAUKI", L"Długość nauki", 0},
    {"ROK_SEMESTR", L"Bieżąca jednostka nauki", 0},
    {"ROK_NAUKI", L"Rok nauki", 0},
    {"KSIEGA_UCZNIOW", L"Symbol automatycznej ksiegi uczniów", 0},
    {"PLAN_NAUCZANIA", L"Plan nauczania", 0},
    {"ID_GRUPA", L"Unikalny identyfikator grupy", 0},
    {"NUMER_W_DZIENNIKU", L"Numer w dzienniku", 0},
};

// WN in a name goes with the charges and MA with the receipts, as the captions of OBROTY_WN and
// OBROTY_MA show. The SUMA_ rows are totals of single kinds of entry, such as cash payments or
// transfers.
const ReportColumnField kFinanceFields[] = {
    {"SALDO", L"Saldo bieżące", 0},
    {"OBROTY_WN", L"Suma naliczeń", 0},
    {"OBROTY_MA", L"Suma wpływów", 0},
    {"ZALEGLOSC", L"Kwota zaległości", 0},
    {"DATA_ZALEGL", L"Data zaległości", 0},
    {"NADPLATA", L"Kwota nadpłaty", 0},
    {"SUMA_TERMINARZA", L"Suma terminarza", 0},
    {"SUMA_WPLAT", L"Suma wpłat gotówkowych", 0},
    {"SUMA_PRZELEWOW", L"Suma wpłat przelewem", 0},
    {"SUMA_PRZENIES_ZALEGL", L"Suma przeniesień zaległości", 0},
    {"SUMA_WPIS_ZALEGL", L"Suma wpisanych zaległości", 0},
    {"SUMA_UMORZ_ZALEGL", L"Suma umorzeń zaległości", 0},
};

// Two rows share a source line here, but the order still runs from left to right and then down.
// DATA_WPISU also occurs in kClientFields, so a field name identifies a column only together with
// the element of its page.
const ReportColumnField kMarketingFields[] = {
    {"ZRODLO", L"Źródło", 0},           {"DATA_WPISU", L"Data wpisu", 0},
    {"WPISAL", L"Wpisał", 0},           {"LISTA_ODPOWIEDZI", L"Lista odpowiedzi", 0},
    {"LISTA_TYPOW", L"Lista typów", 0},
};

// The prefix P_ marks the employer's address, while the employer's name is plain NAZWA. TYP is
// used by kClientFields as well and is told apart by the element, PRAKTYKI or KLIENT.
const ReportColumnField kTrainingFields[] = {
    {"TYP", L"Typ", 0},
    {"DATA_OD", L"Data rozpoczęcia", 0},
    {"DATA_DO", L"Data zakończenia", 0},
    {"OPIS", L"Opis", 0},
    {"LICZBA_GODZIN", L"Liczba godzin", 0},
    {"OCENA", L"Ocena", 0},
    {"OKRES", L"Okres szkolny", 0},
    {"SEMESTR", L"Numer semestru", 0},
    {"NAZWA", L"Nazwa pracodawcy", 0},
    {"P_MIEJSCOWOSC", L"Pracodawca - miejscowość", 0},
    {"P_KOD", L"Pracodawca - kod pocztowy", 0},
    {"P_ULICA", L"Pracodawca - ulica", 0},
    {"ARKUSZ_WYDRUKOWANA", L"Status wydruku na arkuszu ocen", 0},
    {"ARKUSZ_DATA_WYDRUKU", L"Data wydruku na arkuszu ocen", 0},
};
} // namespace SZK_LOCAL
} // namespace

// As in the other accessors, the page is a local static: it is built on the first call, and each
// later call returns a reference to the same constant object, valid until the program ends.
const ReportColumnPage& ClientColumnPage()
{
    // The final 4 is fieldColumns. With ten fields in the single frame, that gives rows of 4, 4
    // and 2 check boxes.
    static const ReportColumnPage page{"KLIENT", SZK_LOCAL::kNoCaption, 1, SZK_LOCAL::kClientFields, 4};
    return page;
}

const ReportColumnPage& PersonColumnPage()
{
    // Without a fifth value fieldColumns stays at its default of 1, so the fields of a frame stand
    // one below another. The three frames fit in one row of 3. The spans take their length from
    // the arrays, so a field added to a table needs no change here.
    static const ReportColumnPage page{"OSOBA", SZK_LOCAL::kPersonFrames, 3, SZK_LOCAL::kPersonFields};
    return page;
}

const ReportColumnPage& AdditionalDataColumnPage()
{
    // The 3 counts frames in a row, not frames in all: the five frames fall into a row of 3 and a
    // row of 2.
    static const ReportColumnPage page{"DANE_DOD", SZK_LOCAL::kAdditionalFrames, 3,
                                       SZK_LOCAL::kAdditionalFields};
    return page;
}

const ReportColumnPage& GroupColumnPage()
{
    // The element name comes first and the captions second; the number after them is frameColumns,
    // 1 here because there is one frame.
    static const ReportColumnPage page{"GRUPA", SZK_LOCAL::kGroupFrames, 1, SZK_LOCAL::kGroupFields};
    return page;
}

const ReportColumnPage& FinanceColumnPage()
{
    static const ReportColumnPage page{"FINANSOWE", SZK_LOCAL::kFinanceFrames, 1, SZK_LOCAL::kFinanceFields};
    return page;
}

const ReportColumnPage& MarketingColumnPage()
{
    static const ReportColumnPage page{"MARKETINGOWE", SZK_LOCAL::kMarketingFrames, 1,
                                       SZK_LOCAL::kMarketingFields};
    return page;
}

const ReportColumnPage& TrainingColumnPage()
{
    // Apart from its own rows, this page has no link to the PRAKTYKA_ fields of kAdditionalFields,
    // which belong to the element DANE_DOD.
    static const ReportColumnPage page{"PRAKTYKI", SZK_LOCAL::kTrainingFrames, 1, SZK_LOCAL::kTrainingFields};
    return page;
}
} // namespace szk
