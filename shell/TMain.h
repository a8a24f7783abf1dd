// The program's main window: side tree, side information panel above the
// notebook, toolbar, menu bar, status bar and the current record.
#pragma once
#include "commands/SideTreeDispatcher.h"
#include "shell/MainCommandTable.h"
#include "shell/PageHistory.h"
#include "shell/QuickMessagePopup.h"
#include "shell/TMainFrame.h"

class wxHtmlLinkEvent;
class wxHtmlWindow;
class wxSplitterWindow;
class wxPaintEvent;
class wxTreeEvent;

namespace szk
{
class SideTreeCommandEvent;
struct TMainElementOpener;
struct TMainRecordOpener;
class TTree_menu;
class wxHtmlWindow1;

// Height of the information panel above the pages that shows both lines of
// its caption page (never below 40 pixels); sets the panel's borders.
int TMainCaptionPanelHeight(wxHtmlWindow* panel);

class TMain : public TMainFrame
{
public:
    TMain(wxWindow* parent, wxWindowID id, const wxString& title = wxString(),
          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    bool InitAfterLogin(TLogin& login) override;
    void BuildToolBar(wxToolBar* toolbar) override;
    void BuildMenuBar(wxMenuBar* menuBar) override;
    void UpdateStatusBar();
    void ShowQuickMessage(const wxString& text) override;
    QuickMessagePopup& GetQuickMessagePopup() { return quickMessages; }
    SideTreeDispatcher& GetSideTreeDispatcher() { return sideTreeDispatcher; }

    // Builds the menu bar and the toolbar from the command table for the
    // logged-in operator and enables the commands that can run.
    void BuildCommandBars();
    // Whether the command has a handler: its row's own or one its folder
    // registered.
    static bool HasCommandHandler(long id);
    long GetCurrentRecord(CurrentRecord which) const override;
    void ShowRecordPage(RecordPage page, long id) override;
    void ShowGroupPageAgain() override;

    void ShowElementPage(ElementPage page, long id, bool hasChildren) override;
    void ShowSearchResult(const wxString& page, long branch, const wxString& caption, bool firstPage,
                          std::shared_ptr<PagedSearchResult> rows = nullptr) override;
    void ShowCashDesk(long desk, const wxString& description) override;
    void ShowArea(const wxString& caption, long branch) override;
    // A text shown over a record's or group's page in the first tab keeps
    // that page for "Powrót".
    void ShowHtml(const wxString& text) override;
    void ShowHtmlWithPrintVersion(const wxString& text, const wxString& printText,
                                  const PrinterSettings& settings) override;
    void ShowHtmlFramedFirst(const wxString& frame, const std::function<bool(wxString& text)>& fill) override;
    void RebuildCommandBars() override;
    // The Kestrio report's page (titled "_kestrio") is saved as its HTML or
    // as the report's data in CSV ("raport Kestrio (*.csv)"); any other page
    // as the frame saves it.
    void SavePage() override;
    void ShowAnotherDatabase() override;
    // The first tab, while it still shows the start page of the log-in, shows
    // it as it reads now (after a day's closing).
    void ShowStartPageAgain();
    // "Powrót": the page kept last, else from a record to the list of its kind.
    void GoBack();

    // Record openers: the record's page in the first tab, its side-tree
    // branch, its description in the side panel and the current record.
    void ShowPupil(long clientId);
    void ShowWard(long clientId);
    void ShowGuardian(long clientId);
    void ShowResident(long clientId);
    void ShowTeacher(long clientId);
    void ShowOperator(long operatorId);
    // The employer's page into the current page (not the first tab), the
    // employer's branch and description; the employer becomes current.
    void ShowEmployer(long clientId);
    // Openers by person (ID_OSOBA): its only record, or the one picked from
    // the list of its records.
    void ShowPupilByPerson(long personId);
    void ShowWardByPerson(long personId);
    // Element openers; hasChildren picks the branch of an element with
    // sub-elements.
    void ShowGroup(long categoryId, bool hasChildren);
    // "Przejdź do edycji" of a group's preview: the group's page.
    void ShowGroupFromPreview(long categoryId);
    void ShowKindergartenGroup(long categoryId, bool hasChildren);
    void ShowAccommodationUnit(long categoryId, bool hasChildren);
    void RefreshGroupPage();
    // Pages of the current record into the current page.
    void ShowClientPage(long clientId);
    void ShowGroupHistory();
    void ShowClientHistory();
    void ShowClientStatusHistory();
    // The certificates of a kind ("ZWYKLE", "ZUS", "WKU") issued to the pupil shown.
    void ShowCertificateHistory(const char* kind);
    void ShowTeacherHistory();
    void ShowOperatorHistory();
    void ShowEmployerHistory();
    // "Zmiana hasła" of the operator shown: the own password, or anybody's
    // for an administrator, after the logged-in operator's password again.
    void ChangeOperatorPassword(long operatorId);
    // After the question, the resident's data deleted; the side tree, the
    // side panel and the current page then show nothing.
    void DeleteResidentData(long clientId);
    // Runs the record operation a page link names; false when the link
    // names none.
    bool OpenLink(const wxString& address);

    static wxString MakeCaptionPage(const wxString& caption, const wxString& header);

    // "Pomoc" (tool 215): the help text of the template chosen in the side
    // tree in the help viewer (one, kept open and reused); nothing without one.
    void ShowTemplateHelp();
    static constexpr int HelpWindowId = 51546;

    TTree_menu* GetSideTree() const { return sideTree; }
    wxHtmlWindow1* GetSidePanel() const { return sidePanel; }
    wxHtmlWindow1* GetStartPage() const { return startPage; }

    long currentClientId = 0;
    long currentResidentId = 0;
    long clientUnitId = 0;
    long residentUnitId = 0;
    long currentTeacherId = 0;
    long currentCompanyId = 0;
    long currentOperatorId = 0;
    long clientAccountId = 0;
    long currentGroupId = 0;
    // How the current group's page was opened, for showing it again.
    const TMainElementOpener* currentElementOpener = nullptr;
    bool currentElementHasChildren = false;
    long sideTreePopupCommand = 0;
    long currentCashDeskId = 0;
    bool cashVeto = false;
    bool additionalDatabase = false;

    // Also forgets the records and the way back of the previous operator.
    void CloseSessionWindows() override;

protected:
    AuiWindow* GetPageInterface(wxWindow* pageWindow) override;

private:
    void SetupFrame();
    void DoLayout();
    // Binds every row of the command table that has a registered handler to
    // RunCommand.
    void BindCommands();
    // Records the command as the last one run, then runs its handler; a
    // command its guard refuses is neither recorded nor run.
    void RunCommand(long id);
    // A command is enabled when it has a handler and the operator's rights
    // allow it; the others are shown greyed.
    void EnableCommands();
    bool CommandAllowed(const MainCommand& row) const;
    void OnFirstStartPagePaint(wxPaintEvent& event);
    // Keeps what the first tab shows now for "Powrót".
    void KeepPageForBack();
    // KeepPageForBack when the first tab, about to take a text, still shows
    // the page a record opener put there; true when it kept it.
    bool KeepRecordPageForBack();
    // The first tab's page as the last record opener showed it.
    void NoteRecordPage();
    void OnSideTreeCommand(SideTreeCommandEvent& event);
    // The cash desk's nodes of another operator's branch open only for an
    // administrator.
    void OnSideTreeExpanding(wxTreeEvent& event);
    void OnSideTreeTemplateHelp(SideTreeCommandEvent& event);
    // The side menu widens to show its captions whole (up to a third of the
    // window); its width is kept in "/MainFrame/menu_boczne".
    void FitSideMenuToContent(SideTreeCommandEvent& event);
    void OnBranchShown(SideTreeCommandEvent& event);
    // A page of learners or groups makes the pupil's record dialog (and the
    // window of "Nowy" of pupils) ahead, a residents' page the resident's
    // dialog, the reports' branch the definable report's dialog, as far as
    // the operator may open them; none before the start page's first paint.
    void WantWindowsAheadFor(long branch);
    void SaveSideMenuWidth(int width);
    // A page shown with toolbar tools out of sight gets their room from the
    // side menu, which narrows down to its first width at most (not kept).
    void OnPageChanged(wxAuiNotebookEvent& event) override;
    void GiveCurrentPageItsWidth();
    void OnLinkClicked(wxHtmlLinkEvent& event);
    // The main window's own side-tree cases and those the folders registered.
    void RegisterSideTreeCases();

    void OpenRecord(const TMainRecordOpener& opener, long id);
    void OpenElement(const TMainElementOpener& opener, long id, bool hasChildren, bool keepForBack = true);
    void SelectFirstPageAsCurrent();
    void ShowInCurrentPage(const wxString& command);

    wxSplitterWindow* outerSplitter = nullptr;
    wxSplitterWindow* innerSplitter = nullptr;
    int sideMenuWidth = 169;
    TTree_menu* sideTree = nullptr;
    SideTreeDispatcher sideTreeDispatcher;
    QuickMessagePopup quickMessages;
    PageHistory pageHistory;
    wxString loginPageHtml;
    wxString recordPageHtml;
    wxHtmlWindow1* sidePanel = nullptr;
    wxHtmlWindow1* startPage = nullptr;
    bool startPagePainted = false;
    // Help text of the template selected in the side tree, and the one shown.
    long templateHelpId = 0;
    long shownHelpId = 0;
    wxString shownHelpHtml;
};
} // namespace szk
