// A learner's enrolment: the planned end of study (computed from a group's
// length of study and changed in the additional data), head counts of a
// group, the person data of a client for the pickers, links between a ward
// and a guardian, and a client's photograph.
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "people/ClientKindReads.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <iterator>
#include <span>
#include <vector>

namespace szk::engine
{

namespace
{

constexpr std::int64_t kGuardianLink = 1;
constexpr std::int64_t kMaxStatuses = 20;

constexpr const char* kMsgNoAdditionalData = "Nie znaleziono danych dodatkowych";
constexpr const char* kMsgBadDate = "Niepoprawna data";
constexpr const char* kMsgNoWard = "Wychowanek nie został wybrany";
constexpr const char* kMsgNoGuardian = "Opiekun nie został wybrany";
constexpr const char* kMsgNotWard = "Połączenie z opiekunem dotyczy tylko uczniów, wychowanków i mieszkańców";
constexpr const char* kMsgNotGuardian = "Wybrana osoba nie jest opiekunem";
constexpr const char* kMsgBadKind = "Rodzaj związku opiekuna z wychowankiem nie został określony";
constexpr const char* kMsgBadLinkType = "Nieznany typ połączenia";
constexpr const char* kMsgLinkExists = "Opiekun jest już połączony z wychowankiem";

// KLIENT.TYP of a client; -1 when there is no such client.
std::int64_t KindOfClient(Context& ctx, std::int64_t client)
{
    Query q(ctx, "SELECT TYP FROM KLIENT WHERE ID_KLIENT = ?");
    q.bind(1, client);
    return q.step() ? q.integer("TYP") : -1;
}

// ---------------------------------------------------------------- planned end

struct Day
{
    int year, month, day;
};

std::string DayIso(const Day& d)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
    return text;
}

Day Today()
{
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

// The last day of study of a course of `length` units (years, or semesters
// when the unit's name starts with "S") whose current unit is `current`,
// counted from `today`: a school year ends on 30 June, an autumn semester on
// 31 January and a spring semester on 30 June.
std::string PlannedEnd(std::int64_t length, const std::string& unit, std::int64_t current, const Day& today)
{
    std::int64_t left = std::max<std::int64_t>(length - std::max<std::int64_t>(current, 1), 0);
    left = std::min<std::int64_t>(left, 40);
    bool semesters = !unit.empty() && std::toupper(static_cast<unsigned char>(unit[0])) == 'S';
    if (!semesters)
    {
        int endYear = today.month >= 9 ? today.year + 1 : today.year;
        return DayIso({endYear + static_cast<int>(left), 6, 30});
    }
    // The end of the semester now running, then one semester after another.
    Day end = today.month >= 9   ? Day{today.year + 1, 1, 31}
              : today.month >= 2 ? Day{today.year, 6, 30}
                                 : Day{today.year, 1, 31};
    for (std::int64_t i = 0; i < left; ++i)
        end = end.month == 1 ? Day{end.year, 6, 30} : Day{end.year + 1, 1, 31};
    return DayIso(end);
}

// FUNKCJA TYP="PLAN_KONIEC_NAUKI" DLUGOSC_NAUKI JEDNOSTKA_NAUKI ROK_SEMESTR:
// the planned end of study of a group's learner, empty without a length.
Answer FunkcjaPlanKoniecNauki(Context&, const Request& req)
{
    std::int64_t length = req.attrInt("DLUGOSC_NAUKI");
    std::string value;
    if (length > 0)
        value = PlannedEnd(length, req.attr("JEDNOSTKA_NAUKI"), req.attrInt("ROK_SEMESTR"), Today());
    return Answer::Record({{"WARTOSC", value}}, "FUNKCJA");
}

void PlannedEndChanged(Context& ctx, std::int64_t record, const std::string& day);

// "mm-yyyy" or "yyyy-mm" as the first day of that month, "YYYY-MM-01".
std::optional<std::string> MonthToIso(std::string_view text)
{
    const auto digits = [&](std::size_t from, std::size_t n)
    {
        return std::all_of(text.begin() + from, text.begin() + from + n,
                           [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
    };
    if (text.size() != 7)
        return std::nullopt;
    std::string_view month, year;
    if (text[2] == '-' && digits(0, 2) && digits(3, 4))
        month = text.substr(0, 2), year = text.substr(3);
    else if (text[4] == '-' && digits(0, 4) && digits(5, 2))
        year = text.substr(0, 4), month = text.substr(5);
    else
        return std::nullopt;
    if (month < "01" || month > "12" || year == "0000")
        return std::nullopt;
    return std::string(year) + "-" + std::string(month) + "-01";
}

// The planned end as stored: YYYY-MM-DD, whichever order the day was sent
// in; a month and year (the entry of the option "DataZakonczeniaMiesiacRok")
// is the first day of that month; empty stays empty.
std::string StoredPlannedEnd(const std::string& text)
{
    if (text.empty())
        return text;
    std::optional<std::string> iso = MonthToIso(text);
    if (!iso)
        iso = DayToIso(text);
    if (!iso)
        throw EngineError(kMsgBadDate);
    return *iso;
}

// The additional data's planned end, when sent, as stored.
Fields StoredPlannedEndField(const Request& req)
{
    if (!req.has("PLAN_TERMIN_ZAK"))
        return {};
    return {{"PLAN_TERMIN_ZAK", StoredPlannedEnd(req.attr("PLAN_TERMIN_ZAK"))}};
}

// ZMIEN_KONIEC_NAUKI ID_DANE_DOD [ID_KLIENT] PLAN_TERMIN_ZAK: the planned
// end kept in a learner's additional data (as StoredPlannedEnd, or empty).
Answer ZmienKoniecNauki(Context& ctx, const Request& req)
{
    const std::string day = StoredPlannedEnd(req.attr("PLAN_TERMIN_ZAK"));
    std::int64_t record = ctx.resolveId(req, "ID_DANE_DOD");
    std::int64_t client = ctx.resolveId(req, "ID_KLIENT");
    Query q(ctx,
            "UPDATE DANE_DOD SET PLAN_TERMIN_ZAK = ? WHERE ID_DANE_DOD = ? AND (? = 0 OR ID_KLIENT = ?)");
    q.bind(1, day).bind(2, record).bind(3, client).bind(4, client).exec();
    if (ctx.db().changes() == 0)
        throw EngineError(kMsgNoAdditionalData);
    PlannedEndChanged(ctx, record, day);
    return Answer::Ok();
}

// GRUPA TYP_AKCJI="ILOSC_UCZNIOW" ID_KATEGORIA ID_OKRES holding STATUS
// WARTOSC children: the learners of the group and the groups below it with
// one of those statuses, of that recruitment period (0: any).
Answer GrupaIloscUczniow(Context& ctx, const Request& req)
{
    std::vector<Value> statuses;
    for (const Request& s : req.children("STATUS"))
    {
        if (static_cast<std::int64_t>(statuses.size()) >= kMaxStatuses)
            throw EngineError("Zbyt wiele statusów");
        statuses.emplace_back(s.attrInt("WARTOSC"));
    }
    if (statuses.empty())
        return Answer::Id(0);
    // The group's subtree as values, for the count to go through the
    // categories' index (CategorySubtree).
    const std::vector<std::int64_t> subtree = CategorySubtree(ctx, req.attrInt("ID_KATEGORIA"));
    Query q(ctx, "SELECT count(*) FROM KLIENT WHERE ID_KATEGORIA IN (" + CategoryMarks(subtree.size()) +
                     ") AND +TYP IN (" + KindSqlList(kLearnerKinds) +
                     ") AND (? = 0 OR ID_OKRES = ?) AND STATUS IN (" + CategoryMarks(statuses.size()) + ")");
    std::int64_t period = req.attrInt("ID_OKRES");
    int i = 1;
    for (std::int64_t id : subtree)
        q.bind(i++, id);
    q.bind(i, period).bind(i + 1, period);
    i += 2;
    for (const Value& v : statuses)
        q.bind(i++, v);
    return IdFromQuery(q);
}

// ---------------------------------------------------------------- person data

// PELNE_DANE TYP_AKCJI="DANE" ID_KLIENT [TYP]: the person data of a client
// with the client's kind, status and group; with TYP only a client of that
// kind is found.
Answer PelneDane(Context& ctx, const Request& req)
{
    RequireClientKindRead(ctx, req.attrInt("ID_KLIENT"));
    std::int64_t kind = req.attrInt("TYP", 0);
    Query q(ctx, "SELECT o.*, k.ID_KLIENT AS ID_KLIENT, k.TYP AS TYP, k.STATUS AS STATUS, "
                 "k.ID_KATEGORIA AS ID_KATEGORIA, k.ID_DANE AS ID_DANE FROM KLIENT k "
                 "JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE WHERE k.ID_KLIENT = ? AND (? = 0 OR k.TYP = ?)");
    q.bind(1, req.attrInt("ID_KLIENT")).bind(2, kind).bind(3, kind);
    return RecordFromQuery(q, "OSOBA");
}

// PELNE_DANE TYP_AKCJI="NAZWISKO_IMIE" ID_KLIENT [TYP]: the surname and the
// first name of a person, for the dialogs that link a guardian and a ward.
Answer PelneDaneNazwiskoImie(Context& ctx, const Request& req)
{
    RequireClientNameRead(ctx, req.attrInt("ID_KLIENT"));
    std::int64_t kind = req.attrInt("TYP", 0);
    Query q(ctx, "SELECT o.NAZWISKO AS NAZWISKO, o.IMIE AS IMIE FROM KLIENT k JOIN OSOBA o ON o.ID_OSOBA = "
                 "k.ID_DANE WHERE k.ID_KLIENT = ? AND (? = 0 OR k.TYP = ?) AND k.TYP NOT IN (" +
                     KindSqlList(kCompanyDataKinds) + ")");
    q.bind(1, req.attrInt("ID_KLIENT")).bind(2, kind).bind(3, kind);
    return RecordFromQuery(q, "OSOBA");
}

// ---------------------------------------------------------------- links

// KL_POLACZENIE TYP_AKCJI="LISTA" ID_KLIENT1 | ID_KLIENT2 [TYP] [STATUS]:
// the links of a ward (or of a guardian) with both persons' names.
Answer KlPolaczenieLista(Context& ctx, const Request& req)
{
    std::int64_t ward = req.attrInt("ID_KLIENT1", 0);
    std::int64_t guardian = req.attrInt("ID_KLIENT2", 0);
    if (ward == 0 && guardian == 0)
        throw EngineError("Brak identyfikatora klienta");
    RequireClientKindRead(ctx, ward != 0 ? ward : guardian);
    std::int64_t type = req.attrInt("TYP", 0);
    std::int64_t status = req.attrInt("STATUS", 0);
    Query q(
        ctx,
        "SELECT l.ID_KL_POLACZENIE AS ID_KL_POLACZENIE, coalesce(o1.NAZWISKO, '') AS KLIENT1_NAZWISKO, "
        "coalesce(o1.IMIE, '') AS KLIENT1_IMIE, coalesce(o2.NAZWISKO, '') AS KLIENT2_NAZWISKO, "
        "coalesce(o2.IMIE, '') AS KLIENT2_IMIE, l.WARTOSC AS WARTOSC, l.DATA_WPISU AS DATA_WPISU, "
        "l.ID_KLIENT1 AS ID_KLIENT1, l.ID_KLIENT2 AS ID_KLIENT2 FROM KL_POLACZENIE l "
        "LEFT JOIN KLIENT k1 ON k1.ID_KLIENT = l.ID_KLIENT1 LEFT JOIN OSOBA o1 ON o1.ID_OSOBA = k1.ID_DANE "
        "LEFT JOIN KLIENT k2 ON k2.ID_KLIENT = l.ID_KLIENT2 LEFT JOIN OSOBA o2 ON o2.ID_OSOBA = k2.ID_DANE "
        "WHERE (? = 0 OR l.ID_KLIENT1 = ?) AND (? = 0 OR l.ID_KLIENT2 = ?) AND (? = 0 OR l.TYP = ?) "
        "AND (? = 0 OR l.STATUS = ?) ORDER BY l.ID_KL_POLACZENIE");
    q.bind(1, ward).bind(2, ward).bind(3, guardian).bind(4, guardian);
    q.bind(5, type).bind(6, type).bind(7, status).bind(8, status);
    return TableWithOperatorDays(ctx, q, {"DATA_WPISU"});
}

// A guardian link is written under the rights of its ward's kind: a
// resident's by the boarding house's windows, a learner's by the learners'
// and the wards', either by the guardian's own windows.
void RequireLinkWrite(Context& ctx, std::int64_t ward)
{
    const Session& s = ctx.session();
    if (IsAdministrator(s) || !RightsControlOn(ctx))
        return;
    static constexpr std::int64_t kResidents[] = {kRightResidentEdit, kRightResidentProxies,
                                                  kRightGuardianEdit, kRightGuardianWards};
    static constexpr std::int64_t kLearners[] = {kRightPupilEdit, kRightPupilNew,     kRightWardEdit,
                                                 kRightWardNew,   kRightGuardianEdit, kRightGuardianWards};
    const bool resident = KindOfClient(ctx, ward) == Code(ClientKind::Resident);
    for (std::int64_t right : resident ? std::span<const std::int64_t>(kResidents) : kLearners)
        if (OperatorHasRight(ctx, s.operatorId, right))
            return;
    throw EngineError(kMsgNoRight);
}

// KL_POLACZENIE TYP_AKCJI="DODAJ" ID_KLIENT1 (ward) ID_KLIENT2 (guardian)
// TYP WARTOSC: a guardian link of one of the four kinds, once per pair.
Answer KlPolaczenieDodaj(Context& ctx, const Request& req)
{
    std::int64_t ward = ctx.resolveId(req, "ID_KLIENT1");
    std::int64_t guardian = req.attrInt("ID_KLIENT2", 0);
    std::int64_t type = req.attrInt("TYP", kGuardianLink);
    std::int64_t kind = req.attrInt("WARTOSC", 0);
    if (ward == 0)
        throw EngineError(kMsgNoWard);
    if (guardian == 0)
        throw EngineError(kMsgNoGuardian);
    if (type != kGuardianLink)
        throw EngineError(kMsgBadLinkType);
    if (kind < 1 || kind > 4)
        throw EngineError(kMsgBadKind);
    if (!Contains(kStatusHolderKinds, KindOfClient(ctx, ward)))
        throw EngineError(kMsgNotWard);
    RequireLinkWrite(ctx, ward);
    if (KindOfClient(ctx, guardian) != Code(ClientKind::Guardian))
        throw EngineError(kMsgNotGuardian);
    Query dup(
        ctx,
        "SELECT 1 FROM KL_POLACZENIE WHERE ID_KLIENT1 = ? AND ID_KLIENT2 = ? AND TYP = ? AND STATUS = 1");
    dup.bind(1, ward).bind(2, guardian).bind(3, type);
    if (dup.step())
        throw EngineError(kMsgLinkExists);
    Query q(ctx, "INSERT INTO KL_POLACZENIE (ID_KLIENT1, ID_KLIENT2, TYP, WARTOSC, STATUS, DATA_WPISU) "
                 "VALUES (?, ?, ?, ?, 1, ?)");
    q.bind(1, ward).bind(2, guardian).bind(3, type).bind(4, kind).bind(5, NowText()).exec();
    ctx.rememberId("ID_KL_POLACZENIE", ctx.db().lastInsertId());
    return Answer::Ok();
}

// KL_POLACZENIE TYP_AKCJI="USUN" ID_KL_POLACZENIE: the link ends (STATUS 2).
Answer KlPolaczenieUsun(Context& ctx, const Request& req)
{
    Query link(ctx, "SELECT ID_KLIENT1 FROM KL_POLACZENIE WHERE ID_KL_POLACZENIE = ?");
    link.bind(1, req.attrInt("ID_KL_POLACZENIE"));
    if (link.step())
        RequireLinkWrite(ctx, link.integer(0));
    Query q(ctx, "UPDATE KL_POLACZENIE SET STATUS = 2 WHERE ID_KL_POLACZENIE = ? AND STATUS = 1");
    q.bind(1, req.attrInt("ID_KL_POLACZENIE")).exec();
    if (ctx.db().changes() == 0)
        throw EngineError(kMsgNotFound);
    return Answer::Ok();
}

// ---------------------------------------------------------------- photo

// KLIENT_ZDJECIE ID_KLIENT: the photograph (Base64 of a JPEG image), empty
// when the client has none.
Answer KlientZdjecie(Context& ctx, const Request& req)
{
    std::int64_t client = req.attrInt("ID_KLIENT");
    RequireClientKindRead(ctx, client);
    if (KindOfClient(ctx, client) < 0)
        throw EngineError(kMsgNotFound);
    Query q(ctx, "SELECT ZDJECIE FROM KLIENT_ZDJECIE WHERE ID_KLIENT = ?");
    q.bind(1, client);
    std::string photo = q.step() ? q.text("ZDJECIE") : std::string();
    return Answer::Record({{"ID_KLIENT", std::to_string(client)}, {"ZDJECIE", photo}}, "KLIENT");
}

// The longest photograph stored: 4 MiB of Base64 text.
constexpr std::size_t kMaxPhotoText = 4u << 20;

// Whether the text is Base64 of a JPEG image (its bytes open FF D8 FF).
bool IsJpegBase64(std::string_view text)
{
    if (text.size() % 4 != 0 || text.substr(0, 4) != "/9j/")
        return false;
    const std::size_t pad = text.find('=');
    if (pad != std::string_view::npos &&
        (pad + 2 < text.size() || text.find_first_not_of('=', pad) != std::string_view::npos))
        return false;
    return std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(std::min(pad, text.size())),
                       [](char c)
                       { return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/'; });
}

// KLIENT_ZDJECIE_NOWY (_EDYTUJ, _ZAPISZ) ID_KLIENT ZDJECIE: stores the
// client's photograph (Base64 of a JPEG image), refusing a text too long or
// no such image.
Answer KlientZdjecieZapis(Context& ctx, const Request& req)
{
    if (KindOfClient(ctx, req.attrInt("ID_KLIENT")) < 0)
        throw EngineError(kMsgNotFound);
    const std::string photo = req.attr("ZDJECIE");
    if (photo.size() > kMaxPhotoText)
        throw EngineError("Zdjęcie jest za duże");
    if (!IsJpegBase64(photo))
        throw EngineError("Zdjęcie nie jest obrazem JPEG");
    return ctx.generic(req, {});
}

// ---------------------------------------------------------------- page

enum class Shown
{
    Text,
    Day,
    Flag,      // "Tak" for 1, nothing for 0
    Parameter, // the text of a parameter id
};

struct PageField
{
    const char* column;
    const char* label;
    Shown shown;
};

struct PageSection
{
    const char* title;
    std::vector<PageField> fields;
};

const std::vector<PageSection>& PageSections()
{
    static const std::vector<PageSection> sections = {
        {"Różne",
         {{"DATA_ZLOZENIA_DOK", "Data złożenia dokumentów", Shown::Day},
          {"DATA_ODEBRANIA_DOK", "Data odebrania dokumentów", Shown::Day},
          {"ZGODA_POWTARZANIE", "Zgoda na powtarzanie", Shown::Flag},
          {"PLAN_TERMIN_ZAK", "Planowany termin zakończenia nauki", Shown::Day},
          {"ZAMIESZKANIE", "Zamieszkanie", Shown::Parameter},
          {"JEZYK_OBCY_1", "Język 1", Shown::Parameter},
          {"JEZYK_OBCY_2", "Język 2", Shown::Parameter},
          {"JEZYK_OBCY_3", "Język 3", Shown::Parameter},
          {"PRZEDLUZENIE_SESJI", "Przedłużenie sesji", Shown::Flag},
          {"DATA_PRZEDL_SESJI", "Data przedł.sesji", Shown::Day},
          {"DATA_PRZEDL_SESJI_DO", "Termin przedł.sesji", Shown::Day},
          {"POWTARZA_ROK", "Powtarza rok/klasę/semestr", Shown::Flag},
          {"POWTARZA_ROK_OPIS", "Powtarzany rok/klasa/semestr", Shown::Text},
          {"KARANY", "Karany", Shown::Flag},
          {"KONFL_Z_PRAWEM", "Kiedy wszedł w konflikt z prawem", Shown::Parameter},
          {"RODZ_WIELODZIETNA", "Rodzina wielodzietna", Shown::Flag},
          {"ILOSC_RODZENSTWA", "Ilość rodzeństwa", Shown::Text},
          {"WCZESNE_WSP_ROZWOJU", "Wczesne wspomaganie rozwoju", Shown::Flag},
          {"RODZ_NIEPELNA", "Rodzina niepełna", Shown::Flag},
          {"RODZ_BEZROBOCIE", "Rodzina dotknięta bezrobociem", Shown::Flag},
          {"RODZ_ZLA_MATERIAL", "Rodz.o złej sytuacji materialnej", Shown::Flag},
          {"SYMBOL_ORZECZENIA", "Symbol orzeczenia o niepełnosprawności", Shown::Text},
          {"RODZ_PATOLOGICZNA", "Rodzina patologiczna", Shown::Flag},
          {"DOM_DZIECKA", "Dom Dziecka", Shown::Flag},
          {"ZASW_LEKARZ", "Zaświadczenie od lekarza medycyny pracy", Shown::Flag},
          {"DATA_ROZPOCZECIA_PRAKTYK", "Rozpoczęcie praktyk zawodowych", Shown::Day},
          {"ZWOLNIONY_PODST_PRZEDS", "Zwolniony/a z podstaw przedsiębiorczości", Shown::Flag},
          {"DATA_WNIOSEK_NFZ", "Wniosek zgłoszenia do ubezpieczenia NFZ", Shown::Day}}},
        {"Stosunek do służby wojskowej",
         {{"SW_STOSUNEK", "Status", Shown::Parameter},
          {"SW_KATEGORIA", "Kategoria", Shown::Text},
          {"SW_PRZEN_DO_REZERWY", "Data przeniesienia do rezerwy", Shown::Day},
          {"SW_NR_KS_WOJSKOWEJ", "Nr ks.wojskowej", Shown::Text},
          {"SW_ODROCZENIE_POWOD", "Powód odroczenia", Shown::Text},
          {"SW_ODROCZENIE_DO", "Odroczenie do", Shown::Day},
          {"SW_WKU", "WKU w", Shown::Text}}},
        {"Dane ojca / pierwszego opiekuna",
         {{"O_NAZWISKO", "Nazwisko", Shown::Text},
          {"O_IMIE", "Imię", Shown::Text},
          {"O_IMIE2", "Imię 2", Shown::Text},
          {"O_ULICA", "Ulica", Shown::Text},
          {"O_KOD", "Kod pocztowy", Shown::Text},
          {"O_MIEJSCOWOSC", "Miejscowość/Poczta", Shown::Text},
          {"O_INNE", "Inne", Shown::Text},
          {"O_WOJEWODZTWO", "Województwo", Shown::Parameter},
          {"O_TELEFON", "Tel.stacjonarny", Shown::Text},
          {"O_TEL_KOM", "Tel.komórkowy", Shown::Text},
          {"O_WYS_SMS", "Wysyłać SMS-y", Shown::Flag},
          {"O_E_MAIL", "E-mail", Shown::Text},
          {"O_WYS_MAIL", "Wysyłać mail-e", Shown::Flag}}},
        {"Dane matki / drugiego opiekuna",
         {{"M_NAZWISKO", "Nazwisko", Shown::Text},
          {"M_IMIE", "Imię", Shown::Text},
          {"M_IMIE2", "Imię 2", Shown::Text},
          {"M_ULICA", "Ulica", Shown::Text},
          {"M_KOD", "Kod pocztowy", Shown::Text},
          {"M_MIEJSCOWOSC", "Miejscowość/Poczta", Shown::Text},
          {"M_INNE", "Inne", Shown::Text},
          {"M_WOJEWODZTWO", "Województwo", Shown::Parameter},
          {"M_TELEFON", "Tel.stacjonarny", Shown::Text},
          {"M_TEL_KOM", "Tel.komórkowy", Shown::Text},
          {"M_WYS_SMS", "Wysyłać SMS-y", Shown::Flag},
          {"M_E_MAIL", "E-mail", Shown::Text},
          {"M_WYS_MAIL", "Wysyłać mail-e", Shown::Flag}}},
        {"Inne",
         {{"ZAL_PROGRAMOWE", "Zaległości programowe", Shown::Text},
          {"UBEZPIECZENIE", "Zakład ubezpieczeń", Shown::Text},
          {"POWIADOMIC", "Powiadomić w razie wypadku", Shown::Text}}},
        {"Wykształcenie",
         {{"ZAWOD", "Zawód", Shown::Parameter},
          {"EGZAMIN_TYP", "Przystąpienie do egzaminu", Shown::Parameter},
          {"KSZT_PRAKTYCZNE", "Kształcenie praktyczne", Shown::Parameter},
          {"SZKOLA_NIZEJ_NAZWA", "Szkoła niższego szczebla", Shown::Text},
          {"SZKOLA_NIZEJ_TYP", "Typ szkoły", Shown::Parameter},
          {"SZKOLA_NIZEJ_ADRES", "Adres szkoły", Shown::Text},
          {"SZKOLA_NIZEJ_DATA_ROZP", "Data rozpoczęcia", Shown::Text},
          {"SZKOLA_NIZEJ_DATA", "Data ukończenia", Shown::Text},
          {"SZKOLA_NIZEJ_UKON", "Sposób ukończenia", Shown::Parameter},
          {"WYNIK_OPINII", "Opinia o przyjęciu do OHP", Shown::Parameter},
          {"PRAKTYKA_MIEJSCE", "Miejsce praktyki", Shown::Text},
          {"PRAKTYKA_OKRES", "Okres praktyki", Shown::Text},
          {"PRAKTYKA_DATA_OD", "Praktyka od", Shown::Day},
          {"PRAKTYKA_DATA_DO", "Praktyka do", Shown::Day}}},
    };
    return sections;
}

std::string ParameterText(Context& ctx, const std::string& id)
{
    std::int64_t v = TextToInt(id, 0);
    if (v == 0)
        return {};
    Query q(ctx, "SELECT WARTOSC_TEKST FROM PARAMETR WHERE ID_PARAMETR = ?");
    q.bind(1, v);
    return q.step() ? q.text("WARTOSC_TEKST") : std::string();
}

// The practical-training period "12_M" as "12 mies.", "3_T" as "3 tyg.".
std::string PeriodText(const std::string& period)
{
    std::size_t cut = period.find('_');
    if (cut == std::string::npos)
        return period;
    std::string unit = period.substr(cut + 1);
    return period.substr(0, cut) + (unit == "T" ? " tyg." : unit == "M" ? " mies." : "");
}

// DANE_DOD_HDANE ID_KLIENT | ID_DANE_DOD [NR_SZABLONU]: a learner's
// additional data as a page of labelled values by section.
Answer DaneDodHdane(Context& ctx, const Request& req)
{
    std::int64_t record = req.attrInt("ID_DANE_DOD", 0);
    std::int64_t client = req.attrInt("ID_KLIENT", 0);
    // A client named is checked first: whether it has additional data is
    // its reader's to know.
    if (record == 0)
        RequireClientKindRead(ctx, client);
    Query q(ctx, "SELECT * FROM DANE_DOD WHERE (? <> 0 AND ID_DANE_DOD = ?) OR (? = 0 AND ID_KLIENT = ?) "
                 "ORDER BY ID_DANE_DOD LIMIT 1");
    q.bind(1, record).bind(2, record).bind(3, record).bind(4, client);
    if (!q.step())
        throw EngineError(record == 0 || ReadsEveryKind(ctx) ? kMsgNoAdditionalData : kMsgNoRight);
    RequireClientKindRead(ctx, q.integer("ID_KLIENT"));
    std::string body;
    for (const PageSection& section : PageSections())
    {
        std::string rows;
        for (const PageField& f : section.fields)
        {
            std::string value = q.text(f.column);
            switch (f.shown)
            {
            case Shown::Text:
                if (std::string_view(f.column) == "PRAKTYKA_OKRES")
                    value = PeriodText(value);
                break;
            case Shown::Day:
                value = DayForOperator(ctx, value);
                break;
            case Shown::Flag:
                value = TextToInt(value, 0) != 0 ? "Tak" : "";
                break;
            case Shown::Parameter:
                value = ParameterText(ctx, value);
                break;
            }
            if (value.find_first_not_of(' ') == std::string::npos)
                continue;
            rows += "<tr><th align=\"left\" valign=\"top\">" + HtmlEscape(f.label) + "</th><td>" +
                    HtmlEscape(value) + "</td></tr>\r\n";
        }
        if (!rows.empty())
            body += "<h3>" + HtmlEscape(section.title) +
                    "</h3>\r\n<table border=\"0\" cellspacing=\"0\" cellpadding=\"3\">\r\n" + rows +
                    "</table>\r\n";
    }
    if (body.empty())
        body = "<p>Brak wypełnionych danych dodatkowych</p>";
    return Answer::Html(HtmlPage("Dane dodatkowe", body));
}

// ---------------------------------------------------------------- history

Fields AdditionalDataRow(Context& ctx, std::int64_t record)
{
    Query q(ctx, "SELECT * FROM DANE_DOD WHERE ID_DANE_DOD = ?");
    q.bind(1, record);
    Fields row;
    if (q.step())
        for (int i = 0; i < q.columns(); ++i)
            row.emplace_back(q.name(i), q.text(i));
    return row;
}

// A "Dane dodatkowe" entry of the record's history, in the learner's group.
void AddAdditionalDataEntry(Context& ctx, std::int64_t record, const std::string& comment)
{
    Query group(ctx, "SELECT k.ID_KATEGORIA FROM DANE_DOD d JOIN KLIENT k ON k.ID_KLIENT = d.ID_KLIENT "
                     "WHERE d.ID_DANE_DOD = ?");
    group.bind(1, record);
    std::int64_t category = group.step() ? group.integer(0) : 0;
    Query q(ctx, "INSERT INTO HISTORIA (TABELA, ID_ELEMENT, ID_KATEGORIA, DATA_WPISU, WPISAL, OPIS, OPIS_D) "
                 "VALUES ('DANE_DOD', ?, ?, ?, ?, 'Dane dodatkowe', ?)");
    q.bind(1, record).bind(2, category).bind(3, NowText()).bind(4, ctx.session().operatorId).bind(5, comment);
    q.exec();
}

// The labels of the fields that differ between two states of a record.
std::string ChangedFields(const Fields& before, const Fields& after)
{
    std::string list;
    for (const auto& field : after)
    {
        const std::string& column = field.first;
        const std::string& value = field.second;
        if (column == kChangeCounter)
            continue;
        auto old =
            std::find_if(before.begin(), before.end(), [&](const auto& f) { return f.first == column; });
        if (old == before.end() || old->second == value)
            continue;
        std::string label = column;
        for (const PageSection& section : PageSections())
            for (const PageField& f : section.fields)
                if (column == f.column)
                    label = std::string(section.title) + ": " + f.label;
        list += (list.empty() ? "" : ", ") + label;
    }
    return list;
}

void PlannedEndChanged(Context& ctx, std::int64_t record, const std::string& day)
{
    AddAdditionalDataEntry(ctx, record,
                           "Zmiana planowanego terminu zakończenia nauki: " +
                               (day.empty() ? std::string("brak") : DayForOperator(ctx, day)));
}

// A person's additional data are written under the rights of her kind: a
// boarding-house resident's by the boarding house's windows, any other's by
// the learners'.
void RequireAdditionalDataWrite(Context& ctx, std::int64_t client)
{
    const Session& s = ctx.session();
    if (IsAdministrator(s) || !RightsControlOn(ctx))
        return;
    static constexpr std::int64_t kResidents[] = {kRightResidentNew, kRightResidentFromPupil,
                                                  kRightResidentEdit};
    static constexpr std::int64_t kLearners[] = {kRightPupilNewMenu, kRightPupilNew, kRightPupilEdit,
                                                 kRightPupilAdditionalEdit};
    const bool resident = KindOfClient(ctx, client) == Code(ClientKind::Resident);
    for (std::int64_t right : resident ? std::span<const std::int64_t>(kResidents) : kLearners)
        if (OperatorHasRight(ctx, s.operatorId, right))
            return;
    throw EngineError(kMsgNoRight);
}

// The client whose additional data the record holds; 0 when there is none.
std::int64_t AdditionalDataClient(Context& ctx, std::int64_t record)
{
    Query q(ctx, "SELECT ID_KLIENT FROM DANE_DOD WHERE ID_DANE_DOD = ?");
    q.bind(1, record);
    return q.step() ? q.integer(0) : 0;
}

// The person's additional data record; 0 when she has none.
std::int64_t AdditionalDataRecordOf(Context& ctx, std::int64_t client)
{
    Query q(ctx, "SELECT ID_DANE_DOD FROM DANE_DOD WHERE ID_KLIENT = ?");
    q.bind(1, client);
    return q.step() ? q.integer(0) : 0;
}

constexpr const char* kMsgSecondAdditionalData =
    "Osoba ma już zapisane dane dodatkowe: odczytaj dane ponownie";

// DANE_DOD_NOWE: the generic insert (its planned end as stored) with an
// entry of the record's history. A person has one record: a second is
// refused (on a server two racing inserts fail as a serialization conflict).
Answer DaneDodNowe(Context& ctx, const Request& req)
{
    const std::int64_t client = ctx.resolveId(req, "ID_KLIENT");
    RequireAdditionalDataWrite(ctx, client);
    if (AdditionalDataRecordOf(ctx, client) != 0)
        throw EngineError(kMsgSecondAdditionalData);
    Answer a = ctx.generic(req, StoredPlannedEndField(req));
    if (std::int64_t record = ctx.createdId("ID_DANE_DOD"))
        AddAdditionalDataEntry(ctx, record, "Dodanie danych dodatkowych");
    return a;
}

// DANE_DOD_EDYTUJ: the generic update (its planned end as stored); the
// entry names the changed fields. The record's person and the one it is
// moved to are checked by kind; the latter must hold no record of her own.
Answer DaneDodEdytuj(Context& ctx, const Request& req)
{
    std::int64_t record = ctx.resolveId(req, "ID_DANE_DOD");
    RequireAdditionalDataWrite(ctx, AdditionalDataClient(ctx, record));
    if (req.has("ID_KLIENT"))
    {
        const std::int64_t client = ctx.resolveId(req, "ID_KLIENT");
        RequireAdditionalDataWrite(ctx, client);
        const std::int64_t held = AdditionalDataRecordOf(ctx, client);
        if (held != 0 && held != record)
            throw EngineError(kMsgSecondAdditionalData);
    }
    Fields before = AdditionalDataRow(ctx, record);
    Answer a = ctx.generic(req, StoredPlannedEndField(req));
    std::string changed = ChangedFields(before, AdditionalDataRow(ctx, record));
    if (!changed.empty())
        AddAdditionalDataEntry(ctx, record, "Zmiana danych dodatkowych: " + changed);
    return a;
}

// GRUPA_ALTERNATYWNA [ID_KLIENT] ID_KATEGORIA NABOR: the learner's
// alternative group and intake (ID_KLIENT 0 or missing: the client written
// earlier in the transaction); nothing is kept without a group, whatever
// the intake.
Answer GrupaAlternatywna(Context& ctx, const Request& req)
{
    ctx.requireWrite(req, "GRUPA_ALTERNATYWNA", Access::Insert);
    const std::int64_t client = ctx.resolveId(req, "ID_KLIENT");
    const std::int64_t group = req.attrInt("ID_KATEGORIA", 0);
    const std::int64_t intake = req.attrInt("NABOR", 0);
    if (group == 0)
        return Answer::Ok();
    if (!Contains(kStatusHolderKinds, KindOfClient(ctx, client)))
        throw EngineError(kMsgNotFound);
    Query category(ctx, "SELECT 1 FROM KATEGORIA WHERE ID_KATEGORIA = ? AND PRZESTRZEN = 'GRUPA'");
    category.bind(1, group);
    if (!category.step())
        throw EngineError("Nie znaleziono grupy");
    Query period(ctx, "SELECT 1 FROM NABOR WHERE ID_OKRES = ?");
    period.bind(1, intake);
    if (intake != 0 && !period.step())
        throw EngineError("Nie znaleziono naboru");
    Query q(ctx, "INSERT INTO GRUPA_ALTERNATYWNA (ID_KLIENT, ID_KATEGORIA, NABOR, DATA_WPISU, WPISAL) "
                 "VALUES (?, ?, ?, ?, ?)");
    q.bind(1, client).bind(2, group).bind(3, intake).bind(4, NowText()).bind(5, ctx.session().operatorId);
    q.exec();
    ctx.rememberId("ID_GRUPA_ALTERNATYWNA", ctx.db().lastInsertId());
    return Answer::Ok();
}

// Reads of a person's record: the choosers that reach the persons' windows.
constexpr AccessRule kPersonRead =
    RightOf(kRightPupilOperations, kRightWardOperations, kRightGuardianOperations, kRightResidentOperations,
            kRightTeacherOperations, kRightEmployerOperations, kRightGroupOperations,
            kRightKindergartenGroupOperations);

const Handler kHandlers[] = {
    {"DANE_DOD_NOWE", nullptr, &DaneDodNowe,
     kWrite | RightOf(kRightPupilNewMenu, kRightPupilNew, kRightPupilEdit, kRightPupilAdditionalEdit,
                      kRightResidentNew, kRightResidentFromPupil, kRightResidentEdit)},
    {"DANE_DOD_EDYTUJ", nullptr, &DaneDodEdytuj,
     kWrite | Counted(RightOf(kRightPupilNewMenu, kRightPupilNew, kRightPupilEdit, kRightPupilAdditionalEdit,
                              kRightResidentNew, kRightResidentFromPupil, kRightResidentEdit),
                      "DANE_DOD")},
    {"DANE_DOD_HDANE", nullptr, &DaneDodHdane, kRead | kPersonRead},
    {"FUNKCJA", "PLAN_KONIEC_NAUKI", &FunkcjaPlanKoniecNauki, kRead | AnyOperator()},
    {"ZMIEN_KONIEC_NAUKI", nullptr, &ZmienKoniecNauki,
     kWrite | RightOf(kRightPupilNewMenu, kRightPupilNew, kRightPupilEdit, kRightPupilAdditionalEdit)},
    {"GRUPA", "ILOSC_UCZNIOW", &GrupaIloscUczniow, kRead | AnyOperator()},
    {"PELNE_DANE", "DANE", &PelneDane, kRead | kPersonRead},
    {"PELNE_DANE", "NAZWISKO_IMIE", &PelneDaneNazwiskoImie,
     kRead | RightOf(kRightPupilOperations, kRightWardOperations, kRightGuardianOperations,
                     kRightResidentOperations, kRightTeacherOperations, kRightEmployerOperations,
                     kRightGroupOperations, kRightKindergartenGroupOperations, kRightPupilEdit,
                     kRightPupilNew, kRightWardEdit, kRightWardNew, kRightGuardianEdit, kRightGuardianWards,
                     kRightResidentEdit, kRightResidentProxies)},
    {"KL_POLACZENIE", "LISTA", &KlPolaczenieLista, kRead | kPersonRead},
    {"KL_POLACZENIE", "DODAJ", &KlPolaczenieDodaj,
     kWrite | RightOf(kRightPupilEdit, kRightPupilNew, kRightWardEdit, kRightWardNew, kRightGuardianEdit,
                      kRightGuardianWards, kRightResidentEdit, kRightResidentProxies)},
    {"KL_POLACZENIE", "USUN", &KlPolaczenieUsun,
     kWrite | RightOf(kRightPupilEdit, kRightPupilNew, kRightWardEdit, kRightWardNew, kRightGuardianEdit,
                      kRightGuardianWards, kRightResidentEdit, kRightResidentProxies)},
    {"GRUPA_ALTERNATYWNA", nullptr, &GrupaAlternatywna, kWrite | RightOf(kRightPupilNewMenu, kRightPupilNew)},
    {"KLIENT_ZDJECIE", nullptr, &KlientZdjecie, kRead | kPersonRead},
    {"KLIENT_ZDJECIE_NOWY", nullptr, &KlientZdjecieZapis, kWrite | AdminOnly()},
    {"KLIENT_ZDJECIE_EDYTUJ", nullptr, &KlientZdjecieZapis, kWrite | AdminOnly()},
    {"KLIENT_ZDJECIE_ZAPISZ", nullptr, &KlientZdjecieZapis, kWrite | AdminOnly()},
};

const Registrar kRegistrar(kHandlers, 0);

} // namespace

} // namespace szk::engine
