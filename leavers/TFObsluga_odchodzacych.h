// The leavers window ("Obsługa odchodzących słuchaczy"): the leaver records
// of a date range, follow-up status and city, kept current by the server
// view SKRESLENI on every tick of the main window; every leaver action
// starts here. At most one window.
#pragma once

#include "controls/TServerView.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "forms/HandlingWindow.h"

#include <vector>

class wxToolBar;

namespace szk
{
class TFObsluga_odchodzacych : public HandlingWindow
{
public:
    enum
    {
        OverviewId = ReviewId,
        WindowId = 32002,
        ControlWindowId = 32003,
    };
    // The control form loads with a condition of elements and never merges.
    TFObsluga_odchodzacych(wxWindow* parent, long operatorId, bool controlMode);
    bool IsControlMode() const { return controlMode; }

    // The first load: cities, statuses and the view; false when any failed.
    bool Init();
    bool LoadStatuses();
    long SelectedStatusCode() const;
    wxString BuildCondition() const;
    void OnRefresh();

    wxToolBar* GetTools() const { return tools; }
    wxComboBox* GetCriterion() const { return filterField; }
    TEngineRecordset& GetStatuses() { return statuses; }
    TServerView& GetView() { return view; }

private:
    // The control form filters by the group's path in the city's place.
    wxString CriterionField(int at) const override;
    void BuildMenus();
    void BuildTools(wxWindow* parent);
    void OnOverview();
    void OnChangeStatus();
    void OnNextContactDate();
    void OnAddComment();
    void OnStatusList();
    void OnSendSms();
    void OnPhoneCall();
    void OnSendEmail();
    void OnOptions();
    void OnRecipients();
    void OnListKey(wxKeyEvent& event);
    wxString Field(long row, const wxString& field) const;

    long operatorId;
    bool controlMode;
    TEngineQuery statusRequest;
    TEngineRecordset statuses;
    TServerView view;

    wxToolBar* tools = nullptr;
};

// Menu "Uczeń/Obsługa odchodzących słuchaczy": brings the open window to
// the front, else opens one (the one made ahead since the last closed, when
// it was made under the same values); a window whose first load failed is
// destroyed.
void OpenLeavers(wxWindow* mainWindow, long operatorId, bool controlMode);
} // namespace szk
