/*
 * Searches operators by surname, deleted state and tree element, and keeps the answer page for the
 * opener. The constructor only creates the tree; LoadTree gives it its space and fills it, so it
 * belongs before the dialog is shown. The button then runs Search, and the dialog closes if that
 * succeeds. The reload button refills the tree from GroupList, which is shared with code outside
 * this dialog.
 */
#include "lists/TFWyborOperatora.h"
#include "core/CategoryLists.h"
#include "core/CommandText.h"
#include "core/ProgramIcons.h"
#include "lists/MyTreeCtrl_1.h"
#include "lists/PersonSearchForm.h"
#include "lists/SearchResultPage.h"
#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
constexpr int kTFWyborOperatoraReloadId = 1;
}

wxBEGIN_EVENT_TABLE(TFWyborOperatora, wxDialog)
    EVT_BUTTON(wxID_OK, TFWyborOperatora::OnSearch)
    EVT_BUTTON(kTFWyborOperatoraReloadId, TFWyborOperatora::OnRefreshTree)
wxEND_EVENT_TABLE()

TFWyborOperatora::TFWyborOperatora(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                   const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    auto* treeBox = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    auto* surnameLabel = new wxStaticText(this, wxID_ANY, _("Nazwisko"));
    surnameField = new wxTextCtrl(this, wxID_ANY);
    surnameField->SetMinSize(wxSize(200, -1));
    deletedBox = new wxCheckBox(this, wxID_ANY, _(L"Pokaż usuniętych"));
    // The tree is a child of the static box itself, matching the sizer it is added to.
    tree = new MyTreeCtrl_1(treeBox->GetStaticBox(), 1000);
    tree->SetMinSize(wxSize(360, 248));
    treeBox->Add(tree, 1, wxEXPAND | wxALL, 5);
    auto* reload =
        new wxBitmapButton(this, kTFWyborOperatoraReloadId, LoadProgramIcon("pics\\reload22.png", 22));
    reload->SetToolTip(_(L"Odśwież drzewo kierunków"));
    SetTitle(_("Wyszukiwanie operatora"));

    auto* column = NewSearchColumn(2);
    column->Add(20, 20);
    auto* fields = new wxFlexGridSizer(2, 2, 5, 5);
    fields->Add(surnameLabel, 0, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT);
    fields->Add(surnameField);
    // The grid is 2 x 2, so the empty third cell puts the check box under the surname field.
    fields->AddSpacer(0);
    fields->Add(deletedBox);
    column->Add(fields, 0, wxLEFT | wxRIGHT, 10);
    auto* treeRow = new wxBoxSizer(wxHORIZONTAL);
    treeRow->Add(treeBox, 1, wxEXPAND | wxALL, 5);
    treeRow->Add(reload, 0, wxALL, 5);
    column->Add(treeRow, 1, wxEXPAND);
    AddButtonRow(this, column, _("Wyszukaj"), true);
    SetSizer(column);
    Fit();
    Centre();
}

void TFWyborOperatora::LoadTree(const wxString& space)
{
    // The space is set first, because the fill that follows is meant for it.
    tree->SetSpace(space);
    tree->FillFromList(false);
}

void TFWyborOperatora::OnRefreshTree(wxCommandEvent&)
{
    // Marked before the refill; in the other order the tree would be filled from the list as it
    // stood.
    GroupList.MarkOutOfDate();
    tree->DeleteAllItems();
    tree->FillFromList(false);
}

wxString TFWyborOperatora::BuildCommand() const
{
    // A ticked box sends STATUS 0, an unticked one 1. A nonzero groupId replaces the tree's
    // selection, which is then not read.
    return FormatCommand("<OPERATOR_HLISTA NAZWISKO=\"%s\" STATUS=\"%d\" ID_KATEGORIA=\"%ld\"/>",
                         surnameField->GetValue(), deletedBox->GetValue() ? 0 : 1,
                         groupId != 0 ? groupId : tree->GetSelectedIdQuiet());
}

bool TFWyborOperatora::Search()
{
    return RunSearchForPage(BuildCommand(), resultPage);
}

void TFWyborOperatora::OnSearch(wxCommandEvent&)
{
    // On failure the dialog stays open and resultPage is not yet meant to be read.
    if (Search())
        EndModal(wxID_OK);
}
} // namespace szk
