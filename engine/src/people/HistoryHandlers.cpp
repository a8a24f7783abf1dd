// History of operations: adding an entry (stamped with the time and the
// operator), one entry, its comment, its stored text, the list of a record's
// entries and the HTML pages of a record's history and status changes. The
// pages link each entry to its comment (HISTORIA?ID=) and stored text
// (HIST_TEKST?ID=).
#include "admin/AllowedAddresses.h"
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "core/TextColumns.h"
#include "leavers/Leavers.h"
#include "people/ClientKindWrites.h"
#include "web/WebRecords.h"

#include "templates/TemplateAccess.h"

#include <algorithm>
#include <cctype>

namespace szk::engine
{

namespace
{

constexpr const char* kMsgNoTable = "Nie podano rodzaju elementu historii";
constexpr const char* kMsgBadDate = "Niepoprawna data";
// The history of the marketing service's errors, read under its own right.
constexpr std::string_view kMarketingServiceErrors = "SALESMANAGO";

bool IsClientTable(std::string_view table)
{
    return table == "KLIENT" || table.starts_with("KLIENT*");
}

// The text of an attribute, or of a child element of that name (long texts
// travel in CDATA).
std::string AttrOrChild(const Request& req, std::string_view name)
{
    if (req.has(name))
        return req.attr(name);
    Request child = req.child(name);
    if (!child.valid())
        return {};
    return child.has("WARTOSC") ? child.attr("WARTOSC") : child.text();
}

// The history of a person needs one of the persons' windows.
bool HoldsPersonWrite(Context& ctx)
{
    for (std::int64_t right :
         {kRightPupilNewMenu, kRightPupilOperations, kRightTeacherNew, kRightTeacherOperations,
          kRightWardOperations, kRightGuardianOperations, kRightResidentOperations, kRightResidentNew})
    {
        if (OperatorHasRight(ctx, ctx.session().operatorId, right))
            return true;
    }
    return false;
}

namespace SZK_LOCAL
{

// The rights that read a client of the kind (a teacher's by the teachers'
// windows): the windows of its record and its kind's history item;
// companies and units are open to every operator.
bool MayReadClientKind(Context& ctx, std::int64_t kind, bool teacher = false)
{
    if (teacher)
        return OperatorHoldsAnyRight(ctx,
                                     {kRightTeacherDataView, kRightTeacherDataEdit, kRightTeacherHistory});
    if (kind == Code(ClientKind::Ward))
        return OperatorHoldsAnyRight(ctx, {kRightWardDataView, kRightWardDataEdit, kRightWardHistory});
    if (kind == Code(ClientKind::Guardian))
        return OperatorHoldsAnyRight(ctx,
                                     {kRightGuardianDataView, kRightGuardianDataEdit, kRightGuardianHistory});
    if (kind == Code(ClientKind::Resident))
        return OperatorHoldsAnyRight(ctx,
                                     {kRightResidentDataView, kRightResidentDataEdit, kRightResidentHistory});
    if (Contains(kLearnerKinds, kind))
        return OperatorHoldsAnyRight(ctx, {kRightPupilDataView, kRightPupilDataEdit, kRightPupilHistory});
    return true;
}

bool MayReadAnyPerson(Context& ctx)
{
    return OperatorHoldsAnyRight(ctx,
                                 {kRightPupilDataView, kRightPupilDataEdit, kRightPupilHistory,
                                  kRightWardDataView, kRightWardDataEdit, kRightGuardianDataView,
                                  kRightGuardianDataEdit, kRightResidentDataView, kRightResidentDataEdit});
}

void RequireClientRead(Context& ctx, std::int64_t client)
{
    Query q(ctx, "SELECT k.TYP, EXISTS (SELECT 1 FROM NAUCZYCIEL n WHERE n.ID_KLIENT = k.ID_KLIENT) "
                 "FROM KLIENT k WHERE k.ID_KLIENT = ?");
    q.bind(1, client);
    if (q.step() ? !MayReadClientKind(ctx, q.integer(0), q.integer(1) != 0) : !MayReadAnyPerson(ctx))
        throw EngineError(kMsgNoRight);
}

// Without one element in view: the clients the operator may read, as a
// condition on the entries (empty when he reads every kind).
std::string ReadableClientsCondition(Context& ctx)
{
    static constexpr ClientKind kAll[] = {
        ClientKind::Company,
        ClientKind::Pupil,
        ClientKind::Student,
        ClientKind::Listener,
        ClientKind::Unit,
        ClientKind::CourseMember,
        ClientKind::Ward,
        ClientKind::Guardian,
        ClientKind::VocationalListener,
        ClientKind::OneYearListener,
        ClientKind::TradePupil,
        ClientKind::AccommodationUnit,
        ClientKind::Resident,
    };
    std::string list;
    bool every = true;
    for (ClientKind kind : kAll)
    {
        if (MayReadClientKind(ctx, Code(kind)))
            list += (list.empty() ? "" : ", ") + std::to_string(Code(kind));
        else
            every = false;
    }
    const std::string teachers =
        MayReadClientKind(ctx, 0, true)
            ? std::string()
            : "NOT EXISTS (SELECT 1 FROM NAUCZYCIEL n WHERE n.ID_KLIENT = h.ID_ELEMENT)";
    if (every)
        return teachers;
    return "EXISTS (SELECT 1 FROM KLIENT k WHERE k.ID_KLIENT = h.ID_ELEMENT AND k.TYP IN (" +
           (list.empty() ? std::string("-1") : list) + "))" + (teachers.empty() ? "" : " AND " + teachers);
}

// The comment column as the operator reads it: a certificate's entry keeps
// its kind's code there, shown by the caption of its side tree folder.
std::string CommentCaption(std::string_view table, const std::string& comment)
{
    if (table != "KLIENT*ZASW")
        return comment;
    if (comment == "ZWYKLE")
        return "Zwykłe";
    if (comment == "ZUS")
        return "Dla ZUS";
    if (comment == "WKU")
        return "Dla WKU";
    return comment;
}
} // namespace SZK_LOCAL

// The printout history of a template printed for persons ("W%05d").
bool PersonTemplateTable(Context& ctx, std::string_view table);

// An entry is read under the right of the record it belongs to (element 0:
// the entries of every record of the table, narrowed by the returned
// condition on "h" to the records the operator may read).
std::string RequireEntryRead(Context& ctx, std::string_view table, std::int64_t element)
{
    RequireTemplateHistoryRead(ctx, table);
    const Session& s = ctx.session();
    if (IsAdministrator(s) || !RightsControlOn(ctx))
        return {};
    if (IsWebRecordTable(table))
    {
        RequireWebRecordRead(ctx, table);
        return {};
    }
    if (table == kLeaverTable)
    {
        if (element != 0)
            RequireLeaverRecord(ctx, element);
        else if (!OperatorHoldsAnyRight(ctx, {kRightLeavers, kRightLeaversCheck}))
            throw EngineError(kMsgNoRight);
        return {};
    }
    bool allowed = true;
    if (IsClientTable(table) || PersonTemplateTable(ctx, table))
    {
        if (element == 0)
            return SZK_LOCAL::ReadableClientsCondition(ctx);
        SZK_LOCAL::RequireClientRead(ctx, element);
    }
    else if (table == "DANE_DOD")
        allowed = OperatorHoldsAnyRight(
            ctx, {kRightPupilDataView, kRightPupilDataEdit, kRightPupilAdditionalView,
                  kRightPupilAdditionalEdit, kRightPupilAdditionalHistory, kRightWardDataView,
                  kRightWardDataEdit, kRightResidentDataView, kRightResidentDataEdit});
    else if (table == "OPERATOR")
        allowed = element == s.operatorId ||
                  OperatorHoldsAnyRight(
                      ctx, {kRightOperatorDataView, kRightOperatorDataEdit, kRightOperatorHistory});
    else if (table == "CZARNA_LST")
        allowed = OperatorHoldsAnyRight(ctx, {kRightPeselBlackList, kRightBlackListAttempts});
    else if (IsFailedLoginTable(table))
        allowed = OperatorHoldsAnyRight(ctx, {kRightLoginHistory});
    else if (table == kMarketingServiceErrors)
        allowed = OperatorHoldsAnyRight(ctx, {kRightMarketingServiceErrors});
    else if (table != "GRUPA" && !(table.size() == 6 && table[0] == 'W'))
        allowed = OperatorHoldsAnyRight(ctx, {kRightPupilHistory, kRightPupilAdditionalHistory,
                                              kRightTeacherHistory, kRightOperatorHistory, kRightGroupHistory,
                                              kRightPrintoutHistory});
    if (!allowed)
        throw EngineError(kMsgNoRight);
    return {};
}

// Whether the operator holds a right that reads some table's entries by
// their ids: a history window's, a comment's, or one of a record whose
// entries are read under its right.
bool ReadsEntriesByTheirIds(Context& ctx)
{
    const Session& s = ctx.session();
    return IsAdministrator(s) || !RightsControlOn(ctx) ||
           OperatorHoldsAnyRight(ctx, {kRightPupilHistory,
                                       kRightPupilAdditionalHistory,
                                       kRightTeacherHistory,
                                       kRightOperatorHistory,
                                       kRightGroupHistory,
                                       kRightPrintoutHistory,
                                       kRightWardHistory,
                                       kRightGuardianHistory,
                                       kRightResidentHistory,
                                       kRightPupilOperations,
                                       kRightWardOperations,
                                       kRightGuardianOperations,
                                       kRightResidentOperations,
                                       kRightTeacherOperations,
                                       kRightOperatorOperations,
                                       kRightGroupOperations,
                                       kRightAccommodationOperations,
                                       kRightPupilDataView,
                                       kRightPupilDataEdit,
                                       kRightPupilAdditionalView,
                                       kRightPupilAdditionalEdit,
                                       kRightWardDataView,
                                       kRightWardDataEdit,
                                       kRightGuardianDataView,
                                       kRightGuardianDataEdit,
                                       kRightResidentDataView,
                                       kRightResidentDataEdit,
                                       kRightOperatorDataView,
                                       kRightOperatorDataEdit,
                                       kRightPeselBlackList,
                                       kRightBlackListAttempts,
                                       kRightMarketingServiceErrors,
                                       kRightLoginHistory,
                                       kRightLeavers,
                                       kRightLeaversCheck,
                                       kRightWebEnrolments,
                                       kRightWebContacts});
}

// An entry by its id, checked for reading. One that does not exist is
// kMsgNotFound to an operator who reads entries by their ids, and
// kMsgNoRight, as an entry she may not read, to others.
// The entry's table and record, once the operator may read it.
std::pair<std::string, std::int64_t> RequireEntryReadById(Context& ctx, std::int64_t id)
{
    std::string table;
    std::int64_t element = 0;
    {
        Query q(ctx, "SELECT TABELA, ID_ELEMENT FROM HISTORIA WHERE ID_HISTORIA = ?");
        q.bind(1, id);
        if (!q.step())
            throw EngineError(ReadsEntriesByTheirIds(ctx) ? kMsgNotFound : kMsgNoRight);
        table = q.text("TABELA");
        element = q.integer("ID_ELEMENT");
    }
    // An entry of no record of a table that is read record by record: only
    // those who read every record of it.
    if (!RequireEntryRead(ctx, table, element).empty())
        throw EngineError(kMsgNoRight);
    return {table, element};
}

// HISTORIA_DODAJ TABELA ID_ELEMENT OPIS OPIS_D [TEKST] [ID_KATEGORIA]: the
// id of the new entry. The group defaults to the client's current group for
// client entries and to the element itself for group entries.
Answer HistoriaDodaj(Context& ctx, const Request& req)
{
    std::string table = req.attr("TABELA");
    if (table.empty())
        throw EngineError(kMsgNoTable);
    // Refused log-ins are written by the log-in alone.
    if (IsFailedLoginTable(table))
        throw EngineError(kMsgNoRight);
    RequireTextFits("HISTORIA", "TABELA", table);
    RequireTextFits("HISTORIA", "OPIS", AttrOrChild(req, "OPIS"));
    RequireTextFits("HISTORIA", "OPIS_D", AttrOrChild(req, "OPIS_D"));
    std::int64_t element = req.attrInt("ID_ELEMENT");
    std::int64_t category = req.attrInt("ID_KATEGORIA");
    if (IsWebRecordTable(table))
        RequireWebRecordWrite(ctx, table, element, AttrOrChild(req, "OPIS"));
    else if (table == kLeaverTable)
        RequireLeaverHistoryWrite(ctx, element, AttrOrChild(req, "OPIS"));
    // The windows add entries to a person's history and the black list's
    // attempts only; another record's history (an operator's, a group's, a
    // template's printouts) is written by its own commands.
    else if (!IsAdministrator(ctx.session()) && !IsClientTable(table) && table != "CZARNA_LST")
        throw EngineError(kMsgNoRight);
    else if (!IsAdministrator(ctx.session()) && RightsControlOn(ctx) && !HoldsPersonWrite(ctx))
        throw EngineError(kMsgNoRight);
    // A person's history by the windows of her kind.
    if (IsClientTable(table))
        RequireClientKindWrite(ctx, element);
    if (category == 0 && IsClientTable(table))
    {
        Query q(ctx, "SELECT ID_KATEGORIA FROM KLIENT WHERE ID_KLIENT = ?");
        q.bind(1, element);
        if (q.step())
            category = q.integer("ID_KATEGORIA");
    }
    else if (category == 0 && table == "GRUPA")
        category = element;
    Query q(ctx, "INSERT INTO HISTORIA (TABELA, ID_ELEMENT, ID_KATEGORIA, DATA_WPISU, WPISAL, OPIS, OPIS_D, "
                 "TEKST) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    q.bind(1, table)
        .bind(2, element)
        .bind(3, category)
        .bind(4, NowText())
        .bind(5, ctx.session().operatorId)
        .bind(6, AttrOrChild(req, "OPIS"))
        .bind(7, AttrOrChild(req, "OPIS_D"))
        .bind(8, AttrOrChild(req, "TEKST"))
        .exec();
    std::int64_t id = ctx.db().lastInsertId();
    ctx.rememberId("ID_HISTORIA", id);
    return Answer::Id(id);
}

// HISTORIA_EDYTUJ ID_HISTORIA OPIS_D1 ZMIANA_NR: only the comment of an entry
// changes, refused when another workstation changed it since it was read.
Answer HistoriaEdytuj(Context& ctx, const Request& req)
{
    const auto [table, element] = RequireEntryReadById(ctx, req.attrInt("ID_HISTORIA"));
    if (IsFailedLoginTable(table))
        throw EngineError(kMsgNoRight);
    // A person's entry is commented by the windows of her kind, as it is added.
    if (IsClientTable(table))
        RequireClientKindWrite(ctx, element);
    const std::string comment = req.has("OPIS_D1") ? req.attr("OPIS_D1") : req.attr("OPIS_D");
    RequireTextFits("HISTORIA", "OPIS_D", comment);
    Query q(ctx, "UPDATE HISTORIA SET OPIS_D = ?, ZMIANA_NR = ZMIANA_NR + 1 WHERE ID_HISTORIA = ?");
    q.bind(1, comment).bind(2, req.attrInt("ID_HISTORIA")).exec();
    if (ctx.db().changes() == 0)
        throw EngineError(kMsgNotFound);
    return Answer::Ok();
}

bool LooksLikeHtml(std::string_view text)
{
    std::size_t at = text.find_first_not_of(" \t\r\n");
    if (at == std::string_view::npos)
        return false;
    std::string head;
    for (char c : text.substr(at, 9))
        head += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return head.starts_with("<!DOCTYPE") || head.starts_with("<HTML");
}

// HISTORIA_TEKST ID_HISTORIA: the stored text of an entry as a page (a stored
// page as it was printed).
Answer HistoriaTekst(Context& ctx, const Request& req)
{
    RequireEntryReadById(ctx, req.attrInt("ID_HISTORIA"));
    Query q(ctx, "SELECT TEKST, OPIS FROM HISTORIA WHERE ID_HISTORIA = ?");
    q.bind(1, req.attrInt("ID_HISTORIA"));
    if (!q.step())
        throw EngineError(kMsgNotFound);
    std::string text = q.text("TEKST");
    if (LooksLikeHtml(text))
        return Answer::Html(text);
    std::string title = q.text("OPIS").empty() ? std::string("Historia operacji") : q.text("OPIS");
    return Answer::Html(HtmlPage(title, "<pre>" + HtmlEscape(text) + "</pre>"));
}

// ---------------------------------------------------------------- pages

struct Filter
{
    std::string where = " WHERE h.TABELA = ?1";
    std::vector<Value> binds;

    void add(std::string_view condition, Value v)
    {
        binds.push_back(std::move(v));
        std::string place = "?" + std::to_string(binds.size());
        std::string c(condition);
        for (std::size_t at = c.find('?'); at != std::string::npos; at = c.find('?', at + place.size()))
            c.replace(at, 1, place);
        where += " AND " + c;
    }

    // condition with "(?)" standing for the list of values; nothing when the
    // list is empty.
    void addIn(std::string_view condition, const std::vector<Value>& values)
    {
        if (values.empty())
            return;
        std::string list;
        for (const Value& v : values)
        {
            binds.push_back(v);
            list += (list.empty() ? "?" : ", ?") + std::to_string(binds.size());
        }
        std::string c(condition);
        c.replace(c.find("(?)"), 3, "(" + list + ")");
        where += " AND " + c;
    }
};

std::string IsoDay(const Request& req, std::string_view attr)
{
    std::optional<std::string> day = DayToIso(req.attr(attr));
    if (!day)
        throw EngineError(kMsgBadDate);
    return *day;
}

// TABELA with ID_ELEMENT, or a day (DATA_WPISU) or a range (ZAKRES_DAT_OD,
// ZAKRES_DAT_DO); ID_KATEGORIA (the group alone, or with its subtree),
// WPISAL and OPIS_D narrow further.
Filter ListFilter(const Request& req, bool subtree = false)
{
    Filter f;
    f.binds.push_back(Value(req.attr("TABELA")));
    if (req.attrInt("ID_ELEMENT") != 0)
        f.add("h.ID_ELEMENT = ?", Value(req.attrInt("ID_ELEMENT")));
    if (!req.attr("DATA_WPISU").empty())
        f.add("substr(h.DATA_WPISU, 1, 10) = ?", Value(IsoDay(req, "DATA_WPISU")));
    if (!req.attr("ZAKRES_DAT_OD").empty())
        f.add("substr(h.DATA_WPISU, 1, 10) >= ?", Value(IsoDay(req, "ZAKRES_DAT_OD")));
    if (!req.attr("ZAKRES_DAT_DO").empty())
        f.add("substr(h.DATA_WPISU, 1, 10) <= ?", Value(IsoDay(req, "ZAKRES_DAT_DO")));
    if (req.attrInt("ID_KATEGORIA") != 0)
        f.add(subtree ? "h.ID_KATEGORIA IN (WITH RECURSIVE t(ID) AS (SELECT CAST(? AS BIGINT) UNION SELECT "
                        "k.ID_KATEGORIA FROM "
                        "KATEGORIA k JOIN t ON k.WYZEJ = t.ID) SELECT ID FROM t)"
                      : "h.ID_KATEGORIA = ?",
              Value(req.attrInt("ID_KATEGORIA")));
    if (req.attrInt("WPISAL") != 0)
        f.add("h.WPISAL = ?", Value(req.attrInt("WPISAL")));
    if (!req.attr("OPIS_D").empty())
        f.add("h.OPIS_D = ?", Value(req.attr("OPIS_D")));
    return f;
}

// The name of a history element as HTML (a link to its record where there is
// an opener), empty when unknown.
// The printout history of a template printed for persons ("W%05d").
bool PersonTemplateTable(Context& ctx, std::string_view table)
{
    if (table.size() != 6 || table[0] != 'W' ||
        table.substr(1).find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    Query q(ctx, "SELECT NAZWA FROM WZORZEC WHERE ID_WZORZEC = ?");
    q.bind(1, TextToInt(std::string(table.substr(1))));
    if (!q.step())
        return false;
    const std::string key = q.text("NAZWA");
    for (const char* person :
         {"u.uczen", "u.swiadectwa", "u.arkusz_ocen", "u.nauczyciel", "u.mieszkaniec", "s.uczen"})
        if (key == person)
            return true;
    return false;
}

std::string ElementHtml(Context& ctx, std::string_view table, std::int64_t id)
{
    if (PersonTemplateTable(ctx, table))
        table = "KLIENT";
    if (IsClientTable(table) || table == "DANE_DOD")
    {
        if (table == "DANE_DOD" && ctx.table("DANE_DOD").empty())
            return {};
        // A company's data id is no person's: its heading is the company's
        // name, without a link.
        const std::string companies = KindSqlList(kCompanyDataKinds);
        Query q(ctx, table == "DANE_DOD"
                         ? "SELECT k.ID_KLIENT AS ID_KLIENT, k.TYP AS TYP, trim(o.NAZWISKO || ' ' || o.IMIE) "
                           "AS OSOBA FROM DANE_DOD d JOIN "
                           "KLIENT k ON k.ID_KLIENT = d.ID_KLIENT JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE "
                           "AND k.TYP NOT IN (" +
                               companies + ") WHERE d.ID_DANE_DOD = ?"
                         : "SELECT k.ID_KLIENT AS ID_KLIENT, k.TYP AS TYP, CASE WHEN k.TYP IN (" + companies +
                               ") THEN coalesce(f.NAZWA1, '') ELSE trim(coalesce(o.NAZWISKO, '') || ' ' || "
                               "coalesce(o.IMIE, '')) END AS OSOBA FROM KLIENT k LEFT JOIN OSOBA o ON "
                               "o.ID_OSOBA = k.ID_DANE AND k.TYP NOT IN (" +
                               companies +
                               ") LEFT JOIN DANE_FIRMA f ON f.ID_DANE_FIRMA = k.ID_DANE AND k.TYP IN (" +
                               companies + ") WHERE k.ID_KLIENT = ?");
        q.bind(1, id);
        if (!q.step())
            return {};
        std::int64_t kind = q.integer("TYP");
        if (Contains(kCompanyDataKinds, kind))
            return HtmlEscape(q.text("OSOBA"));
        const char* link = kind == 10 ? "DANE_WYCHOWANKA" : kind == 16 ? "DANE_MIESZKANIEC" : "DANE_STUDENTA";
        return "<a href=\"" + std::string(link) + "?ID=" + std::to_string(q.integer("ID_KLIENT")) + "\">" +
               HtmlEscape(q.text("OSOBA")) + "</a>";
    }
    if (table == "GRUPA")
        return HtmlEscape(CategoryPathText(ctx, id));
    if (table == "CZARNA_LST")
    {
        // The PESEL of the black-list entry and its description.
        Query q(ctx, "SELECT NAZWA, OPIS FROM PARAMETR WHERE ID_PARAMETR = ? AND GRUPA = 'CZARNA_LST'");
        q.bind(1, id);
        if (!q.step())
            return {};
        return HtmlEscape(q.text("NAZWA") + (q.text("OPIS").empty() ? "" : " (" + q.text("OPIS") + ")"));
    }
    if (table == "OPERATOR")
    {
        std::string name = OperatorName(ctx, id);
        return name.empty()
                   ? std::string()
                   : "<a href=\"DANE_OPERATORA?ID=" + std::to_string(id) + "\">" + HtmlEscape(name) + "</a>";
    }
    return {};
}

std::string TableTitle(std::string_view table)
{
    if (IsClientTable(table))
        return "Historia operacji";
    if (table == "GRUPA")
        return "Historia grupy";
    if (table == "OPERATOR")
        return "Historia operatora";
    if (table == "DANE_DOD")
        return "Historia danych dodatkowych";
    if (table == "CZARNA_LST")
        return "Czarna lista - próby zapisu osób";
    if (table == kMarketingServiceErrors)
        return "Lista błędów SALESmanago";
    return "Historia";
}

// The page of the entries that pass the filter, newest first. Without one
// element in view every row names its element; with textLinks every entry
// holding a text links to it.
Answer HistoryPage(Context& ctx, const Request& req, const Filter& f, std::string title,
                   bool textLinks = true)
{
    std::string table = req.attr("TABELA");
    std::int64_t element = req.attrInt("ID_ELEMENT");
    Query q(ctx, "SELECT h.ID_HISTORIA AS ID_HISTORIA, h.DATA_WPISU AS DATA_WPISU, "
                 "coalesce(trim(o.IMIE || ' ' || o.NAZWISKO), '') AS OPERATOR, "
                 "coalesce(o.USER_NAME, '') AS USER_NAME, h.OPIS AS OPIS, h.OPIS_D AS OPIS_D, "
                 "h.TEKST <> '' AS MA_TEKST, h.ID_ELEMENT AS ID_ELEMENT "
                 "FROM HISTORIA h LEFT JOIN OPERATOR o ON o.ID_OPERATOR = h.WPISAL" +
                     f.where + " ORDER BY h.DATA_WPISU DESC, h.ID_HISTORIA DESC");
    q.bindAll(f.binds);
    std::string rows;
    std::size_t lp = 0;
    bool anyText = false;
    struct Entry
    {
        std::int64_t id, element;
        std::string when, who, what, comment;
        bool text;
    };
    std::vector<Entry> entries;
    // The entry's day in the operator's format, its time after it.
    const bool dayFirst = OperatorWritesDayFirst(ctx);
    while (q.step())
    {
        ctx.checkStop();
        std::string who = q.text("OPERATOR").empty() ? q.text("USER_NAME") : q.text("OPERATOR");
        const std::string stamp = q.text("DATA_WPISU");
        const std::string when = DayText(stamp.substr(0, 10), dayFirst) +
                                 (stamp.size() > 10 ? stamp.substr(10, 6) : std::string());
        entries.push_back({q.integer("ID_HISTORIA"), q.integer("ID_ELEMENT"), when, who, q.text("OPIS"),
                           q.text("OPIS_D"), q.integer("MA_TEKST") != 0});
        anyText = textLinks && (anyText || entries.back().text);
    }
    bool showElement = element == 0;
    for (const Entry& e : entries)
    {
        std::string what = HtmlEscape(e.what.empty() ? std::string("(bez opisu)") : e.what);
        rows += "<tr><td>" + std::to_string(++lp) + "</td><td>" + HtmlEscape(e.when) + "</td>";
        if (showElement)
        {
            std::string name = ElementHtml(ctx, table, e.element);
            rows += "<td>" + (name.empty() ? std::to_string(e.element) : name) + "</td>";
        }
        std::string comment = HtmlEscape(SZK_LOCAL::CommentCaption(table, e.comment));
        rows += "<td>" + (e.who.empty() ? std::string("&nbsp;") : HtmlEscape(e.who)) +
                "</td><td><a href=\"HISTORIA?ID=" + std::to_string(e.id) + "\">" + what + "</a></td><td>" +
                (comment.empty() ? std::string("&nbsp;") : comment) + "</td>";
        if (anyText)
            rows += e.text ? "<td><a href=\"HIST_TEKST?ID=" + std::to_string(e.id) + "\">Tekst</a></td>"
                           : std::string("<td>&nbsp;</td>");
        rows += "</tr>\r\n";
    }
    std::string body;
    if (element != 0)
    {
        std::string name = ElementHtml(ctx, table, element);
        if (!name.empty())
            body += "<h2>" + name + "</h2>\r\n";
    }
    if (entries.empty())
        return Answer::Html(HtmlPage(title, body + "<p>Brak wpisów w historii.</p>"));
    body += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\r\n<tr><th>Lp.</th><th>Data wpisu</th>";
    if (showElement)
        body += "<th>Element</th>";
    body += "<th>Wpisał</th><th>Opis</th><th>Komentarz</th>";
    if (anyText)
        body += "<th>Tekst</th>";
    body += "</tr>\r\n" + rows + "</table>";
    return Answer::Html(HtmlPage(title, body));
}

// HISTORIA_HLISTA TABELA [ID_ELEMENT] [DATA_WPISU | ZAKRES_DAT_OD ZAKRES_DAT_DO]
// [ID_KATEGORIA] [WPISAL] [OPIS_D] [NR_SZABLONU]: the valid entries.
Answer HistoriaHlista(Context& ctx, const Request& req)
{
    if (req.attr("TABELA").empty())
        throw EngineError(kMsgNoTable);
    const std::string readable = RequireEntryRead(ctx, req.attr("TABELA"), req.attrInt("ID_ELEMENT"));
    Filter f = ListFilter(req);
    if (!readable.empty())
        f.where += " AND " + readable;
    f.where += " AND h.STATUS = " + std::to_string(Code(HistoryEntryState::Current));
    return HistoryPage(ctx, req, f, TableTitle(req.attr("TABELA")));
}

// HISTORIA_HLISTA_DATA TABELA ID_ELEMENT TYP STATUS: the entries whose
// description is TYP ("Status": the status changes), of entry status STATUS.
Answer HistoriaHlistaData(Context& ctx, const Request& req)
{
    if (req.attr("TABELA").empty())
        throw EngineError(kMsgNoTable);
    const std::string readable = RequireEntryRead(ctx, req.attr("TABELA"), req.attrInt("ID_ELEMENT"));
    Filter f = ListFilter(req);
    if (!readable.empty())
        f.where += " AND " + readable;
    std::string kind = req.attr("TYP", "Status");
    f.add("upper(h.OPIS) = upper(?)", Value(kind));
    const std::int64_t state = req.attrInt("STATUS", 1);
    // A status change taken back stays in the current history, followed by
    // the entry of its undo.
    if (state == Code(HistoryEntryState::Current) && (kind == "Status" || kind == "STATUS"))
        f.addIn("h.STATUS IN (?)", {Value(state), Value(Code(HistoryEntryState::TakenBack))});
    else
        f.add("h.STATUS = ?", Value(state));
    std::string title = kind == "Status" ? "Historia zmian statusu" : "Historia: " + kind;
    return HistoryPage(ctx, req, f, title);
}

// Kinds of operation named by the changes reports that the status handlers
// record as "Status" entries: the status set, and whether it was an admission.
struct StatusChangeKind
{
    const char* description;
    std::int64_t status;
    bool admission;
};

const StatusChangeKind kStatusChangeKinds[] = {
    {"Przyjęcie - status początkowy: AKTYWNY", Code(LearnerStatus::Active), true},
    {"Zmiana statusu: AKTYWNY", Code(LearnerStatus::Active), false},
    {"Zmiana statusu: USUNIĘTY", Code(LearnerStatus::Deleted), false},
    {"Zmiana statusu: ZABLOKOWANY", Code(LearnerStatus::Blocked), false},
    {"Zmiana statusu: SKREŚLONY", Code(LearnerStatus::StruckOff), false},
    {"Zmiana statusu: WYDALONY", Code(LearnerStatus::Expelled), false},
    {"Zmiana statusu: ZREZYGNOWAŁ", Code(LearnerStatus::Resigned), false},
    {"Zmiana statusu: ABSOLWENT", Code(LearnerStatus::Graduate), false},
    {"Zmiana statusu: ZAKOŃCZYŁ_NAUKĘ", Code(LearnerStatus::Finished), false},
    {"Zmiana statusu: URLOP", Code(LearnerStatus::Leave), false},
    {"Zmiana statusu: KANDYDAT", Code(LearnerStatus::Candidate), false},
    {"Zmiana statusu: KANDYDAT ZREZYGNOWAŁ", Code(LearnerStatus::CandidateResigned), false},
};

// The certificate kinds of the certificates' history (OPIS_D of its entries).
constexpr std::string_view kCertificateKinds[] = {"ZWYKLE", "ZUS", "WKU"};
// The layout of the many clients' history without the links to the texts.
constexpr std::int64_t kWithoutTextLinks = 2;

// HISTORIA_HLISTA_KLIENT TABELA (DATA_WPISU | ZAKRES_DAT_OD ZAKRES_DAT_DO)
// [ID_KATEGORIA] [WPISAL] [NABOR] [NR_SZABLONU: 2 without the links to the
// entries' texts, 3 with them], optionally with OPISY{OPIS
// WARTOSC} (none: every description), OPISY_D{OPIS_D WARTOSC} (none: every
// comment) and TYPY{TYP ID} (client kinds): the
// valid entries of many clients, of the group's whole subtree and of the
// recruitment period NABOR.
Answer HistoriaHlistaKlient(Context& ctx, const Request& req)
{
    if (req.attr("TABELA").empty())
        throw EngineError(kMsgNoTable);
    const std::string readable = RequireEntryRead(ctx, req.attr("TABELA"), req.attrInt("ID_ELEMENT"));
    Filter f = ListFilter(req, true);
    if (!readable.empty())
        f.where += " AND " + readable;
    f.where += " AND h.STATUS = " + std::to_string(Code(HistoryEntryState::Current));
    std::vector<Value> kinds;
    std::string anyOf;
    for (const std::string& d : req.childList("OPISY", "OPIS"))
    {
        // A kind of operation the status handlers record as a "Status" entry
        // is found by its status change; any other by the entry's description.
        f.binds.push_back(Value(d));
        std::string one = "h.OPIS = ?" + std::to_string(f.binds.size());
        for (const StatusChangeKind& k : kStatusChangeKinds)
            if (d == k.description)
            {
                f.binds.push_back(Value(k.status));
                one += std::string(
                           " OR (h.OPIS = 'Status' AND EXISTS (SELECT 1 FROM SZK_ZMIANA_STATUSU z WHERE ") +
                       "z.ID_HISTORIA = h.ID_HISTORIA AND z.STATUS = ?" + std::to_string(f.binds.size()) +
                       " AND " + (k.admission ? "" : "NOT ") +
                       "EXISTS (SELECT 1 FROM SZK_PRZYJECIE_MIESZKANCA p WHERE p.ID_SZK_ZMIANA_STATUSU = "
                       "z.ID_SZK_ZMIANA_STATUSU)))";
            }
        anyOf += (anyOf.empty() ? "(" : " OR (") + one + ")";
    }
    if (!anyOf.empty())
        f.where += " AND (" + anyOf + ")";
    // OPISY_D{OPIS_D WARTOSC}: the certificate kinds (none: every kind).
    std::vector<Value> certificates;
    for (const std::string& d : req.childList("OPISY_D", "OPIS_D"))
    {
        if (std::find(std::begin(kCertificateKinds), std::end(kCertificateKinds), d) ==
            std::end(kCertificateKinds))
            throw EngineError("Nieznany rodzaj zaświadczenia");
        certificates.push_back(Value(d));
    }
    f.addIn("h.OPIS_D IN (?)", certificates);
    for (const std::string& k : req.childList("TYPY", "TYP"))
        kinds.push_back(Value(TextToInt(k)));
    f.addIn("EXISTS (SELECT 1 FROM KLIENT k WHERE k.ID_KLIENT = h.ID_ELEMENT AND k.TYP IN (?))", kinds);
    if (req.attrInt("NABOR") != 0)
        f.add("EXISTS (SELECT 1 FROM KLIENT k WHERE k.ID_KLIENT = h.ID_ELEMENT AND k.ID_OKRES = ?)",
              Value(req.attrInt("NABOR")));
    return HistoryPage(ctx, req, f, "Historia operacji", req.attrInt("NR_SZABLONU") != kWithoutTextLinks);
}

// HISTORIA_DANE ID_HISTORIA: one entry (its comment is OPIS_D1 as well as
// OPIS_D), its moment with the day in the operator's format, and the
// comment's change counter.
Answer HistoriaDane(Context& ctx, const Request& req)
{
    RequireEntryReadById(ctx, req.attrInt("ID_HISTORIA"));
    Query q(ctx, "SELECT ID_HISTORIA, TABELA, ID_ELEMENT, WPISAL, OPIS, OPIS_D AS OPIS_D1, OPIS_D, STATUS, "
                 "ZMIANA_NR, DATA_WPISU FROM HISTORIA WHERE ID_HISTORIA = ?");
    q.bind(1, req.attrInt("ID_HISTORIA"));
    if (!q.step())
        throw EngineError(kMsgNotFound);
    return Answer::Record(q, "HISTORIA", 9, {{"DATA_WPISU", StampForOperator(ctx, q.text("DATA_WPISU"))}});
}

// HISTORIA_LISTA TABELA ID_ELEMENT: the valid entries of one record, newest
// first, each entry's day in the operator's format with its time after it.
Answer HistoriaLista(Context& ctx, const Request& req)
{
    const std::string table = req.attr("TABELA");
    const std::int64_t element = req.attrInt("ID_ELEMENT");
    if (!RequireEntryRead(ctx, table, element).empty())
        throw EngineError(kMsgNoRight);
    Query q(ctx, "SELECT h.ID_HISTORIA AS ID_HISTORIA, substr(h.DATA_WPISU, 1, 16) AS DATA_WPISU, "
                 "coalesce(o.USER_NAME, '') AS USER_NAME, h.OPIS AS OPIS, h.OPIS_D AS OPIS_D "
                 "FROM HISTORIA h LEFT JOIN OPERATOR o ON o.ID_OPERATOR = h.WPISAL "
                 "WHERE h.TABELA = ? AND h.ID_ELEMENT = ? AND h.STATUS = 1 "
                 "ORDER BY h.DATA_WPISU DESC, h.ID_HISTORIA DESC");
    q.bind(1, table).bind(2, element);
    const bool dayFirst = OperatorWritesDayFirst(ctx);
    const bool first = q.step();
    TableWriter out(ColumnsOf(q), req.attr("FORMAT") == "XMLSTR");
    for (bool more = first; more; more = q.step())
    {
        ctx.checkStop();
        out.beginRow();
        const std::string_view stamp = q.textView(1);
        out.cell(q.textView(0));
        out.cell(DayText(stamp.substr(0, std::min<std::size_t>(stamp.size(), 10)), dayFirst) +
                 std::string(stamp.size() > 10 ? stamp.substr(10) : std::string_view()));
        for (int i = 2; i < q.columns(); ++i)
            out.cell(q.textView(i));
        out.endRow();
    }
    return out.finish();
}

// Writes of a person's record, sent by the record windows of every kind of
// person: the menus that open them (the kind's own rules stay in the handlers).
// The windows of persons and those of web enrolments and enquiries, whose
// tables HistoriaDodaj tells apart.
constexpr AccessRule kPersonWrite =
    RightOf(kRightPupilNewMenu, kRightPupilOperations, kRightTeacherNew, kRightTeacherOperations,
            kRightWardOperations, kRightGuardianOperations, kRightResidentOperations, kRightResidentNew,
            kRightWebEnrolments, kRightWebContacts, kRightLeavers, kRightLeaversCheck);

// The comment of an entry, opened from the history pages of every branch:
// the choosers that reach them.
constexpr AccessRule kHistoryComment = RightOf(
    kRightPupilOperations, kRightWardOperations, kRightGuardianOperations, kRightResidentOperations,
    kRightTeacherOperations, kRightOperatorOperations, kRightGroupOperations, kRightAccommodationOperations);

const Handler kHandlers[] = {
    {"HISTORIA_DODAJ", nullptr, &HistoriaDodaj, kWrite | kPersonWrite},
    {"HISTORIA_EDYTUJ", nullptr, &HistoriaEdytuj, kWrite | Counted(kHistoryComment, "HISTORIA")},
    // Each entry is read under the right of its record (RequireEntryRead).
    {"HISTORIA_DANE", nullptr, &HistoriaDane, kRead | AnyOperator()},
    {"HISTORIA_LISTA", nullptr, &HistoriaLista, kRead | AnyOperator()},
    {"HISTORIA_TEKST", nullptr, &HistoriaTekst, kRead | AnyOperator()},
    {"HISTORIA_HLISTA", nullptr, &HistoriaHlista, kRead | AnyOperator()},
    {"HISTORIA_HLISTA_DATA", nullptr, &HistoriaHlistaData, kRead | AnyOperator()},
    {"HISTORIA_HLISTA_KLIENT", nullptr, &HistoriaHlistaKlient, kRead | AnyOperator()},
};

const Registrar kRegistrar(kHandlers);

} // namespace

} // namespace szk::engine
