// Teachers: the teacher transaction (person, client, teacher data and the
// lists of taught and examined subjects and of the directions and groups the
// teacher teaches in), the subject lists of a client, the work plan and the
// teacher list report.
#include "core/Charset.h"
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"

#include <algorithm>
#include <set>

namespace szk::engine
{

namespace
{

// Writes, deletes and lists teachers, who are clients of one kind with a teacher record and with
// lists of subjects and groups. The transaction walks its children in order and carries the client
// id from the client element to the later ones, so that element must come before the teacher data
// and the lists. List saves settle which list may be written and then replace its entries, while
// work plan saves are guarded by a counter kept in the plan's own rows. The tables at the end tie
// request names to handlers and rights.
constexpr std::int64_t kTeacherKind = 0;
// The TYP of a teacher's list of directions and groups in KTG_LISTA, where ID_ELEMENT holds the
// client id. The queries for that list bind both values, so lists of other types under the same id
// are left alone.
constexpr std::int64_t kSchoolListType = 3;
constexpr std::int64_t kRightNewTeacher = 7;
constexpr std::int64_t kRightEditTeacher = 1098;
constexpr std::int64_t kRightWorkPlan = 1694;
// Shared bound for the entries of a sent list, the groups of the subject pivot and the rows of the
// group tree.
constexpr std::size_t kMaxListEntries = 2000;

constexpr const char* kMsgNotServed = "Brak praw do edycji poza zakresem obsługiwanych kierunków i grup";
constexpr const char* kMsgNoClient = "Brak danych klienta w transakcji";
constexpr const char* kMsgForeignList = "Lista nie należy do tego nauczyciela";
constexpr const char* kMsgNoSubjects = "Nie znaleziono przedmiotów dla wybranych grup";
constexpr const char* kMsgTooMany = "Zbyt wiele pozycji listy";
// A work plan: a cell per group and subject, a note per group.
constexpr std::size_t kMostPlanEntries = 20000;
constexpr std::size_t kMostPlanValueChars = 100;
constexpr std::size_t kMostPlanNoteChars = 1000;

namespace SZK_LOCAL
{
// Passes when the session is an administrator's, when rights control is off, or when the operator
// has the right, asked in that order. The transaction uses it to demand different rights for a new
// client and an edited one, which its single table entry cannot tell apart.
void RequireRight(Context& ctx, std::int64_t right)
{
    const Session& s = ctx.session();
    if (!IsAdministrator(s) && RightsControlOn(ctx) && !OperatorHasRight(ctx, s.operatorId, right))
        throw EngineError(kMsgNoRight);
}

// The logged-in operator's served groups; empty: every group.
std::set<std::int64_t> ServedGroups(Context& ctx)
{
    return OperatorServedGroups(ctx, ctx.session().operatorId);
}

// Tests existence and kind in one query: an unknown id finds no row and a client of another kind
// fails on TYP, so callers need no separate check that the client exists.
bool IsTeacher(Context& ctx, std::int64_t client)
{
    Query q(ctx, "SELECT 1 FROM KLIENT WHERE ID_KLIENT = ? AND TYP = ?");
    q.bind(1, client).bind(2, kTeacherKind);
    return q.step();
}

// Replaces the entries of one of the client's subject lists. The type has to be known before
// OwnList can be asked for the list id: a new list brings it in the request, an edited one has it
// in its stored row.
void SaveSubjectList(Context& ctx, const Request& list, std::int64_t client)
{
    std::int64_t type = 0;
    // If several such children are sent, the last one's TYP stands. A TYP of 0 counts as none and
    // leads on to the search for an edited list.
    for (const Request& c : list.children())
        if (CanonicalName(c.name()) == "PRZEDM_LISTA_NOWA")
            type = c.attrInt("TYP");
    if (type == 0)
    {
        for (const Request& c : list.children())
            if (CanonicalName(c.name()) == "PRZEDM_LISTA_EDYTUJ")
            {
                // The type is read from the stored row and only under this client. Another
                // client's list gives no row, leaves the type at 0 and is refused below.
                Query q(ctx, "SELECT TYP FROM PRZEDM_LISTA WHERE ID_PRZEDM_LISTA = ? AND ID_KLIENT = ?");
                q.bind(1, c.attrInt("ID_PRZEDM_LISTA")).bind(2, client);
                if (q.step())
                    type = q.integer(0);
            }
    }
    // Only types 1 and 2 can be written through a teacher. This also keeps out types 3 and 4,
    // which PrzedmListaPrzedmiotowGrup reads as the lists of groups and curricula.
    if (type != 1 && type != 2)
        throw EngineError(kMsgForeignList);
    const std::int64_t id = OwnList(ctx, list, "PRZEDM_LISTA", "ID_KLIENT", client, type, kMsgForeignList);
    const std::vector<std::int64_t> subjects = EntryIds(list, "PRZEDMIOT", kMaxListEntries);
    // The entries are replaced whole and numbered from 1 in the order of the ids, so subjects 40
    // and 12 get KOLEJNOSC 1 and 2 whatever they had before.
    Query clear(ctx, "DELETE FROM PRZEDM_LISTA_POZ WHERE ID_PRZEDM_LISTA = ?");
    clear.bind(1, id).exec();
    int order = 0;
    for (std::int64_t s : subjects)
    {
        // Groups and subjects share the table KATEGORIA, so the id alone would let a group in as a
        // subject; PRZESTRZEN tells them apart.
        Query check(ctx, "SELECT 1 FROM KATEGORIA WHERE ID_KATEGORIA = ? AND PRZESTRZEN = 'PRZEDMIOT'");
        check.bind(1, s);
        if (!check.step())
            throw EngineError("Nie znaleziono przedmiotu");
        Query add(ctx,
                  "INSERT INTO PRZEDM_LISTA_POZ (ID_PRZEDM_LISTA, ID_PRZEDMIOT, KOLEJNOSC) VALUES (?, ?, ?)");
        add.bind(1, id).bind(2, s).bind(3, ++order).exec();
    }
}

// The school list: entries added or removed must lie within the served
// groups when the operator has any.
void SaveSchoolList(Context& ctx, const Request& list, std::int64_t client)
{
    const std::int64_t id =
        OwnList(ctx, list, "KTG_LISTA", "ID_ELEMENT", client, kSchoolListType, kMsgForeignList);
    const std::vector<std::int64_t> wanted = EntryIds(list, "KATEGORIA", kMaxListEntries);
    // The stored groups are read before anything changes, because the rights check below looks
    // only at the difference between the old list and the new one.
    std::set<std::int64_t> before;
    {
        Query q(ctx, "SELECT ID_KATEGORIA FROM KTG_LISTA_POZ WHERE ID_KTG_LISTA = ?");
        q.bind(1, id);
        while (q.step())
            before.insert(q.integer(0));
    }
    const std::set<std::int64_t> after(wanted.begin(), wanted.end());
    const std::set<std::int64_t> served = ServedGroups(ctx);
    auto requireServed = [&](std::int64_t group)
    {
        if (!served.empty() && !served.contains(group))
            throw EngineError(kMsgNotServed);
    };
    // Suppose groups 5 and 6 are stored, 6 and 9 are sent, and the operator serves only 5.
    // Dropping 5 passes, 6 is unchanged and is not checked, and adding 9 is refused. An operator
    // can therefore save a list that holds groups outside his range as long as he leaves those as
    // they are.
    for (std::int64_t g : before)
        if (!after.contains(g))
            requireServed(g);
    for (std::int64_t g : after)
    {
        // An entry already on the list is neither tested against the served groups nor looked up
        // again in KATEGORIA.
        if (before.contains(g))
            continue;
        requireServed(g);
        Query check(ctx, "SELECT 1 FROM KATEGORIA WHERE ID_KATEGORIA = ? AND PRZESTRZEN = 'GRUPA'");
        check.bind(1, g);
        if (!check.step())
            throw EngineError("Nie znaleziono kierunku/grupy");
    }
    // Runs only after every removal and addition has passed, so a refused save has not touched the
    // stored entries.
    Query clear(ctx, "DELETE FROM KTG_LISTA_POZ WHERE ID_KTG_LISTA = ?");
    clear.bind(1, id).exec();
    for (std::int64_t g : wanted)
    {
        Query add(ctx, "INSERT INTO KTG_LISTA_POZ (ID_KTG_LISTA, ID_KATEGORIA) VALUES (?, ?)");
        add.bind(1, id).bind(2, g).exec();
    }
}
} // namespace SZK_LOCAL

// TRANSAKCJA TYP="NAUCZYCIEL": OSOBA_NOWA or OSOBA_EDYTUJ, KLIENT_NOWY or
// KLIENT_EDYTUJ, NAUCZYCIEL_NOWY or NAUCZYCIEL_EDYTUJ, then the subject
// lists (PRZEDM_LISTA ZAPIS) and the school list (KTG_LISTA ZAPIS). Answers
// the client's id.
Answer TeacherTransaction(Context& ctx, const Request& req)
{
    // Stays 0 until a client element has been handled; the teacher data and the lists test for
    // that, since they are stored under the client's id.
    std::int64_t client = 0;
    for (const Request& child : req.children())
    {
        const std::string name = CanonicalName(child.name());
        if (name == "OSOBA_NOWA" || name == "OSOBA_EDYTUJ")
            ctx.run(child);
        else if (name == "KLIENT_NOWY")
        {
            SZK_LOCAL::RequireRight(ctx, kRightNewTeacher);
            // Kind 0 is what IsTeacher looks for and status 1 is what the active teachers' report
            // selects, so a client made here is found by both.
            Fields set{{"TYP", std::to_string(kTeacherKind)}, {"STATUS", "1"}};
            // DATA1 is the entry date that the report filters on, so a form without it gets
            // today's date.
            if (child.attr("DATA1").empty())
                set.emplace_back("DATA1", TodayText());
            // The new id is kept for the children that follow. It is also remembered under
            // ID_KLIENT, the name by which TeacherRecordSave asks for a client created in the same
            // write.
            client = ctx.generic(child, set).id();
            ctx.rememberId("ID_KLIENT", client);
        }
        else if (name == "KLIENT_EDYTUJ")
        {
            SZK_LOCAL::RequireRight(ctx, kRightEditTeacher);
            client = child.attrInt("ID_KLIENT");
            // The stored kind must be tested before the write, because the update passes TYP as
            // teacher and would otherwise turn any other client into one.
            if (!SZK_LOCAL::IsTeacher(ctx, client))
                throw EngineError("Klient nie jest nauczycielem");
            ctx.generic(child, {{"TYP", std::to_string(kTeacherKind)}});
            ctx.rememberId("ID_KLIENT", client);
        }
        else if (name == "NAUCZYCIEL_NOWY" || name == "NAUCZYCIEL_EDYTUJ")
        {
            if (client == 0)
                throw EngineError(kMsgNoClient);
            // The record is tied to the client this transaction has already handled and checked.
            Fields set{{"ID_KLIENT", std::to_string(client)}};
            if (name == "NAUCZYCIEL_EDYTUJ")
            {
                // An edit names its record by its own key, so the key is looked up together with
                // the client. Without this a form for one teacher could overwrite another's record
                // and, through the ID_KLIENT passed below, move it.
                Query q(ctx, "SELECT 1 FROM NAUCZYCIEL WHERE ID_NAUCZYCIEL = ? AND ID_KLIENT = ?");
                q.bind(1, child.attrInt("ID_NAUCZYCIEL")).bind(2, client);
                if (!q.step())
                    throw EngineError(kMsgForeignList);
            }
            ctx.generic(child, set);
        }
        else if (name == "PRZEDM_LISTA" && child.action() == "ZAPIS")
        {
            if (client == 0)
                throw EngineError(kMsgNoClient);
            SZK_LOCAL::SaveSubjectList(ctx, child, client);
        }
        else if (name == "KTG_LISTA" && child.action() == "ZAPIS")
        {
            if (client == 0)
                throw EngineError(kMsgNoClient);
            SZK_LOCAL::SaveSchoolList(ctx, child, client);
        }
        else
            throw EngineError("Niedozwolone polecenie w transakcji: " + name);
    }
    // A form that writes only the person (another occurrence's) answers its id.
    if (client == 0)
        return ctx.lastId() != 0 ? Answer::Id(ctx.lastId()) : Answer::Ok();
    return Answer::Id(client);
}

// NAUCZYCIEL_NOWY / NAUCZYCIEL_EDYTUJ sent on their own (and every other
// spelling of the two): the teacher data of a teacher's client only, which
// an edit never moves to another client.
Answer TeacherRecordSave(Context& ctx, const Request& req, bool insert)
{
    std::int64_t client = 0;
    if (insert)
    {
        // An insert has to name its client: a missing value, or one that is not an integer, is
        // refused. Only an explicit 0 stands for a client created just before.
        const std::optional<std::string> sent = SentColumnValue(req, "ID_KLIENT");
        if (!sent || !ParseStrictInteger(*sent, client))
            throw EngineError(kMsgNoClient);
        // 0: the client made earlier in the same write.
        if (client == 0)
            client = ctx.createdId("ID_KLIENT");
    }
    else
    {
        Query q(ctx, "SELECT ID_KLIENT FROM NAUCZYCIEL WHERE ID_NAUCZYCIEL = ?");
        q.bind(1, ctx.resolveId(req, "ID_NAUCZYCIEL"));
        if (!q.step())
            throw EngineError(kMsgNotFound);
        // The owner is taken from the stored row, and a sent ID_KLIENT may only repeat it. For a
        // record of client 12, a missing or empty value and 12 pass, while 13 or a word is
        // refused.
        client = q.integer(0);
        const std::optional<std::string> sent = SentColumnValue(req, "ID_KLIENT");
        std::int64_t named = 0;
        if (sent && !sent->empty() && (!ParseStrictInteger(*sent, named) || named != client))
            throw EngineError("Danych nauczyciela nie można przenieść do innej osoby");
    }
    // Common to both paths, so an insert cannot attach teacher data to a client of another kind.
    if (!SZK_LOCAL::IsTeacher(ctx, client))
        throw EngineError("Klient nie jest nauczycielem");
    // The client just checked is passed on, not the value sent, so that an insert sent with 0 is
    // written with the real id.
    return ctx.generic(req, {{"ID_KLIENT", std::to_string(client)}});
}

// Handlers in the table take only a context and a request, so each mode of TeacherRecordSave gets
// a function of its own.
Answer TeacherRecordNew(Context& ctx, const Request& req)
{
    return TeacherRecordSave(ctx, req, true);
}

Answer TeacherRecordEdit(Context& ctx, const Request& req)
{
    return TeacherRecordSave(ctx, req, false);
}

// A save with the key is an edit, without it an insert.
Answer TeacherRecordSaveEither(Context& ctx, const Request& req)
{
    return TeacherRecordSave(ctx, req, ctx.resolveId(req, "ID_NAUCZYCIEL") == 0);
}

// A teacher's data leave with KLIENT_USUN_DANE only: the generic deletes
// would skip its checks.
Answer TeacherRecordDeleteRefused(Context&, const Request&)
{
    // Thrown without looking at the request, so the administrators named in the table entries are
    // refused as well.
    throw EngineError(kMsgNoRight);
}

// KLIENT_USUN_DANE ID_KLIENT: a teacher's records go for good, his subject
// and school lists and work plan among them; his personal data too when no
// other record points to them. A teacher with financial records or one an
// operator's record names is refused.
Answer KlientUsunDane(Context& ctx, const Request& req)
{
    const std::int64_t client = req.attrInt("ID_KLIENT");
    // The deletes below go by the client id alone and would clear a client of any kind, so the
    // kind is settled first. All the refusals come before the first delete.
    if (!SZK_LOCAL::IsTeacher(ctx, client))
        throw EngineError("Klient nie jest nauczycielem");
    // Two things count as financial: any operation of the client, and an account of his with a
    // balance other than 0. Accounts whose balances are all 0 do not block the deletion; their
    // rows go with the rest below. Both halves use ?1, so one bind serves them.
    Query money(ctx,
                "SELECT 1 FROM OPERACJA WHERE ID_KLIENT = ?1 UNION ALL SELECT 1 FROM STAN s JOIN RACHUNEK r "
                "ON r.RACHUNEK = s.RACHUNEK WHERE r.ID_KLIENT = ?1 AND s.SALDO <> 0");
    money.bind(1, client);
    if (money.step())
        throw EngineError("Osoba ma zapisy finansowe - usunięcie jej danych nie jest możliwe");
    // The KLIENT row is deleted further down, which would leave the operator's record naming a
    // client that no longer exists.
    Query operatorRecord(ctx, "SELECT 1 FROM OPERATOR WHERE ID_KLIENT = ?");
    operatorRecord.bind(1, client);
    if (operatorRecord.step())
        throw EngineError("Nauczyciel jest powiązany z operatorem - usunięcie jego danych nie jest możliwe");
    Query person(ctx, "SELECT ID_DANE FROM KLIENT WHERE ID_KLIENT = ?");
    person.bind(1, client);
    // Read before the deletes, since the KLIENT row is what links the client to his person and it
    // will be gone when the person's turn comes.
    const std::int64_t personId = person.step() ? person.integer(0) : 0;
    // The order matters. List entries are found through their lists and balances through their
    // accounts, so each must go before the row it is found by, and KLIENT goes last. A new table
    // keyed by the client belongs above the KLIENT statement. The school list statements also take
    // the list type, so other lists with the same ID_ELEMENT survive.
    static const char* const kByClient[] = {
        "DELETE FROM PRZEDM_LISTA_POZ WHERE ID_PRZEDM_LISTA IN (SELECT ID_PRZEDM_LISTA FROM PRZEDM_LISTA "
        "WHERE ID_KLIENT = ?)",
        "DELETE FROM PRZEDM_LISTA WHERE ID_KLIENT = ?",
        "DELETE FROM KTG_LISTA_POZ WHERE ID_KTG_LISTA IN (SELECT ID_KTG_LISTA FROM KTG_LISTA WHERE "
        "ID_ELEMENT = ?1 AND TYP = ?2)",
        "DELETE FROM KTG_LISTA WHERE ID_ELEMENT = ?1 AND TYP = ?2",
        "DELETE FROM NAUCZYCIEL_PLAN WHERE ID_KL_NAUCZYCIEL = ?",
        "DELETE FROM NAUCZYCIEL WHERE ID_KLIENT = ?",
        "DELETE FROM KLIENT_GRUPA WHERE ID_KLIENT = ?",
        "DELETE FROM INFO WHERE ID_KLIENT = ?",
        "DELETE FROM PARAM_LISTA WHERE ID_KLIENT = ?",
        "DELETE FROM HISTORIA WHERE TABELA = 'KLIENT' AND ID_ELEMENT = ?",
        "DELETE FROM STAN WHERE RACHUNEK IN (SELECT RACHUNEK FROM RACHUNEK WHERE ID_KLIENT = ?)",
        "DELETE FROM RACHUNEK WHERE ID_KLIENT = ?",
        "DELETE FROM KLIENT WHERE ID_KLIENT = ?",
    };
    for (const char* sql : kByClient)
    {
        Query d(ctx, sql);
        d.bind(1, client);
        // The client is the first parameter of each statement, but only the school list statements
        // have a second. The text is searched for ?2 so that a statement with one parameter is not
        // given two.
        if (std::string_view(sql).find("?2") != std::string_view::npos)
            d.bind(2, kSchoolListType);
        d.exec();
    }
    // Must run after the loop, or the teacher's own KLIENT row would still count as a use of the
    // person. If the same person also has a client row of TYP 1, the personal data stay; a row of
    // TYP 2 does not hold them back.
    Query orphan(ctx, "DELETE FROM OSOBA WHERE ID_OSOBA = ?1 AND NOT EXISTS (SELECT 1 FROM KLIENT WHERE "
                      "ID_DANE = ?1 AND TYP <> 2)");
    orphan.bind(1, personId).exec();
    return Answer::Ok();
}

// NAUCZYCIEL_DANE ID_KLIENT: the client's teacher record.
Answer NauczycielDane(Context& ctx, const Request& req)
{
    Query q(ctx,
            "SELECT ID_NAUCZYCIEL, ID_KLIENT, ZATRUDNIENIE, STOPIEN_AWANSU, DODATKOWE_KWAL, EGZAMINATOR, "
            "ZGODA_WIZERUNEK FROM NAUCZYCIEL WHERE ID_KLIENT = ? ORDER BY ID_NAUCZYCIEL");
    q.bind(1, req.attrInt("ID_KLIENT"));
    return RecordFromQuery(q, "NAUCZYCIEL");
}

// NAUCZYCIEL_PLAN LISTA_GRUP ID_NAUCZYCEL (the client id): the groups of the
// teacher's school list with the groups below them, in tree order.
Answer PlanListaGrup(Context& ctx, const Request& req)
{
    // The attribute is read under the first spelling, with the second as the fallback. Both carry
    // a client id, not the key of the table NAUCZYCIEL.
    std::int64_t client = req.attrInt("ID_NAUCZYCEL", req.attrInt("ID_NAUCZYCIEL"));
    // The roots are sorted by name and then by id, as the children are in the walk, so the whole
    // tree follows one order.
    Query top(ctx, "SELECT p.ID_KATEGORIA FROM KTG_LISTA l JOIN KTG_LISTA_POZ p ON p.ID_KTG_LISTA = "
                   "l.ID_KTG_LISTA JOIN KATEGORIA k ON k.ID_KATEGORIA = p.ID_KATEGORIA "
                   "WHERE l.ID_ELEMENT = ? AND l.TYP = ? ORDER BY k.NAZWA COLLATE PL, k.ID_KATEGORIA");
    top.bind(1, client).bind(2, kSchoolListType);
    std::vector<std::int64_t> roots;
    while (top.step())
        roots.push_back(top.integer(0));
    std::vector<Row> rows;
    std::set<std::int64_t> seen;
    // Visits a group and everything below it, depth first. It is a struct and not a lambda because
    // it has to call itself, and it holds references so that the walks from all roots share one
    // row list and one set of visited groups.
    struct Walk
    {
        Context& ctx;
        std::vector<Row>& rows;
        std::set<std::int64_t>& seen;
        void operator()(std::int64_t id, int level)
        {
            // Groups below level 6 are left out, and the walk stops adding once the rows exceed
            // the bound. A group is listed only once: if 9 lies below 5 and both are on the school
            // list, 9 appears under 5 when 5 sorts first, and otherwise at level 0 and not again
            // under 5. The visited set also ends a loop in WYZEJ.
            if (level > 6 || !seen.insert(id).second || rows.size() > kMaxListEntries)
                return;
            Query k(ctx, "SELECT NAZWA FROM KATEGORIA WHERE ID_KATEGORIA = ?");
            k.bind(1, id);
            if (!k.step())
                return;
            const std::string name = k.text(0);
            // The children are collected before the group's own row is added, because the row says
            // whether there are any, and that row must precede theirs to keep tree order. A group
            // at level 6 can thus be marked as having children that are not listed.
            std::vector<std::int64_t> children;
            Query c(ctx, "SELECT ID_KATEGORIA FROM KATEGORIA WHERE WYZEJ = ? ORDER BY NAZWA COLLATE PL, "
                         "ID_KATEGORIA");
            c.bind(1, id);
            while (c.step())
                children.push_back(c.integer(0));
            rows.push_back({std::to_string(id), name, std::to_string(level), children.empty() ? "0" : "1"});
            for (std::int64_t child : children)
                (*this)(child, level + 1);
        }
    } walk{ctx, rows, seen};
    for (std::int64_t r : roots)
        walk(r, 0);
    return Answer::Table({{"ID_KATEGORIA", kTypeInteger},
                          {"NAZWA", kTypeText},
                          {"POZIOM", kTypeInteger},
                          {"MA_POTOMKA", kTypeInteger}},
                         rows);
}

// PRZEDM_LISTA LISTA_PRZEDMIOTOW_GRUP with GRUPA ID_KATEGORIA children: the
// subjects of the groups' subject lists (or curricula) as a pivot: column ID_GRUPA then one
// column per subject; row 1 the subjects' ids, row 2 their names, then one
// row per group with "1" for each subject on its list.
Answer PrzedmListaPrzedmiotowGrup(Context& ctx, const Request& req)
{
    // GRUPA children beyond the bound are left out without an error.
    std::vector<std::int64_t> groups;
    for (const Request& c : req.children())
        if (CanonicalName(c.name()) == "GRUPA" && groups.size() < kMaxListEntries)
            groups.push_back(c.attrInt("ID_KATEGORIA"));
    std::vector<std::pair<std::int64_t, std::set<std::int64_t>>> perGroup;
    // A vector and not a map, because its order becomes the order of the columns: subjects stand
    // as they are first met, group by group.
    std::vector<std::pair<std::int64_t, std::string>> subjects;
    for (std::int64_t g : groups)
    {
        // The group's own subject list of its latest period, else its curriculum.
        Query q(ctx,
                "SELECT p.ID_PRZEDMIOT, coalesce(s.NAZWA, '') FROM PRZEDM_LISTA_POZ p "
                "LEFT JOIN KATEGORIA s ON s.ID_KATEGORIA = p.ID_PRZEDMIOT "
                "WHERE p.ID_PRZEDM_LISTA = coalesce((SELECT l.ID_PRZEDM_LISTA FROM PRZEDM_LISTA l "
                "WHERE l.ID_KLIENT = ? AND l.TYP = 3 AND l.STATUS = 1 ORDER BY l.ID_OKRES % 100000 DESC, "
                "l.ID_OKRES DESC, l.ID_PRZEDM_LISTA DESC LIMIT 1), (SELECT l.ID_PRZEDM_LISTA FROM "
                "KATEGORIA k JOIN PRZEDM_LISTA l ON l.ID_PRZEDM_LISTA = k.PARINT2 AND l.TYP = 4 "
                "WHERE k.ID_KATEGORIA = ?), 0) AND p.ID_PRZEDMIOT > 0 ORDER BY p.KOLEJNOSC, p.ID_PRZEDMIOT");
        // The group id is bound twice, once for the group's own list and once for the curriculum
        // its PARINT2 points to; with neither, the list id falls to 0. Own lists are ranked by the
        // last five digits of ID_OKRES before the whole number, so 300012 comes ahead of 400011.
        q.bind(1, g).bind(2, g);
        std::set<std::int64_t> own;
        while (q.step())
        {
            const std::int64_t s = q.integer(0);
            own.insert(s);
            // A subject shared by several groups gets one column, with the name found at its first
            // appearance.
            if (std::none_of(subjects.begin(), subjects.end(), [&](const auto& p) { return p.first == s; }))
                subjects.emplace_back(s, q.text(1));
        }
        // A group without any subjects gets no row in the answer.
        if (!own.empty())
            perGroup.emplace_back(g, std::move(own));
    }
    if (subjects.empty())
        throw EngineError(kMsgNoSubjects);
    // If group 7 has subjects 40 and 41 and group 8 has only 41, the columns are ID_GRUPA, P40 and
    // P41, and the group rows read 7, 1, 1 and 8, 0, 1. The subject columns are text because they
    // hold names as well as marks. ID_GRUPA is empty in the two heading rows.
    std::vector<Column> columns{{"ID_GRUPA", kTypeInteger}};
    Row ids{""}, names{""};
    for (const auto& [id, name] : subjects)
    {
        columns.push_back({"P" + std::to_string(id), kTypeText});
        ids.push_back(std::to_string(id));
        names.push_back(name);
    }
    std::vector<Row> rows{ids, names};
    for (const auto& [g, own] : perGroup)
    {
        Row r{std::to_string(g)};
        for (const auto& s : subjects)
            r.push_back(own.contains(s.first) ? "1" : "0");
        rows.push_back(std::move(r));
    }
    return Answer::Table(columns, rows);
}

// NAUCZYCIEL_PLAN ZAPISZ ID_KL_NAUCZYCIEL ZMIANA_NR with POZYCJA children of
// that teacher: each entry replaces the stored entry of its group and
// subject. ZMIANA_NR is the plan's counter as LISTA answered it (0 for a
// plan with no entries); a plan saved since is refused whole. The entries
// written carry the next counter.
Answer PlanZapisz(Context& ctx, const Request& req)
{
    SZK_LOCAL::RequireRight(ctx, kRightWorkPlan);
    const std::vector<Request> entries = req.children();
    // Answered before the counter is asked for, so a save without entries needs neither a teacher
    // nor a counter and changes nothing.
    if (entries.empty())
        return Answer::Ok();
    const std::int64_t teacher = req.attrInt("ID_KL_NAUCZYCIEL");
    if (teacher <= 0 || req.attr(kChangeCounter).empty())
        throw EngineError(kMsgNoChangeCounter);
    // The counter has no record of its own here: it is the highest ZMIANA_NR on any row of this
    // teacher, whatever its TYP. A plan without rows counts as 0.
    Query stored(ctx, "SELECT coalesce(max(ZMIANA_NR), 0) FROM NAUCZYCIEL_PLAN WHERE ID_KL_NAUCZYCIEL = ?");
    stored.bind(1, teacher);
    const std::int64_t counter = stored.step() ? stored.integer(0) : 0;
    // Say the stored counter is 4 and two forms have both read 4. The first save writes its
    // entries with 5, and the second, still sending 4, is refused. The values are compared as
    // text, so "04" does not pass for 4.
    if (std::to_string(counter) != req.attr(kChangeCounter))
        throw EngineError(kMsgChangedByAnother);
    if (entries.size() > kMostPlanEntries)
        throw EngineError(kMsgTooMany);
    for (const Request& c : entries)
    {
        if (CanonicalName(c.name()) != "POZYCJA")
            throw EngineError("Niedozwolony element planu");
        if (Utf8Chars(c.attr("WARTOSC")) > kMostPlanValueChars)
            throw EngineError("Wartość planu jest za długa (najwyżej " + std::to_string(kMostPlanValueChars) +
                              " znaków)");
        if (Utf8Chars(c.attr("OPIS")) > kMostPlanNoteChars)
            throw EngineError("Opis planu jest za długi (najwyżej " + std::to_string(kMostPlanNoteChars) +
                              " znaków)");
        const std::int64_t client = c.attrInt("ID_KL_NAUCZYCIEL");
        // The counter was checked for this teacher's plan only. An entry for someone else would
        // change a plan whose counter nobody compared.
        if (client != teacher)
            throw EngineError("Pozycja planu innego nauczyciela");
        if (!SZK_LOCAL::IsTeacher(ctx, client))
            throw EngineError("Klient nie jest nauczycielem");
        // An entry names a group and a subject, not any other record.
        Query kinds(ctx, "SELECT 1 FROM KATEGORIA g, KATEGORIA p WHERE g.ID_KATEGORIA = ? AND g.PRZESTRZEN = "
                         "'GRUPA' AND p.ID_KATEGORIA = ? AND p.PRZESTRZEN = 'PRZEDMIOT'");
        kinds.bind(1, c.attrInt("ID_KTG_GRUPA")).bind(2, c.attrInt("ID_KTG_PRZEDMIOT"));
        if (!kinds.step())
            throw EngineError("Nie znaleziono grupy lub przedmiotu");
        // Deleting and then inserting serves new and changed cells alike. If the same group and
        // subject are sent twice, the later entry stays. An entry with an empty WARTOSC is still
        // stored as a row.
        Query del(ctx, "DELETE FROM NAUCZYCIEL_PLAN WHERE ID_KL_NAUCZYCIEL = ? AND ID_KTG_GRUPA = ? AND "
                       "ID_KTG_PRZEDMIOT = ? AND TYP = 1");
        del.bind(1, client).bind(2, c.attrInt("ID_KTG_GRUPA")).bind(3, c.attrInt("ID_KTG_PRZEDMIOT")).exec();
        Query add(ctx, "INSERT INTO NAUCZYCIEL_PLAN (ID_KL_NAUCZYCIEL, ID_KTG_GRUPA, ID_KTG_PRZEDMIOT, TYP, "
                       "STATUS, WARTOSC, OPIS, ZMIANA_NR) VALUES (?, ?, ?, 1, 1, ?, ?, ?)");
        // Each entry of the save gets the same number, one above the old maximum. A single changed
        // cell is therefore enough to raise the plan's counter and turn away forms read earlier.
        add.bind(1, client)
            .bind(2, c.attrInt("ID_KTG_GRUPA"))
            .bind(3, c.attrInt("ID_KTG_PRZEDMIOT"))
            .bind(4, c.attr("WARTOSC"))
            .bind(5, c.attr("OPIS"))
            .bind(6, counter + 1)
            .exec();
    }
    return Answer::Ok();
}

// NAUCZYCIEL_PELNE_DANE RAPORT [DATA_WPISU_OD DATA_WPISU_DO ID_MIASTO]: the
// active teachers with their data, by the city of their address. ID_MIASTO
// is one of the operator's branches (an element of the group tree): the
// teachers whose group, or a group of whose school list, lies in it, and the
// teachers tied to no group at all, who belong to no other branch.
Answer PelneDaneRaport(Context& ctx, const Request& req)
{
    // The text and its values are built side by side. Each added piece must push its values in the
    // order its question marks stand in the text, which is why the city, used in the leading WITH
    // clause, comes before the teacher kind.
    std::string sql;
    std::vector<Value> binds;
    const std::int64_t city = req.attrInt("ID_MIASTO");
    if (city != 0)
    {
        // Collects the chosen element and everything below it. UNION, unlike UNION ALL, drops ids
        // already found, so the recursion ends even if WYZEJ forms a loop.
        sql = "WITH RECURSIVE branch(ID) AS (SELECT CAST(? AS BIGINT) UNION "
              "SELECT c.ID_KATEGORIA FROM KATEGORIA c JOIN branch ON c.WYZEJ = branch.ID) ";
        binds.push_back(Value(city));
    }
    // EXISTS in place of a join keeps a teacher with several NAUCZYCIEL rows to one line of the
    // report.
    sql += "SELECT k.ID_KLIENT AS ID_KLIENT, o.NAZWISKO AS NAZWISKO, o.IMIE AS IMIE, o.PESEL AS PESEL, "
           "o.A_MIEJSCOWOSC AS MIASTO, o.A_ULICA AS ULICA, o.A_NR_DOMU AS NR_DOMU, o.A_KOD AS KOD, "
           "o.TELEFON AS TELEFON, o.TEL_KOM AS TEL_KOM, o.EMAIL AS E_MAIL, k.DATA1 AS DATA_WPISU "
           "FROM KLIENT k JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE "
           "WHERE k.TYP = ? AND k.STATUS = 1 AND EXISTS (SELECT 1 FROM NAUCZYCIEL n WHERE "
           "n.ID_KLIENT = k.ID_KLIENT)";
    binds.push_back(Value(kTeacherKind));
    // Only the first ten characters of DATA1 are compared, so a time after the day would not push
    // a teacher past the upper limit, and both limits are inclusive. A limit that gives no day
    // adds no condition.
    if (auto from = DayToIso(req.attr("DATA_WPISU_OD")))
    {
        sql += " AND substr(k.DATA1, 1, 10) >= ?";
        binds.push_back(Value(*from));
    }
    if (auto to = DayToIso(req.attr("DATA_WPISU_DO")))
    {
        sql += " AND substr(k.DATA1, 1, 10) <= ?";
        binds.push_back(Value(*to));
    }
    if (city != 0)
    {
        // This subquery is put into the condition twice, so its list type is bound twice below. A
        // teacher gets in by his own group, by a group on his school list, or by having neither.
        // One whose only groups lie in another branch meets none of the three.
        const std::string schools = "SELECT p.ID_KATEGORIA FROM KTG_LISTA l JOIN KTG_LISTA_POZ p ON "
                                    "p.ID_KTG_LISTA = l.ID_KTG_LISTA WHERE l.ID_ELEMENT = k.ID_KLIENT AND "
                                    "l.TYP = ?";
        sql += " AND (k.ID_KATEGORIA IN (SELECT ID FROM branch) OR EXISTS (" + schools +
               " AND p.ID_KATEGORIA IN (SELECT ID FROM branch)) OR (NOT EXISTS (SELECT 1 FROM KATEGORIA g "
               "WHERE g.ID_KATEGORIA = k.ID_KATEGORIA AND g.PRZESTRZEN = 'GRUPA') AND NOT EXISTS (" +
               schools + ")))";
        binds.push_back(Value(kSchoolListType));
        binds.push_back(Value(kSchoolListType));
    }
    sql += " ORDER BY o.A_MIEJSCOWOSC COLLATE PL, o.NAZWISKO COLLATE PL, o.IMIE COLLATE PL, k.ID_KLIENT";
    Query q(ctx, sql);
    q.bindAll(binds);
    return TableWithOperatorDays(ctx, q, {"DATA_WPISU"});
}

// TRANSAKCJA TYP="NAUCZYCIEL_LISTA_PELNA" with ID_OSOBA, WSZYSCY and STATUS
// (each WARTOSC, in FILTR or directly): the teacher records of a person,
// with their paths unless BEZ_LISTY_GRUP="1". STATUS 0 or WSZYSCY without
// STATUS: every status.
Answer NauczycielListaPelna(Context& ctx, const Request& req)
{
    auto value = [&](const char* name) -> std::string
    {
        // The search covers the whole tree below the request, so one lookup finds the element
        // inside FILTR or directly under the request. The first match in document order is used.
        pugi::xml_node n =
            req.node().find_node([&](pugi::xml_node x) { return CanonicalName(x.name()) == name; });
        return n ? n.attribute("WARTOSC").value() : std::string();
    };
    const std::int64_t person = TextToInt(value("ID_OSOBA"), 0);
    const std::int64_t status = TextToInt(value("STATUS"), 0);
    std::string sql =
        "SELECT k.ID_KLIENT, o.NAZWISKO, o.IMIE, o.PESEL, k.STATUS FROM KLIENT k JOIN OSOBA o ON "
        "o.ID_OSOBA = k.ID_DANE WHERE k.TYP = ? AND EXISTS (SELECT 1 FROM NAUCZYCIEL n WHERE "
        "n.ID_KLIENT = k.ID_KLIENT) AND k.ID_DANE = ?";
    // The added condition brings a third parameter, so the bind further down has to hang on the
    // same test.
    if (status != 0)
        sql += " AND k.STATUS = ?";
    sql += " ORDER BY k.ID_KLIENT";
    Query q(ctx, sql);
    q.bind(1, kTeacherKind).bind(2, person);
    if (status != 0)
        q.bind(3, status);
    std::vector<Row> rows;
    while (q.step())
        rows.push_back({q.text(0), q.text(1), q.text(2), q.text(3), q.text(4)});
    // DANE_GRUPY="1": only the teachers on a group the operator serves
    // (every teacher while the operator serves every group).
    const std::set<std::int64_t> served =
        req.attr("DANE_GRUPY") == "1" ? SZK_LOCAL::ServedGroups(ctx) : std::set<std::int64_t>();
    // An empty set means the operator is not limited, so the filter must be skipped then: run with
    // an empty set, it would drop every teacher.
    if (!served.empty())
        std::erase_if(rows,
                      [&](const Row& r)
                      {
                          Query g(ctx,
                                  "SELECT p.ID_KATEGORIA FROM KTG_LISTA l JOIN KTG_LISTA_POZ p ON "
                                  "p.ID_KTG_LISTA = l.ID_KTG_LISTA WHERE l.ID_ELEMENT = ? AND l.TYP = ?");
                          g.bind(1, TextToInt(r[0], 0)).bind(2, kSchoolListType);
                          while (g.step())
                              if (served.contains(g.integer(0)))
                                  return false;
                          // Also reached by a teacher whose school list is missing or empty, so he
                          // is left out for an operator with limited groups.
                          return true;
                      });
    const bool paths = req.attr("BEZ_LISTY_GRUP") != "1";
    // The path is appended even when it was not asked for, as an empty text, because each row must
    // fill the six columns declared below. Filtering comes first, so no paths are built for rows
    // that are dropped.
    for (Row& r : rows)
    {
        std::string path;
        if (paths)
        {
            Query p(ctx, "SELECT p.ID_KATEGORIA FROM KTG_LISTA l JOIN KTG_LISTA_POZ p ON p.ID_KTG_LISTA = "
                         "l.ID_KTG_LISTA WHERE l.ID_ELEMENT = ? AND l.TYP = ? ORDER BY p.ID_KATEGORIA");
            p.bind(1, TextToInt(r[0], 0)).bind(2, kSchoolListType);
            while (p.step())
                path += (path.empty() ? "" : ", ") + CategoryPathText(ctx, p.integer(0));
        }
        r.push_back(path);
    }
    return Answer::Table({{"ID_KLIENT", kTypeInteger},
                          {"NAZWISKO", kTypeText},
                          {"IMIE", kTypeText},
                          {"PESEL", kTypeText},
                          {"STATUS", kTypeInteger},
                          {"SCIEZKA", kTypeText}},
                         rows);
}

// The second field tells apart requests that share a name, such as the two TRANSAKCJA types. The
// many spellings of the teacher save and delete are listed so that they reach the checks here and
// not the generic handling; a further spelling would need its own entry.
const Handler kHandlers[] = {
    {"TRANSAKCJA", "NAUCZYCIEL_LISTA_PELNA", &NauczycielListaPelna,
     kRead | RightOf(kRightTeacherOperations, kRightTeacherNew, kRightTeacherNewShort, kRightTeacherOverview,
                     kRightTeacherEdit, kRightTeacherWorkPlan, kRightTeacherList)},
    {"TRANSAKCJA", "NAUCZYCIEL", &TeacherTransaction,
     kWrite | RightOf(kRightTeacherNew, kRightTeacherNewShort, kRightTeacherEdit)},
    {"KLIENT_USUN_DANE", nullptr, &KlientUsunDane, kWrite | RightOf(kRightTeacherDeleteData)},
    {"NAUCZYCIEL_NOWY", nullptr, &TeacherRecordNew, kWrite | RightOf(kRightTeacherNew, kRightTeacherEdit)},
    {"NAUCZYCIEL_NOWA", nullptr, &TeacherRecordNew, kWrite | RightOf(kRightTeacherNew, kRightTeacherEdit)},
    {"NAUCZYCIEL_NOWE", nullptr, &TeacherRecordNew, kWrite | RightOf(kRightTeacherNew, kRightTeacherEdit)},
    {"NAUCZYCIEL", "NOWY", &TeacherRecordNew, kWrite | RightOf(kRightTeacherNew, kRightTeacherEdit)},
    {"NAUCZYCIEL", "NOWA", &TeacherRecordNew, kWrite | RightOf(kRightTeacherNew, kRightTeacherEdit)},
    {"NAUCZYCIEL", "NOWE", &TeacherRecordNew, kWrite | RightOf(kRightTeacherNew, kRightTeacherEdit)},
    {"NAUCZYCIEL", "DODAJ", &TeacherRecordNew, kWrite | RightOf(kRightTeacherNew, kRightTeacherEdit)},
    {"NAUCZYCIEL_EDYTUJ", nullptr, &TeacherRecordEdit, kWrite | RightOf(kRightTeacherNew, kRightTeacherEdit)},
    {"NAUCZYCIEL", "EDYTUJ", &TeacherRecordEdit, kWrite | RightOf(kRightTeacherNew, kRightTeacherEdit)},
    {"NAUCZYCIEL_ZAPISZ", nullptr, &TeacherRecordSaveEither,
     kWrite | RightOf(kRightTeacherNew, kRightTeacherEdit)},
    {"NAUCZYCIEL", "ZAPISZ", &TeacherRecordSaveEither, kWrite | RightOf(kRightTeacherNew, kRightTeacherEdit)},
    {"NAUCZYCIEL_USUN", nullptr, &TeacherRecordDeleteRefused, kWrite | AdminOnly()},
    {"NAUCZYCIEL_SKASUJ", nullptr, &TeacherRecordDeleteRefused, kWrite | AdminOnly()},
    {"NAUCZYCIEL", "USUN", &TeacherRecordDeleteRefused, kWrite | AdminOnly()},
    {"NAUCZYCIEL", "SKASUJ", &TeacherRecordDeleteRefused, kWrite | AdminOnly()},
    {"NAUCZYCIEL_DANE", nullptr, &NauczycielDane,
     kRead | RightOf(kRightTeacherOperations, kRightTeacherNew, kRightTeacherNewShort, kRightTeacherOverview,
                     kRightTeacherEdit, kRightTeacherWorkPlan, kRightTeacherList)},
    {"PRZEDM_LISTA", "LISTA_PRZEDMIOTOW_GRUP", &PrzedmListaPrzedmiotowGrup,
     kRead | RightOf(kRightTeacherOperations, kRightTeacherNew, kRightTeacherNewShort, kRightTeacherOverview,
                     kRightTeacherEdit, kRightTeacherWorkPlan, kRightTeacherList)},
    {"NAUCZYCIEL_PLAN", "LISTA_GRUP", &PlanListaGrup, kRead | RightOf(kRightTeacherWorkPlan)},
    {"NAUCZYCIEL_PLAN", "ZAPISZ", &PlanZapisz,
     kWrite | Counted(RightOf(kRightTeacherWorkPlan), "NAUCZYCIEL_PLAN")},
    {"NAUCZYCIEL_PELNE_DANE", "RAPORT", &PelneDaneRaport, kRead | RightOf(kRightTeacherList)},
};

// The counter subquery ignores TYP and STATUS, just as PlanZapisz does when it takes the maximum.
// If only one of them were narrowed, the counter shown could differ from the one compared and
// saves would be refused. The defaults of 1 for both match what PlanZapisz writes.
const NamedQuery kQueries[] = {
    {"NAUCZYCIEL_PLAN", "LISTA", Shape::Table,
     // ZMIANA_NR: the plan's counter, on every row.
     "SELECT ID_KTG_GRUPA, ID_KTG_PRZEDMIOT, WARTOSC, OPIS, (SELECT coalesce(max(n.ZMIANA_NR), 0) FROM "
     "NAUCZYCIEL_PLAN n WHERE n.ID_KL_NAUCZYCIEL = :ID_KL_NAUCZYCIEL) AS ZMIANA_NR "
     "FROM NAUCZYCIEL_PLAN WHERE ID_KL_NAUCZYCIEL = :ID_KL_NAUCZYCIEL AND TYP = coalesce(:TYP, 1) "
     "AND STATUS = coalesce(:STATUS, 1) ORDER BY ID_NAUCZYCIEL_PLAN",
     kRead | RightOf(kRightTeacherWorkPlan), "NAUCZYCIEL_PLAN"},
};

// Has to stay below both tables: static objects in one source file are initialized in the order of
// their definitions.
const Registrar kRegistrar(kHandlers, kQueries);

} // namespace

} // namespace szk::engine
