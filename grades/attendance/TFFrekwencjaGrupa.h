// "Ewidencja frekwencji dla daty": who of a group was present on one day, a
// daily attendance list (KL_LISTA TYP 9) whose persons carry 1 present, 0
// absent. Every change of a row's mark is written at once into the working
// table; saving reads that table only.
#pragma once
#include "controls/FormWalkers.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"

#include <wx/dialog.h>

class wxListEvent;
class wxStaticText;

namespace szk
{
class SessionDatePicker;
class TFGToolbar;
class wxCheckedListCtrl;

class TFFrekwencjaGrupa : public wxDialog
{
public:
    TFFrekwencjaGrupa(wxWindow* parent, wxWindowID id, const wxString& title,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = wxDEFAULT_DIALOG_STYLE);

    // List id 0: a new list of the group's learners. The opener's answer (the
    // daily lists of the period) is read by the date check.
    bool Load(long listId, long groupId, long periodCode, TEngineRecordset* periodLists);

    // The KL_LISTA ZAPIS text of the list as it now stands.
    wxString BuildSaveCommand();
    int CountPresent() const;

    wxCheckedListCtrl* GetCheckList() const { return checkList; }
    SessionDatePicker* GetDatePicker() const { return datePicker; }

private:
    // Load without taking what the dialog shows as read.
    bool ReadList(long listId, long groupId, long periodCode, TEngineRecordset* periodLists);
    void AddRow(const wxString& text, long clientId);
    void WriteRowState(long row);
    TEngineRecordset& WorkingTable() { return listId != 0 ? storedTable : groupTable; }
    bool CheckDate();
    // Who is marked present, person by person, as the list shows it.
    std::vector<TShownValue> ShownPresence();

    void OnOk(wxCommandEvent& event);
    void CheckAll(wxCommandEvent& event);
    void UncheckAll(wxCommandEvent& event);
    void OnCheckChanged(wxListEvent& event);
    void ToggleSelected(wxListEvent& event);

    long listId = 0;
    long groupId = 0;
    long periodCode = 0;
    // The stored list's change counter and day as read.
    wxString listCounter;
    wxDateTime storedDay;
    TEngineRecordset* periodLists = nullptr;
    int rowCount = 0;
    TEngineQuery storedRequest;
    TEngineRecordset storedTable;
    TEngineQuery groupRequest;
    TEngineRecordset groupTable;

    TFGToolbar* toolbar = nullptr;
    SessionDatePicker* datePicker = nullptr;
    wxStaticText* periodText = nullptr;
    wxCheckedListCtrl* checkList = nullptr;
};
} // namespace szk
