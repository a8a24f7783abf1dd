/*
 * Shows the active class registers of one group for its current school period and passes work on a
 * selected register to RegisterListActions. ShowCurrentRegisterLists builds the dialog, and Load
 * must succeed before it is shown, because it finds the period, fills the list and stores the
 * group id that AddList needs later. Adding, editing and deleting requery the list once they
 * report success, while printing and viewing leave it as it is.
 */
#include "grades/registers/TFDziennikiBiezace.h"

#include "controls/wxXmlListCtrl.h"
#include "core/CommandText.h"
#include "core/SchoolPeriod.h"
#include "core/TEngineQuery.h"
#include "core/TRights.h"
#include "grades/registers/RegisterListActions.h"
#include "grades/registers/RegisterListCells.h"
#include "grades/registers/TDziennikiToolbar.h"
#include "grades/registers/TFDziennikNowy.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr long kRightDeleteRegister = 1700;
constexpr wxWindowID kListId = 7;
} // namespace SZK_LOCAL
} // namespace

// The title and style parameters are ignored: the dialog has a fixed title, and the base class
// receives no style.
TFDziennikiBiezace::TFDziennikiBiezace(wxWindow* parent, wxWindowID id, const wxString&, const wxPoint& pos,
                                       const wxSize& size, long)
    : RegisterListsDialog(parent, id, _(L"Listy dziennikowe bieżące"), pos, size)
{
    // A register is deleted only by an operator who may delete registers.
    if (!OperatorMayUse(SZK_LOCAL::kRightDeleteRegister))
    {
        // The missing tool also serves as the record of the missing right, since DeleteList looks
        // for it. Realize is needed for the toolbar to lay itself out again after the removal.
        toolbar->DeleteTool(RegisterListsToolDelete);
        toolbar->Realize();
    }
    auto* box = new wxStaticBox(this, wxID_ANY, wxEmptyString);
    periodText = new wxTextCtrl(this, wxID_ANY);
    periodText->SetMinSize(wxSize(300, -1));
    periodText->Enable(false);
    list = new wxXmlListCtrl(this, SZK_LOCAL::kListId, wxDefaultPosition, wxDefaultSize,
                             wxLC_REPORT | wxLC_HRULES | wxLC_VRULES | wxLC_SINGLE_SEL);
    list->SetMinSize(wxSize(562, 365));
    auto* close = new wxButton(this, wxID_CANCEL, _("Zamknij"));

    auto* sizer = new wxFlexGridSizer(4, 1, 0, 0);
    // Rows count from 0, so row 2 is the list: extra height goes there and not to the toolbar,
    // period box or button.
    sizer->AddGrowableRow(2);
    sizer->AddGrowableCol(0);
    sizer->Add(toolbar, 0, wxEXPAND);
    auto* boxSizer = new wxStaticBoxSizer(box, wxHORIZONTAL);
    boxSizer->Add(new wxStaticText(this, wxID_ANY, _(L"Bieżący okres")), 0, wxALL, 5);
    boxSizer->Add(periodText, 1, wxEXPAND);
    sizer->Add(boxSizer, 0, wxEXPAND);
    sizer->Add(list, 1, wxEXPAND);
    sizer->Add(close, 0, wxALL | wxALIGN_CENTER, 5);
    SetSizerAndFit(sizer);
    Layout();
    CentreOnScreen(wxBOTH);

    list->SetColumns("OKRES,OPIS");
    list->SetColumnWidths("OKRES:230,OPIS:200");
    list->KeepColumnsWideAsCells(FromDIP(kPeriodColumnMost));
    list->SetColumnCaptions("OKRES:Okres,OPIS:Opis");
    list->SetCellFormatter(&FormatCurrentListCell);

    list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { EditList(); });
    BindListKeys(list, &RegisterListsDialog::ViewList);
}

bool TFDziennikiBiezace::Load(long group)
{
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<OKRES TYP_AKCJI=\"Z_DATY\" ID_KATEGORIA=\"%ld\"/>", group)))
        return false;
    periodText->SetValue(query.GetField("OPIS"));
    periodId = query.GetFieldLong("ID_OKRES");
    groupId = group;
    // Type 1 and status 1 are the values TPDziennik.cpp names kClassRegister and kActive.
    // ID_KL_LISTA is the key column because the actions below work on a register id.
    return list->LoadWithKey(
        FormatCommand("<KL_LISTA TYP_AKCJI=\"LISTA\" ID_KATEGORIA=\"%ld\" KOLEJNOSC=\"OPIS\" "
                      "TYP=\"%d\" STATUS=\"%d\" ID_OKRES=\"%ld\"/>",
                      groupId, 1, 1, periodId),
        "ID_KL_LISTA");
}

void TFDziennikiBiezace::AddList()
{
    TFDziennikNowy dialog(this);
    if (dialog.LoadForGroup(groupId, 0) && dialog.ShowModal() == wxID_OK)
        list->Requery();
}

void TFDziennikiBiezace::EditList()
{
    if (RegisterListActions::Edit(this, list->GetSelectedId()))
        list->Requery();
}

void TFDziennikiBiezace::DeleteList()
{
    // DeleteList is public and can be called without the toolbar button, so the right has to be
    // checked here as well.
    if (!toolbar->FindById(RegisterListsToolDelete))
        return;
    if (RegisterListActions::Delete(this, list->GetSelectedId()))
        list->Requery();
}

void TFDziennikiBiezace::PrintList()
{
    RegisterListActions::Print(this, list->GetSelectedId());
}

void TFDziennikiBiezace::ViewList()
{
    RegisterListActions::View(this, list->GetSelectedId());
}

void ShowCurrentRegisterLists(wxWindow* parent, long groupId)
{
    TFDziennikiBiezace dialog(parent);
    if (dialog.Load(groupId))
        dialog.ShowModal();
}
} // namespace szk
