// One word's declension: the nominative, which names the record and stays as
// it is once saved, and the five other cases.
#pragma once
#include <wx/dialog.h>

namespace szk
{
class wxXmlTextCtrl;

class TFOdmiana : public wxDialog
{
public:
    explicit TFOdmiana(wxWindow* parent);

    // Edits the saved declension of the nominative; false (its error shown)
    // when it cannot be read.
    bool LoadWord(const wxString& nominative);
    // Validates and saves; false leaves the dialog open.
    bool Save();

    const wxString& GetKey() const { return key; }
    wxXmlTextCtrl* GetField(int index) const { return fields[index]; }

private:
    bool Validate() override;
    void OnOk(wxCommandEvent& event);

    wxString key;
    // The record's change counter as read, sent with an edit.
    wxString counter;
    wxXmlTextCtrl* fields[6] = {};
};
} // namespace szk
