// The active accounting schemes, added, edited and deleted (administrator
// only).
#pragma once
#include <wx/dialog.h>

class wxListEvent;

namespace szk
{
class TListaToolBar;
class wxXmlListCtrl;

class TFSchematyKs : public wxDialog
{
public:
    explicit TFSchematyKs(wxWindow* parent);

    // False after the engine's message.
    bool LoadList();

    void AddScheme();
    void EditScheme();
    void DeleteScheme();

    TListaToolBar* GetToolbar() const { return toolbar; }
    wxXmlListCtrl* GetList() const { return list; }

private:
    // Runs the editor for the scheme (0: a new one); the list is read again
    // after a save.
    void RunEditor(long id);
    // The selected scheme; 0 after the message when none.
    long SelectedScheme();
    // Reads the list again, the same line (or the last one) selected.
    void Refresh(long line);
    void OnListKey(wxListEvent& event);

    TListaToolBar* toolbar;
    wxXmlListCtrl* list;
};
} // namespace szk
