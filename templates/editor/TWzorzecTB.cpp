/*
 * Fills the subject list's toolbar from a table, so the order of the rows is the order of the
 * buttons, and a further command needs a ToolId and a row.
 */
#include "templates/editor/TWzorzecTB.h"
#include "core/ProgramIcons.h"
#include <wx/intl.h>

namespace szk
{
TWzorzecTB::TWzorzecTB(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxToolBar(parent, id, pos, size, style)
{
    SetToolBitmapSize(wxSize(22, 22));
    AddTools();
    Realize();
}

void TWzorzecTB::AddTools()
{
    const struct
    {
        int id;
        const char* caption;
        const char* picture;
    } tools[] = {
        {ToolAdd, "Dodaj", "pics/add22.png"},
        {ToolAddFromCurriculum, "Dodaj przedmiot z planu nauczania", "pics/size22/add_list.png"},
        {ToolAddAllFromCurriculum, "Dodaj wszystkie przedmioty z planu nauczania",
         "pics/size22/check_list.png"},
        {ToolDelete, "Usuń", "pics/delete22.png"},
        {ToolBlankLine, "Dodaj pustą linię", "pics/size22/add_empty22.png"},
        {ToolEditLine, "Dodatkowe dane", "pics/size22/write.png"},
        {ToolMoveUp, "Do góry", "pics/up22.png"},
        {ToolMoveDown, "W dół", "pics/down22.png"},
    };
    for (const auto& t : tools)
    {
        // The separator goes in front of the first move button, so the two move rows need to stay
        // together at the end.
        if (t.id == ToolMoveUp)
            AddSeparator();
        // The table holds UTF-8 bytes, which are converted before the catalogue lookup. The result
        // serves as label and tooltip, so the button is still named when the style lacks
        // wxTB_TEXT.
        const wxString caption = wxGetTranslation(wxString::FromUTF8(t.caption));
        AddTool(t.id, caption, LoadProgramIcon(t.picture, 22), wxNullBitmap, wxITEM_NORMAL, caption);
    }
}
} // namespace szk
