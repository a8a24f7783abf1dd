/*
 * Sends typed commands to the engine and shows the text it answers with, in a window that stays
 * open between commands. The button event climbs from the panel to the frame, whose handler calls
 * Execute; that wraps the typed text through CommandOf, runs it and puts the answer in the result
 * field. The clear box decides whether an answer replaces the earlier ones or follows them.
 */
#include "admin/server/TFKonsola.h"

#include "core/CommandText.h"
#include "core/TEngineQuery.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Must match between the button's creation and the Bind call, since the id is the sole link
// between the two.
constexpr int IdExecute = 1;
}
} // namespace

TFKonsola::TFKonsola(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                     const wxSize& size, long style)
    : wxFrame(parent, id, title.empty() ? wxString(_("Konsola")) : title, pos, size, style)
{
    auto* panel =
        new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    command = new wxTextCtrl(panel, wxID_ANY);
    command->SetMinSize(wxSize(300, -1));
    clear = new wxCheckBox(panel, wxID_ANY, _("Czyść okno wyników"));
    result = new wxTextCtrl(panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                            wxTE_MULTILINE | wxTE_READONLY | wxHSCROLL);
    result->SetMinSize(wxSize(587, 400));

    auto* row = new wxFlexGridSizer(1, 4, 0, 0);
    row->Add(new wxStaticText(panel, wxID_ANY, _("Polecenie")), 0, wxALL | wxALIGN_RIGHT, 5);
    row->Add(command, 1, wxEXPAND);
    row->Add(new wxButton(panel, SZK_LOCAL::IdExecute, _("Wykonaj")), 0, wxLEFT | wxRIGHT, 10);
    row->Add(clear, 0, wxALIGN_CENTER_VERTICAL);
    row->AddGrowableCol(1);

    auto* grid = new wxFlexGridSizer(2, 1, 0, 0);
    grid->Add(row, 1, wxALL | wxEXPAND, 10);
    grid->Add(result, 1, wxEXPAND);
    grid->AddGrowableCol(0);
    grid->AddGrowableRow(1);
    panel->SetSizer(grid);

    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(panel, 1, wxEXPAND);
    // Fits the frame to its content and makes that its smallest size, so the minimum sizes set on
    // the fields decide how the window opens.
    SetSizerAndFit(frameSizer);
    Centre();

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Execute(); }, SZK_LOCAL::IdExecute);
}

wxString TFKonsola::CommandOf(const wxString& typed)
{
    return FormatCommand("<KONSOLA POLECENIE=\"%s\"/>", typed);
}

// False means nothing was added to the result field: either no command was typed or the engine
// call failed.
bool TFKonsola::Execute()
{
    const wxString typed = command->GetValue();
    if (typed.empty())
    {
        wxMessageBox(_("Wprowadź polecenie"), _("Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    TEngineQuery query;
    if (!query.ExecuteWrite(CommandOf(typed), true, false))
        return false;
    if (clear->GetValue())
        result->SetValue(query.GetText());
    else
        result->AppendText(query.GetText());
    return true;
}

TFKonsola* ShowServerConsole(wxWindow* parent)
{
    // Created on the heap because the frame outlives this call; closing it destroys it, so the
    // caller must not delete the returned pointer.
    auto* frame = new TFKonsola(parent);
    frame->Show();
    return frame;
}
} // namespace szk
