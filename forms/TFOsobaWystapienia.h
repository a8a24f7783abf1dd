// "Lista wystąpień osoby": the client records (occurrences) of one person,
// one of which the operator picks.
#pragma once
#include <wx/dialog.h>

namespace szk
{
class TEngineRecordset;
class wxXmlListCtrl;

class TFOsobaWystapienia : public wxDialog
{
public:
    TFOsobaWystapienia(wxWindow* parent, wxWindowID id, const wxString& title = wxString(),
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    // Shows the caller's table (it must outlive the dialog's use) with its first row selected.
    void FillList(TEngineRecordset& table);
    // ID_KLIENT of the selected row, 0 when none.
    long GetSelectedId() const;

    wxXmlListCtrl* list = nullptr;
};

// The client record of a person to open: the only one at once, otherwise
// the one the operator picks from the list; 0 when none was chosen.
long PickPersonOccurrence(wxWindow* parent, long personId);
} // namespace szk
