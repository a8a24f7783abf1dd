// The field language of printout templates: a template text with
// "{{ ... }}" marks filled from one record's fields and lists. Marks:
//   {{expression}}                 the value, escaped for the output
//   {{#jesli expression}} ... {{#inaczej}} ... {{/jesli}}
//   {{#lista NAME}} ... {{/lista}}  once per item of a list (LP numbers them)
//   {{#sekcja NAME}} ... {{/sekcja}} a part printed alone when asked for
//   {{! comment }}
// Expressions are those of TemplateExpr.h. engine/doc/templates.md
// describes the language for template authors.
#pragma once

#include "templates/TemplateExpr.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace szk::engine::tpl
{

// Bounds of one template and of one filling.
inline constexpr std::size_t kMaxTemplateBytes = 8u << 20;
inline constexpr int kMaxBlockDepth = 32;
inline constexpr std::size_t kMaxOutputBytes = 64u << 20;

// How values are escaped: by the template's format.
enum class Output
{
    Html, // format 1: & < > " as entities
    Form, // format 4: the report writer's XML, & < > " ' as entities
    Text, // format 5: as they stand
};
// The output of a stored FORMAT (0 and unknown formats read as HTML).
Output OutputOfFormat(int format);

// One record: named text fields and named lists of records. Names are
// kept in upper case.
class Record
{
public:
    void set(std::string_view name, std::string value);
    const std::string* get(std::string_view upperName) const;
    std::vector<Record>& list(std::string_view name); // made when missing
    const std::vector<Record>* findList(std::string_view upperName) const;
    // Every field of other, replacing those of the same name.
    void merge(const Record& other);

private:
    // Few fields a record: a flat list is cheaper to make than a hash table.
    std::vector<std::pair<std::string, std::string>> fields_;
    std::map<std::string, std::vector<Record>, std::less<>> lists_;
};

struct FillOptions
{
    bool dayFirst = true; // the operator's day order
    std::string today;    // "YYYY-MM-DD"; empty: the engine's today
};

// The fields of one record as the scope of an expression (a serial
// template's condition WARUNEK over each person, a "#:" default).
class RecordScope final : public Scope
{
public:
    RecordScope(const Record& record, const FillOptions& options) : record_(record), options_(options) {}
    const std::string* field(std::string_view upperName) const override { return record_.get(upperName); }
    bool dayFirst() const override { return options_.dayFirst; }
    std::string today() const override { return options_.today.empty() ? Scope::today() : options_.today; }

private:
    const Record& record_;
    const FillOptions& options_;
};

struct TemplateNode;

// A parsed template, filled any number of times.
class Template
{
public:
    Template();
    ~Template();
    Template(Template&&) noexcept;
    Template& operator=(Template&&) noexcept;
    // Throws ExprError naming the line of a malformed mark.
    static Template Parse(std::string_view text);
    bool hasSection(std::string_view name) const;
    // The filled text; with a section name only that section (a section the
    // template lacks throws ExprError).
    std::string fill(const Record& data, Output output, const FillOptions& options = {},
                     std::string_view section = {}) const;
    // The same appended to out.
    void fillInto(std::string& out, const Record& data, Output output, const FillOptions& options = {},
                  std::string_view section = {}) const;

private:
    std::unique_ptr<TemplateNode> root_;
};

// Parses and fills at once.
std::string Fill(std::string_view text, const Record& data, Output output, const FillOptions& options = {},
                 std::string_view section = {});

// Escapes a value for the output.
void AppendEscaped(std::string& out, std::string_view value, Output output);

} // namespace szk::engine::tpl
