// A notebook page showing a list under a title and a header text; its HTML
// form is the list's HTML export with the title and the header on top.
#pragma once
#include "controls/wxXmlListCtrl.h"
#include "lists/AuiWindow.h"
#include "lists/TProgressStrip.h"
#include <memory>
#include <wx/panel.h>

class wxTextCtrl;
class wxXmlNode;

namespace szk
{
class TEngineQuery;
class TEngineRecordset;
class wxXmlVirtListCtrl;

class TPListWindow : public wxPanel, public AuiWindow
{
    wxDECLARE_DYNAMIC_CLASS(TPListWindow);

public:
    TPListWindow();
    TPListWindow(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize);
    ~TPListWindow() override;

    void SetHeader(const wxString& title, const wxString& text);
    void HideHeader();
    bool Load(const wxString& command, bool showErrors = true, bool async = false);
    // Loads in the background with the page's progress strip shown over the
    // list (the page itself already on the screen).
    TProgressStrip::Outcome LoadShowingProgress(const wxString& command);
    TProgressStrip* GetProgressStrip() const { return progress; }
    void AttachTable(TEngineRecordset* recordset);
    // Keeps a copy of the query's answer and shows it.
    void AttachAnswer(const TEngineQuery& query);
    void SetListFilter(const wxString& filter);
    void SetColumns(const wxString& text);
    void SetColumnWidths(const wxString& text);
    void SetColumnAliases(const wxString& text);
    void SetCellFormatter(wxXmlListCtrl::CellFormatter formatter);

    wxXmlVirtListCtrl* GetList() const { return list; }
    wxTextCtrl* GetHeaderBox() const { return headerBox; }
    const wxString& GetTitle() const { return title; }

    wxString GetText() override;
    wxString GetSelectedText() override { return wxString(); }
    void SelectAll() override {}
    bool SetHtml(const wxString& html) override;
    wxString GetHtml() override;
    bool Clear() override { return true; }
    void RememberPage() override {}
    void ForgetPage() override {}
    void RestorePage() override {}
    void SelectWord() override;
    void SelectLine() override;
    TMainFrame* GetOwnerFrame() override { return ownerFrame; }
    void SetOwnerFrame(TMainFrame* frame) override { ownerFrame = frame; }
    wxWindow* GetWindow() override { return this; }

private:
    wxString title;
    wxTextCtrl* headerBox = nullptr;
    wxXmlVirtListCtrl* list = nullptr;
    TProgressStrip* progress = nullptr;
    TMainFrame* ownerFrame = nullptr;
    std::unique_ptr<wxXmlNode> keptAnswer;
    std::unique_ptr<TEngineRecordset> keptRecordset;
};

// The header block that replaces "<!--NAGLOWEK-->" in the list's HTML page.
wxString TPListWindowHeaderBlock(const wxString& title, const wxString& text);
} // namespace szk
