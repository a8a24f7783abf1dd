// The curricula of one type (4, or 11 in trade-school mode): browsed from the
// settings menu to add, edit and delete them, and opened as a chooser of a
// curriculum (mode 3) or of a subject through a curriculum (mode 2).
#pragma once
#include "forms/DialogAhead.h"

#include <wx/dialog.h>

class wxButton;
class wxListEvent;

namespace szk
{
class TListaToolBar;
class wxXmlListCtrl;

class TFPlanyNauczania : public wxDialog
{
public:
    enum Mode
    {
        ModeBrowse = 1,
        ModePickSubject = 2,
        ModeChooseCurriculum = 3,
    };

    TFPlanyNauczania(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = wxDEFAULT_DIALOG_STYLE);

    void SetTradeSchoolMode();
    void SetMode(int mode);
    int GetMode() const { return mode; }
    int GetListType() const { return listType; }
    bool LoadList();
    long GetSelectedId() const;
    long GetChosenSubjectId() const { return chosenSubjectId; }
    wxXmlListCtrl* GetList() const { return list; }

    // Adding, editing and deleting need the right of the list type's menu
    // command (in every mode).
    bool MayChange() const;
    void Add();
    void Edit();
    void Delete();
    void PickSubject();
    TListaToolBar* GetToolbar() const { return toolbar; }

private:
    // The selected curriculum, 0 (after the message) when none.
    long SelectedOrSay();
    // Opens the editor of the list type on a new (0) or stored curriculum;
    // true when it saved.
    bool RunEditor(long listId);
    // The editor of the list type, untouched and hidden.
    wxDialog* MakeEditor();
    void OnActivated(wxListEvent& event);
    void OnKeyDown(wxListEvent& event);

    int mode = ModeBrowse;
    int listType;
    long chosenSubjectId = 0;
    TListaToolBar* toolbar;
    wxXmlListCtrl* list;
    // Made while the user browses the list with the right to change it.
    DialogAhead editorAhead;
    wxButton* closeButton;
};

// The chooser of a curriculum for an import (trade-school curricula or type
// 4): the chosen id, 0 when the chooser was left without a choice.
long ChooseCurriculum(wxWindow* parent, bool tradeSchool);
// Menu "Ustawienia": "Plany nauczania" and "Plany nauczania-szkoły branżowe".
void OpenCurricula(wxWindow* parent);
void OpenTradeSchoolCurricula(wxWindow* parent);
} // namespace szk
