// The black list of PESEL numbers: persons with these numbers are not saved.
#pragma once
#include "people/PeselListDialog.h"

namespace szk
{
class TFCzarnaLista : public PeselListDialog
{
public:
    explicit TFCzarnaLista(wxWindow* parent);

protected:
    PeselEntryDialog* CreateEntryDialog() override;
    wxString DeleteCommand(long id) const override;
    wxString DeleteQuestion() const override;
};
} // namespace szk
