/*
 * Lists all class registers of a group and starts the actions on the selected one. LoadLists
 * stores the group id, which adding and the deleted-lists switch use later, so it must run before
 * them. View, print, edit and delete pass the selected id to RegisterListActions, and an edit or
 * delete that reports success reloads the list. The toolbar doubles as the record of the
 * operator's rights: a tool removed at construction also blocks its action from the keyboard and
 * from double-click.
 */
#include "grades/registers/TFDzienniki.h"

#include "controls/wxXmlListCtrl.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandText.h"
#include "core/ProgramIcons.h"
#include "core/SchoolPeriod.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TRights.h"
#include "grades/registers/RegisterListActions.h"
#include "grades/registers/RegisterListCells.h"
#include "grades/registers/TDziennikiToolbar.h"
#include "grades/registers/TFDziennik.h"

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr long kRightEditHistorical = 1699;
constexpr long kRightDeleteHistorical = 1700;
constexpr long kRightRestoreDeleted = 1701;
constexpr wxWindowID kListId = 7;
} // namespace SZK_LOCAL
} // namespace

TFDzienniki::TFDzienniki(wxWindow* parent, wxWindowID id, const wxString&, const wxPoint& pos,
                         const wxSize& size, long)
    : RegisterListsDialog(parent, id, _("Listy dziennikowe"), pos, size)
{
    // Built before ApplyRights, which may attach it to a toolbar tool.
    specialMenu = new wxMenu;
    specialMenu->AppendCheckItem(RegisterListsShowDeleted, _(L"Pokaż usunięte listy"),
                                 _(L"Pokaż usunięte listy"));
    specialMenu->Append(RegisterListsRestore, _(L"Przywróć usuniętą listę"), _(L"Przywróć usuniętą listę"));
    list = new wxXmlVirtListCtrl(this, SZK_LOCAL::kListId, wxDefaultPosition, wxDefaultSize,
                                 wxLC_REPORT | wxLC_VIRTUAL | wxLC_HRULES | wxLC_VRULES | wxLC_SINGLE_SEL);
    list->SetMinSize(wxSize(513, 364));
    auto* close = new wxButton(this, wxID_CANCEL, _("Zamknij"));

    auto* sizer = new wxFlexGridSizer(3, 1, 0, 0);
    sizer->AddGrowableRow(1);
    sizer->AddGrowableCol(0);
    sizer->Add(toolbar, 0, wxEXPAND);
    sizer->Add(list, 1, wxEXPAND);
    sizer->Add(close, 0, wxALL | wxALIGN_CENTER, 5);
    SetSizer(sizer);

    list->SetColumns("OKRES,OPIS");
    list->SetColumnWidths("OKRES:230,OPIS:200");
    list->KeepColumnsWideAsCells(FromDIP(kPeriodColumnMost));
    list->SetColumnCaptions("OKRES:Okres,OPIS:Opis");
    list->SetCellFormatter(&FormatRegisterListCell);
    // Runs before Fit, so the window is sized to the toolbar with its final set of tools.
    ApplyRights();
    sizer->Fit(this);
    Layout();
    CentreOnScreen(wxBOTH);

    // The menu ids 100 and 101 differ from all the tool ids, which matters because wxWidgets uses
    // one event type for menu items and tools.
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { ToggleDeletedLists(); }, RegisterListsShowDeleted);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { RestoreList(); }, RegisterListsRestore);
    list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { EditList(); });
    BindListKeys(list, &RegisterListsDialog::EditList);
}

// A menu attached with SetDropdownMenu is owned and deleted by its tool, so it is deleted here
// only when the tool was never added. The toolbar can still be asked, as child windows are
// destroyed later, in the base class destructor.
TFDzienniki::~TFDzienniki()
{
    if (!toolbar->FindById(RegisterListsToolSpecial))
        delete specialMenu;
}

// Under rights control the tools of the rights the operator lacks are not
// offered, and the keys do only what the tools offer.
void TFDzienniki::ApplyRights()
{
    if (!OperatorMayUse(SZK_LOCAL::kRightEditHistorical))
        toolbar->DeleteTool(RegisterListsToolEdit);
    if (!OperatorMayUse(SZK_LOCAL::kRightDeleteHistorical))
        toolbar->DeleteTool(RegisterListsToolDelete);
    if (OperatorMayUse(SZK_LOCAL::kRightRestoreDeleted))
    {
        toolbar->AddSeparator();
        toolbar->AddTool(RegisterListsToolSpecial, _("Operacje specjalne"),
                         LoadProgramIcon("pics\\kontrola.png", 32), wxNullBitmap, wxITEM_DROPDOWN,
                         _("Operacje specjalne"), wxEmptyString);
        toolbar->SetDropdownMenu(RegisterListsToolSpecial, specialMenu);
    }
    // Needed again here because tools were deleted or added after the toolbar realized itself in
    // its constructor.
    toolbar->Realize();
}

// The first load asks for STATUS 1 only, matching showDeleted being off; ID_KL_LISTA is the key
// that selected ids are taken from.
bool TFDzienniki::LoadLists(long group)
{
    groupId = group;
    return list->LoadWithKey(
        FormatCommand("<KL_LISTA TYP_AKCJI=\"LISTA\" ID_KATEGORIA=\"%ld\" KOLEJNOSC=\"OKRES\" "
                      "TYP=\"%d\" STATUS=\"%d\"/>",
                      groupId, 1, 1),
        "ID_KL_LISTA");
}

void TFDzienniki::Reload()
{
    list->Requery();
}

// True tells the base dialog that the tool was handled. A click on the button itself opens the
// same menu as its drop-down arrow.
bool TFDzienniki::OnOtherTool(int id)
{
    if (id != RegisterListsToolSpecial)
        return false;
    toolbar->PopupMenu(specialMenu);
    return true;
}

// List id 0 stands for a new register. The refresh tool is removed and the dialog is given the
// group before it is shown; if the load fails, it is never shown.
void TFDzienniki::AddList()
{
    TFDziennik dialog(this);
    if (!dialog.LoadList(0))
        return;
    dialog.RemoveRefreshTool();
    dialog.SetGroup(groupId);
    if (dialog.ShowModal() == wxID_OK)
        Reload();
}

// Also reached by Enter and by double-click, so the check for the tool stops operators without the
// edit right there too.
void TFDzienniki::EditList()
{
    if (!toolbar->FindById(RegisterListsToolEdit))
        return;
    if (RegisterListActions::Edit(this, list->GetSelectedId()))
        Reload();
}

void TFDzienniki::DeleteList()
{
    if (!toolbar->FindById(RegisterListsToolDelete))
        return;
    if (RegisterListActions::Delete(this, list->GetSelectedId()))
        Reload();
}

void TFDzienniki::PrintList()
{
    RegisterListActions::Print(this, list->GetSelectedId());
}

void TFDzienniki::ViewList()
{
    RegisterListActions::View(this, list->GetSelectedId());
}

// Flips the flag, sets the menu tick to match and loads again. The first call turns it on and
// sends the command without STATUS, so deleted registers come as well; the next call puts
// STATUS="1" back.
void TFDzienniki::ToggleDeletedLists()
{
    showDeleted = !showDeleted;
    specialMenu->Check(RegisterListsShowDeleted, showDeleted);
    list->SetStrikeOutRule("STATUS", "1");
    const wxString command =
        showDeleted ? FormatCommand("<KL_LISTA TYP_AKCJI=\"LISTA\" ID_KATEGORIA=\"%ld\" KOLEJNOSC=\"OKRES\" "
                                    "TYP=\"%d\" />",
                                    groupId, 1)
                    : FormatCommand("<KL_LISTA TYP_AKCJI=\"LISTA\" ID_KATEGORIA=\"%ld\" KOLEJNOSC=\"OKRES\" "
                                    "TYP=\"%d\" STATUS=\"%d\"/>",
                                    groupId, 1, 1);
    list->LoadWithKey(command, "ID_KL_LISTA");
}

// Goes on only with a selected register whose STATUS is "2", that is a deleted one, and after a
// confirmed question. The write sets the status back to 1, and the list is reloaded only if it
// succeeds.
void TFDzienniki::RestoreList()
{
    const long id = list->GetSelectedId();
    if (!RegisterListActions::RequireSelection(this, id))
        return;
    if (list->GetSelectedValue("STATUS") != "2")
    {
        wxMessageBox(_(L"Wybrana lista nie jest usunięta"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    if (wxMessageBox(_(L"Czy przywrócić wybraną listę dziennikową?"), _("Pytanie"),
                     wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    TEngineQuery query;
    if (query.ExecuteWrite(
            FormatCommand("<KL_LISTA TYP_AKCJI=\"ZAPIS\"><KL_LISTA_STATUS_ZMIEN  ID_KL_LISTA=\"%ld\" "
                          "STATUS=\"%d\"/></KL_LISTA>",
                          id, 1)))
        Reload();
}
} // namespace szk
