/*
 * Lists the documents of one element and fetches the selected one for viewing. Rows come from the
 * query in LoadForElement or from an answer copied by SetFileList; both end in fileList, which
 * feeds the list control and is searched by SelectedUrl. Preview and OpenExternally take the
 * selected row's URL, have Download write it to a new temporary path, then show it in a notebook
 * page or hand it to the desktop. openPages ties URLs to their pages, while downloadedFiles keeps
 * the paths the destructor has to remove.
 */
#include "lists/TPImgDokumenty.h"
#include "controls/TFImgDokumenty.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandText.h"
#include "core/DllCom.h"
#include "core/ProgramTempFolder.h"
#include "lists/TImageWindow.h"
#include "lists/TListaToolBarBase.h"
#include "lists/TPImage.h"
#include "lists/TPPdf.h"
#include <wx/aui/auibook.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/utils.h>
#include <wx/xml/xml.h>

namespace szk
{
namespace
{
// Sent both when the list is queried and when links are built, so the two commands speak of the
// same type of link. Keep them on one constant.
constexpr int TPImgDokumentyConnectionType = 8;

void TPImgDokumentyError(wxWindow* parent, const wxString& text)
{
    wxMessageBox(text, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, parent);
}

namespace SZK_LOCAL
{
// What the operator reads when no program opens a file of this extension.
wxString NoOpenerText(const wxString& extension)
{
    // Spaces around each extension make the search match whole words: the key " doc " is found as
    // such, not as the start of "docx". A new entry needs a space on both sides. The captions are
    // stored untranslated and looked up at each call, because a static table is filled only once.
    static const struct
    {
        const char* extensions;
        const wchar_t* kind;
    } kinds[] = {
        {" pdf ", L"dokumentów PDF"},
        {" jpg jpeg png gif tif tiff pcx bmp ", L"obrazów"},
        {" txt rtf doc docx odt ", L"dokumentów tekstowych"},
        {" xls xlsx ods csv ", L"arkuszy kalkulacyjnych"},
    };
    wxString kind = _(L"plików tego rodzaju");
    const wxString key = " " + extension.Lower() + " ";
    for (const auto& one : kinds)
        if (!extension.empty() && wxString(one.extensions).Contains(key))
            kind = wxGetTranslation(one.kind);
    return wxString::Format(_(L"Nie znaleziono programu do otwierania %s. "
                              L"Poproś administratora komputera o zainstalowanie go."),
                            kind);
}
} // namespace SZK_LOCAL
} // namespace

std::function<bool(const wxString&)>& TPImgDokumenty::FileLauncher()
{
    // The static is made at the first call and returned by reference, so assigning to the result
    // replaces the launcher for later calls from any panel.
    static std::function<bool(const wxString&)> launcher = [](const wxString& path)
    { return wxLaunchDefaultApplication(path); };
    return launcher;
}

std::function<bool(const wxString&)>& TPImgDokumenty::UrlLauncher()
{
    static std::function<bool(const wxString&)> launcher = [](const wxString& url)
    { return wxLaunchDefaultBrowser(url); };
    return launcher;
}

void TPImgDokumenty::RegisterDocumentsPanel()
{
    // The dialog gets one function that makes the panel and one that fills it, and sees the panel
    // only as a wxWindow. The cast back gives null for a window of another class, which is
    // reported as a failed load.
    TFImgDokumenty::RegisterPanel({[](wxWindow* parent) -> wxWindow* { return new TPImgDokumenty(parent); },
                                   [](wxWindow* panel, long elementId)
                                   {
                                       auto* documents = dynamic_cast<TPImgDokumenty*>(panel);
                                       return documents && documents->LoadForElement(elementId);
                                   }});
}

TPImgDokumenty::TPImgDokumenty(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxPanel(parent, id, pos, size, wxTAB_TRAVERSAL)
{
    toolbar = new TListaToolBarBase(this, wxID_ANY);
    toolbar->ShowPreviewTool(true);
    toolbar->ShowDownloadTool(true, _(L"Otwórz"));
    list = new wxXmlVirtListCtrl(this, 7, wxDefaultPosition, wxDefaultSize,
                                 wxLC_REPORT | wxLC_VIRTUAL | wxLC_HRULES | wxLC_VRULES);
    list->SetMinSize(wxSize(-1, 150));
    list->SetColumnAliases("FILEURL:PLIK");
    list->SetColumns("PLIK");
    list->SetColumnWidths("PLIK:600");
    // Only the shown text is shortened: "docs/2/scan.pdf" appears as "scan.pdf". Commands and
    // downloads read the full FILEURL from fileList.
    list->SetCellFormatter([](const wxString& column, const wxString& value)
                           { return column == "PLIK" ? value.AfterLast('/') : value; });
    notebook = new wxAuiNotebook(this, wxID_ANY);
    auto* grid = new wxFlexGridSizer(3, 1, 0, 0);
    // Row indexes start at 0, so the notebook takes the spare height, while the toolbar and the
    // list keep theirs.
    grid->AddGrowableRow(2);
    grid->AddGrowableCol(0);
    grid->Add(toolbar, 1, wxEXPAND);
    grid->Add(list, 1, wxEXPAND);
    grid->Add(notebook, 1, wxEXPAND);
    SetSizer(grid);
    Layout();

    Bind(wxEVT_TOOL, &TPImgDokumenty::OnTool, this, ListToolPreview);
    Bind(wxEVT_TOOL, &TPImgDokumenty::OnTool, this, ListToolDownload);
    list->Bind(wxEVT_LIST_ITEM_ACTIVATED, &TPImgDokumenty::OnActivated, this);
    // This event comes before the page is removed, so its handler can still ask the notebook for
    // the page's window.
    notebook->Bind(wxEVT_AUINOTEBOOK_PAGE_CLOSE, &TPImgDokumenty::OnPageClose, this);
}

// Paths are recorded before their download is tried, so a file may be missing here. The file has
// to go first, because wxRmdir removes only an empty folder.
TPImgDokumenty::~TPImgDokumenty()
{
    for (const wxString& path : downloadedFiles)
    {
        if (wxFileExists(path))
            wxRemoveFile(path);
        // The download's own folder.
        wxRmdir(wxFileName(path).GetPath());
    }
}

// Fills the list with the element's documents. False means that the query failed or that it found
// no rows; in both cases the list stays detached, and only the second case shows a message here.
bool TPImgDokumenty::LoadForElement(long id)
{
    // The list lets go of the old answer before the query replaces it.
    list->AttachTableWithKey(nullptr, "FILEID");
    // The recordset may still stand on the previous query answer or on answerCopy, so it is
    // detached before listQuery runs again.
    fileList.Attach(nullptr);
    if (!listQuery.Execute(FormatCommand("<POLACZENIE TYP_AKCJI=\"LISTA\" TYP=\"%d\" ID_ELEMENT1=\"%ld\"/>",
                                         TPImgDokumentyConnectionType, id),
                           true, false))
        return false;
    fileList.AttachQuery(listQuery);
    if (fileList.GetRowCount() < 1)
    {
        TPImgDokumentyError(this, _(L"Brak zapisanych przesłanych dokumentów"));
        return false;
    }
    list->AttachTableWithKey(&fileList, "FILEID");
    return true;
}

void TPImgDokumenty::SetFileList(const wxXmlNode* node, const wxString& newKey)
{
    key = newKey;
    // The copy takes in the node with its attributes and children, but not its siblings, so the
    // caller may free its own document afterwards. The panel must keep the copy for as long as
    // fileList is attached to it.
    answerCopy.reset(node ? new wxXmlNode(*node) : nullptr);
    fileList.Attach(answerCopy.get());
    list->AttachTableWithKey(&fileList, "FILEID");
}

// Returns one DODAJ element per row inside a single block, or an empty string when there are no
// rows. The loop moves the cursor of fileList, as SelectedUrl does; both begin with First, so
// neither depends on where the other stopped.
wxString TPImgDokumenty::BuildLinkCommand()
{
    if (fileList.GetRowCount() < 1)
        return wxString();
    wxString block = "<PLIKI_POLACZENIE>";
    for (fileList.First(); !fileList.Eof(); fileList.Next())
        block += FormatCommand("<DODAJ ID_ELEMENT2=\"%s\" TYP=\"%d\" OPIS=\"%s\" />",
                               fileList.GetField("FILEID"), TPImgDokumentyConnectionType,
                               fileList.GetField("FILEURL", TFieldNameKind::Original)) +
                 "\n";
    block += "</PLIKI_POLACZENIE>";
    return block;
}

// Compares the text after the last dot in upper case, so "scan.Jpg" is an image. The match is
// exact: "scan.jpeg" or "scan.pdf?x=1" gives KindOther, which Preview passes to the desktop.
TPImgDokumenty::DocumentKind TPImgDokumenty::KindOf(const wxString& url)
{
    const wxString extension = url.AfterLast('.').Upper();
    static const char* const images[] = {"JPG", "PNG", "GIF", "TIF", "PCX", "BMP"};
    for (const char* one : images)
        if (extension == one)
            return KindImage;
    return extension == "PDF" ? KindPdf : KindOther;
}

wxString TPImgDokumenty::PageCaption(const wxString& url)
{
    const wxString name = url.AfterLast('/');
    // Names of up to 15 characters stay whole. The 16 characters of "skan_umowy_1.pdf" become
    // "skan_umowy_1.p...", which is 17 long.
    return name.length() > 15 ? name.Left(14) + "..." : name;
}

wxString TPImgDokumenty::LocalFileFor(const wxString& url)
{
    const wxString name = url.AfterLast('/');
    // AfterLast returns the whole text when there is no dot, so without this test "umowa" would
    // count as its own extension. Looking at the name alone also keeps a dot in a folder out of
    // it: "v2.1/umowa" has none.
    const wxString extension = name.Find('.') == wxNOT_FOUND ? wxString() : name.AfterLast('.');
    // The download makes the file itself, never over one that exists.
    return ProgramTempNewPath("vex_", ViewerSafeExtension(extension));
}

wxString TPImgDokumenty::SelectedUrl()
{
    // No selected row is turned into id 0, so both cases lead to the same message.
    const long id = list->GetSelectedIndex() < 0 ? 0 : list->GetSelectedId();
    if (id == 0)
    {
        TPImgDokumentyError(this, _(L"Żadna linia nie została wybrana"));
        return wxString();
    }
    const wxString wanted = wxString::Format("%ld", id);
    for (fileList.First(); !fileList.Eof(); fileList.Next())
        if (fileList.GetField("FILEID") == wanted)
            return fileList.GetField("FILEURL", TFieldNameKind::Original);
    // Reached without a message when the selected id matches no FILEID; the callers then do
    // nothing.
    return wxString();
}

bool TPImgDokumenty::Download(const wxString& url, const wxString& path)
{
    // An empty path, a missing adapter or an unavailable one all give a plain false. Messages are
    // left to the callers, since Preview and OpenWithDesktop react differently.
    if (path.empty() || !SecondEngineAdapter || !SecondEngineAdapter->IsAvailable())
        return false;
    TEngineQuery request;
    return request.ExecuteSecond(FormatCommand("<GET_URL URL=\"%s\" PLIK=\"%s\" />", url, path), false, true);
}

void TPImgDokumenty::Preview()
{
    const wxString url = SelectedUrl();
    if (url.empty())
        return;
    const DocumentKind kind = KindOf(url);
    if (kind == KindOther)
    {
        OpenWithDesktop(url);
        return;
    }
    const auto open = openPages.find(url);
    if (open != openPages.end())
    {
        // GetPageIndex only looks the window up among the notebook's pages. If the page is gone,
        // the entry is dropped and the document is downloaded afresh.
        const int page = notebook->GetPageIndex(open->second);
        if (page != wxNOT_FOUND)
        {
            notebook->SetSelection(page);
            return;
        }
        openPages.erase(open);
    }
    const wxString path = LocalFileFor(url);
    // Recorded before the download, so that whatever a failed attempt leaves behind is still
    // removed by the destructor.
    if (!path.empty())
        downloadedFiles.push_back(path);
    if (!Download(url, path))
    {
        TPImgDokumentyError(this, _(L"Błąd pobrania pliku"));
        return;
    }
    wxWindow* page = nullptr;
    if (kind == KindImage)
    {
        auto* image = new TPImage(notebook);
        notebook->AddPage(image, PageCaption(url), true);
        image->ShowFile(path);
        image->GetImageWindow()->ResetView();
        page = image;
    }
    else
    {
        auto* pdf = new TPPdf(notebook);
        notebook->AddPage(pdf, PageCaption(url), true);
        pdf->LoadFile(path);
        page = pdf;
    }
    // The key is the full URL rather than the caption, so "a/scan.pdf" and "b/scan.pdf" get
    // separate pages although both captions read "scan.pdf".
    openPages[url] = page;
    if (wxWindow* top = wxGetTopLevelParent(this))
        top->Raise();
}

void TPImgDokumenty::OpenExternally()
{
    const wxString url = SelectedUrl();
    if (!url.empty())
        OpenWithDesktop(url);
}

// Tries the downloaded copy first, then the browser for a web address, and only then tells the
// operator that no program was found. The browser is also the way out when the download itself
// fails.
void TPImgDokumenty::OpenWithDesktop(const wxString& url)
{
    const wxString path = LocalFileFor(url);
    if (!path.empty())
        downloadedFiles.push_back(path);
    const bool downloaded = Download(url, path);
    if (downloaded && FileLauncher()(path))
        return;
    // Only web addresses go to the browser.
    const wxString lower = url.Lower();
    if (lower.StartsWith("http://") || lower.StartsWith("https://"))
    {
        bool opened = false;
        {
            // Silences the library's own error messages during the launch only; the block ends
            // before our message box is shown.
            wxLogNull quiet;
            opened = UrlLauncher()(url);
        }
        if (!opened)
            TPImgDokumentyError(this, _(L"Nie znaleziono przeglądarki internetowej. "
                                        L"Poproś administratora komputera o zainstalowanie jej."));
        return;
    }
    if (downloaded)
        TPImgDokumentyError(this, SZK_LOCAL::NoOpenerText(wxFileName(path).GetExt()));
}

void TPImgDokumenty::OnTool(wxCommandEvent& event)
{
    if (event.GetId() == ListToolPreview)
        Preview();
    else
        OpenExternally();
}

void TPImgDokumenty::OnActivated(wxListEvent&)
{
    Preview();
}

void TPImgDokumenty::OnPageClose(wxAuiNotebookEvent& event)
{
    // A closed page's document is downloaded again at its next preview.
    wxWindow* page = notebook->GetPage(event.GetSelection());
    // Erasing invalidates the iterator, so the loop goes on from the one erase returns. The file
    // itself stays in downloadedFiles until the panel is destroyed.
    for (auto it = openPages.begin(); it != openPages.end();)
        it = it->second == page ? openPages.erase(it) : std::next(it);
    event.Skip();
}
} // namespace szk
