// Certificate of the "Laptop" promotion: the learner shown brought a person
// who enrols; the contract between the two is saved and its certificate,
// which the engine lays out, is kept for the opener to print.
#pragma once
#include <wx/dialog.h>

class wxStaticText;

namespace szk
{
class TFPromocjaLaptop : public wxDialog
{
public:
    TFPromocjaLaptop(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = wxDEFAULT_DIALOG_STYLE);

    bool SetBringingPerson(long clientId);
    const wxString& GetPrintoutHtml() const { return printoutHtml; }
    long GetEnrollingPerson() const { return enrollingId; }
    long GetContractId() const { return contractId; }

    // The person the chooser gave: refused when it is the bringing learner,
    // otherwise shown with the engine's data.
    void ChooseEnrollingPerson(long clientId);
    bool ValidatePersons();
    // "Ok": the check, then the save; true when the dialog may end.
    bool Confirm();
    // Saves the contract and fetches its certificate.
    virtual bool SaveAndPrint();

    wxStaticText* nameValue = nullptr;
    wxStaticText* addressValue = nullptr;
    wxStaticText* cardValue = nullptr;
    wxStaticText* peselValue = nullptr;

protected:
    bool SaveContract(const wxString& openingElement);

    long enrollingId = 0;
    long bringingId = 0;
    long contractId = 0;
    wxString printoutHtml;

private:
    void OnOk(wxCommandEvent& event);
    void OnChooseEnrollingPerson(wxCommandEvent& event);
};
} // namespace szk
