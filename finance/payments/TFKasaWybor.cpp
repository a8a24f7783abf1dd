/*
 * Asks whether to work on the operator's own desk or on one of the additional desks in the list.
 * The check box and the list selection together describe the answer, and the check box wins when
 * both are set. The answer is stored just before the dialog closes with OK, so GetChosenDesk is to
 * be read only after that code.
 */
#include "finance/payments/TFKasaWybor.h"

#include "finance/payments/DialogClose.h"

#include "controls/wxXmlListCtrl.h"
#include "core/Dictionaries.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr wxWindowID kListId = 7;
} // namespace SZK_LOCAL
} // namespace

TFKasaWybor::TFKasaWybor(wxWindow* parent) : wxDialog(parent, wxID_ANY, _(L"Wybór kasy"))
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* desks = new wxStaticBoxSizer(wxVERTICAL, this, _("Kasy dodatkowe"));
    list = new wxXmlListCtrl(desks->GetStaticBox(), SZK_LOCAL::kListId, wxDefaultPosition, wxSize(450, 140),
                             wxLC_REPORT | wxLC_HRULES | wxLC_VRULES | wxLC_SINGLE_SEL);
    list->SetMinSize(wxSize(450, 140));
    desks->Add(list, 1, wxALL | wxEXPAND, 5);
    top->Add(desks, 1, wxALL | wxEXPAND, 5);
    auto* own = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    ownDesk = new wxCheckBox(own->GetStaticBox(), wxID_ANY, _(L"Kasa własna "));
    // The own desk is the default, so OK pressed at once gives 0.
    ownDesk->SetValue(true);
    own->Add(ownDesk, 0, wxALL, 5);
    top->Add(own, 0, wxALL | wxEXPAND, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizerAndFit(top);
    Centre();
    SetSearchAccelerator(this);

    list->Bind(wxEVT_LIST_ITEM_SELECTED,
               [this](wxListEvent& event)
               {
                   // Picking a desk in the list clears the own desk, otherwise OnOk would ignore
                   // the picked row.
                   ownDesk->SetValue(false);
                   event.Skip();
               });
    list->Bind(wxEVT_LIST_ITEM_ACTIVATED,
               [this](wxListEvent&)
               {
                   if (list->GetSelectedIndex() < 0)
                   {
                       wxMessageBox(_(L"Żadna linia nie została wybrana"), _(L"Błąd"), wxOK | wxICON_WARNING,
                                    this);
                       return;
                   }
                   // Activating a row answers at once with that row, without looking at the check
                   // box.
                   chosen = list->GetSelectedId();
                   CloseWithCode(*this, wxID_OK);
               });
    Bind(wxEVT_BUTTON, &TFKasaWybor::OnOk, this, wxID_OK);
}

void TFKasaWybor::ShowDesks(TEngineRecordset* desks)
{
    list->SetColumns("OPIS");
    list->SetColumnWidths("OPIS:400");
    // The list works on the caller's recordset, which must therefore live as long as the dialog.
    // ID_STAN is the key that GetSelectedId returns, although only OPIS is shown.
    list->AttachTableWithKey(desks, "ID_STAN");
}

void TFKasaWybor::OnOk(wxCommandEvent&)
{
    // Ticking the box again does not remove the selection from the list, so the box is tested
    // first. With the box cleared and no row selected the answer is also 0. For example, a
    // selected row with ID_STAN 57 gives 57 with the box cleared and 0 with it ticked.
    chosen = ownDesk->GetValue() || list->GetSelectedIndex() < 0 ? 0 : list->GetSelectedId();
    CloseWithCode(*this, wxID_OK);
}
} // namespace szk
