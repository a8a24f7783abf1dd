// The enrolment of a new adult learner ("Nowy słuchacz"): a frame beside the
// main window with the enrolment and personal data, the contact data and
// remarks, the additional data, an alternative group and the deposited
// documents, saved as one person transaction. One learner record window is
// open at a time (LearnerRecordInstance.h); the frame destroys itself when
// it closes.
#pragma once
#include "forms/PersonPanelOwner.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>
#include <wx/frame.h>

class wxComboBox;
class wxXmlNode;
class wxNotebook;
class wxPanel;
class wxScrolledWindow;
class wxStaticBoxSizer;
class wxStaticText;

namespace szk
{
class TEngineQuery;
class TEngineRecordset;
class TFOsoba;
class TMarketingSurvey;
class TPCheckListaTypDokumentu;
class TPEmail;
class TPImgDokumenty;
class TPStudent;
class TPUczenZawod;
class TPUwagi;
struct WebEnrolmentImport;

// "Obsługa przesłanych przez kandydatów plików" (rights catalogue).
constexpr long RightCandidateFiles = 1798;

class TFUczenNowyCos : public wxFrame, public TPersonPanelOwner
{
public:
    TFUczenNowyCos(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX | wxRESIZE_BORDER);
    ~TFUczenNowyCos() override;

    // A web enrolment this window turns into a learner: kept with the save
    // (the engine tells the web site after its commit, and again later
    // while the site cannot be reached), its list told when the window
    // closes. Shows the window.
    void AttachWebEnrolment(const WebEnrolmentImport& import);
    bool IsWebImport() const { return webImport != nullptr; }

    // The marketing answers sent with a web enrolment (a table element whose
    // rows carry ID_PARAMETR), kept as a copy and saved with the new learner
    // without asking while any of them is an item of the group's survey.
    void SetMarketingForms(const wxXmlNode& table);
    // The files a candidate sent with a web enrolment (a table element keyed
    // by FILEID), shown in the documents panel and linked to the new learner
    // at saving; only for an operator holding RightCandidateFiles. The
    // panel is made with them (null before).
    void ShowWebFiles(const wxXmlNode& files, const wxString& name);
    TPImgDokumenty* GetAttachedDocuments() const { return attachedDocuments; }

    // True when a learner record window was open and is in front now.
    static bool FocusOpenInstance();
    // Every document type, nothing ticked; false when the list failed.
    bool PrepareDocumentList();
    // Fills the frame from an answer whose fields carry the engine's names.
    bool LoadFromAnswer(TEngineQuery& answer);
    void RefillFromPerson();
    void RefreshAfterPersonChange(TPOsoba& panel) override;

    // OK and the person-search key: checks, questions, the one transaction,
    // the deposits printout and closing.
    void SaveLearner();
    bool ValidatePanels();
    bool CheckDuplicates();
    bool AskSioFields();
    bool AskAdvertisingForm();
    bool AskEditType();
    wxString BuildPersonElement();
    wxString BuildAdditionalDataElement();
    wxString GetAdditionalDataAttributes();
    // The transaction as OK sends it, with the edit type as answered.
    wxString BuildTransaction();
    // ZAPIS_WWW of an imported web enrolment; empty otherwise.
    wxString WebEnrolmentElement() const;

    long GetClientId() const { return clientId; }
    int GetResultCode() const { return returnCode; }
    long GetAlternativeGroupId() const { return alternativeGroupId; }
    TPStudent* GetEnrolmentPanel() const { return enrolment; }
    TFOsoba* GetPersonPanel() const { return person; }
    TPUczenZawod* GetTradePanel() const { return trade; }
    wxNotebook* GetNotebook() const { return notebook; }
    // The controls of "Inne", its page made when asked for.
    TPEmail* GetEmailPanel() { return MakeOtherPage(), email; }
    TPUwagi* GetRemarksPanel() { return MakeOtherPage(), remarks; }
    TPCheckListaTypDokumentu* GetDocumentList() { return MakeOtherPage(), documents; }
    wxComboBox* GetIntakeList() { return MakeOtherPage(), intakeList; }
    wxStaticText* GetAlternativePath() { return MakeOtherPage(), alternativePath; }
    // The bound additional-data control of an engine field; null for others.
    wxWindow* FindField(const wxString& name) const;
    // "Inne" is made when first turned to or needed (the save, its checks,
    // an accessor); until then what was taken over for it is kept and shown
    // on it when made.
    void MakeOtherPage();
    bool IsOtherPageMade() const { return otherPageMade; }

    // After the enrolment panel's group choice: the planned end (under
    // "DataZakonczeniaAuto") and the trade panel of a trade-school group.
    void ShowGroupDependentFields();
    bool IsTradeSchoolGroup() const;
    void OnGroupChosen(wxCommandEvent& event);
    void ChooseAlternativeGroup(wxCommandEvent& event);
    // The chosen alternative group; its path shown when it can be read.
    void SetAlternativeGroup(long groupId);
    void OnIdCardChanged(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    // Called once the window has closed (its destruction pending).
    void SetClosedHandler(std::function<void()> handler) { closed = std::move(handler); }

private:
    struct Field;
    void CreateFields();
    void SetupControls();
    void BuildLayout();
    void MarkFields();
    void CopyAdditionalDataFromPerson();
    void ShowAdditionalData(const std::map<wxString, wxString>& values);
    wxStaticBoxSizer* BuildBox(const char* caption, int rows, int columns, const char* const* cells,
                               size_t count, bool rightLabels);

    wxNotebook* notebook = nullptr;
    wxScrolledWindow* basicPage = nullptr;
    wxScrolledWindow* otherPage = nullptr;
    TPStudent* enrolment = nullptr;
    TFOsoba* person = nullptr;
    wxStaticBoxSizer* tradeBox = nullptr;
    TPUczenZawod* trade = nullptr;
    wxPanel* contactPanel = nullptr;
    TPEmail* email = nullptr;
    TPUwagi* remarks = nullptr;
    wxPanel* additionalPanel = nullptr;
    wxStaticText* alternativePath = nullptr;
    wxComboBox* intakeList = nullptr;
    TPCheckListaTypDokumentu* documents = nullptr;
    TPImgDokumenty* attachedDocuments = nullptr;
    wxPanel* buttonPanel = nullptr;
    std::map<wxString, wxWindow*> fields;
    std::map<wxString, wxStaticText*> labels;

    long clientId = 0;
    int returnCode = wxID_CANCEL;
    int editType = 0;
    wxString editDate;
    long alternativeGroupId = 0;
    bool initialised = false;
    bool closing = false;
    std::unique_ptr<TMarketingSurvey> survey;
    std::unique_ptr<WebEnrolmentImport> webImport;
    wxString surveyAnswers;
    std::unique_ptr<wxXmlNode> marketingTable;
    std::unique_ptr<TEngineRecordset> marketingForms;
    bool otherPageMade = false;
    // What "Inne" shows once made: a taken-over person's e-mail and remarks,
    // the planned end of the group chosen and the additional data copied
    // from earlier records, in the order taken over.
    struct KeptValues
    {
        bool personTaken = false;
        wxString emailAddress, emailConsent, remarks;
        bool plannedEndSet = false;
        wxString plannedEnd;
        std::vector<std::map<wxString, wxString>> additionalData;
    };
    KeptValues kept;
    std::function<void()> closed;
};
} // namespace szk
