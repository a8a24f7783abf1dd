// The trade-school subject lists (type 12), filtered by school type,
// programme foundation, profession and class: added, edited and deleted.
#pragma once
#include <wx/dialog.h>

class wxListEvent;
class wxSpinCtrl;

namespace szk
{
class TListaToolBar;
class wxXmlListCtrl;

class TFPrzedmListy : public wxDialog
{
public:
    TFPrzedmListy(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX);

    bool LoadList();
    wxString BuildFilterCommand();
    void Filter();
    void Add();
    void Edit();
    void Delete();

    wxXmlListCtrl* GetList() const { return list; }
    wxSpinCtrl* GetClass() const { return schoolClass; }

private:
    long SelectedOrSay();

    TListaToolBar* toolbar;
    wxSpinCtrl* schoolClass;
    wxXmlListCtrl* list;
};

// Menu "Ustawienia": "Listy przedmiotów-szkoły branżowe".
void OpenTradeSchoolSubjectLists(wxWindow* parent);
} // namespace szk
