// The settings groups their windows save whole (SMS application, quick
// notifications, database folders): a save carries the group's counter, a
// stale one is refused and the other workstation's values kept; a single
// option saved by its name still goes.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

class SettingsGroupCounterTest : public HandlerFixture
{
protected:
    std::string Value(const std::string& group, const std::string& name, const char* column)
    {
        return Send("<PARAMETR_DANE GRUPA=\"" + group + "\" NAZWA=\"" + name + "\"/>").field(column);
    }
};

TEST_F(SettingsGroupCounterTest, AWholeSaveOverAnotherWorkstationsIsRefused)
{
    static const struct
    {
        const char* group;
        const char* first;
        const char* second;
        const char* column;
        const char* mine;
        const char* theirs;
    } kCases[] = {
        {"SMS_APP", "UCZEN", "ODCHODZACY", "WARTOSC_INT", "1", "0"},
        {"WWW_OPCJE", "PowiadamianieAktywne", "CzasMiedzyPowiadomieniami", "WARTOSC_INT", "1", "0"},
        {"KONTAKT_OPC", "PowiadamianieAktywne", "CzasMiedzyPowiadomieniami", "WARTOSC_INT", "1", "0"},
        {"BAZA_DANYCH", "FOLDER_IMPORT", "FOLDER_RAPORTY", "WARTOSC_TEKST", "/srv/moje", "/srv/ich"},
    };
    for (const auto& c : kCases)
    {
        const std::string group = c.group;
        const auto elements = [&](const std::string& value)
        {
            return "<PARAMETR_ZAPISZ GRUPA=\"" + group + "\" NAZWA=\"" + c.first + "\" " + c.column + "=\"" +
                   value + "\"/><PARAMETR_ZAPISZ GRUPA=\"" + group + "\" NAZWA=\"" + c.second + "\" " +
                   c.column + "=\"" + value + "\"/>";
        };
        Reply first = Send(SettingsSave(group, elements(c.mine)));
        ASSERT_TRUE(first.ok()) << group << first.raw;
        const std::string read = Send("<PARAMETRY_DANE GRUPA=\"" + group + "\"/>").field("ZMIANA_NR");
        ASSERT_NO_FATAL_FAILURE(
            SaveOnAnotherWorkstation([&] { return Send(SettingsSave(group, elements(c.theirs))).ok(); }));
        EXPECT_EQ(Send(SettingsSave(group, elements(c.mine), read)).desc(), kMsgChangedByAnother) << group;
        EXPECT_EQ(Value(group, c.first, c.column), c.theirs) << group;
        EXPECT_EQ(Value(group, c.second, c.column), c.theirs) << group;

        // A whole save with no counter is refused; one option by its name
        // (as the tools save it) goes, and moves the counter on.
        EXPECT_EQ(Send("<PARAMETRY_ZAPISZ>" + elements(c.mine) + "</PARAMETRY_ZAPISZ>").desc(),
                  kMsgNoChangeCounter)
            << group;
        EXPECT_EQ(Value(group, c.first, c.column), c.theirs) << group;
        const std::string before = Send("<PARAMETRY_DANE GRUPA=\"" + group + "\"/>").field("ZMIANA_NR");
        Reply one = Send("<PARAMETRY_ZAPISZ><PARAMETR_ZAPISZ GRUPA=\"" + group + "\" NAZWA=\"" + c.first +
                         "\" " + c.column + "=\"" + c.mine + "\"/></PARAMETRY_ZAPISZ>");
        EXPECT_TRUE(one.ok()) << group << one.raw;
        EXPECT_EQ(Value(group, c.first, c.column), c.mine) << group;
        EXPECT_EQ(Send(SettingsSave(group, elements(c.theirs), before)).desc(), kMsgChangedByAnother)
            << group;

        // Read again, the save goes through.
        EXPECT_TRUE(Send(SettingsSave(group, elements(c.mine))).ok()) << group;
        EXPECT_EQ(Value(group, c.second, c.column), c.mine) << group;
    }
}

} // namespace
} // namespace szk::engine::test
