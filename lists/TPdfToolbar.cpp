/*
 * Fills a toolbar with five viewing tools in two groups; it handles no clicks itself, so the owner
 * has to react to the tool ids.
 */
#include "lists/TPdfToolbar.h"
#include "core/ProgramIcons.h"
#include <wx/intl.h>

namespace szk
{
TPdfToolbar::TPdfToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxToolBar(parent, id, pos, size, style)
{
    SetToolBitmapSize(wxSize(32, 32));
    // The texts passed in are translation keys. Those with Polish letters go through FromUTF8,
    // because a plain narrow literal would be converted by the current locale.
    auto add = [this](int toolId, const wxString& label, const wxString& tip, const wxString& icon)
    {
        AddTool(toolId, wxGetTranslation(label), LoadProgramIcon(icon, 32), wxNullBitmap, wxITEM_NORMAL,
                wxGetTranslation(tip), wxEmptyString);
    };
    add(PdfToolOpen, wxString::FromUTF8("Otwórz"), "Wczytaj obraz", "pics\\fileopen.png");
    add(PdfToolPrint, "Drukuj", "Drukuj obraz", "pics\\fileprint.png");
    AddSeparator();
    add(PdfToolZoomIn, wxString::FromUTF8("Powiększ"), wxString::FromUTF8("Powiększ obraz"),
        "pics\\viewmag+.png");
    add(PdfToolZoomOut, "Pomniejsz", "Pomniejsz obraz", "pics\\viewmag-.png");
    add(PdfToolFit, "Dopasuj", "Dopasuj obraz do okna", "pics\\viewmagfit.png");
    // Has to follow the last AddTool, or the tools may not appear.
    Realize();
}
} // namespace szk
