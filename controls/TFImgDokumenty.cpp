/*
 * Hosts a documents panel that another module supplies through two callbacks kept in one shared
 * record. Registration must come before a dialog is constructed, since the panel is created only
 * there.
 */
#include "controls/TFImgDokumenty.h"

#include <wx/button.h>
#include <wx/sizer.h>

namespace szk
{
TFImgDokumenty::PanelKind& TFImgDokumenty::Kind()
{
    // A function-local static is built on first use, so a module may register during static
    // initialisation in whatever order.
    static PanelKind kind;
    return kind;
}

void TFImgDokumenty::RegisterPanel(PanelKind kind)
{
    Kind() = std::move(kind);
}

bool TFImgDokumenty::IsPanelAvailable()
{
    return Kind().create && Kind().loadDocuments;
}

TFImgDokumenty::TFImgDokumenty(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                               const wxSize& size, long style)
    : wxDialog(parent, id, title.empty() ? wxString(_(L"Przesłane dokumenty")) : title, pos, size, style)
{
    if (IsPanelAvailable())
        panel = Kind().create(this);
    auto* close = new wxButton(this, wxID_CANCEL, _("Zamknij"));

    auto* grid = new wxFlexGridSizer(2, 1, 0, 0);
    // The spacer takes the panel's cell, which keeps the button in the second row and the growable
    // row above it.
    if (panel)
        grid->Add(panel, 1, wxEXPAND);
    else
        grid->AddStretchSpacer();
    grid->Add(close, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    grid->AddGrowableRow(0);
    grid->AddGrowableCol(0);
    SetSizer(grid);
    Layout();
    Centre();
}

bool TFImgDokumenty::SetElement(long id)
{
    elementId = id;
    if (!panel)
        return false;
    return Kind().loadDocuments(panel, id);
}
} // namespace szk
