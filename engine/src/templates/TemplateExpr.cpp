/*
 * Parses the small expressions of templates into a tree of nodes and works that tree out against a
 * scope that supplies field values. Text goes through the lexer one token at a time into a
 * recursive descent parser, and the finished tree stays in an Expr, which evaluation leaves
 * unchanged, so one parsed Expr can serve many records. Values are either exact scaled integers or
 * texts, and each operator converts its operands to the kind it needs. Syntax, function names and
 * argument counts are settled while parsing; unknown fields, bad numbers and bad dates show up
 * only when the part that uses them is evaluated. Errors found here are thrown as ExprError with a
 * Polish message.
 */
#include "templates/TemplateExpr.h"

#include "core/HandlerSupport.h"
#include "core/Money.h"

#include <cctype>
#include <cstring>
#include <ctime>

namespace szk::engine::tpl
{

namespace exprdetail
{

// Numbers are exact: whole units of 1/10000.
constexpr std::int64_t kScale = 10000;
// The bound leaves room in 64 bits for the sum of two such numbers, so Add and Sub can add first
// and let Num check the result. Products and scaled quotients do not fit and go through __int128.
constexpr std::int64_t kMaxNumber = 1000000000000000LL; // 10^11 units of 1 with the scale

// A value of one of two kinds: with number set only n counts, otherwise only s. Use Text, Number
// and Truth to read it rather than the members, since a field's value arrives as text even when it
// holds digits.
struct Val
{
    bool number = false;
    std::int64_t n = 0; // scaled
    std::string s;
};

enum class Op
{
    Literal,
    Field,
    Neg,
    Not,
    Add,
    Sub,
    Mul,
    Div,
    Concat,
    Eq,
    Ne,
    Lt,
    Gt,
    Le,
    Ge,
    And,
    Or,
    Call,
};

} // namespace exprdetail

using exprdetail::kMaxNumber;
using exprdetail::kScale;
using exprdetail::Op;
using exprdetail::Val;

// One step of the parsed expression, owning its operands. The parser leaves op at its default
// Literal for numbers and quoted texts, and args holds one operand for Neg and Not, two for the
// other operators and the arguments in order for Call.
struct Node
{
    Op op = Op::Literal;
    Val value;        // Literal
    std::string name; // Field (upper case), Call
    std::vector<std::unique_ptr<Node>> args;
};

namespace
{

namespace SZK_LOCAL
{

// Being noreturn, it lets the parser and evaluator end a path with Fail without a return value.
[[noreturn]] void Fail(const std::string& text)
{
    throw ExprError(text);
}

// "12", "-12,5", "0.25": a sign, digits, a point or comma and at most four
// decimals; false for anything else.
bool ParseNumber(std::string_view t, std::int64_t& out)
{
    while (!t.empty() && t.front() == ' ')
        t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ')
        t.remove_suffix(1);
    bool neg = false;
    if (!t.empty() && (t.front() == '-' || t.front() == '+'))
    {
        neg = t.front() == '-';
        t.remove_prefix(1);
    }
    // A digit must come first, so ".5", a lone sign and an empty text are refused. out is written
    // only at the very end, so a refusal leaves it as it was.
    if (t.empty() || !std::isdigit(static_cast<unsigned char>(t.front())))
        return false;
    std::int64_t whole = 0, frac = 0;
    std::size_t i = 0;
    for (; i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])); ++i)
    {
        whole = whole * 10 + (t[i] - '0');
        // Checked after each digit, so whole stays far below the 64-bit limit however long the
        // text is.
        if (whole > kMaxNumber / kScale)
            return false;
    }
    int decimals = 0;
    if (i < t.size() && (t[i] == '.' || t[i] == ','))
    {
        ++i;
        // A point or comma with nothing after it, as in "12,", is not a number.
        if (i == t.size())
            return false;
        for (; i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])); ++i)
        {
            if (++decimals > 4)
                return false;
            frac = frac * 10 + (t[i] - '0');
        }
    }
    if (i != t.size())
        return false;
    // Pads the decimals to four places: "12,5" gives whole 12 and frac 5, frac becomes 5000 and
    // the result 125000.
    for (int d = decimals; d < 4; ++d)
        frac *= 10;
    out = whole * kScale + frac;
    if (neg)
        out = -out;
    return true;
}

// The shortest exact text of a scaled number, with a point whatever separator the input had:
// -125000 becomes "-12.5" and 120000 becomes "12".
std::string NumberText(std::int64_t n)
{
    std::string sign = n < 0 ? "-" : "";
    // Adding one before the negation keeps even the lowest 64-bit value from overflowing.
    std::uint64_t a = n < 0 ? std::uint64_t(-(n + 1)) + 1 : std::uint64_t(n);
    std::string out = sign + std::to_string(a / kScale);
    std::uint64_t frac = a % kScale;
    if (frac != 0)
    {
        // Adding the scale keeps the leading zeros: for 0.05 frac is 500, 10500 without its first
        // digit is "0500", and cutting the end zeros leaves "05".
        std::string f = std::to_string(frac + kScale).substr(1);
        while (!f.empty() && f.back() == '0')
            f.pop_back();
        out += "." + f;
    }
    return out;
}

std::string Text(const Val& v)
{
    return v.number ? NumberText(v.n) : v.s;
}

// The value as a scaled number for arithmetic. An empty text counts as 0, so a blank field can
// stand in a sum; any other text that is not a number stops the evaluation. Compare does not share
// this rule: there an empty text is not equal to 0.
std::int64_t Number(const Val& v)
{
    if (v.number)
        return v.n;
    std::int64_t n = 0;
    if (v.s.empty())
        return 0;
    if (!ParseNumber(v.s, n))
        Fail("Wartość \"" + v.s.substr(0, 40) + "\" nie jest liczbą");
    return n;
}

// Makes a number from an already scaled value, so callers pass kScale for 1. The range check sits
// here so that results are checked as they are made.
Val Num(std::int64_t n)
{
    if (n > kMaxNumber || n < -kMaxNumber)
        Fail("Przekroczony zakres liczby");
    Val v;
    v.number = true;
    v.n = n;
    return v;
}

// Makes a text value and limits its size. As results pass through here, repeated joining cannot
// build up an ever longer text.
Val Str(std::string s)
{
    if (s.size() > kMaxValueBytes)
        Fail("Zbyt długi tekst w wyrażeniu");
    Val v;
    v.s = std::move(s);
    return v;
}

// False are the number 0, the empty text and exactly the text "0". A text such as "0,00" is true;
// LICZBA turns it into the number 0, which is false.
bool Truth(const Val& v)
{
    return v.number ? v.n != 0 : !(v.s.empty() || v.s == "0");
}

// Both numbers (or texts that read as numbers) compare as numbers, any
// other pair as texts.
int Compare(const Val& a, const Val& b)
{
    std::int64_t x = 0, y = 0;
    // Texts are tried as numbers too, so a field holding "1,50" equals 1.5 and "007" equals "7".
    bool an = a.number ? (x = a.n, true) : ParseNumber(a.s, x);
    bool bn = b.number ? (y = b.n, true) : ParseNumber(b.s, y);
    if (an && bn)
        return x < y ? -1 : x > y ? 1 : 0;
    // Texts compare byte by byte, not by the Polish alphabet: "Ł" comes after "Z" because its
    // UTF-8 bytes are higher.
    int c = Text(a).compare(Text(b));
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// ------------------------------------------------------------ lexer and parser

enum class Tok
{
    End,
    Number,
    String,
    Ident,
    Punct,
};

// Holds the current token, one ahead of what the parser has used up. next() replaces tok and text,
// so a caller that needs the text must take it before moving on.
struct Lexer
{
    std::string_view src;
    std::size_t pos = 0;
    Tok tok = Tok::End;
    std::string text;

    void next()
    {
        while (pos < src.size() && std::isspace(static_cast<unsigned char>(src[pos])))
            ++pos;
        text.clear();
        if (pos >= src.size())
        {
            tok = Tok::End;
            return;
        }
        const char c = src[pos];
        if (std::isdigit(static_cast<unsigned char>(c)))
        {
            // A comma is left out because it separates arguments: ZAOKR(2,5) has two arguments,
            // while a field's value may still use a decimal comma. A run such as "1.2.3" is taken
            // whole and refused later by ParseNumber.
            while (pos < src.size() &&
                   (std::isdigit(static_cast<unsigned char>(src[pos])) || src[pos] == '.'))
                text += src[pos++];
            tok = Tok::Number;
            return;
        }
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_')
        {
            while (pos < src.size() &&
                   (std::isalnum(static_cast<unsigned char>(src[pos])) || src[pos] == '_'))
                text += src[pos++];
            tok = Tok::Ident;
            return;
        }
        if (c == '"' || c == '\'')
        {
            ++pos;
            while (true)
            {
                if (pos >= src.size())
                    Fail("Niezakończony tekst w wyrażeniu");
                if (src[pos] == c)
                {
                    // A doubled quote stands for itself.
                    if (pos + 1 < src.size() && src[pos + 1] == c)
                    {
                        text += c;
                        pos += 2;
                        continue;
                    }
                    ++pos;
                    break;
                }
                text += src[pos++];
            }
            tok = Tok::String;
            return;
        }
        // Tried before the single characters, otherwise "<=" would be read as "<" followed by "=".
        static constexpr std::string_view kTwo[] = {"<>", "!=", "<=", ">="};
        for (std::string_view two : kTwo)
            if (src.substr(pos, 2) == two)
            {
                text = two;
                pos += 2;
                tok = Tok::Punct;
                return;
            }
        if (std::strchr("+-*/&=<>(),", c) == nullptr)
            Fail(std::string("Niedozwolony znak w wyrażeniu: ") + c);
        text = std::string(1, c);
        ++pos;
        tok = Tok::Punct;
    }
    bool is(std::string_view p) const { return tok == Tok::Punct && text == p; }
    // Ignores the case of the source text, but k itself must be given in lower case.
    bool keyword(std::string_view k) const
    {
        if (tok != Tok::Ident || text.size() != k.size())
            return false;
        for (std::size_t i = 0; i < k.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(text[i])) != k[i])
                return false;
        return true;
    }
};

std::string Upper(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

struct Function
{
    // A new function needs a row in the table below and a branch in Evaluator::call; the parser
    // checks the name and the argument count against the row.
    std::string_view name;
    int minArgs, maxArgs;
};

// The fixed table of functions; nothing else may be called.
constexpr Function kFunctions[] = {
    {"DZIS", 0, 0},    {"ROK", 1, 1},      {"MIESIAC", 1, 1}, {"DZIEN", 1, 1},    {"DATA", 1, 1},
    {"DUZE", 1, 1},    {"MALE", 1, 1},     {"DLUGOSC", 1, 1}, {"FRAGMENT", 2, 3}, {"KWOTA", 1, 1},
    {"SLOWNIE", 1, 1}, {"ZAOKR", 1, 2},    {"JESLI", 3, 3},   {"PUSTY", 1, 1},    {"LICZBA", 1, 1},
    {"TEKST", 1, 1},   {"PRZYTNIJ", 1, 1}, {"ZAMIEN", 3, 3},
};

// One method for each level of precedence, from or (loosest) through and, not, comparison, &, +
// and -, * and / to the unary minus. Each is entered with the lexer on its first token and leaves
// it on the first token it does not use.
class Parser
{
public:
    explicit Parser(std::string_view text) { lex_.src = text; }

    std::unique_ptr<Node> parseAll()
    {
        // Loads the first token; the methods below expect one to be current.
        lex_.next();
        auto n = orExpr();
        // What is left over was no part of the expression, as the second "<" in "1 < 2 < 3".
        if (lex_.tok != Tok::End)
            Fail("Niepoprawne wyrażenie przy \"" + lex_.text + "\"");
        return n;
    }

private:
    Lexer lex_;
    int depth_ = 0;

    // Counts recursion for as long as a method runs, so deep nesting ends in an error instead of
    // using up the stack. One pair of brackets passes through orExpr, notExpr and unary and so
    // costs three levels of kMaxExprDepth.
    struct Deeper
    {
        Parser& p;
        explicit Deeper(Parser& parser) : p(parser)
        {
            if (++p.depth_ > kMaxExprDepth)
                Fail("Zbyt głęboko zagnieżdżone wyrażenie");
        }
        ~Deeper() { --p.depth_; }
    };

    static std::unique_ptr<Node> Make(Op op, std::unique_ptr<Node> a, std::unique_ptr<Node> b = nullptr)
    {
        auto n = std::make_unique<Node>();
        n->op = op;
        n->args.push_back(std::move(a));
        if (b)
            n->args.push_back(std::move(b));
        return n;
    }

    std::unique_ptr<Node> orExpr()
    {
        Deeper d(*this);
        auto left = andExpr();
        while (lex_.keyword("or"))
        {
            lex_.next();
            left = Make(Op::Or, std::move(left), andExpr());
        }
        return left;
    }
    std::unique_ptr<Node> andExpr()
    {
        auto left = notExpr();
        while (lex_.keyword("and"))
        {
            lex_.next();
            left = Make(Op::And, std::move(left), notExpr());
        }
        return left;
    }
    // not stands above the comparison, so "not A = B" means not (A = B).
    std::unique_ptr<Node> notExpr()
    {
        Deeper d(*this);
        if (lex_.keyword("not"))
        {
            lex_.next();
            return Make(Op::Not, notExpr());
        }
        return compare();
    }
    // Takes at most one comparison operator, so comparisons cannot be chained without brackets.
    std::unique_ptr<Node> compare()
    {
        auto left = concat();
        struct C
        {
            std::string_view p;
            Op op;
        };
        static constexpr C kOps[] = {{"=", Op::Eq}, {"<>", Op::Ne}, {"!=", Op::Ne}, {"<", Op::Lt},
                                     {">", Op::Gt}, {"<=", Op::Le}, {">=", Op::Ge}};
        for (const C& c : kOps)
            if (lex_.is(c.p))
            {
                lex_.next();
                return Make(c.op, std::move(left), concat());
            }
        return left;
    }
    // Joining binds more loosely than adding: "Nr " & 1 + 2 gives "Nr 3".
    std::unique_ptr<Node> concat()
    {
        auto left = additive();
        while (lex_.is("&"))
        {
            lex_.next();
            left = Make(Op::Concat, std::move(left), additive());
        }
        return left;
    }
    std::unique_ptr<Node> additive()
    {
        auto left = multiplicative();
        // The loop hangs each new operator above the tree so far, which groups from the left: 10 -
        // 3 - 2 is (10 - 3) - 2, that is 5.
        while (lex_.is("+") || lex_.is("-"))
        {
            Op op = lex_.is("+") ? Op::Add : Op::Sub;
            lex_.next();
            left = Make(op, std::move(left), multiplicative());
        }
        return left;
    }
    std::unique_ptr<Node> multiplicative()
    {
        auto left = unary();
        while (lex_.is("*") || lex_.is("/"))
        {
            Op op = lex_.is("*") ? Op::Mul : Op::Div;
            lex_.next();
            left = Make(op, std::move(left), unary());
        }
        return left;
    }
    std::unique_ptr<Node> unary()
    {
        Deeper d(*this);
        if (lex_.is("-"))
        {
            lex_.next();
            return Make(Op::Neg, unary());
        }
        return primary();
    }
    std::unique_ptr<Node> primary()
    {
        auto n = std::make_unique<Node>();
        switch (lex_.tok)
        {
        case Tok::Number:
        {
            std::int64_t v = 0;
            if (!ParseNumber(lex_.text, v))
                Fail("Niepoprawna liczba \"" + lex_.text + "\"");
            n->value = Num(v);
            lex_.next();
            return n;
        }
        case Tok::String:
            n->value = Str(lex_.text);
            lex_.next();
            return n;
        case Tok::Ident:
        {
            std::string name = Upper(lex_.text);
            lex_.next();
            // Only an opening bracket makes a name a function: DZIS() calls the function, while a
            // bare DZIS is looked up as a field. Whether that field exists is not known until
            // evaluation.
            if (!lex_.is("("))
            {
                n->op = Op::Field;
                n->name = std::move(name);
                return n;
            }
            const Function* f = nullptr;
            for (const Function& k : kFunctions)
                if (k.name == name)
                    f = &k;
            if (f == nullptr)
                Fail("Nieznana funkcja: " + name);
            lex_.next();
            n->op = Op::Call;
            n->name = std::move(name);
            if (!lex_.is(")"))
                while (true)
                {
                    n->args.push_back(orExpr());
                    if (lex_.is(")"))
                        break;
                    if (!lex_.is(","))
                        Fail("Oczekiwano \",\" lub \")\" w wywołaniu " + n->name);
                    lex_.next();
                }
            lex_.next();
            // Checked here so that the evaluator can index args up to the function's minimum
            // without looking.
            if (int(n->args.size()) < f->minArgs || int(n->args.size()) > f->maxArgs)
                Fail("Niepoprawna liczba argumentów funkcji " + n->name);
            return n;
        }
        case Tok::Punct:
            if (lex_.is("("))
            {
                lex_.next();
                auto inner = orExpr();
                if (!lex_.is(")"))
                    Fail("Brak nawiasu zamykającego w wyrażeniu");
                lex_.next();
                return inner;
            }
            Fail("Niepoprawne wyrażenie przy \"" + lex_.text + "\"");
        case Tok::End:
            break;
        }
        // The text ended where a value was expected, as in "1 +".
        Fail("Niepełne wyrażenie");
    }
};

// ------------------------------------------------------------ evaluation

// Year, month, day of "YYYY-MM-DD" or "DD-MM-YYYY" (also with "." or "/").
bool Day(std::string_view s, int& y, int& m, int& d)
{
    auto iso = DayToIso(s);
    if (!iso)
        return false;
    // The fixed positions rely on DayToIso giving the day as YYYY-MM-DD.
    y = std::stoi(iso->substr(0, 4));
    m = std::stoi(iso->substr(5, 2));
    d = std::stoi(iso->substr(8, 2));
    return true;
}

struct Utf8Char
{
    std::string_view lower, upper;
};
constexpr Utf8Char kPolish[] = {{"ą", "Ą"}, {"ć", "Ć"}, {"ę", "Ę"}, {"ł", "Ł"}, {"ń", "Ń"},
                                {"ó", "Ó"}, {"ś", "Ś"}, {"ź", "Ź"}, {"ż", "Ż"}};

// Changes case in UTF-8 text: the nine Polish letter pairs by the table, ASCII letters by the C
// library. Other bytes are copied as they are, since changing single bytes of a longer character
// would corrupt it.
std::string Recase(std::string_view s, bool up)
{
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();)
    {
        bool done = false;
        for (const Utf8Char& c : kPolish)
        {
            std::string_view from = up ? c.lower : c.upper;
            if (s.substr(i, from.size()) == from)
            {
                out += up ? c.upper : c.lower;
                i += from.size();
                done = true;
                break;
            }
        }
        if (done)
            continue;
        unsigned char b = static_cast<unsigned char>(s[i]);
        out += b < 0x80 ? char(up ? std::toupper(b) : std::tolower(b)) : char(b);
        ++i;
    }
    return out;
}

// Code points of UTF-8 text: the offsets where each starts.
std::vector<std::size_t> CharStarts(std::string_view s)
{
    std::vector<std::size_t> starts;
    // Bytes of the form 10xxxxxx continue a character and are skipped: "żak" has four bytes but
    // starts at 0, 2 and 3, so its length is 3.
    for (std::size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80)
            starts.push_back(i);
    return starts;
}

// Drops the decimals toward zero: 2.9 gives 2 and -2.9 gives -2.
std::int64_t Whole(std::int64_t scaled)
{
    return scaled / kScale;
}

// Walks the tree for one evaluation. It keeps only a reference to the scope, which must outlive
// it, and is made anew for each run so that the step count starts at zero.
class Evaluator
{
public:
    explicit Evaluator(const Scope& scope) : scope_(scope) {}

    Val eval(const Node& n)
    {
        if (++steps_ > kMaxExprSteps)
            Fail("Przekroczony limit obliczeń wyrażenia");
        switch (n.op)
        {
        case Op::Literal:
            return n.value;
        case Op::Field:
        {
            // Names arrive here in upper case, so the scope has to know its fields that way. An
            // unknown name is an error, while a known but empty field is an empty text.
            const std::string* v = scope_.field(n.name);
            if (v == nullptr)
                Fail("Nieznane pole: " + n.name);
            return Str(*v);
        }
        case Op::Neg:
            return Num(-Number(eval(*n.args[0])));
        case Op::Not:
            return Num(Truth(eval(*n.args[0])) ? 0 : kScale);
        case Op::And:
            // The right side is evaluated only when the left is true, so a condition can guard
            // what follows it: B <> 0 and A / B > 2 never divides by zero. Or likewise stops at a
            // true left side.
            return Num(Truth(eval(*n.args[0])) && Truth(eval(*n.args[1])) ? kScale : 0);
        case Op::Or:
            return Num(Truth(eval(*n.args[0])) || Truth(eval(*n.args[1])) ? kScale : 0);
        case Op::Add:
            return Num(Number(eval(*n.args[0])) + Number(eval(*n.args[1])));
        case Op::Sub:
            return Num(Number(eval(*n.args[0])) - Number(eval(*n.args[1])));
        case Op::Mul:
        {
            // Both factors carry the scale, so one is divided out again. Decimals past the fourth
            // are cut, not rounded: 0.015 * 0.015 is 150 * 150 / 10000 = 2, that is 0.0002.
            __int128 p = __int128(Number(eval(*n.args[0]))) * Number(eval(*n.args[1]));
            p /= kScale;
            if (p > kMaxNumber || p < -kMaxNumber)
                Fail("Przekroczony zakres liczby");
            return Num(std::int64_t(p));
        }
        case Op::Div:
        {
            std::int64_t a = Number(eval(*n.args[0])), b = Number(eval(*n.args[1]));
            if (b == 0)
                Fail("Dzielenie przez zero w wyrażeniu");
            // For 2 / 3 this is 20000 * 10000 * 2 / 30000 = 13333, and (13333 + 1) / 2 gives 6667,
            // that is 0.6667.
            __int128 q = __int128(a) * kScale * 2 / b; // twice, for rounding half away from zero
            q = q >= 0 ? (q + 1) / 2 : (q - 1) / 2;
            if (q > kMaxNumber || q < -kMaxNumber)
                Fail("Przekroczony zakres liczby");
            return Num(std::int64_t(q));
        }
        case Op::Concat:
            return Str(Text(eval(*n.args[0])) + Text(eval(*n.args[1])));
        case Op::Eq:
            return Num(Compare(eval(*n.args[0]), eval(*n.args[1])) == 0 ? kScale : 0);
        case Op::Ne:
            return Num(Compare(eval(*n.args[0]), eval(*n.args[1])) != 0 ? kScale : 0);
        case Op::Lt:
            return Num(Compare(eval(*n.args[0]), eval(*n.args[1])) < 0 ? kScale : 0);
        case Op::Gt:
            return Num(Compare(eval(*n.args[0]), eval(*n.args[1])) > 0 ? kScale : 0);
        case Op::Le:
            return Num(Compare(eval(*n.args[0]), eval(*n.args[1])) <= 0 ? kScale : 0);
        case Op::Ge:
            return Num(Compare(eval(*n.args[0]), eval(*n.args[1])) >= 0 ? kScale : 0);
        case Op::Call:
            return call(n);
        }
        Fail("Niepoprawne wyrażenie");
    }

private:
    const Scope& scope_;
    std::int64_t steps_ = 0;

    std::string arg(const Node& n, std::size_t i) { return Text(eval(*n.args[i])); }

    // Serves ROK, MIESIAC and DZIEN, with which 0, 1 and 2. The result is a number, so the month
    // of "2024-05-17" prints as 5, not 05.
    Val dayPart(const Node& n, int which)
    {
        int y = 0, m = 0, d = 0;
        std::string s = arg(n, 0);
        if (!Day(s, y, m, d))
            Fail("Niepoprawna data \"" + s.substr(0, 40) + "\"");
        return Num(std::int64_t(which == 0 ? y : which == 1 ? m : d) * kScale);
    }

    Val call(const Node& n)
    {
        const std::string& f = n.name;
        if (f == "DZIS")
            return Str(scope_.today());
        if (f == "ROK")
            return dayPart(n, 0);
        if (f == "MIESIAC")
            return dayPart(n, 1);
        if (f == "DZIEN")
            return dayPart(n, 2);
        if (f == "DATA")
        {
            std::string s = arg(n, 0);
            // A blank day stays blank instead of being reported as a bad date, so a template can
            // print a date field that was not filled in.
            if (s.empty())
                return Str("");
            auto iso = DayToIso(s);
            if (!iso)
                Fail("Niepoprawna data \"" + s.substr(0, 40) + "\"");
            return Str(DayText(*iso, scope_.dayFirst()));
        }
        if (f == "DUZE")
            return Str(Recase(arg(n, 0), true));
        if (f == "MALE")
            return Str(Recase(arg(n, 0), false));
        if (f == "DLUGOSC")
            return Num(std::int64_t(CharStarts(arg(n, 0)).size()) * kScale);
        if (f == "FRAGMENT")
        {
            std::string s = arg(n, 0);
            std::vector<std::size_t> starts = CharStarts(s);
            // Positions count characters from 1, and one below 1 is taken as 1. FRAGMENT("Łódź",
            // 2, 2) has starts 0, 2, 4, 5, takes bytes 2 to 4 and gives "ód".
            std::int64_t from = Whole(Number(eval(*n.args[1]))) - 1;
            std::int64_t count =
                n.args.size() > 2 ? Whole(Number(eval(*n.args[2]))) : std::int64_t(starts.size());
            if (from < 0)
                from = 0;
            if (count <= 0 || from >= std::int64_t(starts.size()))
                return Str("");
            std::size_t begin = starts[std::size_t(from)];
            std::size_t endIndex =
                std::size_t(std::min<std::int64_t>(from + count, std::int64_t(starts.size())));
            std::size_t end = endIndex < starts.size() ? starts[endIndex] : s.size();
            return Str(s.substr(begin, end - begin));
        }
        if (f == "KWOTA" || f == "SLOWNIE")
        {
            // The number is in 1/10000 and the money functions take grosze, hence the division by
            // 100: 12.345 is 123450, plus 50 is 123500, which gives 1235 grosze.
            std::int64_t v = Number(eval(*n.args[0]));
            // To the grosz, half away from zero.
            std::int64_t grosze = (v >= 0 ? v + 50 : v - 50) / 100;
            return Str(f == "KWOTA" ? MoneyForReader(grosze) : MoneyInWords(grosze));
        }
        if (f == "ZAOKR")
        {
            std::int64_t v = Number(eval(*n.args[0]));
            std::int64_t places = n.args.size() > 1 ? Whole(Number(eval(*n.args[1]))) : 0;
            if (places < 0 || places > 4)
                Fail("ZAOKR: liczba miejsc od 0 do 4");
            std::int64_t unit = 1;
            // unit is the size of the last kept place: two places give 100, so 2.345 goes 23450,
            // 23500, 235 and back to 23500, that is 2.35. With four places it is 1 and nothing
            // changes.
            for (std::int64_t i = places; i < 4; ++i)
                unit *= 10;
            std::int64_t r = (v >= 0 ? v + unit / 2 : v - unit / 2) / unit * unit;
            return Num(r);
        }
        // Only the chosen branch is evaluated, so JESLI(B = 0, 0, A / B) does not divide by zero,
        // and an unknown field in the other branch raises no error.
        if (f == "JESLI")
            return Truth(eval(*n.args[0])) ? eval(*n.args[1]) : eval(*n.args[2]);
        // Tests for no text at all: "0" and a single space are not empty. Put PRZYTNIJ inside to
        // count blanks as empty.
        if (f == "PUSTY")
            return Num(arg(n, 0).empty() ? kScale : 0);
        if (f == "LICZBA")
            return Num(Number(eval(*n.args[0])));
        if (f == "TEKST")
            return Str(arg(n, 0));
        if (f == "PRZYTNIJ")
        {
            std::string s = arg(n, 0);
            auto b = s.find_first_not_of(" \t\r\n");
            // A text of blanks alone has no first character to cut from, and substr would throw at
            // npos.
            if (b == std::string::npos)
                return Str("");
            return Str(s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1));
        }
        if (f == "ZAMIEN")
        {
            std::string s = arg(n, 0), from = arg(n, 1), to = arg(n, 2);
            // An empty search text would match at every position without moving i forward, and the
            // loop would not end.
            if (from.empty())
                return Str(s);
            std::string out;
            for (std::size_t i = 0; i < s.size();)
            {
                if (s.compare(i, from.size(), from) == 0)
                {
                    // The search goes on behind the match in s, so inserted text is not searched
                    // again: ZAMIEN("aaa", "aa", "b") gives "ba".
                    out += to;
                    i += from.size();
                    // Checked while building, because a short match with a long replacement can
                    // grow the result many times over before Str sees it.
                    if (out.size() > kMaxValueBytes)
                        Fail("Zbyt długi tekst w wyrażeniu");
                }
                else
                    out += s[i++];
            }
            return Str(std::move(out));
        }
        // Reached only by a name that is in kFunctions but has no branch above.
        Fail("Nieznana funkcja: " + f);
    }
};

} // namespace SZK_LOCAL

} // namespace

std::string Scope::today() const
{
    return TodayText();
}

// These are defined here because Node is a complete type only in this file's code, and destroying
// the tree needs that.
Expr::Expr() = default;
Expr::~Expr() = default;
Expr::Expr(Expr&&) noexcept = default;
Expr& Expr::operator=(Expr&&) noexcept = default;

// The nodes keep their own copies of names and texts, so text need not outlive the call. The
// length is checked before any parsing work is done.
Expr Expr::Parse(std::string_view text)
{
    if (text.size() > kMaxExprChars)
        SZK_LOCAL::Fail("Zbyt długie wyrażenie");
    Expr e;
    e.root_ = SZK_LOCAL::Parser(text).parseAll();
    return e;
}

// Call it on an Expr that came from Parse, as it walks the tree at once; the same holds for test.
// A number comes out in the form of NumberText, with a point.
std::string Expr::evaluate(const Scope& scope) const
{
    SZK_LOCAL::Evaluator ev(scope);
    return SZK_LOCAL::Text(ev.eval(*root_));
}

// Applies the rules of Truth to the result, so a bare field works as a condition: it is false when
// empty or "0".
bool Expr::test(const Scope& scope) const
{
    SZK_LOCAL::Evaluator ev(scope);
    return SZK_LOCAL::Truth(ev.eval(*root_));
}

// Gives a name, in upper case, only when the whole expression is a single field. Brackets leave no
// node, so "(imie)" counts as well; anything else, or an Expr without a tree, gives an empty text.
std::string Expr::fieldName() const
{
    return root_ && root_->op == Op::Field ? root_->name : std::string();
}

std::string Evaluate(std::string_view text, const Scope& scope)
{
    return Expr::Parse(text).evaluate(scope);
}

// The same change of case as DUZE, but without the limit on the length of a value.
std::string PolishUpper(std::string_view text)
{
    return SZK_LOCAL::Recase(text, true);
}

std::string PolishLower(std::string_view text)
{
    return SZK_LOCAL::Recase(text, false);
}

} // namespace szk::engine::tpl
