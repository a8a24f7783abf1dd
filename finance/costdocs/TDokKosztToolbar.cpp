/*
 * Builds the dialog's toolbar with its two scan tools and lets the e-mail tool come and go later.
 * The tools only carry ids; the dialog binds the actions. Each change of the tool set ends with
 * Realize, which wxToolBar needs to show it.
 */
#include "finance/costdocs/TDokKosztToolbar.h"

#include "core/ProgramIcons.h"

namespace szk
{
TDokKosztToolbar::TDokKosztToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                   long style)
    : wxToolBar(parent, id, pos, size, style | wxTB_FLAT | wxTB_TEXT)
{
    SetToolBitmapSize(wxSize(32, 32));
    AddTool(CostDocToolAddImage, _("Dodaj"), LoadProgramIcon("pics\\add.png", 32), wxNullBitmap,
            wxITEM_NORMAL, _("Dodaj obraz dokumentu"), _("Dodaj obraz dokumentu"));
    AddTool(CostDocToolRemoveImage, _(L"Usuń"), LoadProgramIcon("pics\\delete.png", 32), wxNullBitmap,
            wxITEM_NORMAL, _(L"Usuń obraz dokumentu"), _(L"Usuń obraz dokumentu z bieżącej strony"));
    Realize();
}

void TDokKosztToolbar::ShowEmailTool(bool show)
{
    // Looking the tool up first keeps a repeated call, as after a reload, from adding it twice.
    if (!show)
        DeleteTool(CostDocToolEmail);
    else if (!FindById(CostDocToolEmail))
        AddTool(CostDocToolEmail, _("E-mail do wpisującego"), LoadProgramIcon("pics\\email.png", 32),
                wxNullBitmap, wxITEM_NORMAL, _(L"Wyślij e-mail do operatora, który wpisał dokument"),
                _(L"Wyślij e-mail do operatora, który wpisał dokument"));
    Realize();
}
} // namespace szk
