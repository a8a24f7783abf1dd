#include "enrolment/TFStudent.h"

#include "controls/TabOrder.h"
#include "controls/WindowFit.h"
#include "forms/TFOsoba.h"
#include "forms/TPEmail.h"
#include "forms/TPStudent.h"
#include "forms/TPUwagi.h"
#include "forms/TPZakladPracy.h"

#include <algorithm>
#include <wx/display.h>
#include <wx/notebook.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>

namespace szk
{
TFStudent::TFStudent(wxWindow* parent, wxWindowID id, const wxString& /*title*/, const wxPoint& pos,
                     const wxSize& size)
    : TFKlient(parent, id, _("Dane ucznia"), pos, size)
{
    notebook = new wxNotebook(this, wxID_ANY);
    basicPage = new wxScrolledWindow(notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL);
    otherPage = new wxPanel(notebook, wxID_ANY);
    // The pages go into the notebook before their controls: moved into it
    // later, the toolkit would restyle and measure anew all that is on them.
    notebook->AddPage(basicPage, _("Podstawowe"), true);
    notebook->AddPage(otherPage, _("Inne"));
    auto* student = new TPStudent(basicPage, wxID_ANY);
    auto* person = new TFOsoba(basicPage, wxID_ANY);
    basicPage->SetScrollRate(0, 10);

    auto* basicGrid = new wxFlexGridSizer(2, 1, 0, 0);
    basicGrid->AddGrowableRow(0);
    basicGrid->AddGrowableRow(1);
    basicGrid->AddGrowableCol(0);
    basicGrid->Add(student, 1, wxEXPAND);
    basicGrid->Add(person, 1, wxEXPAND);
    basicPage->SetSizer(basicGrid);
    // The page scrolls once the dialog is cut to the screen's height: room for
    // the scroll bar, so that it does not cover the panels' right side.
    basicPage->SetMinSize(
        wxSize(basicGrid->CalcMin().x + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, basicPage), -1));

    // "Inne" is made when first turned to.
    MakePageWhenTurnedTo(notebook, otherPage,
                         [this]
                         {
                             auto* otherGrid = new wxFlexGridSizer(3, 1, 0, 0);
                             otherGrid->AddGrowableCol(0);
                             workplacePanel = new TPZakladPracy(otherPage, wxID_ANY);
                             emailPanel = new TPEmail(otherPage, wxID_ANY);
                             remarksPanel = new TPUwagi(otherPage, wxID_ANY);
                             otherGrid->Add(workplacePanel, 1, wxEXPAND);
                             otherGrid->Add(emailPanel, 1, wxEXPAND);
                             otherGrid->Add(remarksPanel, 1, wxEXPAND);
                             otherPage->SetSizer(otherGrid);
                         });

    LayOutWithButtons(notebook);

    const int displayIndex = wxDisplay::GetFromWindow(this);
    const wxDisplay display(displayIndex == wxNOT_FOUND ? 0u : unsigned(displayIndex));
    const int height = display.GetGeometry().GetHeight() > 768 ? 750 : display.GetClientArea().GetHeight();
    // Cut to that height, the basic page scrolls: the notebook gives up the
    // rows it cannot show instead of running under the buttons.
    const int fullHeight = GetSize().GetHeight();
    if (fullHeight > height)
    {
        basicPage->SetMinSize(wxSize(basicPage->GetMinSize().x, 100));
        SetMinSize(wxSize(GetMinSize().x, std::min(GetMinSize().y, height)));
    }
    SetSize(wxSize(GetSize().GetWidth(), height));
    // Made at the size it is shown at: the toolkit then lays the window out
    // and paints it once.
    if (IsWindowFitInstalled())
    {
        const wxSize built = GetSize();
        const wxSize least = GetMinSize();
        FitWindowToContent(this);
        // Not where that size would have the dialog scroll as a whole: the
        // size it has as it is shown decides that.
        if (CanDoLayoutAdaptation())
        {
            SetMinSize(least);
            SetSize(built);
        }
    }
    Layout();
    // The pages at the size the notebook gives them before the toolkit first
    // draws them: laid out at their first 20 px, the person panel's boxes
    // would be drawn 1 px wide.
    const wxSize area = notebook->GetClientSize() - notebook->CalcSizeFromPage(wxSize(0, 0));
    if (area.x > 0 && area.y > 0)
        for (wxWindow* page : {static_cast<wxWindow*>(basicPage), static_cast<wxWindow*>(otherPage)})
            page->SetSize(area);
    basicPage->FitInside();
    CentreOnParent(wxBOTH);

    pupilPanel = student;
    personPanel = person;
    InitPanels();
    KeepTabOrderAsMade(this, notebook);
}
} // namespace szk
