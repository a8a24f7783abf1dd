// The result list of bulk operations (imports, sending): one row per item
// with its running number, the person, the result and a description; a row
// whose result is not "OK" is shaded; a column widens to show its cells whole.
#pragma once
#include <wx/listctrl.h>

namespace szk
{
class wxImportListCtrl : public wxListCtrl
{
public:
    wxImportListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = wxLC_REPORT | wxLC_HRULES | wxLC_VRULES,
                     const wxValidator& validator = wxDefaultValidator,
                     const wxString& name = wxListCtrlNameStr);

    // Appends the row and repaints the list at once (no event loop runs).
    void AddResultRow(const wxString& person, const wxString& result, const wxString& description);
    wxString GetCell(long row, int column) const;
    // Sends one line of an import (an IMPORT command) and appends its outcome:
    // DANE, WYNIK and OPIS of the answer, a refused or failed line's
    // description led by its line number; with a log file name the outcome is
    // also kept as a log record (values quoted with doubled quotes).
    void ImportLine(const wxString& command, long lineNumber, const wxString& logPath = wxEmptyString);

private:
    // Widens the column to show the text whole (never narrows it).
    void WidenToText(int column, const wxString& text);
};
} // namespace szk
