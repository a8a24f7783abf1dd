// The handling window of the web site's enrolments (ZAPIS) or enquiries
// (KONTAKT): the records of a status, of the operator's cities and of a
// range of days, filtered by a field. At most one window of each kind; a
// window closed by its user is kept hidden for the next opening.
#pragma once

#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "forms/HandlingWindow.h"

#include <vector>
#include <wx/arrstr.h>

class wxToolBar;

namespace szk
{
struct NotificationOptionsKind;

// What differs between the enrolment and the enquiry window.
struct WebHandlingKind
{
    const char* family;      // engine family of the records
    const char* key;         // their key field
    const char* statusGroup; // parameter group of their statuses
    const wchar_t* title;
    const char* columnsWithContact;
    const char* columnsWithoutContact;
    const char* widths;
    const char* surnameField;
    long windowId;
    long contactRight;
    const wchar_t* recordMenu;
    const wchar_t* reviewTool;
    const wchar_t* downloadItem;
    long downloadRight;
    long callRight;
    long statusListRight;
    long notificationRecipientsRight;
    long notificationOptionsRight;
    long inactiveRight;         // the right to set the inactive status (3)
    long callType;              // TYP of its calls
    bool takenInStays;          // status 2 (taken in as a learner) is never left
    const wchar_t* statusTitle; // title of the status dialog
    const wchar_t* nameCaption; // caption of the record's name in the dialogs
    const char* givenNameField; // empty: the surname field holds the whole name
    int recipientsKind;         // TYP of its quick notifications' recipients
    const NotificationOptionsKind& (*options)();
};
const WebHandlingKind& WebEnrolmentHandling();
const WebHandlingKind& WebContactHandling();

class TWWW_Obsluga : public HandlingWindow
{
public:
    TWWW_Obsluga(wxWindow* parent, const WebHandlingKind& kind, long operatorId);

    // The hidden window of the kind kept from its last opening when it is
    // the parent's and was built for this operator and the rights it has
    // now, else a new one (any other kept one destroyed). nullptr while one
    // of the kind is shown.
    static TWWW_Obsluga* Kept(wxWindow* parent, const WebHandlingKind& kind, long operatorId);

    // An opening's load: cities, statuses and the list of the first status;
    // false when any of them failed (the window is then not to be shown).
    bool LoadRegisteredList();
    bool LoadStatuses();
    wxString GetStatusName(const wxString& code);
    wxString BuildCityList() const;
    // The status code of the combo's choice; 0 with none.
    long SelectedStatusCode() const;
    void Refresh();

    wxToolBar* GetTools() const { return GetToolBar(); }
    const WebHandlingKind& GetKind() const { return kind; }
    TEngineRecordset& GetStatuses() { return statuses; }

private:
    // An enquiry's list shows the course by its name.
    wxString CriterionField(int at) const override;
    // What the menus, tools and columns were built after: the operator's
    // rights among the kind's.
    long RightsShown() const;
    // A close by the user hides the window, made clean; a forced one destroys it.
    void OnCloseRequest(wxCloseEvent& event);
    // The window back to its state as built: no rows, selection, order,
    // filter, choices or days of the last opening.
    void StartClean();
    void ResetDays();
    // The statuses' codes and names read; ShowStatuses puts the names in the combo.
    bool QueryStatuses(bool showMessages);
    void ShowStatuses();
    // The command of the first list of a status, a list of cities and a first day.
    wxString FirstListCommand(long status, const wxString& cityList, const wxDateTime& start) const;
    void BuildMenus();
    void BuildTools();
    wxString FormatListCell(const wxString& field, const wxString& value);
    void OnChangeStatus(wxCommandEvent& event);
    void OnNextContactDate(wxCommandEvent& event);
    void OnSendEmail(wxCommandEvent& event);
    // Blind copies to the rows' addresses; nothing sent when one is invalid.
    void SendEmailToSelection(const std::vector<long>& rows);
    void OnSendSms(wxCommandEvent& event);
    // The person's name of a list row: surname and given name (enquiries: the one field).
    wxString NameOfRow(long row) const;
    void OnCall(wxCommandEvent& event);
    void OnAddComment(wxCommandEvent& event);
    void DownloadFromWeb();
    void OnStatusList(wxCommandEvent& event);
    void ReviewCurrentRow();
    // The list place of the current row: the selected one, else the one last
    // clicked even when the click deselected it; -1 with none.
    long CurrentRow() const;
    // The number to call: TELEFON2 when given, else TELEFON1 (enquiries: TELEFON).
    wxString PhoneOfRow(long row) const;
    void OnListKey(wxKeyEvent& event);

    const WebHandlingKind& kind;
    long operatorId;
    long rightsShown = 0;
    std::vector<long> statusCodes; // the status combo's codes, in its order
    wxArrayString statusNames;
    // The cities and statuses read while the window was built, its first
    // list sent for then: the first opening's load uses them.
    bool readAhead = false;
    TEngineQuery statusRequest;
    TEngineRecordset statuses;
};

// The menu command of a handling window: brings an open one to the front,
// else opens one; a window whose first load failed is destroyed unseen.
void OpenWebHandling(wxWindow* mainWindow, const WebHandlingKind& kind, long operatorId);
} // namespace szk
