// Register lists (KL_LISTA): class registers, grade lists and attendance
// lists of a group and school period. Reads of a list, of the lists of a
// group or of a learner, of a list's persons (also as a page of the
// group's current registers), of the group's members for a new list, the
// check that nobody stands on two class registers of a period, the printout
// of a class register, and the saves (RegisterListWrite).
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "grades/RegisterListWrite.h"

#include <vector>

namespace szk::engine
{

namespace
{

constexpr const char* kMsgBadOrder = "Niedozwolona kolejność listy";
constexpr const char* kMsgBadKinds = "Niepoprawna lista rodzajów list";
constexpr const char* kMsgNoGroup = "Brak identyfikatora grupy";
constexpr const char* kMsgNoList = "Nie znaleziono listy";

// "Rok szkolny 2024/2025 semestr jesienny" of a period code; empty for 0.
std::string PeriodText(std::int64_t code)
{
    if (code <= 0)
        return {};
    const std::int64_t year = code % 100000;
    return "Rok szkolny " + std::to_string(year) + "/" + std::to_string(year + 1) + " semestr " +
           (code < 200001 ? "jesienny" : "wiosenny");
}

// The list column OKRES: the period text ending in the semester's digit,
// which the client's cell formatter turns into the semester's name.
std::string PeriodListText(std::int64_t code)
{
    if (code <= 0)
        return {};
    const std::int64_t year = code % 100000;
    return "Rok szkolny " + std::to_string(year) + "/" + std::to_string(year + 1) + " semestr " +
           (code < 200001 ? "1" : "2");
}

// Order of the periods: by school year, autumn before spring.
constexpr const char* kPeriodOrder = "(l.ID_OKRES - (l.ID_OKRES / 100000) * 100000), l.ID_OKRES";

// The group and its subgroups, as the head of a query ("sub").
std::string SubgroupsCte()
{
    return "WITH RECURSIVE sub(ID) AS (SELECT CAST(? AS BIGINT) UNION "
           "SELECT k.ID_KATEGORIA FROM KATEGORIA k JOIN sub ON k.WYZEJ = sub.ID) ";
}

std::vector<std::int64_t> KindList(const std::string& text)
{
    std::vector<std::int64_t> kinds;
    std::size_t start = 0;
    while (start <= text.size())
    {
        std::size_t comma = text.find(',', start);
        if (comma == std::string::npos)
            comma = text.size();
        std::int64_t kind = 0;
        if (!ParseStrictInteger(text.substr(start, comma - start), kind))
            throw EngineError(kMsgBadKinds);
        kinds.push_back(kind);
        start = comma + 1;
    }
    return kinds;
}

// KL_LISTA TYP_AKCJI="DANE" ID_KL_LISTA: the header, DATA in the operator's format.
Answer Dane(Context& ctx, const Request& req)
{
    Query q(ctx, "SELECT ID_KL_LISTA, ID_KATEGORIA, ID_OKRES, TYP, STATUS, OPIS, NADRZEDNA, DATA, ID_ZAWOD, "
                 "PARINT, ZMIANA_NR FROM SZK_KL_LISTA WHERE ID_KL_LISTA = ?");
    q.bind(1, req.attrInt("ID_KL_LISTA"));
    if (!q.step())
        throw EngineError(kMsgNoList);
    return Answer::Record({{"ID_KL_LISTA", q.text("ID_KL_LISTA")},
                           {"ID_KATEGORIA", q.text("ID_KATEGORIA")},
                           {"ID_OKRES", q.text("ID_OKRES")},
                           {"TYP", q.text("TYP")},
                           {"STATUS", q.text("STATUS")},
                           {"OPIS", q.text("OPIS")},
                           {"NADRZEDNA", q.text("NADRZEDNA")},
                           {"DATA", DayForOperator(ctx, q.text("DATA"))},
                           {"ID_ZAWOD", q.text("ID_ZAWOD")},
                           {"PARINT", q.text("PARINT")},
                           {"ZMIANA_NR", q.text("ZMIANA_NR")}},
                          "KL_LISTA");
}

// KL_LISTA TYP_AKCJI="ID" ID_KATEGORIA ID_OKRES TYP [STATUS]: the first such list, 0 when none.
Answer Id(Context& ctx, const Request& req)
{
    const bool anyStatus = !req.has("STATUS");
    Query q(ctx,
            "SELECT min(ID_KL_LISTA) FROM SZK_KL_LISTA WHERE ID_KATEGORIA = ? AND ID_OKRES = ? AND TYP = ? "
            "AND (? = 1 OR STATUS = ?)");
    q.bind(1, req.attrInt("ID_KATEGORIA"))
        .bind(2, req.attrInt("ID_OKRES"))
        .bind(3, req.attrInt("TYP", 1))
        .bind(4, std::int64_t(anyStatus ? 1 : 0))
        .bind(5, req.attrInt("STATUS"));
    return Answer::Id(q.step() && !q.isNull(0) ? q.integer(0) : 0);
}

// KL_LISTA TYP_AKCJI="LISTA" WARIANT="DZIENNIK" ID_KLIENT: the active class
// registers a learner stands on (an earlier occurrence too).
Answer LearnerRegisters(Context& ctx, const Request& req)
{
    const std::int64_t client = req.attrInt("ID_KLIENT");
    Query q(ctx, std::string("SELECT l.ID_KL_LISTA, l.ID_OKRES, l.OPIS, p.POZYCJA, l.ID_KATEGORIA "
                             "FROM SZK_KL_LISTA l JOIN SZK_KL_LISTA_OSOBA p ON p.ID_KL_LISTA = l.ID_KL_LISTA "
                             "WHERE (p.ID_KLIENT = ? OR p.ID_KLIENT = ?) AND l.TYP = ? AND l.STATUS = ? "
                             "ORDER BY ") +
                     kPeriodOrder + ", l.ID_KL_LISTA, p.POZYCJA");
    q.bind(1, client).bind(2, -client).bind(3, Code(RegisterListKind::ClassRegister)).bind(4, kListActive);
    std::vector<Row> rows;
    while (q.step())
    {
        const std::int64_t period = q.integer("ID_OKRES");
        rows.push_back({q.text("ID_KL_LISTA"), std::to_string(period % 100000), period < 200001 ? "1" : "2",
                        q.text("OPIS"), q.text("POZYCJA"), CategoryPathText(ctx, q.integer("ID_KATEGORIA"))});
    }
    return Answer::Table({{"ID_KL_LISTA", kTypeInteger},
                          {"ROK", kTypeInteger},
                          {"SEMESTR", kTypeInteger},
                          {"OPIS", kTypeText},
                          {"POZYCJA", kTypeInteger},
                          {"SCIEZKA", kTypeText}},
                         rows);
}

// KL_LISTA TYP_AKCJI="LISTA" ID_KATEGORIA [CZY_PODRZEDNE="1"] [ID_OKRES]
// [TYP | LISTA_TYPOW="2,6,7"] [STATUS] [KOLEJNOSC OKRES|OPIS|DATA]
// [WARIANT="ZAWOD" [ID_ZAWOD]]: the lists of a group (and its subgroups).
Answer Lista(Context& ctx, const Request& req)
{
    if (req.attr("WARIANT") == "DZIENNIK")
        return LearnerRegisters(ctx, req);
    if (!req.has("ID_KATEGORIA"))
        throw EngineError(kMsgNoGroup);
    const bool vocations = req.attr("WARIANT") == "ZAWOD";
    const bool subgroups = req.attr("CZY_PODRZEDNE") == "1";
    std::vector<Value> binds;
    std::string sql = subgroups ? SubgroupsCte() : std::string();
    if (subgroups)
        binds.push_back(Value(req.attrInt("ID_KATEGORIA")));
    sql += "SELECT l.ID_KL_LISTA, l.ID_KATEGORIA, l.ID_OKRES, l.OPIS, l.STATUS, l.TYP, l.DATA, l.PARINT, "
           "l.NADRZEDNA, l.ID_ZAWOD, coalesce(z.WARTOSC_TEKST, '') AS ZAWOD FROM SZK_KL_LISTA l "
           "LEFT JOIN PARAMETR z ON z.ID_PARAMETR = l.ID_ZAWOD WHERE ";
    if (subgroups)
        sql += "l.ID_KATEGORIA IN (SELECT ID FROM sub)";
    else
    {
        sql += "l.ID_KATEGORIA = ?";
        binds.push_back(Value(req.attrInt("ID_KATEGORIA")));
    }
    if (req.attrInt("ID_OKRES") != 0)
    {
        sql += " AND l.ID_OKRES = ?";
        binds.push_back(Value(req.attrInt("ID_OKRES")));
    }
    std::vector<std::int64_t> kinds;
    if (req.attrInt("TYP") != 0)
        kinds.push_back(req.attrInt("TYP"));
    else if (!req.attr("LISTA_TYPOW").empty())
        kinds = KindList(req.attr("LISTA_TYPOW"));
    if (!kinds.empty())
    {
        sql += " AND l.TYP IN (";
        for (std::size_t i = 0; i < kinds.size(); ++i)
        {
            sql += i ? ", ?" : "?";
            binds.push_back(Value(kinds[i]));
        }
        sql += ")";
    }
    if (req.has("STATUS") && !req.attr("STATUS").empty())
    {
        sql += " AND l.STATUS = ?";
        binds.push_back(Value(req.attrInt("STATUS")));
    }
    if (vocations && req.attrInt("ID_ZAWOD") != 0)
    {
        sql += " AND l.ID_ZAWOD = ?";
        binds.push_back(Value(req.attrInt("ID_ZAWOD")));
    }
    const std::string order = CanonicalName(req.attr("KOLEJNOSC"));
    if (order.empty())
        sql += " ORDER BY l.ID_KL_LISTA";
    else if (order == "OKRES")
        sql += std::string(" ORDER BY ") + kPeriodOrder + ", l.OPIS COLLATE PL, l.ID_KL_LISTA";
    else if (order == "OPIS")
        sql += " ORDER BY l.OPIS COLLATE PL, l.ID_KL_LISTA";
    else if (order == "DATA")
        sql += " ORDER BY l.DATA, l.ID_KL_LISTA";
    else
        throw EngineError(kMsgBadOrder);
    Query q(ctx, sql);
    q.bindAll(binds);
    const bool dayFirst = OperatorWritesDayFirst(ctx);
    std::vector<Column> columns{
        {"ID_KL_LISTA", kTypeInteger}, {"OKRES", kTypeText},       {"OPIS", kTypeText},
        {"STATUS", kTypeInteger},      {"TYP", kTypeInteger},      {"DATA", kTypeText},
        {"PARINT", kTypeInteger},      {"ID_OKRES", kTypeInteger}, {"ID_KATEGORIA", kTypeInteger},
        {"NADRZEDNA", kTypeInteger},   {"ID_ZAWOD", kTypeInteger}, {"SCIEZKA", kTypeText}};
    if (vocations)
        columns.push_back({"ZAWOD", kTypeText});
    std::vector<Row> rows;
    while (q.step())
    {
        Row row{q.text("ID_KL_LISTA"),
                PeriodListText(q.integer("ID_OKRES")),
                q.text("OPIS"),
                q.text("STATUS"),
                q.text("TYP"),
                DayText(q.text("DATA"), dayFirst),
                q.text("PARINT"),
                q.text("ID_OKRES"),
                q.text("ID_KATEGORIA"),
                q.text("NADRZEDNA"),
                q.text("ID_ZAWOD"),
                subgroups ? CategoryPathText(ctx, q.integer("ID_KATEGORIA")) : std::string()};
        if (vocations)
            row.push_back(q.text("ZAWOD"));
        rows.push_back(std::move(row));
    }
    return Answer::Table(columns, rows);
}

const std::vector<Column> kPersonColumns{{"ID_KLIENT", kTypeInteger}, {"POZYCJA", kTypeInteger},
                                         {"STATUS", kTypeInteger},    {"NAZWISKO", kTypeText},
                                         {"IMIE", kTypeText},         {"KL_STATUS", kTypeInteger},
                                         {"WARTOSC", kTypeText}};

// The persons of one list in list order, with a condition (FILTR) and the
// vocation (WARIANT="ZAWOD" ID_ZAWOD) when given.
Answer ListPersons(Context& ctx, const Request& req)
{
    std::vector<Value> binds{Value(req.attrInt("ID_KL_LISTA"))};
    std::string sql = "SELECT p.ID_KLIENT, p.POZYCJA, p.STATUS, coalesce(o.NAZWISKO, '') AS NAZWISKO, "
                      "coalesce(o.IMIE, '') AS IMIE, coalesce(k.STATUS, 0) AS KL_STATUS, p.WARTOSC "
                      "FROM SZK_KL_LISTA_OSOBA p LEFT JOIN KLIENT k ON k.ID_KLIENT = abs(p.ID_KLIENT) "
                      "LEFT JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE WHERE p.ID_KL_LISTA = ?";
    if (req.attr("WARIANT") == "ZAWOD")
    {
        sql += " AND EXISTS (SELECT 1 FROM DANE_DOD d WHERE d.ID_KLIENT = abs(p.ID_KLIENT) AND d.ZAWOD = ?)";
        binds.push_back(Value(req.attrInt("ID_ZAWOD")));
    }
    if (const std::string filter = req.attr("FILTR"); !filter.empty())
    {
        ColumnSet allowed;
        allowed.add("ID_KLIENT", "p.ID_KLIENT");
        allowed.add("STATUS", "p.STATUS");
        allowed.addQualifier("p");
        SqlFragment f = ParseCondition(filter, allowed);
        sql += " AND (" + f.sql + ")";
        binds.insert(binds.end(), f.binds.begin(), f.binds.end());
    }
    sql += " ORDER BY p.POZYCJA, p.ID_KLIENT";
    Query q(ctx, sql);
    q.bindAll(binds);
    std::vector<Row> rows;
    while (q.step())
        rows.push_back({q.text("ID_KLIENT"), q.text("POZYCJA"), q.text("STATUS"), q.text("NAZWISKO"),
                        q.text("IMIE"), q.text("KL_STATUS"), q.text("WARTOSC")});
    return Answer::Table(kPersonColumns, rows);
}

// The persons of the active lists of a kind of a group and its subgroups in
// a period, as a page (NADRZEDNA ID_OKRES TYP STATUS FORMAT="9").
Answer PersonsPage(Context& ctx, const Request& req)
{
    const std::int64_t kind = req.attrInt("TYP", Code(RegisterListKind::ClassRegister));
    const std::int64_t status = req.attrInt("STATUS", kListActive);
    Query lists(ctx,
                SubgroupsCte() +
                    "SELECT l.ID_KL_LISTA, l.ID_KATEGORIA, l.OPIS FROM SZK_KL_LISTA l WHERE l.ID_KATEGORIA "
                    "IN (SELECT ID FROM sub) AND l.ID_OKRES = ? AND l.TYP = ? AND l.STATUS = ? "
                    "ORDER BY l.ID_KATEGORIA, l.OPIS COLLATE PL, l.ID_KL_LISTA");
    lists.bind(1, req.attrInt("NADRZEDNA")).bind(2, req.attrInt("ID_OKRES")).bind(3, kind).bind(4, status);
    Query persons(ctx, "SELECT p.POZYCJA, p.STATUS, coalesce(o.NAZWISKO, '') AS NAZWISKO, "
                       "coalesce(o.IMIE, '') AS IMIE FROM SZK_KL_LISTA_OSOBA p "
                       "LEFT JOIN KLIENT k ON k.ID_KLIENT = abs(p.ID_KLIENT) "
                       "LEFT JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE WHERE p.ID_KL_LISTA = ? "
                       "ORDER BY p.POZYCJA, p.ID_KLIENT");
    const std::string title = "Osoby na listach dziennikowych";
    std::string body = "<p>" + HtmlEscape(PeriodText(req.attrInt("ID_OKRES"))) + "</p>";
    bool any = false;
    while (lists.step())
    {
        any = true;
        body += "<h4>" + HtmlEscape(CategoryPathText(ctx, lists.integer("ID_KATEGORIA"))) + " - " +
                HtmlEscape(lists.text("OPIS")) + "</h4>";
        persons.statement().reset();
        persons.bind(1, lists.integer("ID_KL_LISTA"));
        std::vector<Row> rows;
        while (persons.step())
            rows.push_back({persons.text("POZYCJA"), persons.text("NAZWISKO"), persons.text("IMIE"),
                            persons.integer("STATUS") == kPersonOnList ? "" : "skreślony"});
        body += HtmlTable(
            {{"L.p.", kTypeInteger}, {"Nazwisko", kTypeText}, {"Imię", kTypeText}, {"Uwagi", kTypeText}},
            rows);
    }
    if (!any)
        body += "<p>Brak list dziennikowych</p>";
    return Answer::Html(HtmlPage(title, body));
}

// KL_LISTA TYP_AKCJI="LISTA_OSOB": by ID_KL_LISTA (-1: the columns alone)
// or, with FORMAT="9", as a page of a group's lists.
Answer ListaOsob(Context& ctx, const Request& req)
{
    if (req.attrInt("FORMAT") == 9)
        return PersonsPage(ctx, req);
    return ListPersons(ctx, req);
}

// KL_LISTA TYP_AKCJI="LISTA_OSOB_UTWORZ" ID_KATEGORIA [ID_OKRES]: the
// group's present learners (active or on leave) as the persons of a new
// list, in name order; -1 gives the columns alone.
Answer ListaOsobUtworz(Context& ctx, const Request& req)
{
    std::vector<Row> rows;
    const std::int64_t group = req.attrInt("ID_KATEGORIA");
    if (group > 0)
    {
        Query q(ctx, "SELECT k.ID_KLIENT, o.NAZWISKO, o.IMIE, k.STATUS FROM KLIENT k "
                     "JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE WHERE k.ID_KATEGORIA = ? AND k.TYP IN (" +
                         KindSqlList(kLearnerKinds) +
                         ") AND k.STATUS IN (?, ?) "
                         "ORDER BY o.NAZWISKO COLLATE PL, o.IMIE COLLATE PL, k.ID_KLIENT");
        q.bind(1, group).bind(2, Code(LearnerStatus::Active)).bind(3, Code(LearnerStatus::Leave));
        std::int64_t position = 0;
        while (q.step())
            rows.push_back({q.text("ID_KLIENT"), std::to_string(++position), std::to_string(kPersonOnList),
                            q.text("NAZWISKO"), q.text("IMIE"), q.text("STATUS"), ""});
    }
    return Answer::Table(kPersonColumns, rows);
}

// KL_LISTA TYP_AKCJI="KONTROLA" ID_KL_LISTA ID_OKRES TYP with KLIENT
// children: the persons that already stand (not struck off) on another
// active list of that kind and period; empty when none.
Answer Kontrola(Context& ctx, const Request& req)
{
    Query q(ctx,
            "SELECT l.ID_KL_LISTA, l.OPIS, l.ID_OKRES, l.ID_KATEGORIA, coalesce(o.NAZWISKO, '') AS NAZWISKO, "
            "coalesce(o.IMIE, '') AS IMIE FROM SZK_KL_LISTA_OSOBA p "
            "JOIN SZK_KL_LISTA l ON l.ID_KL_LISTA = p.ID_KL_LISTA "
            "LEFT JOIN KLIENT k ON k.ID_KLIENT = p.ID_KLIENT LEFT JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE "
            "WHERE p.ID_KLIENT = ? AND p.STATUS = ? AND l.TYP = ? AND l.STATUS = ? AND l.ID_OKRES = ? "
            "AND l.ID_KL_LISTA <> ? ORDER BY l.ID_KL_LISTA");
    std::vector<Row> rows;
    for (const Request& person : req.children("KLIENT"))
    {
        const std::int64_t client = person.attrInt("ID_KLIENT");
        if (client <= 0)
            continue;
        q.statement().reset();
        q.bind(1, client)
            .bind(2, kPersonOnList)
            .bind(3, req.attrInt("TYP", Code(RegisterListKind::ClassRegister)))
            .bind(4, kListActive)
            .bind(5, req.attrInt("ID_OKRES"))
            .bind(6, req.attrInt("ID_KL_LISTA"));
        while (q.step())
            rows.push_back({std::to_string(client), q.text("NAZWISKO"), q.text("IMIE"), q.text("OPIS"),
                            q.text("ID_OKRES"), CategoryPathText(ctx, q.integer("ID_KATEGORIA")),
                            q.text("ID_KL_LISTA")});
    }
    return Answer::Table({{"ID_KLIENT", kTypeInteger},
                          {"NAZWISKO", kTypeText},
                          {"IMIE", kTypeText},
                          {"OPIS", kTypeText},
                          {"ID_OKRES", kTypeInteger},
                          {"SCIEZKA", kTypeText},
                          {"ID_KL_LISTA", kTypeInteger}},
                         rows);
}

// KL_LISTA TYP_AKCJI="WYDRUK" ID_KL_LISTA: the class register as a page.
Answer Wydruk(Context& ctx, const Request& req)
{
    Query head(ctx, "SELECT ID_KATEGORIA, ID_OKRES, OPIS FROM SZK_KL_LISTA WHERE ID_KL_LISTA = ?");
    head.bind(1, req.attrInt("ID_KL_LISTA"));
    if (!head.step())
        throw EngineError(kMsgNoList);
    Query persons(ctx, "SELECT p.POZYCJA, p.STATUS, coalesce(o.NAZWISKO, '') AS NAZWISKO, "
                       "coalesce(o.IMIE, '') AS IMIE FROM SZK_KL_LISTA_OSOBA p "
                       "LEFT JOIN KLIENT k ON k.ID_KLIENT = abs(p.ID_KLIENT) "
                       "LEFT JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE WHERE p.ID_KL_LISTA = ? "
                       "ORDER BY p.POZYCJA, p.ID_KLIENT");
    persons.bind(1, req.attrInt("ID_KL_LISTA"));
    std::vector<Row> rows;
    while (persons.step())
        rows.push_back({persons.text("POZYCJA"), persons.text("NAZWISKO"), persons.text("IMIE"),
                        persons.integer("STATUS") == kPersonOnList ? "" : "skreślony"});
    const std::string title = "Lista dziennikowa";
    std::string body =
        "<p>" + HtmlEscape(CategoryPathText(ctx, head.integer("ID_KATEGORIA"))) + "<br>" +
        HtmlEscape(PeriodText(head.integer("ID_OKRES"))) + "<br>" + HtmlEscape(head.text("OPIS")) + "</p>" +
        HtmlTable(
            {{"L.p.", kTypeInteger}, {"Nazwisko", kTypeText}, {"Imię", kTypeText}, {"Uwagi", kTypeText}},
            rows);
    return Answer::Html(HtmlPage(title, body));
}

// KL_LISTA TYP_AKCJI="ZAPIS": the writes of RegisterListWrite, in one transaction.
Answer Zapis(Context& ctx, const Request& req)
{
    WriteRegisterList(ctx, req);
    return Answer::Ok();
}

// Register lists are read by the register-list windows of both group kinds,
// a pupil's lists, the grade and attendance lists (the node "Wyniki
// nauczania" of a group holds them all), the summaries of the branches with
// subgroups and the non-promotion marks.
constexpr AccessRule kRegisterListReads =
    RightOf(kRightGroupRegisterListsNode, kRightWardGroupRegisterListsNode, kRightGroupLearningResultsNode,
            kRightPupilRegisterLists, kRightSubgroupsRegisterListsSummary,
            kRightWardSubgroupsRegisterListsSummary, kRightsNonPromotion[0], kRightsNonPromotion[1],
            kRightGroupPromotionOverview, kRightSubgroupsPromotionOverview);
// Written by the windows of the current and historical lists, a new list,
// and the grade and attendance lists.
constexpr AccessRule kRegisterListWrites = RightOf(kRightsRegisterListWrites);

const Handler kHandlers[] = {
    {"KL_LISTA", "DANE", &Dane, kRead | kRegisterListReads},
    {"KL_LISTA", "ID", &Id, kRead | kRegisterListReads},
    {"KL_LISTA", "LISTA", &Lista, kRead | kRegisterListReads},
    {"KL_LISTA", "LISTA_OSOB", &ListaOsob, kRead | kRegisterListReads},
    {"KL_LISTA", "LISTA_OSOB_UTWORZ", &ListaOsobUtworz, kRead | kRegisterListReads},
    {"KL_LISTA", "KONTROLA", &Kontrola, kRead | kRegisterListReads},
    {"KL_LISTA", "WYDRUK", &Wydruk, kRead | kRegisterListReads},
    // Its KL_LISTA_EDYTUJ elements carry the list's counter.
    {"KL_LISTA", "ZAPIS", &Zapis, kWrite | Counted(kRegisterListWrites, "SZK_KL_LISTA")},
};

const Registrar kRegistrar(kHandlers);

} // namespace

} // namespace szk::engine
