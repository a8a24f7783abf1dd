/*
 * Builds the image toolbar with seven of the commands in ImageCommandId; TPImage offers the other
 * eight in its context menu and handles both sets in one place.
 */
#include "lists/TPIToolbar.h"
#include "core/ProgramIcons.h"
#include <wx/intl.h>

namespace szk
{
TPIToolbar::TPIToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxToolBar(parent, id, pos, size, style)
{
    SetToolBitmapSize(wxSize(32, 32));
    // Label and tip are UTF-8 literals, decoded before the translation lookup; the icon size
    // matches the bitmap size set above.
    auto add = [this](int toolId, const char* label, const char* tip, const wxString& icon)
    {
        AddTool(toolId, wxGetTranslation(wxString::FromUTF8(label)), LoadProgramIcon(icon, 32), wxNullBitmap,
                wxITEM_NORMAL, wxGetTranslation(wxString::FromUTF8(tip)), wxEmptyString);
    };
    add(ImageCmdOpen, "Otwórz", "Wczytaj obraz", "pics\\fileopen.png");
    add(ImageCmdSave, "Zapisz", "Zapisz kopię obrazu", "pics\\apply.png");
    add(ImageCmdPrint, "Drukuj", "Drukuj obraz", "pics\\fileprint.png");
    AddSeparator();
    add(ImageCmdFullSize, "Ustaw oryginalny rozmiar", "Ustaw oryginalny rozmiar", "pics\\viewmag.png");
    add(ImageCmdZoomIn, "Powiększ", "Powiększ obraz", "pics\\viewmag+.png");
    add(ImageCmdZoomOut, "Pomniejsz", "Pomniejsz obraz", "pics\\viewmag-.png");
    add(ImageCmdFit, "Dopasuj", "Dopasuj obraz do okna", "pics\\viewmagfit.png");
    // Comes last, since the toolbar is laid out from the tools added so far.
    Realize();
}
} // namespace szk
