/*
 * Builds a toolbar for editing and reordering a list from a fixed table. The constructor turns the
 * rows into buttons in table order, with ids shared with the other list toolbars through
 * ListToolAdd and its siblings.
 */
#include "lists/TZovMarkToolbar.h"

#include "core/ProgramIcons.h"
#include "lists/TListaToolBarBase.h"

namespace szk
{
namespace
{
struct ZovMarkTool
{
    int id;
    const char* label;
    const char* tooltip;
    const char* icon;
};

// Both texts of a row are UTF-8 translation keys.
const ZovMarkTool ZovMarkTools[] = {
    {ListToolAdd, "Dodaj", "Dodaj element", "pics\\add.png"},
    {ListToolEdit, "Edytuj", "Edytuj element", "pics\\edit1.png"},
    {ListToolDelete, "Usuń", "Usuń element", "pics\\delete.png"},
    {0, nullptr, nullptr, nullptr}, // separator
    {ListToolUp, "W górę", "Przesuń element w górę", "pics\\up.png"},
    {ListToolDown, "W dół", "Przesuń element w dół", "pics\\down.png"},
};
} // namespace

TZovMarkToolbar::TZovMarkToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                 long style)
    : wxToolBar(parent, id, pos, size, style)
{
    SetToolBitmapSize(wxSize(32, 32));
    for (const auto& tool : ZovMarkTools)
    {
        // A null label marks a separator; the test comes first because the conversions below need
        // real strings.
        if (!tool.label)
        {
            AddSeparator();
            continue;
        }
        // The longer text goes to the tooltip. The short label is drawn only if the caller's style
        // includes wxTB_TEXT.
        AddTool(tool.id, wxGetTranslation(wxString::FromUTF8(tool.label)), LoadProgramIcon(tool.icon, 32),
                wxNullBitmap, wxITEM_NORMAL, wxGetTranslation(wxString::FromUTF8(tool.tooltip)),
                wxEmptyString);
    }
    Realize();
}
} // namespace szk
