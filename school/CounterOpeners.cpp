/*
 * Shows the counter list dialog modally, but only if its list loads.
 */
#include "school/CounterOpeners.h"
#include "school/TFListaLicznik.h"

namespace szk
{
void OpenCounterList(wxWindow* parent)
{
    TFListaLicznik dialog(parent, wxID_ANY, wxEmptyString);
    if (dialog.LoadList(0))
        dialog.ShowModal();
}
} // namespace szk
