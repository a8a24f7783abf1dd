#include "web/TWWW_Wyszukaj.h"

#include "controls/SessionDatePicker.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/TextHelpers.h"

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
    Bind(wxEVT_BUTTON, &TWWW_Wyszukaj::OnSearch, this, wxID_OK);
    Bind(wxEVT_MENU, &TWWW_Wyszukaj::OnSearch, this, wxID_OK);
}

bool TWWW_Wyszukaj::Init(long operatorId, int siteNumber)
{
    site = siteNumber;
    TEngineQuery assigned;
    if (!assigned.Execute(FormatCommand(
            "<KTG_LISTA TYP_AKCJI=\"LISTA_KATEGORII\" ID_ELEMENT=\"%ld\" TYP=\"%d\"/>", operatorId, 1)))
        return false;
    TEngineRecordset rows;
    rows.AttachQuery(assigned);
    if (rows.GetRowCount() == 0)
        return LoadAllCities();
    cityList->Clear();
    for (rows.First(); !rows.Eof(); rows.Next())
        cityList->Append(SZK_LOCAL::CityOfPath(rows.GetField("SCIEZKA", TFieldNameKind::Original)));
    cityList->SetSelection(0);
    return true;
}

bool TWWW_Wyszukaj::LoadAllCities()
{
    TEngineQuery branches;
    if (!branches.Execute(FormatCommand(
            "<KATEGORIA_LISTA WYZEJ=\"%ld\" PRZESTRZEN=\"%s\" KOLEJNOSC=\"NAZWA\"/>", 0L, "GRUPA")))
        return false;
    TEngineRecordset rows;
    rows.AttachQuery(branches);
    cityList->Clear();
    for (rows.First(); !rows.Eof(); rows.Next())
        cityList->Append(rows.GetField("NAZWA", TFieldNameKind::Original).Strip(wxString::trailing));
    if (cityList->GetCount() > 0)
        cityList->SetSelection(0);
    return true;
}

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
