// The main window's commands as one table: a row per command with its id,
// caption, help text, tool picture, accelerator, handler, last-menu label
// and right. The menu bar (shell/MainMenuBar), the toolbar and the enabling
// are built from it. A row's handler records the command as the last one
// run (MainMenuLabel) before its work; a row without a handler of its own
// runs the handler its subsystem folder registered (core/CommandRegistry),
// recorded by the main window; with neither, the command is shown greyed.
#pragma once
#include "core/CommandIds.h"
#include <cstddef>
#include <functional>
#include <vector>

class wxCommandEvent;

namespace szk
{
class TMain;

struct MainCommand
{
    CommandId id;
    const wchar_t* caption;                            // menu caption, "&" before the mnemonic
    const wchar_t* toolLabel = nullptr;                // nullptr: the caption
    const wchar_t* help = nullptr;                     // tool tip and status-bar help
    const char* icon = nullptr;                        // art id of the tool picture
    const wchar_t* accelerator = nullptr;              // e.g. L"Ctrl+S"
    void (TMain::*handler)(wxCommandEvent&) = nullptr; // nullptr: registered by a folder, or none
    const wchar_t* label = nullptr;                    // last-menu label; nullptr: the menu path
    long right = 0;                                    // the right that allows it; 0: always allowed
};

const MainCommand* MainCommands(size_t& count);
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
