// The status-change control's page of the main window: the changes the
// request found, filtered by their description or operator, each record
// opened for viewing; "Odświeżenie danych" asks again.
#pragma once
#include "core/SharedQueries.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "lists/IPLista.h"

class wxComboBox;
class wxTextCtrl;

namespace szk
{
class MainWindowHost;
class TWWW_KontrolaZmianyStatusu;

class TPKontrolaZmianyStatusu : public IPLista
{
public:
    enum
    {
        BaseId = 15500,
        FilterButtonId = BaseId + 4,
        ListId = BaseId + 7,
        RepeatId = BaseId + 13,
        ViewId = BaseId + 31,
    };
    explicit TPKontrolaZmianyStatusu(wxWindow* parent);

    // The side-tree command: the request asked for, then the page shown.
    static void Open(MainWindowHost& host);

    // The status lists, the status tables and the branches; false when a
    // command failed (its error shown).
    bool Prepare();
    void ShowResult();
    void Repeat();
    // The record of the selected row as a view.
    void View() override;

    TWWW_KontrolaZmianyStatusu* GetDialog() const { return dialog; }
    wxComboBox* GetFilterField() const { return filterField; }
    wxTextCtrl* GetFilterText() const { return filterText; }
    wxButton* GetFilterButton() const { return filterButton; }

protected:
    bool AskFilter() override;
    void ClearFilter() override;
    void OnActivate() override { View(); }

private:
    TWWW_KontrolaZmianyStatusu* dialog = nullptr;
    TOperatorBranches branches;
    TEngineQuery enrolmentStatusRequest, contactStatusRequest, leaverStatusRequest;
    TEngineRecordset enrolmentStatuses, contactStatuses, leaverStatuses;
    wxComboBox* filterField = nullptr;
    wxTextCtrl* filterText = nullptr;
    wxButton* filterButton = nullptr;
};
} // namespace szk
