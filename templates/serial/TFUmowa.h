// A contract between a learner and an employer: two parties, the fixed
// particulars and the fields of the contract's field template; saved as an
// UMOWA record or, in the print variants, only printed.
#pragma once
#include "forms/templateprint/TTemplateFieldForm.h"
#include <wx/dialog.h>

class wxButton;
class wxFlexGridSizer;
class wxSizer;
class wxStaticBoxSizer;
class wxStaticText;

namespace szk
{
class wxXmlMaskedTextCtrl;
class wxXmlTextCtrl;

class TFUmowa : public wxDialog
{
public:
    // Command identifiers of its own buttons.
    enum
    {
        IdPrint = 1,
        IdChooseSecond = 2,
        IdChooseFirst = 3,
    };

    TFUmowa(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
            long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);

    void SetTemplate(const wxString& name);
    void SetTemplateVersion(const wxString& name, const wxString& version);
    // Reads the party (KLIENT_DANE); which is 1 or 2.
    void SetParty(int which, long clientId, bool showChoose);
    void SetPartyLabel(const wxString& text);
    void SetSecondPartyLabel(const wxString& text);
    void SetPartyKind(int which, int kind);
    // Reads a stored contract; false when it could not be read.
    bool Load(long contractId);

    void SetupMedicalReferral();
    void SetupSafetyStatement();
    void SetupOhpAgreement();
    void SetupReferralContract();
    void SetupPracticalClasses();

    long GetContractId() const { return contractId; }

    virtual void ChooseFirstParty();
    virtual void ChooseSecondParty();

private:
    bool CheckEntries();
    wxString BuildCommand(const wxString& action) const;
    void Save();
    void Print();
    void MakeSecondPartyEqual();
    void HidePrintParts(bool hideDates);
    void Refit();

    long firstPartyId = 0, secondPartyId = 0;
    int firstPartyKind = 2, secondPartyKind = 2;
    long contractId = 0;
    // The change counter of the contract as read; sent back with its save.
    wxString changeCounter;
    TTemplateFieldForm fieldForm;

    wxStaticBoxSizer* firstBox;
    wxStaticBoxSizer* secondBox;
    wxStaticText* firstName;
    wxStaticText* firstAddress;
    wxStaticText* secondName;
    wxStaticText* secondAddress;
    wxButton* chooseFirst;
    wxButton* chooseSecond;
    wxFlexGridSizer* datesGrid;
    wxSizer* descriptionRow;
    wxXmlMaskedTextCtrl* concluded;
    wxXmlTextCtrl* place;
    wxXmlMaskedTextCtrl* validFrom;
    wxXmlMaskedTextCtrl* validTo;
    wxXmlTextCtrl* description;
    wxButton* printButton;
    wxButton* saveButton;
    wxSizer* top;
};
} // namespace szk
