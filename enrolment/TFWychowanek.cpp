/*
 * Builds the ward record dialog as a notebook of two pages: the first gets its panels at once, the
 * second when it is first turned to. The constructor makes the pages, then the panels, lays the
 * notebook out, and hands the panels over through members that TFKlient declares before InitPanels
 * runs.
 */
#include "enrolment/TFWychowanek.h"

#include "controls/TabOrder.h"
#include "forms/TPEmail.h"
#include "forms/TPUwagi.h"
#include "forms/TPWychOsoba.h"
#include "forms/TPWychowanek.h"

#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>

namespace szk
{
// The title passed in is ignored; the caption is fixed here.
TFWychowanek::TFWychowanek(wxWindow* parent, wxWindowID id, const wxString& /*title*/, const wxPoint& pos,
                           const wxSize& size)
    : TFKlient(parent, id, _("Dane wychowanka"), pos, size)
{
    notebook = new wxNotebook(this, wxID_ANY);
    auto* basicPage = new wxPanel(notebook, wxID_ANY);
    auto* otherPage = new wxPanel(notebook, wxID_ANY);
    // The pages go into the notebook before their controls: moved into it
    // later, the toolkit would restyle and measure anew all that is on them.
    notebook->AddPage(basicPage, _("Podstawowe"), true);
    notebook->AddPage(otherPage, _("Inne"));
    auto* ward = new TPWychowanek(basicPage, wxID_ANY);
    auto* person = new TPWychOsoba(basicPage, wxID_ANY);

    auto* basicGrid = new wxFlexGridSizer(2, 1, 0, 0);
    basicGrid->AddGrowableRow(0);
    basicGrid->AddGrowableRow(1);
    basicGrid->AddGrowableCol(0);
    basicGrid->Add(ward, 1, wxEXPAND);
    basicGrid->Add(person, 1, wxEXPAND);
    basicPage->SetSizer(basicGrid);

    // "Inne" is made when first turned to.
    MakePageWhenTurnedTo(notebook, otherPage,
                         [this, otherPage]
                         {
                             auto* otherGrid = new wxFlexGridSizer(2, 1, 0, 0);
                             otherGrid->AddGrowableCol(0);
                             // Nothing in this class sets these two pointers before the page is
                             // first turned to, so code that uses them has to allow for a page not
                             // yet made.
                             emailPanel = new TPEmail(otherPage, wxID_ANY);
                             remarksPanel = new TPUwagi(otherPage, wxID_ANY);
                             otherGrid->Add(emailPanel, 1, wxEXPAND);
                             otherGrid->Add(remarksPanel, 1, wxEXPAND);
                             otherPage->SetSizer(otherGrid);
                         });

    LayOutWithButtons(notebook);

    // InitPanels takes no arguments, so the panels are put into these members first.
    pupilPanel = ward;
    personPanel = person;
    InitPanels();
    KeepTabOrderAsMade(this, notebook);
}
} // namespace szk
