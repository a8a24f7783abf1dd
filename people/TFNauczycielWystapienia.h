// "Lista wystąpień nauczyciela": the teacher records of one person, one of
// which the operator picks.
#pragma once
#include <wx/dialog.h>

namespace szk
{
class TEngineRecordset;
class wxXmlListCtrl;

class TFNauczycielWystapienia : public wxDialog
{
public:
    TFNauczycielWystapienia(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxString(),
                            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    // Shows the caller's table (it must outlive the dialog's use) with its
    // first row selected.
    void FillList(TEngineRecordset& table);
    // ID_KLIENT of the selected row, 0 when none.
    long GetSelectedId() const;
    wxXmlListCtrl* GetList() const { return list; }

private:
    wxXmlListCtrl* list = nullptr;
};

// The teacher record of a person to open: the only one at once, otherwise
// the one the operator picks; with none on the operator's served groups,
// the teacher added to one of them when the operator agrees; 0 when none.
long PickTeacherOccurrence(wxWindow* parent, long personId);
} // namespace szk
