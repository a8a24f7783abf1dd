/*
 * Asks the school's web site for enrolments by city and range of days, then narrows the answer to
 * one surname locally. Init has to run before the dialog is shown, as it stores the site number
 * and fills the city list. OnSearch copies the days and the city into members for the two paths:
 * SearchWithStatus leaves its matches in the shared result and the dialog ends with wxID_OK, while
 * DownloadAllCities opens a spreadsheet and the dialog ends with wxID_CANCEL. When nothing
 * matches, the dialog stays open for another try.
 */
#include "web/TWWW_Wyszukaj.h"

#include "controls/ListExports.h"
#include "controls/SessionDatePicker.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/TRights.h"
#include "core/TSessionOperator.h"
#include "core/TextHelpers.h"
#include "web/WebListExport.h"
#include "web/WebOperatorCities.h"
#include "web/WebRights.h"

#include "core/ModalSafeProgressDialog.h"
#include <algorithm>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// An invalid day gives an empty string, so the command then carries an empty date attribute; 5
// March 2024 gives 2024-03-05.
wxString IsoDay(const wxDateTime& day)
{
    return day.IsValid() ? day.FormatISODate() : wxString();
}
} // namespace SZK_LOCAL
} // namespace

TWWW_Wyszukaj::TWWW_Wyszukaj(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                             const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    SetTitle(_(L"Wyszukiwanie zapisów ze strony WWW"));
    auto* cityLabel = new wxStaticText(this, wxID_ANY, _(L"Miasto"));
    cityList = new wxComboBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                              wxCB_READONLY | wxCB_DROPDOWN);
    cityList->SetMinSize(wxSize(250, -1));
    auto* statusLabel = new wxStaticText(this, wxID_ANY, _(L"Status"));
    const wxString statuses[] = {_(L"Do sprawdzenia")};
    statusList = new wxComboBox(this, wxID_ANY, statuses[0], wxDefaultPosition, wxDefaultSize, 1, statuses,
                                wxCB_READONLY | wxCB_DROPDOWN);
    statusList->SetMinSize(wxSize(200, -1));
    statusList->SetSelection(0);
    auto* surnameLabel = new wxStaticText(this, wxID_ANY, _(L"Nazwisko"));
    surnameField = new wxTextCtrl(this, wxID_ANY);
    surnameField->SetMinSize(wxSize(200, -1));
    auto* startLabel = new wxStaticText(this, wxID_ANY, _(L"Data startu"));
    // The range starts one calendar month back and ends today: opened on 15 May, it offers 15
    // April to 15 May.
    startPicker = new SessionDatePicker(this, wxID_ANY, wxDateTime::Today() - wxDateSpan::Month(),
                                        wxDefaultPosition, wxDefaultSize, wxDP_DROPDOWN | wxDP_SHOWCENTURY,
                                        wxDefaultValidator, "datectrl");
    auto* endLabel = new wxStaticText(this, wxID_ANY, _(L"Data końca"));
    endPicker = new SessionDatePicker(this, wxID_ANY, wxDateTime::Today(), wxDefaultPosition, wxDefaultSize,
                                      wxDP_DROPDOWN | wxDP_SHOWCENTURY, wxDefaultValidator, "datectrl");
    auto* search = new wxButton(this, wxID_OK, _(L"Wyszukaj"));
    auto* cancel = new wxButton(this, wxID_CANCEL, _(L"Anuluj"));

    auto* grid = new wxFlexGridSizer(5, 2, 5, 0);
    const std::pair<wxWindow*, wxWindow*> rows[] = {{cityLabel, cityList},
                                                    {statusLabel, statusList},
                                                    {surnameLabel, surnameField},
                                                    {startLabel, startPicker},
                                                    {endLabel, endPicker}};
    for (const auto& [label, control] : rows)
    {
        grid->Add(label, 0, wxALL | wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL, 5);
        grid->Add(control, 0, wxALIGN_CENTER_VERTICAL);
    }
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(search, 0, wxALL, 5);
    buttons->Add(cancel, 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxLEFT | wxRIGHT | wxTOP | wxEXPAND, 10);
    top->Add(buttons, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    SetSizerAndFit(top);
    Centre();
    SetSearchAccelerator(this);
    // The handler does not skip the event, so the dialog's own closing on wxID_OK does not run and
    // a search without matches leaves it open.
    Bind(wxEVT_BUTTON, &TWWW_Wyszukaj::OnSearch, this, wxID_OK);
    Bind(wxEVT_MENU, &TWWW_Wyszukaj::OnSearch, this, wxID_OK);
}

wxString TWWW_Wyszukaj::AllCitiesEntry()
{
    return _(L"Wszystkie miasta - pobranie do arkusza kalk.");
}

// The site is stored first because both commands send it as SRW_ADRES. When own is false the
// operator gets the full list instead, which may end with the all-cities entry.
bool TWWW_Wyszukaj::Init(long operatorId, int siteNumber)
{
    site = siteNumber;
    WebOperatorCities cities;
    if (!LoadWebOperatorCities(operatorId, cities))
        return false;
    if (!cities.own)
        return LoadAllCities();
    cityList->Clear();
    for (const wxString& name : cities.names)
        cityList->Append(name);
    cityList->SetSelection(0);
    return true;
}

bool TWWW_Wyszukaj::LoadAllCities()
{
    WebOperatorCities cities;
    if (!LoadAllWebCities(cities))
        return false;
    cityList->Clear();
    for (const wxString& name : cities.names)
        cityList->Append(name);
    // Offered only under rights control, to an operator serving every city.
    if (RightsControl && SessionHoldsRight(RightWebAllCitiesExport))
        cityList->Append(AllCitiesEntry());
    // Selecting entry 0 of an empty list would be out of range; an empty list still counts as
    // read.
    if (cityList->GetCount() > 0)
        cityList->SetSelection(0);
    return true;
}

// The rows of each city are appended to one growing text, and the spreadsheet is opened only after
// the last city. A failed command or row write returns early, so no partial sheet is opened.
bool TWWW_Wyszukaj::DownloadAllCities()
{
    wxString text = WebListExportHead();
    // The all-cities entry was appended last, so it is left out of the count: five entries mean
    // four cities, indexes 0 to 3.
    const int cities = static_cast<int>(cityList->GetCount()) - 1;
    ModalSafeProgressDialog progress(_(L"Pobieranie danych ze strony WWW, proszę czekać..."),
                                     _(L"Proszę czekać...") + wxString(' ', 46), std::max(cities, 1), nullptr,
                                     wxPD_APP_MODAL | wxPD_AUTO_HIDE);
    for (int i = 0; i < cities; ++i)
    {
        const wxString name = cityList->GetString(i);
        progress.Update(i, _(L"Przetwarzanie miasta: ") + name);
        if (!query.ExecuteSecond(
                FormatCommand("<LISTA  MIASTO=\"%s\" STATUS_ID=\"%d\" DATA_START=\"%s\" DATA_KONIEC=\"%s\" "
                              "SRW_ADRES=\"%d\"/>",
                              name, 1, startDate, endDate, site)))
            return false;
        result.AttachQuery(query);
        result.SetSort(wxString());
        if (!WriteWebListRows(result, text, site))
            return false;
    }
    text += ListExportHtmlTableEnd();
    ListExportOpenInSpreadsheet(ListExportHtmlPage(text));
    return true;
}

// A failed command and an answer without the surname both give false, so the caller cannot tell
// them apart. Filtering comes before First, as the end-of-data test must see only the rows that
// were kept.
bool TWWW_Wyszukaj::SearchWithStatus(int status)
{
    // The surname is not sent: the site answers the city's enrolments.
    if (!query.ExecuteSecond(
            FormatCommand("<LISTA  MIASTO=\"%s\" STATUS_ID=\"%d\" DATA_START=\"%s\" DATA_KONIEC=\"%s\" "
                          "SRW_ADRES=\"%d\"/>",
                          city, status, startDate, endDate, site),
            true, true))
        return false;
    result.AttachQuery(query);
    KeepSurnameRows();
    result.First();
    return !result.Eof();
}

void TWWW_Wyszukaj::OnSearch(wxCommandEvent&)
{
    if (surnameField->GetValue().Strip(wxString::both).empty())
    {
        wxMessageBox(_(L"Podaj nazwisko szukanej osoby"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    startDate = SZK_LOCAL::IsoDay(startPicker->GetValue());
    endDate = SZK_LOCAL::IsoDay(endPicker->GetValue());
    city = cityList->GetValue();
    // The entry is recognised by its translated text, which is why filling the list and this test
    // share AllCitiesEntry.
    if (city == AllCitiesEntry())
    {
        if (!DownloadAllCities())
            return;
        // Cancel tells the opener that there are no found rows to list. EndModal is valid only
        // while the dialog runs modally, so otherwise just the return code is set.
        if (IsModal())
            EndModal(wxID_CANCEL);
        else
            SetReturnCode(wxID_CANCEL);
        return;
    }
    // Status 1 is asked for only when status 4 brought no matching row, so the rows of the two are
    // not merged.
    if (SearchWithStatus(4) || SearchWithStatus(1))
    {
        if (IsModal())
            EndModal(wxID_OK);
        else
            SetReturnCode(wxID_OK);
        return;
    }
    wxMessageBox(_(L"Brak zapisów zgodnych z podanymi warunkami"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION,
                 this);
}

// The whole trimmed surname is compared in upper case: typing nowak keeps Nowak but drops
// Nowak-Lis.
void TWWW_Wyszukaj::KeepSurnameRows()
{
    const wxString wanted = surnameField->GetValue().Strip(wxString::both).Upper();
    result.SetSort(wxString());
    // From the last row, so that a deletion leaves the rows still to see in place.
    for (int i = result.GetRowCount() - 1; i >= 0; --i)
    {
        const wxString surname = result.GetFieldOfRow(result.RowAt(i), "NAZWISKO", TFieldNameKind::Original)
                                     .Upper()
                                     .Strip(wxString::both);
        if (surname != wanted)
            result.DeleteRow(i);
    }
}
} // namespace szk
