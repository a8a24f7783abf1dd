// The next-contact date of one web enrolment or enquiry: an empty, unchanged
// or past date is refused; the date alone is saved on the record as read.
#pragma once

#include <wx/dialog.h>

class wxStaticText;

namespace szk
{
class wxXmlDatePickerCtrl;
struct WebHandlingKind;

class TWWW_DataNastKontakt : public wxDialog
{
public:
    TWWW_DataNastKontakt(wxWindow* parent, const WebHandlingKind& kind);

    // Reads the record's name, date and change counter; false (its error
    // shown) when it could not be read.
    bool Load(long id);
    // The date in the operator's format: as read, after OK as saved.
    wxString GetDate() const { return date; }

    wxXmlDatePickerCtrl* GetPicker() const { return picker; }
    wxStaticText* GetNameLabel() const { return nameLabel; }

private:
    bool Validate() override;
    void OnOk(wxCommandEvent& event);

    const WebHandlingKind& kind;
    long recordId = 0;
    wxString date;
    wxString counter;
    wxStaticText* nameLabel = nullptr;
    wxXmlDatePickerCtrl* picker = nullptr;
};
} // namespace szk
