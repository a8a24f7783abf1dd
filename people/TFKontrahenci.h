// The contractors (company clients of subkind 2): browsed, added, edited,
// deleted, searched and filtered; in choosing mode one is picked.
#pragma once
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"

#include <wx/dialog.h>

class wxButton;
class wxChoice;
class wxListEvent;
class wxTextCtrl;

namespace szk
{
class TListaToolBar;
class wxXmlListCtrl;

class TFKontrahenci : public wxDialog
{
public:
    TFKontrahenci(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX);

    // The contractors of a category (-1: all); mode 1 chooses one.
    bool Load(long categoryId, int mode);
    long GetChosenClientId() const { return chosenClientId; }
    wxXmlListCtrl* GetList() const { return list; }

    void AddRecord();
    void EditRecord();
    void DeleteRecord();
    void Search();
    void ToggleFilter();
    // Takes the selected row's client as the choice; false without one.
    bool ChooseSelected();

private:
    long SelectedClient(const wxString& message);
    void OnKeyDown(wxListEvent& event);

    long categoryId = -1;
    long chosenClientId = 0;
    int mode = 0;
    TEngineQuery searchQuery;
    TEngineRecordset searchRows;
    TListaToolBar* toolbar;
    wxChoice* filterField;
    wxTextCtrl* filterText;
    wxButton* filterButton;
    wxXmlListCtrl* list;
    wxButton* chooseButton;
    wxButton* closeButton;
};

// The contractor list of the main window's menu.
void ShowContractors(wxWindow* parent);
// The list in choosing mode for a category (-1: all); the chosen client, 0
// when none was chosen or the list could not be read.
long ChooseContractor(wxWindow* parent, long categoryId);
} // namespace szk
