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
constexpr long kEnrolmentWindowId = 32001;
constexpr long kContactWindowId = 32004;

struct Criterion
{
    const wchar_t* caption;
    const char* field; // nullptr: the kind's surname field
};
const Criterion kCriteria[] = {{L"Miasto", "MIASTO"},
                               {L"Kierunek", "KIERUNEK"},
                               {L"Nazwisko", nullptr},
                               {L"Data następnego kontaktu", "DATA_NAST_KONTAKT"}};

wxString IsoDay(const wxDateTime& day)
{
    return day.IsValid() ? day.FormatISODate() : wxString();
}

// The city of a category path: its part before the first "/".
wxString CityOfPath(const wxString& path)
{
    const wxString whole = wxString(path).Strip(wxString::trailing);
    wxString city = whole.BeforeFirst('/').Strip(wxString::trailing);
    return city.empty() ? whole : city;
}

void Refuse(wxWindow* parent, const wxString& text)
{
    wxMessageBox(text, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, parent);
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

const wxSize kBuiltSize(820, 600);

// A caption never changed after it is made: measured once, when it is placed
// in its parent, not first on its own as a label that follows its text.
wxStaticText* Caption(wxWindow* parent, const wxString& text)
{
    return new wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, wxST_NO_AUTORESIZE);
}
} // namespace SZK_LOCAL
} // namespace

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
        "IMIE:150,NAZWISKO:150,MIASTO:150,STATUS:150,E_MAIL:150,KIERUNEK:200,DATA_NAST_KONTAKT:140,"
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
        "DATA_NAST_KONTAKT:130,DATA_WPISU:130",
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

TWWW_Obsluga::TWWW_Obsluga(wxWindow* parent, const WebHandlingKind& handling, long operator_)
    : wxFrame(parent, handling.windowId, wxEmptyString, wxDefaultPosition, SZK_LOCAL::kBuiltSize),
      kind(handling), operatorId(operator_)
{
    // The first list's command follows from the cities and statuses: its
    // answer comes from the engine while the window is built.
    readAhead = LoadCities(false) && QueryStatuses(false);
    if (readAhead)
        MainEngineAdapter->FetchAhead(FirstListCommand(statusCodes.empty() ? 0 : statusCodes.front(),
                                                       BuildCityList(),
                                                       wxDateTime::Today() - wxDateSpan::Month()));
    SetTitle(wxGetTranslation(kind.title));
    auto* lower =
        new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    auto* upper =
        new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    auto* range = new wxStaticBoxSizer(wxHORIZONTAL, upper, _(L"Zakres danych"));
    BuildMenus();
    BuildTools();
    auto* startLabel = SZK_LOCAL::Caption(upper, _(L"Data startu"));
    startPicker = new SessionDatePicker(upper, wxID_ANY, wxDateTime::Today() - wxDateSpan::Month(),
                                        wxDefaultPosition, wxDefaultSize, wxDP_DROPDOWN | wxDP_SHOWCENTURY);
    auto* endLabel = SZK_LOCAL::Caption(upper, _(L"Data końca"));
    endPicker = new SessionDatePicker(upper, wxID_ANY, wxDateTime::Today(), wxDefaultPosition, wxDefaultSize,
                                      wxDP_DROPDOWN | wxDP_SHOWCENTURY);
    auto* statusLabel = SZK_LOCAL::Caption(upper, _(L"Status"));
    statusCombo = new wxComboBox(upper, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                 wxCB_READONLY | wxCB_DROPDOWN);
    auto* cityLabel = SZK_LOCAL::Caption(upper, _(L"Miasto"));
    const wxString none[] = {wxString()};
    // Combos made at their fixed size are not measured by their choices.
    cityCombo = new wxComboBox(upper, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(200, -1), 1, none,
                               wxCB_READONLY | wxCB_DROPDOWN);
    auto* refresh = new wxButton(upper, RefreshButtonId, _(L"Odśwież"));
    auto* filterLabel = SZK_LOCAL::Caption(lower, _(L"Filtruj według"));
    filterField = new wxComboBox(lower, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(150, -1), 0,
                                 nullptr, wxCB_READONLY | wxCB_DROPDOWN);
    for (const SZK_LOCAL::Criterion& c : SZK_LOCAL::kCriteria)
        filterField->Append(wxGetTranslation(c.caption));
    auto* valueLabel = SZK_LOCAL::Caption(lower, _(L"Filtr"));
    filterText = new wxTextCtrl(lower, wxID_ANY);
    filterText->SetMinSize(wxSize(150, -1));
    filterButton = new wxButton(lower, FilterButtonId, _(L"Filtruj"));
    filterButton->SetMinSize(wxSize(150, -1));
    list = new wxXmlVirtListCtrl(this, ListId, wxDefaultPosition, wxDefaultSize,
                                 wxLC_REPORT | wxLC_HRULES | wxLC_VRULES);
    // Calls, e-mail and SMS work on the rows chosen together.
    list->SetSingleStyle(wxLC_SINGLE_SEL, false);

    for (const auto& [label, control] : {std::pair<wxWindow*, wxWindow*>{startLabel, startPicker},
                                         {endLabel, endPicker},
                                         {statusLabel, statusCombo},
                                         {cityLabel, cityCombo}})
    {
        range->Add(label, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
        range->Add(control, 0, wxALIGN_CENTER_VERTICAL);
    }
    range->Add(refresh, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 5);
    upper->SetSizer(range);
    auto* filter = new wxFlexGridSizer(1, 5, 0, 0);
    filter->Add(filterLabel, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    filter->Add(filterField, 0, wxALIGN_CENTER_VERTICAL);
    filter->Add(valueLabel, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    filter->Add(filterText, 0, wxALIGN_CENTER_VERTICAL);
    filter->Add(filterButton, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 5);
    lower->SetSizer(filter);
    auto* grid = new wxFlexGridSizer(3, 1, 0, 0);
    grid->AddGrowableCol(0);
    grid->AddGrowableRow(2);
    grid->Add(upper, 0, wxEXPAND);
    grid->Add(lower, 0, wxEXPAND);
    grid->Add(list, 1, wxEXPAND);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 1, wxEXPAND);
    SetSizer(top);
    Centre();
    rightsShown = RightsShown();
    list->SetColumns(OperatorMayUse(kind.contactRight) ? kind.columnsWithContact
                                                       : kind.columnsWithoutContact);
    list->SetColumnWidths(kind.widths);
    list->SetCellFormatter([this](const wxString& field, const wxString& value)
                           { return FormatListCell(field, value); });

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Refresh(); }, RefreshButtonId);
    Bind(wxEVT_BUTTON, &TWWW_Obsluga::OnFilterButton, this, FilterButtonId);
    list->Bind(wxEVT_KEY_DOWN, &TWWW_Obsluga::OnListKey, this);
    Bind(wxEVT_MENU, &TWWW_Obsluga::OnChangeStatus, this, StatusChangeId);
    Bind(wxEVT_MENU, &TWWW_Obsluga::OnCall, this, CallId);
    Bind(wxEVT_MENU, &TWWW_Obsluga::OnAddComment, this, CommentId);
    Bind(wxEVT_MENU, &TWWW_Obsluga::OnStatusList, this, StatusListId);
    Bind(wxEVT_MENU, &TWWW_Obsluga::OnNextContactDate, this, NextContactId);
    Bind(wxEVT_MENU, &TWWW_Obsluga::OnSendEmail, this, MailId);
    Bind(wxEVT_MENU, &TWWW_Obsluga::OnSendSms, this, SmsId);
    // The actions on the current row wait while several rows are chosen.
    for (int id : {ReviewId, StatusChangeId, CommentId, NextContactId})
        Bind(
            wxEVT_UPDATE_UI,
            [this](wxUpdateUIEvent& event) { event.Enable(list->GetSelectedItemCount() < 2); }, id);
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

long TWWW_Obsluga::RightsShown() const
{
    long shown = 0;
    for (long right : {kind.contactRight, kind.downloadRight, kind.callRight, kind.statusListRight,
                       kind.notificationRecipientsRight, kind.notificationOptionsRight})
        shown = shown << 1 | (OperatorMayUse(right) ? 1 : 0);
    return shown;
}

TWWW_Obsluga* TWWW_Obsluga::Kept(wxWindow* parent, const WebHandlingKind& kind, long operatorId)
{
    TWWW_Obsluga* kept = SZK_LOCAL::WindowOfKind(kind);
    if (kept && kept->IsShown())
        return nullptr;
    if (kept && (kept->GetParent() != parent || kept->operatorId != operatorId ||
                 kept->rightsShown != kept->RightsShown()))
    {
        kept->Destroy();
        kept = nullptr;
    }
    return kept ? kept : new TWWW_Obsluga(parent, kind, operatorId);
}

void TWWW_Obsluga::OnCloseRequest(wxCloseEvent& event)
{
    if (!event.CanVeto())
    {
        event.Skip();
        return;
    }
    Hide();
    StartClean();
}

void TWWW_Obsluga::StartClean()
{
    ClearFilter();
    filterField->SetSelection(wxNOT_FOUND);
    filterText->ChangeValue(wxString());
    // No sort arrow in the header, the rows in the answer's order.
    wxListItem column;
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
    if (!startPicker->GetValue().IsSameDate(today - wxDateSpan::Month()))
        startPicker->SetValue(today - wxDateSpan::Month());
    if (!endPicker->GetValue().IsSameDate(today))
        endPicker->SetValue(today);
}

// Without the messaging folder's dialogs, e-mail and SMS stay visibly disabled.
void TWWW_Obsluga::BuildMenus()
{
    auto* bar = new wxMenuBar;
    if (OperatorMayUse(kind.downloadRight))
    {
        auto* site = new wxMenu;
        site->Append(DownloadId, wxGetTranslation(kind.downloadItem));
        bar->Append(site, _(L"Strona WWW"));
    }
    auto* records = new wxMenu;
    records->Append(ReviewId, _(L"Przegląd danych"));
    records->Append(MailId, _(L"Wyślij e-mail"));
    records->Append(SmsId, _(L"Wyślij sms"));
    if (OperatorMayUse(kind.callRight))
        records->Append(CallId, _(L"Zadzwoń"));
    records->Append(CommentId, _(L"Dodaj komentarz"));
    records->Append(StatusChangeId, _(L"Zmiana statusu"));
    records->Append(NextContactId, _(L"Zmiana daty następnego kontaktu"));
    bar->Append(records, wxGetTranslation(kind.recordMenu));
    if (OperatorMayUse(kind.statusListRight) || OperatorMayUse(kind.notificationRecipientsRight))
    {
        auto* settings = new wxMenu;
        if (OperatorMayUse(kind.statusListRight))
            settings->Append(StatusListId, _(L"Lista statusów"));
        if (OperatorMayUse(kind.notificationRecipientsRight))
            settings->Append(RecipientsId, _(L"Konfiguracja szybkich powiadomień"));
        if (OperatorMayUse(kind.notificationOptionsRight))
            settings->Append(OptionsId, _(L"Opcje szybkich powiadomień"));
        bar->Append(settings, _(L"Ustawienia"));
    }
    SetMenuBar(bar);
    bar->Enable(MailId, SchoolMailHook().IsSet());
    bar->Enable(SmsId, WebSmsHook().IsSet());
}

// The record actions of the menu; those whose dialogs are not built yet
// stay visibly disabled.
void TWWW_Obsluga::BuildTools()
{
    wxToolBar* tools = CreateToolBar(wxTB_FLAT | wxTB_HORIZONTAL | wxTB_TEXT);
    tools->SetToolBitmapSize(wxSize(32, 32));
    const auto add = [tools](int id, const wxString& caption, const char* icon)
    { tools->AddTool(id, caption, LoadProgramIcon(wxString("pics/") + icon, 32), caption); };
    add(ReviewId, wxGetTranslation(kind.reviewTool), "viewmag.png");
    add(CommentId, _(L"Dodaj komentarz"), "add.png");
    add(MailId, _(L"Wyślij e-mail"), "email.png");
    add(SmsId, _(L"Wyślij sms"), "pda.png");
    if (OperatorMayUse(kind.callRight))
        add(CallId, _(L"Zadzwoń"), "phone.png");
    add(StatusChangeId, _(L"Zmień status"), "ustawienia_listy.png");
    add(NextContactId, _(L"Zmień datę następnego kontaktu"), "cal.png");
    tools->Realize();
    // Without the messaging folder's dialogs, no e-mail nor SMS.
    tools->EnableTool(MailId, SchoolMailHook().IsSet());
    tools->EnableTool(SmsId, WebSmsHook().IsSet());
}

bool TWWW_Obsluga::LoadRegisteredList()
{
    // Kept from the last opening, over midnight.
    ResetDays();
    const bool read = std::exchange(readAhead, false);
    if (!read && !LoadCities(true))
        return false;
    wxArrayString choices;
    choices.reserve(cities.size() + 1);
    choices.push_back(wxString());
    for (const wxString& city : cities)
        choices.push_back(city);
    // A kept window's combo showing the same cities stays as it is.
    if (choices != cityCombo->GetStrings())
        cityCombo->Set(choices);
    cityCombo->SetSelection(0);
    if (!read && !QueryStatuses(true))
        return false;
    ShowStatuses();
    if (statusCombo->GetCount() > 0)
        statusCombo->SetSelection(0);
    // The first list is that of the status the combo shows (its answer
    // taken from the engine's reply to the same command sent ahead).
    return list->LoadWithKey(FirstListCommand(SelectedStatusCode(), BuildCityList(), startPicker->GetValue()),
                             kind.key);
}

wxString TWWW_Obsluga::FirstListCommand(long status, const wxString& cityList, const wxDateTime& start) const
{
    return FormatCommand(
        wxString("<") + kind.family +
            " TYP_AKCJI=\"LISTA_ZAREJESTROWANI\" STATUS=\"%ld\" LISTA_MIAST=\"%s\" DATA_OD=\"%s\"/>",
        status, cityList, SZK_LOCAL::IsoDay(start));
}

bool TWWW_Obsluga::LoadCities(bool showMessages)
{
    TEngineQuery assigned;
    if (!assigned.Execute(
            FormatCommand("<KTG_LISTA TYP_AKCJI=\"LISTA_KATEGORII\" ID_ELEMENT=\"%ld\" TYP=\"%d\"/>",
                          operatorId, 1),
            showMessages))
        return false;
    TEngineRecordset rows;
    rows.AttachQuery(assigned);
    if (rows.GetRowCount() == 0)
        return LoadAllCities(showMessages);
    restricted = true;
    cities.clear();
    for (rows.First(); !rows.Eof(); rows.Next())
        cities.push_back(SZK_LOCAL::CityOfPath(rows.GetField("SCIEZKA", TFieldNameKind::Original)));
    return true;
}

bool TWWW_Obsluga::LoadAllCities(bool showMessages)
{
    TEngineQuery branches;
    if (!branches.Execute(
            FormatCommand("<KATEGORIA_LISTA WYZEJ=\"%ld\" PRZESTRZEN=\"%s\" KOLEJNOSC=\"NAZWA\"/>", 0L,
                          "GRUPA"),
            showMessages))
        return false;
    TEngineRecordset rows;
    rows.AttachQuery(branches);
    restricted = false;
    cities.clear();
    for (rows.First(); !rows.Eof(); rows.Next())
        cities.push_back(rows.GetField("NAZWA", TFieldNameKind::Original).Strip(wxString::trailing));
    return true;
}

wxString TWWW_Obsluga::BuildCityList() const
{
    if (!restricted)
        return {};
    wxString text;
    for (const wxString& city : cities)
        text += (text.empty() ? "" : ",") + city;
    return text;
}

bool TWWW_Obsluga::LoadStatuses()
{
    if (!QueryStatuses(true))
        return false;
    ShowStatuses();
    return true;
}

bool TWWW_Obsluga::QueryStatuses(bool showMessages)
{
    if (!statusRequest.Execute(FormatCommand("<PARAMETR_LISTA GRUPA=\"%s\" STATUS=\"%d\" "
                                             "KOLEJNOSC=\"id_wlasne\" WARUNEK_SQL=\"OPCJE=0\"/>",
                                             kind.statusGroup, 1),
                               showMessages))
        return false;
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

void TWWW_Obsluga::ShowStatuses()
{
    if (statusNames != statusCombo->GetStrings())
        statusCombo->Set(statusNames);
}

long TWWW_Obsluga::SelectedStatusCode() const
{
    const int at = statusCombo->GetSelection();
    if (at == wxNOT_FOUND || at >= static_cast<int>(statusCodes.size()))
        return 0;
    return statusCodes[at];
}

wxString TWWW_Obsluga::GetStatusName(const wxString& code)
{
    for (std::size_t i = 0; i < statusCodes.size(); ++i)
    {
        if (wxString::Format("%ld", statusCodes[i]) == code)
            return statusCombo->GetString(static_cast<unsigned>(i));
    }
    return _(L"NIEZNANY STATUS");
}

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
    wxString city = cityCombo->GetStringSelection();
    if (city.empty())
        city = BuildCityList();
    const wxDateTime start = startPicker->GetValue();
    const wxDateTime end = endPicker->GetValue();
    if (start.IsValid() && end.IsValid() && end.IsEarlierThan(start))
        return SZK_LOCAL::Refuse(this,
                                 _(L"Data końcowa musi być późniejsza lub taka sama jak data początkowa"));
    list->SetCommand(
        FormatCommand(wxString("<") + kind.family +
                          " TYP_AKCJI=\"LISTA_ZAREJESTROWANI\" STATUS=\"%ld\" LISTA_MIAST=\"%s\" "
                          "DATA_OD=\"%s\" DATA_DO=\"%s\"/>",
                      SelectedStatusCode(), city, SZK_LOCAL::IsoDay(start), SZK_LOCAL::IsoDay(end)));
    list->Rerun();
}

bool TWWW_Obsluga::ApplyFilter()
{
    const int at = filterField->GetSelection();
    if (at == wxNOT_FOUND)
    {
        filterField->SetFocus();
        SZK_LOCAL::Refuse(this, _(L"Wybierz kryterium filtrowania"));
        return false;
    }
    if (filterText->GetValue().empty())
    {
        filterText->SetFocus();
        SZK_LOCAL::Refuse(this, _(L"Podaj wartość filtru"));
        return false;
    }
    wxString field = SZK_LOCAL::kCriteria[at].field ? SZK_LOCAL::kCriteria[at].field : kind.surnameField;
    // An enquiry's list shows the course by its name.
    if (field == "KIERUNEK" && *kind.givenNameField == '\0')
        field = "KIERUNEK_NAZWA";
    list->SetRowFilter(field + ":" + filterText->GetValue() + "*");
    return true;
}

void TWWW_Obsluga::ClearFilter()
{
    list->SetRowFilter(wxEmptyString);
    filterField->Enable();
    filterText->Enable();
    filterButton->SetLabel(_(L"Filtruj"));
}

void TWWW_Obsluga::OnFilterButton(wxCommandEvent&)
{
    if (filterButton->GetLabel() != _(L"Filtruj"))
        return ClearFilter();
    if (!ApplyFilter())
        return;
    filterButton->SetLabel(_(L"Zakończ filtrowanie"));
    filterField->Disable();
    filterText->Disable();
}

void TWWW_Obsluga::OnListKey(wxKeyEvent& event)
{
    // Delete does nothing here; Enter will open the record.
    if (event.GetKeyCode() == WXK_DELETE)
        return;
    event.Skip();
}

std::vector<long> TWWW_Obsluga::SelectedRows() const
{
    std::vector<long> rows;
    for (long item = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); item != -1;
         item = list->GetNextItem(item, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        rows.push_back(item);
    return rows;
}

void TWWW_Obsluga::WriteBack(long id, const wxString& field, const wxString& value)
{
    TEngineRecordset* rows = list->GetRecordset();
    if (!rows || !rows->Locate(kind.key, wxString::Format("%ld", id)))
        return;
    rows->SetField(rows->GetCurrentRow(), field, value, TFieldNameKind::Original);
    list->RefreshRows(true);
    list->SelectId(id);
}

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
        return SZK_LOCAL::Refuse(this, _(L"Żadna linia nie została wybrana"));
    TWWW_Status dialog(this, kind);
    if (!dialog.Load(id, statuses) || dialog.ShowModal() != wxID_OK)
        return;
    WriteBack(id, "STATUS", wxString::Format("%ld", dialog.GetNewStatus()));
    if (!dialog.GetNextContactDate().empty())
        WriteBack(id, "DATA_NAST_KONTAKT", dialog.GetNextContactDate());
}

void TWWW_Obsluga::OnNextContactDate(wxCommandEvent&)
{
    const long id = list->GetSelectedId();
    if (id == 0)
        return SZK_LOCAL::Refuse(this, _(L"Żadna linia nie została wybrana"));
    TWWW_DataNastKontakt dialog(this, kind);
    if (!dialog.Load(id) || dialog.ShowModal() != wxID_OK)
        return;
    WriteBack(id, "DATA_NAST_KONTAKT", dialog.GetDate());
}

void TWWW_Obsluga::ReviewCurrentRow()
{
    const long id = list->GetSelectedId();
    if (id == 0)
        return SZK_LOCAL::Refuse(this, _(L"Żadna linia nie została wybrana"));
    TWWW_Zapis record(this, kind);
    if (!record.Load(id, statuses))
        return;
    record.ShowModal();
    const wxString code = wxString::Format("%ld", record.GetStatus());
    if (GetStatusName(code) != list->GetSelectedText("STATUS"))
        WriteBack(id, "STATUS", code);
    const wxString shown = list->GetSelectedText("DATA_NAST_KONTAKT");
    if (record.GetNextContactDate() != shown && !IsSameDateText(record.GetNextContactDate(), shown))
        WriteBack(id, "DATA_NAST_KONTAKT", record.GetNextContactDate());
}

// The last three days from the site, whatever the pickers show; the list
// then shows what of it matches.
void TWWW_Obsluga::DownloadFromWeb()
{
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
    list->RefreshRows(false);
    list->Refresh();
    if (chosen == 0)
        return;
    for (std::size_t i = 0; i < statusCodes.size(); ++i)
    {
        if (statusCodes[i] == chosen)
            return statusCombo->SetSelection(static_cast<int>(i));
    }
    wxMessageBox(*kind.givenNameField
                     ? _(L"Status używany poprzednio do pobrania listy zapisów został usunięty")
                     : _(L"Status używany poprzednio do pobrania listy kontaktów został usunięty"),
                 _(L"Informacja"), wxOK | wxICON_INFORMATION, this);
}

void TWWW_Obsluga::OnAddComment(wxCommandEvent&)
{
    const long id = list->GetSelectedId();
    if (id == 0)
        return SZK_LOCAL::Refuse(this, _(L"Żadna linia nie została wybrana"));
    wxString name = list->GetSelectedText(kind.surnameField);
    if (*kind.givenNameField)
        name += " " + list->GetSelectedText(kind.givenNameField);
    TWWW_Koment dialog(this, kind);
    dialog.SetRecord(id, name);
    dialog.ShowModal();
}

void TWWW_Obsluga::OnCall(wxCommandEvent&)
{
    const std::vector<long> rows = SelectedRows();
    if (rows.empty())
        return SZK_LOCAL::Refuse(this, _(L"Żadna linia nie została wybrana"));
    if (rows.size() > 1)
        return SZK_LOCAL::Refuse(this, _(L"Zaznacz jedną osobę, do której chcesz zadzwonić"));
    const wxString number = PhoneOfRow(rows.front());
    if (number.empty())
        return SZK_LOCAL::Refuse(this, _(L"Wybrana osoba nie ma określonego numeru telefonu"));
    CallWebRecord(this, kind, list->GetModel().GetId(rows.front()), number);
}

wxString TWWW_Obsluga::NameOfRow(long row) const
{
    const TListModel& model = list->GetModel();
    wxString name = model.GetFieldOfRow(row, kind.surnameField);
    if (*kind.givenNameField)
        name += " " + model.GetFieldOfRow(row, kind.givenNameField);
    return name;
}

long TWWW_Obsluga::CurrentRow() const
{
    if (list->GetSelectedId() != 0)
        return list->GetSelectedIndex();
    // The row last clicked stays current when the click took its selection away.
    const long focused = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
    return focused < list->GetItemCount() ? focused : -1;
}

void TWWW_Obsluga::OnSendEmail(wxCommandEvent&)
{
    const std::vector<long> rows = SelectedRows();
    if (!rows.empty())
        return SendEmailToSelection(rows);
    const long row = CurrentRow();
    if (row < 0)
        return SZK_LOCAL::Refuse(this, _(L"Żadna linia nie została wybrana"));
    const wxString address = list->GetModel().GetFieldOfRow(row, "E_MAIL");
    if (address.empty())
        return SZK_LOCAL::Refuse(this, _(L"Adres e-mail jest pusty"));
    if (!IsValidEmail(address))
        return SZK_LOCAL::Refuse(this, wxString::Format(_(L"Błędny adres e-mail: %s"), address));
    SchoolMailHook()(this, address, wxString());
}

void TWWW_Obsluga::SendEmailToSelection(const std::vector<long>& rows)
{
    wxString blindCopies;
    for (long row : rows)
    {
        const wxString address = list->GetModel().GetFieldOfRow(row, "E_MAIL");
        if (address.empty())
            continue;
        if (!IsValidEmail(address))
            return SZK_LOCAL::Refuse(
                this, wxString::Format(_(L"%s - błędny adres e-mail: %s"), NameOfRow(row), address));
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
        return SZK_LOCAL::Refuse(this, _(L"Żadna linia nie została wybrana"));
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

void OpenWebHandling(wxWindow* mainWindow, const WebHandlingKind& kind, long operatorId)
{
    TWWW_Obsluga* window = TWWW_Obsluga::Kept(mainWindow, kind, operatorId);
    if (!window)
    {
        SZK_LOCAL::WindowOfKind(kind)->Raise();
        return;
    }
    if (!window->LoadRegisteredList())
    {
        window->Destroy();
        return;
    }
    window->Show();
}
} // namespace szk
