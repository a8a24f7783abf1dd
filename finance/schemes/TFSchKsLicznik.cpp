/*
 * Lets the user link a KP or KW document counter to a group of an accounting scheme. Either button
 * opens the base dialog's chooser with a command limited to one counter type. A successful choice
 * puts the kind's name in the label, which is also where GetKindText reads it back from.
 */
#include "finance/schemes/TFSchKsLicznik.h"

#include "core/CommandText.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
// The first two values are button ids and the last two go into the TYP attribute of the list
// command; they are separate sets of numbers.
constexpr int TFSchKsLicznikKpButton = 1;
constexpr int TFSchKsLicznikKwButton = 2;
constexpr int TFSchKsLicznikReceipts = 3;
constexpr int TFSchKsLicznikPayouts = 4;
} // namespace

TFSchKsLicznik::TFSchKsLicznik(wxWindow* parent)
    : TSchKsLinkDialog(parent, _(L"Licznik dla schematu księgowego"),
                       {L"Określ grupę, do której ma być przypisany licznik dokumentów",
                        L"Określ licznik dokumentów", L"Do wybranej grupy jest już przypisany licznik"})
{
    wxWindow* box = ItemBoxParent();
    auto* counterButtons = new wxBoxSizer(wxVERTICAL);
    counterButtons->Add(new wxButton(box, TFSchKsLicznikKpButton, _("Licznik KP")), 0, wxRIGHT, 5);
    counterButtons->Add(new wxButton(box, TFSchKsLicznikKwButton, _("Licznik KW")), 0, wxRIGHT, 5);
    // The placeholder is also what GetKindText returns until ShowKindText replaces it.
    kindLabel = new wxStaticText(box, wxID_ANY, "____");
    kindLabel->SetForegroundColour(wxColour(204, 50, 50));
    auto* right = new wxBoxSizer(wxHORIZONTAL);
    right->Add(kindLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    right->Add(GetDescriptionCtrl(), 1, wxALIGN_CENTER_VERTICAL);
    auto* grid = new wxFlexGridSizer(1, 2, 0, 0);
    grid->AddGrowableCol(1);
    grid->Add(counterButtons);
    grid->Add(right, 1, wxEXPAND);
    FinishLayout(grid);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { ChooseKpCounter(); }, TFSchKsLicznikKpButton);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { ChooseKwCounter(); }, TFSchKsLicznikKwButton);
}

void TFSchKsLicznik::ChooseKpCounter()
{
    ChooseCounter(TFSchKsLicznikReceipts, "KP");
}

void TFSchKsLicznik::ChooseKwCounter()
{
    ChooseCounter(TFSchKsLicznikPayouts, "KW");
}

void TFSchKsLicznik::ChooseCounter(int type, const wxString& kind)
{
    // The label changes only after a successful choice, so a cancelled chooser leaves the earlier
    // kind standing.
    if (ChooseItem(FormatCommand("<LICZNIK TYP_AKCJI=\"LISTA\" STATUS=\"1\" TYP=\"%d\"/>", type),
                   "ID_LICZNIK", "OPIS,FORMAT,WARTOSC", "OPIS:200,FORMAT:150"))
        ShowKindText(kind);
}

wxString TFSchKsLicznik::GetKindText() const
{
    return kindLabel->GetLabelText();
}

void TFSchKsLicznik::ShowKindText(const wxString& kind)
{
    kindLabel->SetLabelText(kind);
    // The new text can be wider or narrower than the old one, so the description beside it has to
    // be placed again.
    Layout();
}
} // namespace szk
