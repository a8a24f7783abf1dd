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
    int menu; // index into the table of menus
    MainMenuRow row;
    long id; // the command's row in shell/MainCommandTable holds its caption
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

// The label logged as the last menu command: the row's own label, else the
// menu path ("Menu górne- Plik/Zamknij" for CmdQuit); empty for an id that
// is in neither table.
wxString MainMenuLabel(long id);
} // namespace szk
