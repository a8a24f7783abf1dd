/*
 * Checks how operator and system options are loaded from a scripted engine into TOptions and then
 * read or changed there. Both loads send an OPCJE command with the operator's number and differ
 * only in TYP_AKCJI. The readers and SetOption work on the loaded answer, so a load has to come
 * first.
 */
#include "core/TOptions.h"
#include "tests/support/ScriptedEngine.h"
#include <gtest/gtest.h>
#include <wx/testing.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Holds one option of each kind the flag reading must tell apart: one, zero, empty, another
// number, a letter and a longer text.
const wxString OptionsAnswer =
    OkData("<OPCJE><Jeden>1</Jeden><Zero>0</Zero><Pusta></Pusta><Dwa>2</Dwa>"
           "<Litera>T</Litera><Rok>2024/2025</Rok><FormatDat>1</FormatDat></OPCJE>");
} // namespace

TEST(OptionsTest, LoadsOperatorAndSystemOptionsWithExactCommands)
{
    ScriptedEngine engine;
    ScopedMainEngine scope(engine);
    engine.Answer(OptionsAnswer).Answer(OptionsAnswer);
    TOptions operatorOptions;
    TOptions systemOptions;
    ASSERT_TRUE(LoadOperatorOptions(operatorOptions, 7));
    ASSERT_TRUE(LoadSystemOptions(systemOptions, 7));
    const auto commands = engine.Commands();
    ASSERT_EQ(2u, commands.size());
    EXPECT_EQ("<OPCJE TYP_AKCJI=\"DANE\" ID_OPERATOR=\"7\" />", commands[0]);
    EXPECT_EQ("<OPCJE TYP_AKCJI=\"DANE_SYSTEM\" ID_OPERATOR=\"7\" />", commands[1]);
    EXPECT_EQ("2024/2025", operatorOptions.GetField("Rok"));
    EXPECT_EQ(1, systemOptions.GetFieldLong("FormatDat"));
}

TEST(OptionsTest, FailedLoadReportsFalse)
{
    ScriptedEngine engine;
    ScopedMainEngine scope(engine);
    // An engine error is shown in a message box, the load returns false, and the options read as
    // empty.
    engine.Answer(ErrAnswer("brak operatora"));
    TOptions options;
    bool ok = true;
    wxTEST_DIALOG(ok = LoadOperatorOptions(options, 3), wxExpectModal<wxMessageDialog>(wxOK));
    EXPECT_FALSE(ok);
    EXPECT_EQ("", options.GetField("Jeden"));
}

// A flag is off when the option is absent, empty or "0", and on for the other texts here, even
// "2024/2025".
TEST(OptionsTest, FlagValues)
{
    ScriptedEngine engine;
    ScopedMainEngine scope(engine);
    engine.Answer(OptionsAnswer);
    TOptions options;
    ASSERT_TRUE(LoadOperatorOptions(options, 1));
    const struct
    {
        const char* name;
        bool expected;
    } cases[] = {{"Jeden", true}, {"Zero", false},  {"Pusta", false}, {"Brak", false},
                 {"Dwa", true},   {"Litera", true}, {"Rok", true}};
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, ReadBoolField(options, c.name)) << c.name;
    // Nothing loaded yet reads as off.
    EXPECT_FALSE(ReadBoolField(TOptions(), "Jeden"));
}

TEST(OptionsTest, SetOptionChangesOnlyOptionsThatExist)
{
    ScriptedEngine engine;
    ScopedMainEngine scope(engine);
    engine.Answer(OptionsAnswer);
    TOptions options;
    // Before a load there is no element to change, so this fails.
    EXPECT_FALSE(options.SetOption("Jeden", "0"));
    ASSERT_TRUE(LoadOperatorOptions(options, 1));

    EXPECT_TRUE(options.SetOption("Jeden", "0"));
    EXPECT_FALSE(ReadBoolField(options, "Jeden"));
    // An element without text gets one.
    EXPECT_TRUE(options.SetOption("Pusta", "1"));
    EXPECT_TRUE(ReadBoolField(options, "Pusta"));

    EXPECT_FALSE(options.SetOption("Brak", "1"));
    EXPECT_EQ("", options.GetField("Brak"));
    // Still the one command of the load: SetOption changes the options in memory and sends nothing
    // to the engine.
    EXPECT_EQ(1u, engine.Commands().size());
}
