// One school unit: its company data, the linked branch of the group tree,
// the governing body, the school register data and its four dates.
#pragma once
#include "forms/BranchRecordDialog.h"

namespace szk
{
class MyDatePicker;
class wxXmlComboBox;

class TFJednostka : public BranchRecordDialog
{
public:
    TFJednostka(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_DIALOG_STYLE);

    bool LoadUnit(long unitId);

    // Validates, asks the kind of a change and sends the unit; false when
    // it was not saved.
    bool Save() override;
    // Besides the branch, the school's type is required.
    bool Validate() override;

    long GetUnitId() const { return clientId; }
    wxXmlComboBox* GetSchoolTypeCtrl() const { return schoolType; }
    MyDatePicker* GetDatePicker(int which) const { return dates[which]; }

private:
    void ChooseBranch(wxCommandEvent& event);
    wxString BuildLinks() const;

    wxXmlComboBox* schoolType;
    // Opening, closing, start and generation of the electronic register.
    MyDatePicker* dates[4];
};

// Shows the unit dialog (unit 0: a new one); true when it was saved.
bool OpenUnitRecord(wxWindow* parent, long unitId, bool readOnly);
// Makes the dialog ahead for the list page once it idles shown.
void WantUnitRecordAhead(wxWindow* list);
} // namespace szk
