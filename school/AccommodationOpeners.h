// Openers of the accommodation structure windows, called from the main
// window's menu.
#pragma once

class wxWindow;

namespace szk
{
// "Zakwaterowanie/Struktura": the accommodation tree as its editor, shown
// modally.
void OpenAccommodationStructure(wxWindow* parent);
} // namespace szk
