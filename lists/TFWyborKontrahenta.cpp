/*
 * Reuses the firm search form with its own command and sends the answer to resultQuery instead of
 * a page. SetResultQuery has to be called before the search.
 */
#include "lists/TFWyborKontrahenta.h"
#include "controls/wxMaskedTextCtrl.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include <wx/stattext.h>

namespace szk
{
TFWyborKontrahenta::TFWyborKontrahenta(wxWindow* parent, wxWindowID id, const wxString& title,
                                       const wxPoint& pos, const wxSize& size, long style)
    : TFWyborFirmy(parent, id, title, pos, size, style)
{
    // The base constructor has already made both controls; BuildCommand below leaves the number
    // out.
    idLabel->Hide();
    idField->Hide();
    SetTitle(_("Wyszukiwanie kontrahenta"));
    Layout();
    Fit();
}

wxString TFWyborKontrahenta::BuildCommand() const
{
    return FormatCommand("<KLIENT_LISTA_FIRM STATUS=\"%d\" TYP=\"%d\" PODTYP=\"%d\"", 1, 2, 2) +
           FormatCommand(" SKROT=\"%s\"", shortNameField->GetValue()) +
           FormatCommand(" NAZWA=\"%s\"", nameField->GetValue()) +
           FormatCommand(" NIP=\"%s\"", nipField->GetEnteredText()) +
           FormatCommand(" MIASTO=\"%s\"", cityField->GetValue()) + "/>";
}

bool TFWyborKontrahenta::Search()
{
    // The null test comes first, so Execute needs no check; false keeps the inherited OnSearch
    // from closing.
    return resultQuery && resultQuery->Execute(BuildCommand(), true, false);
}
} // namespace szk
