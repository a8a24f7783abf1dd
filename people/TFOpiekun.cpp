#include "people/TFOpiekun.h"

#include "controls/TabOrder.h"
#include "core/MainWindowHost.h"
#include "forms/GuardianLinkKinds.h"
#include "forms/TFOsoba.h"
#include "forms/TPEmail.h"
#include "forms/TPUwagi.h"
#include "forms/WindowAhead.h"

#include <memory>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>

namespace szk
{
TFOpiekun::TFOpiekun(wxWindow* parent, wxWindowID id, const wxString&, const wxPoint& pos, const wxSize& size)
    : TFKlient(parent, id, _("Dane opiekuna"), pos, size)
{
    notebook = new wxNotebook(this, wxID_ANY);
    auto* basicPage = new wxPanel(notebook, wxID_ANY);
    auto* otherPage = new wxPanel(notebook, wxID_ANY);
    // The pages go into the notebook before their controls: moved into it
    // later, the toolkit would restyle and measure anew all that is on them.
    notebook->AddPage(basicPage, _("Podstawowe"), true);
    notebook->AddPage(otherPage, _("Inne"));
    auto* person = new TFOsoba(basicPage, wxID_ANY);

    auto* basicSizer = new wxBoxSizer(wxVERTICAL);
    basicSizer->Add(person, 1, wxEXPAND);
    basicPage->SetSizer(basicSizer);

    // "Inne" is made when first turned to.
    MakePageWhenTurnedTo(notebook, otherPage,
                         [this, otherPage]
                         {
                             auto* otherSizer = new wxBoxSizer(wxVERTICAL);
                             emailPanel = new TPEmail(otherPage, wxID_ANY);
                             remarksPanel = new TPUwagi(otherPage, wxID_ANY);
                             otherSizer->Add(emailPanel, 0, wxEXPAND);
                             otherSizer->Add(remarksPanel, 1, wxEXPAND);
                             otherPage->SetSizer(otherSizer);
                         });

    LayOutWithButtons(notebook);

    personPanel = person;
    personKind = kGuardianPersonKind;
    InitPanels();
    KeepTabOrderAsMade(this, notebook);
}

namespace
{
namespace SZK_LOCAL
{
// The guardian's dialog is made ahead, untouched and hidden, once the one
// before has closed and the program idles ("Nowy" and "Edytuj" alike).
WindowAhead& GuardianAhead()
{
    static WindowAhead ahead([](wxWindow* parent) { return new TFOpiekun(parent); });
    return ahead;
}

// Shows the dialog (loaded already when it edits; 0 when it cannot be) and
// then the saved guardian's page.
void ShowGuardian(MainWindowHost& host, long clientId)
{
    wxWindow* parent = host.GetHostWindow();
    std::unique_ptr<TFOpiekun> dialog(GuardianAhead().Take<TFOpiekun>(parent));
    long saved = 0;
    if ((clientId == 0 || dialog->LoadClient(clientId)) && dialog->ShowModal() == wxID_OK)
        saved = dialog->GetClientId();
    dialog.reset();
    if (parent)
        GuardianAhead().Want(parent);
    if (saved != 0)
        host.ShowRecordPage(RecordPage::Guardian, saved);
}
} // namespace SZK_LOCAL
} // namespace

void NewGuardian(MainWindowHost& host)
{
    SZK_LOCAL::ShowGuardian(host, 0);
}

void EditGuardian(MainWindowHost& host, long clientId)
{
    if (clientId == 0)
        return;
    SZK_LOCAL::ShowGuardian(host, clientId);
}
} // namespace szk
