/*
 * Shows the general options: certificates, personal data, rules for saving pupils, messages and
 * the birth date range for a report. The rows come from a table handed to the OptionRowsPage base,
 * except for one drop-down list that the constructor builds by hand and places after them.
 * Validation runs two checks on certificate numbering, one for ordinary certificates and one for
 * WKU, and names their controls by key.
 */
#include "admin/options/TPOpcSystem.h"
#include "admin/options/OptionPageLayout.h"
#include "controls/wxXmlComboBox.h"
#include <wx/sizer.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
using Kind = OptionRowsPage::Kind;

// Each certificate numbering pair stands apart.
constexpr int NumberingMargin = 10;

// This table sets groups apart by margin and has no Empty rows. In the two numbering rows the
// fifth value is a nullptr only so that the sixth, the margin, can be given by position. The four
// NumerZasw keys are repeated in Validate, so a rename has to be made in both places.
const OptionRowsPage::Row Rows[] = {
    {Kind::Check, "TylkoKsUczniowAuto", L"Używane są tylko automatyczne księgi uczniów", nullptr},
    {Kind::Masked, "IloscWystapienOsoby", L"Ilość dopuszczalnych aktywnych wystąpień jednej osoby", "#", "1"},
    {Kind::Check, "NumerZaswAuto", L"Automatyczne numerowanie zaświadczeń", nullptr, nullptr,
     NumberingMargin},
    {Kind::Text, "NumerZaswFormat", L"Format numeru zaświadczenia", nullptr},
    {Kind::Check, "NumerZaswWkuAuto", L"Automatyczne numerowanie zaświadczeń dla WKU", nullptr, nullptr,
     NumberingMargin},
    {Kind::Text, "NumerZaswWkuFormat", L"Format numeru zaświadczenia dla WKU", nullptr},
    {Kind::Check, "WiecejOrgProwadzacych", L"Więcej niż jeden organów prowadzących szkołę", nullptr},
    {Kind::Check, "NoweZaswiadczenia", L"Zaświadczenia generowane są jak wydruki definiowane", nullptr},
    {Kind::Check, "ZapamietujTekstZasw", L"Zapamiętywanie treści zaświadczeń", nullptr},
    {Kind::Check, "FormatAdresuKodMiasto", L"Format adresów (kod_pocztowy miejscowość, ulica)", nullptr},
    {Kind::Check, "DataZakonczeniaMiesiacRok", L"Planowana data zakończenia nauki określana jako miesiąc-rok",
     nullptr},
    {Kind::Check, "DataZakonczeniaAuto", L"Planowana data zakończenia nauki obliczana jest automatycznie",
     nullptr},
    {Kind::Check, "AktywnyTylkoZNrKsiegi", L"Zapis nowego ucznia jako aktywnego tylko z numerem księgi",
     nullptr},
    {Kind::Check, "ZapisNieprzypisanychUczniow", L"Możliwość zapisu ucznia bez przypisania do grupy",
     nullptr},
    {Kind::Check, "BrakEdycjiKierunkowWyborGrupy",
     L"Brak możliwości edycji listy kierunków i grup przy wyborze grupy dla ucznia", nullptr},
    {Kind::Check, "RejestracjaFormyReklamy",
     L"Przy zapisie nowego ucznia rejestrowane są informacje  marketingowe", nullptr},
    {Kind::Check, "WymaganyPesel",
     L"W danych osoby konieczne jest podanie numeru PESEL, daty urodzenia i płci", nullptr},
    {Kind::Check, "PrzypisanieNauczyciela", L"Konieczne jest przypisanie nauczyciela do szkoły", nullptr},
    {Kind::Check, "NowyUczenUproszczone", L"Uproszczone zakładanie nowej kartoteki ucznia", nullptr},
    {Kind::Check, "KontrolaIlosciKandydatow", L"Kontrola ilości kandydatów przy przyjęciu", nullptr},
    {Kind::Check, "UczenZapamietajRozklad", L"Zapamiętywanie rozkładu uczniów w grupach przy zamknięciu dnia",
     nullptr},
    {Kind::Check, "BrakEwidencjiPowtarzania", L"Brak ewidencji powtarzania roku/semetru", nullptr},
    {Kind::Check, "PrzeniesGrupaUczenTylkoSemestr", L"Przenoszenie grupowe uczniów tylko w obrębie semestru",
     nullptr},
    {Kind::Check, "PierwszaDuzaLitera", L"W danych osobowych: pierwsza litera duża, pozostałe małe", nullptr},
    {Kind::Check, "Adres_e_mail_kom_obowiazkowe",
     L"Obowiązkowe wypełnienie adresu e-mail i numeru telefonu komórkowego", nullptr},
    {Kind::Check, "Przypomnienie_e_mail_kom",
     L"Przypomnienie o wypełnieniu adresu e-mail i numeru telefonu komórkowego", nullptr},
    {Kind::Check, "Obywatelstwo_obowiazkowe", L"Obowiązkowe wypełnienie obywatelstwa osoby", nullptr},
    {Kind::Check, "Global_unikalnosc_nazwy_przedm", L"Globalna unikalność nazwy przedmiotu nauczania",
     nullptr},
    {Kind::Check, "Wspolpraca_salesmanago", L"Współpraca z SALESmanago", nullptr},
    {Kind::Check, "WysylkaMailiUczniaBezRodzicow", L"Wysyłanie maili do ucznia bez powiązania z rodzicami",
     nullptr},
    {Kind::Masked, "SzybkaWiadomoscCzas", L"Czas wyświetlania okna szybkiej wiadomości [sekundy]", "####"},
};
} // namespace SZK_LOCAL
} // namespace

TPOpcSystem::TPOpcSystem(wxWindow* parent) : OptionRowsPage(parent)
{
    // Each item is a number, a dollar sign and the text, so the number stays fixed while the text
    // is translated.
    birthDateRangeItems.Add(wxString::Format("1$%s", _(L"Dla szkół policealnych i zaocznych")));
    birthDateRangeItems.Add(wxString::Format("2$%s", _(L"Dla szkół dziennych dla młodzieży")));
    // The item for 0 has no text, so the list ends with a blank entry that can be picked after one
    // of the others.
    birthDateRangeItems.Add("0$");

    wxFlexGridSizer* grid = AddOptionGrid(this, _(L"Opcje dotyczące zachowania się programu"), 2);
    AddRows(grid, SZK_LOCAL::Rows);
    // The table has no row for a list, so this one is created here. SioZakresDat is its window
    // name, like a row's key, and wxCB_READONLY limits the user to the listed items.
    birthDateRange =
        new wxXmlComboBox(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(200, -1), 0, nullptr,
                          wxCB_READONLY | wxCB_DROPDOWN, wxDefaultValidator, "SioZakresDat");
    birthDateRange->SetIdList(birthDateRangeItems);
    // Comes after the items are in place, so the page opens with nothing chosen rather than with
    // one of the ranges.
    birthDateRange->SetSelection(wxNOT_FOUND);
    AddOptionEntryRow(grid, this, _(L"Domyślny zakres dat urodzenia dla raportu SIO dotyczącego uczniów"),
                      birthDateRange);
}

bool TPOpcSystem::Validate()
{
    // FormatGiven, inherited from OptionRowsPage, gets the key of the numbering box, the key of
    // the format and the message. Because of &&, the WKU pair is looked at only once the ordinary
    // pair has passed.
    return FormatGiven("NumerZaswAuto", "NumerZaswFormat", _(L"Podaj format numeru zaświadczeń")) &&
           FormatGiven("NumerZaswWkuAuto", "NumerZaswWkuFormat",
                       _(L"Podaj format numeru zaświadczeń dla WKU"));
}
} // namespace szk
