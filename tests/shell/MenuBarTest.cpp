#include "core/CommandIds.h"
#include "shell/MainMenuBar.h"
#include <gtest/gtest.h>
#include <set>
#include <wx/menu.h>

namespace szk
{
namespace
{
MainMenuRules MenuBarTestRules(bool control, bool second, std::set<long> rights, long mode = 2)
{
    MainMenuRules rules;
    rules.rightsControl = control;
    rules.secondEngine = second;
    rules.statementsMode = mode;
    rules.hasRight = [rights](long right) { return rights.count(right) != 0; };
    return rules;
}

// "title: caption|caption|-|>sub(caption)" of one menu.
wxString MenuBarTestDescribe(wxMenu* menu)
{
    wxString text;
    for (wxMenuItem* item : menu->GetMenuItems())
    {
        if (!text.empty())
            text += "|";
        if (item->IsSeparator())
            text += "-";
        else if (item->GetSubMenu())
            text += ">" + item->GetItemLabelText() + "(" + MenuBarTestDescribe(item->GetSubMenu()) + ")";
        else
            text += item->GetItemLabelText();
    }
    return text;
}

int MenuBarTestFind(wxMenuBar& bar, const wxString& title)
{
    for (size_t i = 0; i < bar.GetMenuCount(); ++i)
        if (bar.GetMenuLabel(i) == title)
            return static_cast<int>(i);
    return -1;
}
} // namespace

TEST(MenuBar, FullBarWithoutRightsControl)
{
    wxMenuBar bar;
    BuildMainMenuBar(&bar, MenuBarTestRules(false, true, {CmdSms}));
    ASSERT_EQ(12u, bar.GetMenuCount());
    EXPECT_EQ("&Plik", bar.GetMenuLabel(0));
    EXPECT_EQ("Po&moc", bar.GetMenuLabel(11));
    size_t count = 0;
    const MainMenuEntry* entries = MainMenuEntries(count);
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
        MenuBarTestDescribe(bar.GetMenu(0)));
    EXPECT_EQ("O programie...", MenuBarTestDescribe(bar.GetMenu(11)));
    EXPECT_TRUE(bar.IsChecked(CmdStatementsByOperationDate));
}

TEST(MenuBar, ConditionsAndRightsFilterMenusItemsAndSeparators)
{
    struct Case
    {
        const char* name;
        MainMenuRules rules;
        const char* menu;     // title looked for
        const char* contents; // null: the menu is absent
    };
    const Case cases[] = {
        {"no second library", MenuBarTestRules(false, false, {}), "&Uczeń",
         "Operacje|Nowy|Wyszukiwanie według e-mail|-|Wychowankowie|Nowy wychowanek|-|Opiekunowie|Nowy "
         "opiekun|-|Mieszkańcy|Nowy mieszkaniec|Nowy mieszkaniec spośród uczniów"},
        {"accommodation under the groups", MenuBarTestRules(false, false, {}), "&Grupa",
         "Operacje|Lista kierunków/grup|Lista aktywnych gałęzi głównych|Zestawienie danych "
         "grup|-|Zakwaterowanie|Struktura zakwaterowania"},
        {"menu right without item rights", MenuBarTestRules(true, false, {47}), "&Raport", ""},
        {"no menu right", MenuBarTestRules(true, false, {CmdCopy, CmdCopyAll}), "&Edycja", nullptr},
        {"empty import submenu", MenuBarTestRules(true, false, {CmdImportTeachers, CmdQuit}), "&Plik",
         ">Import nauczycieli()|-|Zamknij"},
        {"no separator above the log-ins", MenuBarTestRules(true, false, {45, CmdRelogin, CmdControlLogin}),
         "&Operator", "Logowanie|Logowanie kontrolne"},
        {"separator only between groups", MenuBarTestRules(true, false, {42, CmdCopy, CmdSelectAll}),
         "&Edycja", "Kopiuj|-|Zaznacz wszystko"},
        {"separator closes a group", MenuBarTestRules(true, false, {50, CmdDayClosing}), "&Administracja",
         "Zamknięcie dnia|-"},
    };
    for (const Case& c : cases)
    {
        wxMenuBar bar;
        BuildMainMenuBar(&bar, c.rules);
        const int index = MenuBarTestFind(bar, wxString::FromUTF8(c.menu));
        if (!c.contents)
        {
            EXPECT_EQ(-1, index) << c.name;
            continue;
        }
        ASSERT_NE(-1, index) << c.name;
        EXPECT_EQ(wxString::FromUTF8(c.contents), MenuBarTestDescribe(bar.GetMenu(index))) << c.name;
    }
}

TEST(MenuBar, SmsSubmenuNeedsRight20AndCheckFollowsStatementMode)
{
    wxMenuBar bar;
    BuildMainMenuBar(&bar, MenuBarTestRules(false, false, {CmdSms}, 1));
    const int settings = MenuBarTestFind(bar, "&Ustawienia");
    ASSERT_NE(-1, settings);
    EXPECT_TRUE(
        MenuBarTestDescribe(bar.GetMenu(settings))
            .Contains(wxString::FromUTF8(">SMS(Dane interfejsów|Ustawienia aplikacji)|-|Zestawienia")));
    EXPECT_FALSE(bar.IsChecked(CmdStatementsByOperationDate));

    BuildMainMenuBar(&bar, MenuBarTestRules(false, false, {}));
    EXPECT_FALSE(MenuBarTestDescribe(bar.GetMenu(MenuBarTestFind(bar, "&Ustawienia"))).Contains("SMS"));

    // A second build replaces everything (another operator logs in).
    BuildMainMenuBar(&bar, MenuBarTestRules(true, false, {}));
    EXPECT_EQ(2u, bar.GetMenuCount());
    EXPECT_EQ("Zamknij", MenuBarTestDescribe(bar.GetMenu(0)));
}

TEST(MenuBar, LabelsOfTheLastMenuCommand)
{
    EXPECT_EQ(wxString::FromUTF8("Menu górne- Plik/Zamknij"), MainMenuLabel(CmdQuit));
    EXPECT_EQ(wxString::FromUTF8("Menu górne- Plik/Import nauczycieli/Dane kadrowe"),
              MainMenuLabel(CmdImportTeacherStaffData));
    EXPECT_EQ(wxString::FromUTF8("Menu górne- Grupa/Lista kierunków/grup"), MainMenuLabel(CmdGroupTree));
    EXPECT_EQ(wxString::FromUTF8("Menu górne- Student/Operacje"), MainMenuLabel(CmdPupilOperations));
    EXPECT_EQ(wxString::FromUTF8("Menu górne- Zakwaterowanie/Operacje"),
              MainMenuLabel(CmdAccommodationOperations));
    EXPECT_EQ(wxString::FromUTF8("Menu górne- Wychowanek/Nowy"), MainMenuLabel(CmdWardNew));
    EXPECT_EQ("", MainMenuLabel(9999));
}
} // namespace szk
