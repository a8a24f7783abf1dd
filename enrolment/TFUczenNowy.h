// The simplified enrolment of a new learner ("Nowy uczeń"): the enrolment
// and personal-data panels, the workplace, e-mail and remarks, and the
// additional data on three more pages, saved as one person transaction.
#pragma once
#include "controls/TUnsavedInputGuard.h"
#include "forms/PersonPanelOwner.h"
#include <map>
#include <memory>
#include <wx/dialog.h>

class wxComboBox;
class wxNotebook;
class wxPanel;
class wxSizer;
class wxTextCtrl;

namespace szk
{
class TFOsoba;
class TMarketingSurvey;
class TPStudent;
class wxMaskedTextCtrl;
class wxXmlCheckBox;
class wxXmlComboBox;

class TFUczenNowy : public wxDialog, public TPersonPanelOwner
{
public:
    TFUczenNowy(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_DIALOG_STYLE);
    ~TFUczenNowy() override;

    // Shown with what was loaded as its unchanged input: Cancel asks before
    // it drops anything typed since.
    int ShowModal() override;

    // The saved client's id; 0 until the engine accepted the transaction.
    long GetClientId() const { return clientId; }
    void RefreshFromPerson();
    void RefreshAfterPersonChange(TPOsoba& panel) override;

    bool Validate() override;
    bool CheckDuplicates();
    bool AskMarketingSurvey();
    wxString BuildPersonElement();
    wxString BuildAdditionalDataCommand();
    wxString BuildAdditionalDataAttributes();
    // The whole transaction that OK sends.
    wxString BuildTransaction();
    void MarkEmailRequired();

    // The transaction head of a learner kind; "UCZEN" for any unknown kind.
    static wxString TransactionHead(int kind);
    // PRAKTYKA_OKRES of a length and the unit list's selection (0 weeks,
    // 1 months, other: none); empty without a length.
    static wxString PracticePeriod(const wxString& length, int unit);

    TPStudent* GetEnrolmentPanel() const { return enrolment; }
    TFOsoba* GetPersonPanel() const { return person; }
    wxNotebook* GetNotebook() const { return notebook; }
    wxTextCtrl* GetRemarks() const { return remarks; }
    wxMaskedTextCtrl* GetPeriodLength() const { return periodLength; }
    wxComboBox* GetPeriodUnit() const { return periodUnit; }
    // The bound control of an engine field on the pages after the first.
    wxWindow* FindField(const wxString& name) const;

    void OnOk(wxCommandEvent& event);
    void OnIdCardNumberChanged(wxCommandEvent& event);
    void OnPredefinedProfessionClicked(wxCommandEvent& event);

private:
    enum class Kind;
    struct FieldDef;
    struct BoxDef;
    wxWindow* CreateField(wxWindow* page, const FieldDef& field);
    wxSizer* BuildBox(wxWindow* page, const BoxDef& box);
    wxSizer* BuildPracticeBox(wxWindow* page);
    void SetupControls();
    void LayoutPages();

    wxNotebook* notebook = nullptr;
    wxPanel* pages[5] = {};
    wxSizer* pageSizers[5] = {};
    TPStudent* enrolment = nullptr;
    TFOsoba* person = nullptr;
    wxTextCtrl* remarks = nullptr;
    wxMaskedTextCtrl* periodLength = nullptr;
    wxComboBox* periodUnit = nullptr;
    wxXmlCheckBox* predefined = nullptr;
    wxXmlComboBox* profession = nullptr;
    std::map<wxString, wxWindow*> fields;
    std::map<wxString, wxString> lists; // field -> dictionary group
    std::map<wxString, wxString> masks; // field -> fixed mask
    long clientId = 0;
    wxString surveyCommand;
    std::unique_ptr<TMarketingSurvey> survey;
    bool initialised = false;
    bool closed = false; // a search's "give up the person" closed the form
    TUnsavedInputGuard unsavedInput{this};
};
} // namespace szk
