// The persons of a class register that already stand on another register
// of the period: why the register cannot be saved.
#pragma once
#include <wx/dialog.h>

namespace szk
{
class TEngineRecordset;
class wxXmlListCtrl;

class TFDziennikUnikalnosc : public wxDialog
{
public:
    TFDziennikUnikalnosc(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                         long style = wxDEFAULT_DIALOG_STYLE);

    // The check's answer (not owned; it outlives the dialog's showing).
    void ShowTable(TEngineRecordset* table);

private:
    wxXmlListCtrl* list;
};
} // namespace szk
