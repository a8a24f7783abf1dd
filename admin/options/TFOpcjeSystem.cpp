/*
 * Edits the system-wide option set, read and written as a whole. Load keeps the engine's answer;
 * the general page exists from the start, while MakePage builds the other two on demand and fills
 * them from that answer. Saving needs all three pages, so OnOk and BuildSaveCommand make any that
 * are missing. After the write SystemOptions is read again and the security limits are applied
 * before the dialog closes.
 */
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
    holders[PageGeneral] = AddOptionHolder(notebook, _(L"Ogólne"));
    holders[PageSecurity] = AddOptionHolder(notebook, _(L"Bezpieczeństwo"));
    holders[PageFinancial] = AddOptionHolder(notebook, _(L"Finansowe"));
    // The only page made before the fit below, so it sets the dialog's first size; later pages may
    // make the dialog grow.
    general = MakeOptionPage<TPOpcSystem>(holders[PageGeneral]);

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
    notebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED,
                   [this](wxBookCtrlEvent& event)
                   {
                       event.Skip();
                       // Only this notebook's own events count; one from a notebook inside a page
                       // would carry a page number of another book.
                       if (event.GetEventObject() == notebook)
                           MakePage(event.GetSelection());
                   });
}

// Kept out of the header because deleting the answer needs the complete TEngineQuery, which is
// only declared there.
TFOpcjeSystem::~TFOpcjeSystem() = default;

// Each page is made once: a second call for it, or a call for PageGeneral, returns without
// touching values already typed in.
void TFOpcjeSystem::MakePage(int page)
{
    if (page == PageSecurity && !security)
    {
        security = MakeOptionPage<TPOpcSysBezpieczenstwo>(holders[page]);
        // Before a successful Load the page stays as made; Load then fills it itself, so the two
        // calls may come in either order.
        if (loaded)
            security->Load(*answer);
    }
    else if (page == PageFinancial && !financial)
    {
        financial = MakeOptionPage<TPOpcSysFinansowe>(holders[page]);
        if (loaded)
            financial->Load(*answer);
    }
    else
        return;
    FitOptionPageMadeLate(this, holders[page]);
}

TPOpcSystem* TFOpcjeSystem::GetGeneralPage() const
{
    return general;
}

TPOpcSysBezpieczenstwo* TFOpcjeSystem::GetSecurityPage() const
{
    // The page is made on demand even from a const getter, so the cast is needed; callers get a
    // page that exists.
    const_cast<TFOpcjeSystem*>(this)->MakePage(PageSecurity);
    return security;
}

TPOpcSysFinansowe* TFOpcjeSystem::GetFinancialPage() const
{
    const_cast<TFOpcjeSystem*>(this)->MakePage(PageFinancial);
    return financial;
}

bool TFOpcjeSystem::Load()
{
    answer = std::make_unique<TEngineQuery>();
    loaded = answer->Execute(
        FormatCommand("<OPCJE TYP_AKCJI=\"DANE_SYSTEM\" ID_OPERATOR=\"%ld\" />", SessionOperator.id));
    // After a failed read the pages are left as they were and loaded stays false, which is what
    // makes OnOk refuse the save.
    if (!loaded)
        return false;
    // The options' change counter; none stored yet is 0.
    counter = answer->GetField("ZMIANA_NR");
    if (counter.empty())
        counter = "0";
    general->Load(*answer);
    // Pages not made yet are passed over; MakePage fills them from the same answer when they are
    // needed.
    if (security)
        security->Load(*answer);
    if (financial)
        financial->Load(*answer);
    return true;
}

wxString TFOpcjeSystem::BuildSaveCommand()
{
    // A page never turned to is made here, holding what was read.
    for (int page = 0; page < PageCount; ++page)
        MakePage(page);
    // All pages write into a single SYSTEM_OPCJE element, so each page's text must start with its
    // own blank and an option name may appear on one page only. With a counter read as 7 the
    // element begins with ZMIANA_NR="7", followed by the general, security and financial
    // attributes.
    return FormatCommand("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"%ld\" >", SessionOperator.id) +
           "<SYSTEM_OPCJE" + FormatCommand(" ZMIANA_NR=\"%s\"", counter) + general->GetAttributes() +
           security->GetAttributes() + financial->GetAttributes() + "/></OPCJE>";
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
    // The getters make missing pages, so options on a page never turned to are checked too. The
    // first refusal ends the chain, and the pages after it are not asked.
    if (!GetGeneralPage()->Validate() || !GetSecurityPage()->Validate() || !GetFinancialPage()->Validate())
        return;
    TEngineQuery query;
    // When the engine does not take the write, the dialog stays open and SystemOptions keeps its
    // old values.
    if (!query.ExecuteWrite(BuildSaveCommand()))
        return;
    // This must happen before the dialog returns: the side-tree command compares SystemOptions
    // with its state before the dialog to decide whether to rebuild the bars or ask for a restart.
    LoadSystemOptions(SystemOptions, SessionOperator.id);
    // The saved limits hold from now on, not from the next log-in.
    ApplySecurityLimits();
    EndModal(wxID_OK);
}

bool EditSystemOptions(wxWindow* parent)
{
    TFOpcjeSystem dialog(parent);
    // A failed read still shows the dialog, but it can then end only without saving, so the
    // function returns false.
    dialog.Load();
    return dialog.ShowModal() == wxID_OK;
}
} // namespace szk
