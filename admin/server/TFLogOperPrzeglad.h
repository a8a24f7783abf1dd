// Review of one operator's logged operations in a range of days: the rows
// are shown by the server-activity window.
#pragma once
#include <wx/dialog.h>

namespace szk
{
class TPWyborDat;
class TPWyborOperatora;

class TFLogOperPrzeglad : public wxDialog
{
public:
    TFLogOperPrzeglad(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = wxDEFAULT_DIALOG_STYLE);

    // The review command of the choices; empty (after a message) when they
    // are not complete.
    wxString ReviewCommand();
    bool OnOk();

    TPWyborOperatora* GetOperatorChooser() const { return chooser; }
    TPWyborDat* GetDates() const { return dates; }

private:
    TPWyborOperatora* chooser;
    TPWyborDat* dates;
};

void ShowOperationsLogReview(wxWindow* parent);
} // namespace szk
