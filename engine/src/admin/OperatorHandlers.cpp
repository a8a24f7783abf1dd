// Operators: their record by id or user name, the list, and the record's
// save with its served books and directions.
#include "core/Crypto.h"
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"

#include <set>

namespace szk::engine
{

namespace
{

// The stored password form never leaves the engine: HASLO is answered empty.
#define SZK_OPERATOR_FIELDS                                                                                  \
    "SELECT ID_OPERATOR, IMIE, NAZWISKO, USER_NAME, '' AS HASLO, E_MAIL, TEL_KOM, STATUS, TYP, ID_KLIENT, "  \
    "ID_RACHUNEK, ID_KATEGORIA, PROFIL_PRAW, PRACA_LOKALNA, DATA_ZM_HASLA, WYMUS_ZM_HASLA, OBSLUGA_GRUP, "   \
    "OBSLUGA_ZAKW, SERWIS, ZMIANA_NR FROM OPERATOR "

namespace SZK_LOCAL
{
// The operator's lists: served pupil books (PARAM_LISTA kind 2, owner
// ID_KLIENT) and served directions (KTG_LISTA kind 1, owner ID_ELEMENT).
constexpr std::int64_t kBookList = 2;
constexpr std::int64_t kRightChooseForcedChange = 1469;
constexpr std::size_t kMaxListEntries = 10000;
constexpr const char* kMsgForeignList = "Lista nie należy do operatora";
constexpr const char* kMsgNoPassword = "Nowy operator musi mieć hasło";

// What a list element of the save asks for: unset (no element), or the set
// of ids it stores; a book list removed (or none) is "all books".
struct ListWish
{
    bool sent = false;
    std::set<std::int64_t> ids;
};

std::int64_t StoredList(Context& ctx, const char* table, const char* owner, std::int64_t op,
                        std::int64_t type)
{
    Query q(ctx, std::string("SELECT ID_") + table + " FROM " + table + " WHERE " + owner +
                     " = ? AND TYP = ? ORDER BY ID_" + table);
    q.bind(1, op).bind(2, type);
    return q.step() ? q.integer(0) : 0;
}

std::set<std::int64_t> StoredIds(Context& ctx, const char* table, const char* member, std::int64_t list)
{
    std::set<std::int64_t> ids;
    if (list == 0)
        return ids;
    Query q(ctx, std::string("SELECT ") + member + " FROM " + table + "_POZ WHERE ID_" + table + " = ?");
    q.bind(1, list);
    while (q.step())
        ids.insert(q.integer(0));
    return ids;
}

ListWish BooksWish(const Request& op)
{
    ListWish w;
    Request el = op.child("PARAM_LISTA");
    if (!el.valid())
        return w;
    w.sent = true;
    bool removed = false;
    for (const Request& c : el.children())
        removed = removed || c.name() == "PARAM_LISTA_USUN";
    if (!removed)
    {
        for (std::int64_t id : EntryIds(el, "PARAMETR", kMaxListEntries))
            w.ids.insert(id);
    }
    return w;
}

ListWish DirectionsWish(const Request& op)
{
    ListWish w;
    Request el = op.child("KTG_LISTA");
    if (!el.valid())
        return w;
    w.sent = true;
    for (std::int64_t id : EntryIds(el, "KATEGORIA", kMaxListEntries))
        w.ids.insert(id);
    return w;
}

// The pupil books: a stored list of the operator's kind 2, or none for all.
void SaveBooks(Context& ctx, const Request& op, std::int64_t opId)
{
    Request el = op.child("PARAM_LISTA");
    if (!el.valid())
        return;
    std::int64_t list = 0;
    bool removed = false;
    for (const Request& c : el.children())
    {
        std::string_view name = c.name();
        if (name == "PARAM_LISTA_EDYTUJ" || name == "PARAM_LISTA_USUN")
        {
            list = c.attrInt("ID_PARAM_LISTA");
            if (list != StoredList(ctx, "PARAM_LISTA", "ID_KLIENT", opId, kBookList) || list == 0)
                throw EngineError(kMsgForeignList);
            removed = name == "PARAM_LISTA_USUN";
        }
        else if (name == "PARAM_LISTA_NOWA")
        {
            if (c.attrInt("TYP") != kBookList)
                throw EngineError("Niepoprawny typ listy");
            list = StoredList(ctx, "PARAM_LISTA", "ID_KLIENT", opId, kBookList);
            if (list == 0)
            {
                Query add(ctx, "INSERT INTO PARAM_LISTA (ID_KLIENT, TYP, STATUS, OPIS) VALUES (?, ?, 1, '')");
                add.bind(1, opId).bind(2, kBookList).exec();
                list = ctx.db().lastInsertId();
            }
        }
    }
    if (list == 0)
        return;
    Query clear(ctx, "DELETE FROM PARAM_LISTA_POZ WHERE ID_PARAM_LISTA = ?");
    clear.bind(1, list).exec();
    Query moved(ctx, "UPDATE PARAM_LISTA SET ZMIANA_NR = ZMIANA_NR + 1 WHERE ID_PARAM_LISTA = ?");
    moved.bind(1, list).exec();
    if (removed)
    {
        Query drop(ctx, "DELETE FROM PARAM_LISTA WHERE ID_PARAM_LISTA = ?");
        drop.bind(1, list).exec();
        return;
    }
    for (std::int64_t id : EntryIds(el, "PARAMETR", kMaxListEntries))
    {
        Query known(ctx, "SELECT 1 FROM PARAMETR WHERE ID_PARAMETR = ? AND GRUPA = 'KS_UCZN'");
        known.bind(1, id);
        if (!known.step())
            throw EngineError("Nie znaleziono księgi uczniów");
        Query add(ctx, "INSERT INTO PARAM_LISTA_POZ (ID_PARAM_LISTA, ID_PARAMETR, PAR_WARTOSC_TEKST, "
                       "PAR_WARTOSC_INT) VALUES (?, ?, '', 0)");
        add.bind(1, list).bind(2, id).exec();
    }
}

// The served directions: the operator's list of kind 1, replaced whole.
void SaveDirections(Context& ctx, const Request& op, std::int64_t opId)
{
    Request el = op.child("KTG_LISTA");
    if (!el.valid())
        return;
    std::int64_t stored = StoredList(ctx, "KTG_LISTA", "ID_ELEMENT", opId, kServedDirectionList);
    std::int64_t list = 0;
    for (const Request& c : el.children())
    {
        if (c.name() == "KTG_LISTA_EDYTUJ")
        {
            list = c.attrInt("ID_KTG_LISTA");
            if (list == 0 || list != stored)
                throw EngineError(kMsgForeignList);
        }
        else if (c.name() == "KTG_LISTA_NOWA")
        {
            if (c.attrInt("TYP") != kServedDirectionList)
                throw EngineError("Niepoprawny typ listy");
            list = stored;
            if (list == 0)
            {
                Query add(ctx, "INSERT INTO KTG_LISTA (ID_ELEMENT, TYP) VALUES (?, ?)");
                add.bind(1, opId).bind(2, kServedDirectionList).exec();
                list = ctx.db().lastInsertId();
            }
        }
    }
    if (list == 0)
        throw EngineError("Brak określenia listy");
    Query clear(ctx, "DELETE FROM KTG_LISTA_POZ WHERE ID_KTG_LISTA = ?");
    clear.bind(1, list).exec();
    for (std::int64_t id : EntryIds(el, "KATEGORIA", kMaxListEntries))
    {
        Query known(ctx, "SELECT 1 FROM KATEGORIA WHERE ID_KATEGORIA = ?");
        known.bind(1, id);
        if (!known.step())
            throw EngineError("Nie znaleziono kierunku lub grupy");
        Query add(ctx, "INSERT INTO KTG_LISTA_POZ (ID_KTG_LISTA, ID_KATEGORIA) VALUES (?, ?)");
        add.bind(1, list).bind(2, id).exec();
    }
}

// The fields of an operator's record the guards below read, as the write
// stores them: an attribute, a POLE child or a child element of that name.
constexpr std::string_view kGuardedFields[] = {
    "TYP",       "PROFIL_PRAW", "ID_KATEGORIA",   "STATUS",       "SERWIS",       "ID_RACHUNEK",
    "ID_KLIENT", "USER_NAME",   "WYMUS_ZM_HASLA", "OBSLUGA_GRUP", "OBSLUGA_ZAKW", "DATA_ZM_HASLA",
};
constexpr std::size_t kFirstTextField = 7;    // USER_NAME and after compare as texts
constexpr std::size_t kForcedChangeField = 8; // WYMUS_ZM_HASLA
constexpr std::size_t kProfileField = 1;      // PROFIL_PRAW
constexpr std::size_t kStatusField = 3;       // STATUS

std::vector<std::optional<std::string>> SentGuardedFields(const Request& req)
{
    static const std::vector<ColumnInfo> kNoColumns;
    return SentColumnValues(req, kNoColumns, kGuardedFields);
}

// An operator who is no administrator edits only his own record and keeps
// his kind, profile, unit, status, log-in name, both lists, his desk's
// account, his client and the day of his last password change (only a
// change of the password moves it on).
void GuardOwnRecord(Context& ctx, const Request& req)
{
    const Session& s = ctx.session();
    const std::int64_t id = req.attrInt("ID_OPERATOR", s.operatorId);
    if (id != s.operatorId)
        throw EngineError(kMsgNoRight);
    Query q(ctx,
            "SELECT TYP, PROFIL_PRAW, ID_KATEGORIA, STATUS, SERWIS, ID_RACHUNEK, ID_KLIENT, USER_NAME, "
            "WYMUS_ZM_HASLA, OBSLUGA_GRUP, OBSLUGA_ZAKW, DATA_ZM_HASLA FROM OPERATOR WHERE ID_OPERATOR = ?");
    q.bind(1, id);
    if (!q.step())
        throw EngineError(kMsgNotFound);
    const std::vector<std::optional<std::string>> sent = SentGuardedFields(req);
    for (std::size_t i = 0; i < kFirstTextField; ++i)
    {
        const std::optional<std::string>& v = sent[i];
        if (v && !v->empty() && TextToInt(*v) != q.integer(kGuardedFields[i]))
            throw EngineError(kMsgNoRight);
    }
    for (std::size_t i = kFirstTextField; i < std::size(kGuardedFields); ++i)
    {
        if (i != kForcedChangeField && sent[i] && *sent[i] != q.text(kGuardedFields[i]))
            throw EngineError(kMsgNoRight);
    }
    const std::optional<std::string>& forced = sent[kForcedChangeField];
    if (forced && TextToInt(*forced) == 0 && q.integer("WYMUS_ZM_HASLA") != 0)
        RequireOperatorRight(ctx, kRightChooseForcedChange);
    ListWish books = BooksWish(req);
    if (books.sent)
    {
        std::int64_t list = StoredList(ctx, "PARAM_LISTA", "ID_KLIENT", id, kBookList);
        if (books.ids != StoredIds(ctx, "PARAM_LISTA", "ID_PARAMETR", list))
            throw EngineError(kMsgNoRight);
    }
    ListWish dirs = DirectionsWish(req);
    if (dirs.sent)
    {
        std::int64_t list = StoredList(ctx, "KTG_LISTA", "ID_ELEMENT", id, kServedDirectionList);
        if (dirs.ids != StoredIds(ctx, "KTG_LISTA", "ID_KATEGORIA", list))
            throw EngineError(kMsgNoRight);
    }
}
constexpr std::int64_t kTopAdminLevel = 100;
constexpr const char* kMsgProfileLevel = "Brak praw do edycji";

// The administration level of a rights list (0 when there is none).
std::int64_t ListLevel(Context& ctx, std::int64_t list)
{
    Query q(ctx, "SELECT POZIOM_ADM FROM PRAWA WHERE ID_PRAWA = ?");
    q.bind(1, list);
    return q.step() ? q.integer(0) : 0;
}

// The logged-in operator's level: that of his profile, or of his own list
// without one; an administrator without a level stands at the top.
std::int64_t EditorLevel(Context& ctx)
{
    const Session& s = ctx.session();
    std::int64_t level = 0;
    Query q(ctx, "SELECT PROFIL_PRAW FROM OPERATOR WHERE ID_OPERATOR = ?");
    q.bind(1, s.operatorId);
    const std::int64_t profile = q.step() ? q.integer(0) : 0;
    if (profile != 0)
        level = ListLevel(ctx, profile);
    else
    {
        Query own(ctx, "SELECT POZIOM_ADM FROM PRAWA WHERE TYP = 1 AND ID_OPERATOR = ? ORDER BY ID_PRAWA");
        own.bind(1, s.operatorId);
        level = own.step() ? own.integer(0) : 0;
    }
    return level == 0 && IsAdministrator(s) ? kTopAdminLevel : level;
}

// Under rights control a profile at or above the editor's own level is
// neither given to an operator nor taken from one.
void GuardProfileLevel(Context& ctx, const Request& req, bool insert)
{
    if (!RightsControlOn(ctx))
        return;
    const std::int64_t level = EditorLevel(ctx);
    const std::optional<std::string> sent = SentGuardedFields(req)[kProfileField];
    const std::int64_t wanted = sent ? TextToInt(*sent) : 0;
    if (!insert)
    {
        Query q(ctx, "SELECT PROFIL_PRAW FROM OPERATOR WHERE ID_OPERATOR = ?");
        q.bind(1, req.attrInt("ID_OPERATOR"));
        const std::int64_t stored = q.step() ? q.integer(0) : 0;
        if (stored != 0 && req.attrInt("ID_OPERATOR") != ctx.session().operatorId &&
            ListLevel(ctx, stored) >= level)
            throw EngineError(kMsgProfileLevel);
        if (!sent || sent->empty() || wanted == stored)
            return;
    }
    if (wanted == 0)
        return;
    Query known(ctx, "SELECT 1 FROM PRAWA WHERE ID_PRAWA = ? AND TYP IN (2, 3)");
    known.bind(1, wanted);
    if (!known.step())
        throw EngineError("Nie znaleziono profilu praw");
    if (ListLevel(ctx, wanted) >= level)
        throw EngineError(kMsgProfileLevel);
}
} // namespace SZK_LOCAL

// OPERATOR_NOWY / OPERATOR_EDYTUJ (and every other spelling of the two): the
// record through the generic layer, a password digest in HASLO kept only in
// its stored form, and the served pupil books (PARAM_LISTA) and directions
// (KTG_LISTA) as child elements, all in one write. Only an administrator adds
// operators, and a new one always has a password. An edit keeps the status
// (removal and return have their commands) and leaves an active administrator.
Answer OperatorZapis(Context& ctx, const Request& req, bool insert)
{
    const bool admin = IsAdministrator(ctx.session());
    if (insert && !admin)
        throw EngineError(kMsgNoRight);
    if (!insert && !admin)
        SZK_LOCAL::GuardOwnRecord(ctx, req);
    if (admin)
        SZK_LOCAL::GuardProfileLevel(ctx, req, insert);
    if (!insert)
    {
        const std::optional<std::string> status = SZK_LOCAL::SentGuardedFields(req)[SZK_LOCAL::kStatusField];
        Query q(ctx, "SELECT STATUS FROM OPERATOR WHERE ID_OPERATOR = ?");
        q.bind(1, req.attrInt("ID_OPERATOR"));
        if (status && !status->empty() && q.step() && TextToInt(*status) != q.integer(0))
            throw EngineError("Status operatora zmienia się jego usunięciem lub przywróceniem");
    }
    Fields overrides;
    if (req.has("HASLO"))
    {
        std::string digest = req.attr("HASLO");
        if (!IsPasswordDigest(digest))
            throw EngineError(insert ? SZK_LOCAL::kMsgNoPassword : "Niepoprawne hasło");
        overrides = {{"HASLO", StoreSecret(digest)}, {"DATA_ZM_HASLA", TodayText()}};
    }
    else if (insert)
        throw EngineError(SZK_LOCAL::kMsgNoPassword);
    // No profile chosen (rights control off): the stored one, 0 for a new operator.
    if (const std::optional<std::string> profile =
            SZK_LOCAL::SentGuardedFields(req)[SZK_LOCAL::kProfileField];
        profile && profile->empty())
    {
        std::string kept = "0";
        if (!insert)
        {
            Query q(ctx, "SELECT PROFIL_PRAW FROM OPERATOR WHERE ID_OPERATOR = ?");
            q.bind(1, req.attrInt("ID_OPERATOR"));
            if (q.step())
                kept = std::to_string(q.integer(0));
        }
        overrides.emplace_back("PROFIL_PRAW", kept);
    }
    const SZK_LOCAL::ListWish dirs = SZK_LOCAL::DirectionsWish(req);
    if (dirs.sent)
        overrides.emplace_back("OBSLUGA_GRUP", ServedGroupsOfDirections(ctx, dirs.ids));
    Answer a = ctx.generic(req, overrides);
    const std::int64_t id = insert ? ctx.createdId("ID_OPERATOR") : req.attrInt("ID_OPERATOR");
    SZK_LOCAL::SaveBooks(ctx, req, id);
    SZK_LOCAL::SaveDirections(ctx, req, id);
    if (!insert)
        RequireActiveAdministrator(ctx);
    return a;
}

Answer OperatorNowy(Context& ctx, const Request& req)
{
    return OperatorZapis(ctx, req, true);
}

Answer OperatorEdytuj(Context& ctx, const Request& req)
{
    return OperatorZapis(ctx, req, false);
}

// A save with the key is an edit, without it an insert.
Answer OperatorZapisz(Context& ctx, const Request& req)
{
    return OperatorZapis(ctx, req, req.attrInt("ID_OPERATOR") == 0);
}

// An operator is removed by OPERATOR_USUN (a status) only: the generic
// deletes would skip its checks.
Answer OperatorDeleteRefused(Context&, const Request&)
{
    throw EngineError(kMsgNoRight);
}

// Another operator's record: the windows that show or choose one (rights
// lists, the pickers of the log-in history and of mail settings, a cash
// desk's payments, the template editor, the mail recipients of scheduled
// and monitored tasks, an operator's status and password changes). By user
// name only the own one, any for an administrator (TYP bit 2).
constexpr AccessRule kOperatorRecordRule =
    OwnRecord(kRightOperatorOwnRights, kRightRightsProfiles, kRightRightsLocks, kRightLoginHistory,
              kRightOperatorMailSettings, kRightCashIncome, kRightCashPayout, kRightPrintTemplates,
              kRightScheduledTasks, kRightTaskMonitoring, kRightOperatorStatusChange,
              kRightOperatorPasswordChange, kRightOperatorMail);

const Handler kHandlers[] = {
    {"OPERATOR_NOWY", nullptr, &OperatorNowy, kWrite | AdminOnly()},
    {"OPERATOR_NOWA", nullptr, &OperatorNowy, kWrite | AdminOnly()},
    {"OPERATOR_NOWE", nullptr, &OperatorNowy, kWrite | AdminOnly()},
    {"OPERATOR", "NOWY", &OperatorNowy, kWrite | AdminOnly()},
    {"OPERATOR", "NOWA", &OperatorNowy, kWrite | AdminOnly()},
    {"OPERATOR", "NOWE", &OperatorNowy, kWrite | AdminOnly()},
    {"OPERATOR", "DODAJ", &OperatorNowy, kWrite | AdminOnly()},
    {"OPERATOR_EDYTUJ", nullptr, &OperatorEdytuj, kWrite | Counted(OwnRecord(), "OPERATOR")},
    {"OPERATOR", "EDYTUJ", &OperatorEdytuj, kWrite | Counted(OwnRecord(), "OPERATOR")},
    {"OPERATOR_ZAPISZ", nullptr, &OperatorZapisz, kWrite | Counted(OwnRecord(), "OPERATOR")},
    {"OPERATOR", "ZAPISZ", &OperatorZapisz, kWrite | Counted(OwnRecord(), "OPERATOR")},
    {"OPERATOR", "USUN", &OperatorDeleteRefused, kWrite | AdminOnly()},
    {"OPERATOR_SKASUJ", nullptr, &OperatorDeleteRefused, kWrite | AdminOnly()},
    {"OPERATOR", "SKASUJ", &OperatorDeleteRefused, kWrite | AdminOnly()},
};

const NamedQuery kQueries[] = {
    {"OPERATOR_DANE", nullptr, Shape::Record,
     SZK_OPERATOR_FIELDS
     "WHERE ID_OPERATOR = coalesce(CAST(:ID_OPERATOR AS BIGINT), CAST(:_OPERATOR AS BIGINT)) OR "
     "(CAST(:ID_OPERATOR AS BIGINT) = 0 AND USER_NAME = :USER_NAME)",
     kRead | kOperatorRecordRule, "OPERATOR"},
    {"OPERATOR_DANE_UN", nullptr, Shape::Record,
     SZK_OPERATOR_FIELDS "WHERE USER_NAME = :USER_NAME AND (ID_OPERATOR = CAST(:_OPERATOR AS BIGINT) OR "
                         "EXISTS (SELECT 1 FROM OPERATOR a WHERE a.ID_OPERATOR = CAST(:_OPERATOR AS BIGINT) "
                         "AND (a.TYP & 2) <> 0))",
     kRead | OwnRecord(), "OPERATOR"},
    {"OPERATOR_LISTA", nullptr, Shape::Table,
     "SELECT ID_OPERATOR AS ID, NAZWISKO, IMIE, USER_NAME, E_MAIL, TEL_KOM, STATUS, TYP FROM OPERATOR "
     "WHERE (:STATUS IS NULL OR STATUS = :STATUS) AND (:NAZWISKO_ IS NULL OR NAZWISKO = :NAZWISKO_) "
     "AND (:IMIE_ IS NULL OR IMIE = :IMIE_) $WARUNEK $KOLEJNOSC",
     kRead | RightOf(kRightLoginHistory, kRightOperationsLog, kRightOperatorMailSettings, kRightCashDeskList,
                     kRightPrintTemplates, kRightScheduledTasks, kRightTaskMonitoring,
                     kRightWebEnrolmentNotifyRecipients, kRightWebContactNotifyRecipients),
     "OPERATOR", nullptr, "NAZWISKO COLLATE PL, IMIE COLLATE PL"},
};

#undef SZK_OPERATOR_FIELDS

const Registrar kRegistrar(kHandlers, kQueries);

} // namespace

} // namespace szk::engine
