#include "shell/TMain.h"
#include "admin/TFHaslo.h"
#include "commands/SideTreeCommandEvent.h"
#include "commands/TTree_menu.h"
#include "controls/ListExports.h"
#include "controls/ParkedWindows.h"
#include "controls/SaveFileChoice.h"
#include "core/CommandRegistry.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/DllCom.h"
#include "core/EngineExecute.h"
#include "core/EngineLibrary.h"
#include "core/HelpViewerHook.h"
#include "core/LoadRecruitmentLists.h"
#include "core/LocalConfig.h"
#include "core/ModalInputLock.h"
#include "core/ProgramIcons.h"
#include "core/SessionLoad.h"
#include "core/SharedHelpers.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TOptions.h"
#include "core/TRights.h"
#include "core/TSessionOperator.h"
#include "core/TextHelpers.h"
#include "core/ThemeIconCache.h"
#include "enrolment/NewPupilOpeners.h"
#include "enrolment/PupilRecordOpeners.h"
#include "forms/TFOsobaWystapienia.h"
#include "forms/templateprint/THelpText.h"
#include "lists/AuiWindow.h"
#include "lists/PagedSearchResult.h"
#include "lists/TPAuiLista.h"
#include "people/TFMieszkaniec.h"
#include "reports/ControlReportOpeners.h"
#include "reports/DefinableReportOpener.h"
#include "shell/DelayedProgressDialog.h"
#include "shell/FolderRegistration.h"
#include "shell/MainMenuBar.h"
#include "shell/PostLoginInit.h"
#include "shell/StartupSequence.h"
#include "shell/TFZmianaHasla.h"
#include "shell/THtmlPrzeglad.h"
#include "shell/TLogin.h"
#include "shell/TPListWindow.h"
#include "shell/TodaysNotices.h"
#include "shell/wxHtmlWindow1.h"
#include <algorithm>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>
#include <wx/artprov.h>
#include <wx/aui/auibook.h>
#include <wx/config.h>
#include <wx/dcclient.h>
#include <wx/html/htmlcell.h>
#include <wx/html/htmlwin.h>
#include <wx/html/winpars.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// A tool picture from the toolkit's own set (32 x 32).
wxBitmap MakeToolBitmap(const wxString& art, const wxSize& size)
{
    wxBitmap bitmap = wxArtProvider::GetBitmap(art, wxART_TOOLBAR, size);
    if (bitmap.IsOk() && bitmap.GetSize() != size)
        bitmap = wxBitmap(bitmap.ConvertToImage().Rescale(size.x, size.y, wxIMAGE_QUALITY_HIGH));
    return bitmap.IsOk() ? bitmap : wxBitmap(size);
}

wxString ToolArt(const MainCommand& row)
{
    return row.icon ? wxString(row.icon) : wxString(wxART_EXECUTABLE_FILE);
}

// Every tool's picture, kept between runs while the icon theme is unchanged.
// Never freed: the bitmaps outlive the toolkit's shutdown otherwise.
const ThemeIconCache& ToolPictures()
{
    static const ThemeIconCache* const pictures = []
    {
        std::vector<wxString> arts;
        size_t count = 0;
        const MainCommand* rows = MainCommands(count);
        for (size_t i = 0; i < count; ++i)
            if (rows[i].icon)
                arts.push_back(ToolArt(rows[i]));
        return new ThemeIconCache(ThemeIconCache::DefaultPath(), ThemeIconCache::CurrentStamp(), arts,
                                  wxSize(32, 32), MakeToolBitmap);
    }();
    return *pictures;
}

wxBitmap ToolBitmap(const MainCommand& row)
{
    return ToolPictures().Get(ToolArt(row));
}

wxString ToolLabel(const MainCommand& row)
{
    wxString label = wxGetTranslation(row.toolLabel ? row.toolLabel : row.caption);
    label.Replace("&", "");
    return label;
}
// The side menu's width in a new installation.
constexpr int FirstSideMenuWidth = 169;
} // namespace SZK_LOCAL
} // namespace

bool TMain::HasCommandHandler(long id)
{
    const CommandRegistry& registry = MainCommandRegistry();
    return registry.FindMenuHandler(id) != nullptr && registry.IsAvailable(id);
}

void TMain::ShowRecordPage(RecordPage page, long id)
{
    switch (page)
    {
    case RecordPage::Pupil:
        ShowPupil(id);
        break;
    case RecordPage::Ward:
        ShowWard(id);
        break;
    case RecordPage::Guardian:
        ShowGuardian(id);
        break;
    case RecordPage::Resident:
        ShowResident(id);
        break;
    case RecordPage::Teacher:
        ShowTeacher(id);
        break;
    case RecordPage::Operator:
        ShowOperator(id);
        break;
    case RecordPage::Employer:
        ShowEmployer(id);
        break;
    }
}

void TMain::ShowElementPage(ElementPage page, long id, bool hasChildren)
{
    switch (page)
    {
    case ElementPage::Group:
        ShowGroup(id, hasChildren);
        break;
    case ElementPage::KindergartenGroup:
        ShowKindergartenGroup(id, hasChildren);
        break;
    case ElementPage::AccommodationUnit:
        ShowAccommodationUnit(id, hasChildren);
        break;
    }
}

void TMain::ShowGroupPageAgain()
{
    if (currentElementOpener && currentGroupId != 0)
        OpenElement(*currentElementOpener, currentGroupId, currentElementHasChildren, false);
}

long TMain::GetCurrentRecord(CurrentRecord which) const
{
    switch (which)
    {
    case CurrentRecord::Client:
        return currentClientId;
    case CurrentRecord::Resident:
        return currentResidentId;
    case CurrentRecord::Teacher:
        return currentTeacherId;
    case CurrentRecord::Operator:
        return currentOperatorId;
    case CurrentRecord::Group:
        return currentGroupId;
    case CurrentRecord::ClientAccount:
        return clientAccountId;
    case CurrentRecord::CashDesk:
        return currentCashDeskId;
    case CurrentRecord::Company:
        return currentCompanyId;
    }
    return 0;
}

TMain::TMain(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size)
    : TMainFrame(parent, id, title, pos, size, wxDEFAULT_FRAME_STYLE)
{
    StartParkingHiddenWindows();
    ModalInputLock::StartTracking();
    SetIcon(wxIcon());
    const wxBitmap icon = LoadProgramIcon("pics/avexon.png", 32);
    if (icon.IsOk())
    {
        wxIcon frameIcon;
        frameIcon.CopyFromBitmap(icon);
        SetIcon(frameIcon);
    }
    outerSplitter = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "splitter");
    innerSplitter = new wxSplitterWindow(outerSplitter, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                         wxSP_3DBORDER, "splitter");

    SetMenuBar(new wxMenuBar);
    CreateStatusBar(4, 0);
    wxToolBar* toolbar = CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT);
    toolbar->SetToolBitmapSize(wxSize(32, 32));
    toolbar->Realize();

    sideTree = new TTree_menu(outerSplitter, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxSUNKEN_BORDER | wxTR_HIDE_ROOT | wxTR_HAS_BUTTONS | wxTR_NO_LINES);
    sideTree->SetDispatcher(&sideTreeDispatcher);
    sidePanel = new wxHtmlWindow1(innerSplitter, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  wxHW_SCROLLBAR_AUTO, "htmlWindow");
    notebook = new wxAuiNotebook(innerSplitter, wxID_ANY);

    SetupFrame();
    DoLayout();

    startPage = new wxHtmlWindow1(notebook, MainPageWindowId, wxDefaultPosition, wxDefaultSize,
                                  wxHW_SCROLLBAR_AUTO, "htmlWindow");
    currentPage = startPage;
    notebook->AddPage(startPage, _(L"Główne"), true);
    startPage->SetOwnerFrame(this);
    startPage->Bind(wxEVT_PAINT, &TMain::OnFirstStartPagePaint, this);
    sidePanel->SetOwnerFrame(nullptr);

    BindEvents();
    BindCommands();
    pageHistory.onChange = [this](bool canGoBack) { EnableBackTool(canGoBack); };
    // The window is built while the log-in dialog waits: the tools' pictures
    // are read now, the bars after log-in.
    SZK_LOCAL::ToolPictures();
}

void TMain::SetupFrame()
{
    SetTitle(_(L"Vexon"));
    SetSize(800, 600);
    const int widths[4] = {-1, -1, -1, -1};
    GetStatusBar()->SetStatusWidths(4, widths);
    for (int i = 0; i < 4; ++i)
        SetStatusText(wxString(), i);
    outerSplitter->SetMinimumPaneSize(100);
    innerSplitter->SetMinimumPaneSize(30);
}

void TMain::DoLayout()
{
    innerSplitter->SplitHorizontally(sidePanel, notebook, TMainCaptionPanelHeight(sidePanel));
    if (wxConfigBase* config = wxConfigBase::Get(false))
        sideMenuWidth = std::max(
            100, static_cast<int>(config->ReadLong("/MainFrame/menu_boczne", SZK_LOCAL::FirstSideMenuWidth)));
    outerSplitter->SplitVertically(sideTree, innerSplitter, sideMenuWidth);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(outerSplitter, 1, wxEXPAND, 0);
    SetSizer(sizer);
    Layout();
    Centre(wxBOTH);
}

void TMain::BindCommands()
{
    RegisterFolderCommands();
    size_t count = 0;
    const MainCommand* rows = MainCommands(count);
    for (size_t i = 0; i < count; ++i)
        if (MainCommandRegistry().FindMenuHandler(rows[i].id))
            Bind(
                wxEVT_MENU, [this, id = rows[i].id](wxCommandEvent&) { RunCommand(id); }, rows[i].id);
    Bind(EVT_SIDE_TREE_COMMAND, &TMain::OnSideTreeCommand, this);
    sideTree->Bind(wxEVT_TREE_ITEM_EXPANDING, &TMain::OnSideTreeExpanding, this);
    Bind(EVT_SIDE_TREE_TEMPLATE_HELP, &TMain::OnSideTreeTemplateHelp, this);
    Bind(EVT_SIDE_TREE_BRANCH_SHOWN, &TMain::OnBranchShown, this);
    outerSplitter->Bind(wxEVT_SPLITTER_SASH_POS_CHANGED,
                        [this](wxSplitterEvent& event)
                        {
                            event.Skip();
                            sideMenuWidth = event.GetSashPosition();
                            SaveSideMenuWidth(sideMenuWidth);
                        });
    Bind(wxEVT_HTML_LINK_CLICKED, &TMain::OnLinkClicked, this, MainPageWindowId);
    RegisterSideTreeCases();
}

void TMain::RunCommand(long id)
{
    const CommandRegistry& registry = MainCommandRegistry();
    const CommandRegistry::Handler* handler = registry.FindMenuHandler(id);
    if (!handler)
        return;
    if (const CommandRegistry::Guard* guard = registry.FindMenuGuard(id); guard && !(*guard)(*this))
        return;
    SetLastMenuCommand(id, MainMenuLabel(id));
    (*handler)(*this);
}

AuiWindow* TMain::GetPageInterface(wxWindow* pageWindow)
{
    AuiWindow* page = TMainFrame::GetPageInterface(pageWindow);
    bool htmlPage = page != nullptr;
    if (!page)
        if (auto* list = dynamic_cast<TPListWindow*>(pageWindow))
            page = list;
    if (!page)
        if (auto* list = dynamic_cast<TPAuiLista*>(pageWindow))
            page = list;
    // Any other page the notebook shows (the template list among them).
    if (!page)
        page = dynamic_cast<AuiWindow*>(pageWindow);
    if (!page)
        return nullptr;
    // Only an HTML page can be cloned.
    if (GetToolBar() && GetToolBar()->FindById(CmdCloneWindow))
        GetToolBar()->EnableTool(CmdCloneWindow, htmlPage);
    if (GetMenuBar() && GetMenuBar()->FindItem(CmdCloneWindow))
        GetMenuBar()->Enable(CmdCloneWindow, htmlPage);
    return page;
}

void TMain::BuildToolBar(wxToolBar* toolbar)
{
    SetRightsControl(ReadBoolField(SystemOptions, "BezpKontrolaPraw"));
    toolbar->ClearTools();
    toolbar->SetToolBitmapSize(wxSize(32, 32));
    const auto has = [](long right) { return SessionHoldsRight(right); };
    for (long id : MainToolLayout(GetRightsControl(), has))
    {
        if (id == MainToolSeparator)
        {
            toolbar->AddSeparator();
            continue;
        }
        const MainCommand& row = *FindMainCommand(id);
        toolbar->AddTool(row.id, SZK_LOCAL::ToolLabel(row), SZK_LOCAL::ToolBitmap(row),
                         row.help ? wxGetTranslation(row.help) : wxString());
    }
}

void TMain::BuildMenuBar(wxMenuBar* menuBar)
{
    MainMenuRules rules = SessionMenuRules();
    SetRightsControl(rules.rightsControl);
    BuildMainMenuBar(menuBar, rules);
}

void TMain::BuildCommandBars()
{
    BuildMenuBar(GetMenuBar());
    BuildToolBar(GetToolBar());
    GetToolBar()->Realize();
    EnableCommands();
}

bool TMain::CommandAllowed(const MainCommand& row) const
{
    const long right = MainCommandRight(row);
    return HasCommandHandler(row.id) &&
           (!GetRightsControl() || right == MainCommandNoRight || SessionHoldsRight(right));
}

void TMain::EnableCommands()
{
    size_t count = 0;
    const MainCommand* rows = MainCommands(count);
    wxMenuBar* menuBar = GetMenuBar();
    wxToolBar* toolbar = GetToolBar();
    for (size_t i = 0; i < count; ++i)
    {
        const MainCommand& row = rows[i];
        const bool enabled = CommandAllowed(row);
        if (wxMenuItem* item = menuBar->FindItem(row.id); item && !item->IsSubMenu())
            item->Enable(enabled);
        if (toolbar->FindById(row.id))
            toolbar->EnableTool(row.id, enabled);
    }
    // "Pomoc" waits for a side-tree item with a help text.
    if (toolbar->FindById(CmdHelp))
        toolbar->EnableTool(CmdHelp, templateHelpId != 0);
}

void TMain::OnBranchShown(SideTreeCommandEvent& event)
{
    FitSideMenuToContent(event);
    WantWindowsAheadFor(event.GetCommandId());
}

void TMain::WantWindowsAheadFor(long branch)
{
    // Not before the window's first paint, which would wait for them, nor
    // with no operator logged in.
    if (!startPagePainted || SessionOperator.id == 0)
        return;
    const auto allowed = [this](long id)
    {
        const MainCommand* row = FindMainCommand(id);
        return row && CommandAllowed(*row);
    };
    static const long learnerBranches[] = {BranchPupil, BranchPupilOperations, BranchGroup,
                                           BranchGroupWithSubgroups};
    static const long residentBranches[] = {BranchResident, BranchResidentOperations,
                                            BranchAccommodationElement, BranchAccommodationRoom};
    if (std::find(std::begin(learnerBranches), std::end(learnerBranches), branch) !=
            std::end(learnerBranches) &&
        allowed(CmdPupilNew))
    {
        MakePupilRecordAhead(this);
        MakeNewLearnerWindowAhead(this);
    }
    if (std::find(std::begin(residentBranches), std::end(residentBranches), branch) !=
            std::end(residentBranches) &&
        allowed(CmdResidentNew))
        MakeResidentDialogAhead(this);
    if (branch == BranchReports && SideTreeDispatcher::IsAllowed(TreeDefinableReport))
        MakeDefinableReportAhead(this);
}

void TMain::OnFirstStartPagePaint(wxPaintEvent& event)
{
    event.Skip();
    startPage->Unbind(wxEVT_PAINT, &TMain::OnFirstStartPagePaint, this);
    startPagePainted = true;
    // The start's answers have been read: what the engine's thread made for
    // them and the window's thread freed goes back now, not at its next
    // command.
    CallAfter([] { MainEngineAdapter->ReturnWorkerFreedMemory(); });
    WantWindowsAheadFor(sideTree->GetShownBranchId());
}

void TMain::UpdateStatusBar()
{
    SetStatusText(SessionStatusText(), 1);
    SetStatusText(_(L"Data księgowania: ") + BookingDate, 2);
    SetStatusText(_(L"Rok szkolny: ") + FormatSchoolYear(SchoolYear), 3);
}

bool TMain::InitAfterLogin(TLogin& login)
{
    wxString message(L"Proszę czekać...");
    message.Pad(62 - message.length());
    // A log-in that takes longer than this shows its steps.
    DelayedProgressDialog progress(_(L"Inicjalizacja systemu, proszę czekać..."), message, 7,
                                   std::chrono::milliseconds(400));
    SessionProgress = &progress;
    struct Reset
    {
        ~Reset() { SessionProgress = nullptr; }
    } reset;

    if (!OpenSession(login.GetUserName()))
        return false;
    const wxString bookedAtLogIn = BookingDate;
    if (!StartupSequence(this))
        return false;
    SelectFirstPage();
    currentPage = startPage;
    TMainFrame::ShowHtml(login.GetSessionAnswer());
    loginPageHtml = startPage->GetHtml();
    // The day closed at start-up came after the log-in's page.
    if (BookingDate != bookedAtLogIn)
        ShowStartPageAgain();
    BuildCommandBars();
    // The bars now hold only the window's own menus and tools.
    savedToolCount = static_cast<int>(GetToolBar()->GetToolsCount());
    savedMenuCount = static_cast<int>(GetMenuBar()->GetMenuCount());
    UpdateStatusBar();
    sideTree->ShowBranch(0, 0);
    sidePanel->SetHtml("<html><body></body></html>");
    progress.Hide();
    return ForcePasswordChange();
}

void TMain::OnSideTreeExpanding(wxTreeEvent& event)
{
    const long id = sideTree->GetItemCommandId(event.GetItem());
    if ((id != TreeOperatorStatementsNode && id != TreeOperatorCashDeskNode) ||
        currentOperatorId == SessionOperator.id || SessionOperator.IsAdministrator())
    {
        event.Skip();
        return;
    }
    // Handled (not skipped), so that the tree sees the veto.
    event.Veto();
    wxMessageBox(_(L"Tylko Administrator może wykonywać operacje na kasie innego operatora"), _(L"Błąd"),
                 wxOK | wxICON_WARNING, this);
}

void TMain::ShowQuickMessage(const wxString& text)
{
    quickMessages.Show(text);
}

void TMain::OnSideTreeCommand(SideTreeCommandEvent& event)
{
    if (event.GetTarget() == SideTreeTarget::NewSelectedPage)
        NewHtmlPage(_(L"Okno"));
    else if (event.GetTarget() == SideTreeTarget::NewBackgroundPage)
    {
        auto* page = new wxHtmlWindow1(notebook, MainPageWindowId, wxDefaultPosition, wxDefaultSize,
                                       wxHW_SCROLLBAR_AUTO, "htmlWindow");
        notebook->AddPage(page, _(L"okno"), false);
        currentPage = page;
    }
    sideTreeDispatcher.Dispatch(event.GetCommandId());
}

void TMain::FitSideMenuToContent(SideTreeCommandEvent&)
{
    // The width alone: the height would measure the menu bar before it is shown.
    int clientWidth = 0;
    GetClientSize(&clientWidth, nullptr);
    // As wide as its captions while the pages keep a page's width (a third
    // of a narrow window).
    const int limit = std::max({sideMenuWidth, clientWidth / 3, clientWidth - 640});
    const int width = std::min(std::max(sideMenuWidth, sideTree->GetContentWidth()), limit);
    if (width != outerSplitter->GetSashPosition())
    {
        outerSplitter->SetSashPosition(width);
        SaveSideMenuWidth(width);
    }
    GiveCurrentPageItsWidth();
}

void TMain::OnPageChanged(wxAuiNotebookEvent&)
{
    GiveCurrentPageItsWidth();
}

void TMain::GiveCurrentPageItsWidth()
{
    const int selected = notebook->GetSelection();
    wxWindow* page = selected >= 0 ? notebook->GetPage(size_t(selected)) : nullptr;
    if (!page)
        return;
    // Lists and pages scroll their content; a toolbar's tools out of sight
    // cannot be reached.
    int missing = 0;
    const std::function<void(wxWindow*)> walk = [&](wxWindow* window)
    {
        if (auto* bar = dynamic_cast<wxToolBar*>(window); bar && !bar->HasFlag(wxTB_VERTICAL))
            missing = std::max(missing, bar->GetBestSize().x - bar->GetSize().x);
        for (wxWindow* child : window->GetChildren())
            if (!child->IsTopLevel())
                walk(child);
    };
    walk(page);
    const int sash = outerSplitter->GetSashPosition();
    const int width = std::max(std::min(sash, SZK_LOCAL::FirstSideMenuWidth), sash - missing);
    if (width < sash)
        outerSplitter->SetSashPosition(width);
}

void TMain::SaveSideMenuWidth(int width)
{
    wxConfigBase* config = wxConfigBase::Get(false);
    if (!config || LocalSettings.fixedWindow != 0 || width <= 0)
        return;
    config->Write("/MainFrame/menu_boczne", width);
}

void TMain::OnSideTreeTemplateHelp(SideTreeCommandEvent& event)
{
    templateHelpId = event.GetHelpTextId();
    if (GetToolBar() && GetToolBar()->FindById(CmdHelp))
        GetToolBar()->EnableTool(CmdHelp, event.GetHelpTextId() != 0);
}

void TMain::ShowTemplateHelp()
{
    if (templateHelpId == 0)
        return;
    // The viewer is found again by its name (the toolkit takes no window id
    // above 32767); a text shown before is not read again.
    if (templateHelpId != shownHelpId)
    {
        THelpText help;
        help.textId = templateHelpId;
        if (!help.LoadById())
            return;
        shownHelpId = templateHelpId;
        shownHelpHtml = help.GetHtml();
    }
    ShowHelpViewer(this, HelpWindowId, _(L"Pomoc"), shownHelpHtml);
}

void TMain::GoBack()
{
    if (pageHistory.Back())
        return;
    if (currentPage)
    {
        currentPage->RestorePage();
        currentPage->ForgetPage();
    }
    // From a record back to the list of its kind.
    static const long listBranchOf[][2] = {{BranchPupil, BranchPupilOperations},
                                           {BranchTeacher, BranchTeacherOperations},
                                           {BranchOperator, BranchOperatorOperations},
                                           {BranchWard, BranchWardOperations},
                                           {BranchGuardian, BranchGuardianOperations}};
    const long branch = sideTree->GetBranchId();
    for (const auto& pair : listBranchOf)
        if (pair[0] == branch)
            sideTree->ShowBranch(pair[1], 0);
    sidePanel->SetPage(MakeCaptionPage(wxString(), wxString()));
}

void TMain::CloseSessionWindows()
{
    TMainFrame::CloseSessionWindows();
    pageHistory.Clear();
    loginPageHtml.clear();
    recordPageHtml.clear();
    for (long* record :
         {&currentClientId, &currentResidentId, &clientUnitId, &residentUnitId, &currentTeacherId,
          &currentCompanyId, &currentOperatorId, &clientAccountId, &currentGroupId, &currentCashDeskId})
        *record = 0;
}

void TMain::KeepPageForBack()
{
    if (!startPage || startPage->GetHtml().empty())
        return;
    // The first tab, the side tree and the panel as they are now, with the
    // records the side tree's commands work on.
    const long records[] = {currentClientId,  currentResidentId, clientUnitId,      residentUnitId,
                            currentTeacherId, currentCompanyId,  currentOperatorId, clientAccountId,
                            currentGroupId,   currentCashDeskId};
    long* const fields[] = {&currentClientId,  &currentResidentId, &clientUnitId,      &residentUnitId,
                            &currentTeacherId, &currentCompanyId,  &currentOperatorId, &clientAccountId,
                            &currentGroupId,   &currentCashDeskId};
    std::vector<std::pair<long*, long>> state;
    for (size_t i = 0; i < std::size(fields); ++i)
        state.emplace_back(fields[i], records[i]);
    // One copy of the page for putting it back and for telling it is shown.
    const auto page = std::make_shared<const wxString>(startPage->GetHtml());
    const long branch = sideTree->GetShownBranchId();
    // The log-in's start page kept before a day's closing is read again when
    // it comes back.
    const bool loginPage = *page == loginPageHtml;
    pageHistory.Push(
        [this, state, page, recordPage = recordPageHtml, rows = startPage->GetPagedRows(),
         whole = startPage->GetWholeAhead(), panel = sidePanel->GetHtml(), branch,
         category = sideTree->GetCategoryId(), loginPage, booked = BookingDate]()
        {
            for (const auto& [field, value] : state)
                *field = value;
            SelectFirstPageAsCurrent();
            // A list read in pages goes on from the rows read by then.
            startPage->SetHtml(rows ? rows->Html() : *page);
            startPage->SetPagedRows(rows);
            // A page whose whole was still to come takes it when it comes.
            startPage->SetWholeAhead(whole);
            sideTree->ShowBranch(branch, category);
            sidePanel->SetPage(panel);
            recordPageHtml = recordPage;
            if (loginPage && BookingDate != booked)
            {
                loginPageHtml = startPage->GetHtml();
                ShowStartPageAgain();
            }
        },
        [this, page, branch]()
        {
            return currentPage == startPage && sideTree->GetShownBranchId() == branch &&
                   startPage->GetHtml() == *page;
        });
}

bool TMain::KeepRecordPageForBack()
{
    if (!startPage || currentPage != startPage || recordPageHtml.empty() ||
        startPage->GetHtml() != recordPageHtml)
        return false;
    KeepPageForBack();
    recordPageHtml.clear();
    return true;
}

void TMain::NoteRecordPage()
{
    recordPageHtml = startPage && currentPage == startPage ? startPage->GetHtml() : wxString();
}

void TMain::SavePage()
{
    auto* page = currentPage ? dynamic_cast<wxHtmlWindow*>(currentPage->GetWindow()) : nullptr;
    if (!page || page->GetOpenedPageTitle() != "_kestrio")
    {
        TMainFrame::SavePage();
        return;
    }
    const wxString path = AskSaveFilePath(this, _(L"plik HTML (*.html)|*.html|raport Kestrio (*.csv)|*.csv"));
    if (path.empty())
        return;
    if (path.Right(3) == "csv")
        WriteStringToFile(path, KestrioReportCsv());
    else
        WriteStringToFile(path, ListExportSpreadsheetPage(ExtractLinkText(currentPage->GetHtml())));
}

void TMain::ShowHtml(const wxString& text)
{
    KeepRecordPageForBack();
    TMainFrame::ShowHtml(text);
}

void TMain::ShowHtmlWithPrintVersion(const wxString& text, const wxString& printText,
                                     const PrinterSettings& settings)
{
    KeepRecordPageForBack();
    TMainFrame::ShowHtmlWithPrintVersion(text, printText, settings);
}

void TMain::ShowHtmlFramedFirst(const wxString& frame, const std::function<bool(wxString& text)>& fill)
{
    const wxString before = startPage ? startPage->GetHtml() : wxString();
    const bool kept = KeepRecordPageForBack();
    TMainFrame::ShowHtmlFramedFirst(frame, fill);
    // A fill that failed put the record's page back: nothing to go back to.
    if (kept && startPage && startPage->GetHtml() == before)
    {
        pageHistory.DropLatest();
        recordPageHtml = before;
    }
}

// ---- record openers, page links and the search commands ----

enum class TMainRecordField
{
    Client,     // current client with its unit and account
    ClientOnly, // current client, unit and account unchanged
    Resident,   // current resident with its unit and the account
    Teacher,
    Operator
};

struct TMainRecordOpener
{
    const wchar_t* pageCommand;
    const wchar_t* panelCommand;
    long branch;
    TMainRecordField field;
    bool arrears;
};

namespace
{
namespace SZK_LOCAL
{
const wchar_t TMainClientPage[] = L"<KLIENT_HDANE ID_KLIENT=\"%ld\"/>";
const wchar_t TMainClientPanel[] = L"<KLIENT_HDANE_P ID_KLIENT=\"%ld\"/>";

const TMainRecordOpener TMainPupilOpener{TMainClientPage, TMainClientPanel, BranchPupil,
                                         TMainRecordField::Client, true};
const TMainRecordOpener TMainWardOpener{TMainClientPage, TMainClientPanel, BranchWard,
                                        TMainRecordField::Client, true};
const TMainRecordOpener TMainGuardianOpener{TMainClientPage, TMainClientPanel, BranchGuardian,
                                            TMainRecordField::ClientOnly, false};
const TMainRecordOpener TMainResidentOpener{TMainClientPage, TMainClientPanel, BranchResident,
                                            TMainRecordField::Resident, false};
const TMainRecordOpener TMainTeacherOpener{TMainClientPage, TMainClientPanel, BranchTeacher,
                                           TMainRecordField::Teacher, false};
const TMainRecordOpener TMainOperatorOpener{L"<OPERATOR_HDANE ID_OPERATOR=\"%ld\"/>",
                                            L"<OPERATOR_HDANE_P ID_OPERATOR=\"%ld\"/>", BranchOperator,
                                            TMainRecordField::Operator, false};

// The HTML text of a page command; false after an engine error (shown).
bool FetchPage(const wxString& command, wxString& html)
{
    std::unique_ptr<wxXmlNode> answer;
    return EngineExecute(command, answer, html, true);
}

// The id of a link: the whole text after the first "=" as a decimal integer.
bool LinkId(const wxString& address, long& id)
{
    const int equals = address.Find('=');
    if (equals == wxNOT_FOUND)
        return false;
    const wxString text = address.Mid(equals + 1);
    if (text.empty())
        return false;
    for (size_t i = 0; i < text.length(); ++i)
        if (!(wxIsdigit(text[i]) || (i == 0 && text.length() > 1 && (text[i] == '-' || text[i] == '+'))))
            return false;
    return text.ToLong(&id);
}

} // namespace SZK_LOCAL
} // namespace

void TMain::ShowStartPageAgain()
{
    if (!startPage || loginPageHtml.empty() || startPage->GetHtml() != loginPageHtml)
        return;
    wxString html;
    if (!SZK_LOCAL::FetchPage("<STRONA_STARTOWA/>", html))
        return;
    startPage->SetHtml(html);
    loginPageHtml = startPage->GetHtml();
}

struct TMainElementOpener
{
    const wchar_t* pageCommand;
    const wchar_t* panelCommand;
    long branchWithChildren;
    long branchWithout;
};

namespace
{
namespace SZK_LOCAL
{
const TMainElementOpener TMainGroupOpener{L"<KATEGORIA_HDANE ID_KATEGORIA=\"%ld\"/>",
                                          L"<KATEGORIA_HDANE ID_KATEGORIA=\"%ld\" NR_SZABLONU=\"1\"/>",
                                          BranchGroupWithSubgroups, BranchGroup};
const TMainElementOpener TMainKindergartenOpener{
    L"<KATEGORIA_HDANE ID_KATEGORIA=\"%ld\"/>", L"<KATEGORIA_HDANE ID_KATEGORIA=\"%ld\" NR_SZABLONU=\"1\"/>",
    BranchKindergartenGroupWithSubgroups, BranchKindergartenGroup};
const TMainElementOpener TMainAccommodationOpener{
    L"<KATEGORIA_HDANE ID_KATEGORIA=\"%ld\" NR_SZABLONU=\"2\"/>",
    L"<KATEGORIA_HDANE ID_KATEGORIA=\"%ld\" NR_SZABLONU=\"3\"/>", BranchAccommodationElement,
    BranchAccommodationRoom};
} // namespace SZK_LOCAL
} // namespace

int TMainCaptionPanelHeight(wxHtmlWindow* panel)
{
    panel->SetBorders(4);
    // A caption laid out by the panel's own parser as its page would be,
    // without being shown: the panel gets its first page after log-in.
    int content = 0;
    if (wxHtmlWinParser* parser = panel->GetParser())
    {
        wxClientDC dc(panel);
        dc.SetMapMode(wxMM_TEXT);
        parser->SetDC(&dc);
        std::unique_ptr<wxHtmlContainerCell> page(
            static_cast<wxHtmlContainerCell*>(parser->Parse(TMain::MakeCaptionPage("Ag", "Ag"))));
        parser->SetDC(nullptr);
        if (page)
        {
            page->SetIndent(4, wxHTML_INDENT_ALL, wxHTML_UNITS_PIXELS);
            page->Layout(panel->GetClientSize().x);
            content = page->GetHeight();
        }
    }
    return std::max(40, content + 4);
}

wxString TMain::MakeCaptionPage(const wxString& caption, const wxString& header)
{
    wxString page =
        "<!doctype html public \"-//w3c//dtd html 4.0 transitional//en\"><html><head>   <meta "
        "http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\"></head><body "
        "text=\"#000000\" bgcolor=\"#EDEDDC\" link=\"#0000EE\" vlink=\"#551A8B\" alink=\"#FF0000\"><font "
        "color=\"#666666\"><font size=-1>NAGLOWEK</font></font><br><b><font color=\"#993300\"><font "
        "size=+1>OPIS</font></font></b></body></html>";
    page.Replace("NAGLOWEK", header);
    page.Replace("OPIS", caption);
    return page;
}

void TMain::SelectFirstPageAsCurrent()
{
    SelectFirstPage();
    if (notebook->GetPageCount() > 0)
        if (AuiWindow* page = GetPageInterface(notebook->GetPage(0)))
            currentPage = page;
}

void TMain::OpenRecord(const TMainRecordOpener& opener, long id)
{
    wxString html;
    if (!SZK_LOCAL::FetchPage(FormatCommand(opener.pageCommand, id), html))
        return;
    SelectFirstPageAsCurrent();
    if (!currentPage)
        return;
    KeepPageForBack();
    currentPage->SetHtml(html);
    NoteRecordPage();

    long unit = 0;
    switch (opener.field)
    {
    case TMainRecordField::Client:
        currentClientId = id;
        clientAccountId = GetClientCategoryAndAccount(id, &clientUnitId);
        unit = clientUnitId;
        break;
    case TMainRecordField::ClientOnly:
        currentClientId = id;
        break;
    case TMainRecordField::Resident:
        currentResidentId = id;
        clientAccountId = GetClientCategoryAndAccount(id, &residentUnitId);
        unit = residentUnitId;
        break;
    case TMainRecordField::Teacher:
        currentTeacherId = id;
        break;
    case TMainRecordField::Operator:
        currentCashDeskId = 0;
        currentOperatorId = id;
        break;
    }
    sideTree->ShowBranch(opener.branch, unit);
    wxString panel;
    if (SZK_LOCAL::FetchPage(FormatCommand(opener.panelCommand, id), panel))
        sidePanel->SetPage(panel);
    if (opener.arrears)
        WarnArrears(id, "PokazZalegloscDaneOsoby", clientAccountId);
}

void TMain::OpenElement(const TMainElementOpener& opener, long id, bool hasChildren, bool keepForBack)
{
    wxString html;
    if (!SZK_LOCAL::FetchPage(FormatCommand(opener.pageCommand, id), html))
        return;
    SelectFirstPageAsCurrent();
    if (!currentPage)
        return;
    if (keepForBack)
        KeepPageForBack();
    currentPage->SetHtml(html);
    NoteRecordPage();
    currentGroupId = id;
    currentElementOpener = &opener;
    currentElementHasChildren = hasChildren;
    sideTree->ShowBranch(hasChildren ? opener.branchWithChildren : opener.branchWithout, id);
    wxString panel;
    if (SZK_LOCAL::FetchPage(FormatCommand(opener.panelCommand, id), panel))
        sidePanel->SetPage(panel);
}

void TMain::ShowPupil(long clientId)
{
    OpenRecord(SZK_LOCAL::TMainPupilOpener, clientId);
    ShowPersonNotices(this, clientId);
}

void TMain::ShowWard(long clientId)
{
    OpenRecord(SZK_LOCAL::TMainWardOpener, clientId);
    ShowPersonNotices(this, clientId);
}

void TMain::ShowPupilByPerson(long personId)
{
    if (const long client = PickPersonOccurrence(this, personId))
        ShowPupil(client);
}

void TMain::ShowWardByPerson(long personId)
{
    if (const long client = PickPersonOccurrence(this, personId))
        ShowWard(client);
}

void TMain::ShowGuardian(long clientId)
{
    OpenRecord(SZK_LOCAL::TMainGuardianOpener, clientId);
    ShowPersonNotices(this, clientId);
}

void TMain::ShowResident(long clientId)
{
    OpenRecord(SZK_LOCAL::TMainResidentOpener, clientId);
    ShowPersonNotices(this, clientId);
}

void TMain::ShowTeacher(long clientId)
{
    OpenRecord(SZK_LOCAL::TMainTeacherOpener, clientId);
}

void TMain::ShowOperator(long operatorId)
{
    OpenRecord(SZK_LOCAL::TMainOperatorOpener, operatorId);
}

void TMain::ShowEmployer(long clientId)
{
    wxString html;
    if (!SZK_LOCAL::FetchPage(FormatCommand(SZK_LOCAL::TMainClientPage, clientId), html) || !currentPage)
        return;
    // From the list of the employer search "Powrót" returns to that list.
    if (sideTree->GetShownBranchId() == BranchEmployerOperations)
        KeepPageForBack();
    // A list page shown now gives the text to the first page.
    TMainFrame::ShowHtml(html);
    NoteRecordPage();
    sideTree->ShowBranch(BranchEmployer, 0);
    currentCompanyId = clientId;
    wxString panel;
    if (SZK_LOCAL::FetchPage(FormatCommand(SZK_LOCAL::TMainClientPanel, clientId), panel))
        sidePanel->SetPage(panel);
}

void TMain::ShowEmployerHistory()
{
    ShowInCurrentPage(
        FormatCommand("<HISTORIA_HLISTA TABELA=\"KLIENT\" ID_ELEMENT=\"%ld\"/>", currentCompanyId));
}

void TMain::ShowGroup(long categoryId, bool hasChildren)
{
    OpenElement(SZK_LOCAL::TMainGroupOpener, categoryId, hasChildren);
}

void TMain::ShowGroupFromPreview(long categoryId)
{
    // The branch of a group with sub-groups differs from a single group's.
    TEngineQuery query;
    TEngineRecordset children;
    bool hasChildren = false;
    if (query.Execute(FormatCommand("<KATEGORIA_LISTA WYZEJ=\"%ld\" PRZESTRZEN=\"GRUPA\"/>", categoryId)))
    {
        children.AttachQuery(query);
        hasChildren = children.GetRowCount() > 0;
    }
    ShowGroup(categoryId, hasChildren);
}

void TMain::ShowKindergartenGroup(long categoryId, bool hasChildren)
{
    OpenElement(SZK_LOCAL::TMainKindergartenOpener, categoryId, hasChildren);
}

void TMain::ShowAccommodationUnit(long categoryId, bool hasChildren)
{
    OpenElement(SZK_LOCAL::TMainAccommodationOpener, categoryId, hasChildren);
}

void TMain::ShowInCurrentPage(const wxString& command)
{
    wxString html;
    if (currentPage && SZK_LOCAL::FetchPage(command, html))
    {
        ShowHtml(html);
        SetStoredPageCommand(command);
    }
}

void TMain::RefreshGroupPage()
{
    ShowInCurrentPage(FormatCommand("<KATEGORIA_HDANE ID_KATEGORIA=\"%ld\" />", currentGroupId));
}

void TMain::ShowClientPage(long clientId)
{
    ShowInCurrentPage(FormatCommand(SZK_LOCAL::TMainClientPage, clientId));
}

void TMain::ShowGroupHistory()
{
    SetStoredPageCommand(FormatCommand(
        "<HISTORIA_HLISTA TABELA=\"GRUPA\" ID_ELEMENT=\"%ld\" NR_SZABLONU=\"3\"/>", currentGroupId));
    ShowInCurrentPage(GetStoredPageCommand());
}

void TMain::ShowClientHistory()
{
    ShowInCurrentPage(
        FormatCommand("<HISTORIA_HLISTA TABELA=\"KLIENT\" ID_ELEMENT=\"%ld\"/>", currentClientId));
}

void TMain::ShowClientStatusHistory()
{
    ShowInCurrentPage(FormatCommand(
        "<HISTORIA_HLISTA_DATA TABELA=\"KLIENT\" ID_ELEMENT=\"%ld\" TYP=\"Status\" STATUS=\"%d\"/>",
        currentClientId, 1));
}

void TMain::ShowCertificateHistory(const char* kind)
{
    ShowInCurrentPage(FormatCommand(
        "<HISTORIA_HLISTA TABELA=\"KLIENT*ZASW\" ID_ELEMENT=\"%ld\" OPIS_D=\"%s\" NR_SZABLONU=\"2\"/>",
        currentClientId, kind));
}

void TMain::ShowTeacherHistory()
{
    ShowInCurrentPage(
        FormatCommand("<HISTORIA_HLISTA TABELA=\"KLIENT\" ID_ELEMENT=\"%ld\"/>", currentTeacherId));
}

void TMain::ShowOperatorHistory()
{
    ShowInCurrentPage(
        FormatCommand("<HISTORIA_HLISTA TABELA=\"OPERATOR\" ID_ELEMENT=\"%ld\"/>", currentOperatorId));
}

void TMain::ChangeOperatorPassword(long operatorId)
{
    TEngineQuery query;
    if (operatorId == 0 || !query.Execute(FormatCommand("<OPERATOR_DANE ID_OPERATOR=\"%ld\"/>", operatorId)))
        return;
    if (query.GetFieldLong("STATUS") != 1)
    {
        wxMessageBox(_(L"Nie można zmieniać hasła operatora usuniętego"), _(L"Błąd"), wxOK | wxICON_WARNING,
                     this);
        return;
    }
    if (operatorId != SessionOperator.id && !SessionOperator.IsAdministrator())
    {
        wxMessageBox(_(L"Tylko Administrator może zmieniać hasło innego operatora"), _(L"Błąd"),
                     wxOK | wxICON_WARNING, this);
        return;
    }
    if (!TFHaslo::Confirm(SessionOperator.id))
        return;
    TFZmianaHasla dialog(this, wxID_ANY);
    dialog.SetOperator(operatorId);
    if (dialog.ShowModal() != wxID_OK)
        return;
    if (EngineExecuteWrite(FormatCommand("<OPERATOR_HASLO_ZMIEN ID_OPERATOR=\"%ld\" HASLO=\"%s\"/>",
                                         operatorId, EngineMd5Digest(dialog.GetNewPassword()))))
        wxMessageBox(_(L"Hasło zostało zmienione."), _("Informacja"), wxOK | wxICON_INFORMATION, this);
}

void TMain::DeleteResidentData(long clientId)
{
    if (clientId == 0 || wxMessageBox(_("Czy na pewno usunąć dane mieszkańca?"), _("Pytanie"),
                                      wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    if (!EngineExecuteWrite(FormatCommand("<TRANSAKCJA TYP=\"USUN_DANYCH_UCZNIOW\"><LISTA><KLIENT "
                                          "ID_KLIENT=\"%ld\"/></LISTA></TRANSAKCJA>",
                                          clientId)))
        return;
    sideTree->ShowBranch(0, 0);
    sidePanel->SetPage(MakeCaptionPage(wxString(), wxString()));
    if (currentPage)
        currentPage->Clear();
}

bool TMain::OpenLink(const wxString& address)
{
    const wxString name = address.BeforeFirst('?').Upper();
    long id = 0;
    if (!SZK_LOCAL::LinkId(address, id))
        return false;
    SetLastMenuCommand(id, "LINK/" + name);

    // A modal preview of a record page; result 1 asks for the record itself.
    const auto preview = [this](const wxString& command, void (TMain::*open)(long), long record)
    {
        wxString html;
        if (!SZK_LOCAL::FetchPage(command, html))
            return;
        THtmlPrzeglad dialog(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                             wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX);
        dialog.SetHtml(html);
        if (dialog.ShowModal() == 1 && open)
            (this->*open)(record);
    };

    struct LinkRow
    {
        const char* name;
        void (TMain::*open)(long);
        const wchar_t* previewCommand; // a preview in place of an opener
    };
    static const LinkRow links[] = {
        {"DANE_STUDENTA", &TMain::ShowPupil, nullptr},
        {"DANE_WYCHOWANKA", &TMain::ShowWard, nullptr},
        {"DANE_OPIEKUNA", &TMain::ShowGuardian, nullptr},
        {"DANE_MIESZKANIEC", &TMain::ShowResident, nullptr},
        {"DANE_NAUCZYCIELA", &TMain::ShowTeacher, nullptr},
        {"DANE_OPERATORA", &TMain::ShowOperator, nullptr},
        {"DANE_FIRMY", &TMain::ShowEmployer, nullptr},
        {"DANE_OSOBY", &TMain::ShowPupilByPerson, nullptr},
        {"DANE_OSOBY_WYCH", &TMain::ShowWardByPerson, nullptr},
        {"DANE_DEKRETU", nullptr, L"<DEKRET_HDANE ID_DEKRET=\"%ld\"/>"},
        {"STUDENT_PRZEGLAD", &TMain::ShowPupil, SZK_LOCAL::TMainClientPage},
        {"KLIENT_PRZEGLAD", &TMain::ShowPupil, SZK_LOCAL::TMainClientPage},
        {"MIESZKANIEC_PRZEGLAD", &TMain::ShowResident, SZK_LOCAL::TMainClientPage},
        {"GRUPA_PRZEGLAD", &TMain::ShowGroupFromPreview, L"<KATEGORIA_HDANE ID_KATEGORIA=\"%ld\"/>"},
    };
    for (const LinkRow& row : links)
    {
        if (name != row.name)
            continue;
        if (row.previewCommand)
            preview(FormatCommand(row.previewCommand, id), row.open, id);
        else
            (this->*row.open)(id);
        return true;
    }
    // Operations of the subsystem folders named by links of their pages.
    if (const CommandRegistry::LinkHandler* handler = MainCommandRegistry().FindLinkHandler(name))
    {
        (*handler)(*this, id);
        return true;
    }
    return false;
}

void TMain::OnLinkClicked(wxHtmlLinkEvent& event)
{
    // The page never loads the address itself.
    OpenLink(event.GetLinkInfo().GetHref());
}

void TMain::ShowSearchResult(const wxString& page, long branch, const wxString& caption, bool firstPage,
                             std::shared_ptr<PagedSearchResult> rows)
{
    if (firstPage)
    {
        SelectFirstPageAsCurrent();
        KeepPageForBack();
    }
    if (currentPage)
    {
        currentPage->SetHtml(page);
        if (auto* html = dynamic_cast<wxHtmlWindow1*>(currentPage->GetWindow()))
            html->SetPagedRows(std::move(rows));
    }
    sideTree->ShowBranch(branch, 0);
    sidePanel->SetPage(MakeCaptionPage(caption, wxString()));
}

void TMain::ShowCashDesk(long desk, const wxString& description)
{
    SelectFirstPageAsCurrent();
    if (!currentPage)
        return;
    KeepPageForBack();
    // The desk's state comes as a text shown over this page.
    recordPageHtml.clear();
    currentCashDeskId = desk;
    currentOperatorId = SessionOperator.id;
    sidePanel->SetPage(description.empty() ? MakeCaptionPage(_("Kasa"), wxString()) : description);
    sideTree->ShowBranch(BranchCashDesk, 0);
}

void TMain::ShowArea(const wxString& caption, long branch)
{
    SelectFirstPageAsCurrent();
    if (currentPage)
        currentPage->Clear();
    sidePanel->SetPage(MakeCaptionPage(caption, wxString()));
    sideTree->ShowBranch(branch, 0);
}

void TMain::ShowAnotherDatabase()
{
    // Nothing read from the database before may stay: its ids name other
    // records here.
    CloseSessionWindows();
    ReloadSessionLists();
    LoadDictionaries();
    LoadRecruitmentLists();
    UpdateStatusBar();
    ShowDatabaseSwitchCaption(GetMenuBar());
    ShowArea(wxString(), 0);
}

void TMain::RebuildCommandBars()
{
    BuildCommandBars();
    // The current page's own menus and tools stand after the window's again.
    savedToolCount = static_cast<int>(GetToolBar()->GetToolsCount());
    savedMenuCount = static_cast<int>(GetMenuBar()->GetMenuCount());
    if (currentPage)
    {
        currentPage->AddMenus(GetMenuBar());
        currentPage->AddTools(GetToolBar());
        GetToolBar()->Realize();
    }
    sideTree->RebuildBranch();
}

void TMain::RegisterSideTreeCases()
{
    static const struct
    {
        CommandId id;
        void (*run)(TMain& main);
    } cases[] = {
        {TreePupilOverview, [](TMain& m) { m.ShowPupil(m.currentClientId); }},
        {TreeWardOverview, [](TMain& m) { m.ShowWard(m.currentClientId); }},
        {TreeGuardianOverview, [](TMain& m) { m.ShowGuardian(m.currentClientId); }},
        {TreeResidentOverview, [](TMain& m) { m.ShowResident(m.currentResidentId); }},
        {TreeTeacherOverview, [](TMain& m) { m.ShowTeacher(m.currentTeacherId); }},
        {TreeOperatorOverview, [](TMain& m) { m.ShowOperator(m.currentOperatorId); }},
        {TreeGroupWithSubgroupsOverview, [](TMain& m) { m.ShowGroup(m.currentGroupId, true); }},
        {TreeKindergartenGroupWithSubgroupsOverview, [](TMain& m) { m.ShowGroup(m.currentGroupId, true); }},
        {TreeElementOverview, [](TMain& m) { m.ShowAccommodationUnit(m.currentGroupId, true); }},
        {TreeRoomOverview, [](TMain& m) { m.ShowAccommodationUnit(m.currentGroupId, false); }},
        {TreeGroupOverview, [](TMain& m) { m.RefreshGroupPage(); }},
        {TreeKindergartenGroupOverview, [](TMain& m) { m.RefreshGroupPage(); }},
        {TreeGroupHistory, [](TMain& m) { m.ShowGroupHistory(); }},
        {TreeGroupWithSubgroupsHistory, [](TMain& m) { m.ShowGroupHistory(); }},
        {TreeKindergartenGroupHistory, [](TMain& m) { m.ShowGroupHistory(); }},
        {TreeKindergartenGroupWithSubgroupsHistory, [](TMain& m) { m.ShowGroupHistory(); }},
        {TreePupilHistory, [](TMain& m) { m.ShowClientHistory(); }},
        {TreeWardHistory, [](TMain& m) { m.ShowClientHistory(); }},
        {TreeGuardianHistory, [](TMain& m) { m.ShowClientHistory(); }},
        {TreePupilStatusHistory, [](TMain& m) { m.ShowClientStatusHistory(); }},
        {TreeWardStatusHistory, [](TMain& m) { m.ShowClientStatusHistory(); }},
        {TreeGuardianStatusHistory, [](TMain& m) { m.ShowClientStatusHistory(); }},
        {TreePupilCertificateHistory, [](TMain& m) { m.ShowCertificateHistory("ZWYKLE"); }},
        {TreePupilCertificateHistoryZus, [](TMain& m) { m.ShowCertificateHistory("ZUS"); }},
        {TreePupilCertificateHistoryWku, [](TMain& m) { m.ShowCertificateHistory("WKU"); }},
        {TreeTeacherHistory, [](TMain& m) { m.ShowTeacherHistory(); }},
        {TreeOperatorHistory, [](TMain& m) { m.ShowOperatorHistory(); }},
        {TreeEmployerOverview, [](TMain& m) { m.ShowEmployer(m.currentCompanyId); }},
        {TreeEmployerHistory, [](TMain& m) { m.ShowEmployerHistory(); }},
        {TreeOperatorPasswordChange, [](TMain& m) { m.ChangeOperatorPassword(m.currentOperatorId); }},
        {TreeResidentDeleteData, [](TMain& m) { m.DeleteResidentData(m.currentResidentId); }},
    };
    for (const auto& row : cases)
        sideTreeDispatcher.SetCase(row.id, [this, run = row.run](long) { run(*this); });
    for (const auto& entry : MainCommandRegistry().GetSideTreeCases())
        if (MainCommandRegistry().IsAvailable(entry.first))
            sideTreeDispatcher.SetCase(entry.first,
                                       [this, &handler = entry.second](long) { handler(*this); });
    for (const auto& [id, note] : MainCommandRegistry().GetUnavailableNotes())
        sideTreeDispatcher.SetUnavailableNote(id, note);
    for (const auto& [items, handler] : MainCommandRegistry().GetTemplateHandlers())
        sideTreeDispatcher.SetTemplateHandler(SideTreeDispatcher::Classify(long(items) + 1).range,
                                              [this, &run = handler](long templateId)
                                              { run(*this, templateId); });
}
} // namespace szk
