/*
 * Runs the handling window for web enrolments or web contacts; one class serves both, with the
 * differences held in a WebHandlingKind. OpenWebHandling asks Kept for a window, has
 * LoadRegisteredList fill it and then shows it; an ordinary close hides the window and cleans it
 * for the next opening. statusCodes, statusNames and the entries of the status combo run in
 * parallel, so the statuses must be in the combo before the list formats its rows. Most record
 * actions take the selected row's id, open a dialog and write changed values back to that row.
 */
#include "web/TWWW_Obsluga.h"

#include "controls/SessionDatePicker.h"
#include "controls/WindowHelpers.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/DllCom.h"
#include "core/ProgramIcons.h"
#include "core/SharedHelpers.h"
#include "core/TRights.h"
#include "core/WebMessagingHooks.h"
#include "forms/TWWW_Opcje.h"
#include "forms/TWWW_PowiadomieniaKonf.h"
#include "web/TWWW_DataNastKontakt.h"
#include "web/TWWW_Koment.h"
#include "web/TWWW_Status.h"
#include "web/TWWW_Statusy.h"
#include "web/TWWW_Zapis.h"
#include "web/WebPhoneCall.h"
#include "web/WebRights.h"

#include <algorithm>
#include <utility>
#include <wx/app.h>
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
#include <wx/toplevel.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// WindowOfKind looks a window up by these ids, so they must be unique among the top-level windows.
constexpr long kEnrolmentWindowId = 32001;
constexpr long kContactWindowId = 32004;

// The fields of the filter's criteria, in the order of their captions
// (nullptr: the kind's surname field).
const char* const kCriteria[] = {"MIASTO", "KIERUNEK", nullptr, "DATA_NAST_KONTAKT"};

// An invalid day becomes an empty text, so the request then carries an empty date.
wxString IsoDay(const wxDateTime& day)
{
    return day.IsValid() ? day.FormatISODate() : wxString();
}

// The window of the kind, shown or kept hidden; none once destroyed.
TWWW_Obsluga* WindowOfKind(const WebHandlingKind& kind)
{
    // A frame is a top-level window, not among its parent's children.
    for (wxWindow* window : wxTopLevelWindows)
        if (window->GetId() == kind.windowId && !window->IsBeingDeleted() &&
            !(wxTheApp && wxTheApp->IsScheduledForDestruction(window)))
            return wxDynamicCast(window, TWWW_Obsluga);
    return nullptr;
}

// Used to build the window and to bring a kept one back to its first size.
const wxSize kBuiltSize(820, 600);
} // namespace SZK_LOCAL
} // namespace

// The initialisers go by position, so their order must follow the members of WebHandlingKind. The
// static object lives until the program ends, which lets windows and dialogs keep a reference to
// it. A filled givenNameField, here IMIE, is also the mark by which the code below tells
// enrolments from contacts.
const WebHandlingKind& WebEnrolmentHandling()
{
    static const WebHandlingKind kind{
        "ZAPIS",
        "ID_ZAPIS",
        "ZAPIS_STAT",
        L"Obsługa zapisów ze strony WWW",
        "IMIE,NAZWISKO,MIASTO,KIERUNEK,E_MAIL,TELEFON1,TELEFON2,STATUS,DATA,DATA_NAST_KONTAKT,DATA_WPISU,"
        "ZRODLO_POZYSKANIA,ZAREJESTROWANY_STATUS",
        "IMIE,NAZWISKO,MIASTO,KIERUNEK,STATUS,DATA,DATA_NAST_KONTAKT,DATA_WPISU,ZRODLO_POZYSKANIA,"
        "ZAREJESTROWANY_STATUS",
        "IMIE:150,NAZWISKO:150,MIASTO:150,STATUS:150,E_MAIL:150,KIERUNEK:200,DATA:130,DATA_NAST_KONTAKT:140,"
        "DATA_WPISU:130",
        "NAZWISKO",
        SZK_LOCAL::kEnrolmentWindowId,
        RightWebEnrolmentContactData,
        L"Zapis",
        L"Przegląd danych zapisu",
        L"Pobranie zapisów",
        RightWebEnrolmentsDownload,
        RightWebEnrolmentCall,
        RightWebEnrolmentStatuses,
        RightWebEnrolmentNotifyRecipients,
        RightWebEnrolmentNotifyOptions,
        RightWebEnrolmentInactive,
        1,
        true,
        L"Zmiana statusu zapisu",
        L"Zapis ",
        "IMIE",
        NotifyWebEnrolments,
        &WebEnrolmentNotificationOptions};
    return kind;
}

// The empty givenNameField marks the contact kind: the name comes from NAZWISKO_IMIE alone, the
// phone from TELEFON, and the course filter uses KIERUNEK_NAZWA.
const WebHandlingKind& WebContactHandling()
{
    static const WebHandlingKind kind{
        "KONTAKT",
        "ID_KONTAKT",
        "KONTAKT_STAT",
        L"Obsługa kontaktów ze strony WWW",
        "NAZWISKO_IMIE,MIASTO,KIERUNEK_NAZWA,ZAWOD,TRESC,E_MAIL,TELEFON,STATUS,DATA,DATA_NAST_KONTAKT,"
        "DATA_WPISU,ZAREJESTROWANY_STATUS",
        "NAZWISKO_IMIE,MIASTO,KIERUNEK_NAZWA,ZAWOD,TRESC,STATUS,DATA,DATA_NAST_KONTAKT,DATA_WPISU,"
        "ZAREJESTROWANY_STATUS",
        "NAZWISKO_IMIE:150,MIASTO:150,KIERUNEK_NAZWA:150,ZAWOD:150,TRESC:300,STATUS:150,E_MAIL:150,"
        "DATA:130,DATA_NAST_KONTAKT:130,DATA_WPISU:130",
        "NAZWISKO_IMIE",
        SZK_LOCAL::kContactWindowId,
        RightWebContactContactData,
        L"Kontakt",
        L"Przegląd danych kontaktu",
        L"Pobranie kontaktów",
        RightWebContactsDownload,
        RightWebContactCall,
        RightWebContactStatuses,
        RightWebContactNotifyRecipients,
        RightWebContactNotifyOptions,
        RightWebContactInactive,
        3,
        false,
        L"Zmiana statusu kontaktu",
        L"Dane kontaktu",
        "",
        NotifyWebContacts,
        &WebContactNotificationOptions};
    return kind;
}

// Reads the cities and statuses before the controls are built, without messages. If either read
// fails, readAhead stays false and LoadRegisteredList reads them again, this time with messages.
TWWW_Obsluga::TWWW_Obsluga(wxWindow* parent, const WebHandlingKind& handling, long operator_)
    : HandlingWindow(parent, handling.windowId, SZK_LOCAL::kBuiltSize), kind(handling), operatorId(operator_)
{
    // The first list's command follows from the cities and statuses: its
    // answer comes from the engine while the window is built.
    readAhead = LoadCities(operatorId, false) && QueryStatuses(false);
    // The command must match the one LoadRegisteredList builds later, or the early answer is of no
    // use. With status codes 5 and 7 both take 5, the first, and a start one month back; with no
    // statuses both take 0.
    if (readAhead)
        MainEngineAdapter->FetchAhead(FirstListCommand(statusCodes.empty() ? 0 : statusCodes.front(),
                                                       BuildCityList(),
                                                       wxDateTime::Today() - wxDateSpan::Month()));
    SetTitle(wxGetTranslation(kind.title));
    auto* lower =
        new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    auto* upper =
        new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    BuildMenus();
    BuildTools();
    // Combos made at their fixed size are not measured by their choices.
    BuildRows(upper, lower, {L"Miasto", L"Kierunek", L"Nazwisko", L"Data następnego kontaktu"}, -1);
    LayOut(upper, lower, nullptr);
    Centre();
    // Remembered for the comparison in Kept, since the menus, tools and columns are built once
    // from these rights.
    rightsShown = RightsShown();
    list->SetColumns(OperatorMayUse(kind.contactRight) ? kind.columnsWithContact
                                                       : kind.columnsWithoutContact);
    // The site's day with its time and the moment written, each shown whole.
    constexpr int kCellPadding = 16;
    const wxDateTime now = wxDateTime::Now();
    // The width is at least 130: a text 120 wide gives 136 with the padding, one 100 wide gives
    // 130.
    const auto fits = [this](const wxString& shown)
    { return std::max(130, list->GetTextExtent(shown).x + kCellPadding); };
    list->SetColumnWidths(wxString::Format("%s,DATA:%d,DATA_WPISU:%d", kind.widths,
                                           fits(FormatDate(now) + now.Format(" %H:%M")),
                                           fits(FormatDate(now) + now.Format(" %H:%M:%S"))));
    list->SetCellFormatter([this](const wxString& field, const wxString& value)
                           { return FormatListCell(field, value); });

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Refresh(); }, RefreshButtonId);
    list->Bind(wxEVT_KEY_DOWN, &TWWW_Obsluga::OnListKey, this);
    Bind(wxEVT_MENU, &TWWW_Obsluga::OnChangeStatus, this, StatusChangeId);
    Bind(wxEVT_MENU, &TWWW_Obsluga::OnCall, this, CallId);
    Bind(wxEVT_MENU, &TWWW_Obsluga::OnAddComment, this, CommentId);
    Bind(wxEVT_MENU, &TWWW_Obsluga::OnStatusList, this, StatusListId);
    Bind(wxEVT_MENU, &TWWW_Obsluga::OnNextContactDate, this, NextContactId);
    Bind(wxEVT_MENU, &TWWW_Obsluga::OnSendEmail, this, MailId);
    Bind(wxEVT_MENU, &TWWW_Obsluga::OnSendSms, this, SmsId);
    BindCommon();
    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent&) { ShowNotificationRecipients(this, kind.recipientsKind, operatorId); },
        RecipientsId);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { ShowNotificationOptions(this, kind.options()); }, OptionsId);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { DownloadFromWeb(); }, DownloadId);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { ReviewCurrentRow(); }, ReviewId);
    list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { ReviewCurrentRow(); });
    Bind(wxEVT_CLOSE_WINDOW, &TWWW_Obsluga::OnCloseRequest, this);
}

// Packs six rights into one number, a bit for each, the contact right highest. With just the
// contact and call rights the value grows 1, 2, 5, 10, 20, 40. Equal numbers mean equal rights, so
// a new right that shapes the menus or columns belongs here too, or a kept window would go on
// showing the old ones.
long TWWW_Obsluga::RightsShown() const
{
    long shown = 0;
    for (long right : {kind.contactRight, kind.downloadRight, kind.callRight, kind.statusListRight,
                       kind.notificationRecipientsRight, kind.notificationOptionsRight})
        shown = shown << 1 | (OperatorMayUse(right) ? 1 : 0);
    return shown;
}

// Returns the window to fill: the hidden one if its parent, operator and rights still match,
// otherwise a new one. Null means that the kind's window is already on screen and the caller has
// to raise it.
TWWW_Obsluga* TWWW_Obsluga::Kept(wxWindow* parent, const WebHandlingKind& kind, long operatorId)
{
    TWWW_Obsluga* kept = SZK_LOCAL::WindowOfKind(kind);
    if (kept && kept->IsShown())
        return nullptr;
    if (kept && (kept->GetParent() != parent || kept->operatorId != operatorId ||
                 kept->rightsShown != kept->RightsShown()))
    {
        // A frame's Destroy is carried out later, so the old and new windows exist together for a
        // while; WindowOfKind passes over the one awaiting destruction.
        kept->Destroy();
        kept = nullptr;
    }
    return kept ? kept : new TWWW_Obsluga(parent, kind, operatorId);
}

// An ordinary close is not skipped on, so the default handler, which would destroy the window,
// does not run. A close that cannot be vetoed is skipped on to it.
void TWWW_Obsluga::OnCloseRequest(wxCloseEvent& event)
{
    if (!event.CanVeto())
    {
        event.Skip();
        return;
    }
    // Hidden first, so that the resetting is not seen.
    Hide();
    StartClean();
}

// Brings the hidden window back to its starting state, since the next opening may reuse it. The
// filter, sorting, rows, choices, days, size and position must not carry over, so a control added
// with a state of its own needs resetting here as well.
void TWWW_Obsluga::StartClean()
{
    ClearFilter();
    filterField->SetSelection(wxNOT_FOUND);
    // ChangeValue sets the text without sending a text event, unlike SetValue.
    filterText->ChangeValue(wxString());
    // No sort arrow in the header, the rows in the answer's order.
    wxListItem column;
    // With just the image in the mask, SetColumn changes the arrow and leaves the caption and
    // width alone.
    column.SetMask(wxLIST_MASK_IMAGE);
    for (int c = 0; c < list->GetColumnCount(); ++c)
        if (list->GetColumn(c, column) && column.GetImage() != -1)
        {
            column.SetImage(-1);
            list->SetColumn(c, column);
        }
    list->ResetHeaderSort();
    list->DropRows();
    // The statuses and cities are read again at the next opening.
    statusCombo->SetSelection(wxNOT_FOUND);
    cityCombo->SetSelection(0);
    ResetDays();
    // The iconized and maximized states are ended first, so that the size set below applies to the
    // normal window.
    if (IsIconized())
        Iconize(false);
    if (IsMaximized())
        Maximize(false);
    SetSize(SZK_LOCAL::kBuiltSize);
    Centre();
}

void TWWW_Obsluga::ResetDays()
{
    const wxDateTime today = wxDateTime::Today();
    // Subtracting a month keeps the day where it can: the 15th gives the 15th of the month before,
    // the 31st the last day of a shorter month. A picker already showing the right day is not
    // written again.
    if (!startPicker->GetValue().IsSameDate(today - wxDateSpan::Month()))
        startPicker->SetValue(today - wxDateSpan::Month());
    if (!endPicker->GetValue().IsSameDate(today))
        endPicker->SetValue(today);
}

// Without the messaging folder's dialogs, e-mail and SMS stay visibly disabled.
void TWWW_Obsluga::BuildMenus()
{
    auto* bar = new wxMenuBar;
    // Without the download right the whole menu is left out, not just disabled.
    if (OperatorMayUse(kind.downloadRight))
    {
        auto* site = new wxMenu;
        site->Append(DownloadId, wxGetTranslation(kind.downloadItem));
        bar->Append(site, _(L"Strona WWW"));
    }
    bar->Append(RecordMenu(OperatorMayUse(kind.callRight)), wxGetTranslation(kind.recordMenu));
    AppendSettingsMenu(
        bar, OperatorMayUse(kind.statusListRight) || OperatorMayUse(kind.notificationRecipientsRight),
        OperatorMayUse(kind.statusListRight), OperatorMayUse(kind.notificationRecipientsRight),
        OperatorMayUse(kind.notificationOptionsRight));
    SetMenuBar(bar);
    // Enable looks the items up in the bar, so it has to follow the appending of the menus.
    bar->Enable(MailId, SchoolMailHook().IsSet());
    bar->Enable(SmsId, WebSmsHook().IsSet());
}

// The record actions of the menu; those whose dialogs are not built yet
// stay visibly disabled.
void TWWW_Obsluga::BuildTools()
{
    wxToolBar* tools = CreateToolBar(wxTB_FLAT | wxTB_HORIZONTAL | wxTB_TEXT);
    AddRecordTools(tools, wxGetTranslation(kind.reviewTool), OperatorMayUse(kind.callRight));
    // Without the messaging folder's dialogs, no e-mail nor SMS.
    tools->EnableTool(MailId, SchoolMailHook().IsSet());
    tools->EnableTool(SmsId, WebSmsHook().IsSet());
}

// Prepares a new or kept window for showing; on false the caller destroys it. The days and
// statuses are set before the list is loaded, because the command is built from them and the
// status cells take their names from the combo.
bool TWWW_Obsluga::LoadRegisteredList()
{
    // Kept from the last opening, over midnight.
    ResetDays();
    // What the constructor read serves one opening; the exchange clears the mark, so a kept window
    // asks the engine again next time.
    const bool read = std::exchange(readAhead, false);
    if (!read && !LoadCities(operatorId, true))
        return false;
    wxArrayString choices;
    choices.reserve(cities.size() + 1);
    // The empty first choice means no single city; Refresh then sends the text of BuildCityList.
    choices.push_back(wxString());
    for (const wxString& city : cities)
        choices.push_back(city);
    // A kept window's combo showing the same cities stays as it is.
    if (choices != cityCombo->GetStrings())
        cityCombo->Set(choices);
    cityCombo->SetSelection(0);
    KeepRowsWhole();
    if (!read && !QueryStatuses(true))
        return false;
    ShowStatuses();
    // With no statuses there is no entry to select, and SelectedStatusCode gives 0.
    if (statusCombo->GetCount() > 0)
        statusCombo->SetSelection(0);
    // The first list is that of the status the combo shows (its answer
    // taken from the engine's reply to the same command sent ahead).
    return list->LoadWithKey(FirstListCommand(SelectedStatusCode(), BuildCityList(), startPicker->GetValue()),
                             kind.key);
}

// Shared by the constructor and LoadRegisteredList so that the command sent ahead and the later
// one are built alike. Unlike the command in Refresh it carries no end day.
wxString TWWW_Obsluga::FirstListCommand(long status, const wxString& cityList, const wxDateTime& start) const
{
    return FormatCommand(
        wxString("<") + kind.family +
            " TYP_AKCJI=\"LISTA_ZAREJESTROWANI\" STATUS=\"%ld\" LISTA_MIAST=\"%s\" DATA_OD=\"%s\"/>",
        status, cityList, SZK_LOCAL::IsoDay(start));
}

// An unrestricted operator gives an empty text, a restricted one the city names joined by commas
// without spaces, as in Opole,Gliwice.
wxString TWWW_Obsluga::BuildCityList() const
{
    if (!restricted)
        return {};
    wxString text;
    for (const wxString& city : cities)
        text += (text.empty() ? "" : ",") + city;
    return text;
}

// The combo is touched only after a successful query, so a failure leaves the former statuses in
// use.
bool TWWW_Obsluga::LoadStatuses()
{
    if (!QueryStatuses(true))
        return false;
    ShowStatuses();
    return true;
}

// Reads the kind's statuses into statusCodes and statusNames, which stay equal in length and
// order. On failure it returns before clearing them. It does not touch the combo, so the
// constructor can call it before the controls exist.
bool TWWW_Obsluga::QueryStatuses(bool showMessages)
{
    if (!statusRequest.Execute(FormatCommand("<PARAMETR_LISTA GRUPA=\"%s\" STATUS=\"%d\" "
                                             "KOLEJNOSC=\"id_wlasne\" WARUNEK_SQL=\"OPCJE=0\"/>",
                                             kind.statusGroup, 1),
                               showMessages))
        return false;
    // The recordset stays attached to this answer, because the status and record dialogs are
    // loaded from it later.
    statuses.AttachQuery(statusRequest);
    statusCodes.clear();
    statusNames.clear();
    for (statuses.First(); !statuses.Eof(); statuses.Next())
    {
        long code = 0;
        statuses.GetField("ID_WLASNE", TFieldNameKind::Original).ToLong(&code);
        statusCodes.push_back(code);
        statusNames.push_back(statuses.GetField("WARTOSC_TEKST", TFieldNameKind::Original));
    }
    return true;
}

// Set drops the combo's selection, so it is called only when the names have changed, and callers
// choose an entry afterwards.
void TWWW_Obsluga::ShowStatuses()
{
    if (statusNames != statusCombo->GetStrings())
        statusCombo->Set(statusNames);
    KeepRowsWhole();
}

// The combo's position is the index in statusCodes. With nothing chosen, or a position past the
// codes, the result is 0.
long TWWW_Obsluga::SelectedStatusCode() const
{
    const int at = statusCombo->GetSelection();
    if (at == wxNOT_FOUND || at >= static_cast<int>(statusCodes.size()))
        return 0;
    return statusCodes[at];
}

// Finds the code's position and takes the combo's text there: with codes 3 and 7 the value 7 gives
// entry 1. The comparison is made on text, so a value with leading zeros would not match. A code
// not in the list gives the unknown-status text, not an empty cell.
wxString TWWW_Obsluga::GetStatusName(const wxString& code)
{
    for (std::size_t i = 0; i < statusCodes.size(); ++i)
    {
        if (wxString::Format("%ld", statusCodes[i]) == code)
            return statusCombo->GetString(static_cast<unsigned>(i));
    }
    return _(L"NIEZNANY STATUS");
}

// STATUS holds the kind's own codes, looked up in this window's statuses, while
// ZAREJESTROWANY_STATUS goes to the shared StatusName. An empty registered status stays empty, one
// that is not a number is shown blank, and other fields pass unchanged.
wxString TWWW_Obsluga::FormatListCell(const wxString& field, const wxString& value)
{
    if (field == "STATUS")
        return GetStatusName(value);
    if (field == "ZAREJESTROWANY_STATUS" && !value.empty())
    {
        long code = 0;
        return value.ToLong(&code) ? StatusName(code) : wxString();
    }
    return value;
}

void TWWW_Obsluga::Refresh()
{
    // With no city chosen the request falls back to the operator's list, so a restricted
    // operator's cities are still named in it.
    wxString city = cityCombo->GetStringSelection();
    if (city.empty())
        city = BuildCityList();
    const wxDateTime start = startPicker->GetValue();
    const wxDateTime end = endPicker->GetValue();
    // Equal days are accepted. The comparison is passed over when a picker has no valid day, which
    // IsoDay then sends as an empty text.
    if (start.IsValid() && end.IsValid() && end.IsEarlierThan(start))
        return Refuse(this, _(L"Data końcowa musi być późniejsza lub taka sama jak data początkowa"));
    list->SetCommand(
        FormatCommand(wxString("<") + kind.family +
                          " TYP_AKCJI=\"LISTA_ZAREJESTROWANI\" STATUS=\"%ld\" LISTA_MIAST=\"%s\" "
                          "DATA_OD=\"%s\" DATA_DO=\"%s\"/>",
                      SelectedStatusCode(), city, SZK_LOCAL::IsoDay(start), SZK_LOCAL::IsoDay(end)));
    list->Rerun();
}

// Takes a position from 0 to 3 in kCriteria. Position 2 is null there and gives NAZWISKO for
// enrolments and NAZWISKO_IMIE for contacts; position 1 gives KIERUNEK for enrolments but
// KIERUNEK_NAZWA for contacts.
wxString TWWW_Obsluga::CriterionField(int at) const
{
    const wxString field = SZK_LOCAL::kCriteria[at] ? SZK_LOCAL::kCriteria[at] : kind.surnameField;
    return field == "KIERUNEK" && *kind.givenNameField == '\0' ? wxString("KIERUNEK_NAZWA") : field;
}

void TWWW_Obsluga::OnListKey(wxKeyEvent& event)
{
    // Delete does nothing here; Enter will open the record.
    if (event.GetKeyCode() == WXK_DELETE)
        return;
    event.Skip();
}

// Contacts have one number; for enrolments TELEFON2 is preferred and TELEFON1 is used when it is
// empty. An empty result means no number or no right to it, so callers must test for it.
wxString TWWW_Obsluga::PhoneOfRow(long row) const
{
    // Without the contact right the engine leaves the numbers out.
    if (!OperatorMayUse(kind.contactRight))
        return wxString();
    const TListModel& model = list->GetModel();
    if (*kind.givenNameField == '\0')
        return model.GetFieldOfRow(row, "TELEFON");
    const wxString second = model.GetFieldOfRow(row, "TELEFON2");
    return second.empty() ? model.GetFieldOfRow(row, "TELEFON1") : second;
}

void TWWW_Obsluga::OnChangeStatus(wxCommandEvent&)
{
    const long id = list->GetSelectedId();
    if (id == 0)
        return Refuse(this, _(L"Żadna linia nie została wybrana"));
    TWWW_Status dialog(this, kind);
    // Load comes first, so a record that could not be read does not open the dialog.
    if (!dialog.Load(id, statuses) || dialog.ShowModal() != wxID_OK)
        return;
    WriteBack(kind.key, id, "STATUS", wxString::Format("%ld", dialog.GetNewStatus()));
    // An empty date means there is none to show, and the cell keeps its former value.
    if (!dialog.GetNextContactDate().empty())
        WriteBack(kind.key, id, "DATA_NAST_KONTAKT", dialog.GetNextContactDate());
}

void TWWW_Obsluga::OnNextContactDate(wxCommandEvent&)
{
    const long id = list->GetSelectedId();
    if (id == 0)
        return Refuse(this, _(L"Żadna linia nie została wybrana"));
    TWWW_DataNastKontakt dialog(this, kind);
    if (!dialog.Load(id) || dialog.ShowModal() != wxID_OK)
        return;
    // Read after OK, when GetDate holds the saved date; before that it gives the date as loaded.
    WriteBack(kind.key, id, "DATA_NAST_KONTAKT", dialog.GetDate());
}

// Opens the selected record and then compares its status and next-contact date with the row,
// whatever the dialog's result was. Values that differ are written back to the row.
void TWWW_Obsluga::ReviewCurrentRow()
{
    const long id = list->GetSelectedId();
    if (id == 0)
        return Refuse(this, _(L"Żadna linia nie została wybrana"));
    TWWW_Zapis record(this, kind);
    if (!record.Load(id, statuses))
        return;
    record.ShowModal();
    const wxString code = wxString::Format("%ld", record.GetStatus());
    // The code is turned into its name first, because it is compared with the list's status text.
    if (GetStatusName(code) != list->GetSelectedText("STATUS"))
        WriteBack(kind.key, id, "STATUS", code);
    const wxString shown = list->GetSelectedText("DATA_NAST_KONTAKT");
    // Two texts that differ in form but mean the same date are not written back.
    if (record.GetNextContactDate() != shown && !IsSameDateText(record.GetNextContactDate(), shown))
        WriteBack(kind.key, id, "DATA_NAST_KONTAKT", record.GetNextContactDate());
}

// The last three days from the site, whatever the pickers show; the list
// then shows what of it matches.
void TWWW_Obsluga::DownloadFromWeb()
{
    // Both ends count: on the 10th the request covers the 8th, 9th and 10th.
    const wxDateTime today = wxDateTime::Today();
    TEngineQuery download;
    if (!download.ExecuteWrite(
            FormatCommand(wxString("<") + kind.family +
                              " TYP_AKCJI=\"POBRANIE_WWW\" DATA_START=\"%s\" DATA_KONIEC=\"%s\"/>",
                          SZK_LOCAL::IsoDay(today - wxDateSpan::Days(2)), SZK_LOCAL::IsoDay(today)),
            true, true))
        return;
    list->Rerun();
}

// After a change the statuses are read again and the former choice is looked up by its code,
// because its position may have moved: with codes 3, 5 and 8 and 5 chosen, removing 3 moves it
// from entry 1 to entry 0.
void TWWW_Obsluga::OnStatusList(wxCommandEvent&)
{
    TWWW_Statusy dialog(this, kind);
    if (!dialog.Load())
        return;
    dialog.ShowModal();
    if (!dialog.WasChanged())
        return;
    const long chosen = statusCombo->GetSelection() == wxNOT_FOUND ? 0 : SelectedStatusCode();
    LoadStatuses();
    // The status cells take their names from the combo, so the rows have to be shown anew after it
    // is reloaded.
    list->RefreshRows(false);
    list->Refresh();
    if (chosen == 0)
        return;
    for (std::size_t i = 0; i < statusCodes.size(); ++i)
    {
        if (statusCodes[i] == chosen)
            return statusCombo->SetSelection(static_cast<int>(i));
    }
    // Reached when the code chosen before is no longer among the statuses.
    wxMessageBox(*kind.givenNameField
                     ? _(L"Status używany poprzednio do pobrania listy zapisów został usunięty")
                     : _(L"Status używany poprzednio do pobrania listy kontaktów został usunięty"),
                 _(L"Informacja"), wxOK | wxICON_INFORMATION, this);
}

void TWWW_Obsluga::OnAddComment(wxCommandEvent&)
{
    const long id = list->GetSelectedId();
    if (id == 0)
        return Refuse(this, _(L"Żadna linia nie została wybrana"));
    wxString name = list->GetSelectedText(kind.surnameField);
    // For contacts the surname field already holds the full name, so nothing is added.
    if (*kind.givenNameField)
        name += " " + list->GetSelectedText(kind.givenNameField);
    TWWW_Koment dialog(this, kind);
    dialog.SetRecord(id, name);
    dialog.ShowModal();
}

// A call goes to one person, so several selected rows are refused instead of the first being
// taken.
void TWWW_Obsluga::OnCall(wxCommandEvent&)
{
    const std::vector<long> rows = SelectedRows();
    if (rows.empty())
        return Refuse(this, _(L"Żadna linia nie została wybrana"));
    if (rows.size() > 1)
        return Refuse(this, _(L"Zaznacz jedną osobę, do której chcesz zadzwonić"));
    const wxString number = PhoneOfRow(rows.front());
    if (number.empty())
        return Refuse(this, _(L"Wybrana osoba nie ma określonego numeru telefonu"));
    CallWebRecord(this, kind, list->GetModel().GetId(rows.front()), number);
}

// Reads the model by row number, so a row other than the selected one can be named, as the error
// text of SendEmailToSelection needs.
wxString TWWW_Obsluga::NameOfRow(long row) const
{
    const TListModel& model = list->GetModel();
    wxString name = model.GetFieldOfRow(row, kind.surnameField);
    if (*kind.givenNameField)
        name += " " + model.GetFieldOfRow(row, kind.givenNameField);
    return name;
}

// Gives the selected row, else the focused one, else -1. GetNextItem itself returns -1 when no row
// has the focus, and a focus at or past the row count also becomes -1, so callers need only test
// for a negative row.
long TWWW_Obsluga::CurrentRow() const
{
    if (list->GetSelectedId() != 0)
        return list->GetSelectedIndex();
    // The row last clicked stays current when the click took its selection away.
    const long focused = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
    return focused < list->GetItemCount() ? focused : -1;
}

// Selected rows, even a single one, are written to as blind copies. With none selected the current
// row's address becomes the direct recipient.
void TWWW_Obsluga::OnSendEmail(wxCommandEvent&)
{
    const std::vector<long> rows = SelectedRows();
    if (!rows.empty())
        return SendEmailToSelection(rows);
    const long row = CurrentRow();
    if (row < 0)
        return Refuse(this, _(L"Żadna linia nie została wybrana"));
    const wxString address = list->GetModel().GetFieldOfRow(row, "E_MAIL");
    if (address.empty())
        return Refuse(this, _(L"Adres e-mail jest pusty"));
    if (!IsValidEmail(address))
        return Refuse(this, wxString::Format(_(L"Błędny adres e-mail: %s"), address));
    SchoolMailHook()(this, address, wxString());
}

// Joins the addresses with semicolons. A row without an address is passed over, but an invalid
// address ends the whole action with that row's name in the message, before the mail hook is
// called.
void TWWW_Obsluga::SendEmailToSelection(const std::vector<long>& rows)
{
    wxString blindCopies;
    for (long row : rows)
    {
        const wxString address = list->GetModel().GetFieldOfRow(row, "E_MAIL");
        if (address.empty())
            continue;
        if (!IsValidEmail(address))
            return Refuse(this,
                          wxString::Format(_(L"%s - błędny adres e-mail: %s"), NameOfRow(row), address));
        blindCopies += (blindCopies.empty() ? "" : ";") + address;
    }
    SchoolMailHook()(this, wxString(), blindCopies);
}

void TWWW_Obsluga::OnSendSms(wxCommandEvent&)
{
    std::vector<long> rows = SelectedRows();
    // With no row chosen, the text goes to the current row.
    if (rows.empty() && CurrentRow() >= 0)
        rows.push_back(CurrentRow());
    if (rows.empty())
        return Refuse(this, _(L"Żadna linia nie została wybrana"));
    // Pairs the record's id with its number. Rows without a number are dropped: of three rows with
    // one number missing, two recipients remain. The message below appears when none remain.
    std::vector<WebSmsRecipient> recipients;
    for (long row : rows)
    {
        const wxString number = PhoneOfRow(row);
        if (!number.empty())
            recipients.push_back({list->GetModel().GetId(row), number});
    }
    if (recipients.empty())
    {
        wxMessageBox(_(L"Żadna z wybranych osób nie posiada wpisanego numeru telefonu"), _(L"Informacja"),
                     wxOK | wxICON_INFORMATION, this);
        return;
    }
    WebSmsHook()(this, kind.family, recipients);
}

// The window is shown after its first list has been read, so a failed read leaves no empty window
// on screen.
void OpenWebHandling(wxWindow* mainWindow, const WebHandlingKind& kind, long operatorId)
{
    TWWW_Obsluga* window = TWWW_Obsluga::Kept(mainWindow, kind, operatorId);
    if (!window)
    {
        // Kept returned null because this same lookup found a shown window, so it finds one here
        // too.
        SZK_LOCAL::WindowOfKind(kind)->Raise();
        return;
    }
    if (!window->LoadRegisteredList())
    {
        // A kept window is destroyed here as well, and the next opening builds a new one.
        window->Destroy();
        return;
    }
    window->Show();
}
} // namespace szk
