/*
 * Builds a flat toolbar of two captioned 22-pixel buttons, for viewing data and printing a
 * certificate, and binds no click handler itself.
 */
#include "grades/exams/THistWynNauczniaTB.h"

#include "core/ProgramIcons.h"

namespace szk
{
THistWynNauczniaTB::THistWynNauczniaTB(wxWindow* parent, wxWindowID id)
    : wxToolBar(parent, id, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL | wxTB_FLAT | wxTB_TEXT)
{
    SetToolBitmapSize(wxSize(22, 22));
    AddTool(View, _(L"Podgląd danych"), LoadProgramIcon("pics\\size22\\viewmag.png", 22),
            _(L"Podgląd danych"));
    AddTool(PrintCertificate, _(L"Wydruk świadectwa"), LoadProgramIcon("pics\\size22\\drukuj.png", 22),
            _(L"Wydruk świadectwa"));
    // Tools added with AddTool are laid out only by Realize.
    Realize();
}
} // namespace szk
