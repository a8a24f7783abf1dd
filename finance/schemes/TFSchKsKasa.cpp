/*
 * Lets the user link a cash desk to a group of an accounting scheme. The base dialog receives the
 * title and messages, and supplies the description field and the chooser; this class adds the
 * button that opens it.
 */
#include "finance/schemes/TFSchKsKasa.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
constexpr int TFSchKsKasaDeskButton = 1;
} // namespace

TFSchKsKasa::TFSchKsKasa(wxWindow* parent)
    : TSchKsLinkDialog(parent, _(L"Kasa dla schematu księgowego"),
                       {L"Określ grupę, do której ma być przypisana kasa", L"Określ kasę",
                        L"Do wybranej grupy jest już przypisana kasa"})
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxButton(ItemBoxParent(), TFSchKsKasaDeskButton, _("Kasa")), 0, wxRIGHT, 5);
    row->Add(GetDescriptionCtrl(), 1, wxEXPAND);
    FinishLayout(row);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { ChooseCashDesk(); }, TFSchKsKasaDeskButton);
}

void TFSchKsKasa::ChooseCashDesk()
{
    // The first field name is the desk's key, the same ID_STAN that the scheme's save command
    // writes.
    ChooseItem("<FINANSE TYP_AKCJI=\"LISTA_KAS_DODATKOWE\" STATUS=\"1\"/>", "ID_STAN", "OPIS", "OPIS:300");
}
} // namespace szk
