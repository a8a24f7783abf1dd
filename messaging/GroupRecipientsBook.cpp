/*
 * Builds a notebook of two pages: a toolbar over a check list, and a plain cell list. The
 * constructor only creates and lays out the controls; the owner reaches them through the getters
 * to fill and drive them.
 */
#include "messaging/GroupRecipientsBook.h"

#include "controls/TCellListView.h"
#include "controls/TCheckListView.h"
#include "core/ProgramIcons.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>

namespace szk
{
GroupRecipientsBook::GroupRecipientsBook(wxWindow* parent, int checkAllId, int uncheckAllId, int refreshId)
    : wxNotebook(parent, wxID_ANY)
{
    auto* page = new wxPanel(this);
    auto* pageSizer = new wxBoxSizer(wxVERTICAL);
    tools = new wxToolBar(page, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_FLAT | wxTB_HORIZONTAL);
    tools->SetToolBitmapSize(wxSize(32, 32));
    tools->AddTool(checkAllId, _(L"Zaznacz wszystkich"), LoadProgramIcon("pics\\select_all.png", 32),
                   _(L"Zaznacz wszystkich"));
    tools->AddTool(uncheckAllId, _(L"Odznacz wszystkich"), LoadProgramIcon("pics\\deselect_all.png", 32),
                   _(L"Odznacz wszystkich"));
    tools->AddSeparator();
    tools->AddTool(refreshId, _(L"Odśwież"), LoadProgramIcon("pics\\reload.png", 32), _(L"Odśwież listy"));
    // Realize comes after the last AddTool, because wxToolBar shows only the tools added before
    // it.
    tools->Realize();
    pageSizer->Add(tools, 0, wxEXPAND);
    offeredRows = std::make_shared<TCheckListModel>();
    offered = new TCheckListView(page, offeredRows, 7, wxDefaultPosition, wxDefaultSize,
                                 wxLC_HRULES | wxLC_VRULES | wxLC_SINGLE_SEL | wxSUNKEN_BORDER);
    pageSizer->Add(offered, 1, wxEXPAND);
    page->SetSizer(pageSizer);
    AddPage(page, _(L"Osoby spełniające warunki"));
    // This list is itself the page, so its parent is the notebook; the check list needs a panel to
    // share its page with the toolbar.
    skipped = new TCellListView(this, 8, wxDefaultPosition, wxDefaultSize, wxLC_HRULES | wxLC_VRULES);
    AddPage(skipped, _(L"Osoby pominięte"));
}
} // namespace szk
