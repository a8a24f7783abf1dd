/*
 * Shows the settings of the group BAZA_DANYCH in one dialog and writes them back together.
 * ShowDatabaseSettings loads before it shows: LoadSettings keeps the group's change number in
 * settingsCounter and spreads the rows over the controls by name. OK runs SaveSettings, which
 * checks the day, builds an element for each setting and sends them with that number in a single
 * TRANSAKCJA. A setting's name and column must agree between LoadSettings and SaveSettings, or a
 * saved value will not be found again.
 */
#include "admin/database/TFBazaUstawienia.h"

#include "controls/wxMaskedTextCtrl.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr int MaxFolderLength = 100;
constexpr int LastDay = 31;

// Monday comes first, and an index here is also the index in weekdays and the position in the
// stored day mask; another order would put wrong names beside saved days.
const wchar_t* const DayNames[7] = {L"Poniedziałek", L"Wtorek", L"Środa",    L"Czwartek",
                                    L"Piątek",       L"Sobota", L"Niedziela"};

// column is WARTOSC_TEKST for texts and WARTOSC_INT for numbers and flags.
wxString Element(const char* name, const char* column, const wxString& value)
{
    return FormatCommand("<PARAMETR_ZAPISZ GRUPA=\"BAZA_DANYCH\" NAZWA=\"%s\" %s=\"%s\"/>", name, column,
                         value);
}

wxString Flag(wxCheckBox* box)
{
    return box->GetValue() ? "1" : "0";
}
} // namespace SZK_LOCAL
} // namespace

TFBazaUstawienia::TFBazaUstawienia(wxWindow* parent, wxWindowID id, const wxString&, const wxPoint& pos,
                                   const wxSize& size, long style)
    : wxDialog(parent, id, _("Ustawienia bazy danych"), pos, size, style)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    // field refers to the member pointer itself, so each call sets backupFolder or
    // databasesFolder.
    const auto folderGroup = [&](const wxString& caption, wxWindowID buttonId, wxTextCtrl*& field)
    {
        auto* box = new wxStaticBoxSizer(wxHORIZONTAL, this, caption);
        // The folders are typed: the button stays disabled.
        auto* button = new wxButton(box->GetStaticBox(), buttonId, _("Folder"));
        button->Disable();
        field = new wxTextCtrl(box->GetStaticBox(), wxID_ANY);
        field->SetMinSize(wxSize(400, -1));
        field->SetMaxLength(SZK_LOCAL::MaxFolderLength);
        box->Add(button, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
        box->Add(field, 1, wxALL | wxALIGN_CENTER_VERTICAL, 5);
        top->Add(box, 0, wxALL | wxEXPAND, 5);
    };
    folderGroup(_("Lokalizacja kopii zapasowych"), 2, backupFolder);
    folderGroup(_("Lokalizacja dodatkowych baz danych"), 3, databasesFolder);

    auto* schedule = new wxStaticBoxSizer(wxVERTICAL, this,
                                          _(L"Częstotliwość wykonywania automatycznej kopii bezpieczeństwa"));
    wxWindow* sb = schedule->GetStaticBox();
    auto* dayRow = new wxBoxSizer(wxHORIZONTAL);
    dayRow->Add(new wxStaticText(sb, wxID_ANY, _(L"W określony dzień miesiąca")), 0,
                wxALL | wxALIGN_CENTER_VERTICAL, 5);
    day = new wxMaskedTextCtrl(sb, wxID_ANY, "##");
    day->SetMinSize(wxSize(70, -1));
    dayRow->Add(day, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    schedule->Add(dayRow);
    monthEnd = new wxCheckBox(sb, wxID_ANY, _("Na koniec miesiąca"));
    schedule->Add(monthEnd, 0, wxLEFT, 155);
    schedule->Add(new wxStaticLine(sb), 0, wxALL | wxEXPAND, 5);
    schedule->Add(new wxStaticText(sb, wxID_ANY, _(L"W określone dni tygodnia")), 0, wxALL, 5);
    weekdayNames = new wxCheckBox(sb, wxID_ANY, _(L"Kopie oznaczane nazwą dnia tygodnia"));
    schedule->Add(weekdayNames, 0, wxALL, 5);
    auto* daysGrid = new wxGridSizer(3, 5, 5);
    for (int i = 0; i < 7; ++i)
    {
        weekdays[i] = new wxCheckBox(sb, wxID_ANY, wxGetTranslation(SZK_LOCAL::DayNames[i]));
        daysGrid->Add(weekdays[i]);
    }
    schedule->Add(daysGrid, 0, wxALL, 5);
    top->Add(schedule, 0, wxALL | wxEXPAND, 5);

    auto* ftp = new wxStaticBoxSizer(wxVERTICAL, this, _("Ftp"));
    wxWindow* fb = ftp->GetStaticBox();
    ftpSend = new wxCheckBox(fb, wxID_ANY, _(L"Prześlij kopię na serwer FTP"));
    ftp->Add(ftpSend, 0, wxALL, 5);
    auto* ftpGrid = new wxFlexGridSizer(2, 5, 5);
    const auto ftpField = [&](const wxString& label, long style)
    {
        ftpGrid->Add(new wxStaticText(fb, wxID_ANY, label), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
        auto* field = new wxTextCtrl(fb, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, style);
        field->SetMinSize(wxSize(400, -1));
        ftpGrid->Add(field, 0, wxALIGN_CENTER_VERTICAL);
        return field;
    };
    ftpServer = ftpField(_("Adres serwera Ftp"), 0);
    ftpUser = ftpField(_(L"Nazwa użytkownika"), 0);
    ftpPassword = ftpField(_(L"Hasło"), wxTE_PASSWORD);
    // LoadSettings leaves this field empty and SaveSettings skips it when empty, so the hint tells
    // the operator that the stored password stays.
    ftpPassword->SetHint(_(L"bez zmian"));
    ftp->Add(ftpGrid, 0, wxALL, 5);
    top->Add(ftp, 0, wxALL | wxEXPAND, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(this, wxID_OK, _("Ok"));
    // Return in a field presses "Ok".
    ok->SetDefault();
    buttons->Add(ok, 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    top->Add(buttons, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    SetSizerAndFit(top);
    Centre(wxBOTH);
    SetSearchAccelerator(this);
    Bind(wxEVT_BUTTON, &TFBazaUstawienia::OnOk, this, wxID_OK);
}

bool TFBazaUstawienia::LoadSettings()
{
    // The number is read before the rows: a change made between the two reads then leaves an old
    // number beside new values, not a new number beside old ones.
    TEngineQuery counter;
    if (!counter.Execute("<PARAMETRY_DANE GRUPA=\"BAZA_DANYCH\"/>"))
        return false;
    settingsCounter = counter.GetField("ZMIANA_NR");
    TEngineQuery query;
    if (!query.Execute("<PARAMETR_LISTA GRUPA=\"BAZA_DANYCH\"/>"))
        return false;
    TEngineRecordset rows;
    rows.AttachQuery(query);
    for (rows.First(); !rows.Eof(); rows.Next())
    {
        const wxString name = rows.GetField("NAZWA");
        const wxString text = rows.GetField("WARTOSC_TEKST");
        // ToLong may have stored part of a text it rejects, so a failure sets 0 again; a flag then
        // shows as off and the day as empty.
        long number = 0;
        if (!rows.GetField("WARTOSC_INT").ToLong(&number))
            number = 0;
        // Rows with other names are passed over, and a setting without a row leaves its control as
        // the constructor made it.
        if (name == "FOLDER_KOPII")
            backupFolder->ChangeValue(text);
        else if (name == "FOLDER_BAZ_DOD")
            databasesFolder->ChangeValue(text);
        else if (name == "FTP_SERWER")
            ftpServer->ChangeValue(text);
        else if (name == "FTP_UZYTKOWNIK")
            ftpUser->ChangeValue(text);
        else if (name == "FTP_WYKONAJ")
            ftpSend->SetValue(number != 0);
        else if (name == "KOPIA_MIESIAC")
            monthEnd->SetValue(number != 0);
        else if (name == "TRYB_TYGODNIOWY")
            weekdayNames->SetValue(number != 0);
        else if (name == "KOPIA_DZIEN")
            day->SetValue(number != 0 ? wxString::Format("%ld", number) : wxString());
        else if (name == "KOPIA_DNI_TYGODNIA")
        {
            // A character other than 0 ticks its day, and a text shorter than seven leaves the
            // rest unticked: 1030000 ticks Monday and Wednesday.
            for (int i = 0; i < 7; ++i)
                weekdays[i]->SetValue(size_t(i) < text.length() && text[size_t(i)] != '0');
        }
    }
    return true;
}

// A chosen day puts its own digit at its own place, 1 for Monday to 7 for Sunday, and the others
// stay 0: Tuesday and Sunday give 0200007. The parameter is just a pointer, so the caller must
// pass seven entries.
wxString TFBazaUstawienia::DayMask(const bool days[7])
{
    wxString mask("0000000");
    for (int i = 0; i < 7; ++i)
    {
        if (days[i])
            mask[size_t(i)] = wxUniChar('1' + i);
    }
    return mask;
}

bool TFBazaUstawienia::ValidateDay()
{
    const wxString text = day->GetEnteredText();
    long number = 0;
    // An empty field passes, so the day of the month can be left out; 31 passes and 32 is refused.
    if (text.empty() || !text.ToLong(&number) || number <= SZK_LOCAL::LastDay)
        return true;
    day->SetFocus();
    wxMessageBox(_(L"Niepoprawny dzień miesiąca"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
    return false;
}

bool TFBazaUstawienia::SaveSettings()
{
    if (!ValidateDay())
        return false;
    bool days[7];
    for (int i = 0; i < 7; ++i)
        days[i] = weekdays[i]->GetValue();
    wxString elements;
    elements << SZK_LOCAL::Element("FOLDER_KOPII", "WARTOSC_TEKST", backupFolder->GetValue())
             << SZK_LOCAL::Element("FOLDER_BAZ_DOD", "WARTOSC_TEKST", databasesFolder->GetValue())
             << SZK_LOCAL::Element("FTP_SERWER", "WARTOSC_TEKST", ftpServer->GetValue())
             << SZK_LOCAL::Element("FTP_UZYTKOWNIK", "WARTOSC_TEKST", ftpUser->GetValue())
             << SZK_LOCAL::Element("FTP_WYKONAJ", "WARTOSC_INT", SZK_LOCAL::Flag(ftpSend))
             << SZK_LOCAL::Element("KOPIA_DZIEN", "WARTOSC_INT", day->GetEnteredText())
             << SZK_LOCAL::Element("KOPIA_MIESIAC", "WARTOSC_INT", SZK_LOCAL::Flag(monthEnd))
             << SZK_LOCAL::Element("KOPIA_DNI_TYGODNIA", "WARTOSC_TEKST", DayMask(days))
             << SZK_LOCAL::Element("TRYB_TYGODNIOWY", "WARTOSC_INT", SZK_LOCAL::Flag(weekdayNames));
    wxString password;
    // The password has a command of its own, added to the same transaction when something was
    // typed.
    if (!ftpPassword->GetValue().empty())
        password = FormatCommand("<BAZA_FTP_HASLO_ZAPISZ HASLO=\"%s\"/>", ftpPassword->GetValue());
    // ZMIANA_NR returns the number LoadSettings kept, so that call must have come before. elements
    // and password are markup already, hence XmlFragment in place of plain text.
    const wxString command =
        FormatCommand("<TRANSAKCJA TYP=\"BAZA_DANYCH\"><PARAMETRY_ZAPISZ GRUPA=\"BAZA_DANYCH\" "
                      "ZMIANA_NR=\"%s\">%s</PARAMETRY_ZAPISZ>%s</TRANSAKCJA>",
                      settingsCounter, XmlFragment{elements}, XmlFragment{password});
    TEngineQuery query;
    return query.ExecuteWrite(command);
}

void TFBazaUstawienia::OnOk(wxCommandEvent&)
{
    // A refused day or a failed write leaves the dialog open with what was typed.
    if (SaveSettings())
        EndModal(wxID_OK);
}

void ShowDatabaseSettings(wxWindow* parent)
{
    TFBazaUstawienia dialog(parent);
    // After a failed load the dialog is not shown: SaveSettings writes its settings whether
    // changed or not, so blank controls could replace the stored values.
    if (dialog.LoadSettings())
        dialog.ShowModal();
}
} // namespace szk
