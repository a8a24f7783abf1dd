// "Wybór konta": the local account list, whose chosen account is the
// dialog's result.
#pragma once
#include <wx/dialog.h>

namespace szk
{
class TPListaKont;

class TFKontoWybor : public wxDialog
{
public:
    explicit TFKontoWybor(wxWindow* parent);

    // The account of the chosen row after "Wybór"; 0 when none.
    long GetSelectedAccount() const;
    TPListaKont* GetPanel() const { return panel; }

private:
    TPListaKont* panel;
};
} // namespace szk
