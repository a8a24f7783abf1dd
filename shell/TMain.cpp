#include "shell/TMain.h"
#include "commands/BoardingHouseCommands.h"
#include "commands/SideTreeCommandEvent.h"
#include "commands/TTree_menu.h"
#include "core/CommandText.h"
#include "core/DatabaseStartup.h"
#include "core/Dictionaries.h"
#include "core/EngineExecute.h"
#include "core/LocalConfig.h"
#include "core/ProgramIcons.h"
#include "core/SharedHelpers.h"
#include "core/TOptions.h"
#include "core/TRights.h"
#include "core/TSessionOperator.h"
#include "lists/TFWyborFirmy.h"
#include "lists/TFWyborMieszkaniec.h"
#include "lists/TFWyborNauczyciela.h"
#include "lists/TFWyborOperatora.h"
#include "lists/TFWyborOpiekuna.h"
#include "lists/TFWyborStudenta.h"
#include "lists/TFWyborWychowanka.h"
#include "lists/TWyborGrupy.h"
#include "lists/TWyborZakwStruktura.h"
#include "school/AccommodationOpeners.h"
#include "school/CategoryTreeOpeners.h"
#include "school/CounterOpeners.h"
#include "school/GroupListOpeners.h"
#include "school/GroupStatusChangeOpeners.h"
#include "school/PupilGroupListOpeners.h"
#include "shell/AuiWindow.h"
#include "shell/MainMenuBar.h"
#include "shell/PostLoginInit.h"
#include "shell/TFOprogramie.h"
#include "shell/THtmlPrzeglad.h"
#include "shell/TLogin.h"
#include "shell/TPListWindow.h"
#include "shell/wxHtmlWindow1.h"
#include "shell/wxMyProgressDialog.h"
#include <algorithm>
#include <memory>
#include <type_traits>
#include <wx/artprov.h>
#include <wx/aui/auibook.h>
#include <wx/config.h>
#include <wx/html/htmlcell.h>
#include <wx/html/htmlwin.h>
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
    static const std::set<long> working = {2,  4,  5,  6,   8,   11,  12,  14,  15,  21,  25,  30,  31,
                                           33, 69, 80, 202, 204, 205, 206, 207, 209, 210, 211, 212, 213};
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

    sideTree = new TTree_menu(outerSplitter, 38, wxDefaultPosition, wxDefaultSize,
                              wxSUNKEN_BORDER | wxTR_HIDE_ROOT | wxTR_HAS_BUTTONS | wxTR_NO_LINES);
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
    innerSplitter->SplitHorizontally(sidePanel, notebook, TMainCaptionPanelHeight(sidePanel));
    if (wxConfigBase* config = wxConfigBase::Get(false))
        sideMenuWidth = std::max(100, static_cast<int>(config->ReadLong("/MainFrame/menu_boczne", 169)));
    outerSplitter->SplitVertically(sideTree, innerSplitter, sideMenuWidth);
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
    Bind(EVT_SIDE_TREE_BRANCH_SHOWN, &TMain::FitSideMenuToContent, this);
    outerSplitter->Bind(wxEVT_SPLITTER_SASH_POS_CHANGED,
                        [this](wxSplitterEvent& event)
                        {
                            event.Skip();
                            sideMenuWidth = event.GetSashPosition();
                            SaveSideMenuWidth(sideMenuWidth);
                        });
    Bind(wxEVT_HTML_LINK_CLICKED, &TMain::OnLinkClicked, this, 200);
    for (long id : {2, 73, 103, 76, 8, 4, 9})
        Bind(wxEVT_MENU, &TMain::OnPersonSearch, this, static_cast<int>(id));
    Bind(wxEVT_MENU, &TMain::OnOwnOperator, this, 5);
    for (long id : {33, 12, 31})
        Bind(wxEVT_MENU, &TMain::OnArea, this, static_cast<int>(id));
    for (long id : {11, 78, 110})
        Bind(wxEVT_MENU, &TMain::OnElementChoice, this, static_cast<int>(id));
    // Menu commands that open one window of their own.
    static const struct
    {
        long id;
        const wchar_t* label;
        void (*open)(wxWindow* parent);
    } windows[] = {
        {14, L"Menu górne- Grupa/Lista kierunków/grup", &OpenGroupTreeEditor},
        {15, L"Menu górne- Ustawienia/Lista przedmiotów", &OpenSubjectList},
        {80, L"Menu górne- Ustawienia/Lista przedmiotów nieaktywnych", &OpenInactiveSubjectList},
        {111, L"Menu górne- Zakwaterowanie/Struktura", &OpenAccommodationStructure},
    };
    for (const auto& window : windows)
        Bind(
            wxEVT_MENU,
            [this, &window](wxCommandEvent&)
            {
                SetLastMenuCommand(window.id, window.label);
                window.open(this);
            },
            static_cast<int>(window.id));
    RegisterSideTreeCases();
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

void TMain::FitSideMenuToContent(SideTreeCommandEvent&)
{
    const int limit = std::max(sideMenuWidth, GetClientSize().x / 3);
    const int width = std::min(std::max(sideMenuWidth, sideTree->GetContentWidth()), limit);
    if (width == outerSplitter->GetSashPosition())
        return;
    outerSplitter->SetSashPosition(width);
    SaveSideMenuWidth(width);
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
    SetLastMenuCommand(202, wxString(L"Menu górne- Powrót do poprzedniej strony"));
    if (currentPage)
    {
        currentPage->RestorePage();
        currentPage->ForgetPage();
    }
    // From a record back to the list of its kind.
    static const long listBranchOf[][2] = {
        {1000, 1003}, {1093, 1095}, {1158, 1160}, {1523, 1525}, {1572, 1573}};
    const long branch = sideTree->GetBranchId();
    for (const auto& pair : listBranchOf)
        if (pair[0] == branch)
            sideTree->ShowBranch(pair[1], 0);
    sidePanel->SetPage(MakeCaptionPage(wxString(), wxString()));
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
    long rememberBranch; // 0: none
    long branch;
    TMainRecordField field;
    bool arrears;
};

namespace
{
const wchar_t TMainClientPage[] = L"<KLIENT_HDANE ID_KLIENT=\"%ld\"/>";
const wchar_t TMainClientPanel[] = L"<KLIENT_HDANE_P ID_KLIENT=\"%ld\"/>";

const TMainRecordOpener TMainPupilOpener{
    TMainClientPage, TMainClientPanel, 1003, 1000, TMainRecordField::Client, true};
const TMainRecordOpener TMainWardOpener{
    TMainClientPage, TMainClientPanel, 1525, 1523, TMainRecordField::Client, true};
const TMainRecordOpener TMainGuardianOpener{
    TMainClientPage, TMainClientPanel, 1573, 1572, TMainRecordField::ClientOnly, false};
const TMainRecordOpener TMainResidentOpener{
    TMainClientPage, TMainClientPanel, 0, 1869, TMainRecordField::Resident, false};
const TMainRecordOpener TMainTeacherOpener{
    TMainClientPage, TMainClientPanel, 1095, 1093, TMainRecordField::Teacher, false};
const TMainRecordOpener TMainOperatorOpener{L"<OPERATOR_HDANE ID_OPERATOR=\"%ld\"/>",
                                            L"<OPERATOR_HDANE_P ID_OPERATOR=\"%ld\"/>",
                                            1160,
                                            1158,
                                            TMainRecordField::Operator,
                                            false};

// The HTML text of a page command; false after an engine error (shown).
bool TMainFetchPage(const wxString& command, wxString& html)
{
    std::unique_ptr<wxXmlNode> answer;
    return EngineExecute(command, answer, html, true);
}

// The id of a link: the whole text after the first "=" as a decimal integer.
bool TMainLinkId(const wxString& address, long& id)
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

struct TMainPersonSearch
{
    long id;
    const wchar_t* label;
    long branch;
    const wchar_t* caption;
};

const TMainPersonSearch TMainPersonSearches[] = {
    {2, L"Menu górne- Student/Operacje", 1003, L"Wybór osoby"},
    {73, L"Menu górne- Wychowanek/Operacje", 1525, L"Wybór wychowanka"},
    {103, L"Menu górne- Mieszkaniec/Operacje", 0, L"Wybór osoby"},
    {76, L"Menu górne- Opiekun/Operacje", 1573, L"Wybór opiekuna"},
    {8, L"Menu górne- Nauczyciel/Operacje", 1095, L"Wybór nauczyciela"},
    {4, L"Menu górne- Operator/Operacje", 1160, L"Wybór operatora"},
    {9, L"Menu górne- Pracodawca/Operacje", 1107, L"Wybór pracodawcy"},
};

struct TMainArea
{
    long id;
    const wchar_t* label;
    const wchar_t* caption;
    long branch;
    bool administratorsOnly;
};

const TMainArea TMainAreas[] = {
    {33, L"Menu górne- Przypomnienia/Operacje", L"Przypomnienia", 1223, false},
    {12, L"Menu górne- Raport/Operacje", L"Raporty", 1191, false},
    {31, L"Menu górne- Administracja/Operacje", L"Administracja", 1226, true},
};
} // namespace

struct TMainElementOpener
{
    const wchar_t* pageCommand;
    const wchar_t* panelCommand;
    long branchWithChildren;
    long branchWithout;
};

namespace
{
const TMainElementOpener TMainGroupOpener{L"<KATEGORIA_HDANE ID_KATEGORIA=\"%ld\"/>",
                                          L"<KATEGORIA_HDANE ID_KATEGORIA=\"%ld\" NR_SZABLONU=\"1\"/>", 1287,
                                          1252};
const TMainElementOpener TMainKindergartenOpener{L"<KATEGORIA_HDANE ID_KATEGORIA=\"%ld\"/>",
                                                 L"<KATEGORIA_HDANE ID_KATEGORIA=\"%ld\" NR_SZABLONU=\"1\"/>",
                                                 1603, 1602};
const TMainElementOpener TMainAccommodationOpener{
    L"<KATEGORIA_HDANE ID_KATEGORIA=\"%ld\" NR_SZABLONU=\"2\"/>",
    L"<KATEGORIA_HDANE ID_KATEGORIA=\"%ld\" NR_SZABLONU=\"3\"/>", 1867, 1868};
} // namespace

int TMainCaptionPanelHeight(wxHtmlWindow* panel)
{
    panel->SetBorders(4);
    panel->SetPage(TMain::MakeCaptionPage("Ag", "Ag"));
    const wxHtmlContainerCell* page = panel->GetInternalRepresentation();
    const int content = page ? page->GetHeight() : 0;
    panel->SetPage(TMain::MakeCaptionPage(wxString(), wxString()));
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
    if (!TMainFetchPage(FormatCommand(opener.pageCommand, id), html))
        return;
    SelectFirstPageAsCurrent();
    if (!currentPage)
        return;
    if (opener.rememberBranch != 0 && sideTree->GetBranchId() == opener.rememberBranch)
        currentPage->RememberPage();
    currentPage->SetHtml(html);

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
    if (TMainFetchPage(FormatCommand(opener.panelCommand, id), panel))
        sidePanel->SetPage(panel);
    if (opener.arrears)
        WarnArrears(id, "PokazZalegloscDaneOsoby", clientAccountId);
}

void TMain::OpenElement(const TMainElementOpener& opener, long id, bool hasChildren)
{
    wxString html;
    if (!TMainFetchPage(FormatCommand(opener.pageCommand, id), html))
        return;
    SelectFirstPageAsCurrent();
    if (!currentPage)
        return;
    currentPage->SetHtml(html);
    currentGroupId = id;
    sideTree->ShowBranch(hasChildren ? opener.branchWithChildren : opener.branchWithout, id);
    wxString panel;
    if (TMainFetchPage(FormatCommand(opener.panelCommand, id), panel))
        sidePanel->SetPage(panel);
}

void TMain::ShowPupil(long clientId)
{
    OpenRecord(TMainPupilOpener, clientId);
}

void TMain::ShowWard(long clientId)
{
    OpenRecord(TMainWardOpener, clientId);
}

void TMain::ShowGuardian(long clientId)
{
    OpenRecord(TMainGuardianOpener, clientId);
}

void TMain::ShowResident(long clientId)
{
    OpenRecord(TMainResidentOpener, clientId);
}

void TMain::ShowTeacher(long clientId)
{
    OpenRecord(TMainTeacherOpener, clientId);
}

void TMain::ShowOperator(long operatorId)
{
    OpenRecord(TMainOperatorOpener, operatorId);
}

void TMain::ShowGroup(long categoryId, bool hasChildren)
{
    OpenElement(TMainGroupOpener, categoryId, hasChildren);
}

void TMain::ShowKindergartenGroup(long categoryId, bool hasChildren)
{
    OpenElement(TMainKindergartenOpener, categoryId, hasChildren);
}

void TMain::ShowAccommodationUnit(long categoryId, bool hasChildren)
{
    OpenElement(TMainAccommodationOpener, categoryId, hasChildren);
}

void TMain::ShowInCurrentPage(const wxString& command)
{
    wxString html;
    if (currentPage && TMainFetchPage(command, html))
        currentPage->SetHtml(html);
}

void TMain::RefreshGroupPage()
{
    ShowInCurrentPage(FormatCommand("<KATEGORIA_HDANE ID_KATEGORIA=\"%ld\" />", currentGroupId));
}

void TMain::ShowClientPage(long clientId)
{
    ShowInCurrentPage(FormatCommand(TMainClientPage, clientId));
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

bool TMain::OpenLink(const wxString& address)
{
    const wxString name = address.BeforeFirst('?').Upper();
    long id = 0;
    if (!TMainLinkId(address, id))
        return false;
    SetLastMenuCommand(id, "LINK/" + name);

    // A modal preview of a record page; result 1 asks for the record itself.
    const auto preview = [this](const wxString& command, void (TMain::*open)(long), long record)
    {
        wxString html;
        if (!TMainFetchPage(command, html))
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
        {"DANE_DEKRETU", nullptr, L"<DEKRET_HDANE ID_DEKRET=\"%ld\"/>"},
        {"STUDENT_PRZEGLAD", &TMain::ShowPupil, TMainClientPage},
        {"KLIENT_PRZEGLAD", &TMain::ShowPupil, TMainClientPage},
        {"MIESZKANIEC_PRZEGLAD", &TMain::ShowResident, TMainClientPage},
        {"GRUPA_PRZEGLAD", nullptr, L"<KATEGORIA_HDANE ID_KATEGORIA=\"%ld\"/>"},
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
    return false;
}

void TMain::OnLinkClicked(wxHtmlLinkEvent& event)
{
    // The page never loads the address itself.
    OpenLink(event.GetLinkInfo().GetHref());
}

void TMain::ShowSearchResult(const wxString& page, long branch, const wxString& caption, bool firstPage)
{
    if (firstPage)
        SelectFirstPageAsCurrent();
    if (currentPage)
        currentPage->SetHtml(page);
    sideTree->ShowBranch(branch, 0);
    sidePanel->SetPage(MakeCaptionPage(caption, wxString()));
}

void TMain::OnPersonSearch(wxCommandEvent& event)
{
    const TMainPersonSearch* search = nullptr;
    for (const TMainPersonSearch& row : TMainPersonSearches)
        if (row.id == event.GetId())
            search = &row;
    if (!search)
        return;
    SetLastMenuCommand(search->id, search->label);

    // Runs a prepared dialog; the result page after OK.
    bool found = false;
    wxString page;
    const auto run = [&](auto& dialog)
    {
        found = dialog.ShowModal() == wxID_OK;
        if (found)
            page = dialog.GetResultPage();
    };
    // A kept dialog: created and its tree loaded once, later cleared and refreshed.
    const auto runKept = [&](auto*& dialog)
    {
        using Dialog = std::remove_pointer_t<std::remove_reference_t<decltype(dialog)>>;
        if (!dialog)
        {
            dialog = new Dialog(this);
            dialog->ReloadGroupTree("GRUPA");
        }
        else
        {
            dialog->ClearCriteria();
            dialog->RefreshGroupTree();
        }
        run(*dialog);
    };
    switch (search->id)
    {
    case 2:
        runKept(pupilSearch);
        break;
    case 73:
        runKept(wardSearch);
        break;
    case 103:
        runKept(residentSearch);
        break;
    case 76:
        runKept(guardianSearch);
        break;
    case 8:
    {
        TFWyborNauczyciela dialog(this);
        dialog.ReloadGroupTree("GRUPA");
        run(dialog);
        break;
    }
    case 4:
    {
        TFWyborOperatora dialog(this);
        dialog.LoadTree("GRUPA");
        run(dialog);
        break;
    }
    case 9:
    {
        TFWyborFirmy dialog(this);
        run(dialog);
        break;
    }
    }
    if (found)
        ShowSearchResult(page, search->branch, search->caption, search->id != 9);
}

void TMain::OnOwnOperator(wxCommandEvent&)
{
    SetLastMenuCommand(5, wxString(L"Menu górne- Operator/Operacje własne"));
    ShowOperator(SessionOperator.id);
}

void TMain::OnArea(wxCommandEvent& event)
{
    for (const TMainArea& area : TMainAreas)
    {
        if (area.id != event.GetId())
            continue;
        SetLastMenuCommand(area.id, area.label);
        if (area.administratorsOnly && !RequireAdministrator(true))
            return;
        SelectFirstPageAsCurrent();
        if (currentPage)
            currentPage->Clear();
        sidePanel->SetPage(MakeCaptionPage(area.caption, wxString()));
        sideTree->ShowBranch(area.branch, 0);
        return;
    }
}

void TMain::OnElementChoice(wxCommandEvent& event)
{
    static const struct
    {
        long id;
        const wchar_t* label;
        void (TMain::*open)(long, bool);
    } choices[] = {
        {11, L"Menu górne- Grupa/Operacje", &TMain::ShowGroup},
        {78, L"Menu górne- Grupa przedzkolna/Operacje", &TMain::ShowKindergartenGroup},
        {110, L"Menu górne- Zakwaterowanie/Operacje", &TMain::ShowAccommodationUnit},
    };
    for (const auto& choice : choices)
    {
        if (choice.id != event.GetId())
            continue;
        SetLastMenuCommand(choice.id, choice.label);
        TWyborGrupy* picker = choice.id == 110 ? AccommodationPickerInstance() : GroupPickerInstance();
        picker->SetSelectionMode(2);
        if (picker->ShowModal() == wxID_OK)
            (this->*choice.open)(picker->GetSelectedId(), picker->IsBranchChosen());
        return;
    }
}

void TMain::RegisterSideTreeCases()
{
    static const struct
    {
        long id;
        void (*run)(TMain& main);
    } cases[] = {
        {1004, [](TMain& m) { m.ShowPupil(m.currentClientId); }},
        {1526, [](TMain& m) { m.ShowWard(m.currentClientId); }},
        {1576, [](TMain& m) { m.ShowGuardian(m.currentClientId); }},
        {1842, [](TMain& m) { m.ShowResident(m.currentResidentId); }},
        {1096, [](TMain& m) { m.ShowTeacher(m.currentTeacherId); }},
        {1161, [](TMain& m) { m.ShowOperator(m.currentOperatorId); }},
        {1288, [](TMain& m) { m.ShowGroup(m.currentGroupId, true); }},
        {1650, [](TMain& m) { m.ShowGroup(m.currentGroupId, true); }},
        {1810, [](TMain& m) { m.ShowAccommodationUnit(m.currentGroupId, true); }},
        {1828, [](TMain& m) { m.ShowAccommodationUnit(m.currentGroupId, false); }},
        {1253, [](TMain& m) { m.RefreshGroupPage(); }},
        {1605, [](TMain& m) { m.RefreshGroupPage(); }},
        {1361, [](TMain& m) { m.ShowGroupHistory(); }},
        {1366, [](TMain& m) { m.ShowGroupHistory(); }},
        {1607, [](TMain& m) { m.ShowGroupHistory(); }},
        {1652, [](TMain& m) { m.ShowGroupHistory(); }},
        {1010, [](TMain& m) { m.ShowClientHistory(); }},
        {1529, [](TMain& m) { m.ShowClientHistory(); }},
        {1578, [](TMain& m) { m.ShowClientHistory(); }},
        {1027, [](TMain& m) { m.ShowClientStatusHistory(); }},
        {1570, [](TMain& m) { m.ShowClientStatusHistory(); }},
        {1597, [](TMain& m) { m.ShowClientStatusHistory(); }},
        {1099, [](TMain& m) { m.ShowTeacherHistory(); }},
        {1164, [](TMain& m) { m.ShowOperatorHistory(); }},
        {1811, [](TMain& m) { EditAccommodationElement(m, m.currentGroupId); }},
        {1829, [](TMain& m) { EditAccommodationElement(m, m.currentGroupId); }},
        {1814, [](TMain& m) { ChangeElementResidentsStatus(m, m.currentGroupId); }},
        {1815, [](TMain& m) { AdmitElementCandidates(m, m.currentGroupId); }},
        {1826, [](TMain& m) { ShowElementChangesReport(m, m.currentGroupId, 0); }},
        {1341, [](TMain& m) { OpenCounterList(&m); }},
        {1780, [](TMain& m) { OpenPupilGroupHistory(&m, m.currentClientId); }},
        {1731, [](TMain& m) { OpenPupilRegisterLists(&m, m.currentClientId); }},
        {1812, [](TMain& m) { ShowAccommodationElementHistory(m, m.currentGroupId); }},
        {1830, [](TMain& m) { ShowAccommodationElementHistory(m, m.currentGroupId); }},
        {1817, [](TMain& m) { ShowElementResidentList(m, m.currentGroupId, 2); }},
        {1832, [](TMain& m) { ShowElementResidentList(m, m.currentGroupId, 2); }},
        {1818, [](TMain& m) { ShowElementResidentList(m, m.currentGroupId, 5); }},
        {1819, [](TMain& m) { ShowElementResidentPrintList(m, m.currentGroupId); }},
        {1833, [](TMain& m) { ShowElementResidentPrintList(m, m.currentGroupId); }},
        {1844, [](TMain& m) { ShowResidentHistory(m, m.currentResidentId); }},
        {1865, [](TMain& m) { ShowResidentStatusHistory(m, m.currentResidentId); }},
        {1370, [](TMain& m) { ShowPupilList(m, m.currentGroupId); }},
        {1371, [](TMain& m) { ShowPupilListFixedType(m, m.currentGroupId); }},
        {1660, [](TMain& m) { ShowWardList(m, m.currentGroupId); }},
        {1615, [](TMain& m) { ShowWardListFixedType(m, m.currentGroupId); }},
        {1478, [](TMain& m) { ShowRegisterList(m, m.currentGroupId); }},
        {1477, [](TMain& m) { ShowRegisterListFixedType(m, m.currentGroupId); }},
        {1661, [](TMain& m) { ShowWardRegisterList(m, m.currentGroupId); }},
        {1616, [](TMain& m) { ShowWardRegisterListFixedType(m, m.currentGroupId); }},
        {1363, [](TMain& m) { ShowGroupStatusChange(&m, m.currentGroupId); }},
        {1474, [](TMain& m) { ShowGroupStatusChange(&m, m.currentGroupId); }},
        {1610, [](TMain& m) { ShowWardGroupStatusChange(&m, m.currentGroupId); }},
        {1654, [](TMain& m) { ShowWardGroupStatusChange(&m, m.currentGroupId); }},
    };
    for (const auto& row : cases)
        sideTreeDispatcher.SetCase(row.id, [this, run = row.run](long) { run(*this); });
}
} // namespace szk
