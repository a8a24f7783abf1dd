// A pupil's matura declaration: one per pupil, read, written and shown as
// a page, and the declarations of a category as a page.
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"

#include <cstdint>
#include <string>
#include <vector>

namespace szk::engine
{

namespace
{

// Reads, writes and shows matura declarations, stored one row per pupil in SZK_DEKL_MATURA. Three
// tables of field names (numbers, texts, days) drive the work: the same names are request
// attributes, database columns and answer fields. Dane answers the stored row for a form; Nowa
// inserts a bare row and Edytuj finds an existing one, and both then fill it through Update, which
// takes its checked values from DeclarationValues. HDane and HLista turn the stored codes into
// words and answer HTML pages. The handler table at the end binds command names to these
// functions.
constexpr const char* kMsgNoDeclaration = "Nie znaleziono deklaracji maturalnej";
constexpr const char* kMsgNotLearner = "Deklaracja maturalna dotyczy tylko uczniów";
// Largest accepted text, compared with std::string::size, so it counts bytes and not letters. A
// text of exactly 4000 still passes.
constexpr std::size_t kMostText = 4000;
// Stops the subgroup recursion in HLista, which would otherwise not end if groups formed a loop
// through WYZEJ.
constexpr int kMaxDepth = 1000;

// Both ends of the range are allowed values: with {"PO_PRZEDMIOT", 0, 10} a 10 is accepted and an
// 11 refused.
struct Bounded
{
    const char* name;
    std::int64_t low, high;
};

// The numbers of a declaration with their ranges (dictionary ids any id).
constexpr Bounded kNumbers[] = {
    {"UO_POLSKI", 0, 1},
    {"UO_J_OBCY", 0, INT64_MAX},
    {"UO_J_OBCY_POZIOM", 0, INT64_MAX},
    {"UD_JEZYK1", 0, INT64_MAX},
    {"UD_JEZYK2", 0, INT64_MAX},
    {"UD_JEZYK3", 0, INT64_MAX},
    {"PO_POLSKI", 0, 1},
    {"PO_POLSKI_POZIOM", 0, INT64_MAX},
    {"PO_JEZYK_ETN_POZIOM", 0, INT64_MAX},
    {"PO_OBCY", 0, 1},
    {"PO_OBCY_POZIOM", 0, INT64_MAX},
    {"PO_PRZEDMIOT", 0, 10},
    {"PO_PRZEDMIOT_POZIOM", 0, INT64_MAX},
    {"PD_PRZEDMIOT1", 0, 17},
    {"PD_PRZEDMIOT2", 0, 17},
    {"PD_PRZEDMIOT3", 0, 17},
};
// A name added here is checked, saved, selected and returned without further code, but it has to
// exist as a column of SZK_DEKL_MATURA. The pages don't follow this table: DeclarationLines and
// HLista name their fields themselves.
constexpr const char* kTexts[] = {"UO_J_MN_NAROD", "UD_JEZYK_ETN",      "PO_J_PRZEDMIOT",
                                  "PD_J_ETN",      "PD_ZOV_SRODOWISKO", "PD_ZOV_PROGRAMY",
                                  "PD_ZOV_JEZYK",  "TEMAT_POLSKI",      "TEMAT_ETN"};
constexpr const char* kDays[] = {"DATA_WYPELNIENIA", "DATA_ZLOZENIA"};

// The written compulsory subject (PO_PRZEDMIOT 1..10) and the additional
// ones (PD_PRZEDMIOTn 1..17), as the pages name them.
constexpr const char* kCompulsory[] = {
    "",       "biologia",  "fizyka i astronomia", "historia",   "historia sztuki", "wiedza o społ.",
    "chemia", "geografia", "historia muzyki",     "matematyka", "wiedza o tańcu"};
// Indexed directly by the stored code, so the order is part of the data format. Entries 9, 12, 15
// and 17 are all "język"; DeclarationLines tells them apart by code and adds which language is
// meant.
constexpr const char* kAdditional[] = {"",
                                       "biologia",
                                       "historia sztuki",
                                       "jęz.grecki i kultura antyczna",
                                       "chemia",
                                       "matematyka",
                                       "jęz. łaciński i kultura antyczna",
                                       "fizyka i astronomia",
                                       "wiedza o społeczeństwie",
                                       "język",
                                       "geografia",
                                       "wiedza o tańcu",
                                       "język",
                                       "historia",
                                       "informatyka",
                                       "język",
                                       "historia muzyki",
                                       "język"};

// Reads one numeric field. An empty or blank value counts as 0, which the pages treat as not
// chosen; anything else must be a strict integer within the bounds, or the request is refused with
// the field's name.
std::int64_t Number(const Request& req, const Bounded& b)
{
    const std::string text = req.attr(b.name);
    if (text.find_first_not_of(' ') == std::string::npos)
        return 0;
    std::int64_t v = 0;
    // The bounds are tested after a successful parse only, so v holds a parsed number when it is
    // compared. For PD_PRZEDMIOT1, "17" passes, while "18" and "-1" throw.
    if (!ParseStrictInteger(text, v) || v < b.low || v > b.high)
        throw EngineError(std::string("Niepoprawna wartość pola ") + b.name);
    return v;
}

// The columns and values of a declaration write, checked.
std::vector<std::pair<std::string, Value>> DeclarationValues(const Request& req)
{
    std::vector<std::pair<std::string, Value>> out;
    // STATUS stays outside kNumbers because it is written only when the request carries it;
    // otherwise the row keeps its status, which for a new declaration is the 1 that Nowa inserted.
    // The fields below are written on every save.
    if (req.has("STATUS"))
        out.emplace_back("STATUS", Value(Number(req, {"STATUS", 0, INT64_MAX})));
    for (const Bounded& b : kNumbers)
        out.emplace_back(b.name, Value(Number(req, b)));
    for (const char* name : kTexts)
    {
        std::string text = req.attr(name);
        if (text.size() > kMostText)
            throw EngineError(std::string("Zbyt długi tekst pola ") + name);
        out.emplace_back(name, Value(std::move(text)));
    }
    for (const char* name : kDays)
    {
        const std::string text = req.attr(name);
        std::string day;
        // A day left as an unfilled mask, such as "__-__-____", holds nothing but spaces,
        // underscores and hyphens. It is stored as an empty string instead of being refused as a
        // bad date.
        if (text.find_first_not_of(" _-") != std::string::npos)
        {
            const auto iso = DayToIso(text);
            if (!iso)
                throw EngineError(std::string("Niepoprawna data pola ") + name);
            day = *iso;
        }
        out.emplace_back(name, Value(day));
    }
    return out;
}

// Throws unless the client exists and its TYP is one of the learner kinds. An id of 0 or less is
// refused without running the query.
void RequireLearner(Context& ctx, std::int64_t client)
{
    Query q(ctx, "SELECT 1 FROM KLIENT WHERE ID_KLIENT = ? AND TYP IN (" + KindSqlList(kLearnerKinds) + ")");
    q.bind(1, client);
    if (client <= 0 || !q.step())
        throw EngineError(kMsgNotLearner);
}

// Returns 0 when the pupil has no declaration. Dane and Nowa both use that 0 as the sign of
// absence.
std::int64_t DeclarationOf(Context& ctx, std::int64_t client)
{
    Query q(ctx, "SELECT ID_DEKL_MATURA FROM SZK_DEKL_MATURA WHERE ID_KLIENT = ?");
    q.bind(1, client);
    return q.step() ? q.integer(0) : 0;
}

// Overwrites the declaration's fields with the request's values and stamps the time and the
// operator. ID_KLIENT is not among the columns, so a save can't move a declaration to another
// pupil. All values are checked before the statement is built, so a refused field leaves the row
// as it was.
void Update(Context& ctx, std::int64_t id, const Request& req)
{
    const auto values = DeclarationValues(req);
    std::string set;
    // Column names come from the constant tables, not from the request, so they can be joined into
    // the SQL; the values are bound. The list is never empty, which the comma before DATA_WPISU
    // depends on.
    for (const auto& [name, value] : values)
        set += (set.empty() ? "" : ", ") + name + " = ?";
    Query q(ctx,
            "UPDATE SZK_DEKL_MATURA SET " + set + ", DATA_WPISU = ?, WPISAL = ? WHERE ID_DEKL_MATURA = ?");
    int i = 1;
    for (const auto& [name, value] : values)
        q.bind(i++, value);
    // After the loop i is the first free parameter. With STATUS sent there are 1 + 16 + 9 + 2 = 28
    // values, so the time, the operator and the id take 29, 30 and 31; without it they take 28, 29
    // and 30.
    q.bind(i, NowText()).bind(i + 1, ctx.session().operatorId).bind(i + 2, id).exec();
}

// The select list shared by Dane and HDane. Dane answers the columns in this order, and its record
// for a pupil without a declaration repeats the same order by hand, so change both together.
std::string StoredColumns()
{
    std::string cols = "ID_DEKL_MATURA, ID_KLIENT, STATUS, ZMIANA_NR";
    for (const Bounded& b : kNumbers)
        cols += std::string(", ") + b.name;
    for (const char* name : kTexts)
        cols += std::string(", ") + name;
    for (const char* name : kDays)
        cols += std::string(", ") + name;
    return cols;
}

// DEKL_MATURA_DANE ID_DEKL_MATURA ID_KLIENT: the declaration, or with id 0
// the pupil's (ID_DEKL_MATURA 0 and the pupil when there is none); days in
// the operator's format.
Answer Dane(Context& ctx, const Request& req)
{
    std::int64_t id = req.attrInt("ID_DEKL_MATURA");
    const std::int64_t client = req.attrInt("ID_KLIENT");
    // ID_KLIENT matters only when no declaration id is given; a given id is looked up as it is and
    // not compared with the pupil.
    if (id == 0)
        id = DeclarationOf(ctx, client);
    Fields f;
    // No declaration is not an error here: the form gets a full record of zeros and empty texts to
    // start from, and ID_DEKL_MATURA 0 tells it that nothing is stored yet.
    if (id == 0)
    {
        f.emplace_back("ID_DEKL_MATURA", "0");
        f.emplace_back("ID_KLIENT", std::to_string(client));
        f.emplace_back("STATUS", "0");
        f.emplace_back("ZMIANA_NR", "0");
        for (const Bounded& b : kNumbers)
            f.emplace_back(b.name, "0");
        for (const char* name : kTexts)
            f.emplace_back(name, "");
        for (const char* name : kDays)
            f.emplace_back(name, "");
        return Answer::Record(f, "DEKL_MATURA");
    }
    Query q(ctx, "SELECT " + StoredColumns() + " FROM SZK_DEKL_MATURA WHERE ID_DEKL_MATURA = ?");
    q.bind(1, id);
    if (!q.step())
        throw EngineError(kMsgNoDeclaration);
    for (int i = 0; i < q.columns(); ++i)
        f.emplace_back(CanonicalName(q.name(i)), q.text(i));
    // Days are stored as ISO text and converted only on the way out. The test names both entries
    // of kDays, so a third day field would need adding here too.
    for (auto& [name, value] : f)
        if (name == kDays[0] || name == kDays[1])
            value = DayForOperator(ctx, value);
    return Answer::Record(f, "DEKL_MATURA");
}

// DEKL_MATURA_NOWA ID_KLIENT ...: the pupil's declaration. A pupil keeps
// one: when another workstation wrote it after the form read none, the
// form reads it again. Answers its id.
Answer Nowa(Context& ctx, const Request& req)
{
    RequireOperatorRight(ctx, kRightMaturaDeclaration);
    const std::int64_t client = req.attrInt("ID_KLIENT");
    RequireLearner(ctx, client);
    // Keeps the rule of one declaration per pupil. The insert must stay behind this check, because
    // DeclarationOf and HDane read a single row for a pupil.
    if (DeclarationOf(ctx, client) != 0)
        throw EngineError(kMsgChangedByAnother);
    // The row starts with just the pupil and status 1, and Update fills in the rest. Update may
    // still refuse a value after this insert, so the command has to run in a transaction for a
    // refusal to leave no row behind.
    Query add(ctx, "INSERT INTO SZK_DEKL_MATURA (ID_KLIENT, STATUS) VALUES (?, 1)");
    add.bind(1, client).exec();
    const std::int64_t id = ctx.db().lastInsertId();
    Update(ctx, id, req);
    return Answer::Id(id);
}

// DEKL_MATURA_EDYTUJ ID_DEKL_MATURA [ID_KLIENT] ...: the declaration keeps
// its pupil.
Answer Edytuj(Context& ctx, const Request& req)
{
    RequireOperatorRight(ctx, kRightMaturaDeclaration);
    const std::int64_t id = req.attrInt("ID_DEKL_MATURA");
    Query q(ctx, "SELECT ID_KLIENT FROM SZK_DEKL_MATURA WHERE ID_DEKL_MATURA = ?");
    q.bind(1, id);
    if (!q.step())
        throw EngineError(kMsgNoDeclaration);
    // ID_KLIENT is optional, but when sent it must match the stored pupil. This stops a form
    // opened for one pupil from saving over another's declaration.
    if (req.has("ID_KLIENT") && req.attrInt("ID_KLIENT") != q.integer(0))
        throw EngineError("Deklaracja należy do innej osoby");
    Update(ctx, id, req);
    return Answer::Ok();
}

// The text of a dictionary entry. Id 0 gives an empty text, and an id without a PARAMETR row is
// shown as its number, so a lost entry stays visible on the page.
std::string DictionaryText(Context& ctx, std::int64_t id)
{
    if (id == 0)
        return {};
    Query q(ctx, "SELECT WARTOSC_TEKST FROM PARAMETR WHERE ID_PARAMETR = ?");
    q.bind(1, id);
    return q.step() ? q.text(0) : std::to_string(id);
}

// The name of a learner (the declarations' rights name no other person).
std::string PupilName(Context& ctx, std::int64_t client)
{
    Query q(ctx, "SELECT o.NAZWISKO, o.IMIE FROM KLIENT k JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE WHERE "
                 "k.ID_KLIENT = ? AND k.TYP IN (" +
                     KindSqlList(kLearnerKinds) + ")");
    q.bind(1, client);
    return q.step() ? q.text(0) + " " + q.text(1) : std::string();
}

// One declaration's lines (label, value) as a page shows them.
std::vector<Row> DeclarationLines(Context& ctx, Query& d)
{
    auto dict = [&](const char* name) { return DictionaryText(ctx, d.integer(name)); };
    auto additional = [&](const char* name) -> std::string
    {
        const std::int64_t n = d.integer(name);
        if (n <= 0 || n > 17)
            return {};
        std::string text = kAdditional[n];
        // The code, not the column it stands in, picks the language field. PD_PRZEDMIOT1 = 12
        // gives "język" and the text of UD_JEZYK2; 17 takes the free text of PD_J_ETN instead of a
        // dictionary entry.
        if (n == 9 || n == 12 || n == 15)
            text += " " + dict(n == 9 ? "UD_JEZYK1" : n == 12 ? "UD_JEZYK2" : "UD_JEZYK3");
        else if (n == 17)
            text += " " + d.text("PD_J_ETN");
        return text;
    };
    const std::int64_t chosen = d.integer("PO_PRZEDMIOT");
    const bool dayFirst = OperatorWritesDayFirst(ctx);
    // UO_POLSKI, PO_POLSKI and PO_OBCY are yes/no flags; a written part whose flag is 0 shows an
    // empty value even if its level is stored. The written foreign language is taken from
    // UO_J_OBCY, the same field as the oral one, and only its level, PO_OBCY_POZIOM, is separate.
    return {
        {"Część ustna - język polski", d.integer("UO_POLSKI") ? "tak" : "nie"},
        {"Część ustna - język mniejszości narodowej", d.text("UO_J_MN_NAROD")},
        {"Część ustna - język obcy", dict("UO_J_OBCY") + " " + dict("UO_J_OBCY_POZIOM")},
        {"Część ustna - przedmioty dodatkowe", dict("UD_JEZYK1") + " " + dict("UD_JEZYK2") + " " +
                                                   dict("UD_JEZYK3") + " " + d.text("UD_JEZYK_ETN")},
        {"Część pisemna - język polski", d.integer("PO_POLSKI") ? dict("PO_POLSKI_POZIOM") : std::string()},
        {"Część pisemna - język mniejszości narodowej", dict("PO_JEZYK_ETN_POZIOM")},
        {"Część pisemna - język obcy",
         d.integer("PO_OBCY") ? dict("UO_J_OBCY") + " " + dict("PO_OBCY_POZIOM") : std::string()},
        {"Część pisemna - przedmiot wybrany",
         (chosen > 0 && chosen <= 10 ? std::string(kCompulsory[chosen]) : std::string()) + " " +
             dict("PO_PRZEDMIOT_POZIOM") + " " + d.text("PO_J_PRZEDMIOT")},
        {"Część pisemna - przedmioty dodatkowe",
         additional("PD_PRZEDMIOT1") + " " + additional("PD_PRZEDMIOT2") + " " + additional("PD_PRZEDMIOT3")},
        {"Informatyka",
         d.text("PD_ZOV_SRODOWISKO") + " " + d.text("PD_ZOV_PROGRAMY") + " " + d.text("PD_ZOV_JEZYK")},
        {"Temat - język polski", d.text("TEMAT_POLSKI")},
        {"Temat - język mniejszości narodowej", d.text("TEMAT_ETN")},
        {"Data wypełnienia deklaracji", DayText(d.text("DATA_WYPELNIENIA"), dayFirst)},
        {"Data złożenia deklaracji", DayText(d.text("DATA_ZLOZENIA"), dayFirst)},
    };
}

// DEKL_MATURA_HDANE ID_KLIENT: the pupil's declaration as a page.
Answer HDane(Context& ctx, const Request& req)
{
    const std::int64_t client = req.attrInt("ID_KLIENT");
    const std::string title = "Deklaracja maturalna";
    // The name is empty for a client who isn't a learner, and the page is still answered.
    std::string body = "<p>" + HtmlEscape(PupilName(ctx, client)) + "</p>";
    Query d(ctx, "SELECT " + StoredColumns() + " FROM SZK_DEKL_MATURA WHERE ID_KLIENT = ?");
    d.bind(1, client);
    if (d.step())
        body += HtmlTable({{"Pozycja"}, {"Wybór"}}, DeclarationLines(ctx, d));
    else
        body += "<p>Brak deklaracji maturalnej</p>";
    return Answer::Html(HtmlPage(title, body));
}

// DEKL_MATURA_HLISTA ID_KATEGORIA (0: every pupil): the declarations of
// the learners of the group and its subgroups as a page.
Answer HLista(Context& ctx, const Request& req)
{
    const std::int64_t root = req.attrInt("ID_KATEGORIA");
    std::string sql =
        "SELECT d.ID_KLIENT AS ID_KLIENT, o.NAZWISKO AS NAZWISKO, o.IMIE AS IMIE, k.ID_KATEGORIA AS "
        "GRUPA, d.PO_PRZEDMIOT AS PO_PRZEDMIOT, d.PD_PRZEDMIOT1 AS PD_PRZEDMIOT1, d.PD_PRZEDMIOT2 AS "
        "PD_PRZEDMIOT2, d.PD_PRZEDMIOT3 AS PD_PRZEDMIOT3, d.UO_J_OBCY AS UO_J_OBCY, d.DATA_ZLOZENIA AS "
        "DATA_ZLOZENIA FROM SZK_DEKL_MATURA d JOIN KLIENT k ON k.ID_KLIENT = d.ID_KLIENT JOIN OSOBA o "
        "ON o.ID_OSOBA = k.ID_DANE";
    // Walks from the chosen group down through WYZEJ. UNION ALL keeps repeated ids, so the level
    // bound is what ends a loop, and the <> test skips a group that is its own parent. Repeats do
    // no harm inside IN: each declaration is still listed once.
    if (root != 0)
        sql += " WHERE k.ID_KATEGORIA IN (WITH RECURSIVE sub(ID, LVL) AS (SELECT CAST(?1 AS BIGINT), 0 UNION "
               "ALL "
               "SELECT c.ID_KATEGORIA, sub.LVL + 1 FROM KATEGORIA c JOIN sub ON c.WYZEJ = sub.ID WHERE "
               "c.ID_KATEGORIA <> c.WYZEJ AND sub.LVL < " +
               std::to_string(kMaxDepth) + ") SELECT ID FROM sub)";
    // The client id comes last so that pupils with the same name keep a steady order.
    sql += " ORDER BY o.NAZWISKO COLLATE PL, o.IMIE COLLATE PL, d.ID_KLIENT";
    Query q(ctx, sql);
    // The parameter ?1 exists only when the group condition was added, so this test must match the
    // one above.
    if (root != 0)
        q.bind(1, root);
    const bool dayFirst = OperatorWritesDayFirst(ctx);
    std::vector<Row> rows;
    while (q.step())
    {
        const std::int64_t chosen = q.integer("PO_PRZEDMIOT");
        std::string extra;
        // The list shows bare subject names: codes 1, 0 and 9 give "biologia, język", skipping the
        // empty choice. Which language is meant appears only on the pupil's own page.
        for (const char* name : {"PD_PRZEDMIOT1", "PD_PRZEDMIOT2", "PD_PRZEDMIOT3"})
            if (const std::int64_t n = q.integer(name); n > 0 && n <= 17)
                extra += (extra.empty() ? "" : ", ") + std::string(kAdditional[n]);
        rows.push_back({q.text("NAZWISKO"), q.text("IMIE"), CategoryPathText(ctx, q.integer("GRUPA")),
                        DictionaryText(ctx, q.integer("UO_J_OBCY")),
                        chosen > 0 && chosen <= 10 ? kCompulsory[chosen] : "", extra,
                        DayText(q.text("DATA_ZLOZENIA"), dayFirst)});
    }
    const std::string title = "Deklaracje maturalne";
    std::string body =
        "<p>" + HtmlEscape(root == 0 ? std::string("wszyscy uczniowie") : CategoryPathText(ctx, root)) +
        "</p>";
    body += rows.empty() ? std::string("<p>Brak deklaracji maturalnych</p>")
                         : HtmlTable({{"Nazwisko"},
                                      {"Imię"},
                                      {"Grupa"},
                                      {"Język obcy"},
                                      {"Przedmiot wybrany"},
                                      {"Przedmioty dodatkowe"},
                                      {"Data złożenia"}},
                                     rows);
    return Answer::Html(HtmlPage(title, body));
}

// Only the edit is counted on SZK_DEKL_MATURA, because it changes a row that another operator may
// have saved since it was read; Nowa guards against that itself by refusing a second declaration.
// The pages have wider rights than the form, and HLista has its own set.
const Handler kHandlers[] = {
    {"DEKL_MATURA_DANE", nullptr, &Dane, kRead | RightOf(kRightMaturaDeclaration)},
    {"DEKL_MATURA_NOWA", nullptr, &Nowa, kWrite | RightOf(kRightMaturaDeclaration)},
    {"DEKL_MATURA_EDYTUJ", nullptr, &Edytuj,
     kWrite | Counted(RightOf(kRightMaturaDeclaration), "SZK_DEKL_MATURA")},
    {"DEKL_MATURA_HDANE", nullptr, &HDane,
     kRead | RightOf(kRightMaturaDeclaration, kRightMaturaDeclarationPage)},
    {"DEKL_MATURA_HLISTA", nullptr, &HLista,
     kRead | RightOf(kRightSchoolMaturaDeclarations, kRightGroupMaturaDeclarations,
                     kRightSubgroupsMaturaDeclarations)},
};

// Must stay below kHandlers: objects in one source file are initialised in order, and the
// registrar takes the table when it is constructed.
const Registrar kRegistrar(kHandlers);

} // namespace

} // namespace szk::engine
