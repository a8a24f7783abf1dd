// The editor of one accounting scheme: its name and description and three
// working lists (positions in order, the counter and the cash desk of each
// group), changed locally and saved whole on "Ok"; "Anuluj" discards all.
#pragma once
#include "controls/FormWalkers.h"
#include "finance/schemes/BookingSchemeRules.h"

#include <wx/dialog.h>

class wxListEvent;
class wxListView;
class wxNotebook;
class wxTextCtrl;

namespace szk
{
class TListaToolBar;
class TSchematKsToolbar;

class TFSchematKs : public wxDialog
{
public:
    explicit TFSchematKs(wxWindow* parent);

    // The scheme (0: a new one) and its three lists; false after the
    // engine's message.
    bool Load(long id);

    void AddPosition();
    void EditPosition();
    void DeletePosition();
    void MovePositionUp();
    void MovePositionDown();
    void AddCounter();
    void EditCounter();
    void DeleteCounter();
    void AddCashDesk();
    void EditCashDesk();
    void DeleteCashDesk();

    bool Validate() override;
    wxString BuildSaveCommand() const;
    void OnOk();

    long GetSchemeId() const { return schemeId; }
    wxTextCtrl* GetNameCtrl() const { return name; }
    wxTextCtrl* GetDescriptionCtrl() const { return description; }
    wxNotebook* GetNotebook() const { return notebook; }
    wxListView* GetPositionsList() const { return positionsList; }
    wxListView* GetCountersList() const { return countersList; }
    wxListView* GetCashDesksList() const { return desksList; }
    const std::vector<TSchemePosition>& GetPositions() const { return positions; }
    const std::vector<TSchemeLink>& GetCounters() const { return counters; }
    const std::vector<TSchemeLink>& GetCashDesks() const { return desks; }

private:
    // The selected line; -1 after the message when none.
    long SelectedLine(wxListView* list);
    void ShowPositions(long select = -1);
    void ShowLinks(wxListView* list, const std::vector<TSchemeLink>& links, bool counter);
    void MovePosition(bool up);
    void OnListKey(wxListEvent& event, int page);
    long GetFirstSelectedOf(int page) const;

    // What the dialog shows, for the list of typed values after a refused save.
    std::vector<TShownValue> ShownValues() const;

    long schemeId = 0;
    // The change counter read with the scheme, sent back with its save.
    wxString changeCounter;
    wxTextCtrl* name;
    wxTextCtrl* description;
    wxNotebook* notebook;
    TSchematKsToolbar* positionsToolbar;
    TListaToolBar* countersToolbar;
    TListaToolBar* desksToolbar;
    wxListView* positionsList;
    wxListView* countersList;
    wxListView* desksList;
    std::vector<TSchemePosition> positions;
    std::vector<TSchemeLink> counters;
    std::vector<TSchemeLink> desks;
};
} // namespace szk
