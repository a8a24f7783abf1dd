// The numbering counters of one type: adding, changing and deleting them,
// with a local filter on the description or the format.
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

class TFListaLicznik : public wxDialog
{
public:
    TFListaLicznik(wxWindow* parent, wxWindowID id, const wxString& title,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = wxDEFAULT_DIALOG_STYLE);

    // Lists the counters of the type (0 stands for 1); false (after the
    // engine's message) when the list could not be read.
    bool LoadList(int counterType);

    // The OPCJE column shows the yearly reset; other cells as they are.
    static wxString FormatCell(const wxString& column, const wxString& text);

    int GetType() const { return type; }
    TListaToolBar* GetToolbar() const { return toolbar; }
    wxXmlListCtrl* GetList() const { return list; }
    wxComboBox* GetTypeBox() const { return typeBox; }
    wxComboBox* GetCriterionBox() const { return criterionBox; }
    wxTextCtrl* GetFilterValue() const { return filterValue; }
    wxButton* GetFilterButton() const { return filterButton; }

protected:
    void Add();
    void Edit();
    void Delete();

    void OnAdd(wxCommandEvent& event);
    void OnEdit(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnFilter(wxCommandEvent& event);
    void OnTypeChanged(wxCommandEvent& event);
    void OnItemActivated(wxListEvent& event);
    void OnListKeyDown(wxListEvent& event);

private:
    wxString ListCommand() const;
    // The selected counter's id; 0 after the message when none is selected.
    long SelectedCounter();

    int type = 1;
    TListaToolBar* toolbar;
    wxComboBox* typeBox;
    wxComboBox* criterionBox;
    wxTextCtrl* filterValue;
    wxButton* filterButton;
    wxXmlListCtrl* list;
    wxButton* closeButton;

    wxDECLARE_EVENT_TABLE();
};
} // namespace szk
