// Condition rows of the pupil reports: up to five rows of a field, an
// operator word, a value and the word joining the row to the ones before
// it, sent as elements and turned into SQL by the engine's condition
// grammar, values bound.
#pragma once

#include "core/EngineCore.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace szk::engine
{

enum class ConditionKind
{
    Text = 1,
    Day = 2,
    Number = 3, // a whole number, such as a count
    DayTime = 4,
};

// A field a condition row may name: its name as the client sends it, its
// label and kind, and the SQL expression over the report's tables (k
// KLIENT, o OSOBA, d DANE_DOD, g KATEGORIA of the group, or the report's
// own).
struct ConditionField
{
    const char* name;
    const char* label;
    ConditionKind kind;
    const char* sql;
};

std::span<const ConditionField> PupilConditionFields();

struct ConditionRow
{
    std::string field;  // a name of the field table
    std::string op;     // "=", ">", "<", ">=", "<=", "<>", "zgodne z", "niezgodne z"
    std::string value;  // as typed; a day as "dd-mm-yyyy" or "yyyy-mm-dd"
    std::string joiner; // "i" or "lub" (the first row's is not read)
};

inline constexpr std::size_t kMaxConditionRows = 5;

// The rows of <WARUNKI><WIERSZ POLE OPERATOR WARTOSC LACZNIK/>...</WARUNKI>;
// more rows than `most` are refused.
std::vector<ConditionRow> ConditionRowsOf(const Request& list, std::size_t most = kMaxConditionRows);

// The condition text of the rows in the grammar of ParseCondition, the
// values quoted as literals; empty when no row names a field. Refuses an
// unknown field, operator or joining word and a day that is not complete.
std::string ConditionGrammarText(std::span<const ConditionRow> rows, std::span<const ConditionField> fields);

// A day column stored as typed ("dd-mm-yyyy" or "yyyy-mm-dd...") as an
// ISO day "yyyy-mm-dd", in SQL both back ends read.
std::string IsoDaySql(const std::string& column);

// The same parsed: SQL with bound values over the fields' expressions.
SqlFragment ConditionSql(std::span<const ConditionRow> rows, std::span<const ConditionField> fields);

} // namespace szk::engine
