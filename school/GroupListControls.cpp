/*
 * Builds the list type choice and the dated box for the group list dialogs, leaving placement and
 * reading of the values to the caller.
 */
#include "school/GroupListControls.h"
#include "controls/SessionDatePicker.h"
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
wxRadioBox* CreateGroupListTypeBox(wxWindow* parent)
{
    // The order fixes the selection index: 0 is "Łącznie", which wxRadioBox selects at first, and
    // 1 is the split by groups.
    const wxString kinds[] = {_(L"Łącznie"), _(L"Z podziałem na grupy")};
    return new wxRadioBox(parent, wxID_ANY, _("Typ listy"), wxDefaultPosition, wxDefaultSize, 2, kinds, 1,
                          wxRA_SPECIFY_COLS);
}

wxSizer* CreateGroupListDateBox(wxWindow* parent, SessionDatePicker*& picker)
{
    auto* dateBox = new wxStaticBoxSizer(wxHORIZONTAL, parent, wxEmptyString);
    dateBox->Add(new wxStaticText(dateBox->GetStaticBox(), wxID_ANY, _(L"Data aktualności listy")), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The picker goes back through the reference parameter. Its parent window owns it, so the
    // caller must not delete it.
    picker = new SessionDatePicker(dateBox->GetStaticBox(), wxID_ANY, wxDateTime::Today(), wxDefaultPosition,
                                   wxDefaultSize, wxDP_DROPDOWN, wxDefaultValidator, "datectrl");
    dateBox->Add(picker, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    return dateBox;
}
} // namespace szk
