// Base of modal list dialogs: the standard list toolbar above a virtual list
// bound to a list command, and a "Zamknij" button; toolbar commands, the
// list's activation and its keys reach overridable steps.
#pragma once
#include "core/TEngineQuery.h"
#include <wx/dialog.h>

// Declares a list dialog whose derived classes override only the steps they need, since the build
// and edit hooks default to doing nothing. A caller may set the size, then calls CreateLayout and
// after it Requery. The build and move hooks return nothing: they hand over their text by writing
// it into command, which is cleared before the hook and sent after it.
class wxButton;

namespace szk
{
class TListaToolBar;
class wxXmlVirtListCtrl;

class ILista : public wxDialog
{
public:
    ILista(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
           const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    void SetDefaultSize(int width, int height);
    void CreateLayout();
    bool Requery();

    TListaToolBar* GetToolbar() const { return toolbar; }
    wxXmlVirtListCtrl* GetList() const { return list; }
    const wxString& GetCommand() const { return command; }

protected:
    virtual void BuildListCommand() {}
    // Runs after a successful load, or when no command was built; its result becomes Requery's.
    virtual bool AfterRequery() { return true; }
    virtual void MoveUp(long selectedId, long aboveId) {}
    virtual void MoveDown(long selectedId, long belowId) {}
    virtual void GetColumns() {}
    virtual void SpareHook() {}
    virtual bool SpareCheck() { return true; }
    virtual void Add() {}
    virtual void Edit() {}
    // The key handler's Enter calls Edit directly, so an override changes row activation only.
    virtual void OnActivate() { Edit(); }
    virtual void View() {}
    virtual void Delete() {}
    virtual void ExtraAction() {}
    virtual void BuildPrintCommand() {}
    virtual bool CheckSelection();
    virtual void Print();
    // False makes the refresh tool do nothing; Requery itself does not ask.
    virtual bool CanRequery() { return true; }

    void OnAdd(wxCommandEvent& event);
    void OnEdit(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnView(wxCommandEvent& event);
    void OnPrint(wxCommandEvent& event);
    void OnMoveUp(wxCommandEvent& event);
    void OnMoveDown(wxCommandEvent& event);
    void OnExtra(wxCommandEvent& event);
    void OnRefresh(wxCommandEvent& event);
    void OnItemActivated(wxListEvent& event);
    void OnListKeyDown(wxListEvent& event);
    void OnUpdatePrint(wxUpdateUIEvent& event);

    TListaToolBar* toolbar = nullptr;
    wxXmlVirtListCtrl* list = nullptr;
    wxButton* closeButton = nullptr;
    int initialWidth = 0;
    int initialHeight = 0;
    // Holds whichever text was built last: list, move or print.
    wxString command;
    TEngineQuery query;
    wxString keyField;

private:
    void MoveBy(int step);

    wxDECLARE_EVENT_TABLE();
};
} // namespace szk
