// Reminders: between operators (TYP 1) and attached to a person (TYP 2).
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "core/StoredHtml.h"
#include "core/TextColumns.h"
#include "people/ClientKindReads.h"

namespace szk::engine
{

namespace
{

std::string DayOrText(const std::string& text)
{
    std::optional<std::string> iso = DayToIso(text);
    return iso ? *iso : text;
}

// Whom a reminder shows to: all operators (0), its author (1), the chosen
// operator (2); its author sees it in any mode.
constexpr const char* kVisible =
    "(WYSWIETLANIE = 0 OR AUTOR = ?2 OR (WYSWIETLANIE = 2 AND ID_OPERATOR = ?2)) ";

// Its author, the operator it is for, or anyone for a person's reminder shown
// to all operators.
bool MayChange(Context& ctx, std::int64_t id)
{
    const Session& s = ctx.session();
    if (IsAdministrator(s))
        return true;
    Query q(ctx, "SELECT 1 FROM INFO WHERE ID_INFO = ?1 AND (AUTOR = ?2 OR (TYP = 1 AND WYSWIETLANIE = 2 AND "
                 "ID_OPERATOR = ?2) OR (TYP = 2 AND WYSWIETLANIE = 0))");
    q.bind(1, id).bind(2, s.operatorId);
    return q.step();
}

bool IsResident(Context& ctx, std::int64_t client)
{
    Query q(ctx, "SELECT TYP FROM KLIENT WHERE ID_KLIENT = ?");
    q.bind(1, client);
    return q.step() && q.integer(0) == Code(ClientKind::Resident);
}

// A person's reminder items are those of her kind: a resident's the
// boarding house's, anyone else's the pupils'.
bool HoldsReminderItemsOf(Context& ctx, std::int64_t client)
{
    if (IsResident(ctx, client))
        return OperatorHoldsAnyRight(ctx, {kRightResidentReminderAdd, kRightResidentReminderManage});
    return OperatorHoldsAnyRight(ctx, {kRightReminderAdd, kRightReminderManage});
}

// A person's reminders go with her page: the rights of the persons' windows
// that read her kind, and (for her list and one reminder) those of her
// kind's reminder items.
bool MayReadPersonReminders(Context& ctx, bool items, std::int64_t client)
{
    if (IsAdministrator(ctx.session()) || !RightsControlOn(ctx))
        return true;
    const std::int64_t op = ctx.session().operatorId;
    for (std::int64_t right :
         {kRightPupilOperations, kRightWardOperations, kRightGuardianOperations, kRightResidentOperations,
          kRightTeacherOperations, kRightEmployerOperations, kRightEmployerNew, kRightEmployerTreeNew,
          kRightEmployerOverview, kRightEmployerTreeEdit, kRightEmployerHistory, kRightGroupOperations,
          kRightKindergartenGroupOperations})
        if (OperatorHasRight(ctx, op, right))
        {
            if (MayReadClient(ctx, client))
                return true;
            break;
        }
    return items && HoldsReminderItemsOf(ctx, client);
}

void RequirePersonRemindersRead(Context& ctx, bool items, std::int64_t client)
{
    if (!MayReadPersonReminders(ctx, items, client))
        throw EngineError(kMsgNoRight);
}

// A person's reminder is written by an operator who reads it through her
// kind's reminder items: added under "Dodaj", edited and deleted under
// "Zarządzaj" (the list page holding the links).
void RequirePersonReminderWrite(Context& ctx, std::int64_t client, bool adding)
{
    RequirePersonRemindersRead(ctx, true, client);
    const std::int64_t right = IsResident(ctx, client)
                                   ? (adding ? kRightResidentReminderAdd : kRightResidentReminderManage)
                                   : (adding ? kRightReminderAdd : kRightReminderManage);
    if (!OperatorHoldsAnyRight(ctx, {right}))
        throw EngineError(kMsgNoRight);
}

// The person of a stored reminder of a person, 0 for any other.
std::int64_t StoredPerson(Context& ctx, std::int64_t id)
{
    Query q(ctx, "SELECT ID_KLIENT FROM INFO WHERE ID_INFO = ? AND TYP = 2");
    q.bind(1, id);
    return q.step() ? q.integer(0) : 0;
}

std::string ReminderRows(Context& ctx, Query& q, bool links, bool person)
{
    std::string body =
        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\r\n<tr><th>Od</th><th>Do</th>"
        "<th>Tytuł</th><th>Treść</th>";
    if (links)
        body += "<th>&nbsp;</th>";
    body += "</tr>\r\n";
    std::string prefix = person ? "INFO_K_" : "INFO_";
    while (q.step())
    {
        std::string id = q.text("ID_INFO");
        body += "<tr><td>" + HtmlEscape(DayForOperator(ctx, q.text("DATA_OD"))) + "</td><td>" +
                HtmlEscape(DayForOperator(ctx, q.text("DATA_DO"))) + "</td><td>" +
                HtmlEscape(q.text("TYTUL")) + "</td><td>";
        std::string html = q.text("TEKST_HTML");
        body += html.empty() ? HtmlEscape(q.text("TEKST")) : SafeStoredHtml(html);
        body += "</td>";
        if (links)
            body += "<td><a href=\"" + prefix + "EDYTUJ?x=" + id + "\">Edytuj</a> <a href=\"" + prefix +
                    "KASUJ?x=" + id + "\">Usuń</a></td>";
        body += "</tr>\r\n";
    }
    return body + "</table>";
}

constexpr const char* kReminderFields =
    "SELECT ID_INFO, DATA_OD, DATA_DO, TYTUL, TEKST, TEKST_HTML FROM INFO ";

// INFO TYP_AKCJI="HLISTA" TYP [ID_KLIENT]: the list with edit and delete links.
Answer InfoHlista(Context& ctx, const Request& req)
{
    bool person = req.attrInt("TYP", 1) == 2;
    if (person)
        RequirePersonRemindersRead(ctx, true, req.attrInt("ID_KLIENT"));
    Query q(ctx,
            std::string(kReminderFields) +
                (person
                     ? "WHERE TYP = 2 AND ID_KLIENT = ?1 AND STATUS = 1 AND (WYSWIETLANIE = 0 OR AUTOR = ?2) "
                       "ORDER BY DATA_OD DESC, ID_INFO DESC"
                     : "WHERE TYP = 1 AND STATUS = 1 AND " + std::string(kVisible) +
                           "ORDER BY DATA_OD DESC, ID_INFO DESC"));
    if (person)
        q.bind(1, req.attrInt("ID_KLIENT"));
    q.bind(2, ctx.session().operatorId);
    return Answer::Html(HtmlPage("Przypomnienia", ReminderRows(ctx, q, true, person)));
}

// INFO TYP_AKCJI="SPRAWDZ": the reminders due on DATA for the operator
// (TYP 1) or pending for a person (ID_KLIENT, TYP 2). ERR when nothing is
// due, so that the client opens no empty window.
Answer InfoSprawdz(Context& ctx, const Request& req)
{
    bool person = req.attrInt("TYP", 1) == 2;
    if (person)
        RequirePersonRemindersRead(ctx, false, req.attrInt("ID_KLIENT"));
    std::string day = TodayText();
    if (req.has("DATA"))
    {
        std::optional<std::string> d = DayToIso(req.attr("DATA"));
        if (!d)
            throw EngineError("Niepoprawna data");
        day = *d;
    }
    std::string due =
        "STATUS = 1 AND (DATA_OD = '' OR DATA_OD <= ?3) AND (DATA_DO = '' OR DATA_DO >= ?3) AND " +
        std::string(kVisible);
    Query q(ctx, std::string(kReminderFields) + "WHERE " + due +
                     (person ? "AND TYP = 2 AND ID_KLIENT = ?1" : "AND TYP = 1") +
                     " ORDER BY DATA_OD, ID_INFO");
    q.bind(1, req.attrInt("ID_KLIENT")).bind(2, ctx.session().operatorId).bind(3, day);
    std::string rows = ReminderRows(ctx, q, false, person);
    // Nothing due is the usual answer at every log-in: returned, not thrown
    // (a session's first exception reads the unwinder's tables).
    if (rows.find("<td>") == std::string::npos)
        return Answer::Refusal("Brak przypomnień");
    return Answer::Html(HtmlPage("Informacje", rows));
}

// INFO TYP_AKCJI="DANE" ID_INFO: one reminder the operator may see, its days
// in the operator's format.
Answer InfoDane(Context& ctx, const Request& req)
{
    Query q(ctx, "SELECT ID_INFO, TYP, ID_OPERATOR, ID_KLIENT, WYSWIETLANIE, DATA_OD, DATA_DO, TYTUL, TEKST, "
                 "TEKST_HTML, ZMIANA_NR FROM INFO WHERE ID_INFO = ?1 AND STATUS = 1 AND " +
                     std::string(kVisible));
    q.bind(1, req.attrInt("ID_INFO")).bind(2, ctx.session().operatorId);
    // A person's reminder the operator may not read is not there for him,
    // as another operator's own one is not.
    if (!q.step() || (q.integer("TYP") == 2 && !MayReadPersonReminders(ctx, true, q.integer("ID_KLIENT"))))
        throw EngineError(kMsgNotFound);
    return Answer::Record(Fields{{"ID_INFO", q.text("ID_INFO")},
                                 {"TYP", q.text("TYP")},
                                 {"ID_OPERATOR", q.text("ID_OPERATOR")},
                                 {"ID_KLIENT", q.text("ID_KLIENT")},
                                 {"WYSWIETLANIE", q.text("WYSWIETLANIE")},
                                 {"DATA_OD", DayForOperator(ctx, q.text("DATA_OD"))},
                                 {"DATA_DO", DayForOperator(ctx, q.text("DATA_DO"))},
                                 {"TYTUL", q.text("TYTUL")},
                                 {"TEKST", q.text("TEKST")},
                                 {"TEKST_HTML", q.text("TEKST_HTML")},
                                 {"ZMIANA_NR", q.text("ZMIANA_NR")}},
                          "INFO");
}

// Mode and kind checked before any write: a chosen operator for mode 2, a
// person for TYP 2 (which knows modes 0 and 1 only).
void CheckReminder(std::int64_t type, std::int64_t mode, std::int64_t operatorId, std::int64_t client)
{
    if (type != 1 && type != 2)
        throw EngineError("Niepoprawny rodzaj przypomnienia");
    if (mode < 0 || mode > (type == 1 ? 2 : 1))
        throw EngineError("Niepoprawny sposób wyświetlania");
    if (type == 1 && mode == 2 && operatorId == 0)
        throw EngineError("Określ operatora, dla którego przypomnienie ma być wyświetlane");
    if (type == 2 && client == 0)
        throw EngineError("Nie wybrano osoby");
}

// The kind of a stored reminder, 0 when there is none.
std::int64_t StoredType(Context& ctx, std::int64_t id)
{
    Query q(ctx, "SELECT TYP FROM INFO WHERE ID_INFO = ?");
    q.bind(1, id);
    return q.step() ? q.integer(0) : 0;
}

std::string TextOf(const Request& req, const Request& item, const char* name)
{
    std::string text = item.childValue(name);
    return text.empty() ? req.childValue(name) : text;
}

// INFO TYP_AKCJI="ZAPIS" holding INFO_NOWE, INFO_EDYTUJ ID_INFO (attributes
// TYTUL WYSWIETLANIE DATA_OD DATA_DO ID_OPERATOR ID_KLIENT TYP; TEKST and
// TEKST_HTML inside it or beside it, as the edit dialogs send them) or
// INFO_USUN ID_INFO ZMIANA_NR (the counter its page or dialog read: a
// reminder changed since is refused as changed, by the counter check). A
// person's reminder is written, edited and deleted only by an operator who
// may read it.
Answer InfoZapis(Context& ctx, const Request& req)
{
    std::int64_t last = 0;
    for (const Request& item : req.children())
    {
        std::string_view name = item.name();
        if (name == "INFO_USUN")
        {
            std::int64_t id = item.attrInt("ID_INFO");
            if (!MayChange(ctx, id))
                throw EngineError(kMsgNoRight);
            if (StoredType(ctx, id) == 2)
                RequirePersonReminderWrite(ctx, StoredPerson(ctx, id), false);
            if (item.attr(kChangeCounter).empty())
                throw EngineError(kMsgNoChangeCounter);
            Query q(ctx, "DELETE FROM INFO WHERE ID_INFO = ?");
            q.bind(1, id).exec();
            continue;
        }
        if (name == "TEKST" || name == "TEKST_HTML")
            continue;
        if (name != "INFO_NOWE" && name != "INFO_EDYTUJ")
            throw EngineError("Nieznane polecenie: " + std::string(name));
        std::int64_t id = item.attrInt("ID_INFO");
        std::int64_t type = item.attrInt("TYP", 1);
        std::int64_t mode = item.attrInt("WYSWIETLANIE", 1);
        if (name == "INFO_EDYTUJ")
        {
            if (!MayChange(ctx, id))
                throw EngineError(kMsgNoRight);
            Query old(ctx, "SELECT TYP, WYSWIETLANIE FROM INFO WHERE ID_INFO = ?");
            old.bind(1, id);
            if (!old.step())
                throw EngineError(kMsgNotFound);
            type = item.attrInt("TYP", old.integer("TYP"));
            mode = item.attrInt("WYSWIETLANIE", old.integer("WYSWIETLANIE"));
            if (old.integer("TYP") == 2)
                RequirePersonReminderWrite(ctx, StoredPerson(ctx, id), false);
        }
        if (type == 2)
            RequirePersonReminderWrite(ctx, item.attrInt("ID_KLIENT"), name == "INFO_NOWE");
        CheckReminder(type, mode, item.attrInt("ID_OPERATOR"), item.attrInt("ID_KLIENT"));
        if (name == "INFO_NOWE")
        {
            Query q(ctx, "INSERT INTO INFO (AUTOR, DATA_WPISU) VALUES (?, ?)");
            q.bind(1, ctx.session().operatorId).bind(2, NowText()).exec();
            id = ctx.db().lastInsertId();
        }
        RequireTextFits("INFO", "TYTUL", item.attr("TYTUL"));
        Query q(ctx, "UPDATE INFO SET TYP = ?, ID_OPERATOR = ?, ID_KLIENT = ?, TYTUL = ?, WYSWIETLANIE = ?, "
                     "DATA_OD = ?, DATA_DO = ?, TEKST = ?, TEKST_HTML = ? WHERE ID_INFO = ?");
        q.bind(1, type)
            .bind(2, item.attrInt("ID_OPERATOR"))
            .bind(3, item.attrInt("ID_KLIENT"))
            .bind(4, item.attr("TYTUL"))
            .bind(5, mode)
            .bind(6, DayOrText(item.attr("DATA_OD")))
            .bind(7, DayOrText(item.attr("DATA_DO")))
            .bind(8, TextOf(req, item, "TEKST"))
            .bind(9, TextOf(req, item, "TEKST_HTML"))
            .bind(10, id)
            .exec();
        if (ctx.db().changes() == 0)
            throw EngineError(kMsgNotFound);
        ctx.rememberId("ID_INFO", id);
        last = id;
    }
    return last != 0 ? Answer::Id(last) : Answer::Ok();
}

// The windows of the reminders: the menu, the side tree's short branch and
// the pupil's and resident's items.
constexpr AccessRule Reminders()
{
    return RightOf(kRightReminderMenu, kRightReminderShortAdd, kRightReminderShortManage,
                   kRightReminderCurrent, kRightReminderAdd, kRightReminderManage, kRightResidentReminderAdd,
                   kRightResidentReminderManage);
}

const Handler kHandlers[] = {
    {"INFO", "DANE", &InfoDane, kRead | Reminders()},
    {"INFO", "HLISTA", &InfoHlista, kRead | Reminders()},
    // Checked at log-in and with every person's page.
    {"INFO", "SPRAWDZ", &InfoSprawdz, kRead | AnyOperator()},
    // INFO_EDYTUJ carries the reminder's counter.
    {"INFO", "ZAPIS", &InfoZapis, kWrite | Counted(Reminders(), "INFO")},
};

const Registrar kRegistrar(kHandlers);

} // namespace

} // namespace szk::engine
