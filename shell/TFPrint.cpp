/*
 * Shows an HTML page in a viewer from which it can be printed, previewed, commented and given page
 * settings. The text is held in html, which printing and preview use, while htmlWindow shows it
 * and printing holds the page and printer data. SetHtml joins them: it shows the page, then uses
 * the page's title as the key for the operator's remembered settings. Tools and shortcut keys
 * arrive in OnTool, and Finish ends the viewer whether it is modal or not. The free functions at
 * the end wrap these steps and are set into hooks by RegisterPrintoutViewer.
 */
#include "shell/TFPrint.h"
#include "core/CommandText.h"
#include "core/HelpViewerHook.h"
#include "core/PrinterPresets.h"
#include "core/PrinterSettings.h"
#include "core/PrintoutViewerHook.h"
#include "core/ProgramIcons.h"
#include "core/TEngineQuery.h"
#include "core/TOptions.h"
#include "core/TSessionOperator.h"
#include "shell/TFPrintComment.h"
#include "shell/TFPrintPrev.h"
#include <wx/accel.h>
#include <wx/cmndata.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/html/htmlwin.h>
#include <wx/intl.h>
#include <wx/numdlg.h>
#include <wx/sizer.h>
#include <wx/strconv.h>
#include <wx/toolbar.h>

namespace szk
{
namespace
{
struct TFPrintToolEntry
{
    int id; // 0: separator
    const wxChar* label;
    const wxChar* picture;
};

// The toolbar from left to right. Labels are kept untranslated, because the table is built once;
// the constructor translates them for each viewer.
const TFPrintToolEntry TFPrintTools[] = {
    {TFPrint::ToolPrintDirect, wxT("Drukuj bezpośrednio"), wxT("drukuj_szybko.png")},
    {wxID_OK, wxT("Drukuj"), wxT("drukuj.png")},
    {wxID_CANCEL, wxT("Anuluj wydruk"), wxT("cancel.png")},
    {0, nullptr, nullptr},
    {TFPrint::ToolPageSetup, wxT("Ustawienia strony"), wxT("edit.png")},
    {TFPrint::ToolFontSize, wxT("Wielkość czcionki wydruku"), wxT("fonts.png")},
    {TFPrint::ToolRemember, wxT("Zapamiętaj ustawienia wydruku"), wxT("edit_apply.png")},
    {TFPrint::ToolForget, wxT("Usuń zapamiętane ustawienia strony"), wxT("edit_cancel.png")},
    {TFPrint::ToolPreview, wxT("Podgląd wydruku"), wxT("viewmag.png")},
    {0, nullptr, nullptr},
    {TFPrint::ToolComment, wxT("Dodaj komentarz"), wxT("write.png")},
};

struct TFPrintPaperFold
{
    int from;
    int to;
};

// Small and transverse papers of the page set-up dialog and their plain ones.
const TFPrintPaperFold TFPrintPaperFolds[] = {
    {wxPAPER_A4SMALL, wxPAPER_A4},       {wxPAPER_A4_TRANSVERSE, wxPAPER_A4},
    {wxPAPER_A5_TRANSVERSE, wxPAPER_A5}, {wxPAPER_B5_TRANSVERSE, wxPAPER_B5},
    {wxPAPER_A3_TRANSVERSE, wxPAPER_A3},
};

// Working directory kept across a print (printer drivers may change it).
class TFPrintKeepDirectory
{
public:
    TFPrintKeepDirectory() : saved(wxGetCwd()) {}
    ~TFPrintKeepDirectory() { wxSetWorkingDirectory(saved); }

private:
    wxString saved;
};
} // namespace

TFPrint::TFPrint(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                 const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    toolbar = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_FLAT | wxTB_HORIZONTAL);
    toolbar->SetToolBitmapSize(wxSize(22, 22));
    for (const auto& tool : TFPrintTools)
    {
        if (tool.id == 0)
        {
            toolbar->AddSeparator();
            continue;
        }
        const wxString label = wxGetTranslation(tool.label);
        toolbar->AddTool(tool.id, label, LoadProgramIcon(wxString(wxT("pics\\size22\\")) + tool.picture, 22),
                         label);
    }
    toolbar->Realize();

    htmlWindow = new wxHtmlWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHW_SCROLLBAR_AUTO,
                                  wxT("htmlWindow"));
    htmlWindow->SetMinSize(wxSize(800, 480));
    // Held by a plain pointer and deleted in the destructor.
    printing = new TFPrintPrev(this);

    SetTitle(_(L"Wydruk"));
    fontSize = 3;

    // The direct-print key is the operator's own choice from the options; F10 stands in when the
    // option gives 0.
    long searchKey = OperatorOptions.GetFieldLongOrZero(wxT("KlawiszWyszukiwanieOsob"));
    if (searchKey == 0)
        searchKey = WXK_F10;
    wxAcceleratorEntry keys[2];
    keys[0].Set(wxACCEL_NORMAL, static_cast<int>(searchKey), ToolPrintDirect);
    keys[1].Set(wxACCEL_NORMAL, WXK_F11, wxID_OK);
    SetAcceleratorTable(wxAcceleratorTable(2, keys));

    // One column: the toolbar is row 0 and the page is row 1, the only row that grows with the
    // window.
    auto* grid = new wxFlexGridSizer(1, 0, 0);
    grid->AddGrowableRow(1);
    grid->AddGrowableCol(0);
    grid->Add(toolbar, 0, wxEXPAND);
    grid->Add(htmlWindow, 1, wxEXPAND);
    SetSizer(grid);
    grid->Fit(this);
    grid->SetSizeHints(this);
    CentreOnParent();

    // In wxWidgets wxEVT_TOOL and wxEVT_MENU are the same event type, and accelerators send it
    // too, so this one binding serves both the toolbar and the two keys.
    Bind(wxEVT_TOOL, &TFPrint::OnTool, this);
    // Escape closes as the "Zamknij" tool does (no cancel button to press).
    Bind(wxEVT_CHAR_HOOK,
         [this](wxKeyEvent& event)
         {
             if (event.GetKeyCode() == WXK_ESCAPE && !event.HasAnyModifiers())
                 Finish(wxID_CANCEL);
             else
                 event.Skip();
         });
}

TFPrint::~TFPrint()
{
    delete printing;
}

void TFPrint::SetDialogTitle(const wxString& title)
{
    SetTitle(title);
}

void TFPrint::SetPagePreset(int preset, int copies)
{
    // Sets the starting page format. Call it before SetHtml, so that settings remembered for the
    // page can replace the preset.
    ApplyPageFormat(*printing->GetPageSetupData(), *printing->GetPrintData(), htmlWindow, preset, copies);
}

void TFPrint::SetHtml(const wxString& text)
{
    html = text;
    // The page must be set before the settings are loaded, since they are looked up by the title
    // the HTML window reads from it.
    htmlWindow->SetPage(html);
    LoadRememberedSettings();
}

wxString TFPrint::GetPageTitle() const
{
    return htmlWindow->GetOpenedPageTitle();
}

void TFPrint::LoadRememberedSettings()
{
    const wxString title = GetPageTitle();
    // A page without a title has no key for its settings, so the current ones stay.
    // RememberSettings and ForgetSettings likewise do nothing for it.
    if (title.empty())
        return;
    TEngineQuery query;
    if (!query.Execute(FormatCommand(wxT("<WYDRUK_UST TYP_AKCJI=\"DANE\" ID_OPERATOR=\"%ld\" TYP=\"1\" "
                                         "WYDRUK=\"%s\"/>"),
                                     SessionOperator.id, title),
                       false))
    {
        // Without loaded settings the counter starts at "0" and there is nothing to forget, so
        // that tool is off.
        settingsCounter = "0";
        toolbar->EnableTool(ToolForget, false);
        return;
    }
    // The change counter is kept and sent back as ZMIANA_NR by the next RememberSettings.
    settingsCounter = query.GetField(wxT("ZMIANA_NR"));
    auto field = [&query](const wxChar* name) { return static_cast<int>(query.GetFieldLongOrZero(name)); };
    wxPageSetupDialogData& setup = *printing->GetPageSetupData();
    wxPrintData& print = *printing->GetPrintData();
    // The paper and margins live in two toolkit objects. Margins go to the page set-up only, while
    // the paper goes to both so that they agree.
    setup.SetMarginTopLeft(wxPoint(field(wxT("ML")), field(wxT("MG"))));
    setup.SetMarginBottomRight(wxPoint(field(wxT("MP")), field(wxT("MD"))));
    const auto paper = static_cast<wxPaperSize>(field(wxT("PAPID")));
    setup.SetPaperId(paper);
    print.SetPaperId(paper);
    // wxPAPER_NONE names no standard format, so the width and height stored beside it are needed.
    if (paper == wxPAPER_NONE)
    {
        const wxSize paperSize(field(wxT("PAPX")), field(wxT("PAPY")));
        setup.SetPaperSize(paperSize);
        print.SetPaperSize(paperSize);
    }
    print.SetOrientation(static_cast<wxPrintOrientation>(field(wxT("PAPORIENT"))));
    print.SetBin(static_cast<wxPrintBin>(field(wxT("PAPPODAJ"))));
    print.SetNoCopies(field(wxT("ILOSCKOP")));
    print.SetPrinterName(query.GetField(wxT("DRUKARKA")));
    ApplyFontSize(field(wxT("FONT")));
    toolbar->EnableTool(ToolForget, true);
}

void TFPrint::SetPrinterSettings(const PrinterSettings& settings)
{
    settings.Apply(*printing->GetPageSetupData(), *printing->GetPrintData(), htmlWindow);
    // Locked settings switch off the tools that would change or save the page set-up and the font
    // size.
    if (settings.UST_UZYT_BLOKUJ != 0)
    {
        toolbar->EnableTool(ToolPageSetup, false);
        toolbar->EnableTool(ToolRemember, false);
        toolbar->EnableTool(ToolFontSize, false);
    }
}

bool TFPrint::Print()
{
    const bool printed = printing->PrintText(html);
    // The outcome of printing goes into the dialog's return code; the returned true does not tell
    // whether anything was printed.
    Finish(printed ? wxID_OK : wxID_CANCEL);
    return true;
}

bool TFPrint::PrintDirect()
{
    // Prints without asking first. Unlike Print it does not end the viewer, which is left to the
    // caller; OnTool does so with the returned result.
    printing->prompt = false;
    return printing->PrintText(html);
}

void TFPrint::RememberSettings()
{
    const wxString title = GetPageTitle();
    if (title.empty())
        return;
    // The fields match those LoadRememberedSettings reads: a name or meaning changed here must
    // change there too. Margins are taken from the page set-up, the rest from the print data, and
    // the font size and counter from this viewer.
    const wxPageSetupDialogData& setup = *printing->GetPageSetupData();
    const wxPrintData& print = *printing->GetPrintData();
    const wxPoint topLeft = setup.GetMarginTopLeft();
    const wxPoint bottomRight = setup.GetMarginBottomRight();
    const wxSize paperSize = print.GetPaperSize();
    const wxString data = FormatCommand(
        wxT("<WYDRUK_UST_DANE ID_OPERATOR=\"%ld\" WYDRUK=\"%s\" TYP=\"%d\" ML=\"%d\" MG=\"%d\" MP=\"%d\" "
            "MD=\"%d\"     PAPID=\"%d\" PAPX=\"%d\" PAPY=\"%d\" PAPORIENT=\"%d\" PAPPODAJ=\"%d\" "
            "ILOSCKOP=\"%d\" "
            "DRUKARKA=\"%s\" FONT=\"%d\" ZMIANA_NR=\"%s\"/>"),
        SessionOperator.id, title, 1, topLeft.x, topLeft.y, bottomRight.x, bottomRight.y,
        static_cast<int>(print.GetPaperId()), paperSize.x, paperSize.y,
        static_cast<int>(print.GetOrientation()), static_cast<int>(print.GetBin()),
        static_cast<int>(print.GetNoCopies()), print.GetPrinterName(), fontSize, settingsCounter);
    TEngineQuery query;
    // After a failed save the old counter is kept, because the stored settings are not known to
    // have moved on.
    if (!query.ExecuteWrite(wxT("<WYDRUK_UST TYP_AKCJI=\"ZAPIS\">") + data + wxT("</WYDRUK_UST>"), true))
        return;
    // The counter the save moved on to, for a next save from this viewer.
    if (query.Execute(FormatCommand(wxT("<WYDRUK_UST TYP_AKCJI=\"DANE\" ID_OPERATOR=\"%ld\" TYP=\"1\" "
                                        "WYDRUK=\"%s\"/>"),
                                    SessionOperator.id, title),
                      false))
        settingsCounter = query.GetField(wxT("ZMIANA_NR"));
}

void TFPrint::ForgetSettings()
{
    const wxString title = GetPageTitle();
    if (title.empty())
        return;
    TEngineQuery query;
    if (query.ExecuteWrite(FormatCommand(wxT("<WYDRUK_UST TYP_AKCJI=\"USUN\" ID_OPERATOR=\"%ld\" TYP=\"1\" "
                                             "WYDRUK=\"%s\"/>"),
                                         SessionOperator.id, title),
                           true))
    {
        // Back to the state of a page that has no remembered settings, as after a failed load; the
        // settings in use are left as they are.
        settingsCounter = "0";
        toolbar->EnableTool(ToolForget, false);
    }
}

int TFPrint::FoldPaperId(int paperId)
{
    // The transverse A4 id, for example, becomes plain A4. An id that is not in the table is
    // returned unchanged.
    for (const auto& fold : TFPrintPaperFolds)
        if (fold.from == paperId)
            return fold.to;
    return paperId;
}

void TFPrint::PageSetup()
{
    // Runs the set-up dialog first and then corrects its result. A folded paper is written to both
    // the print data and the page set-up, or the two would name different papers.
    printing->PageSetup();
    wxPrintData& print = *printing->GetPrintData();
    const int folded = FoldPaperId(print.GetPaperId());
    if (folded != print.GetPaperId())
    {
        print.SetPaperId(static_cast<wxPaperSize>(folded));
        printing->GetPageSetupData()->SetPaperId(static_cast<wxPaperSize>(folded));
    }
}

void TFPrint::ApplyFontSize(int size)
{
    fontSize = size;
    // Fills the seven sizes that the toolkit's HTML printing takes, from smallest to largest, in
    // steps of one. The default 3 gives 5, 6, 7, 8, 9, 10 and 11.
    for (int i = 0; i < 7; ++i)
        fontSizes[i] = size + 2 + i;
    printing->SetFonts(wxString(), wxString(), fontSizes);
}

void TFPrint::AskFontSize()
{
    // The dialog accepts 1 to 6 and returns -1 when cancelled, so a cancelled question leaves the
    // fonts alone.
    const long answer = wxGetNumberFromUser(_(L"Podaj wielkość czcionki (3-domyślna)"), _(L"Czcionka"),
                                            _(L"Czcionka wydruku"), fontSize, 1, 6, this);
    if (answer > 0)
        ApplyFontSize(static_cast<int>(answer));
}

void TFPrint::Preview()
{
    printing->PreviewText(html);
}

wxString TFPrint::InsertComment(const wxString& text, const wxString& comment, int position)
{
    // Tags are searched in an upper-case copy so that <body> and <BODY> are both found; the
    // offsets are then used on the original text, whose case is kept.
    const wxString upper = text.Upper();
    const wxString wrapped = wxT("<i>") + comment + wxT("</i>");
    // Position 1 puts the comment at the end of the page, any other value at its start. With
    // <body>A</body> and the comment x, position 1 gives <body>A<hr><i>x</i></body>, and the other
    // case gives <body><i>x</i><hr>A</body>.
    if (position == 1)
    {
        const int at = upper.Find(wxT("</BODY>"));
        if (at == wxNOT_FOUND)
            return wxString();
        return text.Left(at) + wxT("<hr>") + wrapped + text.Mid(at);
    }
    // Searched without the closing bracket, because the tag may carry attributes; the insertion
    // point is after the next '>'.
    const int start = upper.Find(wxT("<BODY"));
    if (start == wxNOT_FOUND)
        return wxString();
    const size_t end = upper.find(wxT('>'), start);
    if (end == wxString::npos)
        return wxString();
    return text.Left(end + 1) + wrapped + wxT("<hr>") + text.Mid(end + 1);
}

bool TFPrint::AddComment(const wxString& comment, int position)
{
    const wxString changed = InsertComment(html, comment, position);
    // An empty result means that the needed body tag was not found; the page then stays as it was.
    if (changed.empty())
        return false;
    // Going through SetHtml keeps the shown page and the text to be printed the same, and loads
    // the remembered settings again.
    SetHtml(changed);
    return true;
}

void TFPrint::AskComment()
{
    TFPrintComment dialog(this);
    if (dialog.ShowModal() != wxID_OK)
        return;
    AddComment(dialog.GetComment(), dialog.GetPosition());
}

bool TFPrint::SaveHtml(const wxString& path) const
{
    wxFFile file(path, wxT("wb"));
    if (!file.IsOpened())
        return false;
    // Written in the Windows-1250 encoding, in binary mode so that line ends stay as they are.
    // Closing is part of the result, since buffered data may fail to reach the disk only then.
    return file.Write(html, wxCSConv(wxFONTENCODING_CP1250)) && file.Close();
}

void TFPrint::Finish(int code)
{
    // EndModal may be called only on a modal dialog. A viewer opened by ShowHelpPage is hidden
    // instead of destroyed, so the next call for the same window can find and show it again.
    if (IsModal())
        EndModal(code);
    else
    {
        SetReturnCode(code);
        Hide();
    }
}

void TFPrint::OnTool(wxCommandEvent& event)
{
    switch (event.GetId())
    {
    case wxID_OK:
    {
        // The guard needs its own block: it puts the working directory back when the case ends,
        // after printing.
        TFPrintKeepDirectory keep;
        Print();
        break;
    }
    case ToolPrintDirect:
    {
        TFPrintKeepDirectory keep;
        const bool printed = PrintDirect();
        Finish(printed ? wxID_OK : wxID_CANCEL);
        break;
    }
    case wxID_CANCEL:
        Finish(wxID_CANCEL);
        break;
    case ToolPageSetup:
        PageSetup();
        break;
    case ToolFontSize:
        AskFontSize();
        break;
    case ToolRemember:
        RememberSettings();
        break;
    case ToolForget:
        ForgetSettings();
        break;
    case ToolPreview:
        Preview();
        break;
    case ToolComment:
        AskComment();
        break;
    default:
        event.Skip();
    }
}

void ShowHtmlPrintout(wxWindow* parent, const wxString& html, int preset, int copies)
{
    TFPrint viewer(parent, wxID_ANY, wxString());
    // The preset comes first and SetHtml second, so settings remembered for this page's title win
    // over the preset. The three functions like this one keep the same order.
    viewer.SetPagePreset(preset, copies);
    viewer.SetHtml(html);
    viewer.ShowModal();
}

void ShowHtmlPrintoutWithSettings(wxWindow* parent, const wxString& html, const PrinterSettings& settings)
{
    TFPrint viewer(parent, wxID_ANY, wxEmptyString);
    viewer.SetPrinterSettings(settings);
    viewer.SetHtml(html);
    viewer.ShowModal();
}

// A viewer beside a dialog, modal or not: a child of it, never modal. The
// toolkit takes no window id above 32767, so the fixed number is kept in
// the viewer's name, by which it is found again.
wxWindow* ShowHelpPage(wxWindow* parent, int windowId, const wxString& title, const wxString& html)
{
    const wxString name = HelpViewerName(windowId);
    TFPrint* viewer = nullptr;
    // The toolkit's search by name passes over top-level children.
    for (wxWindow* child : parent ? parent->GetChildren() : wxWindowList())
        if (auto* kept = dynamic_cast<TFPrint*>(child);
            kept && child->GetName() == name && !child->IsBeingDeleted())
            viewer = kept;
    // Only a new viewer gets the preset; one found again keeps the page settings it has.
    if (!viewer)
    {
        viewer = new TFPrint(parent, wxID_ANY, wxString());
        viewer->SetName(name);
        viewer->SetPagePreset(3, 1);
    }
    viewer->SetDialogTitle(title);
    // The same text is not loaded again, which spares the reader's scroll position and the
    // settings chosen in the viewer.
    if (viewer->GetHtml() != html)
        viewer->SetHtml(html);
    // Show also brings back a viewer that Finish has hidden, and Raise puts one already open in
    // front.
    viewer->Show();
    viewer->Raise();
    return viewer;
}

int ShowHtmlPrintoutForResult(wxWindow* parent, const wxString& html, int preset, int copies)
{
    TFPrint viewer(parent, wxID_ANY, wxString());
    viewer.SetPagePreset(preset, copies);
    viewer.SetHtml(html);
    // The result is the code given to Finish: wxID_OK when printing succeeded, wxID_CANCEL when it
    // failed or the viewer was closed.
    return viewer.ShowModal();
}

int ShowHtmlPrintoutWithSettingsForResult(wxWindow* parent, const wxString& html,
                                          const PrinterSettings& settings)
{
    TFPrint viewer(parent, wxID_ANY, wxEmptyString);
    viewer.SetPrinterSettings(settings);
    viewer.SetHtml(html);
    return viewer.ShowModal();
}

void RegisterPrintoutViewer()
{
    // Must run before the hooks are used. They let code reach the viewer through core headers,
    // without including the shell's.
    HelpViewerHook().Set(&ShowHelpPage);
    PrintoutViewerHook().Set(&ShowHtmlPrintout);
    PrintoutSettingsViewerHook().Set(&ShowHtmlPrintoutWithSettings);
    PrintoutResultViewerHook().Set(&ShowHtmlPrintoutForResult);
    PrintoutSettingsResultViewerHook().Set(&ShowHtmlPrintoutWithSettingsForResult);
}
} // namespace szk
