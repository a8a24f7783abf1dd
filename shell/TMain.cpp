#include "shell/TMain.h"
#include "commands/SideTreeCommandEvent.h"
#include "commands/TTree_menu.h"
#include "core/DatabaseStartup.h"
#include "core/Dictionaries.h"
#include "core/LocalConfig.h"
#include "core/ProgramIcons.h"
#include "core/TOptions.h"
#include "core/TRights.h"
#include "core/TSessionOperator.h"
#include "shell/AuiWindow.h"
#include "shell/MainMenuBar.h"
#include "shell/PostLoginInit.h"
#include "shell/TFOprogramie.h"
#include "shell/TLogin.h"
#include "shell/TPListWindow.h"
#include "shell/wxHtmlWindow1.h"
#include "shell/wxMyProgressDialog.h"
#include <wx/artprov.h>
#include <wx/aui/auibook.h>
#include <wx/html/htmlwin.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

namespace szk
{
namespace
{
const MainToolEntry TMainTools[] = {
    {202, L"Powrót", L"Powrót do poprzedniej strony", false},
    {205, L"Nowe okno", L"Nowe okno", true},
    {206, L"Klonuj okno", L"Klonuj okno", true},
    {0, nullptr, nullptr, false},
    {22, L"Zapisz", L"Zapisz zawartość głównego okna do pliku", true},
    {21, L"Drukuj", L"Drukuj zawartość głównego okna", true},
    {23, L"Otwórz w edytorze", L"Otwórz zawartość głównego okna w edytorze tekstu", true},
    {24, L"Otwórz w arkuszu", L"Otwórz zawartość głównego okna w arkuszu kalkulacyjnym", true},
    {0, nullptr, nullptr, false},
    {2, L"Uczeń", L"Operacje dotyczące uczniów", true},
    {8, L"Nauczyciel", L"Operacje dotyczące nauczycieli", true},
    {4, L"Operator", L"Operacje dotyczące operatorów", true},
    {11, L"Grupa", L"Operacje dotyczące grup", true},
    {0, nullptr, nullptr, false},
    {12, L"Raport", L"Wykonywanie raportów", true},
    {0, nullptr, nullptr, false},
    {13, L"KASA", L"Operacje finansowe", true},
    {0, nullptr, nullptr, false},
    {33, L"Przypomnienia", L"Przypomnienia", true},
    {31, L"Administracja", L"Operacje administracyjne", true},
    {215, L"Pomoc", L"Pomoc", false},
};

// Pictures of the tools, from the toolkit's own set (32 x 32).
wxBitmap TMainToolBitmap(long id)
{
    wxArtID art = wxART_EXECUTABLE_FILE;
    switch (id)
    {
    case 202:
        art = wxART_GO_BACK;
        break;
    case 205:
        art = wxART_NEW;
        break;
    case 206:
        art = wxART_COPY;
        break;
    case 22:
        art = wxART_FILE_SAVE;
        break;
    case 21:
        art = wxART_PRINT;
        break;
    case 23:
        art = wxART_NORMAL_FILE;
        break;
    case 24:
        art = wxART_REPORT_VIEW;
        break;
    case 2:
        art = wxART_HARDDISK;
        break;
    case 8:
        art = wxART_FOLDER;
        break;
    case 4:
        art = wxART_FIND;
        break;
    case 11:
        art = wxART_LIST_VIEW;
        break;
    case 12:
        art = wxART_FILE_OPEN;
        break;
    case 13:
        art = wxART_CDROM;
        break;
    case 33:
        art = wxART_TIP;
        break;
    case 31:
        art = wxART_EXECUTABLE_FILE;
        break;
    case 215:
        art = wxART_HELP;
        break;
    }
    wxBitmap bitmap = wxArtProvider::GetBitmap(art, wxART_TOOLBAR, wxSize(32, 32));
    if (bitmap.IsOk() && (bitmap.GetWidth() != 32 || bitmap.GetHeight() != 32))
        bitmap = wxBitmap(bitmap.ConvertToImage().Rescale(32, 32, wxIMAGE_QUALITY_HIGH));
    return bitmap.IsOk() ? bitmap : wxBitmap(32, 32);
}
} // namespace

const MainToolEntry* MainToolEntries(size_t& count)
{
    count = std::size(TMainTools);
    return TMainTools;
}

std::vector<long> MainToolLayout(bool rightsControl, const std::function<bool(long)>& hasRight)
{
    std::vector<long> layout;
    size_t counter = 0;
    size_t tools = 0;
    for (const MainToolEntry& tool : TMainTools)
    {
        if (tool.id == 0)
        {
            if (tools > counter)
            {
                layout.push_back(0);
                counter = ++tools;
            }
            continue;
        }
        if (tool.checked && rightsControl && !(hasRight && hasRight(tool.id)))
            continue;
        layout.push_back(tool.id);
        ++tools;
    }
    return layout;
}

const std::set<long>& TMain::WorkingCommands()
{
    static const std::set<long> working = {6,   69,  21,  25,  30,  204, 205, 206,
                                           207, 209, 210, 211, 212, 213, 202};
    return working;
}

TMain::TMain(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size)
    : TMainFrame(parent, id, title, pos, size, wxDEFAULT_FRAME_STYLE)
{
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

    sideTree =
        new TTree_menu(outerSplitter, 38, wxDefaultPosition, wxDefaultSize, wxSUNKEN_BORDER | wxTR_HIDE_ROOT);
    sideTree->SetDispatcher(&sideTreeDispatcher);
    sidePanel = new wxHtmlWindow1(innerSplitter, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  wxHW_SCROLLBAR_AUTO, "htmlWindow");
    notebook = new wxAuiNotebook(innerSplitter, 201);

    SetupFrame();
    DoLayout();

    startPage =
        new wxHtmlWindow1(notebook, 200, wxDefaultPosition, wxDefaultSize, wxHW_SCROLLBAR_AUTO, "htmlWindow");
    currentPage = startPage;
    notebook->AddPage(startPage, _(L"Główne"), true);
    startPage->SetOwnerFrame(this);
    sidePanel->SetOwnerFrame(nullptr);

    BindEvents();
    BindCommands();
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
    innerSplitter->SplitHorizontally(sidePanel, notebook, 40);
    outerSplitter->SplitVertically(sideTree, innerSplitter, 169);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(outerSplitter, 1, wxEXPAND, 0);
    SetSizer(sizer);
    Layout();
    Centre(wxBOTH);
}

void TMain::BindCommands()
{
    Bind(wxEVT_MENU, &TMainFrame::OnRelogin, this, 6);
    Bind(wxEVT_MENU, &TMainFrame::OnControlLogin, this, 69);
    Bind(wxEVT_MENU, &TMainFrame::OnQuit, this, 25);
    Bind(wxEVT_MENU, &TMainFrame::OnNewWindow, this, 205);
    Bind(wxEVT_MENU, &TMainFrame::OnCloneWindow, this, 206);
    Bind(wxEVT_MENU, &TMainFrame::OnCloseWindow, this, 207);
    Bind(wxEVT_MENU, &TMainFrame::OnCopy, this, 209);
    Bind(wxEVT_MENU, &TMainFrame::OnCopyAll, this, 210);
    Bind(wxEVT_MENU, &TMainFrame::OnSelectAll, this, 213);
    Bind(wxEVT_MENU, &TMainFrame::OnSelectWord, this, 211);
    Bind(wxEVT_MENU, &TMainFrame::OnSelectLine, this, 212);
    Bind(wxEVT_MENU, &TMainFrame::OnPrint, this, 21);
    Bind(wxEVT_MENU, &TMainFrame::OnSave, this, 22);
    Bind(wxEVT_MENU, &TMainFrame::OnOpenInSpreadsheet, this, 24);
    Bind(wxEVT_MENU, &TMain::OnStatementsMode, this, 204);
    Bind(wxEVT_MENU, &TMain::OnDayClosing, this, 30);
    Bind(wxEVT_MENU, &TMain::OnBack, this, 202);
    Bind(wxEVT_MENU, &TMain::OnAbout, this, 35);
    Bind(EVT_SIDE_TREE_COMMAND, &TMain::OnSideTreeCommand, this);
    Bind(EVT_SIDE_TREE_TEMPLATE_HELP, &TMain::OnSideTreeTemplateHelp, this);
}

AuiWindow* TMain::GetPageInterface(wxWindow* pageWindow)
{
    AuiWindow* page = TMainFrame::GetPageInterface(pageWindow);
    bool htmlPage = page != nullptr;
    if (!page)
        if (auto* list = dynamic_cast<TPListWindow*>(pageWindow))
            page = list;
    if (!page)
        return nullptr;
    // Only an HTML page can be cloned.
    if (GetToolBar() && GetToolBar()->FindById(206))
        GetToolBar()->EnableTool(206, htmlPage);
    if (GetMenuBar() && GetMenuBar()->FindItem(206))
        GetMenuBar()->Enable(206, htmlPage);
    return page;
}

void TMain::BuildToolBar(wxToolBar* toolbar)
{
    SetRightsControl(ReadBoolField(SystemOptions, "BezpKontrolaPraw"));
    toolbar->ClearTools();
    toolbar->SetToolBitmapSize(wxSize(32, 32));
    const auto has = [](long right) { return HasRight(SessionRights, right); };
    for (long id : MainToolLayout(GetRightsControl(), has))
    {
        if (id == 0)
        {
            toolbar->AddSeparator();
            continue;
        }
        for (const MainToolEntry& tool : TMainTools)
            if (tool.id == id)
                toolbar->AddTool(static_cast<int>(id), tool.label, TMainToolBitmap(id), tool.shortHelp);
    }
    toolbar->EnableTool(215, false);
}

void TMain::BuildMenuBar(wxMenuBar* menuBar)
{
    MainMenuRules rules = SessionMenuRules();
    SetRightsControl(rules.rightsControl);
    BuildMainMenuBar(menuBar, rules);
}

void TMain::DisableMissingCommands()
{
    const std::set<long>& working = WorkingCommands();
    size_t count = 0;
    const MainMenuEntry* entries = MainMenuEntries(count);
    for (size_t i = 0; i < count; ++i)
    {
        const MainMenuEntry& entry = entries[i];
        if (entry.row != MainMenuItem && entry.row != MainMenuCheck)
            continue;
        if (working.count(entry.id) == 0 && GetMenuBar()->FindItem(static_cast<int>(entry.id)))
            GetMenuBar()->Enable(static_cast<int>(entry.id), false);
    }
    wxToolBar* toolbar = GetToolBar();
    for (const MainToolEntry& tool : TMainTools)
        if (tool.id != 0 && tool.id != 215 && working.count(tool.id) == 0 && toolbar->FindById(tool.id))
            toolbar->EnableTool(tool.id, false);
}

void TMain::UpdateStatusBar()
{
    SetStatusText(wxString::Format(_(L"Operator: %s     Baza: %s"), SessionOperator.userName,
                                   LocalSettings.dbDescription),
                  1);
    SetStatusText(_(L"Data księgowania: ") + BookingDate, 2);
    SetStatusText(_(L"Rok szkolny: ") + FormatSchoolYear(SchoolYear), 3);
}

bool TMain::InitAfterLogin(TLogin& login)
{
    wxString message(L"Proszę czekać...");
    message.Pad(62 - message.length());
    wxMyProgressDialog progress(_(L"Inicjalizacja systemu, proszę czekać..."), message, 7, nullptr,
                                wxPD_APP_MODAL | wxPD_AUTO_HIDE);
    SessionProgress = &progress;
    struct Reset
    {
        ~Reset() { SessionProgress = nullptr; }
    } reset;

    if (!OpenSession(login.GetUserName()))
        return false;
    if (!StartupSequence(this))
        return false;
    SelectFirstPage();
    currentPage = startPage;
    ShowHtml(login.GetSessionAnswer());
    BuildMenuBar(GetMenuBar());
    BuildToolBar(GetToolBar());
    GetToolBar()->Realize();
    DisableMissingCommands();
    // The bars now hold only the window's own menus and tools.
    savedToolCount = static_cast<int>(GetToolBar()->GetToolsCount());
    savedMenuCount = static_cast<int>(GetMenuBar()->GetMenuCount());
    UpdateStatusBar();
    sideTree->ShowBranch(0, 0);
    sidePanel->SetHtml("<html><body></body></html>");
    progress.Hide();
    return ForcePasswordChange();
}

void TMain::ShowQuickMessage(const wxString& text)
{
    quickMessages.Show(text);
}

void TMain::OnAbout(wxCommandEvent&)
{
    SetLastMenuCommand(35, MainMenuLabel(35));
    TFOprogramie about(this, wxID_ANY);
    about.ShowModal();
}

void TMain::OnSideTreeCommand(SideTreeCommandEvent& event)
{
    if (event.GetTarget() == SideTreeTarget::NewSelectedPage)
        NewHtmlPage(_(L"Okno"));
    else if (event.GetTarget() == SideTreeTarget::NewBackgroundPage)
    {
        auto* page = new wxHtmlWindow1(notebook, 200, wxDefaultPosition, wxDefaultSize, wxHW_SCROLLBAR_AUTO,
                                       "htmlWindow");
        notebook->AddPage(page, _(L"okno"), false);
        currentPage = page;
    }
    sideTreeDispatcher.Dispatch(event.GetCommandId());
}

void TMain::OnSideTreeTemplateHelp(SideTreeCommandEvent& event)
{
    if (GetToolBar() && GetToolBar()->FindById(215))
        GetToolBar()->EnableTool(215, event.GetHelpTextId() != 0);
}

void TMain::OnStatementsMode(wxCommandEvent& event)
{
    SetLastMenuCommand(204, MainMenuLabel(204));
    LocalSettings.statementsMode = event.IsChecked() ? 2 : 1;
}

void TMain::OnDayClosing(wxCommandEvent&)
{
    SetLastMenuCommand(30, MainMenuLabel(30));
    if (CloseDayOnCommand(this))
        UpdateStatusBar();
}

void TMain::OnBack(wxCommandEvent&)
{
    SetLastMenuCommand(202, wxString(L"Menu górne- Powrót"));
    if (currentPage)
    {
        currentPage->RestorePage();
        currentPage->ForgetPage();
    }
}
} // namespace szk
