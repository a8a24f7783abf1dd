// One SMS about one person: to the person, the father and the mother, each
// with the number and consent of the records; only those with both can be
// ticked. The engine reads the numbers again when it sends.
#pragma once
#include <vector>
#include <wx/dialog.h>

class wxCheckBox;
class wxStaticText;
class wxTextCtrl;

namespace szk
{
class TPSmsTresc;

class TFSms : public wxDialog
{
public:
    explicit TFSms(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    // A ward or a guardian (no parents' rows, the person's box captioned " ")
    // or a resident (the person's box captioned "Mieszkaniec").
    void ShowAsWard();
    void ShowAsResident();

    // False when the settings or the person cannot be read: not shown then.
    bool LoadPerson(long client);
    // Checks and sends; false leaves the dialog open.
    bool Send();

    wxCheckBox* GetPersonBox(int row) const { return rows[row].person; }
    wxTextCtrl* GetNumber(int row) const { return rows[row].number; }
    TPSmsTresc* GetText() const { return text; }

private:
    struct Row
    {
        wxCheckBox *person, *consent;
        wxTextCtrl* number;
        wxStaticText* caption;
        wxString element;
        bool hidden = false;
    };

    long clientId = 0;
    std::vector<Row> rows;
    TPSmsTresc* text;
};
} // namespace szk
