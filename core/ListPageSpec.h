// A list page of the main window as a subsystem folder describes it: the
// engine command whose rows it lists, its columns, their captions and
// widths, and its titles. The shell builds the page from it
// (MainWindowHost::ShowListPage), so no folder below the shell needs the
// page's class.
#pragma once
#include <functional>
#include <wx/string.h>

namespace szk
{
struct ListPageSpec
{
    wxString caption;        // the notebook tab
    wxString title;          // the header line above the list
    wxString header;         // the header's text (with headerText)
    wxString command;        // the engine command, run in the background
    wxString columns;        // "NAME,NAME,..." in order
    wxString columnAliases;  // "FIELD:NAME,..." for fields shown under another name
    wxString columnCaptions; // "NAME:Caption,..."
    wxString columnWidths;   // "NAME:pixels,..."
    // The text of a cell from its column and value; none: the value.
    std::function<wxString(const wxString& column, const wxString& value)> cellFormatter;
    bool headerText = false;   // the header's text box shown
    bool widenToCells = false; // each column as wide as its longest cell
};
} // namespace szk
