// The client list by personal data (for the merge of person records, the
// admission of candidates and the search by e-mail; the duplicate search
// hands such requests over) and the short person view.
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "enrolment/LearnerConditions.h"
#include "people/ClientKindReads.h"

#include <map>
#include <optional>
#include <vector>

namespace szk::engine
{

namespace
{

// Counted id by id while ID_OSOBA_LISTA is parsed. Each id becomes a bind of its own, so this also
// bounds the number of binds the list adds.
constexpr std::size_t kMaxListedPersons = 1000;
constexpr const char* kMsgNoCriterion = "Brak warunku wyszukania osób";
constexpr const char* kMsgBadList = "Niepoprawna lista osób";
constexpr const char* kMsgNoCondition = "Dodatkowy warunek listy nie jest obsługiwany";

// The page link of a client by its kind.
const char* PersonLinkName(std::int64_t kind)
{
    switch (kind)
    {
    case 10:
        return "DANE_WYCHOWANKA";
    case 11:
        return "DANE_OPIEKUNA";
    case 16:
        return "DANE_MIESZKANIEC";
    default:
        return "DANE_STUDENTA";
    }
}

// The additional data the list's view adds (Z_WIDOKU="1").
struct ViewField
{
    // Serves as the DANE_DOD column, as the alias in the select and as the answer's column name,
    // and goes into the SQL text as it stands. It must therefore be a plain column name.
    const char* name;
    bool dictionary; // a parameter id shown as its text
    // Chooses what a client without the value shows: 0 for a number, an empty text otherwise. It
    // is read only when dictionary is false.
    bool number;
};
// KlientListaByFilter walks this table three times, for the select, the answer's columns and the
// cells of a row. A new entry reaches all three, and its place here is its place in the answer.
constexpr ViewField kViewFields[] = {
    {"ZAMIESZKANIE", true, false},
    {"SW_STOSUNEK", true, false},
    {"SW_WKU", false, false},
    {"POWIADOMIC", false, false},
    {"SZKOLA_NIZEJ_NAZWA", false, false},
    {"SZKOLA_NIZEJ_ADRES", false, false},
    {"SZKOLA_NIZEJ_TYP", true, false},
    {"SZKOLA_NIZEJ_DATA_ROZP", false, false},
    {"SZKOLA_NIZEJ_DATA", false, false},
    {"ZWOLNIONY_PODST_PRZEDS", false, true},
    {"ZASW_LEKARZ", false, true},
};

namespace SZK_LOCAL
{
// The columns a WARUNEK_SQL condition of the list may name: the person's
// ("o.") under the names the client writes, and the client record's ("k.").
ColumnSet ConditionColumns()
{
    ColumnSet c;
    c.add("E_MAIL", "o.EMAIL", true);
    c.add("EMAIL", "o.EMAIL", true);
    c.add("WYS_MAIL", "o.WYS_MAIL", true);
    c.add("WYS_SMS", "o.WYS_SMS", true);
    // The client's TELEFON2 is the column TEL_KOM, while TELEFON keeps its name. E_MAIL and EMAIL
    // above both lead to the one column EMAIL.
    c.add("TELEFON2", "o.TEL_KOM", true);
    c.add("TELEFON", "o.TELEFON", true);
    c.add("PESEL", "o.PESEL", true);
    c.add("DOWOD_OSOBISTY", "o.DOWOD_OSOBISTY", true);
    c.add("NAZWISKO", "o.NAZWISKO", true);
    c.add("IMIE", "o.IMIE", true);
    c.add("ID_OSOBA", "o.ID_OSOBA");
    c.add("ID_KLIENT", "k.ID_KLIENT");
    c.add("STATUS", "k.STATUS");
    c.add("TYP", "k.TYP");
    // The qualifiers are the table aliases of the queries these conditions are put into, so an
    // alias renamed there must be renamed here too.
    c.addQualifier("o");
    c.addQualifier("k");
    return c;
}

// Criteria that only narrow what the others found: STATUS or the
// STATUSY list, the recruitment OKRES and each WARUNEK_SQL, the last through
// the condition grammar with its values bound ("?N" numbered after binds).
std::string NarrowingCriteria(const Request& filter, std::vector<Value>& binds)
{
    std::string where;
    std::string statuses;
    // Items of the STATUSY list and single STATUS children are gathered into one IN list, so a
    // client passes with any of them.
    std::vector<std::string> wanted = filter.childList("STATUSY", "STATUS");
    for (const Request& status : filter.children("STATUS"))
        wanted.push_back(status.attr("WARTOSC"));
    for (const std::string& status : wanted)
    {
        // The value is appended before its number is written, because SQL parameters count from 1
        // and the new size is then the number. With one bind present, statuses 3 and 6 give
        // "k.STATUS IN (?2,?3)".
        binds.push_back(Value(TextToInt(status)));
        statuses += (statuses.empty() ? "?" : ",?") + std::to_string(binds.size());
    }
    if (!statuses.empty())
        where += " AND k.STATUS IN (" + statuses + ")";
    if (filter.child("OKRES").valid())
    {
        binds.push_back(Value(TextToInt(filter.childValue("OKRES"))));
        where += " AND k.ID_OKRES = ?" + std::to_string(binds.size());
    }
    where += LearnerConditionsSql(filter.children("WARUNEK_SQL"), binds);
    // Empty, or a text that starts with " AND ", so the caller can append it to its conditions
    // without looking.
    return where;
}
} // namespace SZK_LOCAL

// TRANSAKCJA TYP="KLIENT_LISTA" [DANE_GRUPY="1"] [Z_WIDOKU="1"] [FORMAT="HTML"] with FILTR
// (PESEL, ID_OSOBA, DATA_URODZENIA exact; _NAZWISKO, _IMIE whole values in
// any letter case, an empty one finding only empty ones; ID_OSOBA_LISTA a
// comma list of ids; GRUPA an element and the groups below it), narrowed by
// STATUS/STATUSY, OKRES and WARUNEK_SQL, POLA and an empty WARUNEK: the
// person clients found.
Answer KlientListaByFilter(Context& ctx, const Request& req)
{
    const Request filter = req.child("FILTR");
    // A filled WARUNEK is refused rather than passed over, since a list made without it could hold
    // more persons than were asked for.
    if (!req.childValue("WARUNEK").empty())
        throw EngineError(kMsgNoCondition);
    std::string where;
    std::vector<Value> binds;
    // The condition must hold one '#', which marks where the parameter goes; without it the
    // replace throws. PESEL followed by ID_OSOBA gives " AND o.PESEL = ?1 AND o.ID_OSOBA = ?2".
    const auto add = [&](const std::string& condition, Value value)
    {
        binds.push_back(std::move(value));
        std::string c = condition;
        c.replace(c.find('#'), 1, "?" + std::to_string(binds.size()));
        where += " AND " + c;
    };
    if (filter.valid())
    {
        // The element's presence decides, not its content: an empty PESEL still adds the condition
        // and looks for persons whose PESEL is empty.
        if (filter.child("PESEL").valid())
            add("o.PESEL = #", Value(filter.childValue("PESEL")));
        if (filter.child("ID_OSOBA").valid())
            add("o.ID_OSOBA = #", Value(TextToInt(filter.childValue("ID_OSOBA"))));
        if (filter.child("DATA_URODZENIA").valid())
        {
            // A text that is no valid day is compared as typed, so the criterion stays in force
            // instead of silently widening the list. The column is cut to ten characters, the
            // length of YYYY-MM-DD, so that a time after the day does not matter.
            const std::optional<std::string> day = DayToIso(filter.childValue("DATA_URODZENIA"));
            add("substr(o.DATA_URODZENIA, 1, 10) = #",
                Value(day ? *day : filter.childValue("DATA_URODZENIA")));
        }
        if (filter.child("_NAZWISKO").valid())
            add("upper(o.NAZWISKO) = upper(#)", Value(filter.childValue("_NAZWISKO")));
        if (filter.child("_IMIE").valid())
            add("upper(o.IMIE) = upper(#)", Value(filter.childValue("_IMIE")));
        // UNION, unlike UNION ALL, drops ids already found, so the walk down the groups ends even
        // if WYZEJ forms a loop.
        if (filter.child("GRUPA").valid())
        {
            // The element and the groups below it.
            binds.push_back(Value(TextToInt(filter.childValue("GRUPA"))));
            where += " AND k.ID_KATEGORIA IN (WITH RECURSIVE sub(ID) AS (SELECT CAST(?" +
                     std::to_string(binds.size()) +
                     " AS BIGINT) UNION SELECT c.ID_KATEGORIA FROM KATEGORIA c JOIN sub ON c.WYZEJ = sub.ID) "
                     "SELECT ID FROM sub)";
        }
        if (filter.child("ID_OSOBA_LISTA").valid())
        {
            std::string ids;
            std::size_t count = 0;
            const std::string text = filter.childValue("ID_OSOBA_LISTA");
            // With "7,12" the pieces start at 0 and 2, and from becomes 5, past the size of 4,
            // which ends the loop. The "<=" lets an empty text, or the end after a last comma, go
            // to the parser as an empty piece. The body thus runs at least once and the IN list is
            // never empty.
            for (std::size_t from = 0; from <= text.size();)
            {
                std::size_t comma = text.find(',', from);
                if (comma == std::string::npos)
                    comma = text.size();
                std::int64_t id = 0;
                // The count goes up only for a piece that parsed, and the 1001st id fails the
                // whole request rather than being cut off.
                if (!ParseStrictInteger(std::string_view(text).substr(from, comma - from), id) ||
                    ++count > kMaxListedPersons)
                    throw EngineError(kMsgBadList);
                binds.push_back(Value(id));
                ids += (ids.empty() ? "?" : ",?") + std::to_string(binds.size());
                from = comma + 1;
            }
            where += " AND o.ID_OSOBA IN (" + ids + ")";
        }
    }
    // This test must stay ahead of NarrowingCriteria, which adds binds too. After it, a STATUS or
    // an OKRES alone would count as a criterion and list every person client it fits.
    if (binds.empty())
        throw EngineError(kMsgNoCriterion);
    if (filter.valid())
        where += SZK_LOCAL::NarrowingCriteria(filter, binds);
    // Z_WIDOKU="1": each client's admission day as DATA_WPISU, the person's
    // citizenship and the additional data, dictionary values as their texts.
    const bool withView = req.attr("Z_WIDOKU") == "1";
    std::string viewColumns;
    std::string viewJoin;
    if (withView)
    {
        // The citizenship is a subselect and not a join, so it cannot multiply the rows; coalesce
        // turns a missing entry into an empty text.
        viewColumns = ", k.DATA1 AS DATA_WPISU, coalesce((SELECT c.WARTOSC_TEKST FROM PARAMETR c WHERE "
                      "c.ID_PARAMETR = o.OBYWATELSTWO AND c.GRUPA = 'OBYWATELSTWO'), '') AS OBYWATELSTWO";
        // SW_WKU gives "coalesce(d.SW_WKU, '') AS SW_WKU" and ZASW_LEKARZ the same with 0.
        // ZAMIESZKANIE, a dictionary field, gives a subselect of the PARAMETR text whose id it
        // holds.
        for (const ViewField& f : kViewFields)
            viewColumns += f.dictionary
                               ? std::string(", coalesce((SELECT p.WARTOSC_TEKST FROM PARAMETR p WHERE "
                                             "p.ID_PARAMETR = d.") +
                                     f.name + "), '') AS " + f.name
                               : std::string(", coalesce(d.") + f.name + ", " + (f.number ? "0" : "''") +
                                     ") AS " + f.name;
        // The left join keeps clients without additional data, and max(ID_DANE_DOD) takes a single
        // record where there are several, so each client stays one row.
        viewJoin =
            " LEFT JOIN DANE_DOD d ON d.ID_DANE_DOD = (SELECT max(x.ID_DANE_DOD) FROM DANE_DOD x WHERE "
            "x.ID_KLIENT = k.ID_KLIENT)";
    }
    // Clients of TYP 2 are left out because their ID_DANE points to DANE_FIRMA and not to OSOBA,
    // so the join would pair them with unrelated persons. ID_KLIENT at the end of the order keeps
    // persons of the same name in a fixed sequence.
    Query q(
        ctx,
        "SELECT k.ID_KLIENT AS ID_KLIENT, k.TYP AS TYP, k.STATUS AS STATUS, k.ID_KATEGORIA AS ID_KATEGORIA, "
        "o.ID_OSOBA AS ID_OSOBA, o.NAZWISKO AS NAZWISKO, o.IMIE AS IMIE, o.PESEL AS PESEL, "
        "o.DATA_URODZENIA AS DATA_URODZENIA, k.INDEKS3 AS INDEKS3, (SELECT n.OPIS FROM NABOR n WHERE "
        "n.ID_OKRES = k.ID_OKRES) AS NABOR, o.A_KOD AS A_KOD, o.A_ULICA AS A_ULICA, o.A_MIEJSCOWOSC AS "
        "A_MIEJSCOWOSC" +
            viewColumns + " FROM KLIENT k JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE" + viewJoin +
            " WHERE k.TYP <> 2" + where + " ORDER BY o.NAZWISKO COLLATE PL, o.IMIE COLLATE PL, k.ID_KLIENT");
    // The numbers written into the conditions are places in this vector, so binds may only be
    // appended to, never reordered.
    q.bindAll(binds);
    const bool withGroup = req.attr("DANE_GRUPY") == "1";
    const bool dayFirst = OperatorWritesDayFirst(ctx);
    // The cells of each row below follow this order, and the HTML table reads them by index, so a
    // column moved here must be moved there as well.
    std::vector<Column> columns{{"ID_KLIENT", kTypeInteger},
                                {"NAZWISKO"},
                                {"IMIE"},
                                {"PESEL"},
                                {"DATA_URODZENIA"},
                                {"STATUS_SL"},
                                {"A_KOD"},
                                {"A_ULICA"},
                                {"A_MIEJSCOWOSC"},
                                {"ID_OSOBA", kTypeInteger},
                                {"INDEKS3"},
                                {"NABOR"}};
    // SCIEZKA has to follow the twelve fixed columns directly, because the HTML table reads it as
    // r[12]; the view's columns come after it.
    if (withGroup)
        columns.push_back({"SCIEZKA"});
    if (withView)
    {
        columns.push_back({"DATA_WPISU"});
        columns.push_back({"OBYWATELSTWO"});
        for (const ViewField& f : kViewFields)
            columns.push_back({f.name});
    }
    // An operator who reads not every kind lists the persons he reads; of
    // another he is told only that she is there, with what he typed, and
    // only when he typed who she is (her PESEL or her names) with no status,
    // period or condition that could probe.
    const bool masked = !ReadsEveryKind(ctx);
    // Only a filled element counts as typed. An empty one still filters the list but tells nothing
    // about who is sought.
    const auto typed = [&filter](const char* element)
    { return filter.valid() && !filter.childValue(element).empty(); };
    const bool typedPesel = typed("PESEL"), typedBirth = typed("DATA_URODZENIA"),
               typedNames = typed("_NAZWISKO") && typed("_IMIE");
    bool narrowed = false;
    if (filter.valid())
    {
        narrowed = filter.child("STATUSY").valid() || filter.child("STATUS").valid() ||
                   filter.child("OKRES").valid();
        // Blank conditions are not counted, just as LearnerConditionsSql skips them, while STATUS,
        // STATUSY and OKRES count by their presence alone.
        for (const Request& cond : filter.children("WARUNEK_SQL"))
            narrowed = narrowed || cond.attr("WARTOSC").find_first_not_of(' ') != std::string::npos;
    }
    const bool identified = (typedPesel || typedNames) && !narrowed;
    // Lives across the whole loop because a person with several clients comes up once for each of
    // them.
    std::map<std::int64_t, bool> readable; // person, whether the operator reads her
    std::vector<Row> rows;
    // Runs parallel to rows: both grow together at the end of the loop, and rows[i] takes its link
    // from kinds[i].
    std::vector<std::int64_t> kinds;
    while (q.step())
    {
        bool open = true;
        if (masked)
        {
            // A person the operator may not read is dropped unless the request identified her;
            // then the row stays, with most cells blanked by shown.
            open = MayReadPerson(ctx, q.integer("ID_OSOBA"), readable);
            if (!open && !identified)
                continue;
        }
        // Passes a value when the person is open or the operator typed that very criterion. For a
        // closed person found by PESEL alone, the row holds ID_KLIENT, ID_OSOBA and the PESEL, and
        // the other cells are empty.
        const auto shown = [open](bool typed, std::string value)
        { return open || typed ? value : std::string(); };
        Row row{std::to_string(q.integer("ID_KLIENT")),
                shown(typedNames, q.text("NAZWISKO")),
                shown(typedNames, q.text("IMIE")),
                shown(typedPesel, q.text("PESEL")),
                shown(typedBirth, DayText(q.text("DATA_URODZENIA"), dayFirst)),
                shown(false, LearnerStatusName(q.integer("STATUS"))),
                shown(false, q.text("A_KOD")),
                shown(false, q.text("A_ULICA")),
                shown(false, q.text("A_MIEJSCOWOSC")),
                std::to_string(q.integer("ID_OSOBA")),
                shown(false, q.text("INDEKS3")),
                shown(false, q.text("NABOR"))};
        // A plain choice instead of shown, whose arguments are worked out before the call: the
        // path is looked up only for an open person.
        if (withGroup)
            row.push_back(open ? CategoryPathText(ctx, q.integer("ID_KATEGORIA")) : std::string());
        if (withView)
        {
            row.push_back(shown(false, q.text("DATA_WPISU")));
            row.push_back(shown(false, q.text("OBYWATELSTWO")));
            for (const ViewField& f : kViewFields)
                row.push_back(shown(false, q.text(f.name)));
        }
        rows.push_back(std::move(row));
        // Kind 0 stands for a closed person. PersonLinkName answers it with its default link, so
        // the link does not give the real kind away.
        kinds.push_back(open ? q.integer("TYP") : 0);
    }
    // The view's columns appear in the table answer only; the HTML page below has fixed columns
    // and, on request, the group.
    if (req.attr("FORMAT") != "HTML")
        return Answer::Table(columns, rows);
    std::string body = "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\"><tr><th>Lp.</th>"
                       "<th>Nazwisko i imię</th><th>PESEL</th><th>Data urodzenia</th><th>Status</th>";
    body += withGroup ? "<th>Grupa</th></tr>\r\n" : "</tr>\r\n";
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        // r[0] goes into the link without HtmlEscape because it was made by std::to_string from an
        // integer; the texts from the database are escaped.
        const Row& r = rows[i];
        body += "<tr><td>" + std::to_string(i + 1) + "</td><td><a href=\"" + PersonLinkName(kinds[i]) +
                "?ID_KLIENT=" + r[0] + "\">" + HtmlEscape(r[1] + " " + r[2]) + "</a></td><td>" +
                HtmlEscape(r[3]) + "</td><td>" + HtmlEscape(r[4]) + "</td><td>" + HtmlEscape(r[5]) + "</td>";
        body += withGroup ? "<td>" + HtmlEscape(r[12]) + "</td></tr>\r\n" : "</tr>\r\n";
    }
    body += "</table>";
    return Answer::Html(HtmlPage("Lista osób", body));
}

// PELNE_DANE TYP_AKCJI="DANE_WIDOK" ID_KLIENT: the person's identifying data,
// the citizenship as its dictionary names it.
Answer PelneDaneWidok(Context& ctx, const Request& req)
{
    // Comes before the query, so the person's data is not read until the operator's right to this
    // client has been checked.
    RequireClientKindRead(ctx, req.attrInt("ID_KLIENT"));
    // The GRUPA test belongs to the join's ON part. In WHERE it would drop each person whose
    // citizenship has no dictionary entry, instead of showing it empty.
    Query q(ctx,
            "SELECT o.PESEL AS PESEL, o.NAZWISKO AS NAZWISKO, o.IMIE AS IMIE, o.DATA_URODZENIA AS "
            "DATA_URODZENIA, coalesce(c.WARTOSC_TEKST, '') AS OBYWATELSTWO FROM KLIENT k JOIN OSOBA o ON "
            "o.ID_OSOBA = k.ID_DANE LEFT JOIN PARAMETR c ON c.ID_PARAMETR = o.OBYWATELSTWO AND c.GRUPA = "
            "'OBYWATELSTWO' WHERE k.ID_KLIENT = ? AND k.TYP <> 2");
    q.bind(1, req.attrInt("ID_KLIENT"));
    // An unknown id and a client of TYP 2 end alike here, as not found.
    if (!q.step())
        throw EngineError(kMsgNotFound);
    return Answer::Record({{"PESEL", q.text("PESEL")},
                           {"NAZWISKO", q.text("NAZWISKO")},
                           {"IMIE", q.text("IMIE")},
                           {"DATA_URODZENIA", DayForOperator(ctx, q.text("DATA_URODZENIA"))},
                           {"OBYWATELSTWO", q.text("OBYWATELSTWO")}},
                          "PELNE_DANE");
}

// Only the short view is registered here. KLIENT_LISTA is registered with the person searches,
// whose handler calls PersonListByFilter when IsPersonListByFilter says so.
const Handler kHandlers[] = {
    {"PELNE_DANE", "DANE_WIDOK", &PelneDaneWidok,
     kRead | RightOf(kRightPupilMerge, kRightWardMerge, kRightGuardianMerge)},
};

// Has to stand after kHandlers, as objects of one source file are initialised in the order of
// their definition.
const Registrar kRegistrar(kHandlers);

} // namespace

Answer PersonListByFilter(Context& ctx, const Request& req)
{
    return KlientListaByFilter(ctx, req);
}

// Used by the list above and by the learner search, so its text may rely only on the aliases o and
// k, which both queries have. The values are appended to the caller's binds.
std::string LearnerConditionsSql(const std::vector<Request>& conditions, std::vector<Value>& binds)
{
    std::string where;
    // Made for the first condition: most searches send none.
    std::optional<ColumnSet> columns;
    for (const Request& cond : conditions)
    {
        const std::string text = cond.attr("WARTOSC");
        if (text.find_first_not_of(' ') == std::string::npos)
            continue;
        if (!columns)
            columns = SZK_LOCAL::ConditionColumns();
        SqlFragment f = ParseCondition(text, *columns);
        // The parser's plain "?" marks are renumbered after the binds already there: with two
        // present, "o.PESEL = ? AND k.TYP = ?" becomes "o.PESEL = ?3 AND k.TYP = ?4". Every "?"
        // must have its value in f.binds, in the same order. The brackets put around the result
        // keep an OR inside it from loosening the other criteria.
        std::string numbered;
        std::size_t next = 0;
        for (char c : f.sql)
        {
            if (c != '?')
            {
                numbered += c;
                continue;
            }
            binds.push_back(f.binds[next++]);
            numbered += "?" + std::to_string(binds.size());
        }
        where += " AND (" + numbered + ")";
    }
    return where;
}

bool IsPersonListByFilter(const Request& req)
{
    const Request filter = req.child("FILTR");
    // Any FORMAT attribute brings the request here, whatever its value, although only "HTML"
    // changes the form of the answer.
    if (req.has("FORMAT") || req.attr("Z_WIDOKU") == "1")
        return true;
    // Without FILTR the criteria stand directly in the request, a form that only the duplicate
    // search reads.
    if (!filter.valid())
        return false;
    // The presence of either element is enough, even an empty one; the duplicate search does not
    // read these two and would ignore them.
    for (const char* name : {"GRUPA", "ID_OSOBA_LISTA"})
        if (filter.child(name).valid())
            return true;
    return false;
}

} // namespace szk::engine
