// The import window's list of refused lines: ordinal, line number, the
// engine's data, result and description, in the order the lines were sent.
#pragma once
#include <wx/listctrl.h>

namespace szk
{
class TabImportListCtrl : public wxListCtrl
{
public:
    TabImportListCtrl(wxWindow* parent, wxWindowID id = wxID_ANY);

    void AddResultRow(long lineNumber, const wxString& data, const wxString& result,
                      const wxString& description);
};
} // namespace szk
