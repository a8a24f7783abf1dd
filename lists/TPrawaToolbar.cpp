/*
 * Builds a toolbar from a table: the constructor walks the rows in order, so a further tool or
 * separator needs only a new row. Clicks are left to the owner, which reacts to the tool ids.
 */
#include "lists/TPrawaToolbar.h"

#include "core/ProgramIcons.h"

namespace szk
{
namespace
{
struct PrawaToolbarTool
{
    int id;
    const char* text;
    const char* icon;
};

const PrawaToolbarTool PrawaToolbarTools[] = {
    {PrawaToolCheckAll, "Zaznacz wszystkie", "pics\\select_all.png"},
    {PrawaToolUncheckAll, "Odznacz wszystkie", "pics\\deselect_all.png"},
    {0, nullptr, nullptr}, // separator
    {PrawaToolCheckBranch, "Zaznacz gałąź", "pics\\select_tree.png"},
    {PrawaToolUncheckBranch, "Odznacz gałąź", "pics\\deselect_tree.png"},
    {0, nullptr, nullptr}, // separator
    {PrawaToolImportProfile, "Importuj z profilu", "pics\\down.png"},
};
} // namespace

TPrawaToolbar::TPrawaToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long)
    : wxToolBar(parent, id, pos, size, wxTB_FLAT | wxTB_HORIZONTAL)
{
    SetToolBitmapSize(wxSize(32, 32));
    for (const auto& tool : PrawaToolbarTools)
    {
        // A row with a null text is a separator and has to be caught here, before its null
        // pointers reach FromUTF8 and LoadProgramIcon.
        if (!tool.text)
        {
            AddSeparator();
            continue;
        }
        // One translated text serves as both the caption and the tooltip.
        const wxString label = wxGetTranslation(wxString::FromUTF8(tool.text));
        AddTool(tool.id, label, LoadProgramIcon(tool.icon, 32), wxNullBitmap, wxITEM_NORMAL, label,
                wxEmptyString);
    }
    Realize();
}
} // namespace szk
