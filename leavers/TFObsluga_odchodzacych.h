// The leavers window ("Obsługa odchodzących słuchaczy"): the leaver records
// of a date range, follow-up status and city, kept current by the server
// view SKRESLENI on every tick of the main window; every leaver action
// starts here. At most one window.
#pragma once

#include "controls/TServerView.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"

#include <vector>
#include <wx/frame.h>

class wxButton;
class wxComboBox;
class wxTextCtrl;
class wxToolBar;

namespace szk
{
class SessionDatePicker;
class wxXmlVirtListCtrl;

class TFObsluga_odchodzacych : public wxFrame
{
public:
    enum
    {
        FilterButtonId = 4,
        ListId = 7,
        RefreshButtonId = 13,
        OverviewId = 100,
        StatusChangeId = 101,
        MailId = 102,
        CommentId = 103,
        StatusListId = 104,
        NextContactId = 105,
        SmsId = 106,
        RecipientsId = 107,
        OptionsId = 108,
        CallId = 109,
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
    bool ApplyTextFilter();
    void ClearTextFilter();

    wxXmlVirtListCtrl* GetList() const { return list; }
    wxToolBar* GetTools() const { return tools; }
    wxComboBox* GetStatusCombo() const { return statusCombo; }
    wxComboBox* GetCityCombo() const { return cityCombo; }
    wxComboBox* GetCriterion() const { return criterion; }
    wxTextCtrl* GetFilterText() const { return filterText; }
    wxButton* GetFilterButton() const { return filterButton; }
    SessionDatePicker* GetStartPicker() const { return startPicker; }
    SessionDatePicker* GetEndPicker() const { return endPicker; }
    TEngineRecordset& GetStatuses() { return statuses; }
    TServerView& GetView() { return view; }
    const std::vector<wxString>& GetCities() const { return cities; }

private:
    bool LoadCities();
    bool LoadAllCities();
    void BuildMenus();
    void BuildTools(wxWindow* parent);
    void OnFilterButton(wxCommandEvent& event);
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
    // The list places of the selected rows, in list order.
    std::vector<long> SelectedRows() const;
    wxString Field(long row, const wxString& field) const;
    // Writes a field of the leaver's row and repaints the list.
    void WriteBack(long id, const wxString& field, const wxString& value);

    long operatorId;
    bool controlMode;
    std::vector<wxString> cities;
    bool restricted = false;
    TEngineQuery statusRequest;
    TEngineRecordset statuses;
    TServerView view;

    wxToolBar* tools = nullptr;
    SessionDatePicker* startPicker = nullptr;
    SessionDatePicker* endPicker = nullptr;
    wxComboBox* statusCombo = nullptr;
    wxComboBox* cityCombo = nullptr;
    wxComboBox* criterion = nullptr;
    wxTextCtrl* filterText = nullptr;
    wxButton* filterButton = nullptr;
    wxXmlVirtListCtrl* list = nullptr;
};

// Menu "Uczeń/Obsługa odchodzących słuchaczy": brings the open window to
// the front, else opens one; a window whose first load failed is destroyed.
void OpenLeavers(wxWindow* mainWindow, long operatorId, bool controlMode);
} // namespace szk
