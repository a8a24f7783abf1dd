// Base of the tabular template editor's two lists (columns, input fields):
// a toolbar ("Dodaj", "Edytuj", "Usuń", "W górę", "W dół") over a list that
// shows the template data's rows in their order; the keys Insert, Delete
// and Enter do as the tools.
#pragma once
#include <wx/panel.h>

class wxListView;
class wxToolBar;

namespace szk
{
class TTabWzorzec;

class TPTabWzorzecLista : public wxPanel
{
public:
    enum Tool
    {
        ToolAdd = 1,
        ToolEdit = 2,
        ToolDelete = 3,
        ToolUp = 11,
        ToolDown = 12,
    };

    TPTabWzorzecLista(wxWindow* parent, const wxString& columns);

    void AttachTemplate(TTabWzorzec& data);
    // Shows the template data's rows again.
    void Reload();
    virtual void Add() = 0;
    virtual void Edit() = 0;
    virtual void Delete() = 0;
    void MoveUp();
    void MoveDown();
    void Select(int index);
    int GetSelected() const;

    wxListView* GetList() const { return list; }
    wxToolBar* GetToolBar() const { return toolbar; }

protected:
    virtual int RowCount() const = 0;
    virtual wxArrayString RowCells(int index) const = 0;
    virtual void SwapRows(int first) = 0; // rows first and first + 1
    // The selected row, or -1 after the message "Żadna linia nie została wybrana".
    int SelectedOrWarn();

    TTabWzorzec* data = nullptr;

private:
    wxToolBar* toolbar = nullptr;
    wxListView* list = nullptr;
};
} // namespace szk
