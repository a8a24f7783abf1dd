/*
 * Shows the program's security options, fills them from an engine answer and turns them into
 * attributes. The Rows table decides both layout and control type, and each control takes its
 * row's key as window name, while the form helpers are handed the whole page and not single rows.
 * The constructor also keeps pointers to two of the controls, because Validate has one rule that
 * ties them together: strong passwords need a minimum length.
 */
#include "admin/options/TPOpcSysBezpieczenstwo.h"
#include "admin/options/OptionPageLayout.h"
#include "controls/FormWalkers.h"
#include "controls/wxXmlCheckBox.h"
#include "controls/wxXmlMaskedTextCtrl.h"
#include <wx/sizer.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// One row of the page: a check box (no mask) or a masked entry; an empty
// key is an empty row.
struct Row
{
    const char* key;
    const wchar_t* caption;
    const char* mask;
};

// The constructor looks for BezpSilneHaslo and BezpMinDlugoscHasla by name. Renaming either here
// alone would leave its member null, and Validate uses both without a test.
const Row Rows[] = {
    {"BezpSilneHaslo", L"Wymagane stosowanie silnych haseł przez operatorów", nullptr},
    {"BezpMinDlugoscHasla", L"Minimalna długość hasła", "##"},
    {"BezpWaznoscHasla", L"Okres w dniach po którym wymagana jest zmiana hasła", "##"},
    {"", L"", nullptr},
    {"BezpKontrolaPraw", L"Zaawansowana kontrola praw dostępu do operacji", nullptr},
    {"TworzHistorieLogowan", L"Zapisywanie historii logowań operatorów", nullptr},
    {"JawneOkreslenieDostepuOperator", L"Konieczne jawne określenie dostępu operatora do grup", nullptr},
    {"", L"", nullptr},
    {"BezpCzasBlokady", L"Czas blokady dostępu po błędnym logowaniu (w minutach)", "####"},
    {"BezpIloscBlednychLogowan", L"Ilość błędnych logowań przed uruchomieniem blokady dostępu", "##"},
    {"", L"", nullptr},
    {"BezpCzasBezczynnosci", L"Czas bezczynności operatora powodujący blokadę stanowiska (w minutach)", "##"},
    {"BezpCzasPonownePolaczenie",
     L"Czas przez który możliwe jest automatyczne ponowne połączenie (w sekundach)", "##"},
    {"BezpDlugoscSesji", L"Maksymalna długość sesji operatora w programie (w minutach)", "###"},
};

// Strong passwords need at least this many characters.
constexpr long StrongPasswordLength = 8;
} // namespace SZK_LOCAL
} // namespace

TPOpcSysBezpieczenstwo::TPOpcSysBezpieczenstwo(wxWindow* parent) : wxPanel(parent, wxID_ANY)
{
    wxFlexGridSizer* grid = AddOptionGrid(this, _(L"Opcje dotyczące bezpieczeństwa programu"));
    for (const SZK_LOCAL::Row& row : SZK_LOCAL::Rows)
    {
        // As a wxString, the key is compared by content below; bare const char pointers would be
        // compared by address.
        const wxString key = row.key;
        if (key.empty())
            AddOptionEmptyRow(grid);
        else if (!row.mask)
        {
            auto* box = new wxXmlCheckBox(this, wxID_ANY, wxGetTranslation(row.caption), wxDefaultPosition,
                                          wxDefaultSize, 0, wxDefaultValidator, key);
            AddOptionCheckRow(grid, box);
            if (key == "BezpSilneHaslo")
                strongPassword = box;
        }
        else
        {
            auto* entry = new wxXmlMaskedTextCtrl(this, wxID_ANY, row.mask);
            entry->SetName(key);
            entry->SetMinSize(wxSize(70, -1));
            AddOptionEntryRow(grid, this, wxGetTranslation(row.caption), entry);
            if (key == "BezpMinDlugoscHasla")
                minLength = entry;
        }
    }
}

wxString TPOpcSysBezpieczenstwo::GetAttributes()
{
    // The blank keeps the first attribute apart from whatever text comes before it.
    return " " + FormToXml(this, false);
}

void TPOpcSysBezpieczenstwo::Load(const TEngineQuery& answer)
{
    LoadFormFromAnswer(this, answer);
}

bool TPOpcSysBezpieczenstwo::Validate()
{
    if (!strongPassword->GetValue())
        return true;
    // A length of 7 is refused and 8 passes. The message spells out the 8, so it has to change
    // together with the constant.
    if (OptionEntryNumber(minLength->GetEnteredText()) < SZK_LOCAL::StrongPasswordLength)
        return RejectOptionField(
            minLength,
            _(L"Jeżeli jest wymagane stosowanie silnych haseł to minimalna długość hasła wynosi 8 znaków"));
    return true;
}
} // namespace szk
