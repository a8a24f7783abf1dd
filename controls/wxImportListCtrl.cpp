/*
 * Runs import commands one at a time and shows each outcome as a row. ImportLine sends the
 * command, takes the answer's fields or the engine's error message, and hands them to
 * AddResultRow, which appends, shades and paints the row. With a log path the same three texts
 * then go to the import log.
 */
#include "controls/wxImportListCtrl.h"
#include "core/DllCom.h"
#include "core/LogRecords.h"
#include "core/TEngineQuery.h"

#include <algorithm>

namespace szk
{
wxImportListCtrl::wxImportListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                   long style, const wxValidator& validator, const wxString& name)
    : wxListCtrl(parent, id, pos, size, style | wxLC_REPORT, validator, name)
{
    // AddResultRow fills these columns by index, so their order must match it.
    AppendColumn(_("L.p."), wxLIST_FORMAT_LEFT, 50);
    AppendColumn(_("Osoba"), wxLIST_FORMAT_LEFT, 250);
    AppendColumn(_("Wynik"), wxLIST_FORMAT_LEFT, 50);
    AppendColumn(_("Opis"), wxLIST_FORMAT_LEFT, 600);
}

void wxImportListCtrl::AddResultRow(const wxString& person, const wxString& result,
                                    const wxString& description)
{
    // The count before insertion is the new row's zero-based index; the shown number is one
    // higher.
    const long row = InsertItem(GetItemCount(), wxString::Format("%ld", long(GetItemCount() + 1)));
    SetItem(row, 1, person);
    SetItem(row, 2, result);
    SetItem(row, 3, description);
    WidenToText(1, person);
    WidenToText(2, result);
    WidenToText(3, description);
    if (result != "OK")
        SetItemBackgroundColour(row, wxColour(255, 228, 228));
    EnsureVisible(row);
    // Painted at once, without running the event loop: no other event
    // (a button, a menu) can reach the window in the middle of a run.
    Refresh();
    Update();
}

void wxImportListCtrl::WidenToText(int column, const wxString& text)
{
    // Room for the cell's padding beside the text; a column never grows
    // past a screen's width.
    constexpr int kCellPadding = 16;
    constexpr int kWidest = 1200;
    if (text.empty())
        return;
    // A text 300 pixels wide asks for 316, which widens a 250 pixel column; one of 1300 is held at
    // 1200.
    const int width = std::min(kWidest, GetTextExtent(text).x + kCellPadding);
    if (width > GetColumnWidth(column))
        SetColumnWidth(column, width);
}

wxString wxImportListCtrl::GetCell(long row, int column) const
{
    return GetItemText(row, column);
}

void wxImportListCtrl::ImportLine(const wxString& command, long lineNumber, const wxString& logPath)
{
    TEngineQuery query;
    wxString person, result, description;
    if (query.ExecuteWrite(command, false))
    {
        person = query.GetField("DANE");
        result = query.GetField("WYNIK");
        description = query.GetField("OPIS");
    }
    else
    {
        // A failed command has no fields to read, so the person stays empty and this result, not
        // being "OK", gets the row shaded.
        result = _(L"BŁĄD");
        description = LastEngineMessage;
    }
    if (result != "OK")
        description = wxString::Format(_("Linia %ld: %s"), lineNumber, description);
    AddResultRow(person, result, description);
    if (logPath.empty())
        return;
    const auto quoted = [](wxString text)
    {
        // Inner quotes are doubled before the outer ones are added, so a "b" becomes "a ""b""".
        text.Replace("\"", "\"\"");
        return "\"" + text + "\"";
    };
    WriteImportLog(logPath, quoted(person), quoted(result), quoted(description), wxEmptyString);
}
} // namespace szk
