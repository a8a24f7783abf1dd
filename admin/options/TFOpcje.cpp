#include "admin/options/TFOpcje.h"
#include "admin/options/OptionPageLayout.h"
#include "admin/options/TPOpcOkno.h"
#include "admin/options/TPOpcProgramy.h"
#include "admin/options/TPOpcUstawienia.h"
#include "admin/options/TPOpcZachowanie.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "core/TOptions.h"
#include "core/TSessionOperator.h"
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/sizer.h>

namespace szk
{
TFOpcje::TFOpcje(wxWindow* parent) : wxDialog(parent, wxID_ANY, wxString())
{
    notebook = new wxNotebook(this, wxID_ANY);
    behaviour = AddOptionPage<TPOpcZachowanie>(notebook, _(L"Zachowanie"));
    settings = AddOptionPage<TPOpcUstawienia>(notebook, _(L"Ustawienia"));
    programs = AddOptionPage<TPOpcProgramy>(notebook, _(L"Zewnętrzne programy"));
    window = AddOptionPage<TPOpcOkno>(notebook, _(L"Okno programu"));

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
    SetTitle(_(L"Opcje"));
    Bind(wxEVT_BUTTON, &TFOpcje::OnOk, this, wxID_OK);
}

bool TFOpcje::LoadOptions()
{
    TEngineQuery query;
    loaded =
        query.Execute(FormatCommand("<OPCJE TYP_AKCJI=\"DANE\" ID_OPERATOR=\"%ld\" />", SessionOperator.id));
    if (loaded)
    {
        behaviour->Load(query);
        settings->Load(query);
    }
    programs->Load();
    window->Load();
    return loaded;
}

wxString TFOpcje::BuildSaveCommand()
{
    return FormatCommand("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"%ld\" >", SessionOperator.id) +
           behaviour->BuildXml() + settings->BuildXml() + "</OPCJE>";
}

void TFOpcje::OnOk(wxCommandEvent&)
{
    // Values never read would overwrite the stored set.
    if (!loaded)
    {
        wxMessageBox(_(L"Opcje operatora nie zostały odczytane - zapis nie jest możliwy"), _(L"Błąd"),
                     wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    if (!programs->Validate() || !window->Validate())
        return;
    // The workstation's settings change only once the engine has taken the
    // operator's options.
    TEngineQuery query;
    if (!query.ExecuteWrite(BuildSaveCommand()))
        return;
    programs->Save();
    window->Save();
    LoadOperatorOptions(OperatorOptions, SessionOperator.id);
    EndModal(wxID_OK);
}

bool EditOperatorOptions(wxWindow* parent)
{
    TFOpcje dialog(parent);
    dialog.LoadOptions();
    return dialog.ShowModal() == wxID_OK;
}
} // namespace szk
