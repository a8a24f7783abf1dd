// "Mieszkaniec": the record of one boarding-house resident (person kind 16):
// the place in the accommodation tree, the admission date, the personal
// data, the e-mail addresses, the remarks and the additional data of both
// guardians, the insurer and whom to notify. Loading the client and its
// person, the duplicate searches and the one transaction are the base
// dialog's; the place, the date and the additional data are this one's.
#pragma once
#include "forms/TFKlient.h"

#include <map>

class wxButton;
class wxCheckBox;
class wxNotebook;
class wxPanel;
class wxSizer;
class wxStaticText;
class wxTextCtrl;

namespace szk
{
class MainWindowHost;
class wxMaskedTextCtrl;

class TFMieszkaniec : public TFKlient
{
public:
    TFMieszkaniec(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
    ~TFMieszkaniec() override;

    bool LoadResident(long clientId) { return LoadClient(clientId); }
    // Place 0: none; an element that cannot be read changes nothing.
    void SetPlace(long id);
    long GetPlaceId() const { return placeId; }
    long GetAdditionalDataId() const { return additionalId; }

    wxNotebook* GetNotebook() const { return notebook; }
    wxButton* GetPlaceButton() const { return placeButton; }
    wxStaticText* GetPlaceLabel() const { return placeLabel; }
    wxCheckBox* GetCandidateBox() const { return candidate; }
    wxMaskedTextCtrl* GetAdmissionDate() const { return admissionDate; }
    wxPanel* GetAdditionalPanel() { return MakeLatePage(), additionalPanel; }
    // The bound control of an additional-data field, null when there is none.
    wxWindow* FindAdditionalField(const wxString& name) const;

protected:
    bool LoadOwnData(const TEngineQuery& client) override;
    bool LoadAfterPerson() override;
    wxString ClientAttributes() const override;
    bool ValidateOwnData() override;
    bool DecideEditType() override;
    wxString TrailingCommands() const override;

private:
    wxSizer* BuildGuardianBox(wxWindow* page, const wxString& caption, const char* prefix);
    wxSizer* BuildSingleBox(wxWindow* page, const wxString& caption, const char* name);
    void MarkRequiredFields();
    bool ValidatePlacement();
    bool LoadAdditionalData();
    void OnChoosePlace(wxCommandEvent& event);
    void OnCandidateClicked(wxCommandEvent& event);

    long placeId = 0;
    long additionalId = 0;
    int additionalStatus = 0;
    long additionalCounter = 0;
    int clientStatus = 0;
    wxString placeName;

    wxNotebook* notebook = nullptr;
    wxButton* placeButton = nullptr;
    wxStaticText* placeLabel = nullptr;
    wxTextCtrl* placePath = nullptr;
    wxCheckBox* candidate = nullptr;
    wxMaskedTextCtrl* admissionDate = nullptr;
    wxString loadedAdmission; // DATA1 as stored
    wxPanel* additionalPanel = nullptr;
    std::map<wxString, wxWindow*> additionalFields;
    // The additional data read, for the page made later.
    std::unique_ptr<TEngineQuery> additionalAnswer;
};

// A new resident; after OK the resident's page.
void NewResident(MainWindowHost& host);
// A new resident of the person of a pupil chosen in the full pupil chooser;
// after OK the resident's page.
void NewResidentFromPupil(MainWindowHost& host);
// The resident's record; after OK the resident's page again. Nothing is
// shown when the resident cannot be loaded.
void EditResident(MainWindowHost& host, long clientId);
// The resident's dialog for the parent is made ahead, hidden, at its next
// idle moment (as after one has closed).
void MakeResidentDialogAhead(wxWindow* parent);
} // namespace szk
