// The main window's commands as one table: a row per command with its id,
// caption, help text, tool picture, accelerator, last-menu label and right.
// The menu bar (shell/MainMenuBar), the toolbar and the enabling are built
// from it. A row's handler is registered by the folder of its window
// (core/CommandRegistry; the shell's own commands by shell/ShellCommands);
// the main window records the command as the last one run (MainMenuLabel)
// and then runs it. A row without a handler is shown greyed.
#pragma once
#include "core/CommandIds.h"
#include <cstddef>
#include <functional>
#include <vector>

namespace szk
{
// A row's right: the command's own id, unless the row names another.
inline constexpr long MainCommandOwnRight = -1;
// A row that every operator may run.
inline constexpr long MainCommandNoRight = 0;

struct MainCommand
{
    CommandId id;
    const wchar_t* caption;               // menu caption, "&" before the mnemonic
    const wchar_t* toolLabel = nullptr;   // nullptr: the caption
    const wchar_t* help = nullptr;        // tool tip and status-bar help
    const char* icon = nullptr;           // art id of the tool picture
    const wchar_t* accelerator = nullptr; // e.g. L"Ctrl+S"
    const wchar_t* label = nullptr;       // last-menu label; nullptr: the menu path
    long right = MainCommandOwnRight;     // the right that allows it (see MainCommandRight)
};

const MainCommand* MainCommands(size_t& count);
// The right that allows the row's command; MainCommandNoRight: always allowed.
long MainCommandRight(const MainCommand& row);
// The row of an id; nullptr for an id that has none.
const MainCommand* FindMainCommand(long id);

// A separator of the toolbar layout.
constexpr long MainToolSeparator = 0;
// The toolbar in order, separators as MainToolSeparator.
const std::vector<long>& MainToolBarLayout();
// Tool ids of the toolbar that an operator gets, in order, without
// separators at the start or twice in a row; a tool with a right is left out
// when rights are checked and the right is not held.
std::vector<long> MainToolLayout(bool rightsControl, const std::function<bool(long)>& hasRight);
} // namespace szk
