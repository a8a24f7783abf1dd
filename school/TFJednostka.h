// One school unit: its company data, the linked branch of the group tree,
// the governing body, the school register data and its four dates.
#pragma once
#include <wx/dialog.h>

class wxTextCtrl;

namespace szk
{
class MyDatePicker;
class TPDaneFirma;
class wxXmlComboBox;

class TFJednostka : public wxDialog
{
public:
    TFJednostka(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_DIALOG_STYLE);

    void SetCompanyKind(int kind);
    bool LoadUnit(long unitId);
    void SetBranch(long elementId);
    void SetGoverningBody(long companyDataId);

    // Validates, asks the kind of a change and sends the unit; false when
    // it was not saved.
    bool Save();
    bool Validate() override;
    // The transaction sent by the last Save.
    const wxString& GetSentCommand() const { return sentCommand; }

    long GetUnitId() const { return unitId; }
    long GetBranchId() const { return branchId; }
    TPDaneFirma* GetCompanyPage() const { return companyPage; }
    wxXmlComboBox* GetSchoolTypeCtrl() const { return schoolType; }
    MyDatePicker* GetDatePicker(int which) const { return dates[which]; }

private:
    void OnOk(wxCommandEvent& event);
    void ChooseBranch(wxCommandEvent& event);
    void ChooseGoverningBody(wxCommandEvent& event);
    bool AskEditType();
    wxString BuildLinks() const;

    long unitId = 0;
    // The change counter of the client as read; sent back with the save.
    wxString clientCounter;
    long companyDataId = 0;
    long branchId = 0;
    long governingBodyId = 0;
    int editKind = 0;
    wxString validFrom;
    wxString sentCommand;
    TPDaneFirma* companyPage;
    wxTextCtrl* branchText;
    wxTextCtrl* governingBodyText;
    wxXmlComboBox* schoolType;
    // Opening, closing, start and generation of the electronic register.
    MyDatePicker* dates[4];
};

// Shows the unit dialog (unit 0: a new one); true when it was saved.
bool OpenUnitRecord(wxWindow* parent, long unitId, bool readOnly);
} // namespace szk
