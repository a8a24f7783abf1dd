// Other contractors with the NIP being saved: the user decides whether one
// more occurrence is added.
#pragma once
#include <wx/dialog.h>

namespace szk
{
class TEngineRecordset;
class wxXmlListCtrl;

class TFKontrahentWystapienia : public wxDialog
{
public:
    TFKontrahentWystapienia(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                            long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    // The rows stay the caller's and must outlive the dialog.
    void SetRows(TEngineRecordset* rows);
    wxXmlListCtrl* GetList() const { return list; }

private:
    void OnYes(wxCommandEvent& event);

    wxXmlListCtrl* list;
};
} // namespace szk
