// Every top-level window, when shown, is at least as big as its content: the
// size it was built with counts only when the content fits in it, otherwise
// it grows to its sizers' best size (cut to the display's work area, where
// its scrolled pages then scroll over all their controls) and to the width
// of its toolbars' tools; the columns of its report lists and grids are at
// least as wide as their captions. A window the user resized opens at that
// size next time (kept per window in the settings store).
#pragma once
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxGrid;
class wxTopLevelWindow;
class wxWindow;

namespace szk
{
// Installs the process-wide filter that fits each top-level window when it
// is shown, and the check marks drawn through the icon theme
// (controls/CheckMarkImages); once at start-up (again does nothing).
void InstallWindowFit();
// Whether the filter is installed (a window made ahead may fit itself).
bool IsWindowFitInstalled();
// Takes the filter away again (a test's windows after it open as built).
void RemoveWindowFit();
// The window keeps the place and size it gives itself (the main window
// restores its own); the filter leaves it alone.
void KeepOwnGeometry(const wxTopLevelWindow* window);
// Fits the window now (what the filter does when the window is shown).
void FitWindowToContent(wxTopLevelWindow* window);
// The columns of the report lists and grids inside the window at least as
// wide as their captions, as when it was shown (after a list is built anew).
void FitColumnsToCaptions(wxWindow* window);
// The grid's columns at least as wide as the widest line of their labels,
// and its label row as high as the most lines (after columns are built).
void FitGridColumnsToLabels(wxGrid* grid);
// The size the window's content asks for, its scrolled pages unrolled: what
// the window grows to, before the display's limit.
wxSize WindowContentSize(wxTopLevelWindow* window);
// The least size the window may take: its content with the scrolled pages
// at their own least size, cut to the display.
wxSize WindowLeastSize(wxTopLevelWindow* window);
// The display's work area the window is on.
wxRect WindowDisplayArea(const wxWindow* window);
// The settings key a window's kept size is stored under.
wxString WindowSizeKey(const wxTopLevelWindow* window);
} // namespace szk
