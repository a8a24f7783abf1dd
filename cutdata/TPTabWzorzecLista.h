// Base of the tabular template editor's two lists (columns, input fields):
// the list toolbar ("Dodaj", "Edytuj", "Usuń", "Podgląd", "W górę", "W dół")
// over a list that shows the template data's rows in their order; the keys
// Insert, Delete and Enter do as the tools. "Podgląd" shows the selected
// row in its dialog made read-only.
#pragma once
#include "lists/TListaToolBarBase.h"
#include <memory>
#include <wx/panel.h>

class wxDialog;
class wxListView;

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
        ToolView = 31,
    };

    TPTabWzorzecLista(wxWindow* parent, const wxString& columns);

    void AttachTemplate(TTabWzorzec& data);
    // Shows the template data's rows again.
    void Reload();
    virtual void Add() = 0;
    virtual void Edit() = 0;
    virtual void Delete() = 0;
    // The selected row in its dialog, read-only; nothing is changed.
    void View();
    void MoveUp();
    void MoveDown();
    void Select(int index);
    int GetSelected() const;

    wxListView* GetList() const { return list; }
    TListaToolBarBase* GetToolBar() const { return toolbar; }

protected:
    virtual int RowCount() const = 0;
    virtual wxArrayString RowCells(int index) const = 0;
    virtual void SwapRows(int first) = 0; // rows first and first + 1
    // The dialog of the list loaded with row index; nullptr when loading failed.
    virtual std::unique_ptr<wxDialog> DialogOfRow(int index) = 0;
    // The selected row, or -1 after the message "Żadna linia nie została wybrana".
    int SelectedOrWarn();

    TTabWzorzec* data = nullptr;

private:
    TListaToolBarBase* toolbar = nullptr;
    wxListView* list = nullptr;
};
} // namespace szk
