// One trade-school subject list (type 12): header data with the class above
// the subject panel, saved in one command.
#pragma once
#include "controls/FormWalkers.h"

#include <vector>
#include <wx/dialog.h>

class wxSpinCtrl;

namespace szk
{
class TPPrzedmLista;
class wxXmlTextCtrl;

class TFPrzedmListaPelna : public wxDialog
{
public:
    TFPrzedmListaPelna(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                       long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX);

    // Prepares the dialog for a list not yet stored; TFPrzedmListy::Add shows the dialog only when
    // this returns true.
    bool InitNew();
    // Has to succeed before the dialog is shown for an existing list; the caller passes a selected
    // row's id, having turned 0 away beforehand.
    bool Load(long listId);
    wxString BuildSaveCommand();
    bool Save();

    long GetListId() const { return listId; }
    TPPrzedmLista* GetSubjects() const { return subjects; }
    wxXmlTextCtrl* GetDescription() const { return description; }
    wxSpinCtrl* GetClass() const { return schoolClass; }

private:
    std::vector<TShownValue> ShownValues();

    long listId = 0;
    wxString changeCounter;
    // Unlike listId, the three control pointers have no initial value here, so the constructor
    // must set them before a getter is used.
    wxXmlTextCtrl* description;
    wxSpinCtrl* schoolClass;
    TPPrzedmLista* subjects;
};
} // namespace szk
