#include "people/TFOpiekun.h"

#include "controls/TabOrder.h"
#include "core/MainWindowHost.h"
#include "forms/GuardianLinkKinds.h"
#include "forms/TFOsoba.h"
#include "forms/TPEmail.h"
#include "forms/TPUwagi.h"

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

void NewGuardian(MainWindowHost& host)
{
    TFOpiekun dialog(host.GetHostWindow());
    if (dialog.ShowModal() == wxID_OK)
        host.ShowRecordPage(RecordPage::Guardian, dialog.GetClientId());
}

void EditGuardian(MainWindowHost& host, long clientId)
{
    if (clientId == 0)
        return;
    TFOpiekun dialog(host.GetHostWindow());
    if (!dialog.LoadClient(clientId))
        return;
    if (dialog.ShowModal() == wxID_OK)
        host.ShowRecordPage(RecordPage::Guardian, dialog.GetClientId());
}
} // namespace szk
