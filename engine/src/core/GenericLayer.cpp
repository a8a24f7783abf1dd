// The generic layer: commands answered by the naming convention over the
// table of a family (table FAMILY, key ID_FAMILY).
#include "core/ChangeCounters.h"
#include "core/DayColumns.h"
#include "core/Engine.h"
#include "core/HandlerSupport.h"
#include "core/Money.h"
#include "core/NumberColumns.h"
#include "core/PgSchemaText.h"
#include "core/Registry.h"
#include "core/TextColumns.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <unordered_map>

namespace szk::engine
{

namespace
{

enum class Op
{
    None,
    Dane,
    Lista,
    HDane,
    HLista,
    Insert,
    Update,
    Remove,
    Purge,
    Save,
    FindId,
    Batch,
};

struct Suffix
{
    std::string_view text;
    Op op;
};

constexpr Suffix kSuffixes[] = {
    {"_HDANE", Op::HDane}, {"_HLISTA", Op::HLista}, {"_DANE", Op::Dane},   {"_LISTA", Op::Lista},
    {"_NOWY", Op::Insert}, {"_NOWA", Op::Insert},   {"_NOWE", Op::Insert}, {"_EDYTUJ", Op::Update},
    {"_USUN", Op::Remove}, {"_SKASUJ", Op::Purge},  {"_ZAPISZ", Op::Save}, {"_ID", Op::FindId},
};

constexpr Suffix kActions[] = {
    {"DANE", Op::Dane},     {"LISTA", Op::Lista}, {"HDANE", Op::HDane},  {"HLISTA", Op::HLista},
    {"NOWY", Op::Insert},   {"NOWA", Op::Insert}, {"NOWE", Op::Insert},  {"DODAJ", Op::Insert},
    {"EDYTUJ", Op::Update}, {"USUN", Op::Remove}, {"SKASUJ", Op::Purge}, {"ZAPISZ", Op::Save},
    {"ID", Op::FindId},     {"ZAPIS", Op::Batch},
};

constexpr std::int64_t kDeletedStatus = 2;

// Tables the generic layer never reaches, and columns it never reads nor
// writes (secrets kept by their own commands).
bool HiddenTable(std::string_view family)
{
    auto starts = [&](std::string_view p)
    {
        return family.size() >= p.size() &&
               std::equal(p.begin(), p.end(), family.begin(),
                          [](char a, char b) { return a == std::toupper(static_cast<unsigned char>(b)); });
    };
    return starts("SQLITE_") || starts("SZK_");
}

struct HiddenColumn
{
    std::string_view table, column;
};
constexpr HiddenColumn kHiddenColumns[] = {
    {"OPERATOR", "HASLO"},
};

// True when the family keeps a column hidden.
bool HidesColumns(std::string_view family)
{
    for (const HiddenColumn& h : kHiddenColumns)
    {
        if (h.table == family)
            return true;
    }
    return false;
}

// Names compare in their canonical form (the family is canonical already).
bool Hidden(std::string_view family, std::string_view column)
{
    if (!HidesColumns(family))
        return false;
    std::string canonical = CanonicalName(column);
    for (const HiddenColumn& h : kHiddenColumns)
    {
        if (h.table == family && h.column == canonical)
            return true;
    }
    return false;
}

// The select list of a read: every column but the hidden ones.
// Amounts of grosze read as "1234.50".
std::string SelectList(const std::string& family, const std::vector<ColumnInfo>& columns)
{
    const bool money =
        std::any_of(columns.begin(), columns.end(),
                    [&](const ColumnInfo& c) { return IsMoneyColumn(family, CanonicalName(c.name)); });
    if (!HidesColumns(family) && !money)
        return "*";
    std::string list;
    for (const ColumnInfo& c : columns)
    {
        if (Hidden(family, c.name))
            continue;
        list += list.empty() ? "" : ", ";
        list += IsMoneyColumn(family, CanonicalName(c.name)) ? MoneySql(c.name) + " AS " + c.name : c.name;
    }
    return list;
}

// The canonical name of a generic write, for the rights check: a rule names
// FAMILY_NOWY, whichever spelling (FAMILY_NOWA, FAMILY TYP_AKCJI="DODAJ",
// FAMILY_ZAPISZ without a key ...) the request used.
std::string CanonicalCommand(const std::string& family, Access access)
{
    switch (access)
    {
    case Access::Insert:
        return family + "_NOWY";
    case Access::Update:
        return family + "_EDYTUJ";
    case Access::Delete:
        return family + "_USUN";
    case Access::Read:
        return family + "_LISTA";
    case Access::Write:
        break;
    }
    return family;
}

struct Target
{
    Op op = Op::None;
    std::string family;
    const std::vector<ColumnInfo>* columns = nullptr;
    std::uint64_t generation = 0; // the storage's schemaGeneration() for columns
    std::string key;              // empty when the table has no key column
    bool keyGiven = false;        // an insert sends the key (not generated)
    bool handedOn = false;        // sent on by a handler (Context::generic)
    bool sentRead = false;        // the handler's overrides hold every value sent
};

Target Resolve(Context& ctx, const Request& req)
{
    // The last names resolved by their suffix, with the key of the table's
    // columns of the schema generation they were read in.
    struct Memo
    {
        std::string name, family, key;
        bool keyGiven = false;
        Op op = Op::None;
        const std::vector<ColumnInfo>* columns = nullptr;
        std::uint64_t generation = 0;
    };
    thread_local std::array<Memo, 8> memos;
    thread_local std::size_t next = 0;
    Target t;
    const std::string_view sent = req.name();
    Memo* memo = nullptr;
    for (Memo& m : memos)
    {
        if (m.op != Op::None && m.name == sent)
        {
            memo = &m;
            t.op = m.op;
            t.family = m.family;
            break;
        }
    }
    if (!memo)
    {
        std::string name = CanonicalName(sent);
        for (const Suffix& s : kSuffixes)
        {
            if (name.size() > s.text.size() && name.substr(name.size() - s.text.size()) == s.text)
            {
                t.op = s.op;
                t.family = name.substr(0, name.size() - s.text.size());
                break;
            }
        }
        if (t.op != Op::None && !HiddenTable(t.family))
        {
            memo = &memos[next];
            next = (next + 1) % memos.size();
            *memo = Memo{std::string(sent), t.family, {}, false, t.op, nullptr, 0};
        }
        if (t.op == Op::None)
        {
            std::string action = req.action();
            for (const Suffix& s : kActions)
            {
                if (action == s.text)
                {
                    t.op = s.op;
                    t.family = name;
                }
            }
        }
    }
    if (t.op == Op::None || HiddenTable(t.family))
    {
        t.op = Op::None;
        return t;
    }
    // A storage's table descriptions stay while its schema generation does.
    t.generation = ctx.db().schemaGeneration();
    if (memo && memo->columns && memo->generation == t.generation)
    {
        t.columns = memo->columns;
        t.key = memo->key;
        t.keyGiven = memo->keyGiven;
        return t;
    }
    t.columns = &ctx.table(t.family);
    if (t.columns->empty())
    {
        t.op = Op::None;
        return t;
    }
    std::string key = "ID_" + t.family;
    for (const ColumnInfo& c : *t.columns)
    {
        if (c.name == key)
            t.key = key;
    }
    int keyColumns = 0;
    for (const ColumnInfo& c : *t.columns)
    {
        if (c.primaryKey)
        {
            ++keyColumns;
            if (t.key.empty() || t.key != key)
                t.key = c.name;
        }
    }
    // Only a single integer key the writer leaves out is generated.
    const ColumnInfo* keyInfo = nullptr;
    for (const ColumnInfo& c : *t.columns)
        if (c.name == t.key)
            keyInfo = &c;
    t.keyGiven =
        keyInfo && keyInfo->primaryKey &&
        (keyColumns > 1 || keyInfo->kind != ColumnKind::Integer || KeyGivenByWriter(t.family, t.key));
    if (memo)
    {
        memo->columns = t.columns;
        memo->generation = t.generation;
        memo->key = t.key;
        memo->keyGiven = t.keyGiven;
    }
    return t;
}

bool HasColumn(const Target& t, std::string_view name)
{
    for (const ColumnInfo& c : *t.columns)
    {
        if (c.name == name)
            return true;
    }
    return false;
}

// The columns of a list by name, made once per list. A list of a storage's
// table descriptions is known by its address and the storage's schema
// generation; any other list (generation 0) is checked name by name on
// every use: a list read again after a change of the schema is mapped
// again, wherever it stands.
struct ColumnMap
{
    std::vector<std::pair<std::string, int>> byName; // sorted by name, then index
    std::vector<unsigned char> idColumn;             // by index: the name starts with ID_
    std::vector<int> idColumns;                      // the indexes of those
    int counter = -1;                                // the change counter's index
    std::uint64_t generation = 0;                    // of the list mapped; 0: unknown
    // Open addressing on the names' hashes: each slot the place in byName
    // of a name's first entry, -1 when free; a power of two long.
    std::vector<int> slots;
    // By index: an amount column of moneyFamily.
    std::string moneyFamily;
    std::vector<unsigned char> money;
    // By index: the caption of a day column of dayFamily, nullptr for others.
    std::string dayFamily;
    std::vector<const char*> days;
    // By index: the most letters a text column of boundFamily keeps, 0 for
    // other columns and documents.
    std::string boundFamily;
    std::vector<std::size_t> bounds;
    // The INSERT texts made so far for sets of these columns (by index).
    struct InsertText
    {
        std::string family;
        std::vector<int> columns;
        std::string sql;
    };
    std::vector<InsertText> inserts;
    // How the values of a write of one shape go to these columns (Plan).
    struct Plan
    {
        struct Entry
        {
            int column;
            int override;  // its first override; -1 when none
            int attribute; // else the attribute sending it; -1 when none
        };
        // The shape: the family, the kind of write, the names of the
        // overrides and (unless they hold every value sent) of the
        // request's attributes, a request with child elements having none.
        std::string family;
        bool insert = false;
        bool sentRead = false;
        std::vector<std::string> overrides, attributes;
        // The columns that may take a value, in the table's order.
        std::vector<Entry> entries;
    };
    std::vector<Plan> plans;
};

// FNV-1a of a column name.
std::uint32_t NameHash(std::string_view name)
{
    std::uint32_t h = 2166136261u;
    for (const char c : name)
    {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

ColumnMap& MapOf(const std::vector<ColumnInfo>& columns, std::uint64_t generation)
{
    thread_local std::unordered_map<const std::vector<ColumnInfo>*, ColumnMap> maps;
    if (maps.size() > 256 && !maps.contains(&columns))
        maps.clear();
    ColumnMap& m = maps[&columns];
    if (generation != 0 && m.generation == generation)
        return m;
    m.generation = generation;
    bool same = m.byName.size() == columns.size();
    for (std::size_t i = 0; same && i < m.byName.size(); ++i)
        same = columns[static_cast<std::size_t>(m.byName[i].second)].name == m.byName[i].first;
    if (!same)
    {
        m.byName.clear();
        m.slots.clear();
        m.money.clear();
        m.inserts.clear();
        m.plans.clear();
        m.idColumn.assign(columns.size(), 0);
        m.idColumns.clear();
        m.counter = -1;
        for (std::size_t i = 0; i < columns.size(); ++i)
        {
            m.byName.emplace_back(columns[i].name, static_cast<int>(i));
            m.idColumn[i] = columns[i].name.starts_with("ID_");
            if (m.idColumn[i])
                m.idColumns.push_back(static_cast<int>(i));
            if (m.counter < 0 && columns[i].name == kChangeCounter)
                m.counter = static_cast<int>(i);
        }
        std::sort(m.byName.begin(), m.byName.end());
        std::size_t size = 8;
        while (size < 2 * m.byName.size())
            size *= 2;
        m.slots.assign(size, -1);
        for (std::size_t k = 0; k < m.byName.size(); ++k)
        {
            if (k > 0 && m.byName[k].first == m.byName[k - 1].first)
                continue;
            std::size_t slot = NameHash(m.byName[k].first) & (size - 1);
            while (m.slots[slot] >= 0)
                slot = (slot + 1) & (size - 1);
            m.slots[slot] = static_cast<int>(k);
        }
    }
    return m;
}

// The index of the first column of that name; -1 when none.
int IndexOf(const ColumnMap& m, std::string_view name)
{
    if (m.slots.empty())
        return -1;
    const std::size_t mask = m.slots.size() - 1;
    for (std::size_t slot = NameHash(name) & mask;; slot = (slot + 1) & mask)
    {
        const int k = m.slots[slot];
        if (k < 0)
            return -1;
        if (m.byName[static_cast<std::size_t>(k)].first == name)
            return m.byName[static_cast<std::size_t>(k)].second;
    }
}

// By index, whether the column holds an amount of the family.
const std::vector<unsigned char>& MoneyColumns(ColumnMap& m, const std::vector<ColumnInfo>& columns,
                                               const std::string& family)
{
    if (m.money.size() != columns.size() || m.moneyFamily != family)
    {
        m.moneyFamily = family;
        m.money.resize(columns.size());
        for (std::size_t i = 0; i < columns.size(); ++i)
            m.money[i] = IsMoneyColumn(family, CanonicalName(columns[i].name));
    }
    return m.money;
}

// By index, the caption of the column when it holds a day of the family.
const std::vector<const char*>& DayColumns(ColumnMap& m, const std::vector<ColumnInfo>& columns,
                                           const std::string& family)
{
    if (m.days.size() != columns.size() || m.dayFamily != family)
    {
        m.dayFamily = family;
        m.days.resize(columns.size());
        for (std::size_t i = 0; i < columns.size(); ++i)
            m.days[i] = DayColumnCaption(family, CanonicalName(columns[i].name));
    }
    return m.days;
}

// By index, the most letters a text column of the family keeps (0: no bound).
const std::vector<std::size_t>& TextBounds(ColumnMap& m, const std::vector<ColumnInfo>& columns,
                                           const std::string& family)
{
    if (m.bounds.size() != columns.size() || m.boundFamily != family)
    {
        m.boundFamily = family;
        m.bounds.resize(columns.size());
        for (std::size_t i = 0; i < columns.size(); ++i)
            m.bounds[i] = columns[i].kind == ColumnKind::Text
                              ? MostTextChars(family, CanonicalName(columns[i].name))
                              : 0;
    }
    return m.bounds;
}

// The sent values of SentColumnValues by the map of its columns, into `out`.
void SentValues(const Request& req, const ColumnMap& map, std::size_t count,
                std::span<const std::string_view> more, std::vector<std::optional<std::string>>& out)
{
    out.assign(count + more.size(), std::nullopt);
    // Where each value was found: an attribute (3) before a POLE child (2)
    // before a child element (1); of the same kind the first.
    thread_local std::vector<unsigned char> found;
    found.assign(out.size(), 0);
    auto offer = [&](std::string_view name, unsigned char kind, const auto& value)
    {
        auto put = [&](std::size_t i)
        {
            if (found[i] < kind)
            {
                found[i] = kind;
                out[i] = value();
            }
        };
        if (const int i = IndexOf(map, name); i >= 0)
            put(static_cast<std::size_t>(i));
        for (std::size_t k = 0; k < more.size(); ++k)
        {
            if (more[k] == name)
                put(count + k);
        }
    };
    const pugi::xml_node node = req.node();
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
        offer(a.name(), 3, [&] { return std::string(a.value()); });
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
    {
        if (c.type() != pugi::node_element)
            continue;
        const Request child(c);
        auto value = [&] { return child.has("WARTOSC") ? child.attr("WARTOSC") : child.text(); };
        const std::string_view name = c.name();
        if (name == "POLE")
            offer(CanonicalName(child.attr("NAZWA")), 2, value);
        offer(name, 1, value);
    }
}

// The value as it is stored and compared. Numbers of number columns are
// parsed strictly (a decimal comma or point); any other text in a number
// column ("0x10", "12abc", "0.2e1", "NaN") is refused naming the field's
// caption, on both back ends alike, as is a value below zero where the
// column holds none.
Value ColumnValue(std::string_view family, const ColumnInfo& c, std::string_view text, bool money)
{
    if (c.kind == ColumnKind::Text && !money)
        return std::string(text);
    if (text.empty())
        return Value();
    const std::string column = CanonicalName(c.name);
    if (money)
    {
        const std::optional<Grosze> amount = ParseMoney(text);
        if (!amount)
            RefuseNumber(NumberColumnCaption(family, column), false, true);
        if (*amount < 0 && RefusesNegative(family, column))
            RequireNotNegative(NumberColumnCaption(family, column), -1);
        return *amount;
    }
    Value v;
    double number = 0;
    if (c.kind == ColumnKind::Integer)
    {
        std::int64_t i = 0;
        if (!ParseStrictInteger(text, i))
            RefuseNumber(NumberColumnCaption(family, column), true, false);
        v = i;
        number = static_cast<double>(i);
    }
    else
    {
        if (!ParseStrictDecimal(text, number))
            RefuseNumber(NumberColumnCaption(family, column), false, false);
        v = number;
    }
    if (number < 0 && RefusesNegative(family, column))
        RequireNotNegative(NumberColumnCaption(family, column), number);
    return v;
}

Value ColumnValue(std::string_view family, const ColumnInfo& c, const std::string& text)
{
    return ColumnValue(family, c, text, IsMoneyColumn(family, CanonicalName(c.name)));
}

using Assignment = AssignedValue;
using Plan = ColumnMap::Plan;

// The attribute marking values taken from `sent` by column (a request
// whose shape has no plan).
constexpr int kSentValue = -2;

// The plan of a write whose values come from the overrides and from the
// sent values (`source`: by column, the attribute of its value, kSentValue,
// or -1 when none is sent): the columns that may take a value are those
// given and the id columns, each with its first override, else the value
// sent. The key and the change counter take none; a secret column only an
// override.
void MakePlan(const ColumnMap& map, const std::vector<ColumnInfo>& columns, const Target& t,
              const Fields& overrides, const std::vector<int>& source, Plan& plan)
{
    thread_local std::vector<int> first;
    first.assign(columns.size(), -1);
    for (std::size_t j = 0; j < overrides.size(); ++j)
    {
        const int i = IndexOf(map, overrides[j].first);
        if (i >= 0 && first[static_cast<std::size_t>(i)] < 0)
            first[static_cast<std::size_t>(i)] = static_cast<int>(j);
    }
    const bool hides = HidesColumns(t.family);
    const int key = t.key.empty() ? -1 : IndexOf(map, t.key);
    plan.entries.clear();
    for (std::size_t i = 0; i < columns.size(); ++i)
    {
        const int sent = i < source.size() ? source[i] : -1;
        if (!map.idColumn[i] && first[i] < 0 && sent == -1)
            continue;
        // The change counter moves on by itself; a sent value only names the one read.
        // A generated key takes none, nor any key of an update.
        if ((static_cast<int>(i) == key && !(plan.insert && t.keyGiven)) ||
            static_cast<int>(i) == map.counter)
            continue;
        // A secret column takes only a value its own handler gives.
        if (hides && first[i] < 0 && Hidden(t.family, columns[i].name))
            continue;
        plan.entries.push_back({static_cast<int>(i), first[i], first[i] >= 0 ? -1 : sent});
    }
}

// The plan kept for this shape of write, made when there is none yet;
// nullptr for a request with child elements (unless the overrides hold
// every value sent). `values` gets the request's attribute values in turn.
const Plan* KeptPlan(ColumnMap& map, const std::vector<ColumnInfo>& columns, const Request& req,
                     const Target& t, const Fields& overrides, bool insert, std::vector<const char*>& values)
{
    values.clear();
    const pugi::xml_node node = req.node();
    if (!t.sentRead)
    {
        for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
            if (c.type() == pugi::node_element)
                return nullptr;
        for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
            values.push_back(a.value());
    }
    auto same = [&](const Plan& p)
    {
        if (p.insert != insert || p.sentRead != t.sentRead || p.family != t.family ||
            p.overrides.size() != overrides.size() || p.attributes.size() != values.size())
            return false;
        for (std::size_t j = 0; j < overrides.size(); ++j)
            if (p.overrides[j] != overrides[j].first)
                return false;
        std::size_t k = 0;
        if (!t.sentRead)
            for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute(), ++k)
                if (p.attributes[k] != a.name())
                    return false;
        return true;
    };
    for (const Plan& p : map.plans)
        if (same(p))
            return &p;
    if (map.plans.size() >= 16)
        map.plans.clear();
    Plan& plan = map.plans.emplace_back();
    plan.family = t.family;
    plan.insert = insert;
    plan.sentRead = t.sentRead;
    for (const auto& [name, value] : overrides)
        plan.overrides.push_back(name);
    // An attribute sends the first column of its name, the first of the
    // same name winning.
    thread_local std::vector<int> source;
    source.assign(columns.size(), -1);
    if (!t.sentRead)
    {
        int k = 0;
        for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute(), ++k)
        {
            plan.attributes.emplace_back(a.name());
            if (const int i = IndexOf(map, a.name()); i >= 0 && source[static_cast<std::size_t>(i)] < 0)
                source[static_cast<std::size_t>(i)] = k;
        }
    }
    MakePlan(map, columns, t, overrides, source, plan);
    return &plan;
}

// Column values of an insert or update: an override, else the value sent
// (SentColumnValues). Id columns sent as 0 (or, for an insert, not sent)
// take the id remembered earlier in the same write. `indexes`, when given,
// gets the index of each assigned column.
std::vector<Assignment> Assignments(Context& ctx, const Request& req, const Target& t,
                                    const Fields& overrides, bool insert, std::vector<int>* indexes = nullptr)
{
    const std::vector<ColumnInfo>& columns = *t.columns;
    ColumnMap& map = MapOf(columns, t.generation);
    const std::vector<unsigned char>& money = MoneyColumns(map, columns, t.family);
    const std::vector<const char*>& days = DayColumns(map, columns, t.family);
    const std::vector<std::size_t>& bounds = TextBounds(map, columns, t.family);
    thread_local std::vector<const char*> attributes;
    thread_local std::vector<std::optional<std::string>> sent;
    thread_local Plan own;
    const Plan* plan = KeptPlan(map, columns, req, t, overrides, insert, attributes);
    if (!plan)
    {
        // Values of child elements: found by SentValues, planned for this write alone.
        SentValues(req, map, columns.size(), {}, sent);
        thread_local std::vector<int> source;
        source.assign(columns.size(), -1);
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (sent[i])
                source[i] = kSentValue;
        own.family = t.family;
        own.insert = insert;
        MakePlan(map, columns, t, overrides, source, own);
        plan = &own;
    }
    std::vector<Assignment> out;
    out.reserve(plan->entries.size());
    if (indexes)
    {
        indexes->clear();
        indexes->reserve(plan->entries.size());
    }
    for (const Plan::Entry& e : plan->entries)
    {
        const std::size_t i = static_cast<std::size_t>(e.column);
        const ColumnInfo& c = columns[i];
        std::string_view text;
        const bool given = e.override >= 0 || e.attribute != -1;
        if (e.override >= 0)
            text = overrides[static_cast<std::size_t>(e.override)].second;
        else if (e.attribute == kSentValue)
            text = *sent[i];
        else if (e.attribute >= 0)
            text = attributes[static_cast<std::size_t>(e.attribute)];
        Value v;
        if (map.idColumn[i] && (given ? TextToInt(text, 0) == 0 && !text.empty() : insert))
        {
            if (const std::int64_t id = ctx.createdId(c.name))
                v = id;
        }
        if (v.index() == 0)
        {
            if (!given)
                continue;
            if (days[i])
                RequireStoredDay(days[i], text);
            if (bounds[i] != 0 && text.size() > bounds[i] && !money[i])
                RequireTextFits(TextColumnCaption(t.family, CanonicalName(c.name)), text, bounds[i]);
            v = ColumnValue(t.family, c, text, money[i] != 0);
        }
        out.push_back(AssignedValue{c.name, std::move(v)});
        if (indexes)
            indexes->push_back(e.column);
    }
    return out;
}

// The INSERT text of the family for the columns of those indexes, made once
// per set of columns (values bound by position).
const std::string& InsertSql(const Target& t, const std::vector<int>& indexes)
{
    ColumnMap& map = MapOf(*t.columns, t.generation);
    for (const ColumnMap::InsertText& text : map.inserts)
    {
        if (text.columns == indexes && text.family == t.family)
            return text.sql;
    }
    std::string sql = "INSERT INTO " + t.family;
    if (indexes.empty())
        sql += " DEFAULT VALUES";
    else
    {
        std::string names, marks;
        for (int i : indexes)
        {
            names += (names.empty() ? "" : ", ") + (*t.columns)[static_cast<std::size_t>(i)].name;
            marks += marks.empty() ? "?" : ", ?";
        }
        sql += " (" + names + ") VALUES (" + marks + ")";
    }
    if (map.inserts.size() >= 64)
        map.inserts.clear();
    map.inserts.push_back({t.family, indexes, std::move(sql)});
    return map.inserts.back().sql;
}

// Filters of a read, delete or id search: the key when sent (or remembered),
// otherwise every non-empty attribute that names a column.
void Filters(Context& ctx, const Request& req, const Target& t, bool useKey, std::string& where,
             std::vector<Value>& binds, bool patterns)
{
    std::int64_t id = useKey && !t.key.empty() ? ctx.resolveId(req, t.key) : 0;
    if (id != 0)
    {
        where = " WHERE " + t.key + " = ?";
        binds.emplace_back(id);
        return;
    }
    for (const ColumnInfo& c : *t.columns)
    {
        if (!req.has(c.name))
            continue;
        std::string v = req.attr(c.name);
        if (v.empty() || (useKey && c.name == t.key))
            continue;
        // A secret is never compared: a pattern on it would reveal it.
        if (Hidden(t.family, c.name))
            throw EngineError("Nie można wyszukiwać według pola " + c.name);
        where += where.empty() ? " WHERE " : " AND ";
        if (patterns && v.size() > 1 && v.back() == '*')
        {
            std::string p;
            for (char ch : std::string_view(v).substr(0, v.size() - 1))
            {
                if (ch == '%' || ch == '_' || ch == '\\')
                    p += '\\';
                p += ch;
            }
            where += c.name + " LIKE ? ESCAPE '\\'";
            binds.emplace_back(p + "%");
        }
        else
        {
            where += c.name + " = ?";
            binds.push_back(ColumnValue(t.family, c, v));
        }
    }
}

// The table's rule for a read or a write; a table without one is refused.
const AccessRule* FamilyAccess(std::string_view family, bool write)
{
    static constexpr AccessRule kNone{};
    const FamilyRule* f = Registry::instance().family(family);
    return f ? (write ? &f->write : &f->read) : &kNone;
}

// A command of the generic layer meets its table's rule; a handler that
// hands its own command on (Context::generic) was checked by its row.
AccessCheck Checked(const Target& t, AccessCheck check, bool write)
{
    check.rule = t.handedOn ? nullptr : FamilyAccess(check.family, write);
    return check;
}

// Print settings are each operator's own: another operator's rows are left
// out for all but administrators.
void OwnRowsOnly(Context& ctx, const Target& t, std::string& where, std::vector<Value>& binds)
{
    if (t.family != "WYDRUK_UST" || IsAdministrator(ctx.session()))
        return;
    where += (where.empty() ? " WHERE " : " AND ") + std::string("ID_OPERATOR = ?");
    binds.emplace_back(ctx.session().operatorId);
}

Answer Select(Context& ctx, const Request& req, const Target& t, bool list, bool html)
{
    std::string command = CanonicalCommand(t.family, Access::Read);
    ctx.requireRead(Checked(t, AccessCheck{command, t.family, Access::Read, req}, false));
    if (FamilyReadGuard guard = Registry::instance().readGuard(t.family))
        guard(ctx, req, list);
    std::string where;
    std::vector<Value> binds;
    Filters(ctx, req, t, !list, where, binds, list);
    if (!list && where.empty())
        throw EngineError("Brak identyfikatora rekordu");
    OwnRowsOnly(ctx, t, where, binds);
    // The columns a condition or an order may name (a read by id takes
    // neither).
    ColumnSet cols;
    if (list)
    {
        cols.addQualifier(t.family);
        for (const ColumnInfo& c : *t.columns)
        {
            if (!Hidden(t.family, c.name))
                cols.add(c.name, c.name, c.kind == ColumnKind::Text);
        }
    }
    // The groups read only by name stay out of a list of every group.
    if (list && t.family == "PARAMETR" && req.attr("GRUPA").empty())
        where += (where.empty() ? " WHERE " : " AND ") +
                 std::string("GRUPA NOT IN (" SZK_NAMED_ONLY_PARAMETER_GROUPS ")");
    std::string cond = list ? req.attr("WARUNEK_SQL") : std::string();
    if (list && cond.find_first_not_of(" \t\r\n") != std::string::npos)
    {
        SqlFragment f = ParseCondition(cond, cols);
        where += (where.empty() ? " WHERE (" : " AND (") + f.sql + ")";
        for (Value& v : f.binds)
            binds.push_back(std::move(v));
    }
    std::string sql = "SELECT " + SelectList(t.family, *t.columns) + " FROM " + t.family + where;
    if (list)
    {
        std::string order = req.attr("KOLEJNOSC");
        if (order.find_first_not_of(" \t\r\n") != std::string::npos)
            sql += " ORDER BY " + ParseOrder(order, cols, ctx.db().textCollation());
        else if (!t.key.empty())
            sql += " ORDER BY " + t.key;
    }
    else
        sql += " LIMIT 1";
    Query q(ctx, sql);
    q.bindAll(binds);
    if (!html)
        return list ? TableFromQuery(q, req.attr("FORMAT") == "XMLSTR", &ctx) : RecordFromQuery(q, t.family);
    if (list)
        return HtmlFromQuery(q, t.family + " - lista");
    if (!q.step())
        throw EngineError(kMsgNotFound);
    std::string body = "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\r\n";
    for (int i = 0; i < q.columns(); ++i)
    {
        std::string v = HtmlEscape(q.text(i));
        body += "<tr><th align=\"left\">" + HtmlEscape(q.name(i)) + "</th><td>" + (v.empty() ? "&nbsp;" : v) +
                "</td></tr>\r\n";
    }
    body += "</table>";
    return Answer::Html(HtmlPage(t.family + " - dane", body));
}

Answer Insert(Context& ctx, const Request& req, const Target& t, const Fields& overrides)
{
    std::vector<int> indexes;
    std::vector<Assignment> a = Assignments(ctx, req, t, overrides, true, &indexes);
    std::string command = CanonicalCommand(t.family, Access::Insert);
    // The rights are read in the write transaction (with its first statement
    // on a server). A handler's own insert runs inside the transaction its
    // command opened: in SQLite one statement, which a failure leaves
    // undone, needs no savepoint of its own (a server's failed statement
    // spoils its transaction without one).
    std::optional<Transaction> tx;
    if (!t.handedOn || !ctx.db().inTransaction() || ctx.db().isServer())
        tx.emplace(ctx);
    ctx.requireWrite(Checked(t, AccessCheck{command, t.family, Access::Insert, req, {}, &a}, true));
    Query q(ctx, InsertSql(t, indexes));
    // The texts stay in `a` while the statement lives.
    for (std::size_t i = 0; i < a.size(); ++i)
        q.bindKept(static_cast<int>(i + 1), a[i].value);
    // On a server the row, its log entry and the commit go in one round trip.
    const bool later = q.statement().insertLater();
    std::int64_t id = later ? 0 : ctx.db().lastInsertId();
    ctx.logExpectedWrite();
    if (tx)
        tx->commit();
    if (later)
        id = q.statement().insertedId();
    if (!t.key.empty())
        ctx.rememberId(t.key, id);
    return Answer::Id(id);
}

Answer Update(Context& ctx, const Request& req, const Target& t, const Fields& overrides, bool answerId)
{
    if (t.key.empty())
        throw EngineError("Brak klucza tabeli " + t.family);
    std::int64_t id = ctx.resolveId(req, t.key);
    if (id == 0)
        throw EngineError("Brak identyfikatora rekordu");
    std::vector<Assignment> a = Assignments(ctx, req, t, overrides, false);
    std::string command = CanonicalCommand(t.family, Access::Update);
    Transaction tx(ctx);
    ctx.requireWrite(Checked(t, AccessCheck{command, t.family, Access::Update, req, {}, &a, id}, true));
    RequireOwnCounterNamed(req);
    if (a.empty())
    {
        Query q(ctx, "SELECT 1 FROM " + t.family + " WHERE " + t.key + " = ?");
        q.bind(1, id);
        if (!q.step())
            throw EngineError(kMsgNotFound);
    }
    else
    {
        std::string sets;
        for (const Assignment& x : a)
            sets += (sets.empty() ? "" : ", ") + x.column + " = ?";
        Query q(ctx, "UPDATE " + t.family + " SET " + sets + " WHERE " + t.key + " = ?");
        int i = 1;
        for (const Assignment& x : a)
            q.bind(i++, x.value);
        q.bind(i, id);
        q.exec();
        if (ctx.db().changes() == 0)
            throw EngineError(kMsgNotFound);
    }
    ctx.logExpectedWrite();
    tx.commit();
    ctx.rememberId(t.key, id);
    return answerId ? Answer::Id(id) : Answer::Ok();
}

Answer Delete(Context& ctx, const Request& req, const Target& t, bool purge)
{
    std::string where;
    std::vector<Value> binds;
    Filters(ctx, req, t, true, where, binds, false);
    if (where.empty())
        throw EngineError("Brak identyfikatora usuwanego rekordu");
    bool byKey = !t.key.empty() && ctx.resolveId(req, t.key) != 0;
    std::string command = t.family + (purge ? "_SKASUJ" : "_USUN");
    Transaction tx(ctx);
    ctx.requireWrite(Checked(
        t,
        AccessCheck{
            command, t.family, Access::Delete, req, {}, nullptr, byKey ? ctx.resolveId(req, t.key) : 0},
        true));
    bool soft = !purge && HasColumn(t, "STATUS");
    std::string sql = soft ? "UPDATE " + t.family + " SET STATUS = " + std::to_string(kDeletedStatus) + where
                           : "DELETE FROM " + t.family + where;
    Query q(ctx, sql);
    q.bindAll(binds);
    q.exec();
    if (byKey && ctx.db().changes() == 0)
        throw EngineError(kMsgNotFound);
    ctx.logExpectedWrite();
    tx.commit();
    return Answer::Ok();
}

Answer FindId(Context& ctx, const Request& req, const Target& t)
{
    std::string command = CanonicalCommand(t.family, Access::Read);
    ctx.requireRead(Checked(t, AccessCheck{command, t.family, Access::Read, req}, false));
    if (t.key.empty())
        throw EngineError("Brak klucza tabeli " + t.family);
    std::string where;
    std::vector<Value> binds;
    Filters(ctx, req, t, false, where, binds, false);
    if (where.empty())
        throw EngineError("Brak warunku wyszukania");
    OwnRowsOnly(ctx, t, where, binds);
    Query q(ctx, "SELECT " + t.key + " FROM " + t.family + where + " ORDER BY " + t.key + " LIMIT 1");
    q.bindAll(binds);
    return IdFromQuery(q);
}

Answer Batch(Context& ctx, const Request& req, const Target& t)
{
    // The batch is a write of its own (rules may name FAMILY and ZAPIS);
    // each element is checked again when it runs.
    Transaction tx(ctx);
    ctx.requireWrite(Checked(t, AccessCheck{t.family, t.family, Access::Write, req, "ZAPIS"}, true));
    for (const Request& child : req.children())
        ctx.run(child);
    ctx.logExpectedWrite();
    tx.commit();
    return ctx.lastId() != 0 ? Answer::Id(ctx.lastId()) : Answer::Ok();
}

} // namespace

std::vector<std::optional<std::string>> SentColumnValues(const Request& req,
                                                         const std::vector<ColumnInfo>& columns,
                                                         std::span<const std::string_view> more,
                                                         std::uint64_t generation)
{
    std::vector<std::optional<std::string>> out;
    SentValues(req, MapOf(columns, generation), columns.size(), more, out);
    return out;
}

void SentColumnValues(const Request& req, const std::vector<ColumnInfo>& columns,
                      std::span<const std::string_view> more, std::uint64_t generation,
                      std::vector<std::optional<std::string>>& out)
{
    SentValues(req, MapOf(columns, generation), columns.size(), more, out);
}

std::optional<std::string> SentColumnValue(const Request& req, std::string_view name)
{
    static const std::vector<ColumnInfo> kNoColumns;
    const std::string_view names[] = {name};
    std::vector<std::optional<std::string>> out;
    SentValues(req, MapOf(kNoColumns, 0), 0, names, out);
    return std::move(out.front());
}

bool IsHiddenColumn(std::string_view table, std::string_view column)
{
    return Hidden(CanonicalName(table), column);
}

bool IsGenericCommand(Context& ctx, const Request& req)
{
    return Resolve(ctx, req).op != Op::None;
}

Answer GenericCommand(Context& ctx, const Request& req, const Fields& overrides, bool handedOn, bool sentRead)
{
    Target t = Resolve(ctx, req);
    t.handedOn = handedOn;
    t.sentRead = sentRead;
    // Templates are written only by WZORZEC ZAPIS, which checks their rights.
    if (t.family == "WZORZEC" && t.op != Op::None && t.op != Op::Dane && t.op != Op::Lista &&
        t.op != Op::HDane && t.op != Op::HLista && t.op != Op::FindId)
        throw EngineError("Wzorce wydruku zapisuje się poleceniem WZORZEC ZAPIS");
    switch (t.op)
    {
    case Op::None:
        break;
    case Op::Dane:
        return Select(ctx, req, t, false, false);
    case Op::Lista:
        return Select(ctx, req, t, true, false);
    case Op::HDane:
        return Select(ctx, req, t, false, true);
    case Op::HLista:
        return Select(ctx, req, t, true, true);
    case Op::Insert:
        return Insert(ctx, req, t, overrides);
    case Op::Update:
        return Update(ctx, req, t, overrides, false);
    case Op::Remove:
        return Delete(ctx, req, t, false);
    case Op::Purge:
        return Delete(ctx, req, t, true);
    case Op::Save:
        if (!t.key.empty() && ctx.resolveId(req, t.key) != 0)
            return Update(ctx, req, t, overrides, true);
        return Insert(ctx, req, t, overrides);
    case Op::FindId:
        return FindId(ctx, req, t);
    case Op::Batch:
        return Batch(ctx, req, t);
    }
    throw EngineError("Nieznane polecenie: " + std::string(req.name()));
}

} // namespace szk::engine
