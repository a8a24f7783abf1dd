#include "admin/options/TFOpcjeSystem.h"
#include "admin/options/OptionPageLayout.h"
#include "admin/options/TPOpcSysBezpieczenstwo.h"
#include "admin/options/TPOpcSysFinansowe.h"
#include "admin/options/TPOpcSystem.h"
#include "core/CommandText.h"
#include "core/SessionLoad.h"
#include "core/TEngineQuery.h"
#include "core/TOptions.h"
#include "core/TSessionOperator.h"
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/sizer.h>

namespace szk
{
TFOpcjeSystem::TFOpcjeSystem(wxWindow* parent) : wxDialog(parent, wxID_ANY, wxString())
{
    SetTitle(_(L"Opcje systemowe"));
    notebook = new wxNotebook(this, wxID_ANY);
    general = AddOptionPage<TPOpcSystem>(notebook, _(L"Ogólne"));
    security = AddOptionPage<TPOpcSysBezpieczenstwo>(notebook, _(L"Bezpieczeństwo"));
    financial = AddOptionPage<TPOpcSysFinansowe>(notebook, _(L"Finansowe"));

    auto* grid = new wxFlexGridSizer(2, 1, 0, 0);
    grid->AddGrowableRow(0);
    grid->AddGrowableCol(0);
    grid->Add(notebook, 1, wxEXPAND, 0);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _(L"Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _(L"Anuluj")), 0, wxALL, 5);
    grid->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL, 0);
    SetSizerAndFit(grid);
    Centre(wxBOTH);
    Bind(wxEVT_BUTTON, &TFOpcjeSystem::OnOk, this, wxID_OK);
}

bool TFOpcjeSystem::Load()
{
    TEngineQuery query;
    loaded = query.Execute(
        FormatCommand("<OPCJE TYP_AKCJI=\"DANE_SYSTEM\" ID_OPERATOR=\"%ld\" />", SessionOperator.id));
    if (!loaded)
        return false;
    general->Load(query);
    security->Load(query);
    financial->Load(query);
    return true;
}

wxString TFOpcjeSystem::BuildSaveCommand()
{
    return FormatCommand("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"%ld\" >", SessionOperator.id) +
           "<SYSTEM_OPCJE" + general->GetAttributes() + security->GetAttributes() +
           financial->GetAttributes() + "/></OPCJE>";
}

void TFOpcjeSystem::OnOk(wxCommandEvent&)
{
    // Values never read would overwrite the stored set.
    if (!loaded)
    {
        wxMessageBox(_(L"Opcje systemowe nie zostały odczytane - zapis nie jest możliwy"), _(L"Błąd"),
                     wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    if (!general->Validate() || !security->Validate() || !financial->Validate())
        return;
    TEngineQuery query;
    if (!query.ExecuteWrite(BuildSaveCommand()))
        return;
    LoadSystemOptions(SystemOptions, SessionOperator.id);
    // The saved limits hold from now on, not from the next log-in.
    ApplySecurityLimits();
    EndModal(wxID_OK);
}

bool EditSystemOptions(wxWindow* parent)
{
    TFOpcjeSystem dialog(parent);
    dialog.Load();
    return dialog.ShowModal() == wxID_OK;
}
} // namespace szk
