/*
 * Shows the options for cash documents, arrears notices, default payments and the monthly
 * attendance fee. The rows come from a table handed to the OptionRowsPage base, so the only logic
 * here is in validation. That checks the KP and KW number formats first, then the two days of the
 * month, and stops at the first rule that fails. The day entries are found again by their keys,
 * not through stored pointers.
 */
#include "admin/options/TPOpcSysFinansowe.h"
#include "admin/options/OptionPageLayout.h"
#include "controls/wxXmlMaskedTextCtrl.h"
#include <wx/sizer.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
using Kind = OptionRowsPage::Kind;

// Some keys are spelled out again in Validate. If one of the two day keys were changed only here,
// DayInMonth would find no window and use a null pointer. Masks are set only on Masked rows.
const OptionRowsPage::Row Rows[] = {
    {Kind::Check, "NumerKPAuto", L"Automatyczne numerowanie dokumentów KP", nullptr},
    {Kind::Text, "NumerKPFormat", L"Format numeru dokumentów KP", nullptr, "%d"},
    {Kind::Empty, "", L"", nullptr},
    {Kind::Check, "NumerKWAuto", L"Automatyczne numerowanie dokumentów KW", nullptr},
    {Kind::Text, "NumerKWFormat", L"Format numeru dokumentów KW", nullptr, "%d"},
    {Kind::Empty, "", L"", nullptr},
    {Kind::Check, "PokazZalegloscDaneOsoby",
     L"Pokaż informację o zaległości w płatnościach przy wejściu na dane osoby", nullptr},
    {Kind::Check, "PokazZalegloscZaswZwykle",
     L"Pokaż informację o zaległości w płatnościach przy wystawianiu zaświadczenia zwykłego", nullptr},
    {Kind::Check, "PokazZalegloscZaswWKU",
     L"Pokaż informację o zaległości w płatnościach przy wystawianiu zaświadczenia dla WKU", nullptr},
    {Kind::Check, "NieDrukujKP", L"Dokumenty KP (Kasa Przyjmie) nie są drukowane", nullptr},
    {Kind::Check, "NieDrukujKW", L"Dokumenty KW (Kasa wypłaci) nie są drukowane", nullptr},
    {Kind::Check, "Wplata1Rata", L"Domyślna kwota wpłaty jest równa kwocie następnej raty", nullptr},
    {Kind::Masked, "DomyslnaKwotaRaty", L"Domyślna kwota jednej płatności", "###.##"},
    {Kind::Masked, "DzienBlokadyFrekwencjiMies",
     L"Dzień miesiąca dla blokady wprowadzania frekwencji miesięcznej", "##"},
    {Kind::Masked, "DzienNaliczeniaOplatyFrekwMies",
     L"Dzień miesiąca dla naliczenia opłaty za niską frekwencję miesięczną", "##"},
    {Kind::Masked, "KwotaOplatyFrekwencjaMies", L"Kwota opłaty za niską frekwencję miesięczną", "###.##"},
    {Kind::Masked, "TerminPlatnosciFrekwencjaMies",
     L"Termin płatności (w dniach) opłaty za niską frekwencję miesięczną", "##"},
};

// The last day of a month every month has.
constexpr long LastCommonDay = 28;

// An entered day lies in 0..28.
bool DayInMonth(wxWindow* page, const char* key, const wxString& tooLate, const wxString& negative)
{
    // FindWindow looks the control up by name, and the cast gives null for a control of another
    // class, so the key must belong to a Masked row.
    auto* entry = wxDynamicCast(page->FindWindow(key), wxXmlMaskedTextCtrl);
    const wxString text = entry->GetEnteredText();
    // An empty day is accepted; testing it first keeps it away from the number conversion.
    if (text.empty())
        return true;
    const long day = OptionEntryNumber(text);
    // 28 passes and 29 is refused, because February may end before the 29th.
    if (day > LastCommonDay)
        return RejectOptionField(entry, tooLate);
    // Zero is accepted; only a number below it is refused.
    if (day < 0)
        return RejectOptionField(entry, negative);
    return true;
}
} // namespace SZK_LOCAL
} // namespace

TPOpcSysFinansowe::TPOpcSysFinansowe(wxWindow* parent) : OptionRowsPage(parent)
{
    AddRows(AddOptionGrid(this, _(L"Opcje dotyczące operacji finansowych")), SZK_LOCAL::Rows);
}

bool TPOpcSysFinansowe::Validate()
{
    // FormatGiven comes from the base and takes the numbering box's key, the format's key and the
    // message; DayInMonth needs the page itself to search for its entry.
    return FormatGiven("NumerKPAuto", "NumerKPFormat", _(L"Podaj format numeru dokumentów KP")) &&
           FormatGiven("NumerKWAuto", "NumerKWFormat", _(L"Podaj format numeru dokumentów KW")) &&
           SZK_LOCAL::DayInMonth(
               this, "DzienBlokadyFrekwencjiMies",
               _(L"Dzień miesiąca dla blokady wprowadzania frekwencji miesięcznej nie może być większy niż "
                 L"28"),
               _(L"Dzień miesiąca dla blokady wprowadzania frekwencji miesięcznej nie może być mniejszy od "
                 L"zera")) &&
           SZK_LOCAL::DayInMonth(
               this, "DzienNaliczeniaOplatyFrekwMies",
               _(L"Dzień miesiąca dla naliczenia opłaty za niską frekwencję miesięczną nie może "
                 L"być większy niż 28"),
               _(L"Dzień miesiąca dla naliczenia opłaty za niską frekwencję miesięczną nie może "
                 L"być mniejszy od zera"));
}
} // namespace szk
