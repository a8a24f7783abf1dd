// Person records: reading and writing a person's data (OSOBA), its history
// of past versions, the PESEL check, the black list checked on every write
// of a person, and the change of a client's person.
//
// A person's current version has STATUS 1 and ID_OSOBA_HIST 0; its past
// versions STATUS -1 and ID_OSOBA_HIST the current version's id. A dated
// change (TYP_EDYCJI WARTOSC="2" DATA in the enclosing transaction) keeps
// the version it replaces as a past one.
#include "core/BookNumber.h"
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "people/ClientKindReads.h"
#include "people/ClientKindWrites.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace szk::engine
{

namespace
{

constexpr std::int64_t kCurrentVersion = 1;
constexpr std::int64_t kPastVersion = -1;

constexpr const char* kMsgBlackListed = "Zapis danych nie jest możliwy, należy skontaktować się z rezydentem";
constexpr const char* kMsgCurrentVersion = "Nie można usunąć bieżącej wersji danych osoby";
constexpr const char* kMsgNoCurrentPerson = "Nie znaleziono bieżących danych osoby";
constexpr const char* kMsgNotPersonClient = "Klient nie jest osobą lub nie wskazuje podanej osoby";

// Names the person commands use for stored columns of another name.
using PersonAlias = Answer::Alias;
constexpr PersonAlias kPersonAliases[] = {
    {"E_MAIL", "EMAIL"},
    {"TELEFON1", "TELEFON"},
    {"TELEFON2", "TEL_KOM"},
};

// Days stored as YYYY-MM-DD whichever order they were sent in.
constexpr std::string_view kPersonDays[] = {
    "DATA_URODZENIA",     "DOWOD_OSOB_DATA_WYST", "DOWOD_OSOB_DATA_WAZ",
    "INNY_DOK_DATA_WYST", "INNY_DOK_DATA_WAZ",    "DATA_PRZEKR_GRANICY",
    "DATA_AKT",
};

// Columns a write never takes from the request: the chain is the engine's.
constexpr std::string_view kChainColumns[] = {"ID_OSOBA", "ID_OSOBA_HIST", "STATUS"};

bool IsPersonDay(std::string_view column)
{
    for (std::string_view d : kPersonDays)
        if (d == column)
            return true;
    return false;
}

bool IsChainColumn(std::string_view column)
{
    for (std::string_view c : kChainColumns)
        if (c == column)
            return true;
    return false;
}

// The names the aliases are sent under, in the order of kPersonAliases.
constexpr std::array<std::string_view, std::size(kPersonAliases)> kAliasNames = []
{
    std::array<std::string_view, std::size(kPersonAliases)> names{};
    for (std::size_t i = 0; i < names.size(); ++i)
        names[i] = kPersonAliases[i].sent;
    return names;
}();

// A sent value in its stored form: an empty number as 0, the identity
// card's number in capitals, a day as YYYY-MM-DD.
void StoredPersonValue(const ColumnInfo& c, std::string& value)
{
    if (c.kind != ColumnKind::Text && value.find_first_not_of(' ') == std::string::npos)
        value = "0";
    else if (c.name == "DOWOD_OSOBISTY")
    {
        for (char& ch : value)
            if (ch >= 'a' && ch <= 'z')
                ch = char(ch - 'a' + 'A');
    }
    else if (IsPersonDay(c.name) && !value.empty())
    {
        if (std::optional<std::string> day = DayToIso(value))
            value = *day;
    }
}

// The columns a request of one set of attribute names (in their order)
// sends, in the table's order, each with the attribute it takes: the
// alias's when sent, else the column's own.
struct SentPlan
{
    const std::vector<ColumnInfo>* columns = nullptr;
    std::uint64_t generation = 0;
    std::vector<std::string> attributes;
    std::vector<std::pair<std::size_t, std::size_t>> taken; // column, attribute
};

// The plan of a request sending its values as attributes only (nullptr
// for one with child elements); `values` gets its attribute values in turn.
const SentPlan* PlanOfSent(const Request& req, const std::vector<ColumnInfo>& columns,
                           std::uint64_t generation, std::vector<const char*>& values)
{
    values.clear();
    const pugi::xml_node node = req.node();
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element)
            return nullptr;
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
        values.push_back(a.value());
    thread_local std::vector<SentPlan> plans;
    for (const SentPlan& p : plans)
    {
        if (p.columns != &columns || p.generation != generation || p.attributes.size() != values.size())
            continue;
        std::size_t k = 0;
        pugi::xml_attribute a = node.first_attribute();
        for (; a && p.attributes[k] == a.name(); a = a.next_attribute())
            ++k;
        if (!a)
            return &p;
    }
    if (plans.size() >= 16)
        plans.clear();
    SentPlan& plan = plans.emplace_back();
    plan.columns = &columns;
    plan.generation = generation;
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
        plan.attributes.emplace_back(a.name());
    // The first attribute of a name is the one sent.
    auto find = [&](std::string_view name) -> std::optional<std::size_t>
    {
        for (std::size_t k = 0; k < plan.attributes.size(); ++k)
            if (plan.attributes[k] == name)
                return k;
        return std::nullopt;
    };
    for (std::size_t i = 0; i < columns.size(); ++i)
    {
        const ColumnInfo& c = columns[i];
        if (IsChainColumn(c.name))
            continue;
        std::optional<std::size_t> at;
        for (const PersonAlias& alias : kPersonAliases)
            if (c.name == alias.column && !at)
                at = find(alias.sent);
        if (!at)
            at = find(c.name);
        if (at)
            plan.taken.emplace_back(i, *at);
    }
    return &plan;
}

// Overrides of the generic write: every column sent (under its alias before
// its own name) in its stored form; the chain columns as given by the
// caller. The write reads no other value of the request.
Fields PersonValues(Context& ctx, const Request& req, const Fields& chain)
{
    const std::vector<ColumnInfo>& columns = ctx.table("OSOBA");
    Fields out;
    out.reserve(chain.size() + 8);
    out.insert(out.end(), chain.begin(), chain.end());
    thread_local std::vector<const char*> values;
    if (const SentPlan* plan = PlanOfSent(req, columns, ctx.db().schemaGeneration(), values))
    {
        for (const auto& [i, k] : plan->taken)
        {
            std::string value(values[k]);
            StoredPersonValue(columns[i], value);
            out.emplace_back(columns[i].name, std::move(value));
        }
        return out;
    }
    thread_local std::vector<std::optional<std::string>> sent;
    SentColumnValues(req, columns, kAliasNames, ctx.db().schemaGeneration(), sent);
    // The aliases are looked for only when one was sent.
    const bool aliased = std::any_of(sent.begin() + static_cast<std::ptrdiff_t>(columns.size()), sent.end(),
                                     [](const std::optional<std::string>& v) { return v.has_value(); });
    for (std::size_t i = 0, count = columns.size(); i < count; ++i)
    {
        std::optional<std::string>* found = &sent[i];
        if (!*found && !aliased)
            continue;
        const ColumnInfo& c = columns[i];
        for (std::size_t k = 0; aliased && k < kAliasNames.size(); ++k)
        {
            if (c.name == kPersonAliases[k].column && sent[columns.size() + k])
            {
                found = &sent[columns.size() + k];
                break;
            }
        }
        if (!*found || IsChainColumn(c.name))
            continue;
        std::string value = std::move(**found);
        StoredPersonValue(c, value);
        out.emplace_back(c.name, std::move(value));
    }
    return out;
}

struct PersonVersion
{
    bool found = false;
    std::int64_t status = 0, head = 0; // head: ID_OSOBA_HIST
    std::string pesel;
};

PersonVersion LoadVersion(Context& ctx, std::int64_t id)
{
    PersonVersion v;
    Query q(ctx, "SELECT STATUS, ID_OSOBA_HIST, PESEL FROM OSOBA WHERE ID_OSOBA = ?");
    q.bind(1, id);
    if (q.step())
        v = {true, q.integer("STATUS"), q.integer("ID_OSOBA_HIST"), q.text("PESEL")};
    return v;
}

bool IsCurrent(const PersonVersion& v)
{
    return v.found && v.status != kPastVersion && v.head == 0;
}

// Refuses a write of a person whose PESEL stands on the black list, and
// records the attempt in the list entry's history.
void CheckBlackList(Context& ctx, const std::string& sent)
{
    const std::size_t first = sent.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return;
    const std::string pesel = sent.substr(first, sent.find_last_not_of(" \t\r\n") - first + 1);
    Query q(ctx,
            "SELECT ID_PARAMETR, OPIS FROM PARAMETR WHERE GRUPA = 'CZARNA_LST' AND NAZWA = ? AND STATUS = 1");
    q.statement().bindTextView(1, pesel); // `pesel` outlives the query
    if (q.step())
    {
        EngineLog("Odmowa zapisu osoby z czarnej listy (parametr " + q.text(0) + ")");
        // The attempt stays on record although the write is rolled back.
        ctx.recordAttempt({"CZARNA_LST", q.integer(0), "Próba zapisu", "Pesel: " + pesel + ", " + q.text(1)});
        throw EngineError(kMsgBlackListed);
    }
}

// The edit kind of the enclosing transaction: WARTOSC and DATA of its
// TYP_EDYCJI (0 and "" when there is none).
std::pair<std::int64_t, std::string> EditKind(const Request& req)
{
    pugi::xml_node parent = req.node().parent();
    if (!parent || parent.type() != pugi::node_element)
        return {0, {}};
    Request edit(parent.child("TYP_EDYCJI"));
    if (!edit.valid())
        return {0, {}};
    return {edit.attrInt("WARTOSC"), edit.attr("DATA")};
}

// A copy of the current version id as its past version.
void KeepPastVersion(Context& ctx, std::int64_t id)
{
    std::string columns;
    for (const ColumnInfo& c : ctx.table("OSOBA"))
        if (!IsChainColumn(c.name))
            columns += ", " + c.name;
    Query q(ctx, "INSERT INTO OSOBA (ID_OSOBA_HIST, STATUS" + columns + ") SELECT ID_OSOBA, " +
                     std::to_string(kPastVersion) + columns + " FROM OSOBA WHERE ID_OSOBA = ?");
    q.bind(1, id);
    q.exec();
}

// The PESEL among the values to write; none when it is not written.
const std::string* WrittenPesel(const Fields& values)
{
    for (const auto& [column, value] : values)
        if (column == "PESEL")
            return &value;
    return nullptr;
}

void RequirePersonKindWrite(Context& ctx, std::int64_t person, std::int64_t head);

Answer PersonInsert(Context& ctx, const Request& req)
{
    const bool past = req.attrInt("STATUS", kCurrentVersion) == kPastVersion;
    static const Fields kCurrentChain = {{"ID_OSOBA_HIST", "0"}, {"STATUS", std::to_string(kCurrentVersion)}};
    Fields pastChain;
    if (past)
    {
        const std::int64_t head = req.attrInt("ID_OSOBA_HIST");
        const PersonVersion current = LoadVersion(ctx, head);
        if (!IsCurrent(current))
            throw EngineError(kMsgNoCurrentPerson);
        // A past version joins the chain of a person her kind's windows write.
        RequirePersonKindWrite(ctx, head, 0);
        pastChain = {{"ID_OSOBA_HIST", std::to_string(head)}, {"STATUS", std::to_string(kPastVersion)}};
    }
    const Fields values = PersonValues(ctx, req, past ? pastChain : kCurrentChain);
    const std::string* pesel = WrittenPesel(values);
    CheckBlackList(ctx, pesel ? *pesel : std::string());
    Answer a = ctx.generic(req, values, true);
    if (!past && a.id() != 0)
        ctx.rememberId("ID_DANE", a.id()); // the client of the same transaction
    return a;
}

// A client is made (or turned) of a kind by the windows of that kind.
void RequireKindOfNewClient(Context& ctx, std::int64_t kind)
{
    if (!IsAdministrator(ctx.session()) && RightsControlOn(ctx) && !MayWriteClientOfKind(ctx, kind, false))
        throw EngineError(kMsgNoRight);
}

// A person's data are written by the window of one of her clients' kinds;
// those of a person of no client yet (new in her transaction) by any.
void RequirePersonKindWrite(Context& ctx, std::int64_t person, std::int64_t head)
{
    if (IsAdministrator(ctx.session()) || !RightsControlOn(ctx))
        return;
    Query q(ctx, std::string(kClientKindsSql) + "WHERE k.ID_DANE IN (?, ?)");
    q.bind(1, person).bind(2, head != 0 ? head : person);
    bool any = false;
    while (q.step())
    {
        if (MayWriteClientOfKind(ctx, q.integer(0), q.integer(1) != 0))
            return;
        any = true;
    }
    if (any)
        throw EngineError(kMsgNoRight);
}

Answer PersonUpdate(Context& ctx, const Request& req)
{
    const std::int64_t id = ctx.resolveId(req, "ID_OSOBA");
    const PersonVersion v = LoadVersion(ctx, id);
    if (!v.found)
        throw EngineError(kMsgNotFound);
    RequirePersonKindWrite(ctx, id, v.head);
    const bool current = IsCurrent(v);
    Fields chain = {{"ID_OSOBA_HIST", std::to_string(v.head)}, {"STATUS", std::to_string(v.status)}};
    Fields values = PersonValues(ctx, req, chain);
    const std::string* pesel = WrittenPesel(values);
    CheckBlackList(ctx, pesel ? *pesel : v.pesel);
    if (current)
    {
        const auto [kind, date] = EditKind(req);
        if (kind == 2)
        {
            // A dated change: the version in force so far is kept.
            KeepPastVersion(ctx, id);
            std::optional<std::string> day = DayToIso(date);
            values.emplace_back("DATA_AKT", day ? *day : TodayText());
        }
    }
    Answer a = ctx.generic(req, values, true);
    if (current)
        ctx.rememberId("ID_DANE", id);
    return a;
}

// OSOBA_NOWA / OSOBA_EDYTUJ (and the other spellings of the two writes):
// the sent columns only, so that what the sender does not show stays as
// stored.
Answer OsobaNowa(Context& ctx, const Request& req)
{
    return PersonInsert(ctx, req);
}

Answer OsobaEdytuj(Context& ctx, const Request& req)
{
    return PersonUpdate(ctx, req);
}

Answer OsobaZapisz(Context& ctx, const Request& req)
{
    return ctx.resolveId(req, "ID_OSOBA") != 0 ? PersonUpdate(ctx, req) : PersonInsert(ctx, req);
}

// OSOBA_DANE ID_OSOBA: every stored field, and the aliases of the commands.
Answer OsobaDane(Context& ctx, const Request& req)
{
    ctx.requireRead(AccessCheck{"OSOBA_LISTA", "OSOBA", Access::Read, req});
    RequirePersonKindRead(ctx, req.attrInt("ID_OSOBA"), req);
    Query q(ctx, "SELECT * FROM OSOBA WHERE ID_OSOBA = ?");
    q.bind(1, req.attrInt("ID_OSOBA"));
    if (!q.step())
        throw EngineError(kMsgNotFound);
    return Answer::Record(q, "OSOBA", kPersonAliases);
}

// A person's data history is read and pruned under the "Zapisy historyczne"
// of one of her clients' kinds; a person of no client under any of them.
void RequireDataHistoryOfKind(Context& ctx, std::int64_t head)
{
    if (IsAdministrator(ctx.session()) || !RightsControlOn(ctx))
        return;
    const auto holds = [&ctx](std::initializer_list<std::int64_t> rights)
    { return OperatorHoldsAnyRight(ctx, rights); };
    Query q(ctx, std::string(kClientKindsSql) + "WHERE k.ID_DANE = ?");
    q.bind(1, head);
    bool any = false;
    while (q.step())
    {
        // A teacher's by the teachers' windows.
        const std::int64_t kind = q.integer(0);
        if (q.integer(1) != 0                    ? MayReadClientOfKind(ctx, kind, true)
            : kind == Code(ClientKind::Resident) ? holds({kRightResidentDataHistory})
            : kind == Code(ClientKind::Guardian)
                ? holds({kRightGuardianDataHistory})
                : !Contains(kLearnerKinds, kind) || holds({kRightPupilDataHistory, kRightWardDataHistory}))
            return;
        any = true;
    }
    if (any)
        throw EngineError(kMsgNoRight);
}

// OSOBA_LISTA ID_OSOBA_HIST: the versions of a person, the current one and
// its past ones, the latest first.
Answer OsobaLista(Context& ctx, const Request& req)
{
    ctx.requireRead(AccessCheck{"OSOBA_LISTA", "OSOBA", Access::Read, req});
    std::int64_t head = req.attrInt("ID_OSOBA_HIST");
    const PersonVersion v = LoadVersion(ctx, head);
    // A missing person is refused as one of another kind is.
    if (!v.found && head > 0 && !ReadsEveryKind(ctx))
        throw EngineError(kMsgNoRight);
    if (v.found && !IsCurrent(v) && v.head != 0)
        head = v.head;
    RequireDataHistoryOfKind(ctx, head);
    Query q(ctx, "SELECT ID_OSOBA, DATA_AKT, STATUS, NAZWISKO, IMIE, A_MIEJSCOWOSC, A_ULICA FROM OSOBA "
                 "WHERE ID_OSOBA = ?1 OR (ID_OSOBA_HIST = ?1 AND STATUS = -1) "
                 "ORDER BY CASE WHEN ID_OSOBA = ?1 THEN 0 ELSE 1 END, DATA_AKT DESC, ID_OSOBA DESC");
    q.bind(1, head);
    return TableWithOperatorDays(ctx, q, {"DATA_AKT"});
}

// OSOBA_SKASUJ / OSOBA_USUN ID_OSOBA of a past version: removes it; the
// current version is never removed this way.
Answer OsobaSkasuj(Context& ctx, const Request& req)
{
    ctx.requireWrite(req, "OSOBA", Access::Delete);
    const std::int64_t id = req.attrInt("ID_OSOBA");
    const PersonVersion v = LoadVersion(ctx, id);
    if (!v.found)
        throw EngineError(kMsgNotFound);
    // Whether the version is in force is told only to the history windows
    // of the person's kind.
    RequireDataHistoryOfKind(ctx, v.head != 0 ? v.head : id);
    if (v.status != kPastVersion || v.head == 0)
        throw EngineError(kMsgCurrentVersion);
    Query q(ctx, "DELETE FROM OSOBA WHERE ID_OSOBA = ? AND STATUS = -1");
    q.bind(1, id);
    q.exec();
    return Answer::Ok();
}

// The official PESEL rule: eleven digits, the weighted checksum, and a birth
// date that exists, its century read from the month (81-92 the 1800s, 1-12
// the 1900s, 21-32 the 2000s, 41-52 the 2100s, 61-72 the 2200s).
bool PeselValid(std::string_view s)
{
    if (s.size() != 11)
        return false;
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    auto digit = [&s](std::size_t i) { return s[i] - '0'; };
    static constexpr std::array<int, 10> kWeights = {1, 3, 7, 9, 1, 3, 7, 9, 1, 3};
    int sum = 0;
    for (std::size_t i = 0; i < 10; ++i)
        sum += digit(i) * kWeights[i];
    if ((10 - sum % 10) % 10 != digit(10))
        return false;
    int year = digit(0) * 10 + digit(1);
    int month = digit(2) * 10 + digit(3);
    const int day = digit(4) * 10 + digit(5);
    static constexpr std::array<int, 5> kCenturies = {1900, 2000, 2100, 2200, 1800};
    const int century = month / 20;
    month %= 20;
    if (month < 1 || month > 12)
        return false;
    year += kCenturies[century];
    static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int last = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
    return day >= 1 && day <= last;
}

// PESEL_SPRAWDZ WARTOSC: 1 for a valid PESEL, 0 otherwise.
Answer PeselSprawdz(Context&, const Request& req)
{
    return Answer::Id(PeselValid(req.attr("WARTOSC")) ? 1 : 0);
}

// A change of a resident's client (or of a client into a resident) is a
// write of its own right (MIESZKANIEC EDYTUJ).
void RequireResidentChange(Context& ctx, const Request& req, std::int64_t client)
{
    Query q(ctx, "SELECT TYP FROM KLIENT WHERE ID_KLIENT = ?");
    q.bind(1, client);
    if ((q.step() && q.integer(0) == Code(ClientKind::Resident)) ||
        req.attrInt("TYP", 0) == Code(ClientKind::Resident))
        ctx.requireWrite(AccessCheck{"MIESZKANIEC_EDYTUJ", "KLIENT", Access::Update, req});
}

// ZMIANA_ID_OSOBA ID_KLIENT POPRZEDNIE NOWE: the client of a person kind
// that points to the person POPRZEDNIE points to the current person NOWE
// (0: the person written earlier in the same transaction).
Answer ZmianaIdOsoba(Context& ctx, const Request& req)
{
    ctx.requireWrite(AccessCheck{"KLIENT_EDYTUJ", "KLIENT", Access::Update, req});
    const std::int64_t client = ctx.resolveId(req, "ID_KLIENT");
    RequireResidentChange(ctx, req, client);
    RequireClientKindWrite(ctx, client);
    const std::int64_t before = req.attrInt("POPRZEDNIE");
    std::int64_t after = req.attrInt("NOWE");
    if (after == 0)
        after = ctx.createdId("ID_OSOBA");
    if (!IsCurrent(LoadVersion(ctx, after)))
        throw EngineError(kMsgNoCurrentPerson);
    Query q(ctx, "UPDATE KLIENT SET ID_DANE = ? WHERE ID_KLIENT = ? AND ID_DANE = ? AND (TYP IN (" +
                     KindSqlList(kPersonClientKinds) +
                     ") OR EXISTS (SELECT 1 FROM NAUCZYCIEL t WHERE t.ID_KLIENT = KLIENT.ID_KLIENT))");
    q.bind(1, after).bind(2, client).bind(3, before);
    q.exec();
    if (ctx.db().changes() == 0)
        throw EngineError(kMsgNotPersonClient);
    ctx.rememberId("ID_DANE", after);
    return Answer::Ok();
}

// The person kind of the enclosing person transaction; 0 outside one.
std::int64_t TransactionPersonKind(const Request& req)
{
    pugi::xml_node parent = req.node().parent();
    if (!parent || std::string_view(parent.name()) != "TRANSAKCJA")
        return 0;
    const std::string typ = CanonicalName(parent.attribute("TYP").value());
    for (const PersonTransactionKind& k : kPersonTransactionKinds)
        if (typ == k.transaction)
            return Code(k.kind);
    return 0;
}

// The client's days stored as YYYY-MM-DD whichever order they were sent in
// (the record windows send them as the operator writes days).
void StoredClientDays(const Request& req, Fields& overrides)
{
    for (const char* column : {"DATA1", "DATA2"})
        if (std::optional<std::string> day = DayToIso(req.attr(column)))
            overrides.emplace_back(column, *day);
}

// KLIENT_NOWY inside a person transaction: without TYP the client takes the
// transaction's person kind; its person (ID_DANE 0 or none) is the one
// written earlier in the transaction.
Answer KlientNowy(Context& ctx, const Request& req)
{
    Fields overrides;
    StoredClientDays(req, overrides);
    std::int64_t kind = req.attrInt("TYP", 0);
    if (!req.has("TYP"))
        if (const std::int64_t chosen = TransactionPersonKind(req))
        {
            kind = chosen;
            overrides.emplace_back("TYP", std::to_string(kind));
        }
    if (kind == Code(ClientKind::Resident))
        ctx.requireWrite(AccessCheck{"MIESZKANIEC_NOWY", "KLIENT", Access::Insert, req});
    RequireKindOfNewClient(ctx, kind);
    if (Contains(kLearnerKinds, kind))
        RequireFreeBookNumber(ctx, req.attr("INDEKS3"), 0);
    return ctx.generic(req, overrides);
}

// KLIENT_EDYTUJ (and KLIENT_ZAPISZ of a stored client): the generic write;
// a resident's (or a client made one) needs the right of changing residents,
// a new resident the right of adding one; a stored client is written by the
// windows of its kind.
//
// Inside a person transaction a learner takes the transaction's learner kind
// (the type chosen in the record window); other kinds keep theirs.
Answer KlientEdytuj(Context& ctx, const Request& req)
{
    Fields overrides;
    StoredClientDays(req, overrides);
    if (const std::int64_t client = ctx.resolveId(req, "ID_KLIENT"))
    {
        RequireResidentChange(ctx, req, client);
        RequireClientKindWrite(ctx, client);
        if (req.has("TYP"))
            RequireKindOfNewClient(ctx, req.attrInt("TYP"));
        const std::int64_t chosen = req.has("TYP") ? 0 : TransactionPersonKind(req);
        bool learner = false;
        std::string number;
        {
            Query q(ctx, "SELECT TYP, INDEKS3 FROM KLIENT WHERE ID_KLIENT = ?");
            q.bind(1, client);
            if (q.step())
            {
                learner = Contains(kLearnerKinds, q.integer(0));
                number = q.text(1);
            }
        }
        if (learner && chosen != 0 && Contains(kLearnerKinds, chosen))
            overrides.emplace_back("TYP", std::to_string(chosen));
        // A learner keeps her own number; a number given anew must be free.
        if (learner && req.has("INDEKS3") && req.attr("INDEKS3") != number)
            RequireFreeBookNumber(ctx, req.attr("INDEKS3"), client);
    }
    else
    {
        if (req.attrInt("TYP", 0) == Code(ClientKind::Resident))
            ctx.requireWrite(AccessCheck{"MIESZKANIEC_NOWY", "KLIENT", Access::Insert, req});
        const std::int64_t kind = req.has("TYP") ? req.attrInt("TYP", 0) : TransactionPersonKind(req);
        if (Contains(kLearnerKinds, kind))
            RequireFreeBookNumber(ctx, req.attr("INDEKS3"), 0);
    }
    return ctx.generic(req, overrides);
}

// Reads of a person's record: the choosers that reach the persons' windows.
constexpr AccessRule kPersonRead =
    RightOf(kRightPupilOperations, kRightWardOperations, kRightGuardianOperations, kRightResidentOperations,
            kRightTeacherOperations, kRightEmployerOperations, kRightGroupOperations,
            kRightKindergartenGroupOperations);
// Writes of a person's record, sent by the record windows of every kind of
// person: the menus that open them (the kind's own rules stay in the handlers).
constexpr AccessRule kPersonWrite =
    RightOf(kRightPupilNewMenu, kRightPupilOperations, kRightTeacherNew, kRightTeacherOperations,
            kRightWardOperations, kRightGuardianOperations, kRightResidentOperations, kRightResidentNew);

// The history of a person's data: "Zapisy historyczne" of the pupil's, the
// ward's, the guardian's and the resident's branches.
constexpr AccessRule kDataHistory = RightOf(kRightPupilDataHistory, kRightWardDataHistory,
                                            kRightGuardianDataHistory, kRightResidentDataHistory);

const Handler kHandlers[] = {
    {"KLIENT_NOWY", nullptr, &KlientNowy, kWrite | kPersonWrite},
    {"KLIENT_NOWA", nullptr, &KlientNowy, kWrite | kPersonWrite},
    {"KLIENT_NOWE", nullptr, &KlientNowy, kWrite | kPersonWrite},
    {"KLIENT", "NOWY", &KlientNowy, kWrite | kPersonWrite},
    {"KLIENT", "NOWA", &KlientNowy, kWrite | kPersonWrite},
    {"KLIENT", "NOWE", &KlientNowy, kWrite | kPersonWrite},
    {"KLIENT", "DODAJ", &KlientNowy, kWrite | kPersonWrite},
    {"KLIENT_EDYTUJ", nullptr, &KlientEdytuj, kWrite | Counted(kPersonWrite, "KLIENT")},
    {"KLIENT", "EDYTUJ", &KlientEdytuj, kWrite | Counted(kPersonWrite, "KLIENT")},
    {"KLIENT_ZAPISZ", nullptr, &KlientEdytuj, kWrite | Counted(kPersonWrite, "KLIENT")},
    {"KLIENT", "ZAPISZ", &KlientEdytuj, kWrite | Counted(kPersonWrite, "KLIENT")},
    {"OSOBA_DANE", nullptr, &OsobaDane, kRead | kPersonRead},
    {"OSOBA", "DANE", &OsobaDane, kRead | kPersonRead},
    {"OSOBA_LISTA", nullptr, &OsobaLista, kRead | kDataHistory},
    {"OSOBA_NOWA", nullptr, &OsobaNowa, kWrite | kPersonWrite},
    {"OSOBA_NOWY", nullptr, &OsobaNowa, kWrite | kPersonWrite},
    {"OSOBA_NOWE", nullptr, &OsobaNowa, kWrite | kPersonWrite},
    {"OSOBA", "NOWY", &OsobaNowa, kWrite | kPersonWrite},
    {"OSOBA", "NOWA", &OsobaNowa, kWrite | kPersonWrite},
    {"OSOBA", "NOWE", &OsobaNowa, kWrite | kPersonWrite},
    {"OSOBA", "DODAJ", &OsobaNowa, kWrite | kPersonWrite},
    {"OSOBA_EDYTUJ", nullptr, &OsobaEdytuj, kWrite | Counted(kPersonWrite, "OSOBA")},
    {"OSOBA", "EDYTUJ", &OsobaEdytuj, kWrite | Counted(kPersonWrite, "OSOBA")},
    {"OSOBA_ZAPISZ", nullptr, &OsobaZapisz, kWrite | Counted(kPersonWrite, "OSOBA")},
    {"OSOBA", "ZAPISZ", &OsobaZapisz, kWrite | Counted(kPersonWrite, "OSOBA")},
    {"OSOBA_SKASUJ", nullptr, &OsobaSkasuj, kWrite | kDataHistory},
    {"OSOBA", "SKASUJ", &OsobaSkasuj, kWrite | kDataHistory},
    {"PESEL_SPRAWDZ", nullptr, &PeselSprawdz, kRead | AnyOperator()},
    {"ZMIANA_ID_OSOBA", nullptr, &ZmianaIdOsoba, kWrite | Counted(kPersonWrite, "KLIENT")},
};

const Registrar kRegistrar(kHandlers);

// A person transaction answers the id of its client, whatever it wrote after it.
constexpr TransactionKind kClientAnswers[] = {
    {"UCZEN", "ID_KLIENT"},        {"STUDENT", "ID_KLIENT"},
    {"SLUCHACZ", "ID_KLIENT"},     {"KURSANT", "ID_KLIENT"},
    {"WYCHOWANEK", "ID_KLIENT"},   {"OPIEKUN", "ID_KLIENT"},
    {"SLUCHACZ_KKZ", "ID_KLIENT"}, {"SLUCHACZ_JEDNOROCZNY", "ID_KLIENT"},
    {"UCZEN_SZ_B", "ID_KLIENT"},   {"MIESZKANIEC", "ID_KLIENT"},
};
const Registrar kClientAnswerRegistrar(kClientAnswers);

} // namespace

} // namespace szk::engine
