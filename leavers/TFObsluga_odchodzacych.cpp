/*
 * Shows the leavers in a filtered list and runs the actions on the selected rows: overview,
 * status, next contact date, comment, SMS, e-mail and phone call. OpenLeavers raises an open
 * window or takes a new one, and Init then fills the filter, loads the rows and binds them to the
 * list. The constructor loads no rows, which lets a window be made ahead and wait hidden. The
 * status recordset is shared by the filter, the cell texts and the dialogs. After a status or date
 * change the single cell is written back, while a changed filter loads the list anew.
 */
#include "leavers/TFObsluga_odchodzacych.h"

#include "controls/CloseOnEscape.h"
#include "controls/SessionDatePicker.h"
#include "controls/WindowHelpers.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandText.h"
#include "core/ProgramIcons.h"
#include "core/TRights.h"
#include "core/TSessionOperator.h"
#include "forms/TWWW_Opcje.h"
#include "forms/TWWW_PowiadomieniaKonf.h"
#include "forms/WindowAhead.h"
#include "leavers/LeaverMail.h"
#include "leavers/LeaverPhoneCall.h"
#include "leavers/LeaverRights.h"
#include "leavers/LeaverRules.h"
#include "leavers/TFOO_DataNastKontakt.h"
#include "leavers/TFOO_Koment.h"
#include "leavers/TFOO_Przeglad.h"
#include "leavers/TFOO_Status.h"
#include "leavers/TFOO_Statusy.h"
#include "leavers/TFOO_sms.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The fields of the filter's criteria, in the order of their captions.
const char* const kCriteria[] = {"MIASTO", "OPIS", "NAZWISKO", "DATA_NAST_KONTAKT"};

// Init picks one of the two by the contact data right; they differ in E_MAIL and TELEFON2. Both
// begin with _ID and hold MIASTO between commas, which the changes for the control form in Init
// rely on.
constexpr const char* kColumnsWithContact =
    "_ID,IMIE,NAZWISKO,OPIS,DATA_WPISU,MIASTO,E_MAIL,TELEFON2,WYS_TELEFON,"
    "WYS_SMS,WYS_MAIL,STATUS,OSOBA_STATUS,KANDYDAT_STATUS,DATA_NAST_KONTAKT";
constexpr const char* kColumnsWithoutContact =
    "_ID,IMIE,NAZWISKO,OPIS,DATA_WPISU,MIASTO,WYS_TELEFON,WYS_SMS,"
    "WYS_MAIL,STATUS,OSOBA_STATUS,KANDYDAT_STATUS,DATA_NAST_KONTAKT";

void Inform(wxWindow* parent, const wxString& text)
{
    wxMessageBox(text, _(L"Informacja"), wxOK | wxICON_INFORMATION, parent);
}

// Each form is made ahead, hidden and unfilled, once one of it has closed
// (or failed to open) and the program idles; it gets its id when opened, so
// that it is never taken for the open window.
WindowAhead& LeaversAhead(bool controlMode)
{
    const auto make = [](bool control)
    {
        // Holds the mode by value, because this function object is called long after make has
        // returned.
        return [control](wxWindow* parent) -> wxWindow*
        {
            // Made for the session's operator, which is why OpenLeavers takes a window from here
            // only for that operator.
            auto* window = new TFObsluga_odchodzacych(parent, SessionOperator.id, control);
            window->SetId(wxID_ANY);
            return window;
        };
    };
    // The mode is fixed when a window is constructed, so each mode needs a store of its own. Being
    // static, the stores outlive the windows whose close handlers refer to them.
    static WindowAhead list(make(false));
    static WindowAhead control(make(true));
    return controlMode ? control : list;
}

// The overview is made ahead for the window that painted or whose overview
// closed last.
WindowAhead& OverviewAhead()
{
    static WindowAhead ahead([](wxWindow* parent) { return new TFOO_Przeglad(parent); });
    return ahead;
}
} // namespace SZK_LOCAL
} // namespace

TFObsluga_odchodzacych::TFObsluga_odchodzacych(wxWindow* parent, long operator_, bool control)
    : HandlingWindow(parent, control ? ControlWindowId : WindowId, wxDefaultSize), operatorId(operator_),
      controlMode(control)
{
    SetTitle(_(L"Obsługa odchodzących słuchaczy"));
    auto* upper =
        new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    auto* lower =
        new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    // BuildTools has to come before LayOut, which is handed the toolbar it creates.
    BuildMenus();
    BuildTools(this);
    // The captions match kCriteria by position: the third, Nazwisko, is index 2, for which
    // CriterionField gives NAZWISKO. A caption added or moved here needs the same change there.
    BuildRows(upper, lower, {L"Miasto", L"Opis", L"Nazwisko", L"Data następnego kontaktu"}, -1);
    LayOut(upper, lower, tools);
    SetSize(wxSize(820, 600));
    Centre();

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnRefresh(); }, RefreshButtonId);
    list->Bind(wxEVT_KEY_DOWN, &TFObsluga_odchodzacych::OnListKey, this);
    list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OnOverview(); });
    // Ties each command id to a method without arguments. In wxWidgets a toolbar click is the same
    // event type as a menu choice, so a tool with one of these ids reaches the same method.
    const std::pair<int, void (TFObsluga_odchodzacych::*)()> handlers[] = {
        {OverviewId, &TFObsluga_odchodzacych::OnOverview},
        {StatusChangeId, &TFObsluga_odchodzacych::OnChangeStatus},
        {MailId, &TFObsluga_odchodzacych::OnSendEmail},
        {CommentId, &TFObsluga_odchodzacych::OnAddComment},
        {StatusListId, &TFObsluga_odchodzacych::OnStatusList},
        {NextContactId, &TFObsluga_odchodzacych::OnNextContactDate},
        {SmsId, &TFObsluga_odchodzacych::OnSendSms},
        {OptionsId, &TFObsluga_odchodzacych::OnOptions},
        {RecipientsId, &TFObsluga_odchodzacych::OnRecipients},
        {CallId, &TFObsluga_odchodzacych::OnPhoneCall},
    };
    for (const auto& [id, handler] : handlers)
        Bind(
            wxEVT_MENU, [this, handler](wxCommandEvent&) { (this->*handler)(); }, id);
    BindCommon();
    CloseOnEscape(this);
}

// With rights control on, "Zadzwoń" needs its right and "Ustawienia" the
// status list's or the notifications' right.
void TFObsluga_odchodzacych::BuildMenus()
{
    auto* bar = new wxMenuBar;
    bar->Append(RecordMenu(OperatorMayUse(RightLeaverCall)), _(L"Dane"));
    const bool notifications = OperatorMayUse(RightLeaverNotifications);
    AppendSettingsMenu(bar, OperatorMayUse(RightLeaverStatuses) || notifications,
                       OperatorMayUse(RightLeaverStatuses), notifications, notifications);
    SetMenuBar(bar);
}

void TFObsluga_odchodzacych::BuildTools(wxWindow* parent)
{
    tools = new wxToolBar(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                          wxTB_FLAT | wxTB_HORIZONTAL | wxTB_TEXT);
    AddRecordTools(tools, _(L"Przegląd danych"), OperatorMayUse(RightLeaverCall));
}

// Fills the city and status boxes first, because BuildCondition reads both and the cell texts need
// the statuses. The view gets its name, mode and condition before it loads, and its rows are
// attached to the list only after that load succeeded. On false the window is not usable, and
// OpenLeavers destroys it.
bool TFObsluga_odchodzacych::Init()
{
    if (!LoadCities(operatorId, true))
        return false;
    cityCombo->Append(wxArrayString(cities.size(), cities.data()));
    if (!LoadStatuses())
        return false;
    // Every status at first (the empty item, last): new leavers wait for
    // contact with no status yet.
    statusCombo->SetSelection(static_cast<int>(statusCombo->GetCount()) - 1);
    const wxString columns = OperatorMayUse(RightLeaverContactData) ? SZK_LOCAL::kColumnsWithContact
                                                                    : SZK_LOCAL::kColumnsWithoutContact;
    // The control form shows the group's path in the city's place.
    wxString shown = controlMode ? columns.AfterFirst(',') : columns;
    // The commas in the pattern make it match the whole field name and not a part of another one.
    if (controlMode)
        shown.Replace(",MIASTO,", ",SCIEZKA,");
    list->SetColumns(shown);
    // The moment written, a day in the operator's format and a time, whole.
    constexpr int kCellPadding = 16;
    // The current moment serves as a sample of the cell text and is measured in the list's font. A
    // sample 110 pixels wide gives 126 with the padding; one of 90 gives 106, which the minimum
    // raises to 120.
    const wxString moment =
        FormatLeaverCell(statuses, "DATA_WPISU", wxDateTime::Now().Format("%Y-%m-%d %H:%M:%S"));
    const int momentWidth = std::max(120, list->GetTextExtent(moment).x + kCellPadding);
    list->SetColumnWidths(wxString::Format(
        "IMIE:130,NAZWISKO:130,OPIS:140,MIASTO:110,E_MAIL:150,DATA_WPISU:%d,STATUS:150", momentWidth));
    list->SetColumnCaptions(
        "WYS_TELEFON:ZGODA_TEL,WYS_MAIL:ZGODA_MAIL,WYS_SMS:ZGODA_SMS,OSOBA_STATUS:AKTYWNY,"
        "KANDYDAT_STATUS:KANDYDAT");
    if (controlMode)
        list->SetColumnCaption("SCIEZKA", "MIASTO");
    // Looks the statuses up each time a cell is formatted, so after LoadStatuses has read them
    // again a refresh of the list is enough to show new names.
    list->SetCellFormatter([this](const wxString& field, const wxString& value)
                           { return FormatLeaverCell(statuses, field, value); });
    view.SetName("SKRESLENI");
    view.SetControlMode(controlMode);
    view.SetParameters(BuildCondition());
    if (!view.LoadInitial())
        return false;
    // The same key field is named in the WriteBack calls, which find the row to change by it.
    list->AttachTableWithKey(&view.GetRecordset(), "ID_HISTORIA");
    view.SetBoundList(list);
    return true;
}

// Reads the statuses and fills the filter box with their names in row order, then one empty item
// at the end. Three statuses thus give four items, with the empty one at index 3. Callers reach it
// as the last item, so nothing may be appended after it. When the read fails, the box keeps its
// items.
bool TFObsluga_odchodzacych::LoadStatuses()
{
    if (!statusRequest.Execute(
            FormatCommand("<PARAMETR_LISTA GRUPA=\"%s\" STATUS=\"%d\" WARUNEK_SQL=\"%s\"/>",
                          kLeaverStatusGroup, 1, "OPCJE=0")))
        return false;
    statuses.AttachQuery(statusRequest);
    statusCombo->Clear();
    for (statuses.First(); !statuses.Eof(); statuses.Next())
        statusCombo->Append(statuses.GetField("WARTOSC_TEKST", TFieldNameKind::Original));
    statusCombo->Append(wxString());
    KeepRowsWhole();
    return true;
}

// Finds the code by the name shown in the filter box; with equal names the first row wins. No
// selection, the empty item and an unknown name all give 0.
long TFObsluga_odchodzacych::SelectedStatusCode() const
{
    const wxString text = statusCombo->GetSelection() == wxNOT_FOUND ? wxString() : statusCombo->GetValue();
    if (text.empty())
        return 0;
    // The walk moves the current row of the shared recordset although the method is const, so it
    // must not be called from inside a loop over the statuses.
    TEngineRecordset& rows = const_cast<TEngineRecordset&>(statuses);
    for (rows.First(); !rows.Eof(); rows.Next())
    {
        if (rows.GetField("WARTOSC_TEKST", TFieldNameKind::Original) == text)
        {
            long code = 0;
            rows.GetField("ID_WLASNE", TFieldNameKind::Original).ToLong(&code);
            return code;
        }
    }
    return 0;
}

wxString TFObsluga_odchodzacych::BuildCondition() const
{
    const wxDateTime end = endPicker->GetValue();
    // The operator's cities go into the condition only when the operator is restricted; otherwise
    // the list handed over is empty.
    const std::vector<wxString> own = restricted ? cities : std::vector<wxString>();
    if (controlMode)
        return BuildLeaverControlCondition(startPicker->GetValue(), end, cityCombo->GetValue(),
                                           SelectedStatusCode(), own);
    return BuildLeaverCondition(startPicker->GetValue(), end, cityCombo->GetValue(), SelectedStatusCode(),
                                own);
}

void TFObsluga_odchodzacych::OnRefresh()
{
    const wxDateTime start = startPicker->GetValue();
    const wxDateTime end = endPicker->GetValue();
    // The start day is required, while the end day may be left open. Equal days pass, so a range
    // of one day can be asked for.
    if (!start.IsValid())
        return Refuse(this, _(L"Data początkowa musi być określona"));
    if (end.IsValid() && end.IsEarlierThan(start))
        return Refuse(this, _(L"Data końcowa musi być późniejsza lub taka sama jak data początkowa"));
    const wxString condition = BuildCondition();
    // The condition text itself tells whether the filter has changed. A new one is loaded from the
    // start and its recordset attached again; with the same one the view just asks for its rows
    // once more.
    if (condition != view.GetParameters())
    {
        view.SetParameters(condition);
        view.LoadInitial();
        list->AttachTableWithKey(&view.GetRecordset(), "ID_HISTORIA");
    }
    else
        view.Requery();
    list->RefreshRows(false);
    list->Refresh();
}

wxString TFObsluga_odchodzacych::CriterionField(int at) const
{
    const wxString field = SZK_LOCAL::kCriteria[at];
    // The control form lists the path in place of the city, so a search by the city caption has to
    // look in that column.
    return controlMode && field == "MIASTO" ? wxString("SCIEZKA") : field;
}

void TFObsluga_odchodzacych::OnListKey(wxKeyEvent& event)
{
    // Returning without Skip keeps the key from the list. Enter would otherwise also raise the
    // list's own activation event, which opens the overview too.
    if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER)
        return OnOverview();
    if (event.GetKeyCode() == WXK_DELETE)
        return;
    event.Skip();
}

// As the list shows it: consents "T"/"N", the status by name.
wxString TFObsluga_odchodzacych::Field(long row, const wxString& field) const
{
    return list->GetModel().GetFieldOfRow(row, field);
}

void TFObsluga_odchodzacych::OnOverview()
{
    const long id = list->GetSelectedId();
    if (id == 0)
        return Refuse(this, _(L"Żadna linia nie została wybrana"));
    // Taken before the overview opens, to be compared below with what it holds at the end.
    const wxString shownStatus = list->GetSelectedText("STATUS");
    const wxString shownNext = list->GetSelectedText("DATA_NAST_KONTAKT");
    std::unique_ptr<TFOO_Przeglad> overview(SZK_LOCAL::OverviewAhead().Take<TFOO_Przeglad>(this));
    const bool loaded = overview->Load(id, statuses);
    if (loaded)
        overview->ShowModal();
    // Both values have to be read before the reset, which destroys the overview. The next one is
    // asked for after it, also when the load failed.
    const long status = overview->GetStatus();
    const wxString next = overview->GetNextContactDate();
    overview.reset();
    SZK_LOCAL::OverviewAhead().Want(this);
    if (!loaded)
        return;
    // The list shows the status by name and the overview returns a code, so the code is turned
    // into its name for the comparison, and the code is what gets written. The result of ShowModal
    // is not used: a cell is written whenever its value differs, however the overview was closed.
    const wxString code = wxString::Format("%ld", status);
    if (shownStatus != LeaverStatusName(statuses, code))
        WriteBack("ID_HISTORIA", id, "STATUS", code);
    if (shownNext != next)
        WriteBack("ID_HISTORIA", id, "DATA_NAST_KONTAKT", next);
}

void TFObsluga_odchodzacych::OnChangeStatus()
{
    const long id = list->GetSelectedId();
    if (id == 0)
        return Refuse(this, _(L"Żadna linia nie została wybrana"));
    TFOO_Status dialog(this);
    // A failed read and a cancelled dialog both leave the row as it is. After OK the code is
    // written back, and the cell formatter turns it into a name.
    if (!dialog.Load(id, statuses) || dialog.ShowModal() != wxID_OK)
        return;
    WriteBack("ID_HISTORIA", id, "STATUS", wxString::Format("%ld", dialog.GetNewStatus()));
}

void TFObsluga_odchodzacych::OnNextContactDate()
{
    const long id = list->GetSelectedId();
    if (id == 0)
        return Refuse(this, _(L"Żadna linia nie została wybrana"));
    TFOO_DataNastKontakt dialog(this);
    if (!dialog.Load(id) || dialog.ShowModal() != wxID_OK)
        return;
    WriteBack("ID_HISTORIA", id, "DATA_NAST_KONTAKT", dialog.GetNextContactDate());
}

void TFObsluga_odchodzacych::OnAddComment()
{
    const long id = list->GetSelectedId();
    if (id == 0)
        return Refuse(this, _(L"Żadna linia nie została wybrana"));
    TFOO_Koment dialog(this);
    dialog.Init(id, list->GetSelectedText("NAZWISKO"), list->GetSelectedText("IMIE"));
    dialog.ShowModal();
}

void TFObsluga_odchodzacych::OnStatusList()
{
    TFOO_Statusy dialog(this);
    if (!dialog.Load())
        return;
    dialog.ShowModal();
    if (!dialog.WasChanged())
        return;
    // Kept as a code, because LoadStatuses empties the box and the status may have been renamed.
    // If code 7 was picked and has a new name, the loop below finds 7 and selects that name.
    const long chosen = SelectedStatusCode();
    LoadStatuses();
    list->RefreshRows(false);
    list->Refresh();
    // The refilled box has no selection, which SelectedStatusCode reads as 0 just like the empty
    // item, so the filter stays the same.
    if (chosen == 0)
        return;
    for (statuses.First(); !statuses.Eof(); statuses.Next())
    {
        if (statuses.GetField("ID_WLASNE", TFieldNameKind::Original) == wxString::Format("%ld", chosen))
        {
            statusCombo->SetStringSelection(statuses.GetField("WARTOSC_TEKST", TFieldNameKind::Original));
            return;
        }
    }
    SZK_LOCAL::Inform(this, _(L"Status używany poprzednio do pobrania listy został usunięty"));
    // The rows of the status gone would stay listed under a filter that no
    // longer names it: the list follows the filter shown.
    statusCombo->SetSelection(static_cast<int>(statusCombo->GetCount()) - 1);
    OnRefresh();
}

void TFObsluga_odchodzacych::OnSendSms()
{
    const std::vector<long> rows = SelectedRows();
    if (rows.empty())
        return Refuse(this, _(L"Żadna linia nie została wybrana"));
    TFOO_sms dialog(this);
    // Has to succeed before the dialog is shown, as the title and priority fields depend on the
    // settings it reads.
    if (!dialog.Prepare())
        return;
    for (long row : rows)
    {
        // Rows without SMS consent or without a number are passed over in silence: of five
        // selected rows with two that qualify, two become recipients. The user is told only when
        // none is left.
        const wxString phone = Field(row, "TELEFON2");
        if (Field(row, "WYS_SMS") == "T" && !phone.empty())
            dialog.AddRecipient(Field(row, "ID_HISTORIA"), Field(row, "NAZWISKO"), Field(row, "IMIE"), phone,
                                Field(row, "ID_KLIENT"));
    }
    if (dialog.GetRecipientNames().empty())
        return SZK_LOCAL::Inform(this,
                                 _(L"Żadna z wybranych osób nie spełnia warunku: posiada wpisany numeru "
                                   L"telefonu i wyraziła zgodę na otrzymywanie wiadomości SMS"));
    dialog.ShowModal();
}

void TFObsluga_odchodzacych::OnPhoneCall()
{
    const std::vector<long> rows = SelectedRows();
    if (rows.empty())
        return Refuse(this, _(L"Żadna linia nie została wybrana"));
    if (rows.size() > 1)
        return Refuse(this, _(L"Zaznacz jedną osobę, do której chcesz zadzwonić"));
    const long row = rows.front();
    // Consent is checked before the number, so a person with neither is refused for the missing
    // consent.
    if (Field(row, "WYS_TELEFON") != "T")
        return Refuse(this, _(L"Brak zgody marketingowej na kontakt telefoniczny"));
    const wxString number = Field(row, "TELEFON2");
    if (number.empty())
        return Refuse(this, _(L"Wybrana osoba nie ma określonego numeru telefonu"));
    long id = 0, client = 0;
    Field(row, "ID_HISTORIA").ToLong(&id);
    Field(row, "ID_KLIENT").ToLong(&client);
    CallLeaver(this, id, number, client);
}

// Gathers the addresses of the selected rows that have e-mail consent, then decides from the
// number of rows what to tell the user. With one row the exact reason is given; with several,
// those without consent or address are skipped, and a refusal follows only when no address is
// left.
void TFObsluga_odchodzacych::OnSendEmail()
{
    const std::vector<long> rows = SelectedRows();
    wxString addresses;
    for (long row : rows)
    {
        const wxString address = Field(row, "WYS_MAIL") == "T" ? Field(row, "E_MAIL") : wxString();
        if (address.empty())
            continue;
        // One malformed address stops the whole mailing, even if others are fine. With several
        // rows selected the message names the person, as the user could not tell otherwise whose
        // address it is.
        if (!IsValidEmail(address))
        {
            if (rows.size() > 1)
                return Refuse(this, wxString::Format(_(L"%s %s - błędny adres e-mail: %s"),
                                                     Field(row, "NAZWISKO"), Field(row, "IMIE"), address));
            return Refuse(this, wxString::Format(_(L"Błędny adres e-mail: %s"), address));
        }
        // The separator goes before each address but the first, so A and B give "A;B" with none at
        // the end.
        addresses += (addresses.empty() ? "" : ";") + address;
    }
    if (rows.size() < 2)
    {
        if (rows.empty())
            return Refuse(this, _(L"Żadna linia nie została wybrana"));
        if (Field(rows.front(), "WYS_MAIL") != "T")
            return Refuse(this, _(L"Słuchacz nie wyraził zgody na otrzymywanie wiadomości e-mail"));
        if (addresses.empty())
            return Refuse(this, _(L"Adres e-mail jest pusty"));
    }
    else if (addresses.empty())
        return Refuse(this, _(L"Brak osób, do których jest możliwe wysłanie wiadomości e-mail"));
    // The last argument follows the rows selected, not the addresses found: three rows with one
    // address still count as several.
    SendLeaverMail(this, addresses, rows.size() > 1);
}

void TFObsluga_odchodzacych::OnOptions()
{
    ShowNotificationOptions(this, LeaverNotificationOptions());
}

void TFObsluga_odchodzacych::OnRecipients()
{
    ShowNotificationRecipients(this, NotifyLeavers, operatorId);
}

void OpenLeavers(wxWindow* mainWindow, long operatorId, bool controlMode)
{
    // A frame is a top-level window, not among its parent's children.
    if (wxWindow* open = wxWindow::FindWindowById(controlMode ? TFObsluga_odchodzacych::ControlWindowId
                                                              : TFObsluga_odchodzacych::WindowId))
    {
        open->Raise();
        return;
    }
    WindowAhead& ahead = SZK_LOCAL::LeaversAhead(controlMode);
    // A window made ahead belongs to the session's operator and needs a parent; for another
    // operator or without a main window a new one is made on the spot.
    auto* window = mainWindow && operatorId == SessionOperator.id
                       ? ahead.Take<TFObsluga_odchodzacych>(mainWindow)
                       : new TFObsluga_odchodzacych(mainWindow, operatorId, controlMode);
    // A window made ahead has no id of its own until now. With this one the search at the top
    // finds it the next time and raises it.
    window->SetId(controlMode ? TFObsluga_odchodzacych::ControlWindowId : TFObsluga_odchodzacych::WindowId);
    if (!window->Init())
    {
        // Destroy, not delete: wxWidgets puts off freeing a top-level window until its pending
        // events are done.
        window->Destroy();
        if (mainWindow)
            ahead.Want(mainWindow);
        return;
    }
    window->Bind(wxEVT_CLOSE_WINDOW,
                 [&ahead, window](wxCloseEvent& event)
                 {
                     // Lets the default handling go on and close the window; without Skip it would
                     // stay open.
                     event.Skip();
                     if (wxWindow* parent = window->GetParent())
                         ahead.Want(parent);
                 });
    // Wide enough for the rows of the range and the filter as their lists
    // were filled, whose buttons would otherwise be squeezed away. The
    // frame's size, not its client size: a hidden frame given a client size
    // is laid out and painted once more when the toolkit drops that request
    // after the first paint.
    const wxSize client = window->GetClientSize();
    // Relies on the layout made in the constructor: the first item of the window's sizer is itself
    // a sizer, whose items 1 and 2 are panels with sizers of their own. A change to that layout
    // has to be followed here.
    wxSizer* grid = window->GetSizer()->GetItem(size_t(0))->GetSizer();
    int rows = 0;
    for (size_t row : {1, 2})
        rows = std::max(rows, grid->GetItem(row)->GetWindow()->GetSizer()->CalcMin().x);
    // Adds just the missing width: with a client width of 780 and rows that need 840, the frame
    // grows by 60. A window already wide enough keeps its size.
    if (client.x < rows)
        window->SetSize(window->GetSize() + wxSize(rows - client.x, 0));
    window->Show();
    // Once its rows have painted, its overview is made ahead while it idles.
    if (wxWindow* painted = window->GetList()->GetRowsWindow())
        painted->Bind(wxEVT_PAINT,
                      [window, first = true](wxPaintEvent& event) mutable
                      {
                          // Passes the event on, so that the list still paints its rows.
                          event.Skip();
                          // The flag lives in the handler itself and is cleared by the first
                          // paint, so later paints ask for nothing.
                          if (std::exchange(first, false))
                              SZK_LOCAL::OverviewAhead().Want(window);
                      });
}
} // namespace szk
