// The toolkit's own calls of the program's start, with none of its logic: a
// log-in dialog of the same controls, shown and closed at once, then a frame
// of the main window's shape (two splitters, a menu bar of the same menus,
// items, separators and submenus, a status bar of four fields, a toolbar of
// sixteen 32-pixel tools, a side tree of a few branches, a caption and a
// start page in HTML windows, a notebook). The start-up benchmark measures
// it next to the minimal frame: what the toolkit alone takes for the windows
// the program shows. Its tools are plain bitmaps (no icon theme), so it is a
// floor. Run in a folder with the program's pics/ (the log-in picture).
#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/treectrl.h>
#include <wx/wx.h>

namespace
{
// The main window's menus: "i" an item, "-" a separator, "[...]" a submenu,
// "c" a check item.
const struct
{
    const char* title;
    const char* shape;
} kBareMenus[] = {
    {"&Plik", "iii-iiii-i[iii]ii-i-i"},
    {"&Edycja", "ii-i"},
    {"&Uczeń", "iiiiiiiiii-ii-ii-iii"},
    {"&Nauczyciel", "iii"},
    {"&Operator", "iii-ii"},
    {"Pr&acodawca", "ii"},
    {"&Grupa", "iiii-ii"},
    {"&Finanse", "iiiiiii"},
    {"&Raport", "i"},
    {"&Przypomnienia", "ii"},
    {"&Ustawienia", "iiiiiiiiiiiiiiiiii[ii]-c"},
    {"&Administracja", "iii[iiiiiii]-i"},
    {"Po&moc", "i"},
};
// Tools, "-" a separator.
const char* const kBareTools = "iii-iiii-iiii-i-i-iii";

int bareNextId = wxID_HIGHEST + 1;

const char* BareFillMenu(wxMenu* menu, const char* shape)
{
    for (; *shape && *shape != ']'; ++shape)
    {
        const wxString caption = wxString::Format("Polecenie %d", bareNextId);
        if (*shape == 'i')
            menu->Append(bareNextId++, caption, "Opis polecenia");
        else if (*shape == 'c')
            menu->AppendCheckItem(bareNextId++, caption, "Opis polecenia");
        else if (*shape == '-')
            menu->AppendSeparator();
        else if (*shape == '[')
        {
            auto* sub = new wxMenu;
            shape = BareFillMenu(sub, shape + 1);
            menu->AppendSubMenu(sub, caption);
            if (!*shape)
                break;
        }
    }
    return shape;
}

class BareMainWindowApp : public wxApp
{
public:
    bool OnInit() override
    {
        wxImage::AddHandler(new wxPNGHandler);
        ShowLogin();
        ShowMain();
        return true;
    }

private:
    void ShowLogin()
    {
        wxDialog dialog(nullptr, wxID_ANY, "Bare log-in");
        auto* top = new wxBoxSizer(wxVERTICAL);
        wxImage picture;
        if (picture.LoadFile("pics/login.jpg"))
            top->Add(new wxStaticBitmap(&dialog, wxID_ANY, wxBitmap(picture)));
        auto* grid = new wxFlexGridSizer(2, 5, 5);
        grid->Add(new wxStaticText(&dialog, wxID_ANY, L"Nazwa użytkownika"));
        grid->Add(new wxTextCtrl(&dialog, wxID_ANY));
        grid->Add(new wxStaticText(&dialog, wxID_ANY, L"Hasło"));
        grid->Add(new wxTextCtrl(&dialog, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_PASSWORD));
        grid->Add(new wxStaticText(&dialog, wxID_ANY, "Baza danych"));
        const wxString databases[] = {"baza"};
        auto* choice = new wxChoice(&dialog, wxID_ANY, wxDefaultPosition, wxDefaultSize, 1, databases);
        choice->SetSelection(0);
        grid->Add(choice);
        top->Add(grid, 0, wxALL, 10);
        top->Add(new wxStaticLine(&dialog), 0, wxEXPAND);
        auto* buttons = new wxBoxSizer(wxHORIZONTAL);
        auto* ok = new wxButton(&dialog, wxID_OK, "OK");
        ok->SetDefault();
        buttons->Add(ok);
        buttons->Add(new wxButton(&dialog, wxID_CANCEL, "Anuluj"));
        top->Add(buttons, 0, wxALL | wxALIGN_RIGHT, 10);
        dialog.SetSizerAndFit(top);
        dialog.Centre();
        // Closed as soon as it is up: the benchmark leaves the typing out.
        bool ended = false;
        dialog.Bind(wxEVT_IDLE,
                    [&](wxIdleEvent&)
                    {
                        if (!ended && dialog.IsModal())
                        {
                            ended = true;
                            dialog.EndModal(wxID_OK);
                        }
                    });
        dialog.ShowModal();
    }

    void ShowMain()
    {
        // The program's first-start size: nine tenths of the screen, centred.
        const wxRect area = wxDisplay(0u).GetClientArea();
        const wxSize size(area.width * 9 / 10, area.height * 9 / 10);
        auto* frame = new wxFrame(
            nullptr, wxID_ANY, "Bare main",
            wxPoint(area.x + (area.width - size.x) / 2, area.y + (area.height - size.y) / 2), size);
        auto* outer = new wxSplitterWindow(frame, wxID_ANY);
        auto* inner = new wxSplitterWindow(outer, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3DBORDER);
        auto* bar = new wxMenuBar;
        for (const auto& m : kBareMenus)
        {
            auto* menu = new wxMenu;
            BareFillMenu(menu, m.shape);
            bar->Append(menu, wxString::FromUTF8(m.title));
        }
        frame->SetMenuBar(bar);
        frame->CreateStatusBar(4);
        wxToolBar* tools = frame->CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT);
        tools->SetToolBitmapSize(wxSize(32, 32));
        wxImage plain(32, 32);
        plain.SetRGB(wxRect(4, 4, 24, 24), 40, 90, 160);
        const wxBitmap tool(plain);
        for (const char* t = kBareTools; *t; ++t)
        {
            if (*t == '-')
                tools->AddSeparator();
            else
            {
                const int id = bareNextId++;
                tools->AddTool(id, wxString::Format(L"Narzędzie %d", id), tool, "Opis");
            }
        }
        tools->Realize();
        auto* tree = new wxTreeCtrl(outer, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                    wxSUNKEN_BORDER | wxTR_HIDE_ROOT | wxTR_HAS_BUTTONS | wxTR_NO_LINES);
        const wxTreeItemId root = tree->AddRoot("root");
        for (int i = 0; i < 12; ++i)
            tree->AppendItem(root, wxString::Format(L"Gałąź %d", i));
        auto* caption = new wxHtmlWindow(inner);
        caption->SetPage("<html><body><b>Strona startowa</b></body></html>");
        auto* notebook = new wxAuiNotebook(inner, wxID_ANY);
        auto* start = new wxHtmlWindow(notebook);
        start->SetPage("<html><body><h3>Strona startowa</h3><table border=1><tr><td>Operator</td>"
                       "<td>admin</td></tr><tr><td>Rok szkolny</td><td>2026/2027</td></tr></table>"
                       "<p>Witamy w systemie.</p></body></html>");
        notebook->AddPage(start, L"Główne", true);
        inner->SplitHorizontally(caption, notebook, 40);
        outer->SplitVertically(tree, inner, 200);
        frame->Show();
    }
};
} // namespace

wxIMPLEMENT_APP(BareMainWindowApp);
