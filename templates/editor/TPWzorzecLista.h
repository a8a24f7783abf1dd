// "Wzorce wydruku": the notebook page of printout templates. A tree of
// template kinds on the left; activating a kind lists its templates, which
// the toolbar adds, edits, copies, deletes, filters by description and
// updates in bulk from files.
#pragma once
#include "lists/AuiWindow.h"
#include <functional>
#include <wx/panel.h>
#include <wx/treebase.h>

class wxStaticText;
class wxTextCtrl;
class wxTreeCtrl;
class wxTreeEvent;
class wxListEvent;

namespace szk
{
class TFWzorzec;
class TWzorzecListaTB;
class wxXmlVirtListCtrl;

class TPWzorzecLista : public wxPanel, public AuiWindow
{
public:
    TPWzorzecLista();
    // The style is not used.
    TPWzorzecLista(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = 0);
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);

    // Lists the templates of the kind (as activating its tree item does);
    // false for a kind without a key.
    bool ChooseKind(int kind);
    int GetKind() const { return kind; }
    const wxString& GetKindKey() const { return kindKey; }
    wxString GetKindCaption() const;
    wxTreeCtrl* GetKindTree() const { return tree; }
    TWzorzecListaTB* GetToolBar() const { return toolbar; }
    wxXmlVirtListCtrl* GetList() const { return list; }
    wxTextCtrl* GetFilterCtrl() const { return filterText; }

    // The operations of the toolbar; each editor opened is returned (null
    // when none was shown).
    TFWzorzec* NewTemplate();
    TFWzorzec* EditTemplate();
    TFWzorzec* AddBasedOn();
    void DeleteTemplate();
    void UpdateFromFiles();
    void ApplyFilter();
    void ClearFilter();
    // The pupil a test printout runs for.
    void SetTestRecordSource(std::function<long()> source) { testRecord = std::move(source); }

    wxString GetText() override { return wxEmptyString; }
    wxString GetSelectedText() override { return wxEmptyString; }
    void SelectAll() override {}
    // A list shows no HTML: false, for the main window to show it elsewhere.
    bool SetHtml(const wxString&) override { return false; }
    wxString GetHtml() override { return wxEmptyString; }
    bool Clear() override { return true; }
    void RememberPage() override {}
    void ForgetPage() override {}
    void RestorePage() override {}
    void SelectWord() override;
    void SelectLine() override;
    TMainFrame* GetOwnerFrame() override { return ownerFrame; }
    void SetOwnerFrame(TMainFrame* frame) override { ownerFrame = frame; }
    wxWindow* GetWindow() override { return this; }
    void RefreshPage() override;

private:
    void BuildControls();
    void HighlightKind(const wxTreeItemId& item);
    TFWzorzec* OpenEditor();

    void OnKindActivated(wxTreeEvent& event);
    void OnListActivated(wxListEvent& event);
    void OnFilter(wxCommandEvent& event);

    wxTreeItemId highlighted;
    int kind = 0;
    wxString kindKey;
    bool filterOn = false;
    TMainFrame* ownerFrame = nullptr;
    std::function<long()> testRecord;
    TWzorzecListaTB* toolbar = nullptr;
    wxTreeCtrl* tree = nullptr;
    wxStaticText* kindCaption = nullptr;
    wxTextCtrl* filterText = nullptr;
    wxXmlVirtListCtrl* list = nullptr;

    wxDECLARE_DYNAMIC_CLASS(TPWzorzecLista);
};
} // namespace szk
