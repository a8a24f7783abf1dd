#include "core/ChangeCounters.h"

#include "core/SchemaSeeds.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace szk::engine
{
namespace
{

// An element naming a record of the table: the prefix of its name and the
// attribute that holds the record's key; with an action, only an element of
// that action (TYP_AKCJI or AKCJA) names one.
struct CountedElement
{
    std::string_view prefix;
    std::string_view keyAttribute;
    std::string_view action = {};
};

struct CountedTable
{
    std::string_view table;
    std::string_view key;
    CountedElement elements[4];
};

// The tables with a change counter and the elements that name their records.
constexpr CountedTable kCountedTables[] = {
    {"KLIENT", "ID_KLIENT", {{"KLIENT", "ID_KLIENT"}, {}}},
    {"OSOBA", "ID_OSOBA", {{"OSOBA", "ID_OSOBA"}, {}}},
    // PRZEDMIOT_EDYTUJ renames a subject.
    {"KATEGORIA",
     "ID_KATEGORIA",
     {{"KATEGORIA", "ID_KATEGORIA"}, {"GRUPA", "ID_KATEGORIA"}, {"PRZEDMIOT", "ID_KATEGORIA"}}},
    // FIRMA_EDYTUJ of a company transaction names its data by ID_DANE.
    {"DANE_FIRMA", "ID_DANE_FIRMA", {{"DANE_FIRMA", "ID_DANE_FIRMA"}, {"FIRMA", "ID_DANE"}}},
    {"OPERATOR", "ID_OPERATOR", {{"OPERATOR", "ID_OPERATOR"}, {}}},
    {"SZK_UMOWA", "ID_UMOWA", {{"UMOWA", "ID_UMOWA"}, {}}},
    {"OPERACJA", "ID_OPERACJA", {{"OPERACJA", "ID_OPERACJA"}, {}}},
    // Register lists: class registers, grade lists, attendance lists.
    {"SZK_KL_LISTA", "ID_KL_LISTA", {{"KL_LISTA", "ID_KL_LISTA"}, {"LISTA_OCEN", "ID_KL_LISTA"}}},
    // Additional cash desks, accounts, booking schemes and numbering counters.
    {"SZK_KASA", "ID_STAN", {{"KASA_DODATKOWA", "ID_STAN"}, {}}},
    {"KONTO", "ID_KONTO", {{"KONTO", "ID_KONTO"}, {}}},
    {"SZK_SZABLON_KS", "ID_SZABLON_KS", {{"SZABLON", "ID_SZABLON_KS"}, {}}},
    {"SZK_LICZNIK", "ID_LICZNIK", {{"LICZNIK", "ID_LICZNIK"}, {}}},
    // Printout templates, text records (help texts, organisation sheet
    // definitions, cost-document scans) and matura declarations.
    {"WZORZEC", "ID_WZORZEC", {{"WZORZEC", "ID_WZORZEC"}, {}}},
    {"SZK_TEKST", "ID_TEKST", {{"TEKST", "ID_TEKST"}, {}}},
    {"SZK_DEKL_MATURA", "ID_DEKL_MATURA", {{"DEKL_MATURA", "ID_DEKL_MATURA"}, {}}},
    // Dictionary parameters (choice-list values, PESEL lists, cost types ...).
    {"PARAMETR", "ID_PARAMETR", {{"PARAMETR", "ID_PARAMETR"}, {}}},
    {"SPRAWA", "ID_SPRAWA", {{"SPRAWA", "ID_SPRAWA"}, {}}},
    {"DANE_DOD", "ID_DANE_DOD", {{"DANE_DOD", "ID_DANE_DOD"}, {}}},
    // Reminders: INFO_EDYTUJ and INFO_USUN inside INFO ZAPIS.
    {"INFO", "ID_INFO", {{"INFO", "ID_INFO"}, {}}},
    // Scheduled report tasks: HARMONOGRAM_EDYTUJ inside HARMONOGRAM ZAPIS.
    {"HARMONOGRAM", "ID_HARMONOGRAM", {{"HARMONOGRAM", "ID_HARMONOGRAM"}, {}}},
    // Rights lists: the header of a profile or lock list named by its id (an
    // operator's own list, named by its owner, is checked by its save).
    {"PRAWA", "ID_PRAWA", {{"PRAWA_LISTA", "ID_PRAWA"}, {}}},
    // Subject lists: the handler compares the headers and envelopes (a grade
    // list's or a template's own list goes with its owner's counter).
    {"PRZEDM_LISTA", "ID_PRZEDM_LISTA", {}},
    // Parameter lists: their save compares the counter of the list each head
    // names (by id, or by owner and type); lists nested in the save of their
    // owner's record (an operator, a template) go with that record.
    {"PARAM_LISTA", "ID_PARAM_LISTA", {}},
    // The active main branches' list: its save compares the counter its
    // head names (other category lists go with their owner's record).
    {"KTG_LISTA", "ID_KTG_LISTA", {}},
    // Account states: a payment schedule's save compares the counter its
    // state names.
    {"STAN", "ID_STAN", {}},
    // Monitored tasks: ZADANIE AKCJA="EDYTUJ" inside MONITORING ZAPIS.
    {"MONITORING", "ID_MONITORING", {{"ZADANIE", "ID_MONITORING"}, {}}},
    // Declensions: ODMIANA_ZAPIS, naming its word by the nominative, compares
    // its counter in the handler.
    {"ODMIANA", "ID_ODMIANA", {}},
    // A teacher's work plan: its save compares the counter of the plan its
    // root names.
    {"NAUCZYCIEL_PLAN", "ID_KL_NAUCZYCIEL", {}},
    // Outgoing-mail accounts (MAIL_KONTO TYP_AKCJI="EDYTUJ").
    {"MAIL_KONTO", "ID_MAIL_KONTO", {{"MAIL_KONTO", "ID_MAIL_KONTO", "EDYTUJ"}, {}}},
    // Their assignments to groups and operators (TYP_AKCJI="PRZYPISANIE_EDYTUJ").
    {"MAIL_KONTO_POLACZENIE",
     "ID_MAIL_KONTO_POLACZENIE",
     {{"MAIL_KONTO", "ID_MAIL_KONTO_POLACZENIE", "PRZYPISANIE_EDYTUJ"}, {}}},
    // SMS gateways (SMS TYP_AKCJI="INTERFEJS_EDYTUJ").
    {"SMS_INTF", "ID_SMS_INTF", {{"SMS", "ID_SMS_INTF", "INTERFEJS_EDYTUJ"}, {}}},
    // The gateways of the school and of groups: SMS PRZYPISANIE_EDYTUJ names
    // its row by the group (0 the school), compared by the handler.
    {"SMS_INTF_POLACZENIE", "ID_KATEGORIA", {}},
    // Recruitment periods (OKRES kind 4).
    {"NABOR", "ID_OKRES", {{"OKRES", "ID_OKRES"}, {}}},
    // Leavers: the parts ODCHODZACY ZAPIS saves, each naming its record.
    {"ODCHODZACY",
     "ID_HISTORIA",
     {{"ODCHODZACY", "ID_HISTORIA"},
      {"STATUS", "ID_HISTORIA"},
      {"DATA_NAST_KONTAKT", "ID_HISTORIA"},
      {"ZGODY_MARKETINGOWE", "ID_HISTORIA"}}},
    // Web enrolments and enquiries: ZAPIS_STATUS / KONTAKT_STATUS and the
    // next contact inside ZAPIS / KONTAKT ZAPIS.
    {"ZAPIS", "ID_ZAPIS", {{"ZAPIS", "ID_ZAPIS"}, {"DATA_NAST_KONTAKT", "ID_ZAPIS"}}},
    {"KONTAKT", "ID_KONTAKT", {{"KONTAKT", "ID_KONTAKT"}, {"DATA_NAST_KONTAKT", "ID_KONTAKT"}}},
    // Grade-sheet elements (ELEMENT_EDYTUJ inside ARKUSZ_OCEN ZAPIS).
    {"SZK_ARKUSZ_OCEN", "ID_ARKUSZ_OCEN", {{"ELEMENT", "ID_ARKUSZ_OCEN"}, {}}},
    // A group's non-promotion marks: PROMOCJA BRAK_PROMOCJI_ZAPIS names the
    // listed marks' counter, compared by the handler.
    {"SZK_BRAK_PROMOCJI", "ID_KLIENT", {}},
    // The comment of a history entry (HISTORIA_EDYTUJ).
    {"HISTORIA", "ID_HISTORIA", {{"HISTORIA", "ID_HISTORIA"}, {}}},
    // Cost centres (TEKST_ID TYP_AKCJI="EDYTUJ").
    {"TEKST_ID", "ID_TEKST_ID", {{"TEKST_ID", "ID_TEKST_ID"}, {}}},
    // An operator's print settings of a printout: WYDRUK_UST ZAPIS compares
    // the counter each of its items names.
    {"WYDRUK_UST", "ID_OPERATOR", {}},
    // Practical training items (PRAKTYKA_EDYTUJ inside PRAKTYKA ZAPIS).
    {"PRAKTYKA", "ID_PRAKTYKA", {{"PRAKTYKA", "ID_PRAKTYKA"}, {}}},
};

// An older build's database file gave a new row the highest id + 1, so a
// record added after the last one was deleted got its id (its tables are
// made AUTOINCREMENT when it is upgraded, but an id deleted before that may
// come back once). A counted row deleted leaves
// its counter behind in SZK_NUMER_ZMIANY (one more than it held); a row added
// to the table below that number starts at it, so it never holds a counter
// the deleted one did. Made for every counted table, on creating or upgrading
// a database file. A server hands out each id once (its sequences never go
// back, CreatePgSchema) and needs no guard; the guard's triggers a server
// database may hold from an earlier build go (a read on every insert).
void MakeReuseTriggers(Storage& db)
{
    if (db.isServer())
    {
        db.execScript("DROP FUNCTION IF EXISTS SZK_NUMER_ZMIANY_NOWY() CASCADE; "
                      "DROP FUNCTION IF EXISTS SZK_NUMER_ZMIANY_USUN() CASCADE");
        return;
    }
    for (const CountedTable& t : kCountedTables)
    {
        const std::string table(t.table);
        {
            Query real(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
            real.bind(1, table);
            if (!real.step())
                continue;
        }
        const std::vector<ColumnInfo>& columns = db.tableColumns(table);
        if (std::none_of(columns.begin(), columns.end(),
                         [](const ColumnInfo& c) { return CanonicalName(c.name) == kChangeCounter; }))
            continue;
        // Table names are the list's own words, never outside text.
        const std::string name = "'" + table + "'";
        const std::string number = "(SELECT NR FROM SZK_NUMER_ZMIANY WHERE TABELA = " + name + ")";
        db.execScript("CREATE TRIGGER IF NOT EXISTS SZK_" + table + "_NR_USUN AFTER DELETE ON " + table +
                      " BEGIN INSERT INTO SZK_NUMER_ZMIANY (TABELA, NR) VALUES (" + name +
                      ", coalesce(OLD.ZMIANA_NR, 0) + 1) "
                      "ON CONFLICT (TABELA) DO UPDATE SET NR = max(NR, excluded.NR); END");
        db.execScript("CREATE TRIGGER IF NOT EXISTS SZK_" + table + "_NR_NOWY AFTER INSERT ON " + table +
                      " WHEN coalesce(NEW.ZMIANA_NR, 0) < " + number + " BEGIN UPDATE " + table +
                      " SET ZMIANA_NR = " + number + " WHERE rowid = NEW.rowid; END");
    }
}

const SchemaSeedRegistrar kReuseTriggers(&MakeReuseTriggers);

std::string_view ActionOf(pugi::xml_node node)
{
    if (pugi::xml_attribute a = node.attribute("TYP_AKCJI"))
        return a.value();
    return node.attribute("AKCJA").value();
}

bool Named(pugi::xml_node node)
{
    return node.attribute(kChangeCounter) && *node.attribute(kChangeCounter).value();
}

bool AnyNamed(pugi::xml_node node)
{
    if (Named(node))
        return true;
    for (pugi::xml_node child : node.children())
        if (child.type() == pugi::node_element && AnyNamed(child))
            return true;
    return false;
}

void Check(Context& ctx, pugi::xml_node node, bool& recordGone)
{
    if (Named(node))
    {
        const std::string_view name = node.name();
        const auto find = [&]() -> std::pair<const CountedTable*, long long>
        {
            for (const CountedTable& t : kCountedTables)
                for (const CountedElement& e : t.elements)
                {
                    if (e.prefix.empty() || name.substr(0, e.prefix.size()) != e.prefix ||
                        (!e.action.empty() && ActionOf(node) != e.action))
                        continue;
                    const long long id = node.attribute(std::string(e.keyAttribute).c_str()).as_llong(0);
                    if (id > 0)
                        return {&t, id};
                }
            return {nullptr, 0};
        };
        if (const auto [t, id] = find(); t)
        {
            // On a server under the record's lock: a save of it by another
            // workstation that is still running is waited for, and then
            // found (the record changed since this transaction began).
            Query q(ctx, "SELECT " + std::string(kChangeCounter) + " FROM " + std::string(t->table) +
                             " WHERE " + std::string(t->key) + " = ?" +
                             (ctx.db().isServer() ? " FOR UPDATE" : ""));
            q.bind(1, static_cast<std::int64_t>(id));
            if (!q.step())
                recordGone = true;
            else if (std::to_string(q.integer(0)) != node.attribute(kChangeCounter).value())
                throw EngineError(kMsgChangedByAnother);
        }
    }
    for (pugi::xml_node child : node.children())
        if (child.type() == pugi::node_element)
            Check(ctx, child, recordGone);
}

// "EDYTUJ" in any letter case.
bool SpelledAs(std::string_view value, std::string_view word)
{
    if (value.size() != word.size())
        return false;
    for (std::size_t i = 0; i < value.size(); ++i)
    {
        const char c =
            value[i] >= 'a' && value[i] <= 'z' ? static_cast<char>(value[i] - 'a' + 'A') : value[i];
        if (c != word[i])
            return false;
    }
    return true;
}

// An edit, or a save (which edits the record its key names).
bool SpelledEdit(std::string_view value)
{
    return SpelledAs(value, "EDYTUJ") || SpelledAs(value, "ZAPISZ");
}

// The counted table whose record the element edits (FAMILY_EDYTUJ or
// FAMILY_ZAPISZ, or FAMILY with the action EDYTUJ or ZAPISZ, naming the
// record by its key); nullptr when it edits none.
const CountedTable* EditedTable(const Request& r)
{
    std::string_view name = r.name();
    bool edit = false;
    for (std::string_view suffix : {std::string_view("_EDYTUJ"), std::string_view("_ZAPISZ")})
    {
        if (!edit && name.size() > suffix.size() && name.ends_with(suffix))
        {
            name.remove_suffix(suffix.size());
            edit = true;
        }
    }
    if (!edit)
    {
        for (pugi::xml_attribute a = r.node().first_attribute(); a && !edit; a = a.next_attribute())
        {
            const std::string_view attr = a.name();
            edit = (attr == "TYP_AKCJI" || attr == "AKCJA") && SpelledEdit(a.value());
        }
    }
    if (!edit)
        return nullptr;
    for (const CountedTable& t : kCountedTables)
        for (const CountedElement& e : t.elements)
        {
            if (!e.prefix.empty() && name == e.prefix && r.attrInt(e.keyAttribute, 0) > 0)
                return &t;
        }
    return nullptr;
}

void CheckNamed(const Request& r)
{
    if (EditedTable(r) && !Named(r.node()))
        throw EngineError(kMsgNoChangeCounter);
    for (pugi::xml_node child = r.node().first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element)
            CheckNamed(Request(child));
}

} // namespace

void RequireOwnCounterNamed(const Request& req)
{
    if (EditedTable(req) && !Named(req.node()))
        throw EngineError(kMsgNoChangeCounter);
}

void RequireCountersNamed(const Request& req, const AccessRule* rule, bool mayEdit)
{
    if (rule && rule->readsInsideWrite)
        return;
    if (rule && rule->counted)
    {
        for (const CountedTable& t : kCountedTables)
        {
            if (t.table == rule->counted && req.attrInt(t.key, 0) > 0 && !Named(req.node()))
                throw EngineError(kMsgNoChangeCounter);
        }
        if (rule->countedInElements)
        {
            for (pugi::xml_node child : req.node().children())
            {
                if (child.type() == pugi::node_element && !Named(child))
                    throw EngineError(kMsgNoChangeCounter);
            }
        }
    }
    if (mayEdit)
        CheckNamed(req);
}

bool NamesChangeCounter(std::string_view attribute, std::string_view value)
{
    return attribute == kChangeCounter && !value.empty();
}

bool EditByName(std::string_view element)
{
    return element.ends_with("_EDYTUJ") || element.ends_with("_ZAPISZ");
}

bool EditByAction(std::string_view attribute, std::string_view value)
{
    return (attribute == "TYP_AKCJI" || attribute == "AKCJA") && SpelledEdit(value);
}

bool IsCountedTable(std::string_view table)
{
    for (const CountedTable& t : kCountedTables)
    {
        if (t.table == table)
            return true;
    }
    return false;
}

bool CarriesChangeCounter(const Request& req)
{
    return AnyNamed(req.node());
}

bool RequireUnchangedRecords(Context& ctx, const Request& req)
{
    bool recordGone = false;
    Check(ctx, req.node(), recordGone);
    return recordGone;
}

std::int64_t NextChangeNumber(Context& ctx, std::string_view table)
{
    const std::string name(table);
    Query add(ctx, "INSERT INTO SZK_NUMER_ZMIANY (TABELA, NR) VALUES (?, 0) ON CONFLICT (TABELA) DO NOTHING");
    add.bind(1, name).exec();
    Query next(ctx, "UPDATE SZK_NUMER_ZMIANY SET NR = NR + 1 WHERE TABELA = ?");
    next.bind(1, name).exec();
    Query q(ctx, "SELECT NR FROM SZK_NUMER_ZMIANY WHERE TABELA = ?");
    q.bind(1, name);
    q.step();
    return q.integer(0);
}

void RequireStoredCounter(Context& ctx, const std::string& sql, std::int64_t key, const Request& req,
                          std::string_view attribute)
{
    const std::string named = req.attr(attribute);
    if (named.empty())
        throw EngineError(kMsgNoChangeCounter);
    Query q(ctx, sql + (ctx.db().isServer() ? " FOR UPDATE" : ""));
    q.bind(1, key);
    if (!q.step())
        throw EngineError(kMsgNotFound);
    if (q.text(0) != named)
        throw EngineError(kMsgChangedByAnother);
}

void RequireExchangedUnchanged(Context& ctx, const Request& req, std::string_view table,
                               std::string_view keyColumn)
{
    const std::string key(keyColumn);
    const std::string sql =
        "SELECT " + std::string(kChangeCounter) + " FROM " + std::string(table) + " WHERE " + key + " = ?";
    for (const char* n : {"1", "2"})
        RequireStoredCounter(ctx, sql, req.attrInt(key + n), req, std::string(kChangeCounter) + n);
}
} // namespace szk::engine
