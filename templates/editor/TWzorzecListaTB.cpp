/*
 * Builds the template list's toolbar in its constructor; a click on a button is reported with its
 * ToolId to whoever handles the toolbar's events.
 */
#include "templates/editor/TWzorzecListaTB.h"
#include "core/ProgramIcons.h"
#include <wx/intl.h>

namespace szk
{
TWzorzecListaTB::TWzorzecListaTB(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                 long)
    : wxToolBar(parent, id, pos, size, wxTB_FLAT | wxTB_HORIZONTAL | wxTB_TEXT)
{
    // The bitmap size has to be set before tools are added, and Realize has to come last, because
    // wxToolBar lays out the tools added up to that call.
    SetToolBitmapSize(wxSize(32, 32));
    AddTools();
    Realize();
}

void TWzorzecListaTB::AddTools()
{
    AddTool(ToolAdd, _("Dodaj"), LoadProgramIcon("pics\\add.png"), _("Dodaj element"));
    AddTool(ToolEdit, _("Edytuj"), LoadProgramIcon("pics\\edit1.png"), _("Edytuj pozycję"));
    AddTool(ToolDelete, _("Usuń"), LoadProgramIcon("pics\\delete.png"), _("Usuń pozycję"));
    AddSeparator();
    AddTool(ToolAddBasedOn, _("Dodaj na podstawie"), LoadProgramIcon("pics\\add_down.png"),
            _("Dodaj na podstawie"));
    // A check tool keeps its pressed state between clicks; the null bitmap leaves the disabled
    // picture to wxWidgets.
    AddCheckTool(ToolFilter, _("Filtruj"), LoadProgramIcon("pics\\size22\\funnel.png"), wxNullBitmap,
                 _("Filtr"));
    AddTool(ToolUpdateFromFiles, _("Aktualizacja wybranych z pliku"), LoadProgramIcon("pics\\fileopen.png"),
            _("Aktualizacja wybranych z pliku"));
}
} // namespace szk
