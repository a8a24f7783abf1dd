// The list behaviour of the list dialog inside a panel: a command-id base so
// several lists share one window, a filter toggle, a table held in memory and
// local reordering of rows.
#pragma once
#include "core/TEngineQuery.h"
#include <wx/panel.h>

class wxButton;
class wxListEvent;

namespace szk
{
class TListaToolBar;
class TEngineRecordset;
class wxXmlVirtListCtrl;

class IPLista : public wxPanel
{
public:
    IPLista() = default;
    IPLista(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
            const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
            const wxString& name = wxPanelNameStr);

    void CreateLayout();
    void BindCommands();
    bool AttachTable(TEngineRecordset* recordset, const wxString& keyField);
    bool ApplyFilter(TEngineRecordset* recordset, const wxString& keyField)
    {
        return AttachTable(recordset, keyField);
    }
    void HideCloseButton();
    void ClearSort();
    void MoveSelectedUp();
    void MoveSelectedDown();

    virtual bool Requery(bool showMessages = true, bool background = false);

    wxXmlVirtListCtrl* GetList() const { return list; }
    TListaToolBar* GetToolbar() const { return toolbar; }
    int GetIdBase() const { return idBase; }
    bool IsFilterOn() const { return filterOn; }
    const wxString& GetCommand() const { return command; }

    int idBase = 0;
    bool activationSuppressed = false;

private:
    // Enter has just run OnActivate: the row activation the toolkit makes
    // of the same key goes on to the parent without running it again.
    bool enterActivated = false;

protected:
    virtual wxString NotImplemented();
    virtual void BuildListCommand() {}
    virtual bool AfterRequery() { return true; }
    virtual void MoveUp();
    virtual void BuildMoveUpCommand(long selectedId, long aboveId) {}
    virtual void MoveDown();
    virtual void BuildMoveDownCommand(long selectedId, long belowId) {}
    virtual void GetColumns() {}
    virtual void ClearFilter();
    virtual bool AskFilter() { return true; }
    virtual void ToggleFilter();
    virtual void Add() {}
    virtual void Edit() {}
    virtual void OnActivate() { Edit(); }
    virtual void View() {}
    virtual void Delete() {}
    virtual void ExtraAction() {}
    virtual void BuildPrintCommand() {}
    virtual bool CheckSelection();
    virtual void DownloadAction() {}

    void OnAdd(wxCommandEvent& event);
    void OnEdit(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnView(wxCommandEvent& event);
    void OnPrint(wxCommandEvent& event);
    void OnMoveUp(wxCommandEvent& event);
    void OnMoveDown(wxCommandEvent& event);
    void OnExtra(wxCommandEvent& event);
    void OnFilter(wxCommandEvent& event);
    void OnDownload(wxCommandEvent& event);
    void OnItemActivated(wxListEvent& event);
    void OnListKeyDown(wxListEvent& event);
    void OnUpdatePrint(wxUpdateUIEvent& event);

    wxXmlVirtListCtrl* list = nullptr;
    TListaToolBar* toolbar = nullptr;
    wxButton* closeButton = nullptr;
    wxString command;
    TEngineQuery query;
    wxString keyField;
    bool filterOn = false;

private:
    wxDECLARE_EVENT_TABLE();
};
} // namespace szk
