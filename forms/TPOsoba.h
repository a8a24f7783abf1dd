// Base of the personal-data panels: the derived panel creates and lays out
// its controls (from a table of cells, BuildLayout) and the base does the
// rest: field names, limits, masks and choice lists, loading a person
// (OSOBA_DANE), writing the person element (OSOBA_NOWA / OSOBA_EDYTUJ),
// telling whether it was changed, capitalisation, the contact consents, the
// border-crossing date of refugees, the PESEL checks, the duplicate-person
// searches and the validation with the marking of required fields.
#pragma once

#include "core/TEngineQuery.h"
#include <functional>

#include <map>
#include <vector>
#include <wx/panel.h>

class wxComboBox;
class wxStaticText;
class wxTextCtrl;

namespace szk
{
class TEngineRecordset;
class TPeselCtrl;
class wxMaskedTextCtrl;
class wxXmlBoolComboBox;
class wxXmlComboBox;

class TPOsoba : public wxPanel
{
public:
    // The uniqueness dialog's choices (the searches' results besides -1).
    enum SearchChoice
    {
        kCorrectEntry = 0,
        kGiveUpRecord = 1,
        kTakeOverStored = 2,
        kTakeOverEntered = 3,
    };

    TPOsoba(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
            const wxSize& size = wxDefaultSize);
    ~TPOsoba() override;

    virtual int SearchByPesel(bool force);
    virtual int SearchByIdCard(bool force);
    virtual int SearchByNameAndAddress();
    // The searches by PESEL, ID card and name with address in turn, each
    // only while the one before found nothing: the first choice, or -1.
    int SearchDuplicates();
    virtual void MarkRequiredFields();
    virtual void CapitaliseNames();

    void SetOwnerDialog(wxWindow* window) { ownerWindow = window; }
    wxWindow* GetOwnerDialog() const { return ownerWindow; }
    bool LoadPerson(long idOsoba, long idKlient);
    bool LoadPersonAsNew(long idOsoba);
    bool LoadFromAnswer(const TEngineQuery& answer);
    bool LoadPersonData(long idOsoba);
    wxString GetSaveElement() const;
    wxString GetPersonCommand(const wxString& extraAttributes) const;
    bool IsModified() const;
    // The e-mail texts the person command writes, in place of the loaded ones.
    void SetEmails(const wxString& email, const wxString& workEmail)
    {
        savedEmail = email;
        savedWorkEmail = workEmail;
    }
    void CapitaliseIfRequired();
    long GetPersonDataId() const { return personId; }
    TEngineQuery& GetPersonAnswer() { return personAnswer; }
    wxString GetAnswerField(const wxString& name) const { return personAnswer.GetField(name); }

    // PESEL
    bool IsPeselException();
    bool IsOnBlackList();
    bool ApplyPeselToFields();
    bool OnPeselEntered();
    // The number left in the PESEL field and not yet handled, handled now;
    // false when it was refused or the record given up.
    bool HandOverPendingPesel();

    // Validation
    bool ValidatePersonData();
    void CleanNameFields();
    bool HasPhoneNumber() const;

    // Telephones, consents and the refugees' border-crossing date.
    void UpdateConsentControls();
    void UpdateRefugeeFields();

    // The control of a field ("IMIE", "PESEL", ...); null when the panel has none.
    wxWindow* FindField(const wxString& field) const;
    int GetMode() const { return mode; }
    long GetLoadedPersonId() const { return loadedPersonId; }
    long GetClientId() const { return clientId; }
    int GetLastSearchChoice() const { return lastSearchChoice; }

    static const wxColour& RequiredColour();

protected:
    enum class Kind
    {
        Text,
        Masked,
        Date,
        Combo,
        YesNo,
        YesNoTyped, // a yes/no box the operator may also type into
        Pesel,
    };
    enum class Frame
    {
        None,
        Citizenship,
        PhoneConsent,
        SmsConsent,
    };
    // One caption-control pair of a derived panel's layout: group box,
    // row and pair (0-2) in the row; a pair without a field is empty.
    struct Cell
    {
        int group;
        int row;
        int pair;
        const char* caption;
        const char* field;
        Kind kind;
        int id;
        int width;
        int height;
        Frame frame;
        bool rightBorder;
    };
    struct Layout
    {
        const char* const* groups; // captions of the group boxes, top to bottom
        const int* rows;           // rows of each group
        size_t groupCount;
        const Cell* cells;
        size_t cellCount;
        wxSize citizenshipFrame;
        bool growColumn;
    };
    // Creates every frame, box, caption and control, lays them out, fills
    // the slots and runs FinishControls.
    void BuildLayout(const Layout& layout);
    // The personal-data panels, all laid out from one table of cells.
    enum class Panel
    {
        Full,     // TFOsoba
        Resident, // TPMieszOsoba: expiry dates of the documents, no border crossing
        Ward,     // TPWychOsoba: names, birth, telephones and addresses only
    };
    // That panel's rows of the table (the two address groups, boxes 2 and
    // 3, in every panel), its group boxes and frame sizes.
    static Layout PanelLayout(Panel panel);
    void FinishControls();

    // The duplicate search command as the resident's panel builds it.
    virtual wxString SearchHead() const;
    virtual wxString SearchTail() const;

private:
    void ApplyFieldSettings();
    // The attribute text of every bound control; a loaded choice that its
    // list cannot show is written as loaded while nothing else is chosen.
    wxString AttributeText() const;
    void KeepUnshownChoices(const TEngineQuery& answer);
    int RunSearch(const wxString& criteria, const wxString& info, long& foundId);
    void TakeOverFoundPerson(long foundId);
    // The read of a person the uniqueness search found: it names what was
    // typed (PESEL, identity card, name, birth day, address), by which
    // another kind's person is read.
    wxString FoundPersonRead(long foundId) const;
    bool LoadPersonRead(const wxString& command, long idOsoba);
    // What the operator's choice in the uniqueness dialog does to the panel;
    // rememberEntered keeps the other search keys after a take-over.
    void ApplySearchChoice(int choice, long found, bool keepChoice,
                           const std::function<void()>& rememberEntered);
    bool Fault(const wxString& message, const wxString& title, wxWindow* focus);
    bool IsPeselRequired() const;
    wxString EnteredText(const wxString& field) const;
    wxString ValueOf(const wxString& field) const;
    wxTextCtrl* TextField(const wxString& field) const;
    wxMaskedTextCtrl* MaskedField(const wxString& field) const;
    wxComboBox* ComboField(const wxString& field) const;
    wxXmlBoolComboBox* ConsentField(const wxString& field) const;
    void OnPhoneChanged(wxCommandEvent& event);
    void OnCitizenshipSelected(wxCommandEvent& event);
    void OnDocumentKindSelected(wxCommandEvent& event);

    std::map<wxString, wxWindow*> fields;
    std::map<wxString, long> unshownChoices;
    wxWindow* citizenshipFrame = nullptr;
    wxWindow* smsFrame = nullptr;
    wxWindow* phoneFrame = nullptr;
    wxStaticText* borderLabel = nullptr;
    TPeselCtrl* peselCtrl = nullptr;

    wxWindow* ownerWindow = nullptr;
    long personId = 0;
    long loadedPersonId = 0;
    long clientId = 0;
    wxString savedEmail, savedWorkEmail;
    wxString lastPesel, lastIdCard;
    wxString snapshot;
    int mode = 1;
    int lastSearchChoice = -1;
    bool searchesEnabled = false;
    bool loading = false;
    TEngineQuery personAnswer;
    // The change counter of the person a save writes over (counterPersonId),
    // read with its data or when the typed data were chosen to replace it.
    long counterPersonId = 0;
    wxString personCounter;
};
} // namespace szk
