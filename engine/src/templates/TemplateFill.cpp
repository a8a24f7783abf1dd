/*
 * Turns a printout text with {{...}} marks into a tree of nodes and fills that tree from a Record
 * of named fields and lists. Parser goes through the text front to back, block() and directive()
 * calling each other for nested marks, and a malformed mark ends the parse with an ExprError that
 * names the line. Filler then walks the tree, appends to one output string and looks names up
 * through a stack of records, innermost first. Record keeps its names in upper case and the tree
 * does the same for lists and sections, so lookups compare exactly. Literal text goes out as
 * written, while field and expression values pass through AppendEscaped.
 */
#include "templates/TemplateFill.h"

#include "core/HandlerSupport.h"

#include <algorithm>
#include <cctype>

namespace szk::engine::tpl
{

namespace filldetail
{

enum class Kind
{
    Block, // children in order
    Text,
    Out,
    If,      // children[0] then, children[1] else
    List,    // name, children[0] body
    Section, // name, children[0] body
};

} // namespace filldetail

using filldetail::Kind;

// Parser::directive gives an If exactly two Block children and a List or Section exactly one, even
// when the bodies are empty. Filler indexes children without checking, so a new way of building
// nodes must keep these counts.
struct TemplateNode
{
    Kind kind = Kind::Block;
    std::string text; // Text
    std::string name; // List, Section (upper case); Out: the field when it is one
    Expr expr;        // Out, If
    std::vector<std::unique_ptr<TemplateNode>> children;
};

namespace
{

namespace SZK_LOCAL
{

// Works byte by byte. The cast is needed because std::toupper is undefined for negative values,
// which a plain char can hold for non-ASCII bytes.
std::string Upper(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string Trim(std::string_view s)
{
    auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos)
        return {};
    return std::string(s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1));
}

bool ValidName(std::string_view s)
{
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_'))
        return false;
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return false;
    return true;
}

// Lines count from 1. The scan starts at the beginning of the text each time, which is acceptable
// because only Fail uses it.
std::size_t LineAt(std::string_view text, std::size_t pos)
{
    std::size_t line = 1;
    for (std::size_t i = 0; i < pos && i < text.size(); ++i)
        line += text[i] == '\n';
    return line;
}

[[noreturn]] void Fail(std::string_view text, std::size_t pos, const std::string& what)
{
    throw ExprError("Wzorzec, wiersz " + std::to_string(LineAt(text, pos)) + ": " + what);
}

// The end of a mark opened at `open` (the offset of its "}}"), skipping
// quoted texts of an expression.
std::size_t MarkEnd(std::string_view text, std::size_t open)
{
    // The quote character that is open, or 0 outside quotes. In {{ "}}" }} the quote opens at
    // offset 3 and closes at 6, so the pair at 4 is passed over and 8 is returned.
    char quote = 0;
    for (std::size_t i = open + 2; i < text.size(); ++i)
    {
        char c = text[i];
        if (quote != 0)
        {
            if (c == quote)
                quote = 0;
            continue;
        }
        if (c == '"' || c == '\'')
            quote = c;
        else if (c == '}' && i + 1 < text.size() && text[i + 1] == '}')
            return i;
    }
    return std::string_view::npos;
}

class Parser
{
public:
    explicit Parser(std::string_view text) : text_(text) {}

    std::unique_ptr<TemplateNode> parse()
    {
        auto root = std::make_unique<TemplateNode>();
        std::string closing;
        block(*root, 0, closing);
        if (!closing.empty())
            Fail(text_, pos_, "nieoczekiwane {{" + closing + "}}");
        return root;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;

    // Joins text to a preceding Text node. A {{! }} mark leaves no node, so "a{{! x}}b" becomes
    // the single node "ab".
    static void AddText(TemplateNode& into, std::string_view t)
    {
        if (t.empty())
            return;
        if (!into.children.empty() && into.children.back()->kind == Kind::Text)
        {
            into.children.back()->text += t;
            return;
        }
        auto n = std::make_unique<TemplateNode>();
        n->kind = Kind::Text;
        n->text = std::string(t);
        into.children.push_back(std::move(n));
    }

    // Parses into `into` until a closing or "#inaczej" mark, which is left
    // in `stop` ("" at the end of the text).
    void block(TemplateNode& into, int depth, std::string& stop)
    {
        // The root block has depth 0 and each directive adds one. The limit bounds the recursion
        // here and also in Filler, which descends the same tree.
        if (depth > kMaxBlockDepth)
            Fail(text_, pos_, "zbyt głęboko zagnieżdżone bloki");
        while (true)
        {
            std::size_t open = text_.find("{{", pos_);
            if (open == std::string_view::npos)
            {
                AddText(into, text_.substr(pos_));
                pos_ = text_.size();
                stop.clear();
                return;
            }
            AddText(into, text_.substr(pos_, open - pos_));
            std::size_t end = MarkEnd(text_, open);
            if (end == std::string_view::npos)
                Fail(text_, open, "niezamknięte {{");
            std::string mark = Trim(text_.substr(open + 2, end - open - 2));
            const std::size_t at = open;
            // Moved past the mark before it is handled, because directive() calls block() again
            // and that call reads on from pos_.
            pos_ = end + 2;
            if (!mark.empty() && mark[0] == '!')
                continue;
            if (!mark.empty() && (mark[0] == '/' || mark == "#inaczej"))
            {
                // The closing mark is already consumed and is not checked here. The caller
                // compares it with the one it expects, and the root accepts none. At the end of
                // the text stop is empty, which fails the same comparison and reports the unclosed
                // block.
                stop = mark;
                return;
            }
            if (!mark.empty() && mark[0] == '#')
            {
                directive(into, mark, at, depth);
                continue;
            }
            if (mark.empty())
                Fail(text_, at, "puste {{}}");
            auto n = std::make_unique<TemplateNode>();
            n->kind = Kind::Out;
            n->expr = parseExpr(mark, at);
            // Non-empty only for a lone field. Filler then reads the record directly and skips the
            // evaluation.
            n->name = n->expr.fieldName();
            into.children.push_back(std::move(n));
        }
    }

    Expr parseExpr(std::string_view e, std::size_t at)
    {
        try
        {
            // Expression errors carry no position in the template, so they are thrown again
            // through Fail with the line of the mark.
            return Expr::Parse(e);
        }
        catch (const ExprError& err)
        {
            Fail(text_, at, err.what());
        }
    }

    void directive(TemplateNode& into, const std::string& mark, std::size_t at, int depth)
    {
        std::size_t space = mark.find_first_of(" \t\r\n");
        // For "#lista Pozycje" the space is at 6, so word takes 5 characters from offset 1,
        // "lista", and arg becomes "Pozycje".
        std::string word = mark.substr(1, space == std::string::npos ? std::string::npos : space - 1);
        std::string arg = space == std::string::npos ? std::string() : Trim(mark.substr(space));
        auto n = std::make_unique<TemplateNode>();
        std::string stop;
        if (word == "jesli")
        {
            if (arg.empty())
                Fail(text_, at, "{{#jesli}} bez warunku");
            n->kind = Kind::If;
            n->expr = parseExpr(arg, at);
            n->children.push_back(std::make_unique<TemplateNode>());
            // Made even when there is no {{#inaczej}}, so a false condition finds an empty block
            // and prints nothing.
            n->children.push_back(std::make_unique<TemplateNode>());
            block(*n->children[0], depth + 1, stop);
            if (stop == "#inaczej")
                block(*n->children[1], depth + 1, stop);
            // After the second branch another "#inaczej" also lands here and fails, so a condition
            // has at most one alternative. The error points at the opening mark, not at the place
            // where the block ended.
            if (stop != "/jesli")
                Fail(text_, at, "brak {{/jesli}}");
        }
        else if (word == "lista" || word == "sekcja")
        {
            if (!ValidName(arg))
                Fail(text_, at, "niepoprawna nazwa w {{#" + word + "}}");
            n->kind = word == "lista" ? Kind::List : Kind::Section;
            n->name = Upper(arg);
            n->children.push_back(std::make_unique<TemplateNode>());
            block(*n->children[0], depth + 1, stop);
            if (stop != "/" + word)
                Fail(text_, at, "brak {{/" + word + "}}");
        }
        else
            Fail(text_, at, "nieznane polecenie {{#" + word + "}}");
        into.children.push_back(std::move(n));
    }
};

// The fields seen from inside nested lists: the innermost item first.
class ChainScope final : public Scope
{
public:
    ChainScope(const FillOptions& options) : options_(options) {}
    const std::string* field(std::string_view upperName) const override { return find(upperName); }
    const std::string* find(std::string_view upperName) const
    {
        // LP is the item's running number and wins over a field of that name in list items. The
        // top record has no counter, so outside lists LP is looked up as an ordinary field.
        const bool lp = upperName.size() == 2 && upperName[0] == 'L' && upperName[1] == 'P';
        for (auto it = chain_.rbegin(); it != chain_.rend(); ++it)
        {
            if (lp && it->lp != nullptr)
                return it->lp;
            if (const std::string* v = it->record->get(upperName))
                return v;
        }
        return nullptr;
    }
    bool dayFirst() const override { return options_.dayFirst; }
    std::string today() const override { return options_.today.empty() ? Scope::today() : options_.today; }

    // Both pointers are borrowed. The record and the counter must live as long as the level stays
    // on the chain.
    struct Level
    {
        const Record* record;
        const std::string* lp;
    };
    std::vector<Level> chain_;

private:
    const FillOptions& options_;
};

class Filler
{
public:
    Filler(std::string& out, Output output, const FillOptions& options)
        : out_(out), output_(output), scope_(options)
    {
    }

    // Meant for one call per Filler, since the top record is pushed and never taken off. A named
    // section is filled with only that record in scope, even when it stands inside a list in the
    // template.
    void run(const TemplateNode& root, const Record& data, std::string_view section)
    {
        scope_.chain_.push_back({&data, nullptr});
        section_ = Upper(section);
        if (section_.empty())
            node(root);
        else
        {
            const TemplateNode* s = find(root, section_);
            if (s == nullptr)
                throw ExprError("Wzorzec nie ma sekcji " + std::string(section));
            node(*s->children[0]);
        }
    }

    // Depth first in template order, so the first of several sections with the same name is taken.
    // Sections inside lists and conditions are found too.
    static const TemplateNode* find(const TemplateNode& n, std::string_view name)
    {
        if (n.kind == Kind::Section && n.name == name)
            return &n;
        for (const auto& c : n.children)
            if (const TemplateNode* f = find(*c, name))
                return f;
        return nullptr;
    }

private:
    std::string& out_;
    Output output_;
    ChainScope scope_;
    std::string section_;

    // Called after each append, so the output may pass the limit by one piece before the throw.
    // Text that was in out_ before the fill counts as well.
    void check()
    {
        if (out_.size() > kMaxOutputBytes)
            throw ExprError("Wydruk przekracza dopuszczalny rozmiar");
    }

    void node(const TemplateNode& n)
    {
        switch (n.kind)
        {
        case Kind::Block:
        case Kind::Section:
            for (const auto& c : n.children)
                node(*c);
            return;
        case Kind::Text:
            out_ += n.text;
            check();
            return;
        case Kind::Out:
            if (!n.name.empty())
            {
                // A lone field: written straight from the record.
                const std::string* v = scope_.find(n.name);
                if (v == nullptr)
                    throw ExprError("Nieznane pole: " + n.name);
                AppendEscaped(out_, *v, output_);
            }
            else
                AppendEscaped(out_, n.expr.evaluate(scope_), output_);
            check();
            return;
        case Kind::If:
            node(*n.children[n.expr.test(scope_) ? 0 : 1]);
            return;
        case Kind::List:
        {
            const std::vector<Record>* items = nullptr;
            // The search stops at the first record that has the list, even an empty one, which
            // then prints nothing. A name found on no level is an error.
            for (auto it = scope_.chain_.rbegin(); it != scope_.chain_.rend() && items == nullptr; ++it)
                items = it->record->findList(n.name);
            if (items == nullptr)
                throw ExprError("Nieznana lista: " + n.name);
            std::string lp;
            std::size_t i = 0;
            for (const Record& item : *items)
            {
                lp = std::to_string(++i);
                // lp is reused for each item, so the pointer stays valid while the body runs.
                // Items of an outer list stay below on the chain, and their fields remain visible
                // to inner ones.
                scope_.chain_.push_back({&item, &lp});
                node(*n.children[0]);
                scope_.chain_.pop_back();
            }
            return;
        }
        }
    }
};

} // namespace SZK_LOCAL

} // namespace

Output OutputOfFormat(int format)
{
    // Every number other than 4 and 5 gives Html, so an unknown format still has its values
    // escaped.
    switch (format)
    {
    case 4:
        return Output::Form;
    case 5:
        return Output::Text;
    default:
        return Output::Html;
    }
}

// Replaces the value when the name exists, so keys stay unique and keep their first position.
// "Nazwa" and "NAZWA" are the same field. Names without lower-case ASCII letters skip the
// conversion.
void Record::set(std::string_view name, std::string value)
{
    const bool upper = std::none_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    std::string key = upper ? std::string(name) : SZK_LOCAL::Upper(name);
    for (auto& [k, v] : fields_)
        if (k == key)
        {
            v = std::move(value);
            return;
        }
    if (fields_.empty())
        fields_.reserve(48);
    fields_.emplace_back(std::move(key), std::move(value));
}

// Compares exactly, so a name with lower-case letters finds nothing. The pointer refers to the
// stored value and may not survive a later set() that adds a field.
const std::string* Record::get(std::string_view upperName) const
{
    for (const auto& [k, v] : fields_)
        if (k == upperName)
            return &v;
    return nullptr;
}

// Creates the list when it is absent. Calling it without adding items is what makes an empty list
// known, because Filler throws for a list that no record has.
std::vector<Record>& Record::list(std::string_view name)
{
    return lists_[SZK_LOCAL::Upper(name)];
}

const std::vector<Record>* Record::findList(std::string_view upperName) const
{
    auto it = lists_.find(upperName);
    return it == lists_.end() ? nullptr : &it->second;
}

// Fields of other win over equal names here, and the rest stay. A list of the same name is
// replaced whole, not extended.
void Record::merge(const Record& other)
{
    for (const auto& [k, v] : other.fields_)
        set(k, v);
    for (const auto& [k, v] : other.lists_)
        lists_[k] = v;
}

Template::Template() = default;
// Defined here, after TemplateNode, because destroying the tree needs the complete type.
Template::~Template() = default;
Template::Template(Template&&) noexcept = default;
Template& Template::operator=(Template&&) noexcept = default;

Template Template::Parse(std::string_view text)
{
    if (text.size() > kMaxTemplateBytes)
        throw ExprError("Wzorzec przekracza dopuszczalny rozmiar");
    Template t;
    t.root_ = SZK_LOCAL::Parser(text).parse();
    return t;
}

bool Template::hasSection(std::string_view name) const
{
    return SZK_LOCAL::Filler::find(*root_, SZK_LOCAL::Upper(name)) != nullptr;
}

// Needs a Template that came from Parse, since root_ is dereferenced unchecked. Output is appended
// to out, and when filling throws, the part already written stays there.
void Template::fillInto(std::string& out, const Record& data, Output output, const FillOptions& options,
                        std::string_view section) const
{
    SZK_LOCAL::Filler(out, output, options).run(*root_, data, section);
}

std::string Template::fill(const Record& data, Output output, const FillOptions& options,
                           std::string_view section) const
{
    std::string out;
    fillInto(out, data, output, options, section);
    return out;
}

// Parses the text on each call. To fill one template many times, keep the result of
// Template::Parse.
std::string Fill(std::string_view text, const Record& data, Output output, const FillOptions& options,
                 std::string_view section)
{
    return Template::Parse(text).fill(data, output, options, section);
}

void AppendEscaped(std::string& out, std::string_view value, Output output)
{
    if (output == Output::Text)
    {
        out += value;
        return;
    }
    while (!value.empty())
    {
        // For "a<b" special is 1: "a" and "&lt;" are appended, "b" remains, and the next pass
        // finds nothing special, appends it and returns.
        const std::size_t special = value.find_first_of("&<>\"'");
        out.append(value.substr(0, special));
        if (special == std::string_view::npos)
            return;
        switch (value[special])
        {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        // Only the apostrophe gets here, as the other four characters of the search set have their
        // own cases. A character added to the set needs a case too.
        default:
            out += output == Output::Form ? "&apos;" : "&#39;";
        }
        value.remove_prefix(special + 1);
    }
}

} // namespace szk::engine::tpl
