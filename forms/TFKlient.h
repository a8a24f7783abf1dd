// The common record dialog of learners, wards, guardians and residents. A
// derived dialog builds its pages, creates the OK (wxID_OK) and cancel
// buttons, sets the panel pointers (and a default person kind) and calls
// InitPanels last. Everything done with data is here: loading a client and
// its person, validation, the duplicate searches, the correction-or-change
// question, the marketing survey of a new learner and the one person
// transaction; a record with data of its own adds them through the hooks.
#pragma once
#include "controls/TUnsavedInputGuard.h"
#include "forms/PersonPanelOwner.h"

#include <functional>
#include <memory>
#include <wx/dialog.h>

class wxBookCtrlBase;

namespace szk
{
class TEngineQuery;
class TEngineRecordset;
class TPEmail;
class TPOsoba;
class TPUczen;
class TPUwagi;
class TPZakladPracy;

// The marketing survey asked before a new learner is saved (when the system
// option "RejestracjaFormyReklamy" is on). Its window belongs to another
// subsystem, which installs a factory; without one nothing is asked.
class TMarketingSurvey
{
public:
    virtual ~TMarketingSurvey() = default;
    virtual bool Load(long groupId, long clientId) = 0;
    // The same with answers the opener already holds (rows carrying
    // ID_PARAMETR) ticked; saved as taken over unless confirmed.
    virtual bool LoadWithAnswers(long groupId, long clientId, TEngineRecordset& answers) = 0;
    virtual bool HasQuestions() const = 0;
    // Whether any item is ticked.
    virtual bool HasAnswers() const = 0;
    virtual int ShowModal() = 0;
    virtual wxString BuildSaveCommand() const = 0;
};
using MarketingSurveyFactory = std::unique_ptr<TMarketingSurvey> (*)(wxWindow* parent);
void SetMarketingSurveyFactory(MarketingSurveyFactory factory);
// Asks a new learner's survey of the group (under "RejestracjaFormyReklamy"
// and with a factory installed): created and loaded at the first call and
// kept in survey, shown while it has questions; false when the operator
// cancelled it, otherwise answers holds its saving element when it was shown.
// Ready answers of the opener (a table with rows) that tick any item of the
// group's survey are saved as they stand, without asking.
bool AskNewLearnerSurvey(wxWindow* parent, std::unique_ptr<TMarketingSurvey>& survey, long groupId,
                         long clientId, wxString& answers, TEngineRecordset* readyAnswers = nullptr);

// The transaction kind of a person kind ("" for a kind without one).
wxString PersonTransactionKind(int personKind);

class TFKlient : public wxDialog, public TPersonPanelOwner
{
public:
    TFKlient(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize);
    ~TFKlient() override;

    // Shown with what was loaded as its unchanged input: Cancel asks before
    // it drops anything typed since.
    int ShowModal() override;

    bool LoadClient(long clientId);
    // A new client of an existing person (its person-data id): the person
    // and the e-mail panels filled; false when the person cannot be read.
    bool LoadPerson(long personDataId);
    long GetClientId() const { return clientId; }
    void RefreshFromPerson();
    void RefreshAfterPersonChange(TPOsoba& panel) override;

    // The person transaction as it would be sent now; false when a question
    // was cancelled or the person kind has no transaction.
    bool BuildTransaction(wxString& transaction);

    TPUczen* GetPupilPanel() const { return pupilPanel; }
    TPOsoba* GetPersonPanel() const { return personPanel; }
    // The panels of a page made late are made when asked for.
    TPZakladPracy* GetWorkplacePanel();
    TPEmail* GetEmailPanel();
    TPUwagi* GetRemarksPanel();
    bool IsInitialised() const { return initialised; }
    // The page of the workplace, the e-mail and the remarks made (filled with
    // what was read), when the dialog makes it late and has not made it yet.
    void MakeLatePage();
    bool IsLatePageMade() const { return !makeLatePage; }

protected:
    void InitPanels();
    // The book's page of the workplace, the e-mail and the remarks is made
    // when first turned to or needed (the save, a panel asked for): make puts
    // its panels on it and sets their pointers. Until then what was read for
    // them is kept, and the page is filled with it when made.
    void MakePageWhenTurnedTo(wxBookCtrlBase* book, wxWindow* page, std::function<void()> make);
    // The body (a notebook) above "OK" and "Anuluj"; fitted and centred.
    void LayOutWithButtons(wxWindow* body);

    // The hooks of a record with data of its own; the defaults serve the
    // learner's panels. The client's own fields from its KLIENT_DANE answer
    // (a dialog without a learner panel).
    virtual bool LoadOwnData(const TEngineQuery& /*client*/) { return true; }
    // What is read after the person; by default nothing more.
    virtual bool LoadAfterPerson();
    // The client's attributes of KLIENT_NOWY and KLIENT_EDYTUJ.
    virtual wxString ClientAttributes() const;
    // The record's own checks, after the person's and before the duplicates.
    virtual bool ValidateOwnData();
    // The edit type of changed personal data; by default the question.
    virtual bool DecideEditType();
    // The commands after the client element.
    virtual wxString TrailingCommands() const;
    void SetEditType(int type, const wxString& date);

    TPUczen* pupilPanel = nullptr;
    TPOsoba* personPanel = nullptr;
    TPZakladPracy* workplacePanel = nullptr;
    TPEmail* emailPanel = nullptr;
    TPUwagi* remarksPanel = nullptr;
    int personKind = 0;

private:
    void OnOk(wxCommandEvent& event);
    void OnIdCardChanged(wxCommandEvent& event);
    bool ValidatePanels();
    bool CheckDuplicates();
    bool AskMarketingSurvey();
    wxString BuildPersonElement();
    // The client's and the person's data read into the panels.
    bool LoadClientPanels(long clientId);
    void SetRemarks(const wxString& text);

    long clientId = 0;
    long loadedPersonId = 0;
    // The change counter of the client as read; sent back with the save.
    wxString clientCounter;
    bool initialised = false;
    int editType = 0;
    wxString editDate;
    wxString surveyCommand;
    std::unique_ptr<TMarketingSurvey> survey;
    TUnsavedInputGuard unsavedInput{this};
    wxWindow* latePage = nullptr;
    std::function<void()> makeLatePage;
    // What the late page's panels show once made: the remarks and whether
    // the workplace and the e-mail are filled from the person read.
    wxString keptRemarks;
    bool personRead = false;
};
} // namespace szk
