// The closed expression language of printout templates: field names,
// literals, operators and a fixed table of pure functions. It reaches no
// SQL, file or process; its size, depth and steps are bounded.
#pragma once

#include "core/EngineCore.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace szk::engine::tpl
{

// Bounds of one expression and of one evaluation.
inline constexpr std::size_t kMaxExprChars = 8192;
inline constexpr int kMaxExprDepth = 192;
inline constexpr std::int64_t kMaxExprSteps = 100000;
inline constexpr std::size_t kMaxValueBytes = 1u << 20;

// Where an expression finds its fields and how it shows days.
class Scope
{
public:
    virtual ~Scope() = default;
    // The field's value, nullptr when there is no such field. Names are
    // compared in upper case.
    virtual const std::string* field(std::string_view upperName) const = 0;
    // The operator's day order: true for "dd-mm-yyyy".
    virtual bool dayFirst() const { return true; }
    // Today as "YYYY-MM-DD".
    virtual std::string today() const;
};

// Thrown for a malformed expression or a failed evaluation; what() is the
// Polish text the engine answers.
class ExprError : public EngineError
{
public:
    explicit ExprError(const std::string& text) : EngineError(text) {}
};

struct Node;

// A parsed expression, evaluated any number of times.
class Expr
{
public:
    Expr();
    ~Expr();
    Expr(Expr&&) noexcept;
    Expr& operator=(Expr&&) noexcept;
    static Expr Parse(std::string_view text); // throws ExprError
    // The value as text (numbers without trailing zeros, "," never used).
    std::string evaluate(const Scope& scope) const;
    // The value read as a condition: a number not 0, a text not empty and not "0".
    bool test(const Scope& scope) const;
    // The field's name when the whole expression is one field, else empty.
    std::string fieldName() const;

private:
    std::unique_ptr<Node> root_;
};

// Parses and evaluates at once.
std::string Evaluate(std::string_view text, const Scope& scope);

// Upper and lower case of UTF-8 text with the Polish letters.
std::string PolishUpper(std::string_view text);
std::string PolishLower(std::string_view text);

} // namespace szk::engine::tpl
