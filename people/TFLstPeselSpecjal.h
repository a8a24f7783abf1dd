// The exceptions of the PESEL checks: numbers the person forms accept as they
// stand.
#pragma once
#include "people/PeselListDialog.h"

namespace szk
{
class TFLstPeselSpecjal : public PeselListDialog
{
public:
    explicit TFLstPeselSpecjal(wxWindow* parent);

protected:
    PeselEntryDialog* CreateEntryDialog() override;
    wxString DeleteCommand(long id) const override;
    wxString DeleteQuestion() const override;
};
} // namespace szk
