// Base of the lists of company clients of one subtype (employers,
// contractors): browsed, added, edited, deleted and filtered; in choosing
// mode one is picked. A derived list gives its record dialog and search.
#pragma once
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"

#include <memory>
#include <wx/dialog.h>
#include <wx/weakref.h>

class wxButton;
class wxChoice;
class wxListEvent;
class wxTextCtrl;

namespace szk
{
class CompanyRecordDialog;
class TListaToolBar;
class wxXmlListCtrl;

class TFFirmyLista : public wxDialog
{
public:
    // What tells the lists apart.
    struct Kind
    {
        const wchar_t* title;
        wxSize listSize;
        const wchar_t* captions;
        const char* columns;
        const char* widths;
        // KLIENT_LISTA_FIRM with STATUS, TYP, PODTYP and ID_KTG_DLA_LISTY.
        const char* listCommand;
        int subtype;
        bool background; // loaded on the worker thread with the progress dialog
        bool search;     // the tool "Szukaj"
        // "FIELD,..." shown whole: widened to their longest cell.
        const char* wholeColumns = nullptr;
    };

    TFFirmyLista(wxWindow* parent, const Kind& kind, wxWindowID id = wxID_ANY,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                 long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX);

    // The companies of a category (-1: all); mode 1 chooses one.
    bool Load(long categoryId, int mode);
    long GetChosenClientId() const { return chosenClientId; }
    wxXmlListCtrl* GetList() const { return list; }
    wxChoice* GetFilterField() const { return filterField; }
    wxTextCtrl* GetFilterText() const { return filterText; }
    wxButton* GetFilterButton() const { return filterButton; }

    virtual void AddRecord() = 0;
    virtual void EditRecord() = 0;
    void DeleteRecord();
    virtual void Search() {}
    void ToggleFilter();
    // Takes the selected row's client as the choice; false without one.
    bool ChooseSelected();

protected:
    // The selected row's client, 0 after the message.
    long SelectedClient(const wxString& message);
    // Runs the stored command again.
    void RefreshRows();
    // Shows the rows of a search answer in place of the loaded ones.
    void ShowFound();
    // The record dialog made while the list idled, untouched and made under
    // the settings of now, for "Dodaj" or "Edytuj" to fill and show; none
    // (made at the click then) when there is no such one.
    std::unique_ptr<CompanyRecordDialog> TakeDialogMadeAhead();
    // The record dialog to fill and show: the one made ahead as above, else
    // one made now; nullptr when the list makes none.
    std::unique_ptr<CompanyRecordDialog> TakeRecordDialog();
    // The columns of kind.wholeColumns as wide as their longest cells.
    void ShowColumnsWhole();

    long categoryId = -1;
    int mode = 0;
    TEngineQuery searchQuery;

private:
    // A derived list's record dialog, made ahead while the list idles;
    // nullptr when it makes none.
    virtual CompanyRecordDialog* MakeRecordDialog() { return nullptr; }
    void MakeDialogAhead(wxIdleEvent& event);

    Kind kind;
    // The record dialog made ahead, the settings' count and the date format
    // it was made under.
    wxWeakRef<wxDialog> ahead;
    long aheadGeneration = -1;
    wxString aheadDateFormat;
    // The record dialog last taken and whether it has painted.
    wxWeakRef<wxDialog> opened;
    bool openedPainted = false;
    long chosenClientId = 0;
    TEngineRecordset searchRows;
    TListaToolBar* toolbar;
    wxChoice* filterField;
    wxTextCtrl* filterText;
    wxButton* filterButton;
    wxXmlListCtrl* list;
    wxButton* chooseButton;
    wxButton* closeButton;
};
} // namespace szk
