// The template field language and its expression language as tables of
// cases, hostile input included.
#include "core/Money.h"
#include "templates/TemplateFill.h"

#include <gtest/gtest.h>

namespace szk::engine::tpl
{
namespace
{

// Feeds expressions to Evaluate and templates to Fill or Template::Parse, then compares the text
// that comes back or expects an ExprError. The expression tests read their fields and a fixed date
// from MapScope, while the fill tests take fields and lists from a Record. Tables hold the
// ordinary and the refused cases; the tests of bounds build their inputs in loops, since these are
// too long or too deep to write out.
class MapScope : public Scope
{
public:
    std::map<std::string, std::string> values;
    const std::string* field(std::string_view name) const override
    {
        // The map is matched exactly, so the case "imie" passes only if the evaluator asks for the
        // name in upper case. An empty field such as PUSTE gives a pointer to an empty text; null
        // is kept for an unknown name, which is refused.
        auto it = values.find(std::string(name));
        return it == values.end() ? nullptr : &it->second;
    }
    // A fixed day keeps the result of dzis() the same whenever the tests run.
    std::string today() const override { return "2026-03-05"; }
};

struct ExprCase
{
    const char* expr;
    const char* result; // nullptr: refused
};

TEST(TemplateExpressionTest, ValuesOperatorsAndFunctions)
{
    MapScope s;
    s.values = {{"IMIE", "Łucja"}, {"KWOTA", "12,5"}, {"DATA_UR", "2010-09-01"}, {"PUSTE", ""}, {"N", "3"}};
    // The results pin down the rules of calculation: 2 / 3 stops at four decimals, and halves
    // round away from zero, so -2.5 gives -3. Positions in fragment start at 1 and count letters,
    // not bytes: 2, 3 on "Łucja" gives "ucj" although Ł takes two bytes. The 1/0 inside "or" and
    // jesli shows that a part not needed for the result raises no error.
    const ExprCase cases[] = {
        {"IMIE", "Łucja"},
        {"imie", "Łucja"},
        {"'a' & \"b\" & 1", "ab1"},
        {"'it''s'", "it's"},
        {"1 + 2 * 3", "7"},
        {"(1 + 2) * 3", "9"},
        {"10 / 4", "2.5"},
        {"2 / 3", "0.6667"},
        {"KWOTA * 3", "37.5"},
        {"-KWOTA", "-12.5"},
        {"kwota(KWOTA * 3)", "37,50"},
        {"kwota(1234567.891)", "1 234 567,89"},
        {"zaokr(2.345, 2)", "2.35"},
        {"zaokr(-2.5)", "-3"},
        {"N = 3", "1"},
        {"N = '3.0'", "1"},
        {"'abc' < 'abd'", "1"},
        {"N > 2 and not pusty(IMIE)", "1"},
        {"pusty(PUSTE) or 1/0", "1"},
        {"jesli(N > 5, 'duzo', 'malo')", "malo"},
        {"jesli(1, 'tak', 1/0)", "tak"},
        {"duze(IMIE)", "ŁUCJA"},
        {"male('ŻÓŁW')", "żółw"},
        {"dlugosc(IMIE)", "5"},
        {"fragment(IMIE, 2, 3)", "ucj"},
        {"fragment(IMIE, 9)", ""},
        {"rok(DATA_UR) + 1", "2011"},
        {"miesiac(DATA_UR)", "9"},
        {"dzien('05-03-2026')", "5"},
        {"data(DATA_UR)", "01-09-2010"},
        {"dzis()", "2026-03-05"},
        {"przytnij('  x  ')", "x"},
        {"zamien('a-b-c', '-', '/')", "a/b/c"},
        // Refused: unknown names and functions, bad numbers, bad syntax.
        {"NIEMA", nullptr},
        {"system('ls')", nullptr},
        {"1 / 0", nullptr},
        {"IMIE + 1", nullptr},
        {"rok('2026-13-01')", nullptr},
        {"1 +", nullptr},
        {"(1", nullptr},
        {"'abc", nullptr},
        {"1; DROP TABLE X", nullptr},
        {"fragment()", nullptr},
        {"99999999999 * 99999999999", nullptr},
        {"zaokr(1, 9)", nullptr},
    };
    for (const ExprCase& c : cases)
    {
        // A null result must not reach the comparison below, which would read it as a text.
        if (c.result == nullptr)
        {
            EXPECT_THROW(Evaluate(c.expr, s), ExprError) << c.expr;
            continue;
        }
        // Catching here ties the error to its expression and lets the remaining cases run.
        try
        {
            EXPECT_EQ(Evaluate(c.expr, s), c.result) << c.expr;
        }
        catch (const ExprError& e)
        {
            ADD_FAILURE() << c.expr << ": " << e.what();
        }
    }
}

TEST(TemplateExpressionTest, AmountInWordsIsExact)
{
    MapScope s;
    // The product is 99.99, passed to MoneyInWords as 9999 hundredths; an error of one hundredth
    // would give other words.
    EXPECT_EQ(Evaluate("slownie(33.33 * 3)", s), MoneyInWords(9999));
}

TEST(TemplateExpressionTest, BoundsOfSizeDepthAndSteps)
{
    MapScope s;
    // These 401 characters are well under the length bound, as the longer sum below shows, so it
    // is the nesting that is refused. Twenty levels must still work.
    EXPECT_THROW(Evaluate(std::string(200, '(') + "1" + std::string(200, ')'), s), ExprError);
    EXPECT_EQ(Evaluate(std::string(20, '(') + "1" + std::string(20, ')'), s), "1");
    EXPECT_THROW(Evaluate(std::string(kMaxExprChars + 1, '1'), s), ExprError);
    std::string sum = "1";
    // The sum has 8001 characters but no nesting: a long flat chain must not count as depth.
    for (int i = 0; i < 4000; ++i)
        sum += "+1";
    EXPECT_EQ(Evaluate(sum, s), "4001");
    // Doubling a text past the value bound stops.
    std::string grow = "'xxxxxxxxxxxxxxxx'";
    // Each round wraps the expression in a call that doubles its text, so 16 characters would
    // become 16 * 2^20, over 16 million. The expression itself stays under 400 characters, which
    // leaves the size of the value as the thing to stop it.
    for (int i = 0; i < 20; ++i)
        grow = "zamien(" + grow + ", 'x', 'xx')";
    EXPECT_THROW(Evaluate(grow, s), ExprError);
}

struct FillCase
{
    const char* text;
    // Chooses how inserted values are escaped: the same NAZWISKO gets &amp; and &lt; in Html and
    // stays as it is in Text.
    Output output;
    const char* result; // nullptr: refused
};

TEST(TemplateFillTest, MarksEscapingAndErrors)
{
    Record pupil;
    pupil.set("NAZWISKO", "Kowalski & <Syn>");
    pupil.set("IMIE", "Jan \"Janek\"");
    pupil.set("UWAGI", "]]>");
    // The rows hold NAZWA alone. In the list case LP must therefore come from the row's position,
    // 1 and 2, and NAZWISKO from the pupil around the list.
    for (const char* subject : {"Matematyka", "Język polski"})
    {
        Record r;
        r.set("NAZWA", subject);
        pupil.list("PRZEDMIOTY").push_back(r);
    }
    // Only inserted values are escaped: the plain "& < >" of a template passes unchanged even in
    // Html. A quoted }} does not close its mark, and with no section chosen both sections are
    // written in their order.
    const FillCase cases[] = {
        {"<p>{{NAZWISKO}}</p>", Output::Html, "<p>Kowalski &amp; &lt;Syn&gt;</p>"},
        {"<F V=\"{{IMIE}}\"/>", Output::Form, "<F V=\"Jan &quot;Janek&quot;\"/>"},
        {"{{NAZWISKO}}", Output::Text, "Kowalski & <Syn>"},
        {"{{UWAGI}}", Output::Html, "]]&gt;"},
        {"{{ duze(fragment(IMIE, 1, 3)) }}", Output::Text, "JAN"},
        {"{{#lista PRZEDMIOTY}}{{LP}}. {{NAZWA}} ({{NAZWISKO}});{{/lista}}", Output::Text,
         "1. Matematyka (Kowalski & <Syn>);2. Język polski (Kowalski & <Syn>);"},
        {"{{#jesli IMIE = 'x'}}A{{#inaczej}}B{{/jesli}}", Output::Text, "B"},
        {"{{#jesli 1}}A{{#jesli 0}}X{{/jesli}}{{/jesli}}", Output::Text, "A"},
        {"a{{! uwaga }}b", Output::Text, "ab"},
        {"{{ '}}' }}", Output::Text, "}}"},
        {"x{{#sekcja S1}}1{{/sekcja}}{{#sekcja S2}}2{{/sekcja}}", Output::Text, "x12"},
        {"no marks & < >", Output::Html, "no marks & < >"},
        // Refused, naming the line.
        {"{{NIEMA}}", Output::Text, nullptr},
        {"{{#lista NIEMA}}{{/lista}}", Output::Text, nullptr},
        {"{{#jesli 1}}a", Output::Text, nullptr},
        {"{{/jesli}}", Output::Text, nullptr},
        {"{{#lista A}}{{/jesli}}", Output::Text, nullptr},
        {"{{NAZWISKO", Output::Text, nullptr},
        {"{{}}", Output::Text, nullptr},
        {"{{#petla X}}{{/petla}}", Output::Text, nullptr},
        {"{{#lista 1; DROP}}{{/lista}}", Output::Text, nullptr},
        {"{{exec('rm')}}", Output::Text, nullptr},
    };
    for (const FillCase& c : cases)
    {
        if (c.result == nullptr)
        {
            EXPECT_THROW(Fill(c.text, pupil, c.output), ExprError) << c.text;
            continue;
        }
        try
        {
            EXPECT_EQ(Fill(c.text, pupil, c.output), c.result) << c.text;
        }
        catch (const ExprError& e)
        {
            ADD_FAILURE() << c.text << ": " << e.what();
        }
    }
}

TEST(TemplateFillTest, SectionsLinesAndBounds)
{
    Record r;
    r.set("A", "1");
    Template t =
        Template::Parse("head{{#sekcja strona1}}P1 {{A}}{{/sekcja}}{{#sekcja strona2}}P2{{/sekcja}}");
    // With a section named, only its content is written: "head" before it is left out. The name is
    // matched without regard to case, and an unknown one is an error, not an empty text.
    EXPECT_EQ(t.fill(r, Output::Text, {}, "strona1"), "P1 1");
    EXPECT_EQ(t.fill(r, Output::Text, {}, "STRONA2"), "P2");
    EXPECT_THROW(t.fill(r, Output::Text, {}, "strona3"), ExprError);

    try
    {
        Fill("a\nb\n{{#jesli}}", r, Output::Text);
        ADD_FAILURE() << "an empty condition passed";
    }
    catch (const ExprError& e)
    {
        EXPECT_NE(std::string(e.what()).find("wiersz 3"), std::string::npos) << e.what();
    }

    std::string deep;
    for (int i = 0; i < 40; ++i)
        deep += "{{#jesli 1}}";
    EXPECT_THROW(Fill(deep, r, Output::Text), ExprError);
    EXPECT_THROW(Template::Parse(std::string(kMaxTemplateBytes + 1, 'x')), ExprError);

    // A huge text without marks passes unchanged; a list that multiplies
    // the output past its bound stops.
    std::string big(1 << 20, 'x');
    EXPECT_EQ(Fill(big, r, Output::Html).size(), big.size());
    Record many;
    many.set("X", std::string(1 << 20, 'y'));
    // The rows are empty, so X is found in the outer record each time. A template of under 30
    // characters would thus write 100 times 1 MiB, which a bound on the template's own size could
    // not catch.
    for (int i = 0; i < 100; ++i)
        many.list("L").push_back(Record());
    EXPECT_THROW(Fill("{{#lista L}}{{X}}{{/lista}}", many, Output::Text), ExprError);
}

} // namespace
} // namespace szk::engine::tpl
