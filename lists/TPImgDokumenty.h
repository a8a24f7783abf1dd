// Documents sent with a record from outside, listed by file name: each can be
// downloaded into the private temporary folder and shown in a page of the
// panel's notebook (images and PDF files) or opened by the desktop's program.
#pragma once
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include <functional>
#include <map>
#include <memory>
#include <vector>
#include <wx/panel.h>

class wxAuiNotebook;
class wxAuiNotebookEvent;
class wxListEvent;
class wxXmlNode;

namespace szk
{
class TListaToolBarBase;
class wxXmlVirtListCtrl;

class TPImgDokumenty : public wxPanel
{
public:
    enum DocumentKind
    {
        KindImage,
        KindPdf,
        KindOther,
    };

    TPImgDokumenty(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize);
    ~TPImgDokumenty() override;

    bool LoadForElement(long id);
    void SetFileList(const wxXmlNode* node, const wxString& key);
    wxString BuildLinkCommand();

    // Preview (tool 31, list activation) and open with the desktop (tool 30)
    // of the selected document.
    void Preview();
    void OpenExternally();

    static DocumentKind KindOf(const wxString& url);
    static wxString PageCaption(const wxString& url);
    // A new empty file in the private folder for the document: our name, and
    // the URL's extension only when it is a known one.
    static wxString LocalFileFor(const wxString& url);

    const std::vector<wxString>& GetDownloadedFiles() const { return downloadedFiles; }
    wxAuiNotebook* GetNotebook() const { return notebook; }
    wxXmlVirtListCtrl* GetList() const { return list; }
    TListaToolBarBase* GetToolbar() const { return toolbar; }

    // Lets the sent-documents dialog show this panel; called once at start-up.
    static void RegisterDocumentsPanel();

    // How a file is handed to the desktop and a URL to the browser; tests
    // replace them.
    static std::function<bool(const wxString& path)>& FileLauncher();
    static std::function<bool(const wxString& url)>& UrlLauncher();

private:
    wxString SelectedUrl();
    bool Download(const wxString& url, const wxString& path);
    void OpenWithDesktop(const wxString& url);
    void OnTool(wxCommandEvent& event);
    void OnActivated(wxListEvent& event);
    void OnPageClose(wxAuiNotebookEvent& event);

    std::unique_ptr<wxXmlNode> answerCopy;
    TEngineRecordset fileList;
    TEngineQuery listQuery;
    wxString key;
    std::map<wxString, wxWindow*> openPages;
    std::vector<wxString> downloadedFiles;
    TListaToolBarBase* toolbar = nullptr;
    wxXmlVirtListCtrl* list = nullptr;
    wxAuiNotebook* notebook = nullptr;
};
} // namespace szk
