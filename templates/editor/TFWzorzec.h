// "Dane wzorca wydruku": the editor of one printout template, a frame beside
// the main window. Which pages it shows depends on the template's kind; the
// template and all its lists (groups, certificate subjects, school types,
// help text) are saved in one engine command.
#pragma once
#include "controls/FormWalkers.h"
#include "forms/templateprint/THelpText.h"
#include <functional>
#include <utility>
#include <vector>
#include <wx/arrstr.h>
#include <wx/frame.h>

class wxCheckBox;
class wxChoice;
class wxListBox;
class wxNotebook;
class wxStaticText;
class wxTextCtrl;
class wxToolBar;
class wxHtmlWindow;
class wxSizer;

namespace szk
{
class TEngineQuery;
class TPTemplateFieldList;
class TPTemplateSchoolTypes;
class TPWzorzecLstPrzedm;
class TRichEditField;
class wxMaskedTextCtrl;

class TFWzorzec : public wxFrame
{
public:
    enum ControlId
    {
        IdAddGroup = 1,
        IdDeleteGroup = 3,
        IdSaveToFile = 100,
        IdLoadFromFile = 101,
        IdPickOperator = 103,
        IdSaveCopy = 104,
        IdUserTemplate = 105,
        IdAllOperators = 106,
        IdTestPrint = 107,
        IdSave = 108
    };

    TFWzorzec(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
              long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER);
    ~TFWzorzec() override;

    // Once, right after construction: the kind and the caption of its place
    // in the kinds tree; removes what the kind does not use.
    void SetKind(int kind, const wxString& caption);
    // 0: a new template of the kind; otherwise the stored one. False after an
    // engine error (shown).
    bool Load(long templateId);
    // The template as the start of a new one (its ids forgotten).
    bool LoadAsCopy(long templateId);
    // Loads (as a copy when asked) and shows the window; on failure the
    // window destroys itself and nullptr is answered.
    TFWzorzec* LoadAndShow(long templateId, bool asCopy = false);
    // The checks before a save, the first failure shown.
    bool Validate() override;
    // Validates and writes; the list page is refreshed.
    bool Save();
    // Writes the template as a new one and goes on editing the same.
    bool SaveCopy();
    // The save command of what the window holds now.
    wxString BuildSaveCommand();

    long GetTemplateId() const { return templateId; }
    long GetGroupListId() const { return groupListId; }
    long GetSubjectListId() const { return subjectListId; }
    long GetHelpTextId() const { return help.textId; }
    int GetKind() const { return kind; }
    bool HasFieldsPage() const { return hasFields; }
    bool HasPageSetup() const { return hasPageSetup; }
    bool HasGroupsPage() const { return hasGroups; }
    bool HasSubjectLists() const { return hasSubjects; }
    wxNotebook* GetNotebook() const { return notebook; }
    wxTextCtrl* GetDescriptionCtrl() const { return descriptionText; }
    wxTextCtrl* GetTemplateTextCtrl() const { return templateText; }
    wxTextCtrl* GetFieldsCtrl() const { return fieldsText; }
    wxTextCtrl* GetConditionCtrl() const { return conditionText; }
    wxChoice* GetFormatChoice() const { return formatChoice; }
    // Null until "Grupy" is first turned to.
    wxListBox* GetGroupList() const { return groupList; }
    wxCheckBox* GetFinalCheck() const { return finalCheck; }
    // Its professions are put in when the list is first opened.
    wxChoice* GetProfessionChoice() const { return professionChoice; }
    wxCheckBox* GetHistoryCheck() const { return historyCheck; }
    wxCheckBox* GetUserTemplateCheck() const { return userTemplateCheck; }
    wxChoice* GetUserTemplateChoice() const { return userTemplateChoice; }
    // The page set-up's fields: null until "Strona" is first turned to.
    wxMaskedTextCtrl* GetCopiesCtrl() const { return copiesText; }
    wxMaskedTextCtrl* GetMarginCtrl(int which) const { return margins[which]; }
    wxChoice* GetPaperChoice() const { return paperChoice; }
    TPWzorzecLstPrzedm* GetSubjectList(int classType) const
    {
        return classType == 1 ? compulsory : supplementary;
    }
    TPTemplateSchoolTypes* GetSchoolTypes() const { return schoolTypes; }
    TRichEditField* GetHelpPanel() const { return helpPanel; }
    TPTemplateFieldList* GetFieldList() const { return fieldList; }
    wxHtmlWindow* GetSyntaxView() const { return syntaxView; }
    // Puts a field's text into the template text at its caret and shows it.
    void InsertIntoTemplate(const wxString& text);

    // The pupil a test printout runs for (the main window's current one).
    void SetTestRecordSource(std::function<long()> source) { testRecord = std::move(source); }

    // Adds a group by its id, as the add button does after the picker.
    bool AddGroup(long groupId);
    // What the file tools read into or write from: the template text on the
    // first page, the field definitions on any other.
    bool LoadTextFromFile(const wxString& path);
    bool SaveTextToFile(const wxString& path);
    wxString CurrentFileFilter() const;
    // The session's template list read again and the side trees told.
    static void ShowSavedInSession();

protected:
    // File dialogs, replaced by tests; empty when cancelled.
    virtual wxString AskOpenPath(const wxString& title, const wxString& filter);
    virtual wxString AskSavePath(const wxString& filter);

private:
    // Load without taking what the window shows as read (reading again after a refused save).
    bool ReadTemplate(long templateId);
    void BuildControls();
    wxWindow* BuildTextPage();
    wxWindow* BuildFieldsPage();
    // "Strona", "Grupy", "Lista przedmiotów" and "Ograniczenia typów" are made when
    // first turned to; until then what was read is kept and saved as read.
    void MakePageOnFirstTurn(wxWindow* page);
    void MakePageSetup();
    void MakeGroupsPage();
    // The groups' paths and ids the page lists, or those read while it is
    // not made.
    std::vector<std::pair<wxString, wxString>> CurrentGroups() const;
    wxWindow* BuildSubjectsPage();
    wxWindow* BuildSchoolTypesPage();
    wxWindow* BuildHelpPage();
    void SetPageDefaults();
    void SetGroup(long id);
    void SetOperator(long id);
    void LoadUserTemplates();
    void UpdateUserTemplateChoice();
    bool LoadPageSettings(const TEngineQuery& record);
    struct PageSetup
    {
        wxString margins[4];
        wxString copies;
        bool locked = false;
        int paper = 0;
    };
    // What the page shows, or what was read while it is not made.
    PageSetup CurrentPageSetup() const;
    void SetPageSetup(const PageSetup& values);
    bool LoadGroups();
    bool LoadSubjectLists();
    bool LoadHelp();
    // After a save: the ids of the lists and help text the engine stored.
    void ReadBackIds();
    // What the window shows, for the reload after a refused save.
    std::vector<TShownValue> ShownValues() const;
    int FormatCode() const;
    bool IsTextPageShown() const;
    wxString HelpSaveCommand();

    void OnSaveAndClose(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnSaveToFile(wxCommandEvent& event);
    void OnLoadFromFile(wxCommandEvent& event);
    void OnSaveCopy(wxCommandEvent& event);
    void OnTestPrint(wxCommandEvent& event);
    void OnPickOperator(wxCommandEvent& event);
    void OnAllOperators(wxCommandEvent& event);
    void OnUserTemplateToggled(wxCommandEvent& event);
    void OnAddGroup(wxCommandEvent& event);
    void OnDeleteGroup(wxCommandEvent& event);

    long templateId = 0;
    // The template's change counter as read, sent back with an edit.
    wxString changeCounter;
    long operatorId = 0;
    long groupId = 0;
    long groupListId = 0;
    long subjectListId = 0;
    int kind = 0;
    // A stored format the choice does not offer (a report's own layout,
    // 6): kept by a save until another format is chosen.
    int keptFormat = 0;
    wxString kindKey;
    bool hasFields = true;
    // Set by SetKind, which makes the pages.
    bool hasPageSetup = false;
    bool hasGroups = false;
    bool hasSubjects = false;
    bool serviceOperator = false;
    bool syntaxWritten = false;
    PageSetup pageSetupAsRead;
    std::vector<std::pair<wxString, wxString>> groupsAsRead;
    bool fieldsListed = false;
    THelpText help;
    std::function<long()> testRecord;
    wxArrayString userTemplateItems;
    wxArrayString professionItems;

    wxToolBar* toolbar = nullptr;
    wxChoice* formatChoice = nullptr;
    wxStaticText* sectionLabel = nullptr;
    wxTextCtrl* sectionText = nullptr;
    wxCheckBox* queryCheck = nullptr;
    wxStaticText* kindLabel = nullptr;
    wxStaticText* groupLabel = nullptr;
    wxStaticText* operatorLabel = nullptr;
    wxTextCtrl* descriptionText = nullptr;
    wxCheckBox* envelopeCheck = nullptr;
    wxCheckBox* finalCheck = nullptr;
    wxCheckBox* historyCheck = nullptr;
    wxWindow* professionPanel = nullptr;
    wxChoice* professionChoice = nullptr;
    wxNotebook* notebook = nullptr;
    wxWindow* textPage = nullptr;
    wxWindow* fieldsPage = nullptr;
    wxWindow* pageSetupPage = nullptr;
    wxWindow* groupsPage = nullptr;
    wxWindow* subjectsPage = nullptr;
    // The pages a kind may go without (the groups, the subject lists) are
    // made by SetKind before this one when the kind keeps them.
    wxWindow* schoolTypesPage = nullptr;
    wxCheckBox* userTemplateCheck = nullptr;
    wxChoice* userTemplateChoice = nullptr;
    wxTextCtrl* templateText = nullptr;
    TPTemplateFieldList* fieldList = nullptr;
    wxSizer* definitionsSizer = nullptr;
    wxHtmlWindow* syntaxView = nullptr;
    wxStaticText* conditionLabel = nullptr;
    wxTextCtrl* conditionText = nullptr;
    wxTextCtrl* fieldsText = nullptr;
    wxCheckBox* lockCheck = nullptr;
    wxMaskedTextCtrl* margins[4] = {};
    wxChoice* paperChoice = nullptr;
    wxMaskedTextCtrl* copiesText = nullptr;
    wxListBox* groupList = nullptr;
    TPWzorzecLstPrzedm* compulsory = nullptr;
    TPWzorzecLstPrzedm* supplementary = nullptr;
    TPTemplateSchoolTypes* schoolTypes = nullptr;
    TRichEditField* helpPanel = nullptr;
};
} // namespace szk
