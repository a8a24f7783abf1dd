// One class register: its group, description and school period above the
// persons in list order; adding, striking off, removing and moving persons,
// bringing the list in line with the group, the check that nobody stands on
// another register of the period, and saving the whole list.
#pragma once
#include "controls/FormWalkers.h"
#include "grades/registers/RegisterPersonRow.h"
#include <vector>
#include <wx/panel.h>

class wxButton;
class wxTextCtrl;

namespace szk
{
class TRegisterPersonList;

// Controls of the panel that its dialogs bind.
enum TPDziennikId
{
    ID_REGISTER_PERIOD = 100,
    ID_REGISTER_PERSONS = 7,
};

class TPDziennik : public wxPanel
{
public:
    explicit TPDziennik(wxWindow* parent);

    // The group's active class register of the period (0: the group's current one).
    bool LoadForGroup(long groupId, long periodCode);
    // One class register by id; 0 prepares a new, empty list.
    bool LoadList(long listId);
    // What the panel shows: the description and every person's state.
    std::vector<TShownValue> ShownValues();
    void SetGroup(long groupId);
    void SetPeriod(long periodCode);
    // The description can no longer be edited.
    void SetReadOnly();

    long GetGroupId() const { return groupId; }
    long GetListId() const { return listId; }
    long GetPeriod() const { return periodCode; }
    int GetSelectedIndex() const;
    int GetRowCount() const { return int(rows.size()); }
    // ID_KLIENT, POZYCJA, STATUS, NAZWISKO, IMIE or KL_STATUS of a row.
    wxString GetRowField(int index, const wxString& field) const;
    wxString GetDescription() const;
    void SetDescription(const wxString& text);
    void SelectRow(int index);

    void AddPerson(long clientId);
    void StrikeOff(int index);
    void RemovePerson(int index);
    void MoveUp(int index);
    void MoveDown(int index);
    void RefreshFromGroup();
    bool Save();

    TRegisterPersonList* GetList() const { return list; }

private:
    // LoadList without taking what the panel shows as read.
    bool ReadList(long listId);
    void KeepShownValuesAsRead();
    // Every person's state and position, keyed by the person.
    std::vector<TShownValue> PersonValues() const;
    bool LoadPersons(const wxString& command);
    void Renumber();
    void Repaint();
    bool Validate();
    bool CheckUniqueness();
    int FindRow(const wxString& clientId) const;

    long listId = 0;
    long groupId = 0;
    long periodCode = 0;
    long listStatus = 0;
    // The stored list's change counter as read.
    wxString listCounter;
    std::vector<RegisterPersonRow> rows;

    wxTextCtrl* groupText;
    wxTextCtrl* descriptionText;
    wxButton* periodButton;
    wxTextCtrl* periodText;
    TRegisterPersonList* list;
};
} // namespace szk
