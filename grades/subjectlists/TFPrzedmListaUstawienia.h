// "Ustawienia listy przedmiotów": the school period and the attendance flag
// of a group's subject list, or a new list of a group made.
#pragma once
#include "core/TEngineQuery.h"

#include <wx/dialog.h>

class wxCheckBox;
class wxStaticText;

namespace szk
{
class TPanelOkresSzkolny;

class TFPrzedmListaUstawienia : public wxDialog
{
public:
    explicit TFPrzedmListaUstawienia(wxWindow* parent, wxWindowID id = wxID_ANY,
                                     const wxString& title = wxEmptyString,
                                     const wxPoint& pos = wxDefaultPosition,
                                     const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);

    // A stored list (0: nothing is read); false when its read failed.
    bool LoadList(long listId);
    // A new list of the group; a period other than 0 is shown (and kept
    // unless the operator may change a list's period).
    void SetNewList(long ownerId, long periodCode);
    void SetListType(int type) { listType = type; }
    long GetListId() const { return listId; }

    // Checks, asks and saves; the dialog ends with OK when it saved.
    bool Save();

    TPanelOkresSzkolny* GetPeriodPanel() const { return periodPanel; }
    wxCheckBox* GetAttendanceBox() const { return attendanceBox; }
    wxStaticText* GetStateLabel() const { return stateLabel; }

private:
    bool CheckEntries();

    long listId = 0;
    wxString changeCounter;
    long owner = 0;
    int listType = 3;
    // The stored list's own owner and type, for the check of its period.
    long storedOwner = 0;
    int storedType = 0;
    TEngineQuery query;

    wxStaticText* stateLabel = nullptr;
    TPanelOkresSzkolny* periodPanel = nullptr;
    wxCheckBox* attendanceBox = nullptr;
};
} // namespace szk
