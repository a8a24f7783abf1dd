// "Dodanie wielu elementów do listy parametrów": one new value of a choice
// list per non-empty line, optionally replacing the list's values; the whole
// set is stored together or not at all.
#pragma once
#include <wx/dialog.h>

class wxCheckBox;
class wxTextCtrl;

namespace szk
{
class TFEdListWiele : public wxDialog
{
public:
    // Longest text kept of one line.
    static constexpr size_t MaxLineText = 100;

    TFEdListWiele(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  long style = wxDEFAULT_DIALOG_STYLE);

    // The list's group and its change counter as the list was read.
    void SetGroup(const wxString& code, const wxString& counter)
    {
        group = code;
        groupCounter = counter;
    }
    // The values the lines make, in line order.
    wxArrayString Values() const;
    // Checks and writes the values; false (the dialog stays) when nothing
    // was stored.
    bool Save();

    wxTextCtrl* GetLines() const { return lines; }
    wxCheckBox* GetReplace() const { return replace; }

private:
    wxString group, groupCounter;
    wxTextCtrl* lines = nullptr;
    wxCheckBox* replace = nullptr;
};
} // namespace szk
