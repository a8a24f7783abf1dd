// The residents of one accommodation element (its sub-elements included),
// or their parents, an e-mail may go to, and those skipped: the group dialog
// with the residents' statuses and no recruitment, sent through the
// element's account.
#pragma once
#include "messaging/TFMailGrupa.h"

namespace szk
{
class TFMailGrupaZakw : public TFMailGrupa
{
public:
    explicit TFMailGrupaZakw(wxWindow* parent, wxWindowID id = wxID_ANY,
                             const wxString& title = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
                             const wxSize& size = wxDefaultSize,
                             long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    // The residents' dialog of the parent, kept as TFMailGrupa::Kept keeps
    // the group's.
    static TFMailGrupaZakw& Kept(wxWindow* parent);

protected:
    wxString RecipientsCommand(long status, long recruitment) const override;
    long StatusCode() const override;
};
} // namespace szk
