// The choice of a pupil's current settlement account (an account state),
// embedded in the arrears dialog.
#pragma once
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include <wx/panel.h>

class wxChoice;

namespace szk
{
class TPKlientBiezaceKonta : public wxPanel
{
public:
    TPKlientBiezaceKonta(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxDefaultSize);

    // Fills the choice with the holder's current settlement accounts and
    // selects the first; false (the reason shown) when there is none.
    bool Load(long holderId);
    // ID_STAN of the selected entry; 0 when nothing is selected.
    long GetSelectedStateId();
    wxChoice* GetChoice() const { return choice; }

private:
    long holderId = 0;
    TEngineQuery query;
    TEngineRecordset rows;
    wxChoice* choice = nullptr;
};
} // namespace szk
