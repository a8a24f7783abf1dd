// Cases of a person: one case read, saved (always with the operator of the
// session) and deleted, and the case lists as pages; the page of template 1
// carries the edit and delete links of each case. Typed texts reach the
// pages escaped.
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "people/ClientKindReads.h"

#include <vector>

namespace szk::engine
{

namespace
{

// Counted in characters, not bytes. kMsgLongDescription spells out the same number, so the two
// change together.
constexpr std::size_t kMaxDescriptionChars = 255;
constexpr const char* kMsgBadType = "Niepoprawny typ sprawy";
constexpr const char* kMsgBadState = "Niepoprawny stan sprawy";
constexpr const char* kMsgBadDue = "Niepoprawny termin realizacji";
constexpr const char* kMsgLongDescription = "Opis sprawy może mieć najwyżej 255 znaków";
constexpr const char* kMsgNoPerson = "Nie znaleziono osoby";
constexpr const char* kMsgBadRange = "Data końcowa musi być późniejsza lub taka sama jak data początkowa";

// Counts characters by skipping UTF-8 continuation bytes, those of the form 10xxxxxx. "Opłata"
// takes 7 bytes, because "ł" takes two, and counts as 6. The text is taken to be valid UTF-8; an
// empty one gives 0.
std::size_t Utf8Length(std::string_view text)
{
    std::size_t n = 0;
    for (unsigned char c : text)
        n += (c & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

// A dictionary entry of the group, or 0.
void RequireEntry(Context& ctx, std::int64_t id, const char* group, const char* error)
{
    // 0 stands for nothing chosen and passes without a query, so a case can be saved with no type
    // or no state.
    if (id == 0)
        return;
    // The group is part of the condition, so an existing entry of another group is refused too:
    // the id of a state cannot be stored as a type.
    Query q(ctx, "SELECT 1 FROM PARAMETR WHERE ID_PARAMETR = ? AND GRUPA = ?");
    q.bind(1, id).bind(2, group);
    if (!q.step())
        throw EngineError(error);
}

// An id without a row gives an empty text rather than an error, so the list still shows such a
// case, with an empty cell.
std::string EntryText(Context& ctx, std::int64_t id)
{
    Query q(ctx, "SELECT WARTOSC_TEKST FROM PARAMETR WHERE ID_PARAMETR = ?");
    q.bind(1, id);
    return q.step() ? q.text("WARTOSC_TEKST") : std::string();
}

// What an operator does with a person's cases: the side tree items of her
// kind (a resident's in the boarding house's, anyone else's in the pupils').
enum class CaseUse
{
    Add,
    Manage,
    Read,
};

// Reads the person's kind, then asks for the rights of that kind. Add and Manage each accept a
// single right, while Read accepts any of four, so an operator who may add or manage cases can
// read them as well. Throws kMsgNoRight otherwise.
void RequireCaseRight(Context& ctx, std::int64_t client, CaseUse use)
{
    Query q(ctx, "SELECT TYP FROM KLIENT WHERE ID_KLIENT = ?");
    q.bind(1, client);
    // A person without a row counts as no resident, so the pupils' rights decide.
    const bool resident = q.step() && q.integer(0) == Code(ClientKind::Resident);
    bool allowed = false;
    if (use == CaseUse::Add)
        allowed = OperatorHoldsAnyRight(ctx, {resident ? kRightResidentCaseNew : kRightPupilCaseNew});
    else if (use == CaseUse::Manage)
        allowed = OperatorHoldsAnyRight(ctx, {resident ? kRightResidentCaseManage : kRightPupilCaseManage});
    else if (resident)
        allowed = OperatorHoldsAnyRight(
            ctx, {kRightResidentCaseNew, kRightResidentCaseManage, kRightResidentCaseList, kRightCaseReport});
    else
        allowed = OperatorHoldsAnyRight(
            ctx, {kRightPupilCaseNew, kRightPupilCaseManage, kRightPupilCaseList, kRightCaseReport});
    if (!allowed)
        throw EngineError(kMsgNoRight);
}

// The person a stored case belongs to.
std::int64_t CaseClient(Context& ctx, std::int64_t id)
{
    Query q(ctx, "SELECT ID_KLIENT FROM SPRAWA WHERE ID_SPRAWA = ?");
    q.bind(1, id);
    if (!q.step())
        throw EngineError(kMsgNotFound);
    return q.integer(0);
}

// The checked fields that insert and update share; due is an ISO day, or empty when none was
// typed. ReadValues fills the struct by position, so the order of the fields matters.
struct CaseValues
{
    std::int64_t type = 0, state = 0;
    std::string description, due;
};

// Both writes call this before their statement, so a refused value throws while the stored case is
// still untouched.
CaseValues ReadValues(Context& ctx, const Request& req)
{
    CaseValues v{req.attrInt("TYP"), req.attrInt("STAN"), req.attr("OPIS"), {}};
    RequireEntry(ctx, v.type, "SPRAWA_TYP", kMsgBadType);
    RequireEntry(ctx, v.state, "SPRAWA_STAN", kMsgBadState);
    if (Utf8Length(v.description) > kMaxDescriptionChars)
        throw EngineError(kMsgLongDescription);
    if (!req.attr("TERMIN_REALIZACJI").empty())
    {
        // DayToIso gives no value for a text it cannot read as a day, and that ends the save.
        // Keeping the ISO form lets the list compare and sort due days as plain texts.
        const std::optional<std::string> due = DayToIso(req.attr("TERMIN_REALIZACJI"));
        if (!due)
            throw EngineError(kMsgBadDue);
        v.due = *due;
    }
    return v;
}

// SPRAWA_NOWA ID_KLIENT TYP STAN OPIS TERMIN_REALIZACJI: the operator is the
// session's, whatever the command names.
Answer SprawaNowa(Context& ctx, const Request& req)
{
    const std::int64_t client = ctx.resolveId(req, "ID_KLIENT");
    // RequireCaseRight would judge a missing person as a pupil, so it is settled first that she
    // exists and is not of kind 2.
    Query person(ctx, "SELECT 1 FROM KLIENT WHERE ID_KLIENT = ? AND TYP <> 2");
    person.bind(1, client);
    if (!person.step())
        throw EngineError(kMsgNoPerson);
    RequireCaseRight(ctx, client, CaseUse::Add);
    const CaseValues v = ReadValues(ctx, req);
    Query q(ctx,
            "INSERT INTO SPRAWA (ID_KLIENT, ID_OPERATOR, TYP, STAN, OPIS, TERMIN_REALIZACJI, DATA_WPISU) "
            "VALUES (?, ?, ?, ?, ?, ?, ?)");
    // The bind numbers follow the column list of the INSERT. DATA_WPISU is set here and left alone
    // by SprawaEdytuj, so it keeps the time of the first entry.
    q.bind(1, client)
        .bind(2, ctx.session().operatorId)
        .bind(3, v.type)
        .bind(4, v.state)
        .bind(5, v.description)
        .bind(6, v.due)
        .bind(7, NowText())
        .exec();
    // Read straight after the insert, because another insert on the same connection would replace
    // the value.
    const std::int64_t id = ctx.db().lastInsertId();
    ctx.rememberId("ID_SPRAWA", id);
    return Answer::Id(id);
}

// SPRAWA_EDYTUJ ID_SPRAWA ...: the case keeps its person.
Answer SprawaEdytuj(Context& ctx, const Request& req)
{
    const std::int64_t id = req.attrInt("ID_SPRAWA");
    // The right is judged by the person stored with the case, not by one the request might name.
    RequireCaseRight(ctx, CaseClient(ctx, id), CaseUse::Manage);
    const CaseValues v = ReadValues(ctx, req);
    // All five columns are overwritten, with no look at the stored values, so a command has to
    // carry the unchanged fields too. The operator becomes the one who edited last.
    Query q(ctx, "UPDATE SPRAWA SET ID_OPERATOR = ?, TYP = ?, STAN = ?, OPIS = ?, TERMIN_REALIZACJI = ? "
                 "WHERE ID_SPRAWA = ?");
    q.bind(1, ctx.session().operatorId)
        .bind(2, v.type)
        .bind(3, v.state)
        .bind(4, v.description)
        .bind(5, v.due)
        .bind(6, id)
        .exec();
    ctx.rememberId("ID_SPRAWA", id);
    return Answer::Id(id);
}

// Asks for the same right as an edit. CaseClient throws for an id without a case, so deleting the
// same case twice ends in kMsgNotFound the second time.
Answer SprawaUsun(Context& ctx, const Request& req)
{
    const std::int64_t id = req.attrInt("ID_SPRAWA");
    RequireCaseRight(ctx, CaseClient(ctx, id), CaseUse::Manage);
    Query q(ctx, "DELETE FROM SPRAWA WHERE ID_SPRAWA = ?");
    q.bind(1, id).exec();
    return Answer::Ok();
}

// SPRAWA TYP_AKCJI="ZAPIS" holding SPRAWA_NOWA, SPRAWA_EDYTUJ or SPRAWA_USUN:
// the id of the case saved.
Answer SprawaZapis(Context& ctx, const Request& req)
{
    // Children run in their order and the last answer wins: an id after a save, a plain Ok after
    // SPRAWA_USUN or when there is no child at all. An exception from one child ends the loop
    // before the next.
    Answer last = Answer::Ok();
    for (const Request& child : req.children())
    {
        const std::string_view name = child.name();
        if (name != "SPRAWA_NOWA" && name != "SPRAWA_EDYTUJ" && name != "SPRAWA_USUN")
            throw EngineError("Niepoprawne polecenie w zapisie sprawy");
        last = ctx.run(child);
    }
    return last;
}

// SPRAWA TYP_AKCJI="DANE" ID_SPRAWA: the due day in the operator's format.
Answer SprawaDane(Context& ctx, const Request& req)
{
    Query q(
        ctx,
        "SELECT ID_SPRAWA, ID_KLIENT, ID_OPERATOR, TYP, STAN, OPIS, TERMIN_REALIZACJI, ZMIANA_NR FROM SPRAWA "
        "WHERE ID_SPRAWA = ?");
    q.bind(1, req.attrInt("ID_SPRAWA"));
    // A missing case is told only to an operator who reads every kind; to
    // another it is refused as one of a person he may not read.
    if (!q.step())
        throw EngineError(ReadsEveryKind(ctx) ? kMsgNotFound : kMsgNoRight);
    // The person is known only from the row just read, so the right is checked here, before any of
    // its values go into the answer.
    RequireCaseRight(ctx, q.integer("ID_KLIENT"), CaseUse::Read);
    return Answer::Record({{"ID_SPRAWA", std::to_string(q.integer("ID_SPRAWA"))},
                           {"ID_KLIENT", std::to_string(q.integer("ID_KLIENT"))},
                           {"ID_OPERATOR", std::to_string(q.integer("ID_OPERATOR"))},
                           {"TYP", std::to_string(q.integer("TYP"))},
                           {"STAN", std::to_string(q.integer("STAN"))},
                           {"OPIS", q.text("OPIS")},
                           {"TERMIN_REALIZACJI", DayForOperator(ctx, q.text("TERMIN_REALIZACJI"))},
                           {"ZMIANA_NR", std::to_string(q.integer("ZMIANA_NR"))}},
                          "SPRAWA");
}

// SPRAWA TYP_AKCJI="HLISTA" [ID_KLIENT] TYP STAN DATA_OD DATA_DO NR_SZABLONU
// (0 a person's list, 1 the same with edit and delete links, 2 every
// person's cases).
Answer SprawaHlista(Context& ctx, const Request& req)
{
    const std::int64_t layout = req.attrInt("NR_SZABLONU");
    // The condition that is always true lets each filter be appended with AND, whether or not
    // another precedes it.
    std::string where = "1 = 1";
    std::vector<Value> binds;
    const auto add = [&](const std::string& condition, Value value)
    {
        // The value is pushed first, so the size is already its parameter number. With a person
        // and a state but no type, the text becomes "1 = 1 AND s.ID_KLIENT = ?1 AND s.STAN = ?2".
        // Typed values travel only as binds, never in the SQL text.
        binds.push_back(std::move(value));
        where += " AND " + condition + std::to_string(binds.size());
    };
    // Every person's cases are the report's; one person's by her kind's items.
    if (layout == 2)
        RequireOperatorRight(ctx, kRightCaseReport);
    else
    {
        // Layout 1 asks for no more than reading, although it shows edit and delete links;
        // SprawaEdytuj and SprawaUsun check the Manage right themselves.
        RequireCaseRight(ctx, req.attrInt("ID_KLIENT"), CaseUse::Read);
        add("s.ID_KLIENT = ?", Value(req.attrInt("ID_KLIENT")));
    }
    // 0 means no filter, for the type as for the state below.
    if (req.attrInt("TYP") != 0)
        add("s.TYP = ?", Value(req.attrInt("TYP")));
    if (req.attrInt("STAN") != 0)
        add("s.STAN = ?", Value(req.attrInt("STAN")));
    std::string from, to;
    // Each bound is optional: an empty attribute leaves its text empty, and no condition is added
    // for it later.
    for (const auto& [attr, out] : {std::pair{"DATA_OD", &from}, std::pair{"DATA_DO", &to}})
    {
        if (req.attr(attr).empty())
            continue;
        const std::optional<std::string> day = DayToIso(req.attr(attr));
        if (!day)
            throw EngineError(kMsgBadDue);
        *out = *day;
    }
    // ISO days compare as texts in calendar order. From 2024-05-10 to 2024-05-09 is refused, while
    // the same day twice passes and lists that one day.
    if (!from.empty() && !to.empty() && from > to)
        throw EngineError(kMsgBadRange);
    if (!from.empty())
        add("s.TERMIN_REALIZACJI >= ?", Value(from));
    if (!to.empty())
        add("s.TERMIN_REALIZACJI <= ?", Value(to));
    // The inner join drops a case whose client row is gone; the left join keeps one whose client
    // has no person data, with the name left empty.
    Query q(ctx,
            "SELECT s.ID_SPRAWA AS ID_SPRAWA, s.TYP AS TYP, s.STAN AS STAN, s.OPIS AS OPIS, "
            "s.TERMIN_REALIZACJI AS TERMIN, s.ID_OPERATOR AS ID_OPERATOR, o.NAZWISKO AS NAZWISKO, o.IMIE "
            "AS IMIE FROM SPRAWA s JOIN KLIENT k ON k.ID_KLIENT = s.ID_KLIENT LEFT JOIN OSOBA o ON "
            "o.ID_OSOBA = k.ID_DANE WHERE " +
                where + " ORDER BY s.TERMIN_REALIZACJI, s.ID_SPRAWA");
    q.bindAll(binds);
    // Asked once before the loop, since the answer is the same for each row.
    const bool dayFirst = OperatorWritesDayFirst(ctx);
    std::string rows;
    int count = 0;
    while (q.step())
    {
        ++count;
        const std::string id = std::to_string(q.integer("ID_SPRAWA"));
        rows += "<tr>";
        if (layout == 2)
            rows += "<td>" + HtmlEscape(q.text("NAZWISKO") + " " + q.text("IMIE")) + "</td>";
        // The order of these cells has to match the headings built below. Each one is escaped,
        // dictionary texts and operator names included.
        for (const std::string& cell : {EntryText(ctx, q.integer("TYP")), EntryText(ctx, q.integer("STAN")),
                                        DayText(q.text("TERMIN"), dayFirst), q.text("OPIS"),
                                        OperatorName(ctx, q.integer("ID_OPERATOR"))})
            rows += "<td>" + HtmlEscape(cell) + "</td>";
        // The id is the text of an integer, so it needs no escaping inside the links.
        if (layout == 1)
            rows += "<td><a href=\"SPRAWA_EDYTUJ?ID_SPRAWA=" + id +
                    "\">Edycja</a> <a href=\"SPRAWA_KASUJ?ID_SPRAWA=" + id + "\">Usuń</a></td>";
        rows += "</tr>\r\n";
    }
    // The headings repeat the layout tests of the rows: a person column first for layout 2, an
    // empty heading over the links for layout 1. A column added to one has to be added to the
    // other.
    std::string head = "<tr>";
    if (layout == 2)
        head += "<th>Osoba</th>";
    head += "<th>Typ</th><th>Stan</th><th>Termin realizacji</th><th>Opis</th><th>Operator</th>";
    if (layout == 1)
        head += "<th></th>";
    head += "</tr>\r\n";
    const std::string title = layout == 2 ? "Sprawy - zestawienie" : "Sprawy";
    std::string body;
    body += count == 0
                ? std::string("<p>Brak spraw</p>")
                : "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">" + head + rows + "</table>";
    return Answer::Html(HtmlPage(title, body));
}

// Other spellings of a write that the generic layer would take (and store
// the operator the command names).
Answer SprawaOther(Context&, const Request&)
{
    throw EngineError("Niepoprawne polecenie zapisu sprawy");
}

// The case windows of pupils and residents.
constexpr AccessRule kCaseWrite =
    RightOf(kRightPupilCaseNew, kRightPupilCaseManage, kRightResidentCaseNew, kRightResidentCaseManage);

// The rules list rights of both pupils and residents, because the person's kind is known only once
// the handler has read it; RequireCaseRight then narrows the choice. Four spellings of a new case
// share SprawaNowa, so each of them stores the session's operator.
const Handler kHandlers[] = {
    {"SPRAWA_NOWA", nullptr, &SprawaNowa, kWrite | kCaseWrite},
    {"SPRAWA_NOWY", nullptr, &SprawaNowa, kWrite | kCaseWrite},
    {"SPRAWA_NOWE", nullptr, &SprawaNowa, kWrite | kCaseWrite},
    {"SPRAWA_DODAJ", nullptr, &SprawaNowa, kWrite | kCaseWrite},
    {"SPRAWA_ZAPISZ", nullptr, &SprawaOther, kWrite | kCaseWrite},
    {"SPRAWA_SKASUJ", nullptr, &SprawaUsun, kWrite | kCaseWrite},
    {"SPRAWA", nullptr, &SprawaOther, kWrite | kCaseWrite},
    {"SPRAWA_EDYTUJ", nullptr, &SprawaEdytuj, kWrite | Counted(kCaseWrite, "SPRAWA")},
    {"SPRAWA_USUN", nullptr, &SprawaUsun, kWrite | kCaseWrite},
    {"SPRAWA", "ZAPIS", &SprawaZapis, kWrite | Counted(kCaseWrite, "SPRAWA")},
    {"SPRAWA", "DANE", &SprawaDane,
     kRead | RightOf(kRightPupilCaseNew, kRightPupilCaseManage, kRightPupilCaseList, kRightResidentCaseNew,
                     kRightResidentCaseManage, kRightResidentCaseList, kRightCaseReport)},
    {"SPRAWA", "HLISTA", &SprawaHlista,
     kRead | RightOf(kRightPupilCaseNew, kRightPupilCaseManage, kRightPupilCaseList, kRightResidentCaseNew,
                     kRightResidentCaseManage, kRightResidentCaseList, kRightCaseReport)},
};

// Registers the table during static initialisation. It stands below kHandlers because objects of
// one source file are initialised in the order they are written.
const Registrar kRegistrar(kHandlers);

} // namespace

} // namespace szk::engine
