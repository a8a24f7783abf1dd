// The three windows over the machine-data table's field settings (group
// TABELA): all properties, the display ones only, the dictionary only.
#pragma once

namespace szk
{
enum class FieldSettingsKind
{
    Settings,   // "Ustawienia pól": name, description, width, visible; moves and defaults
    Display,    // "Wyświetlanie pól": width and visible
    Dictionary, // "Słownik pól": description; moves
};
} // namespace szk
