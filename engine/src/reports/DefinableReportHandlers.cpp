// RAPORT TYP="DEFINIOWANY" [DATA_AKT]: the pupil report an operator puts
// together. Column elements (OSOBA, KLIENT, DANE_DOD, GRUPA, FINANSOWE,
// MARKETINGOWE, PRAKTYKI) carry a flag per known column, "1" for a column
// wanted; FILTR holds GRUPA (with its subgroups; 0 every group), OKRES,
// TYPY, STATUSY and WARUNKI (condition rows, ReportConditions.h);
// FILTR_SPECJAL DEPONOWANE_DOKUMENTY TYP keeps the pupils holding such a
// deposited document. The answer is a table whose columns are named by
// their captions, in the order of the elements and their flags. A condition
// text of the client (WARUNEK_SQL, WARUNEK) is refused.
//
// DATA_AKT, the date of currency, makes the report as it stood at the end
// of that day: learners admitted later are left out; the group and status
// are those of the learner's group history on the day (the filter's group
// and statuses included), the personal data the person's version in force
// then, and the money figures count what was due and booked by then. Without
// it the report is of today's data.
//
// The money columns are of the learner's settlement states; the marketing
// columns of the learner's latest survey answers; a ticked practical-training
// column gives one row per training item (a learner without any keeps one
// row with those cells empty). Under rights control the marketing columns
// need right 1421, the money columns a right that reads settlement accounts
// (1038, 1039, 1040, 1553, 1554, 1032, 1548, 1033) and the practical-training
// columns one that reads practical training (1516, 1886, 1887, 1888).
#include "core/DomainCodes.h"
#include "core/HandlerSupport.h"
#include "core/Money.h"
#include "core/PolishCollation.h"
#include "core/RightNumbers.h"
#include "finance/PaymentBooking.h"
#include "leavers/MarketingInformation.h"
#include "reports/ReportConditions.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <limits>
#include <map>
#include <tuple>

namespace szk::engine
{

namespace
{

// Picks how the row loop of RaportDefiniowany turns a column's SQL value into the text of its
// cell. Some kinds format the value itself (Day, YesNo, Consent), some use it as a key to look a
// text up (Path, Plan, Caption, TrainingText), and the money and survey kinds ignore it and take
// the cell from what was read for the learner. A new value needs a case of its own in that switch,
// which has no default.
enum class Shown
{
    Plain,
    Day,
    YesNo,
    Consent, // a consent the person's form keeps as "1", "0" or not given
    Kind,
    Status,
    Path,
    Plan,          // the group's teaching plan, of the nearest group above naming one
    Money,         // a figure of the learner's money (ReportColumn::figure)
    MoneyDay,      // the day of the oldest arrears
    Marketing,     // a field of the learner's survey (ReportColumn::figure)
    TrainingKind,  // a practical-training item's kind
    TrainingText,  // a practical-training item in one line
    TrainingGrade, // its grade code as the grade sheet writes it
    SchoolPeriod,  // a school-period code as "2024/2025 semestr jesienny"
    Caption,       // a dictionary entry's code as the entry's text
};

// The money figures of a learner (Shown::Money).
enum Figure : int
{
    // Credited less charged, so it is negative while the learner owes money. It is worked out
    // once, after every state has been added up.
    kBalance,
    kCharged,
    kCredited,
    kArrears,
    kOverpaid,
    kSchedule,
    kCash,
    kTransfers,
    kCarried,
    kArrearsEntered,
    kWrittenOff,
    // Not a figure but their count: it sizes LearnerMoney::figures, so it has to stay last and new
    // figures go before it.
    kFigures
};

// The survey fields of a learner (Shown::Marketing).
enum SurveyField : int
{
    kSource,
    kEntered,
    kEnteredBy,
    kAnswers,
    // LearnerSurvey sizes its array as kTypes + 1, so this has to stay the highest field, or the
    // size must change with it.
    kTypes,
};

// One column an operator can tick. The element and the flag together are the key WantedColumns
// looks it up by; the rest says what to select, how to show it and under which heading.
struct ReportColumn
{
    const char* element;
    // Matched letter for letter with the attribute's name in the request, so it need not equal the
    // database column: ROZ_PATOLOICZNA reads d.RODZ_PATOLOGICZNA. Correcting the spelling here
    // would make requests that use the present one fail as an unknown column.
    const char* flag;
    const char* caption;
    // Goes into the SELECT list as it stands. The aliases k and o are there in each report; d and
    // g are joined only when ReadsAlias finds them in this text, and t, e and f only when a
    // PRAKTYKI column is wanted. The money and marketing columns select k.ID_KLIENT merely to keep
    // their position in the row; the cell does not use that value.
    const char* sql;
    Shown shown = Shown::Plain;
    // An index into LearnerMoney::figures for Shown::Money and into LearnerSurvey::fields for
    // Shown::Marketing; the other kinds leave it at 0 and do not read it.
    int figure = 0;
};

constexpr auto kDay = Shown::Day;
constexpr auto kYesNo = Shown::YesNo;
constexpr auto kCaption = Shown::Caption;

// A flag may come back under another element (TYP is in KLIENT and in PRAKTYKI, DATA_WPISU in
// KLIENT and in MARKETINGOWE), but a pair of element and flag must stay unique, as the lookup
// stops at the first match. A column reading a further field of k must also be added to the inner
// SELECT of LearnersAsOf, or the report with a date of currency fails on it.
const ReportColumn kColumns[] = {
    // the person
    {"OSOBA", "NAZWISKO", "Nazwisko", "o.NAZWISKO"},
    {"OSOBA", "IMIE", "Imię", "o.IMIE"},
    {"OSOBA", "IMIE2", "Drugie imię", "o.IMIE2"},
    {"OSOBA", "IMIE_MATKI", "Imię matki", "o.IMIE_MATKI"},
    {"OSOBA", "IMIE_OJCA", "Imię ojca", "o.IMIE_OJCA"},
    {"OSOBA", "NAZWISKO_RODOWE", "Nazwisko rodowe", "o.NAZWISKO_RODOWE"},
    {"OSOBA", "NAZWISKO_ROD_MATKI", "Nazwisko rodowe matki", "o.NAZWISKO_ROD_MATKI"},
    {"OSOBA", "NAZWISKO_PANIENSKIE", "Nazwisko panieńskie", "o.NAZWISKO_PANIENSKIE"},
    {"OSOBA", "DATA_URODZENIA", "Data urodzenia", "o.DATA_URODZENIA", kDay},
    {"OSOBA", "MIEJSCE_URODZENIA", "Miejsce urodzenia", "o.MIEJSCE_URODZENIA"},
    {"OSOBA", "WOJ_URODZENIA", "Województwo urodzenia", "o.WOJ_URODZENIA", kCaption},
    {"OSOBA", "DOWOD_OSOBISTY", "Dowód osobisty", "o.DOWOD_OSOBISTY"},
    {"OSOBA", "DOWOD_OSOB_WYSTAWIL", "Kto wystawił dowód osobisty", "o.DOWOD_OSOB_WYSTAWIL"},
    {"OSOBA", "DOWOD_OSOB_DATA_WYST", "Data wystawienia dowodu osobistego", "o.DOWOD_OSOB_DATA_WYST", kDay},
    {"OSOBA", "INNY_DOKUMENT_TYP", "Typ innego dok.tożsamości", "o.INNY_DOKUMENT_TYP", kCaption},
    {"OSOBA", "INNY_DOKUMENT", "Numer innego dok.tożsamości", "o.INNY_DOKUMENT"},
    {"OSOBA", "INNY_DOK_DATA_WYST", "Data wystawienia innego dok.tożsamości", "o.INNY_DOK_DATA_WYST", kDay},
    {"OSOBA", "STAN_CYWILNY", "Stan cywilny", "o.STAN_CYWILNY", kCaption},
    {"OSOBA", "PLEC", "Płeć", "o.PLEC", kCaption},
    {"OSOBA", "PESEL", "Pesel", "o.PESEL"},
    {"OSOBA", "OBYWATELSTWO", "Obywatelstwo", "o.OBYWATELSTWO", kCaption},
    {"OSOBA", "NIP", "NIP", "o.NIP"},
    {"OSOBA", "ID_OSOBA", "Unikalny identyfikator osoby", "o.ID_OSOBA"},
    {"OSOBA", "DATA_PRZEKR_GRANICY", "Data przekroczenia granicy", "o.DATA_PRZEKR_GRANICY", kDay},
    {"OSOBA", "TELEFON1", "Telefon 1", "o.TELEFON"},
    {"OSOBA", "TELEFON2", "Telefon 2", "o.TEL_KOM"},
    {"OSOBA", "TELEFON3", "Telefon 3", "o.TELEFON3"},
    {"OSOBA", "A_KOD", "Adres zamieszkania-kod pocztowy", "o.A_KOD"},
    {"OSOBA", "A_MIEJSCOWOSC", "Adres zamieszkania-miejscowość", "o.A_MIEJSCOWOSC"},
    {"OSOBA", "A_INNE", "Adres zamieszkania-inne", "o.A_INNE"},
    {"OSOBA", "A_ULICA", "Adres zamieszkania-ulica", "o.A_ULICA"},
    {"OSOBA", "A_NR_DOMU", "Adres zamieszkania-nr domu", "o.A_NR_DOMU"},
    {"OSOBA", "A_NR_LOKALU", "Adres zamieszkania-nr lokalu", "o.A_NR_LOKALU"},
    {"OSOBA", "A_GMINA", "Adres zamieszkania-gmina", "o.A_GMINA"},
    {"OSOBA", "A_POWIAT", "Adres zamieszkania-powiat", "o.A_POWIAT"},
    {"OSOBA", "A_WOJEWODZTWO", "Adres zamieszkania-województwo", "o.A_WOJEWODZTWO", kCaption},
    {"OSOBA", "AK_KOD", "Adres korespondencyjny-kod pocztowy", "o.AK_KOD"},
    {"OSOBA", "AK_MIEJSCOWOSC", "Adres korespondencyjny-miejscowość", "o.AK_MIEJSCOWOSC"},
    {"OSOBA", "AK_INNE", "Adres korespondencyjny-inne", "o.AK_INNE"},
    {"OSOBA", "AK_ULICA", "Adres korespondencyjny-ulica", "o.AK_ULICA"},
    {"OSOBA", "AK_NR_DOMU", "Adres korespondencyjny-nr domu", "o.AK_NR_DOMU"},
    {"OSOBA", "AK_NR_LOKALU", "Adres korespondencyjny-nr lokalu", "o.AK_NR_LOKALU"},
    {"OSOBA", "AK_GMINA", "Adres korespondencyjny-gmina", "o.AK_GMINA"},
    {"OSOBA", "AK_POWIAT", "Adres korespondencyjny-powiat", "o.AK_POWIAT"},
    {"OSOBA", "AK_WOJEWODZTWO", "Adres korespondencyjny-województwo", "o.AK_WOJEWODZTWO", kCaption},
    {"OSOBA", "E_MAIL", "E-mail", "o.EMAIL"},
    {"OSOBA", "WYS_MAIL", "Wysyłać maile", "o.WYS_MAIL", Shown::Consent},
    {"OSOBA", "WYS_SMS", "Wysyłać sms-y", "o.WYS_SMS", Shown::Consent},
    {"OSOBA", "WYS_TELEFON", "Zgoda na kontakt telefoniczny", "o.WYS_TELEFON", Shown::Consent},
    {"OSOBA", "ZAKLAD_PRACY", "Nazwa zakładu pracy", "o.ZAKLAD_PRACY"},
    {"OSOBA", "ZP_KOD", "Zakład pracy-kod pocztowy", "o.ZP_KOD"},
    {"OSOBA", "ZP_MIEJSCOWOSC", "Zakład pracy-miejscowość", "o.ZP_MIEJSCOWOSC"},
    {"OSOBA", "ZP_ULICA", "Zakład pracy-ulica", "o.ZP_ULICA"},
    {"OSOBA", "ZP_INNE", "Zakład pracy-inne", "o.ZP_INNE"},
    {"OSOBA", "ZP_WOJEWODZTWO", "Zakład pracy-województwo", "o.ZP_WOJEWODZTWO", kCaption},
    {"OSOBA", "ZP_TELEFON", "Zakład pracy-telefon", "o.ZP_TELEFON"},
    {"OSOBA", "STANOWISKO", "Stanowisko", "o.STANOWISKO"},
    // the pupil's own record
    {"KLIENT", "INDEKS3", "Numer", "k.INDEKS3"},
    {"KLIENT", "TYP", "Typ", "k.TYP", Shown::Kind},
    {"KLIENT", "DATA1", "Data przyjęcia", "k.DATA1", kDay},
    {"KLIENT", "DATA_WPISU", "Data wpisania danych",
     "coalesce((SELECT MIN(h.DATA_WPISU) FROM HISTORIA h WHERE h.TABELA = 'KLIENT' AND h.ID_ELEMENT = "
     "k.ID_KLIENT), '')"},
    {"KLIENT", "INDEKS1", "Numer albumu", "k.INDEKS1"},
    {"KLIENT", "STATUS", "Status", "k.STATUS", Shown::Status},
    {"KLIENT", "STAT_OPIS", "Dodatkowy opis statusu", "k.OPIS"},
    {"KLIENT", "INDEKS2", "Numer legitymacji", "k.INDEKS2"},
    {"KLIENT", "DATA2", "Data zmiany statusu", "k.DATA2", kDay},
    {"KLIENT", "ID_KLIENT", "Unikalny identyfikator ucznia", "k.ID_KLIENT"},
    // additional data
    {"DANE_DOD", "DATA_ZLOZENIA_DOK", "Data złożenia dokumentów", "d.DATA_ZLOZENIA_DOK", kDay},
    {"DANE_DOD", "DATA_ODEBRANIA_DOK", "Data odebrania dokumentów", "d.DATA_ODEBRANIA_DOK", kDay},
    {"DANE_DOD", "ZGODA_POWTARZANIE", "Zgoda na powtarzanie roku/semestru", "d.ZGODA_POWTARZANIE", kYesNo},
    {"DANE_DOD", "POWTARZA_ROK", "Czy powtarza rok", "d.POWTARZA_ROK", kYesNo},
    {"DANE_DOD", "POWTARZA_ROK_OPIS", "Powtarzanie roku-opis", "d.POWTARZA_ROK_OPIS"},
    {"DANE_DOD", "PLAN_TERMIN_ZAK", "Planowany termin zakończenia nauki", "d.PLAN_TERMIN_ZAK", kDay},
    {"DANE_DOD", "PRZEDLUZENIE_SESJI", "Czy przedłużenie sesji", "d.PRZEDLUZENIE_SESJI", kYesNo},
    {"DANE_DOD", "DATA_PRZEDL_SESJI", "Data przedłużenia sesji", "d.DATA_PRZEDL_SESJI", kDay},
    {"DANE_DOD", "DATA_PRZEDL_SESJI_DO", "Termin przedłużenia sesji", "d.DATA_PRZEDL_SESJI_DO", kDay},
    {"DANE_DOD", "PRAKTYKA_MIEJSCE", "Miejsce praktyki", "d.PRAKTYKA_MIEJSCE"},
    {"DANE_DOD", "PRAKTYKA_DATA_OD", "Data początkowa praktyki", "d.PRAKTYKA_DATA_OD", kDay},
    {"DANE_DOD", "PRAKTYKA_DATA_DO", "Data końcowa praktyki", "d.PRAKTYKA_DATA_DO", kDay},
    {"DANE_DOD", "PRAKTYKA_OKRES", "Okres praktyki", "d.PRAKTYKA_OKRES"},
    {"DANE_DOD", "JEZYK_OBCY_1", "Język obcy 1", "d.JEZYK_OBCY_1", kCaption},
    {"DANE_DOD", "JEZYK_OBCY_2", "Język obcy 2", "d.JEZYK_OBCY_2", kCaption},
    {"DANE_DOD", "JEZYK_OBCY_3", "Język obcy 3", "d.JEZYK_OBCY_3", kCaption},
    {"DANE_DOD", "MA_ZAL_PROGRAMOWE", "Czy ma zaległości programowe", "d.MA_ZAL_PROGRAMOWE", kYesNo},
    {"DANE_DOD", "ZAL_PROGRAMOWE", "Zaległości programowe-opis", "d.ZAL_PROGRAMOWE"},
    {"DANE_DOD", "UBEZPIECZENIE", "Ubezpieczenie", "d.UBEZPIECZENIE"},
    {"DANE_DOD", "POWIADOMIC", "Powiadomić w razie wypadku", "d.POWIADOMIC"},
    {"DANE_DOD", "ZAMIESZKANIE", "Zamieszkanie (wieś,miasto)", "d.ZAMIESZKANIE", kCaption},
    {"DANE_DOD", "KARANY", "Czy karany", "d.KARANY", kYesNo},
    {"DANE_DOD", "RODZ_WIELODZIETNA", "Czy rodzina wielodzietna", "d.RODZ_WIELODZIETNA", kYesNo},
    {"DANE_DOD", "ILOSC_RODZENSTWA", "Ilość rodzeństwa", "d.ILOSC_RODZENSTWA"},
    {"DANE_DOD", "RODZ_NIEPELNA", "Czy rodzina niepełna", "d.RODZ_NIEPELNA", kYesNo},
    {"DANE_DOD", "RODZ_BEZROBOCIE", "Czy rodzina dotknięta bezrobociem", "d.RODZ_BEZROBOCIE", kYesNo},
    {"DANE_DOD", "RODZ_ZLA_MATERIAL", "Czy rodzina o złej sytuacji materialnej", "d.RODZ_ZLA_MATERIAL",
     kYesNo},
    {"DANE_DOD", "ROZ_PATOLOICZNA", "Czy rodzina patologiczna", "d.RODZ_PATOLOGICZNA", kYesNo},
    {"DANE_DOD", "DOM_DZIECKA", "Czy dom dziecka", "d.DOM_DZIECKA", kYesNo},
    {"DANE_DOD", "KONFL_Z_PRAWEM", "Czy miał konflikt z prawem", "d.KONFL_Z_PRAWEM", kYesNo},
    {"DANE_DOD", "WCZESNE_WSP_ROZWOJU", "Czy wczesne wspomaganie rozwoju", "d.WCZESNE_WSP_ROZWOJU", kYesNo},
    {"DANE_DOD", "SYMBOL_ORZECZENIA", "Symbol orz.o niepełnosprawności", "d.SYMBOL_ORZECZENIA"},
    {"DANE_DOD", "ZWOLNIONY_PODST_PRZEDS", "Czy zwolniony z przedmiotu: Podstawy przeds.",
     "d.ZWOLNIONY_PODST_PRZEDS", kYesNo},
    {"DANE_DOD", "ZASW_LEKARZ", "Czy złożył zaświadczenie od lekarza med.pracy", "d.ZASW_LEKARZ", kYesNo},
    {"DANE_DOD", "DATA_ROZPOCZECIA_PRAKTYK", "Data rozpoczęcia praktyk", "d.DATA_ROZPOCZECIA_PRAKTYK", kDay},
    {"DANE_DOD", "DATA_WNIOSEK_NFZ", "Wniosek zgłoszenia do ubezpieczenia NFZ", "d.DATA_WNIOSEK_NFZ", kDay},
    {"DANE_DOD", "O_IMIE", "Ojciec-imię", "d.O_IMIE"},
    {"DANE_DOD", "O_IMIE2", "Drugie imię ojca", "d.O_IMIE2"},
    {"DANE_DOD", "O_NAZWISKO", "Nazwisko ojca", "d.O_NAZWISKO"},
    {"DANE_DOD", "O_KOD", "Adres ojca-kod pocztowy", "d.O_KOD"},
    {"DANE_DOD", "O_MIEJSCOWSC", "Adres ojca-miejscowość", "d.O_MIEJSCOWOSC"},
    {"DANE_DOD", "O_ULICA", "Adres ojca-ulica", "d.O_ULICA"},
    {"DANE_DOD", "O_INNE", "Adres ojca-inne", "d.O_INNE"},
    {"DANE_DOD", "O_WOJEWODZTWO", "Adres ojca-województwo", "d.O_WOJEWODZTWO", kCaption},
    {"DANE_DOD", "O_TELEFON", "Adres ojca-telefon", "d.O_TELEFON"},
    {"DANE_DOD", "M_IMIE", "Matka-imię", "d.M_IMIE"},
    {"DANE_DOD", "M_IMIE2", "Drugie imię matki", "d.M_IMIE2"},
    {"DANE_DOD", "M_NAZWISKO", "Nazwisko matki", "d.M_NAZWISKO"},
    {"DANE_DOD", "M_KOD", "Adres matki-kod pocztowy", "d.M_KOD"},
    {"DANE_DOD", "M_MIEJSCOWOSC", "Adres matki-miejscowość", "d.M_MIEJSCOWOSC"},
    {"DANE_DOD", "M_ULICA", "Adres matki-ulica", "d.M_ULICA"},
    {"DANE_DOD", "M_INNE", "Adres matki-inne", "d.M_INNE"},
    {"DANE_DOD", "M_WOJEWODZTWO", "Adres matki-województwo", "d.M_WOJEWODZTWO", kCaption},
    {"DANE_DOD", "M_TELEFON", "Adres matki-telefon", "d.M_TELEFON"},
    {"DANE_DOD", "ZAWOD", "Zawód", "d.ZAWOD", kCaption},
    {"DANE_DOD", "EGZAMIN_TYP", "Rodzaj egzaminu zawodowego", "d.EGZAMIN_TYP", kCaption},
    {"DANE_DOD", "KSZT_PRAKTYCZNE", "Gdzie kształcenie praktyczne", "d.KSZT_PRAKTYCZNE", kCaption},
    {"DANE_DOD", "SZKOLA_NIZEJ_TYP", "Szkoła niższego szczebla-typ", "d.SZKOLA_NIZEJ_TYP", kCaption},
    {"DANE_DOD", "SZKOLA_NIZEJ_NAZWA", "Szkoła niższego szczebla-nazwa", "d.SZKOLA_NIZEJ_NAZWA"},
    {"DANE_DOD", "SZKOLA_NIZEJ_ADRES", "Szkoła niższego szczebla-adres", "d.SZKOLA_NIZEJ_ADRES"},
    {"DANE_DOD", "SZKOLA_NIZEJ_DATA_ROZP", "Szkoła niższego szczebla-data rozp.", "d.SZKOLA_NIZEJ_DATA_ROZP",
     kDay},
    {"DANE_DOD", "SZKOLA_NIZEJ_DATA", "Szkoła niższego szczebla-data ukoń.", "d.SZKOLA_NIZEJ_DATA", kDay},
    {"DANE_DOD", "SZKOLA_NIZEJ_UKON", "Szkoła niższego szczebla-sposób ukoń.", "d.SZKOLA_NIZEJ_UKON",
     kCaption},
    {"DANE_DOD", "SW_STOSUNEK", "Stosunek do służby wojskowej", "d.SW_STOSUNEK", kCaption},
    {"DANE_DOD", "SW_PRZEN_DO_REZERWY", "Data przeniesienia do rezerwy", "d.SW_PRZEN_DO_REZERWY", kDay},
    {"DANE_DOD", "SW_ODROCZENIE", "Odroczenie od służby wojskowej do", "d.SW_ODROCZENIE_DO", kDay},
    {"DANE_DOD", "SW_ODROCZENIE_POWOD", "Powód odroczenia od służby wojskowej", "d.SW_ODROCZENIE_POWOD"},
    {"DANE_DOD", "SW_WKU", "WKU", "d.SW_WKU"},
    {"DANE_DOD", "SW_NR_KS_WOJSKOWEJ", "Nr książeczki wojskowej", "d.SW_NR_KS_WOJSKOWEJ"},
    {"DANE_DOD", "SW_KATEGORIA", "Kategoria dla służby wojskowej", "d.SW_KATEGORIA"},
    // the group
    {"GRUPA", "GRUPA_NAZWA", "Nazwa grupy", "coalesce(g.NAZWA, '')"},
    {"GRUPA", "KIERUNEK", "Nazwa kierunku",
     "coalesce((SELECT w.NAZWA FROM KATEGORIA w WHERE w.ID_KATEGORIA = g.WYZEJ), '')"},
    {"GRUPA", "SCIEZKA", "Ścieżka", "k.ID_KATEGORIA", Shown::Path},
    {"GRUPA", "JEDNOSTKA_NAUKI", "Jednostka nauki", "coalesce(g.JEDNOSTKA_NAUKI, '')"},
    {"GRUPA", "DLUGOSC_NAUKI", "Długość nauki", "g.DLUGOSC_NAUKI"},
    {"GRUPA", "ROK_SEMESTR", "Bieżąca jednostka nauki", "g.ROK_SEMESTR"},
    {"GRUPA", "ROK_NAUKI", "Rok nauki",
     "CASE WHEN g.JEDNOSTKA_NAUKI LIKE 'sem%' THEN (g.ROK_SEMESTR + 1) / 2 ELSE g.ROK_SEMESTR END"},
    {"GRUPA", "KSIEGA_UCZNIOW", "Symbol automatycznej ksiegi uczniów", "coalesce(g.PARTXT1, '')"},
    {"GRUPA", "ID_GRUPA", "Unikalny identyfikator grupy", "k.ID_KATEGORIA"},
    {"GRUPA", "PLAN_NAUCZANIA", "Plan nauczania", "k.ID_KATEGORIA", Shown::Plan},
    // The learner's place on the group's active class register of the
    // latest school period.
    {"GRUPA", "NUMER_W_DZIENNIKU", "Numer w dzienniku",
     "coalesce((SELECT CAST(p.POZYCJA AS TEXT) FROM SZK_KL_LISTA l JOIN SZK_KL_LISTA_OSOBA p ON "
     "p.ID_KL_LISTA = l.ID_KL_LISTA WHERE p.ID_KLIENT = k.ID_KLIENT AND p.STATUS = 1 AND l.ID_KATEGORIA = "
     "k.ID_KATEGORIA AND l.TYP = 1 AND l.STATUS = 1 ORDER BY l.ID_OKRES % 100000 DESC, l.ID_OKRES DESC, "
     "l.ID_KL_LISTA DESC LIMIT 1), '')"},
    // money, of the learner's settlement states
    {"FINANSOWE", "SALDO", "Saldo bieżące", "k.ID_KLIENT", Shown::Money, kBalance},
    {"FINANSOWE", "OBROTY_WN", "Suma naliczeń", "k.ID_KLIENT", Shown::Money, kCharged},
    {"FINANSOWE", "OBROTY_MA", "Suma wpływów", "k.ID_KLIENT", Shown::Money, kCredited},
    {"FINANSOWE", "ZALEGLOSC", "Kwota zaległości", "k.ID_KLIENT", Shown::Money, kArrears},
    {"FINANSOWE", "DATA_ZALEGL", "Data zaległości", "k.ID_KLIENT", Shown::MoneyDay},
    {"FINANSOWE", "NADPLATA", "Kwota nadpłaty", "k.ID_KLIENT", Shown::Money, kOverpaid},
    {"FINANSOWE", "SUMA_TERMINARZA", "Suma terminarza", "k.ID_KLIENT", Shown::Money, kSchedule},
    {"FINANSOWE", "SUMA_WPLAT", "Suma wpłat gotówkowych", "k.ID_KLIENT", Shown::Money, kCash},
    {"FINANSOWE", "SUMA_PRZELEWOW", "Suma wpłat przelewem", "k.ID_KLIENT", Shown::Money, kTransfers},
    {"FINANSOWE", "SUMA_PRZENIES_ZALEGL", "Suma przeniesień zaległości", "k.ID_KLIENT", Shown::Money,
     kCarried},
    {"FINANSOWE", "SUMA_WPIS_ZALEGL", "Suma wpisanych zaległości", "k.ID_KLIENT", Shown::Money,
     kArrearsEntered},
    {"FINANSOWE", "SUMA_UMORZ_ZALEGL", "Suma umorzeń zaległości", "k.ID_KLIENT", Shown::Money, kWrittenOff},
    // marketing information, of the learner's latest survey answers
    {"MARKETINGOWE", "ZRODLO", "Źródło", "k.ID_KLIENT", Shown::Marketing, kSource},
    {"MARKETINGOWE", "DATA_WPISU", "Data wpisu", "k.ID_KLIENT", Shown::Marketing, kEntered},
    {"MARKETINGOWE", "WPISAL", "Wpisał", "k.ID_KLIENT", Shown::Marketing, kEnteredBy},
    {"MARKETINGOWE", "LISTA_ODPOWIEDZI", "Lista odpowiedzi", "k.ID_KLIENT", Shown::Marketing, kAnswers},
    {"MARKETINGOWE", "LISTA_TYPOW", "Lista typów", "k.ID_KLIENT", Shown::Marketing, kTypes},
    // practical training, one item a row (t, its employer e and f)
    {"PRAKTYKI", "TYP", "Typ zajęć praktycznych", "t.TYP", Shown::TrainingKind},
    {"PRAKTYKI", "DATA_OD", "Data rozpoczęcia", "t.DATA_OD", kDay},
    {"PRAKTYKI", "DATA_DO", "Data zakończenia", "t.DATA_DO", kDay},
    {"PRAKTYKI", "OPIS", "Opis", "t.ID_PRAKTYKA", Shown::TrainingText},
    {"PRAKTYKI", "LICZBA_GODZIN", "Liczba godzin", "t.LICZBA_GODZIN"},
    {"PRAKTYKI", "OCENA", "Ocena", "t.OCENA", Shown::TrainingGrade},
    {"PRAKTYKI", "OKRES", "Okres szkolny", "t.ID_OKRES", Shown::SchoolPeriod},
    {"PRAKTYKI", "SEMESTR", "Numer semestru", "t.SEMESTR"},
    {"PRAKTYKI", "NAZWA", "Nazwa pracodawcy",
     "trim(coalesce(f.NAZWA1, '') || ' ' || coalesce(f.NAZWA2, '') || ' ' || coalesce(f.NAZWA3, ''))"},
    {"PRAKTYKI", "P_MIEJSCOWOSC", "Pracodawca - miejscowość", "f.A_MIEJSCOWOSC"},
    {"PRAKTYKI", "P_KOD", "Pracodawca - kod pocztowy", "f.A_KOD"},
    {"PRAKTYKI", "P_ULICA", "Pracodawca - ulica", "f.A_ULICA"},
    {"PRAKTYKI", "ARKUSZ_WYDRUKOWANA", "Status wydruku na arkuszu ocen", "t.ARKUSZ_WYDRUKOWANA", kYesNo},
    {"PRAKTYKI", "ARKUSZ_DATA_WYDRUKU", "Data wydruku na arkuszu ocen", "t.ARKUSZ_DATA_WYDRUKU", kDay},
};

// The column elements in the order their columns come in the answer.
constexpr const char* kElements[] = {"OSOBA",     "KLIENT",       "DANE_DOD", "GRUPA",
                                     "FINANSOWE", "MARKETINGOWE", "PRAKTYKI"};

// The person kinds the report covers, in the order of the dialog.
const std::vector<std::int64_t> kReportKinds = KindCodes(kGroupReportKinds);

// Bounds the climb and the descent through the group tree, in GroupPlan and in the recursive query
// sub. Groups that name each other as parent would otherwise keep either of them going without
// end.
constexpr int kMaxDepth = 1000;
// The POLACZENIE.TYP of a link between a learner (ID_ELEMENT1) and a deposited document's type
// (ID_ELEMENT2).
constexpr std::int64_t kDepositLink = 3;

namespace SZK_LOCAL
{
// The pages whose columns need a right of their own: the marketing page the
// report's right 1421, the money and practical-training pages the read
// rights of those subsystems.
struct PageRights
{
    std::string_view element;
    // Alternatives: holding any one of them opens the page. The span owns nothing, so it must
    // point at an array that lives as long as the program.
    std::span<const std::int64_t> rights;
};

// A named array even for a single right, because the span in kPageRights needs storage that
// outlasts the initializer.
constexpr std::int64_t kMarketingRights[] = {kRightDefinableReportMarketing};

// An element not listed here asks for no right beyond the one the handler itself is registered
// with.
constexpr PageRights kPageRights[] = {
    {"MARKETINGOWE", kMarketingRights},
    {"FINANSOWE", kRightsSettlementRead},
    {"PRAKTYKI", kRightsPracticalTrainingRead},
};

// Looks only at ticked columns, so a page sent with all its flags "0" asks for no right. Each page
// that has a ticked column must pass on its own: a report with FINANSOWE and PRAKTYKI columns
// needs one right from each of the two lists. An administrator, or an installation with rights
// control off, skips the check.
void RequirePageRights(Context& ctx, const std::vector<const ReportColumn*>& wanted)
{
    const Session& s = ctx.session();
    if (IsAdministrator(s) || !RightsControlOn(ctx))
        return;
    for (const PageRights& page : kPageRights)
    {
        // page.element is a string_view, so this compares the texts and not the addresses of two
        // literals.
        if (std::none_of(wanted.begin(), wanted.end(),
                         [&](const ReportColumn* c) { return c->element == page.element; }))
            continue;
        if (std::none_of(page.rights.begin(), page.rights.end(),
                         [&](std::int64_t right) { return OperatorHasRight(ctx, s.operatorId, right); }))
            throw EngineError(kMsgNoRight);
    }
}
// Whether SQL text names a column of the one-letter alias ("d.NAME").
bool ReadsAlias(std::string_view sql, char alias)
{
    // The characters an identifier can be made of. One of them just before the letter means the
    // letter ends a longer name, so "id.X" does not count as reading the alias d.
    const auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    // Tries each occurrence of the letter until one stands alone before a dot. In
    // "coalesce(g.NAZWA, '')" the g follows a bracket and precedes a dot, so it counts. Case
    // matters: the D of "k.ID_KLIENT" is no match for 'd'.
    for (std::size_t at = sql.find(alias); at != std::string_view::npos; at = sql.find(alias, at + 1))
        if (at + 1 < sql.size() && sql[at + 1] == '.' && (at == 0 || !word(sql[at - 1])))
            return true;
    return false;
}
} // namespace SZK_LOCAL

// Turns the flags of the request into pointers to kColumns entries, whose order fixes the order of
// the SELECT list, of the cells and of the headings. The elements come in the order of kElements,
// wherever they stand in the request; within one element the order of its attributes is kept.
// Throws on an unknown flag, on a missing page right and when nothing is ticked.
std::vector<const ReportColumn*> WantedColumns(Context& ctx, const Request& req)
{
    std::vector<const ReportColumn*> wanted;
    for (const char* element : kElements)
    {
        const Request page = req.child(element);
        if (!page.valid())
            continue;
        for (const auto& attribute : page.attributes())
        {
            const auto& flag = attribute.first;
            const auto& value = attribute.second;
            // Both parts of the key are compared; the flag alone would find the KLIENT entry for
            // the TYP of PRAKTYKI.
            const auto column =
                std::find_if(std::begin(kColumns), std::end(kColumns),
                             [&](const ReportColumn& c)
                             { return flag == c.flag && std::string_view(element) == c.element; });
            if (column == std::end(kColumns))
                throw EngineError("Nieznana kolumna raportu: " + std::string(element) + "." + flag);
            // Only "1" and "0" are accepted. Anything else, an empty value included, fails the
            // request instead of passing for an unticked column.
            if (value == "1")
                wanted.push_back(&*column);
            else if (value != "0")
                throw EngineError("Niepoprawna wartość kolumny raportu: " + flag);
        }
    }
    SZK_LOCAL::RequirePageRights(ctx, wanted);
    if (wanted.empty())
        throw EngineError("Zaznacz co najmniej jedną kolumnę raportu");
    return wanted;
}

// Reads a list such as TYPY with its TYP children, each carrying its number in WARTOSC. A missing
// list gives an empty result, which the caller takes as no restriction. An empty allowed span lets
// any integer through; otherwise a number outside it is refused. The word in what only completes
// the error message.
std::vector<std::int64_t> ListValues(const Request& filter, std::string_view list, std::string_view item,
                                     std::span<const std::int64_t> allowed, const char* what)
{
    std::vector<std::int64_t> out;
    const Request node = filter.child(list);
    if (!node.valid())
        return out;
    for (const Request& e : node.children())
    {
        std::int64_t v = 0;
        // A single child with another name, without a proper integer or with a value not allowed
        // refuses the whole filter, so a mistyped entry cannot silently change which learners are
        // reported.
        if (e.name() != item || !ParseStrictInteger(e.attr("WARTOSC"), v) ||
            (!allowed.empty() && std::find(allowed.begin(), allowed.end(), v) == allowed.end()))
            throw EngineError(std::string("Niepoprawny ") + what + " w filtrze raportu");
        // Each value is kept once, in the order of its first appearance: 4, 7, 4 gives 4, 7. Every
        // value kept becomes one bound parameter of an IN list.
        if (std::find(out.begin(), out.end(), v) == out.end())
            out.push_back(v);
    }
    return out;
}

// The money figures of a learner's settlement states as they stood at the
// end of the day.
struct LearnerMoney
{
    // Indexed by Figure and zeroed from the start, so a learner without settlement states shows
    // zero amounts and not empty cells.
    Grosze figures[kFigures] = {};
    std::string arrearsDay; // ISO, "" without arrears
};

// Adds up the figures over the learner's settlement states, for there may be several. Charges,
// credits, arrears and overpayment come from ReadStateFiguresAsOf; the split by kind of operation
// and the schedule total are summed here. The day must be an ISO text, because it is compared as
// text.
LearnerMoney ReadLearnerMoney(Context& ctx, std::int64_t learner, const std::string& day)
{
    LearnerMoney m;
    std::vector<std::int64_t> states;
    {
        // A learner whose ID_RACHUNEK is 0 has no account and yields no states; of the rest only
        // states on accounts of type 1 count. The ids are gathered first, in a block of their own,
        // so this query is closed before the queries for each state begin.
        Query q(ctx, "SELECT s.ID_STAN FROM KLIENT k JOIN RACHUNEK r ON r.ID_RACHUNEK = k.ID_RACHUNEK "
                     "JOIN STAN s ON s.RACHUNEK = r.RACHUNEK JOIN KONTO a ON a.KONTO = s.KONTO "
                     "WHERE k.ID_KLIENT = ? AND k.ID_RACHUNEK <> 0 AND a.TYP = 1 ORDER BY s.ID_STAN");
        q.bind(1, learner);
        while (q.step())
            states.push_back(q.integer(0));
    }
    for (std::int64_t state : states)
    {
        const StateFigures f = ReadStateFiguresAsOf(ctx, state, day);
        m.figures[kCharged] += f.due;
        m.figures[kCredited] += f.settled;
        m.figures[kArrears] += f.arrears;
        m.figures[kOverpaid] += f.overpaid;
        // Keeps the earliest day over the states. ISO days sort as text just as they do in time
        // ("2024-02-10" before "2024-10-01"), so a plain comparison does; an empty day means no
        // arrears on that state and must not win as the smallest text.
        if (!f.arrearsDay.empty() && (m.arrearsDay.empty() || f.arrearsDay < m.arrearsDay))
            m.arrearsDay = f.arrearsDay;
        // Carries no day condition: it is the total of the state's schedule entries of type 1,
        // whatever the day of the report. The coalesce gives 0 for a state without any.
        Query schedule(ctx, "SELECT coalesce(sum(KWOTA), 0) FROM TERMINARZ WHERE ID_STAN = ? AND "
                            "TYP_TERMINARZA = 1");
        schedule.bind(1, state);
        if (schedule.step())
            m.figures[kSchedule] += schedule.integer(0);
        // Only rows with STORNO 0 and dated by the end of the day are summed. The grouping gives
        // at most one row for each kind of operation; kinds not named below add nothing to these
        // columns.
        Query ops(ctx, "SELECT TYP, coalesce(sum(KWOTA), 0) FROM OPERACJA WHERE ID_STAN = ? AND STORNO = 0 "
                       "AND DATA <= ? GROUP BY TYP");
        ops.bind(1, state).bind(2, day);
        while (ops.step())
        {
            const std::string kind = ops.text(0);
            const Grosze sum = ops.integer(1);
            if (kind == kOpCashPayment)
                m.figures[kCash] += sum;
            else if (kind == kOpTransferPayment)
                m.figures[kTransfers] += sum;
            else if (kind == kOpCarried)
                m.figures[kCarried] += sum;
            else if (kind == kOpArrears)
                m.figures[kArrearsEntered] += sum;
            else if (kind == kOpWriteOff)
                m.figures[kWrittenOff] += sum;
        }
    }
    // Taken from the totals, so it has to follow the loop. Credits of 50000 grosze against charges
    // of 80000 give -30000.
    m.figures[kBalance] = m.figures[kCredited] - m.figures[kCharged];
    return m;
}

// The latest survey answers of a learner stored by the day.
struct LearnerSurvey
{
    // Indexed by SurveyField. All of them stay empty for a learner with no survey stored by the
    // day.
    std::string fields[kTypes + 1];
};

// Finds the one answer list to show, then reads its entries. The texts come back ready for the
// cells, which is why the operator's way of writing days is needed here already.
LearnerSurvey ReadLearnerSurvey(Context& ctx, std::int64_t learner, const std::string& day, bool dayFirst)
{
    LearnerSurvey s;
    // The newest list wins, and of two from the same day the one with the higher id. A list
    // without a recorded day counts as '', which passes the day condition and sorts last in
    // descending order, so it is chosen only when the learner has no dated one.
    Query q(ctx, "SELECT l.ID_PARAM_LISTA, l.TYP, coalesce(d.DATA, ''), coalesce(w.ID_OPERATOR, 0) "
                 "FROM PARAM_LISTA l LEFT JOIN ANKIETA_DZIEN d ON d.ID_PARAM_LISTA = l.ID_PARAM_LISTA "
                 "LEFT JOIN SZK_ANKIETA_OPERATOR w ON w.ID_PARAM_LISTA = l.ID_PARAM_LISTA "
                 "WHERE l.ID_KLIENT = ? AND l.TYP IN (?, ?) AND l.STATUS = 1 AND coalesce(d.DATA, '') <= ? "
                 "ORDER BY coalesce(d.DATA, '') DESC, l.ID_PARAM_LISTA DESC LIMIT 1");
    q.bind(1, learner).bind(2, kSurveyAnswerListKind).bind(3, kTakenAnswerListKind).bind(4, day);
    if (!q.step())
        return s;
    const std::int64_t list = q.integer(0);
    // The query admits just two kinds of list, so whatever is not the survey kind is the
    // taken-over one.
    s.fields[kSource] = q.integer(1) == kSurveyAnswerListKind ? "ankieta" : "przejęte bez ankiety";
    s.fields[kEntered] = DayText(q.text(2), dayFirst);
    s.fields[kEnteredBy] = q.integer(3) != 0 ? OperatorName(ctx, q.integer(3)) : std::string();
    // The inner join drops entries of the list that are not marketing items. The type is joined
    // loosely, so an item without a type still appears among the answers and merely adds nothing
    // to the types.
    Query items(ctx, "SELECT i.WARTOSC_TEKST, coalesce(t.WARTOSC_TEKST, '') FROM PARAM_LISTA_POZ p "
                     "JOIN PARAMETR i ON i.ID_PARAMETR = p.ID_PARAMETR AND i.GRUPA = ? "
                     "LEFT JOIN PARAMETR t ON t.ID_PARAMETR = i.WARTOSC_INT AND t.GRUPA = ? "
                     "WHERE p.ID_PARAM_LISTA = ? ORDER BY p.ID_PARAM_LISTA_POZ");
    items.bind(1, std::string(kMarketingItemGroup)).bind(2, std::string(kMarketingTypeGroup)).bind(3, list);
    std::vector<std::string> types;
    // Every item goes into the answers, but each type is listed once, where it first appears.
    // Items Radio and Prasa of type Media followed by Ulotka without a type give "Radio, Prasa,
    // Ulotka" and "Media".
    while (items.step())
    {
        std::string& answers = s.fields[kAnswers];
        answers += (answers.empty() ? "" : ", ") + items.text(0);
        if (std::string type = items.text(1);
            !type.empty() && std::find(types.begin(), types.end(), type) == types.end())
            types.push_back(std::move(type));
    }
    for (const std::string& type : types)
        s.fields[kTypes] += (s.fields[kTypes].empty() ? "" : ", ") + type;
    return s;
}

// The teaching plan of a group: its own, else that of the nearest group
// above naming one.
std::string GroupPlan(Context& ctx, std::int64_t group)
{
    // Climbs by WYZEJ one group at a time. It ends at a plan, at the top (0), at a group that does
    // not exist, or after kMaxDepth steps; all but the first give an empty text.
    for (int depth = 0; group != 0 && depth < kMaxDepth; ++depth)
    {
        Query q(ctx,
                "SELECT g.WYZEJ, g.PARINT2, coalesce(l.OPIS, '') FROM KATEGORIA g LEFT JOIN PRZEDM_LISTA l "
                "ON l.ID_PRZEDM_LISTA = g.PARINT2 WHERE g.ID_KATEGORIA = ?");
        q.bind(1, group);
        if (!q.step())
            break;
        // A non-zero PARINT2 settles the matter even when no description is found for it: the
        // search does not go on to the groups above, and the cell is then empty.
        if (q.integer(1) != 0)
            return q.text(2);
        // A group that is its own parent would otherwise be read again until the depth limit.
        if (q.integer(0) == group)
            break;
        group = q.integer(0);
    }
    return {};
}

// Indexed by the kind's code, which starts at 1; the empty first entry only fills place 0. A
// further kind must also raise the upper bound in TrainingKindText, which keeps an unknown code
// from reading outside the array.
constexpr const char* kTrainingKinds[] = {"", "Praktyka zawodowa", "Zajęcia praktyczne", "Staż uczniowski"};

std::string TrainingKindText(std::int64_t kind)
{
    return kind >= 1 && kind <= 3 ? kTrainingKinds[kind] : std::string();
}

// The last five digits of the code are the year in which the school year begins and the digits
// before them the half: 102024 gives "2024/2025 semestr jesienny" and 202024 gives "2024/2025
// semestr wiosenny". Zero and negative codes mean no period. The class register column sorts by
// the same remainder first, so that the school year outweighs the half.
std::string SchoolPeriodText(std::int64_t code)
{
    if (code <= 0)
        return {};
    const std::int64_t year = code % 100000;
    return std::to_string(year) + "/" + std::to_string(year + 1) +
           (code / 100000 == 2 ? " semestr wiosenny" : " semestr jesienny");
}

// The two special codes become the marks of the sheet; any other code is shown as it is stored.
std::string TrainingGradeText(const std::string& code)
{
    if (code == "100")
        return "X";
    if (code == "101")
        return "NK";
    return code;
}

// A practical-training item in one line: its kind, days, hours and employer.
std::string TrainingItemText(Context& ctx, std::int64_t item, bool dayFirst)
{
    // The employer is itself a KLIENT row, and its company data hang on that row's ID_DANE. Both
    // joins are outer ones, so an item without an employer still gets its line.
    Query q(ctx,
            "SELECT t.TYP, t.DATA_OD, t.DATA_DO, t.LICZBA_GODZIN, trim(coalesce(f.NAZWA1, '') || ' ' || "
            "coalesce(f.NAZWA2, '') || ' ' || coalesce(f.NAZWA3, '')) FROM PRAKTYKA t LEFT JOIN KLIENT e "
            "ON e.ID_KLIENT = t.ID_PRACODAWCA LEFT JOIN DANE_FIRMA f ON f.ID_DANE_FIRMA = e.ID_DANE "
            "WHERE t.ID_PRAKTYKA = ?");
    q.bind(1, item);
    if (!q.step())
        return {};
    // Kind 1 with 160 hours reads "Praktyka zawodowa", the two days with a dash between them, then
    // ", 160 godz."; the employer follows after a further comma only when there is a name.
    std::string text = TrainingKindText(q.integer(0));
    text += " " + DayText(q.text(1), dayFirst) + " - " + DayText(q.text(2), dayFirst) + ", " +
            std::to_string(q.integer(3)) + " godz.";
    if (!q.text(4).empty())
        text += ", " + q.text(4);
    return text;
}

// The learners the report starts from, as "k": with a date of currency
// each with its group and status of that day (its group history's entry in
// force then; a learner without any history as it stands) and its person's
// version in force then (ID_OSOBY); ?2 binds the ISO day.
std::string LearnersAsOf()
{
    // The day of admission is brought to ISO form so that it can be compared with ?2. A learner
    // with an empty DATA1 is not left out on that account.
    const std::string admitted = IsoDaySql("kk.DATA1");
    // The history entry h is the latest one begun by the day. With entries from 2024-09-01 in
    // group 5 and 2025-02-01 in group 9, the day 2024-12-31 gives group 5, while 2024-08-15 leaves
    // the learner out, since a history exists but had not begun. DATA2 belongs to the present
    // status, so it is blanked when the status of the day differs. The person falls back to
    // ID_DANE when no version is old enough. The outer query sees only the k columns listed here.
    return "(SELECT kk.ID_KLIENT, kk.ID_DANE, kk.ID_RACHUNEK, kk.ID_OKRES, kk.TYP, kk.OPIS, kk.INDEKS1, "
           "kk.INDEKS2, kk.INDEKS3, kk.DATA1, "
           "CASE WHEN coalesce(h.STATUS, kk.STATUS) = kk.STATUS THEN kk.DATA2 ELSE '' END AS DATA2, "
           "coalesce(h.ID_KATEGORIA, kk.ID_KATEGORIA) AS ID_KATEGORIA, coalesce(h.STATUS, kk.STATUS) AS "
           "STATUS, "
           "coalesce((SELECT v.ID_OSOBA FROM OSOBA v WHERE (v.ID_OSOBA = kk.ID_DANE OR v.ID_OSOBA_HIST = "
           "kk.ID_DANE) AND " +
           IsoDaySql("v.DATA_AKT") + " <= ?2 ORDER BY " + IsoDaySql("v.DATA_AKT") +
           " DESC, v.ID_OSOBA_HIST, v.ID_OSOBA DESC LIMIT 1), kk.ID_DANE) "
           "AS ID_OSOBY FROM KLIENT kk LEFT JOIN SZK_KLIENT_KTG h ON h.ID_OKRES = (SELECT h2.ID_OKRES FROM "
           "SZK_KLIENT_KTG h2 WHERE h2.ID_KLIENT = kk.ID_KLIENT AND h2.DATA_OD <= ?2 ORDER BY h2.DATA_OD "
           "DESC, "
           "h2.ID_OKRES DESC LIMIT 1) WHERE (kk.DATA1 = '' OR " +
           admitted +
           " <= ?2) AND (h.ID_OKRES IS NOT NULL OR NOT EXISTS (SELECT 1 FROM SZK_KLIENT_KTG h3 WHERE "
           "h3.ID_KLIENT = kk.ID_KLIENT))) k JOIN OSOBA o ON o.ID_OSOBA = k.ID_OSOBY ";
}

// Checks the whole request first, then builds one SELECT with a result column for each wanted
// column and the sort keys behind them. Each row is turned into texts cell by cell. The texts go
// straight to the table when the database has sorted the rows; otherwise they are held in memory,
// sorted by Polish collation and written at the end.
Answer RaportDefiniowany(Context& ctx, const Request& req)
{
    // Stays empty when no date was given, and that is what chooses between the plain tables and
    // LearnersAsOf. The variable day below is always filled, because the money and survey readers
    // need a day in either case.
    std::string asOf;
    if (const std::string text = req.attr("DATA_AKT"); !text.empty())
    {
        // The length check admits only a date written out in full, ten characters long, even where
        // DayToIso would accept another form.
        const std::optional<std::string> day = DayToIso(text);
        if (!day || text.size() != 10)
            throw EngineError("Niepoprawna data aktualności");
        asOf = *day;
    }
    const std::string day = asOf.empty() ? TodayText() : asOf;
    const std::vector<const ReportColumn*> wanted = WantedColumns(ctx, req);

    const Request filter = req.child("FILTR");
    // Refused both beside the filter and inside it, and with an error: ignoring such a condition
    // would return more learners than the client asked for.
    for (const char* refused : {"WARUNEK_SQL", "WARUNEK"})
    {
        if (req.child(refused).valid() || (filter.valid() && filter.child(refused).valid()))
            throw EngineError("Warunek raportu przyjmowany jest tylko jako wiersze warunków");
    }
    std::int64_t group = 0, period = 0;
    std::vector<std::int64_t> kinds, statuses;
    std::vector<ConditionRow> rows;
    if (filter.valid())
    {
        group = TextToInt(filter.childValue("GRUPA", "0"));
        period = TextToInt(filter.childValue("OKRES", "0"));
        kinds = ListValues(filter, "TYPY", "TYP", kReportKinds, "typ osoby");
        statuses = ListValues(filter, "STATUSY", "STATUS", {}, "status");
        rows = ConditionRowsOf(filter.child("WARUNKI"));
    }
    // No kinds chosen means every kind the report covers. It also keeps the IN list below from
    // coming out empty, which a server would reject as a syntax error.
    if (kinds.empty())
        kinds.assign(std::begin(kReportKinds), std::end(kReportKinds));
    const SqlFragment condition = ConditionSql(rows, PupilConditionFields());
    std::int64_t deposit = 0;
    if (const Request special = req.child("FILTR_SPECJAL"); special.valid())
    {
        if (const Request d = special.child("DEPONOWANE_DOKUMENTY"); d.valid())
            deposit = d.attrInt("TYP");
    }
    // One wanted column of this page is enough to turn the report from a row for each learner into
    // a row for each training item.
    const bool training =
        std::any_of(wanted.begin(), wanted.end(),
                    [](const ReportColumn* c) { return std::string_view(c->element) == "PRAKTYKI"; });

    // ?1 the group, ?2 the day of currency (when there is one); the rest
    // bound in order after them.
    std::string sql = "WITH RECURSIVE sub(ID, LVL) AS (SELECT CAST(?1 AS BIGINT), 0 UNION ALL "
                      "SELECT c.ID_KATEGORIA, sub.LVL + 1 FROM KATEGORIA c JOIN sub ON c.WYZEJ = sub.ID "
                      "WHERE sub.LVL < " +
                      std::to_string(kMaxDepth) + ") SELECT ";
    // The column wanted[i] becomes result column i; the row loop reads by that position and not by
    // the alias.
    for (std::size_t i = 0; i < wanted.size(); ++i)
        sql += (i ? ", " : "") + std::string(wanted[i]->sql) + " AS C" + std::to_string(i);
    // The order's keys after the columns: the learner, the surname and name,
    // a training item's place and id.
    sql += ", k.ID_KLIENT AS LEARNER, o.NAZWISKO AS SURNAME, o.IMIE AS NAME";
    // These two keys exist only in a training report, so reading them is guarded by the same flag
    // further down.
    sql += training ? ", t.KOLEJNOSC AS ITEM_PLACE, t.ID_PRAKTYKA AS ITEM" : "";
    sql += " FROM ";
    // Either source supplies the learner as k and the person as o, so the joins and conditions
    // that follow are the same for both.
    sql += asOf.empty() ? std::string("KLIENT k JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE ") : LearnersAsOf();
    // The additional data and the group joined only when a column or a
    // condition reads them.
    std::string reads = condition.sql;
    // The space keeps neighbouring texts apart. Without it a column beginning with "d." could join
    // onto the last letter of the text before it, and ReadsAlias would take it for part of a
    // longer name.
    for (const ReportColumn* c : wanted)
        reads += std::string(" ") + c->sql;
    if (SZK_LOCAL::ReadsAlias(reads, 'd'))
        sql += "LEFT JOIN DANE_DOD d ON d.ID_KLIENT = k.ID_KLIENT ";
    if (SZK_LOCAL::ReadsAlias(reads, 'g'))
        sql += "LEFT JOIN KATEGORIA g ON g.ID_KATEGORIA = k.ID_KATEGORIA ";
    // The outer join leaves a learner without training one row with the t columns null; the
    // training cells test for that null.
    if (training)
        sql += "LEFT JOIN PRAKTYKA t ON t.ID_UCZEN = k.ID_KLIENT LEFT JOIN KLIENT e ON e.ID_KLIENT = "
               "t.ID_PRACODAWCA LEFT JOIN DANE_FIRMA f ON f.ID_DANE_FIRMA = e.ID_DANE ";
    // The order here is fixed by the numbers already written into the SQL: the group is ?1, used
    // by sub even when it is 0, and the date, when given, must come second because LearnersAsOf
    // says ?2. Only then may mark add more, so the first kind is ?3 with a date and ?2 without
    // one.
    std::vector<Value> binds{Value(group)};
    if (!asOf.empty())
        binds.emplace_back(asOf);
    // Stores a value and returns its own numbered mark, so the text and the list of values cannot
    // drift apart.
    auto mark = [&binds](Value v)
    {
        binds.push_back(std::move(v));
        return "?" + std::to_string(binds.size());
    };
    // A group's learners are read through the group index; the school's in
    // one pass over the learners' table (the kinds, most of its rows, are
    // not looked up through their index: "+").
    sql += "WHERE +k.TYP IN (";
    for (std::size_t i = 0; i < kinds.size(); ++i)
        sql += (i ? ", " : "") + mark(Value(kinds[i]));
    sql += ")";
    // sub holds the chosen group itself at level 0 and its subgroups below. With a date of
    // currency k.ID_KATEGORIA is the group of that day, so the filter follows the history too.
    if (group != 0)
        sql += " AND k.ID_KATEGORIA IN (SELECT ID FROM sub)";
    if (!statuses.empty())
    {
        sql += " AND k.STATUS IN (";
        for (std::size_t i = 0; i < statuses.size(); ++i)
            sql += (i ? ", " : "") + mark(Value(statuses[i]));
        sql += ")";
    }
    if (period != 0)
        sql += " AND k.ID_OKRES = " + mark(Value(period));
    if (deposit > 0)
    {
        // The compiler may run the two calls of mark in either order. That does no harm, since
        // each mark carries the number of its own value.
        sql +=
            " AND EXISTS (SELECT 1 FROM POLACZENIE p WHERE p.TYP = " + mark(Value(kDepositLink)) +
            " AND p.STATUS = 1 AND p.ID_ELEMENT1 = k.ID_KLIENT AND p.ID_ELEMENT2 = " + mark(Value(deposit)) +
            " AND p.CZAS2 = '')";
    }
    if (!condition.sql.empty())
    {
        // The condition's own marks are plain "?": numbered after the others.
        std::string numbered;
        std::size_t next = 0;
        // With four values already bound, "a = ? AND b = ?" becomes "a = ?5 AND b = ?6". The marks
        // are replaced in the order of the condition's own values, so ConditionSql has to list
        // them in the order they appear.
        for (char c : condition.sql)
        {
            if (c == '?' && next < condition.binds.size())
                numbered += mark(condition.binds[next++]);
            else
                numbered += c;
        }
        // The brackets hold an OR within the condition together; without them it would bypass the
        // filters joined by AND before it.
        sql += " AND (" + numbered + ")";
    }
    // The rows are kept and sorted here by the ranks of their distinct
    // surnames and names, each distinct text compared once by the collator
    // of the server's collation PL (a statement's sort compares whole rows,
    // a server's by the collation). Without the collator here, a server
    // sorts them.
    const bool sortHere = !ctx.db().isServer() || PolishCollatorOpened();
    if (!sortHere)
    {
        sql += " ORDER BY o.NAZWISKO COLLATE PL, o.IMIE COLLATE PL, k.ID_KLIENT";
        if (training)
            sql += ", t.KOLEJNOSC, t.ID_PRAKTYKA";
    }

    ctx.progress("Wyszukiwanie uczniów");
    Query q(ctx, sql);
    q.bindAll(binds);
    // Only amounts are declared as decimals. Days and hours are sent as text, in the form the cell
    // was given.
    std::vector<Column> columns;
    for (const ReportColumn* c : wanted)
        columns.push_back({c->caption, c->shown == Shown::Money ? kTypeDecimal : kTypeText});
    const bool dayFirst = OperatorWritesDayFirst(ctx);
    // Texts already looked up in this run, by group and by dictionary code. Many learners share
    // them, so each is queried once.
    std::map<std::int64_t, std::string> plans, captions;
    std::int64_t learnerRead = -1;
    LearnerMoney money;
    LearnerSurvey survey;
    // The learner's id stands just after the wanted columns, followed by surname (+1), name (+2)
    // and, in a training report, the item's place (+3) and id (+4).
    const int learnerColumn = static_cast<int>(wanted.size());
    TableWriter out(columns);
    // The rows kept to be sorted: each row's texts one after another, each
    // after its length, its cells then its surname and name; a row is read
    // back from where it begins (at) in one place.
    struct HeldRow
    {
        std::int64_t learner, place, item;
        // An offset and not a pointer, because heldText moves in memory as it grows.
        std::size_t at;
    };
    std::vector<HeldRow> held;
    std::string heldText;
    // Every cell passes through here, whether it goes to the table at once or is held. A held
    // "Ala" takes seven bytes: four for the length 3, then the three letters.
    const auto put = [&](std::string_view text)
    {
        if (!sortHere)
            return out.cell(text);
        const auto length = static_cast<std::uint32_t>(text.size());
        heldText.append(reinterpret_cast<const char*>(&length), sizeof length);
        heldText += text;
    };
    std::size_t read = 0;
    while (q.step())
    {
        ctx.checkStop();
        // True for rows 0, 2048, 4096 and so on. The counter has already moved on by the time of
        // the message, hence the less one.
        if ((read++ & 0x7FF) == 0)
            ctx.progress("Wiersze raportu: " + std::to_string(read - 1));
        const std::int64_t learner = q.integer(learnerColumn);
        // Compares with the previous row only, so the rows of one learner's training items share a
        // single reading when they come together. A learner who turns up again later is simply
        // read anew.
        if (learner != learnerRead)
        {
            learnerRead = learner;
            money = LearnerMoney{};
            survey = LearnerSurvey{};
            // Several money columns, or several marketing ones, need just one reading; a report
            // with neither runs no such queries at all.
            bool moneyRead = false, surveyRead = false;
            for (const ReportColumn* c : wanted)
            {
                if ((c->shown == Shown::Money || c->shown == Shown::MoneyDay) && !moneyRead)
                {
                    money = ReadLearnerMoney(ctx, learner, day);
                    moneyRead = true;
                }
                if (c->shown == Shown::Marketing && !surveyRead)
                {
                    survey = ReadLearnerSurvey(ctx, learner, day, dayFirst);
                    surveyRead = true;
                }
            }
        }
        // Has to be taken before the first put of the row, as this is where the read-back starts.
        const std::size_t rowAt = heldText.size();
        if (!sortHere)
            out.beginRow();
        for (std::size_t i = 0; i < wanted.size(); ++i)
        {
            const int col = static_cast<int>(i);
            const ReportColumn& c = *wanted[i];
            // Each case must put exactly one text on every path. The read-back counts off
            // wanted.size() texts and then takes surname and name, so a missing or extra one would
            // shift the rest of the row.
            switch (c.shown)
            {
            case Shown::Plain:
                put(q.textView(col));
                break;
            case Shown::Day:
                put(DayText(q.textView(col), dayFirst));
                break;
            case Shown::YesNo:
                // No, zero and a missing record all show as an empty cell here, unlike a consent,
                // where "nie" is told apart from not given.
                put(!q.isNull(col) && q.integer(col) != 0 ? "tak" : "");
                break;
            case Shown::Consent:
            {
                const std::string_view given = q.textView(col);
                put(given == "1" ? "tak" : given == "0" ? "nie" : "");
                break;
            }
            case Shown::Kind:
                put(ClientKindName(q.integer(col)));
                break;
            case Shown::Status:
                put(LearnerStatusName(q.integer(col)));
                break;
            case Shown::Path:
                put(CategoryPathText(ctx, q.integer(col)));
                break;
            case Shown::Caption:
            {
                // Each code's text read once, not by a subquery of each row;
                // a missing code (no additional data) has no text.
                std::int64_t code = 0;
                if (!ParseStrictInteger(q.textView(col), code))
                {
                    put("");
                    break;
                }
                auto it = captions.find(code);
                if (it == captions.end())
                {
                    Query entry(ctx,
                                "SELECT coalesce(WARTOSC_TEKST, '') FROM PARAMETR WHERE ID_PARAMETR = ?");
                    entry.bind(1, code);
                    // A code without an entry is remembered as an empty text, so it is not asked
                    // for again on every row.
                    it = captions.emplace(code, entry.step() ? entry.text(0) : std::string()).first;
                }
                put(it->second);
                break;
            }
            case Shown::Plan:
            {
                const std::int64_t g = q.integer(col);
                auto it = plans.find(g);
                if (it == plans.end())
                    it = plans.emplace(g, GroupPlan(ctx, g)).first;
                put(it->second);
                break;
            }
            case Shown::Money:
                put(MoneyToText(money.figures[c.figure]));
                break;
            case Shown::MoneyDay:
                put(DayText(money.arrearsDay, dayFirst));
                break;
            case Shown::Marketing:
                put(survey.fields[c.figure]);
                break;
            case Shown::TrainingKind:
                put(q.isNull(col) ? std::string() : TrainingKindText(q.integer(col)));
                break;
            case Shown::TrainingText:
                put(q.isNull(col) ? std::string() : TrainingItemText(ctx, q.integer(col), dayFirst));
                break;
            case Shown::TrainingGrade:
                put(q.isNull(col) ? std::string() : TrainingGradeText(q.text(col)));
                break;
            case Shown::SchoolPeriod:
                put(q.isNull(col) ? std::string() : SchoolPeriodText(q.integer(col)));
                break;
            }
        }
        if (!sortHere)
        {
            out.endRow();
            continue;
        }
        // Surname and name are held after the cells for the sort alone; the final pass stops
        // before them.
        put(q.textView(learnerColumn + 1));
        put(q.textView(learnerColumn + 2));
        // No item sorts first, on both back ends.
        const auto key = [&](int col)
        { return !training || q.isNull(col) ? std::numeric_limits<std::int64_t>::min() : q.integer(col); };
        // Outside a training report both keys are the same smallest number and decide nothing; the
        // test of training comes first, so the two columns absent from such a statement are not
        // read.
        held.push_back({learner, key(learnerColumn + 3), key(learnerColumn + 4), rowAt});
    }
    if (sortHere)
    {
        // The held text at `at`, and `at` moved past it.
        const auto next = [&heldText](std::size_t& at)
        {
            // Copied out byte by byte because a length can begin at any offset, which reading it
            // through an integer pointer would not allow.
            std::uint32_t length = 0;
            std::memcpy(&length, heldText.data() + at, sizeof length);
            at += sizeof length;
            const std::string_view text(heldText.data() + at, length);
            at += length;
            return text;
        };
        // Views into heldText, valid because nothing is added to it after the row loop.
        std::vector<std::string_view> surnames, names;
        surnames.reserve(held.size());
        names.reserve(held.size());
        for (const HeldRow& row : held)
        {
            // The texts have no index, so the cells must be stepped over one by one to reach the
            // surname and name behind them.
            std::size_t at = row.at;
            for (std::size_t i = 0; i < wanted.size(); ++i)
                next(at);
            surnames.push_back(next(at));
            names.push_back(next(at));
        }
        const std::vector<std::uint32_t> surnameRanks = PolishRanks(surnames), nameRanks = PolishRanks(names);
        // The keys side by side, each with where its row begins (in the order
        // of reading, the last of the keys): the sort moves them rather than
        // looking each one up in four places.
        struct SortKey
        {
            // The surname's rank fills the upper 32 bits and the name's the lower ones, so one
            // comparison orders by surname and then by name. Ranks 2 and 5 give 8589934597, which
            // is below the 12884901888 of ranks 3 and 0.
            std::uint64_t names;
            std::int64_t learner, place, item;
            std::size_t at;
        };
        std::vector<SortKey> keys(held.size());
        for (std::size_t r = 0; r < keys.size(); ++r)
            keys[r] = {std::uint64_t(surnameRanks[r]) << 32 | nameRanks[r], held[r].learner, held[r].place,
                       held[r].item, held[r].at};
        std::sort(keys.begin(), keys.end(),
                  [](const SortKey& a, const SortKey& b)
                  {
                      // No two rows begin at the same offset, so the last key leaves no ties and
                      // the result is the same on each run although std::sort is not stable.
                      return std::tie(a.names, a.learner, a.place, a.item, a.at) <
                             std::tie(b.names, b.learner, b.place, b.item, b.at);
                  });
        for (const SortKey& key : keys)
        {
            out.beginRow();
            std::size_t at = key.at;
            // Takes just the wanted cells; the surname and name that follow them in the held text
            // are not written.
            for (std::size_t i = 0; i < wanted.size(); ++i)
                out.cell(next(at));
            out.endRow();
        }
    }
    return out.finish();
}

// The right given here admits to the report as such; the rights of single pages depend on the
// ticked columns and are checked in WantedColumns.
const Handler kHandlers[] = {
    {"RAPORT", "DEFINIOWANY", &RaportDefiniowany, kRead | RightOf(kRightDefinableReport)},
};
const Registrar kReg(kHandlers);

} // namespace

} // namespace szk::engine
