// The stored pupil-number statements of a range of days: added, edited,
// deleted and printed, filtered by group, day or who entered them.
#pragma once
#include <wx/dialog.h>

class wxButton;
class wxComboBox;
class wxListEvent;
class wxTextCtrl;

namespace szk
{
class TListaToolBar;
class wxXmlListCtrl;

class TFZestIlosciUczniowLista : public wxDialog
{
public:
    enum
    {
        FilterId = 4,
        ListId = 7,
    };

    TFZestIlosciUczniowLista(wxWindow* parent, wxWindowID id = wxID_ANY,
                             const wxString& title = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
                             const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);

    // False when the list could not be read (the engine's error was shown).
    bool LoadStatements(const wxString& from, const wxString& to);

    void Add();
    void Edit();
    void Delete();
    void Print();
    void ToggleFilter();

    wxXmlListCtrl* GetList() const { return list; }
    TListaToolBar* GetToolBar() const { return toolbar; }
    wxComboBox* GetCriterion() const { return criterion; }
    wxTextCtrl* GetFilterValue() const { return filterValue; }
    wxButton* GetFilterButton() const { return filterButton; }

private:
    void OnTool(wxCommandEvent& event);
    void OnFilter(wxCommandEvent& event);
    void OnActivated(wxListEvent& event);
    void OnKeyDown(wxListEvent& event);

    TListaToolBar* toolbar;
    wxComboBox* criterion;
    wxTextCtrl* filterValue;
    wxButton* filterButton;
    wxXmlListCtrl* list;

    wxDECLARE_EVENT_TABLE();
};

// "Uczeń/Meldunek ilości słuchaczy": the days asked, then the list.
void OpenStatementList(wxWindow* parent);
// A statement shown read-only (the link MELDUNEK of a page).
void ShowStatement(wxWindow* parent, long id);
} // namespace szk
