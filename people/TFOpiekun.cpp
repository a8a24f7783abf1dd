#include "people/TFOpiekun.h"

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
    auto* person = new TFOsoba(basicPage, wxID_ANY);
    auto* email = new TPEmail(otherPage, wxID_ANY);
    auto* remarks = new TPUwagi(otherPage, wxID_ANY);

    auto* basicSizer = new wxBoxSizer(wxVERTICAL);
    basicSizer->Add(person, 1, wxEXPAND);
    basicPage->SetSizer(basicSizer);

    auto* otherSizer = new wxBoxSizer(wxVERTICAL);
    otherSizer->Add(email, 0, wxEXPAND);
    otherSizer->Add(remarks, 1, wxEXPAND);
    otherPage->SetSizer(otherSizer);

    notebook->AddPage(basicPage, _("Podstawowe"), true);
    notebook->AddPage(otherPage, _("Inne"));

    LayOutWithButtons(notebook);

    personPanel = person;
    emailPanel = email;
    remarksPanel = remarks;
    personKind = kGuardianPersonKind;
    InitPanels();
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
