/*
 * Edits the logged-in operator's options and this workstation's settings in one dialog. Only the
 * first page is made at once; MakePage builds the others on demand and fills them from the kept
 * answer or from their own settings. LoadOptions is to run before the dialog is shown, since OnOk
 * refuses to save until it has succeeded. A save goes to the engine first, then to the workstation
 * pages, and last refreshes OperatorOptions.
 */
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
    holders[PageBehaviour] = AddOptionHolder(notebook, _(L"Zachowanie"));
    holders[PageSettings] = AddOptionHolder(notebook, _(L"Ustawienia"));
    holders[PagePrograms] = AddOptionHolder(notebook, _(L"Zewnętrzne programy"));
    holders[PageWindow] = AddOptionHolder(notebook, _(L"Okno programu"));
    // Made before SetSizerAndFit so that the dialog's first size comes from a real page; MakePage
    // has no case for it.
    behaviour = MakeOptionPage<TPOpcZachowanie>(holders[PageBehaviour]);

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
    notebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED,
                   [this](wxBookCtrlEvent& event)
                   {
                       event.Skip();
                       // Page-changed events also climb up from a notebook nested inside a page,
                       // and their page numbers would mean something else here.
                       if (event.GetEventObject() == notebook)
                           MakePage(event.GetSelection());
                   });
}

// Defined here, where TEngineQuery is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
TFOpcje::~TFOpcje() = default;

// Safe to call repeatedly: a page that exists, or PageBehaviour, falls to the last branch and
// returns before any new layout.
void TFOpcje::MakePage(int page)
{
    if (page == PageSettings && !settings)
    {
        settings = MakeOptionPage<TPOpcUstawienia>(holders[page]);
        // This page is filled from the engine's answer, so it needs a successful read. The two
        // workstation pages below load without the answer and need only that LoadOptions has run.
        if (loaded)
            settings->Load(*answer);
    }
    else if (page == PagePrograms && !programs)
    {
        programs = MakeOptionPage<TPOpcProgramy>(holders[page]);
        if (read)
            programs->Load();
    }
    else if (page == PageWindow && !window)
    {
        window = MakeOptionPage<TPOpcOkno>(holders[page]);
        if (read)
            window->Load();
    }
    else
        return;
    FitOptionPageMadeLate(this, holders[page]);
}

TPOpcUstawienia* TFOpcje::GetSettingsPage() const
{
    // Making the page changes the dialog, hence the cast in a const getter; the object itself must
    // not be const.
    const_cast<TFOpcje*>(this)->MakePage(PageSettings);
    return settings;
}

TPOpcProgramy* TFOpcje::GetProgramsPage() const
{
    const_cast<TFOpcje*>(this)->MakePage(PagePrograms);
    return programs;
}

TPOpcOkno* TFOpcje::GetWindowPage() const
{
    const_cast<TFOpcje*>(this)->MakePage(PageWindow);
    return window;
}

bool TFOpcje::LoadOptions()
{
    answer = std::make_unique<TEngineQuery>();
    loaded = answer->Execute(
        FormatCommand("<OPCJE TYP_AKCJI=\"DANE\" ID_OPERATOR=\"%ld\" />", SessionOperator.id));
    // Set even when the query failed, so that workstation pages made later still show their
    // settings.
    read = true;
    if (loaded)
    {
        // The set's change counter; none stored yet is 0.
        counter = answer->GetField("ZMIANA_NR");
        if (counter.empty())
            counter = "0";
        behaviour->Load(*answer);
        // Pages already made are filled now; the missing ones get the same answer in MakePage.
        if (settings)
            settings->Load(*answer);
    }
    if (programs)
        programs->Load();
    if (window)
        window->Load();
    return loaded;
}

wxString TFOpcje::BuildSaveCommand()
{
    // GetSettingsPage makes the page if it was never turned to, filled from the answer, so its
    // stored values go back unchanged instead of being left out. The counter goes out as it was
    // read, within the behaviour page's part.
    return FormatCommand("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"%ld\" >", SessionOperator.id) +
           behaviour->BuildXml(counter) + GetSettingsPage()->BuildXml() + "</OPCJE>";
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
    // A workstation page never turned to holds the settings as they stand.
    if ((programs && !programs->Validate()) || (window && !window->Validate()))
        return;
    // The workstation's settings change only once the engine has taken the
    // operator's options.
    TEngineQuery query;
    // A failed write leaves the dialog open with the input kept and the workstation settings
    // untouched.
    if (!query.ExecuteWrite(BuildSaveCommand()))
        return;
    if (programs)
        programs->Save();
    if (window)
        window->Save();
    // Read again from the engine, so the program's copy matches the stored set before the caller
    // sees wxID_OK.
    LoadOperatorOptions(OperatorOptions, SessionOperator.id);
    EndModal(wxID_OK);
}

bool EditOperatorOptions(wxWindow* parent)
{
    TFOpcje dialog(parent);
    // The result is not needed here: after a failed read the dialog still opens, and OnOk refuses
    // the save.
    dialog.LoadOptions();
    return dialog.ShowModal() == wxID_OK;
}
} // namespace szk
