// "Oceny - dodatkowe dane": one pupil's certificate additional data in the
// form, checked on "Ok" and written into the pupil's row of the list.
#pragma once
#include <wx/dialog.h>

namespace szk
{
class TEngineRecordset;
class TPOcenyDodDane;

class TFOcenyDodDane : public wxDialog
{
public:
    TFOcenyDodDane(wxWindow* parent, wxWindowID id = wxID_ANY,
                   const wxString& title = _(L"Oceny - dodatkowe dane"),
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = wxDEFAULT_DIALOG_STYLE);

    // The rows positioned on the pupil's row, and the row type of the list.
    void SetData(TEngineRecordset& rows, int listType);
    // What "Ok" does before it closes: the checks, then the store; false
    // (the check's message shown) keeps the dialog open.
    bool Accept();

    TPOcenyDodDane* form;

private:
    void OnOk(wxCommandEvent& event);
};
} // namespace szk
