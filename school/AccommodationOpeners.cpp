#include "school/AccommodationOpeners.h"

#include "school/TFZakwStruktura.h"

namespace szk
{
void OpenAccommodationStructure(wxWindow* parent)
{
    TFZakwStruktura dialog(parent);
    dialog.LoadTree("ZAKWATER", -1, 0);
    dialog.SetEditorMode();
    dialog.ShowModal();
}
} // namespace szk
