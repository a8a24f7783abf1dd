/*
 * Narrows the inherited pupil list to the statuses of wards and runs its command with the value
 * 10.
 */
#include "school/TFPGrupaLista.h"
#include <wx/checkbox.h>
#include <wx/sizer.h>

namespace szk
{
TFPGrupaLista::TFPGrupaLista(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                             const wxSize& size, long style)
    : TFGrupaLista(parent, id, title, pos, size, style)
{
    // Only the statuses a ward can have, in their own order.
    statusGrid->Clear(false);
    // Clear(false) took the boxes out of the sizer without destroying them, so those not added
    // again must be hidden.
    for (const StatusCheckBox& s : statusBoxes)
        s.box->Hide();
    // Code 0 stands for allBox, which comes last.
    for (int code : {1, 6, 8, 11, 13, 0})
    {
        wxCheckBox* box = code == 0 ? allBox : StatusBoxOf(code);
        box->Show();
        statusGrid->Add(box);
    }
    StatusBoxOf(8)->SetLabel(_(L"Ukończył przedszkole"));
    Layout();
    Fit();
    Centre();
}

bool TFPGrupaLista::BuildListCommand()
{
    return RunListCommand(ListCommand({10}));
}
} // namespace szk
