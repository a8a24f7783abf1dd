// One operator's record: name, log-in identifier, administrator flag,
// rights profile, contact, location in the group tree, the pupil books and
// directions served, the forced password change and, for a new operator,
// the first password; saved in one write with both lists.
#pragma once
#include "controls/FormWalkers.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"

#include <wx/dialog.h>

#include <vector>

class wxButton;
class wxCheckBox;
class wxCheckListBox;
class wxChoice;
class wxListBox;
class wxNotebook;
class wxPanel;
class wxRadioBox;
class wxStaticText;
class wxTextCtrl;

namespace szk
{
class wxMaskedTextCtrl;

class TFOperator : public wxDialog
{
public:
    explicit TFOperator(wxWindow* parent);
    ~TFOperator() override;

    // Loads an existing operator; false (message shown) when it cannot be
    // read or may not be edited by the logged-in operator.
    bool Load(long operatorId);
    long GetOperatorId() const { return operatorId; }

    // Controls reached by the tests as a user reaches them.
    wxTextCtrl* firstName = nullptr;
    wxTextCtrl* lastName = nullptr;
    wxTextCtrl* userName = nullptr;
    wxCheckBox* administrator = nullptr;
    wxChoice* profile = nullptr;
    wxTextCtrl* email = nullptr;
    wxMaskedTextCtrl* phone = nullptr;
    wxButton* locationButton = nullptr;
    wxStaticText* locationLabel = nullptr;
    wxRadioBox* booksChoice = nullptr;
    wxCheckListBox* books = nullptr;
    wxRadioBox* directionsChoice = nullptr;
    wxPanel* directionsPanel = nullptr;
    wxButton* addDirection = nullptr;
    wxButton* removeDirection = nullptr;
    wxListBox* directions = nullptr;
    wxCheckBox* forceChange = nullptr;
    wxCheckBox* serviceOperator = nullptr;
    wxTextCtrl* password = nullptr;
    wxTextCtrl* passwordRepeat = nullptr;
    wxNotebook* notebook = nullptr;

    // The save's lists, as sent (for the tests of the commands).
    wxString BuildPupilBooksXml() const;
    wxString BuildServedDirectionsXml() const;
    // Adds a served element as the add button does after its picker.
    void AddDirection(long categoryId);
    void SetLocation(long categoryId);

private:
    void InitControls();
    void DoLayout();
    void FillRightsProfiles();
    void ApplyPageOptions();
    void RestrictForNonAdministrator();
    bool LoadPupilBooks();
    bool LoadServedDirections();
    bool Validate() override;
    bool ValidatePassword();
    void OpenIndividualRights();
    long SelectedProfileId() const;
    bool ProfileShowsIndividual() const;
    // The fields as shown, for the offer to read the operator again.
    std::vector<TShownValue> ShownValues() const;
    wxString ProfileAttribute() const;
    wxString ServiceAttribute() const;

    void OnOk(wxCommandEvent& event);
    void OnLocation(wxCommandEvent& event);
    void OnPupilBooksChoice(wxCommandEvent& event);
    void OnServedDirectionsChoice(wxCommandEvent& event);
    void OnAddDirection(wxCommandEvent& event);
    void OnRemoveDirection(wxCommandEvent& event);

    long operatorId = 0;
    long locationId = 0;
    long typeToWrite = 0;
    long loadedProfileId = 0;
    // The change counter of the operator as read; sent back with the save.
    wxString changeCounter;
    bool rightsControlNow = false;
    bool profilesGiven = false;
    std::vector<long> profileIds;
    TEngineQuery profileQuery;
    TEngineRecordset profileRows;
    std::vector<wxString> bookIds;
    std::vector<long> directionIds;
    long bookListId = 0;
    long directionListId = 0;
    wxWindow* booksPage = nullptr;
    bool booksPageRemoved = false;
    wxPanel* securityPage = nullptr;
    wxStaticText* profileLabel = nullptr;
};
} // namespace szk
