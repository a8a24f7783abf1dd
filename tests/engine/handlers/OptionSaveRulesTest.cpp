// Saving option sets: a save keeps the options it does not name, the system
// options and the log-in guards stay with the administrators, the date
// format follows right 1768; and the detection of the outside programs.
#include "HandlerFixture.h"

#include <fstream>
#include <sys/stat.h>

namespace szk::engine::test
{
namespace
{

// Sends XML commands through the fixture's Send and checks which option saves the engine takes,
// which it refuses and what is stored afterwards. The option tests set a known state, try a save,
// then read the options back, because a refusal counts only if the old values stayed. Page saves
// carry ZMIANA_NR, the counter of the set as it was read; it has to be read just before the
// command is built, except where a stale one is wanted. The logged-in operator is state shared by
// every helper, so the order of the LogIn calls matters. The last test steers program detection
// through PATH instead.
class OptionSaveRulesTest : public HandlerFixture
{
protected:
    // As the system options page saves them: under the counter read, unless
    // the attributes name one.
    static std::string SystemSave(const std::string& attributes)
    {
        // A caller's own ZMIANA_NR must suppress this one, since an XML element cannot carry the
        // same attribute twice. The counter is read while the string is built, so a command kept
        // for later goes stale once another save of system options passes.
        const std::string counter = attributes.find("ZMIANA_NR") == std::string::npos
                                        ? "ZMIANA_NR=\"" + OptionsCounter() + "\" "
                                        : std::string();
        return "<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"0\" ><SYSTEM_OPCJE " + counter + attributes +
               "/></OPCJE>";
    }
    // Asks the engine again on each call, under whoever is logged in; the tests that work as jan
    // go back to admin first.
    static std::string System(const char* name)
    {
        return Send("<OPCJE TYP_AKCJI=\"DANE_SYSTEM\" ID_OPERATOR=\"0\" />").field(name);
    }
    // The rights dialog's save: the operator's own list with these rights.
    static void Grant(long long op, std::initializer_list<long> rights)
    {
        // The head opens the list and the rows follow: {19} adds one PRAWO with ID 19. Each call
        // sends the full set of rights wanted, not an addition to the last one.
        std::string command = "<PRAWA TYP_AKCJI=\"ZAPIS\">" + OwnListHead(op, " POZIOM_ADM=\"0\"");
        for (long right : rights)
            command += "<PRAWO ID=\"" + std::to_string(right) + "\" WARTOSC=\"257\"/>";
        Reply r = Send(command + "</PRAWA>");
        // ASSERT_TRUE returns from the function it stands in, which is why Grant has to be void.
        ASSERT_TRUE(r.ok()) << r.raw;
    }
};

TEST_F(OptionSaveRulesTest, SaveKeepsTheOptionsItDoesNotName)
{
    ASSERT_TRUE(
        Send(SystemSave("TworzHistorieLogowan=\"1\" BezpCzasBlokady=\"15\" NumerKPFormat=\"KP/%d\"")).ok());
    // Names one option only; the two read next come from the save before and would be lost if a
    // save replaced the whole set.
    ASSERT_TRUE(Send(SystemSave("SzybkaWiadomoscCzas=\"20\"")).ok());
    EXPECT_EQ(System("TworzHistorieLogowan"), "1");
    EXPECT_EQ(System("NumerKPFormat"), "KP/%d");
    EXPECT_EQ(System("SzybkaWiadomoscCzas"), "20");

    // A refused part leaves the whole save unwritten.
    long long jan = AddOperator("jan", "jan1");
    ASSERT_TRUE(LogIn("jan", "jan1").ok());
    // One command with a part for jan's own option and a part for a system option. Each part names
    // a single option of its set, so neither needs a counter.
    Reply mixed =
        Send("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"" + std::to_string(jan) +
             "\" ><ZACHOWANIE RozdzielajTysiace=\"1\"/><SYSTEM_OPCJE BezpCzasBlokady=\"0\"/></OPCJE>");
    // Back to admin before reading, as both jan's options and the system ones are looked at below.
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    Reply janOptions = Send("<OPCJE TYP_AKCJI=\"DANE\" ID_OPERATOR=\"" + std::to_string(jan) + "\" />");
    EXPECT_FALSE(mixed.ok());
    EXPECT_NE(janOptions.field("RozdzielajTysiace"), "1");
    EXPECT_EQ(System("BezpCzasBlokady"), "15");
}

TEST_F(OptionSaveRulesTest, APageSaveOfOptionsSavedOnAnotherWorkstationSinceIsRefused)
{
    // The page names the counter it read (none stored yet reads as 0).
    const auto page = [](const std::string& counter, const std::string& attributes)
    { return SystemSave("ZMIANA_NR=\"" + counter + "\" " + attributes); };
    const auto read = [] { return System("ZMIANA_NR").empty() ? std::string("0") : System("ZMIANA_NR"); };
    // Starting state: BezpCzasBlokady 15, NieDrukujKP 0.
    ASSERT_TRUE(Send(page(read(), "BezpCzasBlokady=\"15\" NieDrukujKP=\"0\"")).ok());
    // Both pages read; another workstation's page, or any save of system
    // options, goes first.
    for (const std::string& first : {page(read(), "BezpCzasBlokady=\"30\" NieDrukujKP=\"0\""),
                                     std::string("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"0\" "
                                                 "><SYSTEM_OPCJE BezpCzasBlokady=\"30\"/></OPCJE>")})
    {
        // Both commands were built before the loop began. The first carries the counter from after
        // the starting save, so it has to run first; the second names one option without a
        // counter, so the earlier round cannot make it stale.
        SCOPED_TRACE(first);
        // Taken before the other workstation saves, which is what makes it stale for the page sent
        // afterwards.
        const std::string counter = read();
        ASSERT_NO_FATAL_FAILURE(SaveOnAnotherWorkstation([&] { return Send(first).ok(); }));
        EXPECT_EQ(Send(page(counter, "BezpCzasBlokady=\"15\" NieDrukujKP=\"1\"")).desc(),
                  kMsgChangedByAnother);
        // The refused page held 15 and 1. Reading 30 and 0 shows the other workstation's value
        // kept and nothing of the refused page written.
        EXPECT_EQ(System("BezpCzasBlokady"), "30");
        EXPECT_EQ(System("NieDrukujKP"), "0");
        // Back to 15, so that the 30 expected in the second round can only come from that round's
        // save.
        ASSERT_TRUE(Send(SystemSave("BezpCzasBlokady=\"15\"")).ok());
    }
    // The counter is no option a save stores as sent; read again, the page
    // saves.
    ASSERT_TRUE(Send(page(read(), "NieDrukujKP=\"1\"")).ok());
    EXPECT_EQ(System("NieDrukujKP"), "1");
    // Kept to compare after the refused save: a 99 stored as sent would show up in the next read.
    const std::string counter = read();
    EXPECT_FALSE(Send(page("99", "NieDrukujKP=\"0\"")).ok());
    EXPECT_EQ(read(), counter);
    EXPECT_EQ(System("NieDrukujKP"), "1");
}

// One operator with his options page open on two workstations: the later
// save of what it read is refused, the other's options kept.
TEST_F(OptionSaveRulesTest, OwnOptionsSavedOnTheOperatorsOtherWorkstationSinceAreNotOverwritten)
{
    const auto own = [] { return Send("<OPCJE TYP_AKCJI=\"DANE\" ID_OPERATOR=\"0\" />"); };
    const auto read = [&]
    {
        const std::string counter = own().field("ZMIANA_NR");
        return counter.empty() ? std::string("0") : counter;
    };
    const auto page = [](const std::string& counter, const char* separator, const char* key)
    {
        return "<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"0\" ><ZACHOWANIE ZMIANA_NR=\"" + counter +
               "\" RozdzielajTysiace=\"" + separator + "\"/><USTAWIENIA KlawiszWyszukiwanieOsob=\"" + key +
               "\"/></OPCJE>";
    };
    ASSERT_TRUE(Send(page(read(), "0", "0")).ok());
    const std::string counter = read();
    // Read before the operator's own options are saved again and used only after that, so its
    // acceptance below shows that those saves do not move the system counter.
    const std::string systemCounter = System("ZMIANA_NR").empty() ? "0" : System("ZMIANA_NR");
    ASSERT_NO_FATAL_FAILURE(SaveOnAnotherWorkstation([&] { return Send(page(counter, "1", "349")).ok(); }));
    // The other workstation's save passed under this same counter, so the second use of it comes
    // too late.
    EXPECT_EQ(Send(page(counter, "0", "367")).desc(), kMsgChangedByAnother);
    EXPECT_EQ(own().field("RozdzielajTysiace"), "1");
    EXPECT_EQ(own().field("KlawiszWyszukiwanieOsob"), "349");

    // The system options keep a counter of their own; a save naming single
    // options and no counter (a tool's) overwrites only what it names.
    EXPECT_TRUE(Send(SystemSave("ZMIANA_NR=\"" + systemCounter + "\" NieDrukujKP=\"1\"")).ok());
    ASSERT_TRUE(
        Send("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"0\"><USTAWIENIA FormatDat=\"0\"/></OPCJE>").ok());
    EXPECT_EQ(own().field("FormatDat"), "0");
    EXPECT_EQ(own().field("KlawiszWyszukiwanieOsob"), "349");

    // Read again, the page saves; the counter is no option stored as sent.
    ASSERT_TRUE(Send(page(read(), "0", "367")).ok());
    // The same key, 367, was refused above; the page passes now because its counter was read
    // again.
    EXPECT_EQ(own().field("KlawiszWyszukiwanieOsob"), "367");
    const std::string now = read();
    EXPECT_FALSE(Send(page("99", "1", "0")).ok());
    EXPECT_EQ(read(), now);

    // A save of more than one option of a set names its counter.
    const struct
    {
        const char* what;
        std::string command;
    } uncounted[] = {
        {"the operator's options in two elements",
         "<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"0\" ><ZACHOWANIE RozdzielajTysiace=\"1\"/><USTAWIENIA "
         "KlawiszWyszukiwanieOsob=\"0\"/></OPCJE>"},
        {"two system options", "<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"0\"><SYSTEM_OPCJE NieDrukujKP=\"0\" "
                               "BezpCzasBlokady=\"5\"/></OPCJE>"},
    };
    // The first command spreads its two options over two elements, yet both belong to the
    // operator's set: options are counted per set, not per element.
    for (const auto& c : uncounted)
        EXPECT_EQ(Send(c.command).desc(), kMsgNoChangeCounter) << c.what;
    // The refused commands carried the opposite values, 1 for RozdzielajTysiace and 0 for
    // NieDrukujKP.
    EXPECT_EQ(own().field("RozdzielajTysiace"), "0");
    EXPECT_EQ(System("NieDrukujKP"), "1");
}

TEST_F(OptionSaveRulesTest, OnlyAnAdministratorSwitchesOffTheLogInGuards)
{
    SaveOwnRights(AddOperator("jan", "jan1"), {});
    struct Case
    {
        // The value BezpKontrolaPraw gets before the case runs. The first row names an option that
        // is no log-in guard: jan may not save that either, even with rights control off.
        bool rightsControl;
        const char* user;
        const char* attributes;
        bool allowed;
    } cases[] = {
        {false, "jan", "SzybkaWiadomoscCzas=\"30\"", false},
        {false, "jan", "TworzHistorieLogowan=\"0\"", false},
        {false, "jan", "BezpIloscBlednychLogowan=\"\"", false},
        {true, "jan", "BezpKontrolaPraw=\"0\"", false},
        {true, "jan", "BezpCzasBlokady=\"0\"", false},
        {true, "admin", "BezpKontrolaPraw=\"0\" TworzHistorieLogowan=\"0\" BezpCzasBlokady=\"0\"", true},
        {false, "admin", "BezpIloscBlednychLogowan=\"\"", true},
    };
    for (const Case& c : cases)
    {
        // Each round starts as admin and sets all guards again, because the round before may have
        // left jan logged in or, as in the admin rows, guards switched off.
        ASSERT_TRUE(LogIn("admin", "tajne").ok());
        ASSERT_TRUE(Send(SystemSave(std::string("BezpKontrolaPraw=\"") + (c.rightsControl ? "1" : "0") +
                                    "\" TworzHistorieLogowan=\"1\" BezpIloscBlednychLogowan=\"3\" "
                                    "BezpCzasBlokady=\"15\""))
                        .ok());
        ASSERT_TRUE(LogIn(c.user, c.user == std::string("admin") ? "tajne" : "jan1").ok()) << c.user;
        // Built after admin's save, so the counter is current and only the rights can decide.
        Reply r = Send(SystemSave(c.attributes));
        EXPECT_EQ(r.ok(), c.allowed) << c.user << " " << c.attributes << " " << r.raw;
        if (!c.allowed)
        {
            // The exact text tells a refusal for missing rights from one for a stale counter.
            EXPECT_EQ(r.desc(), "Brak uprawnień do wykonania tej operacji");
            ASSERT_TRUE(LogIn("admin", "tajne").ok());
            EXPECT_EQ(System("TworzHistorieLogowan"), "1");
            EXPECT_EQ(System("BezpIloscBlednychLogowan"), "3");
            EXPECT_EQ(System("BezpCzasBlokady"), "15");
        }
    }
}

TEST_F(OptionSaveRulesTest, DateFormatChangesOnlyWithItsRight)
{
    long long jan = AddOperator("jan", "jan1");
    const std::string id = std::to_string(jan);
    // Reads jan's counter at each call and keeps the other three options the same, so FormatDat is
    // the only value that differs between saves.
    auto save = [&](const char* format)
    {
        return Send("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"" + id + "\" ><ZACHOWANIE ZMIANA_NR=\"" +
                    OptionsCounter(id) +
                    "\" RozdzielajTysiace=\"1\" /><USTAWIENIA KlawiszWyszukiwanieOsob=\"349\" "
                    "StatusDlaWyszukiwaniaOsob=\"0\" FormatDat=\"" +
                    format + "\" /></OPCJE>");
    };
    auto format = [&]
    { return Send("<OPCJE TYP_AKCJI=\"DANE\" ID_OPERATOR=\"" + id + "\" />").field("FormatDat"); };

    // Rights control off: every operator may change it.
    ASSERT_TRUE(LogIn("jan", "jan1").ok());
    EXPECT_TRUE(save("0").ok());
    EXPECT_EQ(format(), "0");

    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    ASSERT_TRUE(Send(SystemSave("BezpKontrolaPraw=\"1\"")).ok());
    // Right 19 without 1768; the later grant repeats 19, which leaves 1768 as the only difference
    // between the refused and the accepted save.
    Grant(jan, {19});
    ASSERT_TRUE(LogIn("jan", "jan1").ok());
    EXPECT_TRUE(save("0").ok()) << "the loaded value written back";
    // The right is asked for on a change, not whenever FormatDat is named: 0 over the stored 0
    // passed, 1 over 0 must not.
    Reply refused = save("1");
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(format(), "0");
    // Nor under another element of the save.
    for (const char* element : {"ZACHOWANIE", "OPERATOR_OPCJE"})
        EXPECT_FALSE(Send("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"" + id + "\"><" + element +
                          " FormatDat=\"1\"/></OPCJE>")
                         .ok())
            << element;
    EXPECT_EQ(format(), "0");

    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    Grant(jan, {19, 1768});
    ASSERT_TRUE(LogIn("jan", "jan1").ok());
    EXPECT_TRUE(save("1").ok());
    EXPECT_EQ(format(), "1");
}

TEST_F(OptionSaveRulesTest, DetectionNamesTheProgramsThisMachineHas)
{
    // PATH belongs to the whole process, so it is put back at the end for the tests that follow.
    const std::string saved = TestEnv("PATH");
    // The process id keeps test processes running side by side out of each other's directory.
    const std::filesystem::path bin =
        std::filesystem::temp_directory_path() / ("szk-bin-" + std::to_string(getpid()));
    std::filesystem::create_directories(bin);
    auto program = [&](const char* name)
    {
        const std::string path = (bin / name).string();
        // The temporary stream closes at the end of this statement, so the file is complete before
        // chmod makes it executable.
        std::ofstream(path) << "#!/bin/sh\n";
        chmod(path.c_str(), 0755);
        return path;
    };
    auto detect = [](const char* kind, int id)
    {
        Reply r = Send(std::string("<PROGRAM_ZEWN TYP=\"") + kind + "\" ID_PROGRAM=\"" + std::to_string(id) +
                       "\" />");
        // EXPECT, because a fatal assertion cannot be used in a lambda that returns a value.
        EXPECT_TRUE(r.ok()) << r.raw;
        return std::string(r.data().child_value());
    };

    // The directory is still empty, so programs installed on the test machine cannot be found.
    setenv("PATH", bin.string().c_str(), 1);
    const char* none = "Nie znaleziono programu na tym komputerze";
    EXPECT_EQ(detect("EDYTOR_TEST", 1), none);
    EXPECT_EQ(detect("ARKUSZ_TEST", 2), none);
    const std::string opener = program("xdg-open");
    const std::string suite = program("soffice");
    // Number 1 is answered by xdg-open and number 2 by soffice, for both kinds alike.
    EXPECT_EQ(detect("EDYTOR_TEST", 1), opener);
    EXPECT_EQ(detect("ARKUSZ_TEST", 1), opener);
    EXPECT_EQ(detect("EDYTOR_TEST", 2), suite);
    EXPECT_EQ(detect("ARKUSZ_TEST", 2), suite);
    // No check above is fatal, so this is reached even when one of them fails.
    setenv("PATH", saved.c_str(), 1);
    std::filesystem::remove_all(bin);
}

} // namespace
} // namespace szk::engine::test
