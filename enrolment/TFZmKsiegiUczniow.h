// "Zmiana księgi uczniów": ticked learners of a group move into the register
// book of the symbol given; the engine renumbers them and keeps the numbers
// unique.
#pragma once
#include <wx/dialog.h>

class wxTextCtrl;

namespace szk
{
class TPWyborOsob;

class TFZmKsiegiUczniow : public wxDialog
{
public:
    TFZmKsiegiUczniow(wxWindow* parent, wxWindowID id, const wxString& title,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = wxDEFAULT_DIALOG_STYLE);

    void SetGroup(long groupId);
    bool CheckInput();

    wxTextCtrl* GetSymbolField() const { return symbolField; }
    TPWyborOsob* GetPersons() const { return persons; }

private:
    void OnOk(wxCommandEvent& event);

    wxTextCtrl* symbolField = nullptr;
    TPWyborOsob* persons = nullptr;
};
} // namespace szk
