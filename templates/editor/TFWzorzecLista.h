// "Lista wzorców": the kinds tree and the templates of the chosen kind in a
// dialog, with the editor opened for adding, editing and copying.
#pragma once
#include <wx/dialog.h>
#include <wx/treebase.h>

class wxStaticText;
class wxTreeCtrl;
class wxTreeEvent;

namespace szk
{
class TFWzorzec;
class wxXmlListCtrl;

class TFWzorzecLista : public wxDialog
{
public:
    TFWzorzecLista(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = wxDEFAULT_DIALOG_STYLE);

    bool ChooseKind(int kind);
    int GetKind() const { return kind; }
    wxString GetKindCaption() const;
    wxXmlListCtrl* GetList() const { return list; }
    wxTreeCtrl* GetKindTree() const { return tree; }

    TFWzorzec* NewTemplate();
    TFWzorzec* EditTemplate();
    TFWzorzec* AddBasedOn();
    void DeleteTemplate();

private:
    TFWzorzec* OpenEditor();
    void OnKindActivated(wxTreeEvent& event);

    wxTreeItemId chosenItem;
    int kind = 0;
    wxTreeCtrl* tree;
    wxStaticText* kindLabel;
    wxXmlListCtrl* list;
};
} // namespace szk
