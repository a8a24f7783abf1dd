/*
 * Lets the user tie a mail account to a group, picked either in the group chooser or through the
 * accommodation picker. Both ways end in the one target control, so the id hooks called on behalf
 * of MailAssignmentDialog read and set a single value.
 */
#include "admin/dictionaries/TFMailKontoGrupa.h"

#include "lists/TPWybGrupy.h"
#include "lists/TWyborZakwStruktura.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>

namespace szk
{
TFMailKontoGrupa::TFMailKontoGrupa(wxWindow* parent, wxWindowID id, const wxString& title)
    : MailAssignmentDialog(parent, id, title, 1)
{
    auto* chooser = new wxPanel(this);
    target = new TPWybGrupy(chooser);
    // A boarding house or its part: the accommodation tree's element.
    accommodationButton = new wxButton(chooser, wxID_ANY, _(L"Zakwaterowanie"));
    accommodationButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ChooseAccommodation(); });
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(target, 1, wxEXPAND);
    row->Add(accommodationButton, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 5);
    chooser->SetSizer(row);
    SetTitle(_("Konto mail dla grupy"));
    CompleteLayout(chooser);
    Centre(wxBOTH);
}

// The mode is set before each showing because the picker comes from an instance function rather
// than being created here. Cancelling, or an id of 0, leaves the group chosen before.
void TFMailKontoGrupa::ChooseAccommodation()
{
    TWyborZakwStruktura* picker = AccommodationPickerInstance();
    picker->SetSelectionMode(TGroupSelectionMode::Any);
    if (picker->ShowModal() == wxID_OK && picker->GetSelectedId() != 0)
        target->SetGroup(picker->GetSelectedId());
}

long TFMailKontoGrupa::GetTargetId() const
{
    return target->GetGroupId();
}

void TFMailKontoGrupa::SetTargetId(long id)
{
    target->SetGroup(id);
}

wxString TFMailKontoGrupa::NoTargetMessage() const
{
    return _("Grupa nie jest określona");
}

wxString TFMailKontoGrupa::DuplicateMessage() const
{
    return _("Istnieje już przypisanie do konta mail dla wybranej grupy");
}
} // namespace szk
