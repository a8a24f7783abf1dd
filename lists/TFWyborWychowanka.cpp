/*
 * Narrows the learner search to a kindergarten: the status grid is refilled with six of the boxes,
 * and the list kind and person kinds are replaced. Building and sending the command stay with the
 * base class.
 */
#include "lists/TFWyborWychowanka.h"
#include <wx/checkbox.h>
#include <wx/sizer.h>

namespace szk
{
TFWyborWychowanka::TFWyborWychowanka(wxWindow* parent, wxWindowID id, const wxString& title,
                                     const wxPoint& pos, const wxSize& size, long style)
    : TFWyborStudenta(parent, id, title, pos, size, style)
{
    // Six boxes, in this order; the statuses a kindergarten has not are hidden.
    static const int kShown[] = {1, 6, 8, 11, 13, 0};
    // False only detaches the boxes. They must stay alive, because statusBoxes still points to
    // them.
    statusGrid->Clear(false);
    for (const StatusBox& s : statusBoxes)
        s.box->Hide();
    for (int code : kShown)
    {
        wxCheckBox* box = StatusBoxOf(code);
        box->Show();
        statusGrid->Add(box);
    }
    StatusBoxOf(8)->SetLabel(_(L"Ukończył przedszkole"));
    SetTitle(_("Wyszukiwanie wychowanka"));
    Layout();
    Fit();
}

bool TFWyborWychowanka::Search()
{
    return TFWyborStudenta::Search();
}

std::vector<int> TFWyborWychowanka::PersonKinds() const
{
    return {10};
}
} // namespace szk
