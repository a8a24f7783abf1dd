/*
 * Checks a report template, builds a condition from its filter rows and writes the matching
 * CUT_DATA rows to a semicolon-separated file. ReadTabularTemplate must come first, because the
 * later steps rely on its checks, above all on filter fields being known columns. RunTabularReport
 * then gathers the entered values and passes them with the filter rows to TabularCondition, which
 * joins one condition text per row and has ParseCondition turn it into SQL with binds. The select
 * list follows CutDataColumns, so a position in that table is also a result index. The whole
 * report is built in memory and written last, so a refusal on the way leaves no file.
 */
#include "cutdata/TabularTemplate.h"

#include "core/Engine.h"
#include "core/FolderFiles.h"
#include "core/HandlerSupport.h"
#include "core/PolishCollation.h"
#include "cutdata/CutDataLine.h"
#include "templates/TemplateData.h"
#include "templates/TemplateExpr.h"
#include "templates/TemplateFill.h"

#include "SpreadsheetCells.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <set>

namespace szk::engine
{

namespace
{

constexpr std::size_t kMaxColumns = 100;
constexpr std::size_t kMaxInputs = 50;
constexpr std::size_t kMaxNameBytes = 40;
constexpr std::size_t kMaxReportRows = 1000000;

// Never returns, so callers use the checked value straight after the test, as DateTimeCondition
// does with its optional date.
[[noreturn]] void Refuse(const std::string& text)
{
    throw EngineError(text);
}

// Compares exactly, unlike FindCutDataColumn: a template must spell the column as the table does,
// case included.
const CutDataColumn* CutColumn(std::string_view name)
{
    for (const CutDataColumn& c : CutDataColumns())
        if (name == c.name)
            return &c;
    return nullptr;
}

bool NameOk(std::string_view name)
{
    if (name.empty() || name.size() > kMaxNameBytes)
        return false;
    // The cast matters: isalnum is undefined for a negative char, which bytes of UTF-8 letters can
    // be.
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// The root of a document; an empty text gives no root.
pugi::xml_node Root(pugi::xml_document& doc, std::string_view text, const char* caption)
{
    // pugixml reports a text without any element as a parse error, so blank text is caught first.
    // The null node returned tests false and the caller skips that section.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return {};
    if (!doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8))
        Refuse(std::string(caption) + ": błąd w formacie XML");
    // The node is only a handle into doc, so the document must outlive each use of it.
    return doc.document_element();
}

// A missing child reads the same as an empty one, since pugixml's null nodes give an empty text.
std::string ChildText(pugi::xml_node n, const char* name)
{
    return n.child(name).text().get();
}

// Strips spaces only; tabs and line breaks stay.
std::string Trimmed(std::string s)
{
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

constexpr std::string_view kOperators[] = {"=", ">", "<", ">=", "<=", "<>", "zgodne z", "niezgodne z"};

// Doubles inner apostrophes so that a value cannot end its literal early: O'K becomes 'O''K'.
std::string Quoted(std::string_view value)
{
    std::string out = "'";
    for (char c : value)
    {
        out += c;
        if (c == '\'')
            out += '\'';
    }
    return out + "'";
}

// A number as the grammar reads it: an integer for an integer column, else
// a decimal with its point.
std::string NumberLiteral(const CutDataColumn& c, const std::string& value)
{
    // A filter value left empty compares as zero for number columns, not as null.
    if (value.empty())
        return "0";
    double v = 0;
    // The bound keeps the cast to int64 below in range, and whole numbers of this size are still
    // exact in a double.
    if (!ParseStrictDecimal(value, v) || !std::isfinite(v) || std::fabs(v) > 1e15)
        Refuse(std::string("Niepoprawna liczba w filtrze pola ") + c.name + ": " + value.substr(0, 40));
    // On an integer column 5 gives "5", while 5.5 falls through and gives "5.500000", so the
    // fraction is not lost.
    if (c.kind == CutDataKind::Integer && v == std::floor(v))
        return std::to_string(static_cast<std::int64_t>(v));
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6f", v);
    return buf;
}

// Here f is already wrapped in UPPER by RowCondition, so the value is upper-cased to match. The
// pattern operators turn each star into a percent sign: "kow*" with "zgodne z" gives f LIKE
// 'KOW%'.
std::string TextCondition(const std::string& f, const std::string& op, const std::string& value)
{
    const std::string upper = PolishUpper(value);
    if (op == "zgodne z" || op == "niezgodne z")
    {
        std::string pattern = upper;
        std::replace(pattern.begin(), pattern.end(), '*', '%');
        const bool like = op == "zgodne z";
        // An empty pattern or a lone star tests for emptiness instead of matching: "zgodne z"
        // takes rows with an empty text or null, "niezgodne z" those with some text.
        if (pattern == "%" || pattern.empty())
            return like ? "(" + f + " = '' OR " + f + " IS NULL)" : "(" + f + " <> '')";
        return "(" + f + (like ? " LIKE " : " NOT LIKE ") + Quoted(pattern) + ")";
    }
    // Null never equals '' in SQL, so equality with an empty value has to name null as well.
    if (upper.empty())
        return op == "=" ? "(" + f + " = '' OR " + f + " IS NULL)" : "(" + f + " " + op + " '')";
    return "(" + f + " " + op + " " + Quoted(upper) + ")";
}

// Dates have no patterns, so the two word operators become plain equality and inequality. An empty
// value gets its own conditions, because comparing with a null date would be true for no row.
std::string DateTimeCondition(const CutDataColumn& c, std::string op, const std::string& value)
{
    const std::string f = c.name;
    if (op == "zgodne z")
        op = "=";
    else if (op == "niezgodne z")
        op = "<>";
    if (value.empty())
    {
        if (op == "=")
            return "(" + f + " IS NULL)";
        // Constant conditions keep the row a complete operand, so the joiners and brackets around
        // it still fit.
        if (op == "<")
            return "(1 = 0)";
        if (op == ">=")
            return "(1 = 1)";
        return "(" + f + " IS NOT NULL)";
    }
    const std::optional<std::string> at = CutDataDateTime(value);
    if (!at)
        Refuse(std::string("Niepoprawna data w filtrze pola ") + f + ": " + value.substr(0, 40));
    // A day alone stands for the whole day.
    const bool dayOnly = Trimmed(value).size() <= 10;
    // "05.03.2024" has ten characters and spans '2024-03-05 00:00:00' to '2024-03-05 23:59:59'. A
    // value with a time is longer, and start and end are then the same moment.
    const std::string start = Quoted(dayOnly ? at->substr(0, 10) + " 00:00:00" : *at);
    const std::string end = Quoted(dayOnly ? at->substr(0, 10) + " 23:59:59" : *at);
    if (op == "=")
        return "(" + f + " >= " + start + " AND " + f + " <= " + end + ")";
    if (op == "<>")
        return "(" + f + " < " + start + " OR " + f + " > " + end + ")";
    // After a day means after its last second, so this compares with end; "<" below compares with
    // start for the same reason.
    if (op == ">")
        return "(" + f + " > " + end + ")";
    if (op == ">=")
        return "(" + f + " >= " + start + ")";
    if (op == "<")
        return "(" + f + " < " + start + ")";
    // Only "<=" is left here, and using end includes the whole named day.
    return "(" + f + " <= " + end + ")";
}

std::string RowCondition(const TabularFilterRow& row, const std::string& value)
{
    // The pointer is used unchecked: rows must have passed ReadTabularTemplate, which refuses
    // unknown fields.
    const CutDataColumn* c = CutColumn(row.field);
    switch (c->kind)
    {
    case CutDataKind::Text:
        return TextCondition("UPPER(" + std::string(c->name) + ")", row.op, value);
    case CutDataKind::DateTime:
        return DateTimeCondition(*c, row.op, value);
    default:
    {
        // Numbers have no patterns either: "zgodne z" with 12 on an integer column gives an
        // equality with 12.
        std::string op = row.op == "zgodne z" ? "=" : row.op == "niezgodne z" ? "<>" : row.op;
        return "(" + std::string(c->name) + " " + op + " " + NumberLiteral(*c, Trimmed(value)) + ")";
    }
    }
}

// Local time to the second, so two reports can get the same stamp; RunTabularReport resolves that
// with a suffix.
std::string NowStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d_%H%M%S", &tm);
    return buf;
}

// A field as a spreadsheet reads it back: a formula start kept a text by a
// leading apostrophe, quoted when it holds a separator, quote or line break.
std::string CsvField(const std::string& text)
{
    // Guarding comes before quoting so that an added apostrophe lands inside the quotes. A value
    // a;b"c is written as "a;b""c".
    const std::string value = szk::SheetGuardedText(text);
    if (value.find_first_of(";\"\r\n") == std::string::npos)
        return value;
    std::string out = "\"";
    for (char c : value)
    {
        out += c;
        if (c == '"')
            out += '"';
    }
    return out + "\"";
}

std::string ReportsFolder(Context& ctx)
{
    // A missing parameter row and a blank value are refused alike.
    Query q(ctx,
            "SELECT WARTOSC_TEKST FROM PARAMETR WHERE GRUPA = 'BAZA_DANYCH' AND NAZWA = 'FOLDER_RAPORTY'");
    const std::string folder = q.step() ? Trimmed(q.text(0)) : std::string();
    if (folder.empty())
        Refuse("Nie ustawiono folderu raportów (Dane maszynowe, Foldery)");
    std::error_code ec;
    // A relative path would depend on the process's working directory. With the error code, a
    // failed lookup counts as no directory instead of throwing.
    if (!std::filesystem::path(folder).is_absolute() || !std::filesystem::is_directory(folder, ec))
        Refuse("Folder raportów nie istnieje: " + folder);
    return folder;
}

} // namespace

// The input fields are read before the filter, because each filter row's input name is looked up
// among them.
TabularTemplate ReadTabularTemplate(std::string_view columns, std::string_view fields,
                                    std::string_view filter)
{
    TabularTemplate t;
    pugi::xml_document columnsDoc, fieldsDoc, filterDoc;
    std::set<std::string> names;
    if (pugi::xml_node root = Root(columnsDoc, columns, "Kolumny"))
    {
        for (pugi::xml_node n : root.children())
        {
            const std::string element = n.name();
            if (element == "TABELA")
            {
                if (Trimmed(ChildText(n, "NAZWA")) != "CUT_DATA")
                    Refuse("Raport tabelaryczny może czytać tylko tabelę CUT_DATA");
                continue;
            }
            if (element != "KOLUMNA")
                continue;
            if (t.columns.size() == kMaxColumns)
                Refuse("Zbyt wiele kolumn raportu");
            TabularColumn c;
            c.name = ChildText(n, "NAZWA_POLA");
            c.caption = ChildText(n, "OPIS_POLA");
            c.computed = TextToInt(ChildText(n, "TYP_POLA")) != 0;
            c.script = ChildText(n, "SKRYPT");
            if (c.computed)
            {
                if (!NameOk(c.name) || CutColumn(c.name))
                    Refuse("Niepoprawna nazwa pola wyliczanego: " + c.name.substr(0, 40));
                // The result is dropped: parsing here only tests the formula, and RunTabularReport
                // parses it again for use.
                tpl::Expr::Parse(c.script);
            }
            else if (!CutColumn(c.name))
                Refuse("Tabela CUT_DATA nie ma pola: " + c.name.substr(0, 40));
            // A table column may be listed more than once; only a repeated computed name is
            // refused.
            if (!names.insert(c.name).second && c.computed)
                Refuse("Istnieje już pole o nazwie: " + c.name);
            t.columns.push_back(std::move(c));
        }
    }
    if (pugi::xml_node root = Root(fieldsDoc, fields, "Pola"))
    {
        std::set<std::string> seen;
        for (pugi::xml_node n : root.children())
        {
            // Any element counts as an input field whatever its name; comments and other nodes are
            // passed over.
            if (n.type() != pugi::node_element)
                continue;
            if (t.inputs.size() == kMaxInputs)
                Refuse("Zbyt wiele pól wejściowych");
            const std::string name = ChildText(n, "NAZWA");
            if (!NameOk(name))
                Refuse("Niepoprawna nazwa pola wejściowego: " + name.substr(0, 40));
            if (!seen.insert(name).second)
                Refuse("Istnieje już pole o nazwie: " + name);
            t.inputs.push_back(name);
        }
    }
    if (pugi::xml_node root = Root(filterDoc, filter, "Filtr"))
    {
        int depth = 0;
        for (pugi::xml_node n : root.children("FILTR_POZ"))
        {
            // Counts the rows kept so far, so rows without a field do not use up the limit.
            if (t.filter.size() == kMaxTabularFilterRows)
                Refuse("Filtr może mieć najwyżej 6 wierszy");
            // The constant alone is left untrimmed, so outer blanks in a text filter take part in
            // the comparison.
            TabularFilterRow r{Trimmed(ChildText(n, "LACZNIK")), Trimmed(ChildText(n, "NAWIAS_W")),
                               Trimmed(ChildText(n, "POLE")),    Trimmed(ChildText(n, "WARUNEK")),
                               ChildText(n, "WARTOSC_STALA"),    Trimmed(ChildText(n, "WARTOSC_POLE")),
                               Trimmed(ChildText(n, "NAWIAS_Z"))};
            if (!r.joiner.empty() && r.joiner != "i" && r.joiner != "lub")
                Refuse("Nieznane słowo łączące w filtrze: " + r.joiner.substr(0, 20));
            if ((!r.open.empty() && r.open != "(") || (!r.close.empty() && r.close != ")"))
                Refuse("Niepoprawny nawias w filtrze");
            // Skipped before the brackets are counted; TabularCondition leaves out such a row's
            // brackets too, so both see the same balance.
            if (r.field.empty())
                continue; // a row without a field says nothing
            if (!CutColumn(r.field))
                Refuse("Tabela CUT_DATA nie ma pola: " + r.field.substr(0, 40));
            if (std::find(std::begin(kOperators), std::end(kOperators), r.op) == std::end(kOperators))
                Refuse("Nieznany warunek w filtrze: " + r.op.substr(0, 20));
            if (!r.input.empty() && std::find(t.inputs.begin(), t.inputs.end(), r.input) == t.inputs.end())
                Refuse("Filtr używa nieznanego pola wejściowego: " + r.input.substr(0, 40));
            depth += r.open.empty() ? 0 : 1;
            depth -= r.close.empty() ? 0 : 1;
            // Checked after each row, because a closing bracket ahead of its opening one would
            // still add up to zero at the end.
            if (depth < 0)
                Refuse("Niezrównoważone nawiasy w filtrze");
            t.filter.push_back(std::move(r));
        }
        if (depth != 0)
            Refuse("Niezrównoważone nawiasy w filtrze");
    }
    return t;
}

SqlFragment TabularCondition(const std::vector<TabularFilterRow>& rows,
                             const std::map<std::string, std::string>& values)
{
    std::string text;
    for (const TabularFilterRow& row : rows)
    {
        if (row.field.empty())
            continue;
        std::string value = row.constant;
        // A constant wins over the input field. A value that was not entered is taken as empty,
        // not refused, and follows the empty-value rules of the column's kind.
        if (value.empty() && !row.input.empty())
        {
            const auto it = values.find(row.input);
            value = it == values.end() ? std::string() : it->second;
        }
        // An empty joiner means AND. For example, a text row and an integer row joined by "lub"
        // give (UPPER(X) = 'A') OR (Y > 5).
        if (!text.empty())
            text += row.joiner == "lub" ? " OR " : " AND ";
        if (!row.open.empty())
            text += "(";
        text += RowCondition(row, value);
        if (!row.close.empty())
            text += ")";
    }
    if (text.empty())
        return {};
    // The set names the columns the condition may use; text columns go in with the PL collation.
    ColumnSet columns;
    for (const CutDataColumn& c : CutDataColumns())
    {
        const std::string name = c.name;
        if (c.kind == CutDataKind::Text)
            columns.add(name, "(" + name + " COLLATE PL)", true);
        else
            columns.add(name);
    }
    return ParseCondition(text, columns);
}

Answer RunTabularReport(Context& ctx, std::int64_t templateId, std::string_view description,
                        const TabularTemplate& t, const Request& values)
{
    if (t.columns.empty())
        Refuse("Lista kolumn raportu jest pusta");
    // Entered values go two ways: this map feeds the filter, the common record feeds the formulas.
    std::map<std::string, std::string> entered;
    tpl::Record common;
    tpl::AddCommonFields(ctx, common);
    if (values.valid())
    {
        for (const Request& p : values.children("POLE"))
        {
            const std::string name = p.attr("NAZWA");
            // Values for names the template does not declare are ignored, not refused.
            if (std::find(t.inputs.begin(), t.inputs.end(), name) == t.inputs.end())
                continue;
            entered[name] = p.attr("WARTOSC");
            common.set(name, p.attr("WARTOSC"));
        }
    }
    // Looked up before the query so that a missing folder is refused without reading any rows.
    const std::string folder = ReportsFolder(ctx);
    const SqlFragment where = TabularCondition(t.filter, entered);
    std::string select;
    for (const CutDataColumn& c : CutDataColumns())
        select += (select.empty() ? "" : ", ") + std::string(c.name);
    Query q(ctx, "SELECT " + select + " FROM CUT_DATA" + (where.sql.empty() ? "" : " WHERE " + where.sql) +
                     " ORDER BY DATE_TIME, ID_CUT_DATA");
    // Bind positions start at 1, while the result columns read below start at 0.
    int at = 1;
    for (const Value& v : where.binds)
        q.bind(at++, v);

    // A table column is read by its place in the select list; a row's
    // record of fields is made only for the formulas.
    const auto& all = CutDataColumns();
    std::vector<tpl::Expr> formulas(t.columns.size());
    std::vector<int> source(t.columns.size(), -1);
    bool anyComputed = false;
    for (std::size_t i = 0; i < t.columns.size(); ++i)
    {
        if (t.columns[i].computed)
        {
            // Parsed once here, not for each row.
            formulas[i] = tpl::Expr::Parse(t.columns[i].script);
            anyComputed = true;
            continue;
        }
        for (std::size_t k = 0; k < std::size(all); ++k)
            if (t.columns[i].name == all[k].name)
                source[i] = int(k);
    }
    const tpl::FillOptions options = tpl::OptionsFor(ctx);

    // The UTF-8 byte order mark lets spreadsheet programs recognise the encoding.
    std::string out = "\xEF\xBB\xBF";
    for (std::size_t i = 0; i < t.columns.size(); ++i)
        out += (i ? ";" : "") +
               CsvField(t.columns[i].caption.empty() ? t.columns[i].name : t.columns[i].caption);
    out += "\r\n";
    std::size_t count = 0;
    while (q.step())
    {
        // Exactly kMaxReportRows rows pass; one more refuses the whole report, which bounds the
        // text held in memory.
        if (++count > kMaxReportRows)
            Refuse("Raport przekracza " + std::to_string(kMaxReportRows) + " wierszy");
        // Checking every 1024 rows lets a long run be stopped without the cost of a check on each
        // row.
        if (count % 1024 == 0)
            ctx.checkStop();
        tpl::Record row;
        if (anyComputed)
        {
            // Starts from a fresh copy for each row, so nothing carries over from the row before;
            // nulls reach the formulas as empty texts.
            row = common;
            for (std::size_t k = 0; k < std::size(all); ++k)
                row.set(all[k].name, q.isNull(int(k)) ? std::string() : q.text(int(k)));
        }
        const tpl::RecordScope scope(row, options);
        for (std::size_t i = 0; i < t.columns.size(); ++i)
        {
            if (i != 0)
                out += ';';
            if (t.columns[i].computed)
                out += CsvField(formulas[i].evaluate(scope));
            else if (source[i] >= 0 && !q.isNull(source[i]))
                out += CsvField(q.text(source[i]));
        }
        out += "\r\n";
    }

    const std::string base = "raport_" + std::to_string(templateId) + "_" + NowStamp();
    std::filesystem::path path;
    // Tries the plain name, then _1 up to _100, and refuses when all are taken.
    for (int n = 0;; ++n)
    {
        path = std::filesystem::path(folder) / (base + (n ? "_" + std::to_string(n) : "") + ".csv");
        std::error_code ec;
        // If the lookup itself fails, exists returns false and the loop ends, leaving the problem
        // to the write.
        if (!std::filesystem::exists(path, ec))
            break;
        if (n == 100)
            Refuse("Nie można nadać nazwy plikowi raportu");
    }
    WriteFileInPlace(path.string(), out, EngineOwnFiles(ctx.engine().currentPath()));
    return Answer::Info("Raport \"" + std::string(description) + "\" (wierszy: " + std::to_string(count) +
                        ") zapisano w pliku " + path.string());
}

} // namespace szk::engine
