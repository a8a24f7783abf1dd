// Base of the list pages shown as tabs of the main window: a list panel that
// also answers the notebook-page interface, and saves itself as a
// spreadsheet (through the engine), an HTML file or a text file.
#pragma once
#include "lists/AuiWindow.h"
#include "lists/IPLista.h"

namespace szk
{
class TPAuiLista : public IPLista, public AuiWindow
{
public:
    TPAuiLista();
    // The style is ignored: always tab traversal.
    TPAuiLista(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
               const wxString& name = wxPanelNameStr);

    void RefreshRows(bool refill);

    // Writes the chosen file; the command for a spreadsheet goes to the engine.
    // Split out of Save so that callers and tests can give the path.
    void SaveTo(const wxString& path);
    // Path chosen in the save dialog; empty when cancelled.
    virtual wxString AskSavePath();

    wxString GetText() override { return wxEmptyString; }
    wxString GetSelectedText() override { return wxEmptyString; }
    void SelectAll() override {}
    // A list shows no HTML: false, for the main window to show it elsewhere.
    bool SetHtml(const wxString&) override { return false; }
    wxString GetHtml() override;
    bool Clear() override { return true; }
    bool Save() override;
    void RememberPage() override { NotImplementedMessage(); }
    void ForgetPage() override { NotImplementedMessage(); }
    void RestorePage() override { NotImplementedMessage(); }
    void SelectWord() override { NotImplementedMessage(); }
    void SelectLine() override { NotImplementedMessage(); }
    TMainFrame* GetOwnerFrame() override;
    void SetOwnerFrame(TMainFrame*) override { NotImplementedMessage(); }
    wxWindow* GetWindow() override { return this; }

private:
    static void NotImplementedMessage();

    wxDECLARE_DYNAMIC_CLASS(TPAuiLista);
};
} // namespace szk
