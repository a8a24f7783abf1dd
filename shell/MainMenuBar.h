// The layout of the main window's menu bar (menus, items, separators and
// submenus by command id), built filtered by rights; captions come from the
// command table.
#pragma once
#include <functional>
#include <wx/string.h>

class wxMenu;
class wxMenuBar;

namespace szk
{
// The menus of the bar, in the order they are shown.
enum class MainMenu
{
    File,
    Edit,
    Pupil,
    Teacher,
    Operator,
    Employer,
    Group,
    Finance,
    Report,
    Reminders,
    Settings,
    Administration,
    Help
};

// The rights that build the menus (when rights are checked).
enum MainMenuRight : long
{
    MainMenuRightNone = 0, // always built
    MainMenuRightEdit = 42,
    MainMenuRightPupil = 43,
    MainMenuRightTeacher = 44,
    MainMenuRightOperator = 45,
    MainMenuRightFinance = 46,
    MainMenuRightReport = 47,
    MainMenuRightReminders = 48,
    MainMenuRightSettings = 49,
    MainMenuRightAdministration = 50,
    MainMenuRightGroup = 52
};

enum MainMenuRow
{
    MainMenuItem,      // plain item
    MainMenuCheck,     // check item
    MainMenuSeparator, // separator, only after an item added since the last one
    MainMenuSubStart,  // submenu opens (id: the right that builds it)
    MainMenuSubEnd     // submenu closes
};

enum MainMenuCondition : unsigned
{
    MainMenuRights = 1,       // only with the right of the item's row (when rights are checked)
    MainMenuSecondEngine = 2, // only with the second engine library loaded
    MainMenuRightAlways = 4   // submenu: only with the right, even when rights are not checked
};

struct MainMenuEntry
{
    MainMenu menu;
    MainMenuRow row;
    long id; // the command's row in shell/MainCommandTable holds its caption
    unsigned condition;
};

struct MainMenuTitle
{
    MainMenu menu;
    const wchar_t* title; // shown translated
    long right;           // MainMenuRightNone: always built
};

struct MainMenuRules
{
    bool rightsControl = false;
    bool secondEngine = false;
    long statementsMode = 2;
    std::function<bool(long right)> hasRight;
};

const MainMenuTitle* MainMenuTitles(size_t& count);
const MainMenuEntry* MainMenuEntries(size_t& count);

// The menu's row of the title table.
const MainMenuTitle& FindMainMenuTitle(MainMenu menu);
// The menu on the bar, found by its title; nullptr when it was not built.
wxMenu* FindMainMenu(wxMenuBar* menuBar, MainMenu menu);

// Empties the menu bar (last menu first) and builds it again.
void BuildMainMenuBar(wxMenuBar* menuBar, const MainMenuRules& rules);
// "Plik/Zmiana bazy danych" reads "Powrót do bazy głównej" while an
// additional database is open.
void ShowDatabaseSwitchCaption(wxMenuBar* menuBar);

// Rules of the logged-in operator.
MainMenuRules SessionMenuRules();

// The label logged as the last menu command: the row's own label, else the
// menu path ("Menu górne- Plik/Zamknij" for CmdQuit); empty for an id that
// is in neither table.
wxString MainMenuLabel(long id);
} // namespace szk
