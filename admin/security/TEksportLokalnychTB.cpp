/*
 * Builds a toolbar of text-only tools; wxTB_NOICONS hides the icons, which is why null bitmaps are
 * enough.
 */
#include "admin/security/TEksportLokalnychTB.h"
#include <wx/bitmap.h>

namespace szk
{
TEksportLokalnychTB::TEksportLokalnychTB(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                         const wxSize& size)
    : wxToolBar(parent, id, pos, size, wxTB_HORIZONTAL | wxTB_HORZ_TEXT | wxTB_NOICONS)
{
    AddTools();
}

void TEksportLokalnychTB::AddTools()
{
    AddTool(MainData, _(L"Dane główne"), wxNullBitmap);
    AddTool(AdditionalData, _(L"Dane dodatkowe"), wxNullBitmap);
    AddSeparator();
    AddTool(Delete, _(L"Usuń"), wxNullBitmap);
    // Realize has to follow the last added tool, or the tools are not laid out.
    Realize();
}
} // namespace szk
