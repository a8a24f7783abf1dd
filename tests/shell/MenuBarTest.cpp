/*
 * Builds the main menu bar from hand-made rules and compares what comes out with expected text.
 * MenuBarTestRules packs two flags, a set of granted rights and a statements mode into the rules,
 * BuildMainMenuBar fills a wxMenuBar from them, and MenuBarTestDescribe flattens one menu into a
 * single line, so a wrong caption, order or separator shows up in one string comparison. The last
 * test needs no bar: it asks for the label of a command by its id.
 */
#include "core/CommandIds.h"
#include "shell/MainMenuBar.h"
#include <gtest/gtest.h>
#include <set>
#include <wx/menu.h>

namespace szk
{
namespace
{
// The default mode 2 leaves the "by operation date" item checked, as the first test expects; mode
// 1 leaves it unchecked.
MainMenuRules MenuBarTestRules(bool control, bool second, std::set<long> rights, long mode = 2)
{
    MainMenuRules rules;
    rules.rightsControl = control;
    rules.secondEngine = second;
    rules.statementsMode = mode;
    // The lambda keeps its own copy of the set, so the rules stay usable after this function
    // returns, for instance inside the case table below.
    rules.hasRight = [rights](long right) { return rights.count(right) != 0; };
    return rules;
}

// "title: caption|caption|-|>sub(caption)" of one menu.
wxString MenuBarTestDescribe(wxMenu* menu)
{
    wxString text;
    for (wxMenuItem* item : menu->GetMenuItems())
    {
        // The bar goes in front of an entry, not after it, so a menu without items gives an empty
        // string and no stray mark at the end.
        if (!text.empty())
            text += "|";
        // Separators are sorted out first, then submenus, which recurse. A submenu with nothing in
        // it comes out as ">caption()", and one of the cases below expects exactly that.
        if (item->IsSeparator())
            text += "-";
        else if (item->GetSubMenu())
            text += ">" + item->GetItemLabelText() + "(" + MenuBarTestDescribe(item->GetSubMenu()) + ")";
        else
            text += item->GetItemLabelText();
    }
    return text;
}

} // namespace

TEST(MenuBar, FullBarWithoutRightsControl)
{
    wxMenuBar bar;
    // CmdSms is granted even though rights control is off: the SMS submenu asks for its right in
    // either case, and the loop below wants every command to be found.
    BuildMainMenuBar(&bar, MenuBarTestRules(false, true, {CmdSms}));
    ASSERT_EQ(13u, bar.GetMenuCount());
    EXPECT_EQ("&Plik", bar.GetMenuLabel(0));
    EXPECT_EQ("Po&moc", bar.GetMenuLabel(12));
    size_t count = 0;
    const MainMenuEntry* entries = MainMenuEntries(count);
    // Plain and check rows are the ones looked up by id; other kinds of row are passed over.
    for (size_t i = 0; i < count; ++i)
        if (entries[i].row == MainMenuItem || entries[i].row == MainMenuCheck)
        {
            EXPECT_NE(nullptr, bar.FindItem(entries[i].id)) << entries[i].id;
        }
    EXPECT_EQ(
        wxString::FromUTF8("Nowe okno|Klonuj okno|Zamknij okno|-|Drukuj|Zapisz|Otwórz w edytorze|Otwórz w "
                           "arkuszu kalk.|-|Import uczniów|>Import nauczycieli(Dane osobowe|Dane "
                           "kadrowe|Służbowy adres e-mail)|Import płatności|Import pracodawców|-|Zmiana bazy "
                           "danych|-|Zamknij"),
        MenuBarTestDescribe(FindMainMenu(&bar, MainMenu::File)));
    EXPECT_EQ("O programie...", MenuBarTestDescribe(FindMainMenu(&bar, MainMenu::Help)));
    EXPECT_TRUE(bar.IsChecked(CmdStatementsByOperationDate));
}

TEST(MenuBar, ConditionsAndRightsFilterMenusItemsAndSeparators)
{
    struct Case
    {
        const char* name;
        MainMenuRules rules;
        MainMenu menu;
        const char* contents; // null: the menu is absent
    };
    // An empty string and a null differ here: the first is a menu that exists with no items, the
    // second a menu left out of the bar. The separator rows are not symmetrical either: Copy and
    // Select all alone give "Kopiuj|-|Zaznacz wszystko", the two log-ins have no line above them,
    // yet day closing alone keeps its line below.
    const Case cases[] = {
        {"no second library", MenuBarTestRules(false, false, {}), MainMenu::Pupil,
         "Operacje|Nowy|Wyszukiwanie według e-mail|-|Wychowankowie|Nowy wychowanek|-|Opiekunowie|Nowy "
         "opiekun|-|Mieszkańcy|Nowy mieszkaniec|Nowy mieszkaniec spośród uczniów"},
        {"accommodation under the groups", MenuBarTestRules(false, false, {}), MainMenu::Group,
         "Operacje|Lista kierunków/grup|Lista aktywnych gałęzi głównych|Zestawienie danych "
         "grup|-|Zakwaterowanie|Struktura zakwaterowania"},
        {"menu right without item rights", MenuBarTestRules(true, false, {MainMenuRightReport}),
         MainMenu::Report, ""},
        {"no menu right", MenuBarTestRules(true, false, {CmdCopy, CmdCopyAll}), MainMenu::Edit, nullptr},
        {"empty import submenu", MenuBarTestRules(true, false, {CmdImportTeachers, CmdQuit}), MainMenu::File,
         ">Import nauczycieli()|-|Zamknij"},
        {"no separator above the log-ins",
         MenuBarTestRules(true, false, {MainMenuRightOperator, CmdRelogin, CmdControlLogin}),
         MainMenu::Operator, "Logowanie|Logowanie kontrolne"},
        {"separator only between groups",
         MenuBarTestRules(true, false, {MainMenuRightEdit, CmdCopy, CmdSelectAll}), MainMenu::Edit,
         "Kopiuj|-|Zaznacz wszystko"},
        {"separator closes a group",
         MenuBarTestRules(true, false, {MainMenuRightAdministration, CmdDayClosing}),
         MainMenu::Administration, "Zamknięcie dnia|-"},
    };
    for (const Case& c : cases)
    {
        // Each case gets a new bar, so no menu of the case before can be found by mistake.
        wxMenuBar bar;
        BuildMainMenuBar(&bar, c.rules);
        wxMenu* menu = FindMainMenu(&bar, c.menu);
        if (!c.contents)
        {
            EXPECT_EQ(nullptr, menu) << c.name;
            continue;
        }
        // A fatal check, because the description below dereferences the menu; it ends the whole
        // test, not just this case.
        ASSERT_NE(nullptr, menu) << c.name;
        EXPECT_EQ(wxString::FromUTF8(c.contents), MenuBarTestDescribe(menu)) << c.name;
    }
}

TEST(MenuBar, SmsSubmenuNeedsRight20AndCheckFollowsStatementMode)
{
    wxMenuBar bar;
    BuildMainMenuBar(&bar, MenuBarTestRules(false, false, {CmdSms}, 1));
    wxMenu* settings = FindMainMenu(&bar, MainMenu::Settings);
    ASSERT_NE(nullptr, settings);
    EXPECT_TRUE(MenuBarTestDescribe(settings).Contains(
        wxString::FromUTF8(">SMS(Dane interfejsów|Ustawienia aplikacji)|-|Zestawienia")));
    EXPECT_FALSE(bar.IsChecked(CmdStatementsByOperationDate));

    // The same bar is filled again without the SMS right, and the submenu has to go.
    BuildMainMenuBar(&bar, MenuBarTestRules(false, false, {}));
    EXPECT_FALSE(MenuBarTestDescribe(FindMainMenu(&bar, MainMenu::Settings)).Contains("SMS"));

    // A second build replaces everything (another operator logs in).
    BuildMainMenuBar(&bar, MenuBarTestRules(true, false, {}));
    // With rights control on and no rights at all two menus are left. File is one of them and
    // still offers "Zamknij", although CmdQuit was not granted.
    EXPECT_EQ(2u, bar.GetMenuCount());
    EXPECT_EQ("Zamknij", MenuBarTestDescribe(FindMainMenu(&bar, MainMenu::File)));
}

TEST(MenuBar, LabelsOfTheLastMenuCommand)
{
    EXPECT_EQ(wxString::FromUTF8("Menu górne- Plik/Zamknij"), MainMenuLabel(CmdQuit));
    EXPECT_EQ(wxString::FromUTF8("Menu górne- Plik/Import nauczycieli/Dane kadrowe"),
              MainMenuLabel(CmdImportTeacherStaffData));
    // The slash joins the parts of the path but may also stand inside a caption, as here, so a
    // label cannot be split back into its parts.
    EXPECT_EQ(wxString::FromUTF8("Menu górne- Grupa/Lista kierunków/grup"), MainMenuLabel(CmdGroupTree));
    EXPECT_EQ(wxString::FromUTF8("Menu górne- Student/Operacje"), MainMenuLabel(CmdPupilOperations));
    EXPECT_EQ(wxString::FromUTF8("Menu górne- Zakwaterowanie/Operacje"),
              MainMenuLabel(CmdAccommodationOperations));
    EXPECT_EQ(wxString::FromUTF8("Menu górne- Wychowanek/Nowy"), MainMenuLabel(CmdWardNew));
    // An id that belongs to no command gives an empty label.
    EXPECT_EQ("", MainMenuLabel(9999));
}
} // namespace szk
