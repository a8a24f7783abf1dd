// The main window's menu bar as one table, built filtered by rights.
#pragma once
#include <functional>
#include <wx/string.h>

class wxMenu;
class wxMenuBar;

namespace szk
{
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
    MainMenuRights = 1,       // only with the right of the item's id (when rights are checked)
    MainMenuSecondEngine = 2, // only with the second engine library loaded
    MainMenuRightAlways = 4   // submenu: only with the right, even when rights are not checked
};

struct MainMenuEntry
{
    int menu; // index into the table of menus
    MainMenuRow row;
    long id;
    const wchar_t* caption;
    unsigned condition;
};

struct MainMenuTitle
{
    const wchar_t* title;
    long right; // 0: always built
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

// Empties the menu bar (last menu first) and builds it again.
void BuildMainMenuBar(wxMenuBar* menuBar, const MainMenuRules& rules);

// Rules of the logged-in operator.
MainMenuRules SessionMenuRules();

// "Menu górne- Plik/Zamknij" for id 25; empty for an id that is not in the table.
wxString MainMenuLabel(long id);
} // namespace szk
