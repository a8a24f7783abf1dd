// The small grammar of condition and order texts that the client sends.
#include "core/EngineCore.h"

#include <algorithm>
#include <cctype>

namespace szk::engine
{

namespace
{

// Folds identifiers to upper case so keyword and column look-ups ignore case. The cast to unsigned
// char is needed because toupper of a negative char is undefined.
std::string Upper(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

enum class Tok
{
    End,
    Ident,
    String,
    Number,
    Op,
    LParen,
    RParen,
    Comma,
    Dot,
};

struct Token
{
    Tok kind = Tok::End;
    std::string text; // identifier (upper case), literal value or operator
};

// In bytes, checked before any token is made. kMaxDepth bounds the recursion of the parser, so a
// text full of brackets or NOTs cannot use up the stack.
constexpr std::size_t kMaxText = 4000;
constexpr int kMaxDepth = 64;

[[noreturn]] void Refuse(std::string_view what)
{
    throw EngineError("Niedozwolony warunek: " + std::string(what));
}

// Splits the text into tokens ending with an End token. Identifiers are folded to upper case,
// while the text inside apostrophes keeps its case. A character outside the grammar is refused
// here, before any SQL is built.
std::vector<Token> Tokenize(std::string_view s)
{
    if (s.size() > kMaxText)
        Refuse("zbyt długi tekst");
    std::vector<Token> out;
    std::size_t i = 0;
    while (i < s.size())
    {
        char c = s[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
        {
            ++i;
            continue;
        }
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_')
        {
            std::size_t j = i;
            while (j < s.size() && (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '_'))
                ++j;
            out.push_back({Tok::Ident, Upper(s.substr(i, j - i))});
            i = j;
            continue;
        }
        // A minus belongs to a number only where a value may start: at the beginning, after an
        // operator, a bracket, a comma or one of the four words. In "A = -5" it follows "=" and
        // gives the number -5; in "A-5" it follows a name, falls through to the switch and is
        // refused, as there is no arithmetic.
        if (std::isdigit(static_cast<unsigned char>(c)) ||
            (c == '-' && i + 1 < s.size() && std::isdigit(static_cast<unsigned char>(s[i + 1])) &&
             (out.empty() || out.back().kind == Tok::Op || out.back().kind == Tok::LParen ||
              out.back().kind == Tok::Comma ||
              (out.back().kind == Tok::Ident && (out.back().text == "AND" || out.back().text == "OR" ||
                                                 out.back().text == "NOT" || out.back().text == "LIKE")))))
        {
            std::size_t j = i + 1;
            bool dot = false;
            // Takes one dot at most: "1.5" is one number, while "1.5.2" stops before the second
            // dot and leaves the rest to be refused by the parser.
            while (j < s.size() && (std::isdigit(static_cast<unsigned char>(s[j])) || (s[j] == '.' && !dot)))
            {
                dot = dot || s[j] == '.';
                ++j;
            }
            // Refuses "12AB" as a whole instead of reading it as the number 12 followed by a name.
            if (j < s.size() && (std::isalpha(static_cast<unsigned char>(s[j])) || s[j] == '_'))
                Refuse(s.substr(i, j - i + 1));
            out.push_back({Tok::Number, std::string(s.substr(i, j - i))});
            i = j;
            continue;
        }
        if (c == '\'')
        {
            std::string v;
            std::size_t j = i + 1;
            while (true)
            {
                if (j >= s.size())
                    Refuse("niezamknięty tekst");
                if (s[j] == '\'')
                {
                    // A doubled apostrophe stands for one inside the value: 'a''b' gives a'b. A
                    // single one closes the text.
                    if (j + 1 < s.size() && s[j + 1] == '\'')
                    {
                        v += '\'';
                        j += 2;
                        continue;
                    }
                    break;
                }
                v += s[j++];
            }
            out.push_back({Tok::String, std::move(v)});
            i = j + 1;
            continue;
        }
        switch (c)
        {
        case '(':
            out.push_back({Tok::LParen, "("});
            ++i;
            continue;
        case ')':
            out.push_back({Tok::RParen, ")"});
            ++i;
            continue;
        case ',':
            out.push_back({Tok::Comma, ","});
            ++i;
            continue;
        case '.':
            out.push_back({Tok::Dot, "."});
            ++i;
            continue;
        case '=':
            out.push_back({Tok::Op, "="});
            ++i;
            continue;
        case '<':
        case '>':
        case '!':
        {
            std::string op(1, c);
            // Joins <=, >=, != and <>. A lone "!" is refused, and "==" becomes two operators,
            // which the parser refuses at the second.
            if (i + 1 < s.size() && (s[i + 1] == '=' || (c == '<' && s[i + 1] == '>')))
                op += s[i + 1];
            if (op == "!")
                Refuse("!");
            // Both spellings of "not equal" reach the SQL as <>.
            out.push_back({Tok::Op, op == "!=" ? "<>" : op});
            i += op.size();
            continue;
        }
        default:
            // Refuse does not return, so the loop need not step past the character.
            Refuse(s.substr(i, 1));
        }
    }
    // The closing End token lets the parser look at the current token, and at the one after an
    // identifier, without checking bounds.
    out.push_back({Tok::End, ""});
    return out;
}

// Expects the word in upper case, as Tokenize leaves it. These words cannot serve as column names
// or qualifiers.
bool IsKeyword(const std::string& w)
{
    static const char* kWords[] = {"AND",  "OR",  "NOT",  "LIKE",  "IN",   "IS",
                                   "NULL", "ASC", "DESC", "UPPER", "LOWER"};
    for (const char* k : kWords)
    {
        if (w == k)
            return true;
    }
    return false;
}

// Recursive descent over the tokens, building the SQL as it reads. Names go out only after a
// look-up in the column set and literals only as "?" with a bind, so no literal text of the input
// enters the SQL. The tokens do not change after construction, so references from peek() stay
// valid while pos_ moves on.
class Parser
{
public:
    Parser(std::string_view text, const ColumnSet& cols, std::string_view collation)
        : toks_(Tokenize(text)), cols_(cols), collation_(collation)
    {
    }

    // Serves one call, as the fragment is moved out. An empty text is refused, because a
    // comparison needs a left operand.
    SqlFragment condition()
    {
        orExpr(0);
        expect(Tok::End, "nadmiarowy tekst");
        return std::move(out_);
    }

    // Reads a comma-separated list of columns, each with an optional ASC or DESC. Literals are
    // refused, and so is an empty text.
    std::string order()
    {
        std::string sql;
        while (true)
        {
            bool text = false;
            std::string col = operand(&text, true);
            sql += col;
            // The collation is attached directly to the column, so it must bring its own leading
            // space. It goes before ASC or DESC, where SQL expects it.
            if (text)
                sql += collation_;
            if (peekWord("ASC") || peekWord("DESC"))
            {
                sql += ' ';
                sql += toks_[pos_++].text;
            }
            if (peek().kind == Tok::Comma)
            {
                ++pos_;
                sql += ", ";
                continue;
            }
            expect(Tok::End, "nadmiarowy tekst");
            return sql;
        }
    }

private:
    const Token& peek() const { return toks_[pos_]; }
    bool peekWord(const char* w) const { return peek().kind == Tok::Ident && peek().text == w; }
    void expect(Tok kind, std::string_view what)
    {
        if (peek().kind != kind)
            Refuse(what);
        ++pos_;
    }
    void emit(std::string_view s) { out_.sql += s; }

    // The lowest precedence: orExpr calls andExpr, which calls notExpr. "A = 1 OR B = 2 AND C = 3"
    // becomes "A = ? OR B = ? AND C = ?" with binds 1, 2, 3; the order is kept, so the database
    // groups it the same way.
    void orExpr(int depth)
    {
        if (depth > kMaxDepth)
            Refuse("zbyt głębokie zagnieżdżenie");
        andExpr(depth);
        while (peekWord("OR"))
        {
            ++pos_;
            emit(" OR ");
            andExpr(depth);
        }
    }
    void andExpr(int depth)
    {
        notExpr(depth);
        while (peekWord("AND"))
        {
            ++pos_;
            emit(" AND ");
            notExpr(depth);
        }
    }
    void notExpr(int depth)
    {
        // Checked here too, since a run of NOTs recurses without passing through orExpr.
        if (depth > kMaxDepth)
            Refuse("zbyt głębokie zagnieżdżenie");
        if (peekWord("NOT"))
        {
            ++pos_;
            emit("NOT ");
            notExpr(depth + 1);
            return;
        }
        // A bracket here opens a whole condition, not an operand: "(A) = 1" is refused because "A"
        // alone is no comparison.
        if (peek().kind == Tok::LParen)
        {
            ++pos_;
            emit("(");
            orExpr(depth + 1);
            expect(Tok::RParen, "brak nawiasu zamykającego");
            emit(")");
            return;
        }
        comparison();
    }

    // Adds the bind and its "?" together, so the n-th mark matches the n-th bind. It writes to the
    // output itself; callers must have emitted whatever stands before it.
    void literal()
    {
        const Token& t = peek();
        if (t.kind == Tok::String)
            out_.binds.emplace_back(t.text);
        else if (t.kind == Tok::Number)
        {
            // A dot decides the type: "12.5" is bound as a double, "12" goes through
            // ValueFromText.
            if (t.text.find('.') != std::string::npos)
                out_.binds.emplace_back(std::stod(t.text));
            else
                out_.binds.push_back(ValueFromText(t.text));
        }
        else
            Refuse(t.text.empty() ? "brak wartości" : t.text);
        ++pos_;
        emit("?");
    }

    // A column, UPPER/LOWER of a column, or (when not onlyColumn) a literal.
    std::string operand(bool* text, bool onlyColumn)
    {
        const Token& t = peek();
        // Without the bracket the word falls to column(), which refuses it as a keyword.
        if (t.kind == Tok::Ident && (t.text == "UPPER" || t.text == "LOWER") &&
            toks_[pos_ + 1].kind == Tok::LParen)
        {
            std::string fn = t.text;
            pos_ += 2;
            // Only a column fits inside, so nested calls are refused. Its type is not asked for,
            // as the result of UPPER or LOWER is text in any case.
            std::string inner = column(nullptr);
            expect(Tok::RParen, "brak nawiasu zamykającego");
            if (text)
                *text = true;
            return fn + "(" + inner + ")";
        }
        if (t.kind == Tok::Ident)
            return column(text);
        if (onlyColumn)
            Refuse(t.text.empty() ? "brak nazwy kolumny" : t.text);
        // The literal has already emitted its "?", so the empty string returned adds nothing when
        // the caller emits it.
        literal();
        return {};
    }

    // Reads NAME or QUALIFIER.NAME and returns the expression the column set holds for the name,
    // which may differ from the name itself. An unknown name is refused.
    std::string column(bool* text)
    {
        const Token& t = peek();
        if (t.kind != Tok::Ident || IsKeyword(t.text))
            Refuse(t.text.empty() ? "brak nazwy kolumny" : t.text);
        std::string qualifier;
        std::string name = t.text;
        ++pos_;
        if (peek().kind == Tok::Dot)
        {
            ++pos_;
            if (peek().kind != Tok::Ident || IsKeyword(peek().text))
                Refuse("brak nazwy kolumny");
            // What was read first turns out to be the qualifier; the column is the word after the
            // dot.
            qualifier = name;
            name = peek().text;
            ++pos_;
        }
        const std::string* expr = cols_.expr(name);
        if (!expr)
            Refuse("nieznana kolumna " + name);
        if (text)
            *text = cols_.isText(name);
        // A qualifier is kept only for a column emitted under its own name,
        // and only one naming a table or alias of the query.
        if (!qualifier.empty() && *expr == name)
        {
            if (!cols_.hasQualifier(qualifier))
                Refuse("nieznana tabela " + qualifier);
            return qualifier + "." + name;
        }
        return *expr;
    }

    // Handles an operator, [NOT] LIKE, [NOT] IN and IS [NOT] NULL. A left operand without one of
    // these is refused, so a bare column is no condition.
    void comparison()
    {
        std::string left = operand(nullptr, false);
        emit(left);
        const Token& t = peek();
        if (t.kind == Tok::Op)
        {
            // The operator must go out before the right operand is read, since a literal emits its
            // mark while being read.
            emit(" " + t.text + " ");
            ++pos_;
            emit(operand(nullptr, false));
            return;
        }
        bool negated = false;
        if (peekWord("NOT"))
        {
            ++pos_;
            negated = true;
        }
        if (peekWord("LIKE"))
        {
            ++pos_;
            emit(negated ? " NOT LIKE " : " LIKE ");
            emit(operand(nullptr, false));
            return;
        }
        if (peekWord("IN"))
        {
            ++pos_;
            emit(negated ? " NOT IN (" : " IN (");
            expect(Tok::LParen, "brak nawiasu po IN");
            // Takes literals only and at least one: "IN ()" is refused at the closing bracket and
            // a subquery at its first word.
            while (true)
            {
                literal();
                if (peek().kind == Tok::Comma)
                {
                    ++pos_;
                    emit(", ");
                    continue;
                }
                break;
            }
            expect(Tok::RParen, "brak nawiasu zamykającego");
            emit(")");
            return;
        }
        // The NOT belongs after IS, so "A NOT IS NULL" is refused.
        if (!negated && peekWord("IS"))
        {
            ++pos_;
            bool isNot = false;
            if (peekWord("NOT"))
            {
                ++pos_;
                isNot = true;
            }
            if (!peekWord("NULL"))
                Refuse("oczekiwane NULL");
            ++pos_;
            emit(isNot ? " IS NOT NULL" : " IS NULL");
            return;
        }
        // The reference still points at the token after the left operand, so "A NOT B" is reported
        // with NOT.
        Refuse(t.text.empty() ? "niepełne porównanie" : t.text);
    }

    std::vector<Token> toks_;
    std::size_t pos_ = 0;
    // Held by reference: the set must outlive the parser, which here lives for one expression
    // only.
    const ColumnSet& cols_;
    std::string collation_;
    SqlFragment out_;
};

} // namespace

ColumnSet::ColumnSet(std::initializer_list<std::string_view> names)
{
    for (std::string_view n : names)
        add(n);
}

ColumnSet::ColumnSet(const std::vector<ColumnInfo>& columns)
{
    for (const ColumnInfo& c : columns)
        add(c.name, c.name, c.kind == ColumnKind::Text);
}

// Keyed by the upper-case name; adding a name again replaces its entry. An empty expr means the
// column is emitted under the name as given.
void ColumnSet::add(std::string_view name, std::string_view expr, bool text)
{
    cols_[Upper(name)] = Entry{std::string(expr.empty() ? name : expr), text};
}

bool ColumnSet::has(std::string_view name) const
{
    return cols_.find(Upper(name)) != cols_.end();
}

// Returns a pointer into the set's own entry, nullptr for an unknown name.
const std::string* ColumnSet::expr(std::string_view name) const
{
    auto it = cols_.find(Upper(name));
    return it == cols_.end() ? nullptr : &it->second.expr;
}

bool ColumnSet::isText(std::string_view name) const
{
    auto it = cols_.find(Upper(name));
    return it != cols_.end() && it->second.text;
}

void ColumnSet::addQualifier(std::string_view name)
{
    std::string q = Upper(name);
    if (!hasQualifier(q))
        qualifiers_.push_back(std::move(q));
}

bool ColumnSet::hasQualifier(std::string_view name) const
{
    std::string q = Upper(name);
    for (const std::string& x : qualifiers_)
    {
        if (x == q)
            return true;
    }
    return false;
}

// Collects the table names and aliases that conditions may use as qualifiers. "FROM OPERATOR O
// JOIN SESJA AS S ON" adds OPERATOR, O, SESJA and S.
void ColumnSet::addQualifiersOf(std::string_view sql)
{
    // Words of the text; after FROM or JOIN come a table and its alias.
    std::vector<std::string> words;
    for (std::size_t i = 0; i < sql.size();)
    {
        unsigned char c = static_cast<unsigned char>(sql[i]);
        if (std::isalnum(c) || c == '_')
        {
            std::size_t j = i;
            while (j < sql.size() && (std::isalnum(static_cast<unsigned char>(sql[j])) || sql[j] == '_'))
                ++j;
            words.push_back(Upper(sql.substr(i, j - i)));
            i = j;
        }
        else
        {
            // Brackets and commas are kept as words so that they separate: in "FROM A, B" the
            // comma, not B, stands where an alias of A would.
            if (c == '(' || c == ')' || c == ',')
                words.emplace_back(1, static_cast<char>(c));
            ++i;
        }
    }
    // Words that can follow a table name without being its alias.
    static constexpr std::string_view kNotAlias[] = {"WHERE",  "JOIN",  "LEFT",  "INNER", "CROSS", "ON",
                                                     "GROUP",  "ORDER", "LIMIT", "UNION", "USING", "OUTER",
                                                     "HAVING", "AS",    "(",     ")",     ","};
    for (std::size_t i = 0; i + 1 < words.size(); ++i)
    {
        if (words[i] != "FROM" && words[i] != "JOIN")
            continue;
        addQualifier(words[i + 1]);
        std::size_t a = i + 2;
        if (a < words.size() && words[a] == "AS")
            ++a;
        if (a < words.size() && std::none_of(std::begin(kNotAlias), std::end(kNotAlias),
                                             [&](std::string_view w) { return w == words[a]; }))
            addQualifier(words[a]);
    }
}

SqlFragment ParseCondition(std::string_view text, const ColumnSet& columns)
{
    return Parser(text, columns, {}).condition();
}

// The collation is added after each text column and each UPPER or LOWER; other columns go without
// it.
std::string ParseOrder(std::string_view text, const ColumnSet& columns, std::string_view collation)
{
    return Parser(text, columns, collation).order();
}

} // namespace szk::engine
