// Rights: the rights lists of operators, profiles and unit locks, and the
// engine's own check of writes (the rights hook).
#include "core/HandlerSupport.h"
#include "core/ParameterGroupRights.h"
#include "core/RightNumbers.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <optional>

namespace szk::engine
{

namespace
{

struct AdminOnly
{
    const char* command;
    const char* action; // nullptr: any
};

// Writes only an administrator may do, whatever the rights control says.
constexpr AdminOnly kAdminOnly[] = {
    {"OPERATOR_NOWY", nullptr}, {"OPERATOR_USUN", nullptr},     {"OPERATOR_ZMIEN_STATUS", nullptr},
    {"DEBUG_SQL", nullptr},     {"SERWER_AKTUALIZUJ", nullptr}, {"BAZA_UPDATE", nullptr},
};

// Tables of the rights, options and sessions: only an administrator writes
// them (also through the generic layer).
constexpr std::string_view kAdminTables[] = {"PRAWA",          "PRAWO", "PRAWO_POLECENIA", "OPCJA",
                                             "OPCJA_DOMYSLNA", "SESJA", "WERSJA"};

// Tables only an administrator reads through the generic layer: the session
// log, the rights rules, the operators' options and their quick messages,
// the rights lists (their own commands answer an operator only what is
// his or what he may manage).
constexpr std::string_view kAdminReadTables[] = {
    "SESJA", "PRAWO_POLECENIA", "OPCJA", "SZYBKA_WIADOMOSC", "PRAWA", "PRAWO"};

// Fields of an operator's own record that only an administrator changes.
constexpr std::string_view kOperatorGuarded[] = {"TYP",    "PROFIL_PRAW", "ID_KATEGORIA",
                                                 "STATUS", "SERWIS",      "USER_NAME"};

// A rule or a request as (command, action) with the spellings of one write
// made one: FAMILY_NOWA, FAMILY_NOWE, FAMILY TYP_AKCJI="NOWY" or "DODAJ" are
// all (FAMILY, NOWY); likewise EDYTUJ, USUN, SKASUJ and ZAPISZ.
struct RuleKey
{
    std::string command, action;
};

RuleKey Normalize(std::string_view commandIn, std::string_view actionIn)
{
    static constexpr std::pair<std::string_view, std::string_view> kWords[] = {
        {"NOWY", "NOWY"},     {"NOWA", "NOWY"}, {"NOWE", "NOWY"},     {"DODAJ", "NOWY"},
        {"EDYTUJ", "EDYTUJ"}, {"USUN", "USUN"}, {"SKASUJ", "SKASUJ"}, {"ZAPISZ", "ZAPISZ"},
    };
    std::string command = CanonicalName(commandIn);
    std::string action = CanonicalName(actionIn);
    for (const auto& [word, canonical] : kWords)
    {
        if (command.size() > word.size() + 1 && command.ends_with(word) &&
            command[command.size() - word.size() - 1] == '_')
            return {command.substr(0, command.size() - word.size() - 1), std::string(canonical)};
    }
    for (const auto& [word, canonical] : kWords)
    {
        if (action == word)
            return {command, std::string(canonical)};
    }
    return {command, action};
}

bool Matches(const AdminOnly& a, std::string_view command, std::string_view action)
{
    RuleKey rule = Normalize(a.command, a.action ? a.action : "");
    RuleKey request = Normalize(command, action);
    return rule.command == request.command && (rule.action.empty() || rule.action == request.action);
}

// The operator's own record, with the administrator's fields unchanged, as
// the write will store them (whichever way they were sent).
bool OwnRecordUnchanged(Context& ctx, const AccessCheck& check, std::int64_t self)
{
    std::int64_t id = check.id != 0 ? check.id : check.request.attrInt("ID_OPERATOR", self);
    if (id != self)
        return false;
    if (!check.values)
        return true;
    for (const AssignedValue& v : *check.values)
    {
        for (std::string_view guarded : kOperatorGuarded)
        {
            if (v.column != guarded)
                continue;
            Query q(ctx, "SELECT 1 FROM OPERATOR WHERE ID_OPERATOR = ? AND " + v.column + " IS ?");
            q.bind(1, id).bind(2, v.value);
            if (!q.step())
                return false;
        }
    }
    return true;
}

bool RuleApplies(const RuleKey& rule, const std::vector<RuleKey>& keys)
{
    for (const RuleKey& k : keys)
    {
        if (rule.command == k.command && (rule.action.empty() || rule.action == k.action))
            return true;
    }
    return false;
}

constexpr const char* kMsgPasswordChangeFirst = "Przed dalszą pracą należy zmienić hasło";

// Parameter groups kept by one window each: writing them needs its right
// (kNoWindow: no operator's right writes them).
constexpr std::int64_t kNoWindow = 0;
struct GroupRight
{
    std::string_view group;
    std::int64_t right;
};
constexpr GroupRight kParameterGroupRights[] = {
    {"BAZA_DANYCH", kRightDatabaseSettings},
    {"BAZY_DODAT", kRightAdditionalDatabases},
    {"ATRYBUT_GR", kRightGroupAttributes},
    {"INT_E_DZN", kRightERegister},
    // The machine-data module: its folders (those names only), field
    // settings and e-mail addresses.
    {"BAZA_DANYCH", kRightCutDataFolders},
    {"TABELA", kRightCutDataFieldSettings},
    {"TABELA", kRightCutDataFieldDisplay},
    {"TABELA", kRightCutDataFieldDictionary},
    {"MAIL", kRightCutDataMail},
    // The SMS application settings.
    {"SMS_APP", kRightSmsAppSettings},
    // The quick notifications about web enrolments, kept from the leavers window.
    {"WWW_OPCJE", kRightLeaverNotifications},
    // The same options from the handling windows of web enrolments and enquiries.
    {"WWW_OPCJE", kRightWebEnrolmentNotifyOptions},
    {"KONTAKT_OPC", kRightWebContactNotifyOptions},
    // The marketing information types and items.
    {"FORMA_R_TYP", kRightMarketingInfo},
    {"FORMA_REKLAM", kRightMarketingInfo},
    // The pupil limits per group path.
    {"MAX_IL_UCZ", kRightMaxPupilsPerPath},
    // The settlements by semester (the other global settings have commands
    // of their own).
    {"GLOBAL", kRightSemesterSettlements},
    // The leavers' statuses.
    {"ODCH_STAT", kRightLeaverStatuses},
    // The choice lists, a fixed set the choice-list editor keeps.
    {"FZATRUD", kRightParameterLists},
    {"ZAMIESZKANIE", kRightParameterLists},
    {"OBYWATELSTWO", kRightParameterLists},
    {"ST_SKRESL", kRightParameterLists},
    {"ST_WYDAL", kRightParameterLists},
    {"ST_ZREZYG", kRightParameterLists},
    {"ST_UKON", kRightParameterLists},
    {"ST_URLOP", kRightParameterLists},
    {"UKON_SZK", kRightParameterLists},
    {"STAN_CYWILNY", kRightParameterLists},
    {"N_AWANS", kRightParameterLists},
    {"S_WOJSKOWA", kRightParameterLists},
    {"DEPOZYT_TYP", kRightParameterLists},
    {"GRUPA_TYP", kRightParameterLists},
    {"INNY_DOK", kRightParameterLists},
    {"OHP_KSZT", kRightParameterLists},
    {"SZKOLA_TYP", kRightParameterLists},
    {"KS_UCZN", kRightParameterLists},
    {"J_OBCY_ZNA", kRightParameterLists},
    {"ZAWOD", kRightParameterLists},
    {"OHP_ZAW", kRightParameterLists},
    // Dictionaries the program ships and no window edits: the administrator's.
    {"PLEC", kNoWindow},
    {"WOJEWODZTWO", kNoWindow},
    {"FIRMA_TYP", kNoWindow},
    {"MAT_POZIOM", kNoWindow},
    {"MAT_PRZEDD", kNoWindow},
    {"MAT_PRZEDM", kNoWindow},
    {"J_MAT_POZ", kNoWindow},
    {"J_OBCY_MAT", kNoWindow},
    {"OHP_EGZ", kNoWindow},
    {"OHP_KONF", kNoWindow},
    {"OHP_OPIN", kNoWindow},
    {"SPRAWA_STAN", kNoWindow},
    {"SPRAWA_TYP", kNoWindow},
};

// The parameters of BAZA_DANYCH that the machine-data module's folder window keeps.
bool IsCutDataFolder(const Request& part)
{
    static constexpr std::string_view kFolders[] = {"FOLDER_IMPORT",  "FOLDER_PRZENIES", "FOLDER_KOPII",
                                                    "FOLDER_ODTWORZ", "FOLDER_RAPORTY",  "FOLDER_LOG"};
    if (part.name() != "PARAMETR_ZAPISZ" || part.attrInt("ID_PARAMETR") != 0)
        return false;
    for (std::string_view name : kFolders)
    {
        if (part.attr("NAZWA") == name)
            return true;
    }
    return false;
}

// The groups a parameter command touches: the one it names (by any road a
// write reads) and that of the stored record its id names (a record is never
// taken out of its group's rights by naming another).
std::vector<std::string> ParameterGroups(Context& ctx, const Request& req)
{
    std::vector<std::string> groups;
    if (std::optional<std::string> sent = SentColumnValue(req, "GRUPA"); sent && !sent->empty())
        groups.push_back(std::move(*sent));
    if (req.attrInt("ID_PARAMETR") != 0)
    {
        Query q(ctx, "SELECT GRUPA FROM PARAMETR WHERE ID_PARAMETR = ?");
        q.bind(1, req.attrInt("ID_PARAMETR"));
        if (q.step() && (groups.empty() || groups.front() != q.textView(0)))
            groups.push_back(q.text(0));
    }
    return groups;
}

// A write of a parameter group kept by one window needs that window's right.
std::string ParameterGroupRefusal(Context& ctx, const AccessCheck& check)
{
    std::vector<const Request*> parts{&check.request};
    std::vector<Request> children;
    if (check.command == "PARAMETRY_ZAPISZ")
    {
        children = check.request.children();
        parts.clear();
        for (const Request& child : children)
            parts.push_back(&child);
    }
    else if (check.family != "PARAMETR" && check.command != "PARAMETR_ZAPISZ")
        return {};
    for (const Request* part : parts)
    {
        for (const std::string& group : ParameterGroups(ctx, *part))
        {
            bool kept = false, allowed = false;
            for (const GroupRight& g : kParameterGroupRights)
            {
                if (g.group != group)
                    continue;
                kept = true;
                if (g.right == kRightCutDataFolders && !IsCutDataFolder(*part))
                    continue;
                if (g.right != kNoWindow && OperatorHasRight(ctx, ctx.session().operatorId, g.right))
                    allowed = true;
            }
            if (kept && !allowed)
                return kMsgNoRight;
        }
    }
    return {};
}

// The database settings (parameters of BAZA_DANYCH) are read by the windows
// of the settings, the copies, the restore and the database switch only.
constexpr std::int64_t kDatabaseSettingsReaders[] = {kRightDatabaseSettings, kRightDatabaseBackup,
                                                     kRightDatabaseRestore,  kRightAdditionalDatabases,
                                                     kRightChangeDatabase,   kRightCutDataFolders};

// The PESEL lists are read whole, or an entry by its id, only by their
// windows; one number looked up by its group and name (the person's check
// before a save) is open to every operator.
constexpr GroupRight kPeselListReaders[] = {
    {"CZARNA_LST", kRightPeselBlackList},
    {"CZARNA_LST", kRightBlackListAttempts},
    {"PESEL", kRightPeselExceptions},
};

std::string PeselListReadRefusal(Context& ctx, const AccessCheck& check,
                                 const std::vector<std::string>& groups)
{
    const Request& req = check.request;
    if (check.command == "PARAMETR_DANE" && req.attrInt("ID_PARAMETR") == 0 && !req.attr("NAZWA").empty())
        return {};
    for (const std::string& group : groups)
    {
        bool kept = false, allowed = false;
        for (const GroupRight& g : kPeselListReaders)
        {
            if (g.group != group)
                continue;
            kept = true;
            allowed = allowed || OperatorHasRight(ctx, ctx.session().operatorId, g.right);
        }
        if (kept && !allowed)
            return kMsgNoRight;
    }
    return {};
}

std::string ParameterReadRefusal(Context& ctx, const AccessCheck& check)
{
    if (check.command != "PARAMETR_DANE" && check.command != "PARAMETR_LISTA" && check.family != "PARAMETR")
        return {};
    const std::vector<std::string> groups = ParameterGroups(ctx, check.request);
    if (RightsControlOn(ctx))
        if (std::string refusal = PeselListReadRefusal(ctx, check, groups); !refusal.empty())
            return refusal;
    if (!RightsControlOn(ctx))
        return {};
    if (std::find(groups.begin(), groups.end(), "INT_E_DZN") != groups.end())
    {
        // The service's address and log-in: its settings window, and the
        // register lists' windows, which ask it before a list is deleted.
        if (OperatorHasRight(ctx, ctx.session().operatorId, kRightERegister))
            return {};
        for (std::int64_t right : kRightsRegisterListWrites)
            if (OperatorHasRight(ctx, ctx.session().operatorId, right))
                return {};
        return kMsgNoRight;
    }
    if (std::find(groups.begin(), groups.end(), "BAZA_DANYCH") == groups.end())
        return {};
    for (std::int64_t right : kDatabaseSettingsReaders)
    {
        if (OperatorHasRight(ctx, ctx.session().operatorId, right))
            return {};
    }
    return kMsgNoRight;
}

// The registry row's (or table's) rule; empty when it lets the operator run it.
std::string RuleRefusal(Context& ctx, const AccessCheck& check)
{
    const AccessRule& rule = *check.rule;
    const Session& s = ctx.session();
    switch (rule.who)
    {
    case Who::Unset:
        return "Polecenie " + std::string(check.command) + " nie ma określonych uprawnień";
    case Who::BeforeLogIn:
    case Who::LoggedIn:
        return {};
    case Who::Administrator:
        return IsAdministrator(s) ? std::string() : std::string(kMsgNoRight);
    case Who::OwnRecord:
        if (IsAdministrator(s) || check.request.attrInt("ID_OPERATOR", s.operatorId) == s.operatorId)
            return {};
        if (rule.rights[0] == 0)
            return kMsgNoRight;
        break;
    case Who::Rights:
        if (IsAdministrator(s))
            return {};
        break;
    }
    if (!RightsControlOn(ctx))
        return {};
    for (std::int64_t right : rule.rights)
    {
        if (right != 0 && OperatorHasRight(ctx, s.operatorId, right))
            return {};
    }
    return kMsgNoRight;
}

// Writes that the log-in itself makes before the password is changed, and
// the keep-alive ping of the window waiting for the change.
bool WriteBeforePasswordChange(const AccessCheck& check)
{
    return check.command == "OPERATOR_HASLO_ZMIEN" || check.command == "ZAMKNIECIE_DNIA" ||
           check.command == "PING";
}

// What the session answers while its password change is due: the
// operator's own record, the system options and the booking date the log-in
// decides on, the change itself with its check, the day's closing, the
// keep-alive ping (its quick messages wait for the change), the end.
bool AnsweredBeforePasswordChange(Context& ctx, const AccessCheck& check)
{
    const Session& s = ctx.session();
    if (WriteBeforePasswordChange(check) || check.command == "SESJA_KONIEC")
        return true;
    if (check.access != Access::Read)
        return false;
    const Request& req = check.request;
    if (check.command == "OPERATOR_HASLO_SPRAWDZ")
        return req.attrInt("ID_OPERATOR", s.operatorId) == s.operatorId;
    if (check.command == "OPERATOR_DANE_UN")
        return req.attr("USER_NAME") == s.userName;
    if (check.command == "OPERATOR_DANE")
        return req.has("ID_OPERATOR") && req.attrInt("ID_OPERATOR") == s.operatorId;
    if (check.command == "OPCJE")
        return check.action == "DANE_SYSTEM";
    if (check.command == "PARAMETR_DANE")
        return req.attr("GRUPA") == "GLOBAL" && req.attr("NAZWA") == "Data_ksiegowania";
    return false;
}

// Nothing but what the password change needs while it is due. Administrators
// pass. Otherwise the administrator-only reads and writes are
// refused; with rights control on, a write that the table PRAWO_POLECENIA
// ties to rights needs each of them (granted and not locked for the
// operator's unit). Rules and requests compare by their canonical key.
// PRAWA TYP_AKCJI="ZAPIS" checks its own rights.
std::string CheckAccessOnce(Context& ctx, const AccessCheck& check)
{
    const Session& s = ctx.session();
    if (s.passwordChangeDue && !AnsweredBeforePasswordChange(ctx, check))
        return kMsgPasswordChangeFirst;
    if (check.access != Access::Read && !WriteBeforePasswordChange(check) &&
        PasswordChangeDue(ctx, s.operatorId))
        return kMsgPasswordChangeFirst;
    if (check.rule)
    {
        if (std::string refusal = RuleRefusal(ctx, check); !refusal.empty())
            return refusal;
    }
    if (IsAdministrator(s))
        return {};
    if (check.access == Access::Read)
    {
        for (std::string_view table : kAdminReadTables)
        {
            if (check.family == table)
                return kMsgNoRight;
        }
        return ParameterReadRefusal(ctx, check);
    }
    std::string_view action = check.action;
    if (check.command == "PRAWA" && action == "ZAPIS" && check.access == Access::Write)
        return {};
    for (const AdminOnly& a : kAdminOnly)
    {
        if (Matches(a, check.command, action))
            return kMsgNoRight;
    }
    for (std::string_view table : kAdminTables)
    {
        if (check.family == table)
            return kMsgNoRight;
    }
    RuleKey key = Normalize(check.command, action);
    if (check.family == "OPERATOR" && (key.command != "OPERATOR" || key.action != "EDYTUJ" ||
                                       !OwnRecordUnchanged(ctx, check, s.operatorId)))
        return kMsgNoRight;
    if ((check.command == "OPERATOR_EDYTUJ" || check.command == "OPERATOR_HASLO_ZMIEN") &&
        check.request.attrInt("ID_OPERATOR", s.operatorId) != s.operatorId)
        return kMsgNoRight;
    if (!RightsControlOn(ctx))
        return {};
    if (std::string refusal = ParameterGroupRefusal(ctx, check); !refusal.empty())
        return refusal;
    std::vector<RuleKey> keys{key};
    if (key.action == "NOWY" || key.action == "EDYTUJ")
        keys.push_back({key.command, "ZAPISZ"});
    Query q(ctx, "SELECT POLECENIE, AKCJA, ID_PRAWO FROM PRAWO_POLECENIA");
    while (q.step())
    {
        RuleKey rule = Normalize(q.textView("POLECENIE"), q.textView("AKCJA"));
        if (RuleApplies(rule, keys) && !OperatorHasRight(ctx, s.operatorId, q.integer("ID_PRAWO")))
            return kMsgNoRight;
    }
    return {};
}

// ---------------------------------------------------------------- lists

// A stored rights list.
struct StoredList
{
    std::int64_t id = 0; // 0: none
    std::int64_t kind = 0;
    std::int64_t owner = 0; // ID_OPERATOR: the operator (1) or the city (-1)
    std::int64_t level = 0;
};

StoredList ListById(Context& ctx, std::int64_t id)
{
    Query q(ctx,
            "SELECT ID_PRAWA, TYP, ID_OPERATOR, POZIOM_ADM FROM PRAWA WHERE ID_PRAWA = ? AND STATUS = 1");
    q.bind(1, id);
    if (!q.step())
        return {};
    return {q.integer("ID_PRAWA"), q.integer("TYP"), q.integer("ID_OPERATOR"), q.integer("POZIOM_ADM")};
}

// An operator's own list (1) or a city's lock list (-1).
StoredList ListByOwner(Context& ctx, std::int64_t kind, std::int64_t owner)
{
    Query q(ctx,
            "SELECT ID_PRAWA FROM PRAWA WHERE TYP = ? AND ID_OPERATOR = ? AND STATUS = 1 ORDER BY ID_PRAWA");
    q.bind(1, kind).bind(2, owner);
    return q.step() ? ListById(ctx, q.integer("ID_PRAWA")) : StoredList{};
}

bool IsProfileKind(std::int64_t kind)
{
    return kind == 2 || kind == 3;
}

// The right that lets an operator who is not an administrator edit lists of
// the kind.
std::int64_t KindRight(std::int64_t kind)
{
    return kind == 1 ? kRightOperatorOwnRights : kind == -1 ? kRightRightsLocks : kRightRightsProfiles;
}

struct OperatorRow
{
    bool found = false;
    bool administrator = false;
    std::int64_t profile = 0;
    std::int64_t unit = 0;
};

OperatorRow ReadOperator(Context& ctx, std::int64_t id)
{
    Query q(ctx, "SELECT TYP, PROFIL_PRAW, ID_KATEGORIA FROM OPERATOR WHERE ID_OPERATOR = ?");
    q.bind(1, id);
    if (!q.step())
        return {};
    return {true, (q.integer("TYP") & kAdministratorBit) != 0, q.integer("PROFIL_PRAW"),
            q.integer("ID_KATEGORIA")};
}

// The list is the operator's own: his profile, his own list or his city's locks.
bool IsOwnList(Context& ctx, const StoredList& list)
{
    const OperatorRow self = ReadOperator(ctx, ctx.session().operatorId);
    if (list.kind == 1)
        return list.owner == ctx.session().operatorId;
    if (list.kind == -1)
        return self.unit != 0 && list.owner == self.unit;
    return list.id == self.profile;
}

// May the logged-in operator see or change the list: an administrator
// always; anyone else only with rights control on, the right of its kind,
// the list below his own level and, for an operator's list, another operator
// who is no administrator.
bool MayManage(Context& ctx, const StoredList& list, std::int64_t kind, std::int64_t owner)
{
    const Session& s = ctx.session();
    if (IsAdministrator(s))
        return true;
    if (!RightsControlOn(ctx) || !OperatorHasRight(ctx, s.operatorId, KindRight(kind)))
        return false;
    const std::int64_t own = OperatorAdminLevel(ctx, s.operatorId);
    if (list.id != 0 && list.level >= own)
        return false;
    if (kind == 1)
    {
        const OperatorRow target = ReadOperator(ctx, owner);
        if (owner == s.operatorId || target.administrator || OperatorAdminLevel(ctx, owner) >= own)
            return false;
    }
    return true;
}

// The operator holds the printout lock (a row of the locks section).
bool HoldsPrintoutLock(Context& ctx, std::int64_t operatorId, std::int64_t number)
{
    const OperatorRow op = ReadOperator(ctx, operatorId);
    Query q(ctx, "SELECT 1 FROM PRAWO p JOIN PRAWA l ON l.ID_PRAWA = p.ID_PRAWA "
                 "WHERE p.ID_PRAWO = ?1 AND p.WARTOSC = ?4 AND l.STATUS = 1 AND "
                 "(CASE WHEN ?2 <> 0 THEN l.ID_PRAWA = ?2 ELSE l.TYP = 1 AND l.ID_OPERATOR = ?3 END)");
    q.bind(1, number).bind(2, op.profile).bind(3, operatorId).bind(4, kPrintoutLockSection | 1);
    return q.step();
}

// Marks of a list by right number (bit 0 of WARTOSC), printout locks apart.
struct Marks
{
    std::map<std::int64_t, bool> rights, locks;
};

Marks StoredMarks(Context& ctx, std::int64_t listId)
{
    Marks m;
    if (listId == 0)
        return m;
    Query q(ctx, "SELECT ID_PRAWO, WARTOSC FROM PRAWO WHERE ID_PRAWA = ?");
    q.bind(1, listId);
    while (q.step())
    {
        const std::int64_t v = q.integer("WARTOSC");
        auto& into = (v & kRightSectionMask) == kPrintoutLockSection ? m.locks : m.rights;
        into[q.integer("ID_PRAWO")] = into[q.integer("ID_PRAWO")] || (v & 1) != 0;
    }
    return m;
}

// An operator who is not an administrator changes only the marks of rights
// he holds himself and of printouts he is not locked out of.
void CheckMarksChanged(Context& ctx, const Marks& before, const Marks& after)
{
    const std::int64_t self = ctx.session().operatorId;
    auto changed = [](const std::map<std::int64_t, bool>& a, const std::map<std::int64_t, bool>& b)
    {
        std::vector<std::int64_t> out;
        for (const auto& [n, on] : a)
        {
            auto it = b.find(n);
            if (on != (it != b.end() && it->second))
                out.push_back(n);
        }
        for (const auto& [n, on] : b)
        {
            if (on && a.find(n) == a.end())
                out.push_back(n);
        }
        return out;
    };
    for (std::int64_t n : changed(before.rights, after.rights))
    {
        if (std::find(std::begin(kAlwaysHeldRights), std::end(kAlwaysHeldRights), n) !=
            std::end(kAlwaysHeldRights))
            continue;
        if (!OperatorHasRight(ctx, self, n))
            throw EngineError("Brak uprawnień do nadania lub odebrania prawa " + std::to_string(n));
    }
    for (std::int64_t n : changed(before.locks, after.locks))
    {
        if (HoldsPrintoutLock(ctx, self, n))
            throw EngineError("Brak uprawnień do zmiany blokady wydruku " + std::to_string(n));
    }
}

void DeleteList(Context& ctx, const Request& part)
{
    const StoredList list = ListById(ctx, part.attrInt("ID_PRAWA"));
    if (list.id == 0 || list.kind == 1)
        throw EngineError(kMsgNotFound);
    if (!MayManage(ctx, list, list.kind, list.owner))
        throw EngineError(kMsgNoRight);
    Query used(ctx, "SELECT 1 FROM OPERATOR WHERE PROFIL_PRAW = ?");
    used.bind(1, list.id);
    if (IsProfileKind(list.kind) && used.step())
        throw EngineError("Profil praw jest przypisany operatorom i nie może zostać usunięty");
    Query del(ctx, "UPDATE PRAWA SET STATUS = 0 WHERE ID_PRAWA = ?");
    del.bind(1, list.id).exec();
}

// PRAWA TYP_AKCJI="ZAPIS": one PRAWA_LISTA_NOWA or PRAWA_LISTA_EDYTUJ (an
// operator's own list TYP 1 with ID_OPERATOR, a profile TYP 2 or 3, a city's
// locks TYP -1 with the city in ID_OPERATOR), then a PRAWO ID WARTOSC per
// right; the stored rights of the list are replaced by those sent. Or one
// PRAWA_LISTA_USUN of a profile or a lock list. A head naming a stored list
// (an operator's own one by its owner too) is compared by the ZMIANA_NR it
// names; an edit must name it.
Answer PrawaZapis(Context& ctx, const Request& req)
{
    const Session& s = ctx.session();
    if (!IsAdministrator(s) &&
        (!RightsControlOn(ctx) || (!OperatorHasRight(ctx, s.operatorId, kRightOperatorOwnRights) &&
                                   !OperatorHasRight(ctx, s.operatorId, kRightRightsProfiles) &&
                                   !OperatorHasRight(ctx, s.operatorId, kRightRightsLocks))))
        throw EngineError(kMsgNoRight);
    const std::vector<Request> parts = req.children();
    if (parts.size() == 1 && parts[0].name() == "PRAWA_LISTA_USUN")
    {
        DeleteList(ctx, parts[0]);
        return Answer::Ok();
    }
    if (parts.empty() || (parts[0].name() != "PRAWA_LISTA_NOWA" && parts[0].name() != "PRAWA_LISTA_EDYTUJ"))
        throw EngineError("Niepoprawne polecenie zapisu praw");
    const Request& head = parts[0];
    const std::int64_t kind = head.attrInt("TYP");
    if (kind != 1 && kind != 2 && kind != 3 && kind != -1)
        throw EngineError("Niepoprawny rodzaj listy praw");
    const std::int64_t level = head.attrInt("POZIOM_ADM");
    if (level < 0 || level > kMaxAdminLevel)
        throw EngineError("Niepoprawny poziom praw administracyjnych");
    const std::int64_t owner = head.attrInt("ID_OPERATOR");
    if (kind == 1 && !ReadOperator(ctx, owner).found)
        throw EngineError(kMsgNotFound);

    StoredList list;
    if (kind == 1)
        list = ListByOwner(ctx, 1, owner);
    else if (head.name() == "PRAWA_LISTA_EDYTUJ")
    {
        list = ListById(ctx, head.attrInt("ID_PRAWA"));
        if (list.id == 0 || (IsProfileKind(kind) != IsProfileKind(list.kind)) ||
            (kind == -1) != (list.kind == -1))
            throw EngineError(kMsgNotFound);
    }
    if (kind == -1)
    {
        const StoredList other = ListByOwner(ctx, -1, owner);
        if (owner == 0)
            throw EngineError("Wybierz miasto");
        if (other.id != 0 && other.id != list.id)
            throw EngineError("Istnieje już lista blokad praw dla wybranego miasta");
    }
    const bool administrator = IsAdministrator(ctx.session());
    if (!MayManage(ctx, list, kind, kind == 1 ? owner : list.owner))
        throw EngineError(kMsgNoRight);
    if (list.id != 0 && head.has(kChangeCounter))
    {
        Query counter(ctx, "SELECT ZMIANA_NR FROM PRAWA WHERE ID_PRAWA = ?");
        counter.bind(1, list.id);
        if (counter.step() && std::to_string(counter.integer(0)) != head.attr(kChangeCounter))
            throw EngineError(kMsgChangedByAnother);
    }
    else if (list.id != 0 && head.name() == "PRAWA_LISTA_EDYTUJ")
        throw EngineError(kMsgNoChangeCounter);
    else if (list.id != 0)
        // A new own list for an operator whose list was stored meanwhile.
        throw EngineError(kMsgChangedByAnother);
    if (!administrator && level >= OperatorAdminLevel(ctx, ctx.session().operatorId))
        throw EngineError("Brak uprawnień do nadania poziomu praw administracyjnych " +
                          std::to_string(level));

    Marks sent;
    std::vector<std::pair<std::int64_t, std::int64_t>> rows;
    for (std::size_t i = 1; i < parts.size(); ++i)
    {
        if (parts[i].name() != "PRAWO")
            throw EngineError("Niepoprawne polecenie zapisu praw");
        const std::int64_t n = parts[i].attrInt("ID"), v = parts[i].attrInt("WARTOSC");
        auto& into = (v & kRightSectionMask) == kPrintoutLockSection ? sent.locks : sent.rights;
        into[n] = into[n] || (v & 1) != 0;
        rows.emplace_back(n, v);
    }
    if (!administrator)
        CheckMarksChanged(ctx, StoredMarks(ctx, list.id), sent);

    std::int64_t id = list.id;
    if (id == 0)
    {
        Query add(ctx, "INSERT INTO PRAWA (TYP, ID_OPERATOR, OPIS, POZIOM_ADM) VALUES (?, ?, ?, ?)");
        add.bind(1, kind).bind(2, owner).bind(3, head.attr("OPIS")).bind(4, level).exec();
        id = ctx.db().lastInsertId();
    }
    else
    {
        Query edit(ctx,
                   "UPDATE PRAWA SET TYP = ?, ID_OPERATOR = ?, OPIS = ?, POZIOM_ADM = ? WHERE ID_PRAWA = ?");
        edit.bind(1, kind).bind(2, owner).bind(3, head.attr("OPIS")).bind(4, level).bind(5, id).exec();
        Query clear(ctx, "DELETE FROM PRAWO WHERE ID_PRAWA = ?");
        clear.bind(1, id).exec();
    }
    Query right(ctx, "INSERT INTO PRAWO (ID_PRAWA, ID_PRAWO, WARTOSC) VALUES (?, ?, ?) "
                     "ON CONFLICT (ID_PRAWA, ID_PRAWO) DO UPDATE SET WARTOSC = excluded.WARTOSC");
    for (const auto& [n, v] : rows)
    {
        right.statement().reset();
        right.bind(1, id).bind(2, n).bind(3, v).exec();
    }
    ctx.rememberId("ID_PRAWA", id);
    return Answer::Id(id);
}

// PRAWA TYP_AKCJI="LISTA": the active lists of a kind (100 every profile, 2
// or 3 one kind of profile, -1 the lock lists, 1 the operators' own lists,
// named by the operator) with ID_OPERATOR the city's or operator's, below
// POZIOM_ADM when given. An operator who is not an administrator sees only
// lists below his own level (every profile with right 1467).
Answer PrawaLista(Context& ctx, const Request& req)
{
    const Session& s = ctx.session();
    const std::int64_t kind = req.attrInt("TYP", 100);
    std::int64_t below = kTopAdminLevel + 1;
    if (!IsAdministrator(s))
    {
        const bool allProfiles = (kind == 100 || IsProfileKind(kind)) && !req.has("POZIOM_ADM") &&
                                 RightsControlOn(ctx) &&
                                 OperatorHasRight(ctx, s.operatorId, kRightAllRightsProfiles);
        if (!allProfiles)
            below = OperatorAdminLevel(ctx, s.operatorId);
    }
    if (req.has("POZIOM_ADM"))
        below = std::min(below, req.attrInt("POZIOM_ADM"));
    Query q(ctx, "SELECT l.ID_PRAWA AS ID_PRAWA, "
                 "CASE WHEN l.TYP = 1 THEN trim(coalesce(o.IMIE, '') || ' ' || coalesce(o.NAZWISKO, '')) "
                 "ELSE l.OPIS END AS OPIS, l.TYP AS TYP, l.POZIOM_ADM AS POZIOM_ADM "
                 "FROM PRAWA l LEFT JOIN OPERATOR o ON l.TYP = 1 AND o.ID_OPERATOR = l.ID_OPERATOR "
                 "WHERE l.STATUS = ?1 AND (CASE WHEN ?2 = 100 THEN l.TYP IN (2, 3) ELSE l.TYP = ?2 END) "
                 "AND (?3 = 0 OR l.ID_OPERATOR = ?4) AND l.POZIOM_ADM < ?5 ORDER BY 2, 1");
    q.bind(1, req.attrInt("STATUS", 1)).bind(2, kind).bind(3, std::int64_t(req.has("ID_OPERATOR") ? 1 : 0));
    q.bind(4, req.attrInt("ID_OPERATOR")).bind(5, below);
    return TableFromQuery(q);
}

// PRAWA TYP_AKCJI="LISTA_PRAW": the rows of one list, named by ID_PRAWA, or
// by ID_OPERATOR and TYP (1 an operator's own list, -1 a city's locks). The
// operator's own lists are always readable, the others as MayManage says.
// No list gives no rows.
Answer PrawaListaPraw(Context& ctx, const Request& req)
{
    StoredList list;
    if (req.has("ID_PRAWA"))
        list = ListById(ctx, req.attrInt("ID_PRAWA"));
    else
    {
        const std::int64_t kind = req.attrInt("TYP", 1);
        if (kind == 1 || kind == -1)
            list = ListByOwner(ctx, kind, req.attrInt("ID_OPERATOR"));
    }
    if (list.id != 0 && !IsOwnList(ctx, list) && !MayManage(ctx, list, list.kind, list.owner))
        throw EngineError(kMsgNoRight);
    Query q(ctx, "SELECT ID_PRAWO, WARTOSC FROM PRAWO WHERE ID_PRAWA = ? ORDER BY ID_PRAWO");
    q.bind(1, list.id);
    return TableFromQuery(q);
}

// PRAWA TYP_AKCJI="DANE": by ID_PRAWA, or the own list of ID_OPERATOR with
// TYP 1 (or the lock list of a unit with TYP -1). Like its rows, a list
// that is not the operator's own only for one who may manage it.
Answer PrawaDane(Context& ctx, const Request& req)
{
    Query find(ctx, "SELECT ID_PRAWA, TYP, ID_OPERATOR, POZIOM_ADM FROM PRAWA "
                    "WHERE CASE WHEN ?1 IS NOT NULL THEN ID_PRAWA = ?1 "
                    "ELSE ID_OPERATOR = ?2 AND TYP = ?3 AND STATUS = 1 END ORDER BY ID_PRAWA");
    if (req.has("ID_PRAWA"))
        find.bind(1, req.attrInt("ID_PRAWA"));
    else
        find.bindNull(1);
    find.bind(2, req.attrInt("ID_OPERATOR")).bind(3, req.attrInt("TYP", 1));
    if (!find.step())
        throw EngineError(kMsgNotFound);
    const StoredList list{find.integer("ID_PRAWA"), find.integer("TYP"), find.integer("ID_OPERATOR"),
                          find.integer("POZIOM_ADM")};
    if (!IsOwnList(ctx, list) && !MayManage(ctx, list, list.kind, list.owner))
        throw EngineError(kMsgNoRight);
    Query q(ctx, "SELECT ID_PRAWA, OPIS, TYP, POZIOM_ADM, ID_OPERATOR, STATUS, ZMIANA_NR FROM PRAWA "
                 "WHERE ID_PRAWA = ?");
    q.bind(1, list.id);
    return RecordFromQuery(q, "PRAWA");
}

const Handler kHandlers[] = {
    {"PRAWA", "ZAPIS", &PrawaZapis,
     kWrite | Counted(RightOf(kRightOperatorOwnRights, kRightRightsProfiles, kRightRightsLocks), "PRAWA")},
    {"PRAWA", "LISTA", &PrawaLista,
     kRead | RightOf(kRightOperatorEdit, kRightOperatorOwnRights, kRightRightsProfiles, kRightRightsLocks,
                     kRightCostDocuments)},
    // The own list, the own profile and the unit's locks are read at log-in;
    // other lists as MayManage says.
    {"PRAWA", "LISTA_PRAW", &PrawaListaPraw, kRead | AnyOperator()},
    {"PRAWA", "DANE", &PrawaDane, kRead | AnyOperator()},
};

const Registrar kRegistrar(kHandlers);
// A refusal on rights taken unread stands only on the rights read.
std::string CheckAccess(Context& ctx, const AccessCheck& check)
{
    std::string refusal = CheckAccessOnce(ctx, check);
    if (!refusal.empty() && ReadRightsAgain(ctx))
        refusal = CheckAccessOnce(ctx, check);
    return refusal;
}

const Registrar kHook(&CheckAccess);

} // namespace

bool IsWindowParameterGroup(std::string_view group)
{
    return std::any_of(std::begin(kParameterGroupRights), std::end(kParameterGroupRights),
                       [group](const GroupRight& g) { return g.group == group; });
}

} // namespace szk::engine
