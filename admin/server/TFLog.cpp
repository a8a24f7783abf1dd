/*
 * Runs the engine's structure update and shows the text it returns in a read-only window, which is
 * created after the update has succeeded.
 */
#include "admin/server/TFLog.h"

#include "core/TEngineQuery.h"

#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace szk
{
TFLog::TFLog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
             long style)
    : wxFrame(parent, id, title.empty() ? wxString(_("Log")) : title, pos, size, style)
{
    auto* file = new wxMenu();
    file->Append(wxID_CANCEL, _("Zamknij"));
    auto* bar = new wxMenuBar();
    bar->Append(file, _("Plik"));
    SetMenuBar(bar);
    // Close goes through the frame's normal close event, which destroys the window, so a pointer
    // from RunStructureUpdate is dead afterwards.
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { Close(); }, wxID_CANCEL);

    text = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                          wxTE_MULTILINE | wxTE_READONLY | wxHSCROLL);
    auto* grid = new wxFlexGridSizer(1, 1, 0, 0);
    grid->Add(text, 1, wxEXPAND);
    grid->AddGrowableCol(0);
    grid->AddGrowableRow(0);
    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(grid, 1, wxEXPAND);
    SetSizer(box);
    Centre();
}

void TFLog::SetText(const wxString& value)
{
    text->SetValue(value);
}

TFLog* RunStructureUpdate(wxWindow* parent)
{
    TEngineQuery query;
    // The query runs before any window exists, so a failure leaves nothing to clean up and the
    // caller gets null.
    if (!query.ExecuteWrite("<BAZA_UPDATE/>", true, true))
        return nullptr;
    auto* frame = new TFLog(parent);
    frame->SetText(query.GetText());
    frame->Show();
    return frame;
}
} // namespace szk
