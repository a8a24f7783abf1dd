// The groups of cost-document types on a page of the type list: added,
// edited, deleted and moved up or down, each change stored at once.
#pragma once
#include <wx/panel.h>

class wxListEvent;

namespace szk
{
class TListaToolBar;
class wxXmlVirtListCtrl;

class TPGrupyDokKosztTyp : public wxPanel
{
public:
    // The style is ignored: always tab traversal.
    TPGrupyDokKosztTyp(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize, long style = 0);

    // Runs the groups' list; false (message shown) when it failed.
    bool Load();

    void AddGroup();
    void EditGroup();
    void DeleteGroup();
    void MoveUp();
    void MoveDown();

    wxXmlVirtListCtrl* GetList() const { return list; }
    TListaToolBar* GetToolbar() const { return toolbar; }

private:
    // False after "Żadna linia nie została wybrana" when no row is selected.
    bool HasSelection();
    void Move(int step);
    void OnKey(wxListEvent& event);

    TListaToolBar* toolbar = nullptr;
    wxXmlVirtListCtrl* list = nullptr;
    wxString command;
};
} // namespace szk
