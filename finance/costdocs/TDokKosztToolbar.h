// Toolbar of the cost-document dialog: "Dodaj" adds a page for a scan,
// "Usuń" takes the shown scan off the document, the
// e-mail tool (after a load) writes to the operator who entered the document.
#pragma once
#include <wx/toolbar.h>

namespace szk
{
enum CostDocumentToolId
{
    CostDocToolAddImage = 1,
    CostDocToolRemoveImage = 2,
    CostDocToolEmail = 38,
};

class TDokKosztToolbar : public wxToolBar
{
public:
    TDokKosztToolbar(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = wxTB_HORIZONTAL);

    // Deletes the e-mail tool, or appends it when missing; realises again.
    void ShowEmailTool(bool show);
};
} // namespace szk
