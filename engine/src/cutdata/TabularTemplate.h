// Tabular report templates over the machine-data table: their three
// documents (columns, input fields, filter rows) read and checked, the
// filter rows turned into a condition with bound values, and the run that
// writes the report into the module's reports folder.
#pragma once

#include "core/EngineCore.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace szk::engine
{

inline constexpr int kTabularFormat = 6;
// The template kind of the machine-data module's reports (WZORZEC.NAZWA).
inline constexpr std::string_view kTabularKindKey = "t.dane_maszynowe";
inline constexpr std::size_t kMaxTabularFilterRows = 6;

struct TabularColumn
{
    std::string name;    // a column of CUT_DATA, or the computed field's own name
    std::string caption; // OPIS_POLA
    bool computed = false;
    std::string script; // the formula of a computed column
};

struct TabularFilterRow
{
    std::string joiner; // LACZNIK: "i", "lub" or empty
    std::string open;   // NAWIAS_W: "(" or empty
    std::string field;  // POLE: a column of CUT_DATA
    std::string op;     // WARUNEK: "=", ">", "<", ">=", "<=", "<>", "zgodne z", "niezgodne z"
    std::string constant;
    std::string input; // WARTOSC_POLE: an input field's name
    std::string close; // NAWIAS_Z: ")" or empty
};

struct TabularTemplate
{
    std::vector<TabularColumn> columns;
    std::vector<std::string> inputs; // the input fields' names
    std::vector<TabularFilterRow> filter;
};

// The three documents read and checked: the table named must be CUT_DATA,
// every database column and filter field one of its columns, every input
// field a name of letters, digits and "_", every filter value's input field
// one of the template's, at most six filter rows with known words and
// balanced brackets. The stored FILTR_SQL is never read. Throws EngineError.
TabularTemplate ReadTabularTemplate(std::string_view columns, std::string_view fields,
                                    std::string_view filter);

// The condition of the filter rows: rows without a field contribute
// nothing (a connector before the first row with a field is dropped);
// constants and entered values are bound; texts compare in the Polish upper
// case. Empty sql when no row has a field. Throws EngineError.
SqlFragment TabularCondition(const std::vector<TabularFilterRow>& rows,
                             const std::map<std::string, std::string>& values);

// Runs the template over CUT_DATA with the entered values (POLE NAZWA
// WARTOSC) and writes the report file into FOLDER_RAPORTY; answers the
// file's path in an information text.
Answer RunTabularReport(Context& ctx, std::int64_t templateId, std::string_view description,
                        const TabularTemplate& t, const Request& values);

} // namespace szk::engine
