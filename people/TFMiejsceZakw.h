// One accommodation place: its company data, the linked element of the
// accommodation tree and its governing body.
#pragma once
#include <wx/dialog.h>

class wxTextCtrl;

namespace szk
{
class TPDaneFirma;

class TFMiejsceZakw : public wxDialog
{
public:
    TFMiejsceZakw(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  long style = wxDEFAULT_DIALOG_STYLE);

    void SetCompanyKind(int kind);
    bool LoadPlace(long clientId);
    void SetBranch(long elementId);
    void SetGoverningBody(long companyDataId);
    bool Validate() override;
    // Validates, asks the kind of a change and sends the place; false when
    // it was not saved.
    bool Save();

    long GetClientId() const { return clientId; }
    long GetBranchId() const { return branchId; }
    TPDaneFirma* GetCompanyPage() const { return companyPage; }
    const wxString& GetSentCommand() const { return sentCommand; }

private:
    void OnOk(wxCommandEvent& event);
    void OnChooseBranch(wxCommandEvent& event);
    void OnChooseGoverningBody(wxCommandEvent& event);

    long clientId = 0;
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
};

// Shows the place dialog (place 0: a new one); true when it was saved.
bool OpenAccommodationPlace(wxWindow* parent, long clientId, bool readOnly);
} // namespace szk
