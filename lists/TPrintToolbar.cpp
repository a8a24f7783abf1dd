/*
 * Fills a flat toolbar from a fixed table of ids, texts and icon paths. The constructor walks the
 * table once and turns each row into either a button or a separator. The help button stays out of
 * the table and goes through the same helper when the owner asks for it, so it lands after the
 * others.
 */
#include "lists/TPrintToolbar.h"

#include "core/ProgramIcons.h"

namespace szk
{
namespace
{
struct PrintToolbarTool
{
    int id;
    const char* text;
    const char* icon;
};

// Row order is the order on screen. The texts are UTF-8 and serve as translation keys, so an
// edited text loses its translation until the catalogue follows.
const PrintToolbarTool PrintToolbarTools[] = {
    {PrintToolDirect, "Drukuj bezpośrednio", "pics\\size22\\drukuj_szybko.png"},
    {wxID_OK, "Drukuj", "pics\\size22\\drukuj.png"},
    {wxID_CANCEL, "Anuluj wydruk", "pics\\size22\\cancel.png"},
    {0, nullptr, nullptr}, // separator
    {PrintToolPageSetup, "Ustawienia strony", "pics\\size22\\edit.png"},
    {PrintToolFontSize, "Wielkość czcionki wydruku", "pics\\size22\\fonts.png"},
    {PrintToolRemember, "Zapamiętaj ustawienia wydruku", "pics\\size22\\edit_apply.png"},
    {PrintToolForget, "Usuń zapamiętane ustawienia strony", "pics\\size22\\edit_cancel.png"},
    {PrintToolPreview, "Podgląd wydruku", "pics\\size22\\viewmag.png"},
    {0, nullptr, nullptr}, // separator
    {PrintToolComment, "Dodaj komentarz", "pics\\size22\\write.png"},
};

// Translates when the button is added, and uses the one text as both label and tooltip.
void PrintToolbarAdd(wxToolBar* bar, int id, const char* text, const char* icon)
{
    const wxString label = wxGetTranslation(wxString::FromUTF8(text));
    bar->AddTool(id, label, LoadProgramIcon(icon, 22), wxNullBitmap, wxITEM_NORMAL, label, wxEmptyString);
}
} // namespace

TPrintToolbar::TPrintToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long)
    : wxToolBar(parent, id, pos, size, wxTB_FLAT | wxTB_HORIZONTAL)
{
    SetToolBitmapSize(wxSize(22, 22));
    for (const auto& tool : PrintToolbarTools)
    {
        if (!tool.text)
            AddSeparator();
        else
            PrintToolbarAdd(this, tool.id, tool.text, tool.icon);
    }
    Realize();
}

void TPrintToolbar::AddHelpTool()
{
    PrintToolbarAdd(this, PrintToolHelp, "Pomoc", "pics\\size22\\help.png");
    // Tools added after an earlier Realize are laid out only by another one.
    Realize();
}
} // namespace szk
