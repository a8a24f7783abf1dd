// The governing bodies of one company kind (1 of schools, 3 of
// accommodation places): listed, added, changed and deleted through the
// company data dialog.
#pragma once
#include <wx/dialog.h>

class wxListEvent;

namespace szk
{
class TListaToolBar;
class wxXmlListCtrl;

class TFOrganyProwadzace : public wxDialog
{
public:
    TFOrganyProwadzace(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                       long style = wxDEFAULT_DIALOG_STYLE, int kind = 1);

    // The kind's active records (0 keeps the kind set before).
    bool Load(int kind);
    wxXmlListCtrl* GetList() const { return list; }

    void Add();
    void Edit();
    void Delete();

private:
    long SelectedId();

    int companyKind;
    TListaToolBar* toolbar;
    wxXmlListCtrl* list;
};

// "Dane szkoły": the school's own record, or with several governing bodies
// ("WiecejOrgProwadzacych") their list.
void OpenSchoolDataOrBodies(wxWindow* parent);
// The governing bodies of accommodation places.
void OpenAccommodationBodies(wxWindow* parent);
} // namespace szk
