// RAPORT TYP="DEFINIOWANY" [DATA_AKT]: the pupil report an operator puts
// together. Column elements (OSOBA, KLIENT, DANE_DOD, GRUPA, FINANSOWE,
// MARKETINGOWE, PRAKTYKI) carry a flag per known column, "1" for a column
// wanted; FILTR holds GRUPA (with its subgroups; 0 every group), OKRES,
// TYPY, STATUSY and WARUNKI (condition rows, ReportConditions.h);
// FILTR_SPECJAL DEPONOWANE_DOKUMENTY TYP keeps the pupils holding such a
// deposited document. The answer is a table whose columns are named by
// their captions, in the order of the elements and their flags. A condition
// text of the client (WARUNEK_SQL, WARUNEK) is refused.
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "reports/ReportConditions.h"

#include <algorithm>

namespace szk::engine
{

namespace
{

enum class Shown
{
    Plain,
    Day,
    YesNo,
    Kind,
    Status,
    Path,
};

struct ReportColumn
{
    const char* element;
    const char* flag;
    const char* caption;
    const char* sql;
    Shown shown = Shown::Plain;
};

#define SZK_PARAM(x) "coalesce((SELECT p.WARTOSC_TEKST FROM PARAMETR p WHERE p.ID_PARAMETR = " x "), '')"

constexpr auto kDay = Shown::Day;
constexpr auto kYesNo = Shown::YesNo;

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
    {"OSOBA", "WOJ_URODZENIA", "Województwo urodzenia", SZK_PARAM("o.WOJ_URODZENIA")},
    {"OSOBA", "DOWOD_OSOBISTY", "Dowód osobisty", "o.DOWOD_OSOBISTY"},
    {"OSOBA", "DOWOD_OSOB_WYSTAWIL", "Kto wystawił dowód osobisty", "o.DOWOD_OSOB_WYSTAWIL"},
    {"OSOBA", "DOWOD_OSOB_DATA_WYST", "Data wystawienia dowodu osobistego", "o.DOWOD_OSOB_DATA_WYST", kDay},
    {"OSOBA", "INNY_DOKUMENT_TYP", "Typ innego dok.tożsamości", SZK_PARAM("o.INNY_DOKUMENT_TYP")},
    {"OSOBA", "INNY_DOKUMENT", "Numer innego dok.tożsamości", "o.INNY_DOKUMENT"},
    {"OSOBA", "INNY_DOK_DATA_WYST", "Data wystawienia innego dok.tożsamości", "o.INNY_DOK_DATA_WYST", kDay},
    {"OSOBA", "STAN_CYWILNY", "Stan cywilny", SZK_PARAM("o.STAN_CYWILNY")},
    {"OSOBA", "PLEC", "Płeć", "o.PLEC"},
    {"OSOBA", "PESEL", "Pesel", "o.PESEL"},
    {"OSOBA", "OBYWATELSTWO", "Obywatelstwo", SZK_PARAM("o.OBYWATELSTWO")},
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
    {"OSOBA", "A_WOJEWODZTWO", "Adres zamieszkania-województwo", SZK_PARAM("o.A_WOJEWODZTWO")},
    {"OSOBA", "AK_KOD", "Adres korespondencyjny-kod pocztowy", "o.AK_KOD"},
    {"OSOBA", "AK_MIEJSCOWOSC", "Adres korespondencyjny-miejscowość", "o.AK_MIEJSCOWOSC"},
    {"OSOBA", "AK_INNE", "Adres korespondencyjny-inne", "o.AK_INNE"},
    {"OSOBA", "AK_ULICA", "Adres korespondencyjny-ulica", "o.AK_ULICA"},
    {"OSOBA", "AK_NR_DOMU", "Adres korespondencyjny-nr domu", "o.AK_NR_DOMU"},
    {"OSOBA", "AK_NR_LOKALU", "Adres korespondencyjny-nr lokalu", "o.AK_NR_LOKALU"},
    {"OSOBA", "AK_GMINA", "Adres korespondencyjny-gmina", "o.AK_GMINA"},
    {"OSOBA", "AK_POWIAT", "Adres korespondencyjny-powiat", "o.AK_POWIAT"},
    {"OSOBA", "AK_WOJEWODZTWO", "Adres korespondencyjny-województwo", SZK_PARAM("o.AK_WOJEWODZTWO")},
    {"OSOBA", "E_MAIL", "E-mail", "o.EMAIL"},
    {"OSOBA", "WYS_MAIL", "Wysyłać maile", "o.WYS_MAIL"},
    {"OSOBA", "WYS_SMS", "Wysyłać sms-y", "o.WYS_SMS"},
    {"OSOBA", "WYS_TELEFON", "Zgoda na kontakt telefoniczny", "o.WYS_TELEFON"},
    {"OSOBA", "ZAKLAD_PRACY", "Nazwa zakładu pracy", "o.ZAKLAD_PRACY"},
    {"OSOBA", "ZP_KOD", "Zakład pracy-kod pocztowy", "o.ZP_KOD"},
    {"OSOBA", "ZP_MIEJSCOWOSC", "Zakład pracy-miejscowość", "o.ZP_MIEJSCOWOSC"},
    {"OSOBA", "ZP_ULICA", "Zakład pracy-ulica", "o.ZP_ULICA"},
    {"OSOBA", "ZP_INNE", "Zakład pracy-inne", "o.ZP_INNE"},
    {"OSOBA", "ZP_WOJEWODZTWO", "Zakład pracy-województwo", SZK_PARAM("o.ZP_WOJEWODZTWO")},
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
    {"DANE_DOD", "JEZYK_OBCY_1", "Język obcy 1", SZK_PARAM("d.JEZYK_OBCY_1")},
    {"DANE_DOD", "JEZYK_OBCY_2", "Język obcy 2", SZK_PARAM("d.JEZYK_OBCY_2")},
    {"DANE_DOD", "JEZYK_OBCY_3", "Język obcy 3", SZK_PARAM("d.JEZYK_OBCY_3")},
    {"DANE_DOD", "MA_ZAL_PROGRAMOWE", "Czy ma zaległości programowe", "d.MA_ZAL_PROGRAMOWE", kYesNo},
    {"DANE_DOD", "ZAL_PROGRAMOWE", "Zaległości programowe-opis", "d.ZAL_PROGRAMOWE"},
    {"DANE_DOD", "UBEZPIECZENIE", "Ubezpieczenie", "d.UBEZPIECZENIE"},
    {"DANE_DOD", "POWIADOMIC", "Powiadomić w razie wypadku", "d.POWIADOMIC"},
    {"DANE_DOD", "ZAMIESZKANIE", "Zamieszkanie (wieś,miasto)", SZK_PARAM("d.ZAMIESZKANIE")},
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
    {"DANE_DOD", "O_WOJEWODZTWO", "Adres ojca-województwo", SZK_PARAM("d.O_WOJEWODZTWO")},
    {"DANE_DOD", "O_TELEFON", "Adres ojca-telefon", "d.O_TELEFON"},
    {"DANE_DOD", "M_IMIE", "Matka-imię", "d.M_IMIE"},
    {"DANE_DOD", "M_IMIE2", "Drugie imię matki", "d.M_IMIE2"},
    {"DANE_DOD", "M_NAZWISKO", "Nazwisko matki", "d.M_NAZWISKO"},
    {"DANE_DOD", "M_KOD", "Adres matki-kod pocztowy", "d.M_KOD"},
    {"DANE_DOD", "M_MIEJSCOWOSC", "Adres matki-miejscowość", "d.M_MIEJSCOWOSC"},
    {"DANE_DOD", "M_ULICA", "Adres matki-ulica", "d.M_ULICA"},
    {"DANE_DOD", "M_INNE", "Adres matki-inne", "d.M_INNE"},
    {"DANE_DOD", "M_WOJEWODZTWO", "Adres matki-województwo", SZK_PARAM("d.M_WOJEWODZTWO")},
    {"DANE_DOD", "M_TELEFON", "Adres matki-telefon", "d.M_TELEFON"},
    {"DANE_DOD", "ZAWOD", "Zawód", SZK_PARAM("d.ZAWOD")},
    {"DANE_DOD", "EGZAMIN_TYP", "Rodzaj egzaminu zawodowego", SZK_PARAM("d.EGZAMIN_TYP")},
    {"DANE_DOD", "KSZT_PRAKTYCZNE", "Gdzie kształcenie praktyczne", SZK_PARAM("d.KSZT_PRAKTYCZNE")},
    {"DANE_DOD", "SZKOLA_NIZEJ_TYP", "Szkoła niższego szczebla-typ", SZK_PARAM("d.SZKOLA_NIZEJ_TYP")},
    {"DANE_DOD", "SZKOLA_NIZEJ_NAZWA", "Szkoła niższego szczebla-nazwa", "d.SZKOLA_NIZEJ_NAZWA"},
    {"DANE_DOD", "SZKOLA_NIZEJ_ADRES", "Szkoła niższego szczebla-adres", "d.SZKOLA_NIZEJ_ADRES"},
    {"DANE_DOD", "SZKOLA_NIZEJ_DATA_ROZP", "Szkoła niższego szczebla-data rozp.", "d.SZKOLA_NIZEJ_DATA_ROZP",
     kDay},
    {"DANE_DOD", "SZKOLA_NIZEJ_DATA", "Szkoła niższego szczebla-data ukoń.", "d.SZKOLA_NIZEJ_DATA", kDay},
    {"DANE_DOD", "SZKOLA_NIZEJ_UKON", "Szkoła niższego szczebla-sposób ukoń.",
     SZK_PARAM("d.SZKOLA_NIZEJ_UKON")},
    {"DANE_DOD", "SW_STOSUNEK", "Stosunek do służby wojskowej", SZK_PARAM("d.SW_STOSUNEK")},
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
};

#undef SZK_PARAM

// The column elements in the order their columns come in the answer.
constexpr const char* kElements[] = {"OSOBA",     "KLIENT",       "DANE_DOD", "GRUPA",
                                     "FINANSOWE", "MARKETINGOWE", "PRAKTYKI"};

// The person kinds the report covers, in the order of the dialog.
constexpr std::int64_t kReportKinds[] = {3, 6, 9, 12, 13, 14};

constexpr int kMaxDepth = 1000;
constexpr std::int64_t kDepositLink = 3;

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
            const auto column =
                std::find_if(std::begin(kColumns), std::end(kColumns),
                             [&](const ReportColumn& c)
                             { return flag == c.flag && std::string_view(element) == c.element; });
            if (column == std::end(kColumns))
                throw EngineError("Nieznana kolumna raportu: " + std::string(element) + "." + flag);
            if (value == "1")
                wanted.push_back(&*column);
            else if (value != "0")
                throw EngineError("Niepoprawna wartość kolumny raportu: " + flag);
        }
    }
    const bool marketing =
        std::any_of(wanted.begin(), wanted.end(),
                    [](const ReportColumn* c) { return std::string_view(c->element) == "MARKETINGOWE"; });
    if (marketing && !IsAdministrator(ctx.session()) && RightsControlOn(ctx) &&
        !OperatorHasRight(ctx, ctx.session().operatorId, kRightDefinableReportMarketing))
        throw EngineError(kMsgNoRight);
    if (wanted.empty())
        throw EngineError("Zaznacz co najmniej jedną kolumnę raportu");
    return wanted;
}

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
        if (e.name() != item || !ParseStrictInteger(e.attr("WARTOSC"), v) ||
            (!allowed.empty() && std::find(allowed.begin(), allowed.end(), v) == allowed.end()))
            throw EngineError(std::string("Niepoprawny ") + what + " w filtrze raportu");
        if (std::find(out.begin(), out.end(), v) == out.end())
            out.push_back(v);
    }
    return out;
}

std::string Placeholders(std::size_t n)
{
    std::string out;
    for (std::size_t i = 0; i < n; ++i)
        out += i ? ", ?" : "?";
    return out;
}

Answer RaportDefiniowany(Context& ctx, const Request& req)
{
    if (req.has("DATA_AKT") && !req.attr("DATA_AKT").empty() && !DayToIso(req.attr("DATA_AKT")))
        throw EngineError("Niepoprawna data aktualności");
    const std::vector<const ReportColumn*> wanted = WantedColumns(ctx, req);

    const Request filter = req.child("FILTR");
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
    if (kinds.empty())
        kinds.assign(std::begin(kReportKinds), std::end(kReportKinds));
    const SqlFragment condition = ConditionSql(rows, PupilConditionFields());
    std::int64_t deposit = 0;
    if (const Request special = req.child("FILTR_SPECJAL"); special.valid())
    {
        if (const Request d = special.child("DEPONOWANE_DOKUMENTY"); d.valid())
            deposit = d.attrInt("TYP");
    }

    std::string sql = "WITH RECURSIVE sub(ID, LVL) AS (SELECT CAST(? AS BIGINT), 0 UNION ALL "
                      "SELECT c.ID_KATEGORIA, sub.LVL + 1 FROM KATEGORIA c JOIN sub ON c.WYZEJ = sub.ID "
                      "WHERE sub.LVL < " +
                      std::to_string(kMaxDepth) + ") SELECT ";
    for (std::size_t i = 0; i < wanted.size(); ++i)
        sql += (i ? ", " : "") + std::string(wanted[i]->sql) + " AS C" + std::to_string(i);
    sql += " FROM KLIENT k JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE "
           "LEFT JOIN DANE_DOD d ON d.ID_KLIENT = k.ID_KLIENT "
           "LEFT JOIN KATEGORIA g ON g.ID_KATEGORIA = k.ID_KATEGORIA "
           "WHERE k.TYP IN (" +
           Placeholders(kinds.size()) + ") AND (? = 0 OR k.ID_KATEGORIA IN (SELECT ID FROM sub))";
    std::vector<Value> binds{Value(group)};
    for (std::int64_t kind : kinds)
        binds.emplace_back(kind);
    binds.emplace_back(group);
    if (!statuses.empty())
    {
        sql += " AND k.STATUS IN (" + Placeholders(statuses.size()) + ")";
        for (std::int64_t s : statuses)
            binds.emplace_back(s);
    }
    if (period != 0)
    {
        sql += " AND k.ID_OKRES = ?";
        binds.emplace_back(period);
    }
    if (deposit > 0)
    {
        sql += " AND EXISTS (SELECT 1 FROM POLACZENIE p WHERE p.TYP = ? AND p.STATUS = 1 AND "
               "p.ID_ELEMENT1 = k.ID_KLIENT AND p.ID_ELEMENT2 = ? AND p.CZAS2 = '')";
        binds.emplace_back(kDepositLink);
        binds.emplace_back(deposit);
    }
    if (!condition.sql.empty())
    {
        sql += " AND (" + condition.sql + ")";
        binds.insert(binds.end(), condition.binds.begin(), condition.binds.end());
    }
    sql += " ORDER BY o.NAZWISKO COLLATE PL, o.IMIE COLLATE PL, k.ID_KLIENT";

    Query q(ctx, sql);
    q.bindAll(binds);
    std::vector<Column> columns;
    for (const ReportColumn* c : wanted)
        columns.push_back({c->caption, kTypeText});
    const bool dayFirst = OperatorWritesDayFirst(ctx);
    TableWriter out(columns);
    while (q.step())
    {
        ctx.checkStop();
        out.beginRow();
        for (std::size_t i = 0; i < wanted.size(); ++i)
        {
            const int col = static_cast<int>(i);
            switch (wanted[i]->shown)
            {
            case Shown::Plain:
                out.cell(q.isNull(col) ? std::string() : q.text(col));
                break;
            case Shown::Day:
                out.cell(q.isNull(col) ? std::string() : DayText(q.text(col), dayFirst));
                break;
            case Shown::YesNo:
                out.cell(!q.isNull(col) && q.integer(col) != 0 ? "tak" : "");
                break;
            case Shown::Kind:
                out.cell(ClientKindName(q.integer(col)));
                break;
            case Shown::Status:
                out.cell(LearnerStatusName(q.integer(col)));
                break;
            case Shown::Path:
                out.cell(CategoryPathText(ctx, q.integer(col)));
                break;
            }
        }
        out.endRow();
    }
    return out.finish();
}

const Handler kHandlers[] = {
    {"RAPORT", "DEFINIOWANY", &RaportDefiniowany, kRead | RightOf(kRightDefinableReport)},
};
const Registrar kReg(kHandlers);

} // namespace

} // namespace szk::engine
