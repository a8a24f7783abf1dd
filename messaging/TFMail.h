// The recipients of an e-mail about one person: the person, the father and
// the mother, each with the address and consent of the records; only those
// with both can be ticked.
#pragma once
#include <vector>
#include <wx/dialog.h>

class wxCheckBox;
class wxStaticText;
class wxTextCtrl;

namespace szk
{
class TFMail : public wxDialog
{
public:
    explicit TFMail(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxDEFAULT_DIALOG_STYLE);

    // A ward (no parents' rows, the person's box captioned " ") or a
    // resident (the person's box captioned "Mieszkaniec").
    void ShowAsWard();
    void ShowAsResident();

    // False when the person cannot be read (the rows stay empty and closed).
    bool LoadPerson(long client);
    wxCheckBox* GetPersonBox(int row) const { return rows[row].person; }

private:
    struct Row
    {
        wxCheckBox *person, *consent;
        wxTextCtrl* address;
        wxStaticText* caption;
        wxString role, label;
        bool hidden = false;
    };
    void OnOk(wxCommandEvent& event);

    long clientId = 0;
    std::vector<Row> rows;
};
} // namespace szk
