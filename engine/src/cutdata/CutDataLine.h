// The machine-data table's columns and the reading of one log line against
// the log's header: fields split by the header's separator (quoted fields
// allowed), each named column's value typed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace szk::engine
{

enum class CutDataKind
{
    DateTime,
    Integer,
    Decimal,
    Text,
};

struct CutDataColumn
{
    const char* name;
    CutDataKind kind;
    int typeCode; // the type code the field dictionary shows
};

// The columns of CUT_DATA in their default order.
const std::vector<CutDataColumn>& CutDataColumns();

// The column a header name stands for (case and blanks ignored; "REPEAT"
// for REPEAT_); nullptr when none.
const CutDataColumn* FindCutDataColumn(std::string_view headerName);

// The separator of a header line: ";", tab or ",", the first one present;
// ";" when none is.
char CutDataSeparator(std::string_view header);

// The fields of a line; a field in double quotes may hold the separator and
// "" for a quote. Unquoted fields lose their outer blanks. False when a
// quote is left open.
bool SplitCutDataLine(std::string_view line, char separator, std::vector<std::string>& fields);

// A typed value: null, integer, decimal or text.
using CutDataValue = std::variant<std::monostate, std::int64_t, double, std::string>;

// The value of a field for its column; an empty field is null (text: "").
// nullopt when the text is no value of the column's kind.
std::optional<CutDataValue> TypeCutDataValue(const CutDataColumn& column, std::string_view text);

// A date with an optional time as "YYYY-MM-DD HH:MM:SS": from
// "YYYY-MM-DD", "YYYY/MM/DD" or "DD.MM.YYYY", then "HH:MM" or "HH:MM:SS"
// after a blank or "T". nullopt for anything else or an impossible date.
std::optional<std::string> CutDataDateTime(std::string_view text);

// One line read against the header: the columns named and their values, or
// the reason it is refused.
struct CutDataRecord
{
    std::vector<const CutDataColumn*> columns;
    std::vector<CutDataValue> values;
    std::string refusal; // empty when the line is taken
};
CutDataRecord ReadCutDataLine(std::string_view header, std::string_view line);

// The key of a record: the SHA-256 (hex) of its columns and typed values in
// the table's column order, whatever the order of the header's fields, so
// that a line read again has the key it had.
std::string CutDataLineKey(const CutDataRecord& record);

} // namespace szk::engine
