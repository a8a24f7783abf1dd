#include "core/NamedRecords.h"

namespace szk::engine
{

namespace
{

struct RecordTable
{
    NamedRecord kind;
    const char* table;
    const char* key;
    const char* refusal;
    const char* condition = nullptr; // on the row, when only some rows are of the kind
};

constexpr RecordTable kRecords[] = {
    {NamedRecord::Client, "KLIENT", "ID_KLIENT",
     "Wskazana osoba nie istnieje - mogła zostać usunięta na innym stanowisku. Odczytaj dane ponownie"},
    // A person's current version (a past one has STATUS -1).
    {NamedRecord::Person, "OSOBA", "ID_OSOBA",
     "Dane osobowe wskazanej osoby nie istnieją. Odczytaj dane ponownie", "STATUS <> -1"},
    {NamedRecord::Category, "KATEGORIA", "ID_KATEGORIA",
     "Wskazana grupa lub kategoria nie istnieje - mogła zostać usunięta na innym stanowisku. Odczytaj dane "
     "ponownie"},
    {NamedRecord::Operator, "OPERATOR", "ID_OPERATOR", "Wskazany operator nie istnieje"},
    {NamedRecord::RecruitmentPeriod, "NABOR", "ID_OKRES", "Wskazany okres naboru nie istnieje"},
    {NamedRecord::ParameterList, "PARAM_LISTA", "ID_PARAM_LISTA", "Wskazana lista nie istnieje"},
    {NamedRecord::Parameter, "PARAMETR", "ID_PARAMETR", "Wskazana pozycja słownika nie istnieje"},
    {NamedRecord::MailAccount, "MAIL_KONTO", "ID_MAIL_KONTO", "Wskazane konto pocztowe nie istnieje"},
    {NamedRecord::Template, "WZORZEC", "ID_WZORZEC", "Wskazany wzorzec nie istnieje"},
    {NamedRecord::Account, "RACHUNEK", "ID_RACHUNEK", "Wskazany rachunek nie istnieje"},
    {NamedRecord::BookingScheme, "SZK_SZABLON_KS", "ID_SZABLON_KS",
     "Wskazany schemat księgowania nie istnieje"},
};

// A column naming a record: in every table but `except` (nullptr: none),
// or only in `only` when that is given.
struct NamingColumn
{
    const char* column;
    NamedRecord kind;
    const char* only = nullptr;
    const char* except = nullptr;
};

constexpr NamingColumn kNamingColumns[] = {
    // A parameter list's owner is a client, a group or a template by the
    // list's kind: its own handler checks it.
    {"ID_KLIENT", NamedRecord::Client, nullptr, "PARAM_LISTA"},
    {"ID_KLIENT1", NamedRecord::Client},
    {"ID_KLIENT2", NamedRecord::Client},
    {"ID_KATEGORIA", NamedRecord::Category},
    // A unit's lock list names the unit's category there.
    {"ID_OPERATOR", NamedRecord::Operator, nullptr, "PRAWA"},
    // A category's parent (0: a tree's top).
    {"WYZEJ", NamedRecord::Category, "KATEGORIA"},
    // Elsewhere ID_OKRES names a period of the school year or is a key.
    {"ID_OKRES", NamedRecord::RecruitmentPeriod, "KLIENT"},
    {"ID_PARAM_LISTA", NamedRecord::ParameterList},
    {"ID_PARAMETR", NamedRecord::Parameter},
    {"ID_MAIL_KONTO", NamedRecord::MailAccount},
    {"ID_WZORZEC", NamedRecord::Template},
    {"ID_RACHUNEK", NamedRecord::Account},
    // An account's booking schemes of payments in and out.
    {"ID_SZABLON_WPLATA", NamedRecord::BookingScheme},
    {"ID_SZABLON_WYPLATA", NamedRecord::BookingScheme},
};

const RecordTable& TableOf(NamedRecord kind)
{
    for (const RecordTable& r : kRecords)
        if (r.kind == kind)
            return r;
    return kRecords[0];
}

std::int64_t IdOf(const Value& v)
{
    if (const auto* i = std::get_if<std::int64_t>(&v))
        return *i;
    if (const auto* t = std::get_if<std::string>(&v))
    {
        const Value parsed = ValueFromText(*t);
        if (const auto* i = std::get_if<std::int64_t>(&parsed))
            return *i;
    }
    return 0;
}

} // namespace

void RequireNamedRecord(Context& ctx, NamedRecord kind, std::int64_t id, bool noneAllowed)
{
    const RecordTable& r = TableOf(kind);
    if (id <= 0)
    {
        if (noneAllowed)
            return;
        throw EngineError(r.refusal);
    }
    Query q(ctx, std::string("SELECT 1 FROM ") + r.table + " WHERE " + r.key + " = ?" +
                     (r.condition ? std::string(" AND ") + r.condition : std::string()));
    q.bind(1, id);
    if (!q.step())
        throw EngineError(r.refusal);
}

void RequireNamedRecords(Context& ctx, std::string_view table, const std::vector<AssignedValue>& values)
{
    for (const AssignedValue& v : values)
    {
        for (const NamingColumn& c : kNamingColumns)
        {
            if (v.column != c.column || (c.only && table != c.only) || (c.except && table == c.except))
                continue;
            const RecordTable& r = TableOf(c.kind);
            // A table's own key is no name of another record.
            if (table != r.table || v.column != r.key)
                RequireNamedRecord(ctx, c.kind, IdOf(v.value));
        }
    }
}

} // namespace szk::engine
