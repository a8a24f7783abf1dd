/*
 * Lets the user pick a kind of printout template in a tree, lists the stored templates of that
 * kind and starts the editor or a deletion for the selected one. Activating a tree item runs
 * ChooseKind, which records the kind and its item and loads the list. The toolbar and a double
 * click in the list lead to the methods below it. New, edited and copied templates all go through
 * OpenEditor, which hands the recorded kind to the editor before anything is loaded into it.
 */
#include "templates/editor/TFWzorzecLista.h"
#include "controls/wxXmlListCtrl.h"
#include "core/CommandText.h"
#include "core/PrintTemplateKey.h"
#include "core/TEngineQuery.h"
#include "templates/editor/TFWzorzec.h"
#include "templates/editor/TWzorzecListaTB.h"
#include "templates/editor/TemplateKindTree.h"
#include <wx/button.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/treectrl.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr int kTreeId = 4;
constexpr int kListId = 5;

void Error(wxWindow* owner, const wxString& text)
{
    wxMessageBox(text, _("Błąd"), wxOK | wxICON_EXCLAMATION, owner);
}
} // namespace SZK_LOCAL
} // namespace

TFWzorzecLista::TFWzorzecLista(wxWindow* parent, wxWindowID id, const wxString&, const wxPoint& pos,
                               const wxSize& size, long style)
    : wxDialog(parent, id, _("Lista wzorców"), pos, size, style)
{
    auto* toolbar = new TWzorzecListaTB(this);
    auto* treeBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Filtr"));
    tree = new wxTreeCtrl(treeBox->GetStaticBox(), SZK_LOCAL::kTreeId, wxDefaultPosition, wxDefaultSize,
                          wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_ROW_LINES | wxSUNKEN_BORDER);
    tree->SetMinSize(wxSize(200, -1));
    treeBox->Add(tree, 1, wxEXPAND);
    auto* kindBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Typ wzorca"));
    // The row of 91 underscores holds the width while SetSizerAndFit measures the dialog, since
    // ChooseKind later changes the label without a new layout. Until a kind is chosen,
    // GetKindCaption answers this row.
    kindLabel = new wxStaticText(kindBox->GetStaticBox(), wxID_ANY, wxString('_', 91));
    kindLabel->SetForegroundColour(wxColour(204, 50, 50));
    kindBox->Add(kindLabel, 0, wxALL, 5);
    auto* listBox = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    list = new wxXmlListCtrl(listBox->GetStaticBox(), SZK_LOCAL::kListId, wxDefaultPosition, wxSize(500, 379),
                             wxLC_REPORT | wxLC_HRULES | wxLC_VRULES | wxLC_SINGLE_SEL);
    list->SetColumnCaptions(_("OPIS:Opis,GRUPA:Grupa,OPERATOR:Operator"));
    listBox->Add(list, 1, wxEXPAND);
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(kindBox, 0, wxEXPAND);
    right->Add(listBox, 1, wxEXPAND);
    auto* body = new wxBoxSizer(wxHORIZONTAL);
    body->Add(treeBox, 0, wxEXPAND | wxALL, 5);
    body->Add(right, 1, wxEXPAND | wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(toolbar, 0, wxEXPAND);
    top->Add(body, 1, wxEXPAND);
    top->Add(new wxButton(this, wxID_CANCEL, _("Zamknij")), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizerAndFit(top);
    Centre();
    FillTemplateKindTree(*tree);

    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { NewTemplate(); }, TWzorzecListaTB::ToolAdd);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { AddBasedOn(); }, TWzorzecListaTB::ToolAddBasedOn);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { EditTemplate(); }, TWzorzecListaTB::ToolEdit);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { DeleteTemplate(); }, TWzorzecListaTB::ToolDelete);
    Bind(
        wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { EditTemplate(); }, SZK_LOCAL::kListId);
    Bind(wxEVT_TREE_ITEM_ACTIVATED, &TFWzorzecLista::OnKindActivated, this, SZK_LOCAL::kTreeId);
}

wxString TFWzorzecLista::GetKindCaption() const
{
    return kindLabel->GetLabel();
}

void TFWzorzecLista::OnKindActivated(wxTreeEvent&)
{
    const wxTreeItemId item = tree->GetSelection();
    // The root stands for no kind, so activating it leaves the current choice alone.
    if (item.IsOk() && item != tree->GetRootItem())
        ChooseKind(TemplateKindOf(*tree, item));
}

// Both lookups come before any change, so a code without a key or without a tree item answers
// false and the previous kind, highlight and list stay as they were. True means that the kind was
// accepted; the result of loading the list is not reported.
bool TFWzorzecLista::ChooseKind(int code)
{
    const wxString key = PrintTemplateKey(code);
    const wxTreeItemId item = FindTemplateKindItem(*tree, code);
    if (key.empty() || !item.IsOk())
        return false;
    kind = code;
    // The old highlight is cleared before the new one is set. When the same item is chosen again
    // it turns white and then aquamarine, so it ends up marked.
    if (chosenItem.IsOk())
        tree->SetItemBackgroundColour(chosenItem, wxColour("WHITE"));
    tree->SetItemBackgroundColour(item, wxColour("AQUAMARINE"));
    chosenItem = item;
    kindLabel->SetLabel(TemplateKindPath(*tree, item));
    list->SetColumns("OPIS,GRUPA,OPERATOR");
    list->SetColumnWidths("OPIS:300,GRUPA:100,OPERATOR:100");
    list->LoadWithKey(FormatCommand("<WZORZEC TYP_AKCJI=\"LISTA\" NAZWA=\"%s\" STATUS=\"%d\"/>", key, 1),
                      "ID_WZORZEC", true, false);
    return true;
}

// SetKind has to run once, straight after construction and before a template is loaded, because it
// makes the pages the kind needs. The dialog is the editor's parent, so destroying the dialog
// destroys the editor too.
TFWzorzec* TFWzorzecLista::OpenEditor()
{
    auto* editor =
        new TFWzorzec(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE);
    editor->SetKind(kind, kindLabel->GetLabel());
    return editor;
}

TFWzorzec* TFWzorzecLista::NewTemplate()
{
    // The tree item is tested, not the kind number: it becomes valid in ChooseKind together with
    // the kind, the label and the list.
    if (!chosenItem.IsOk())
    {
        SZK_LOCAL::Error(this, _("Wybierz typ wzorca"));
        return nullptr;
    }
    // Id 0 asks the editor for an empty template of the kind. If loading fails, the editor
    // destroys itself and the answer is nullptr.
    return OpenEditor()->LoadAndShow(0);
}

TFWzorzec* TFWzorzecLista::EditTemplate()
{
    const long id = list->GetSelectedId();
    // An id of 0 means no row is selected.
    if (id == 0)
    {
        SZK_LOCAL::Error(this, _("Wzorzec nie został wybrany"));
        return nullptr;
    }
    return OpenEditor()->LoadAndShow(id);
}

TFWzorzec* TFWzorzecLista::AddBasedOn()
{
    const long id = list->GetSelectedId();
    if (id == 0)
    {
        SZK_LOCAL::Error(this, _("Wybierz wzorzec, który ma być podstawą nowego wzorca"));
        return nullptr;
    }
    // The copy flag makes the editor forget the ids it read, so saving creates a new template and
    // the selected one stays unchanged.
    return OpenEditor()->LoadAndShow(id, true);
}

void TFWzorzecLista::DeleteTemplate()
{
    const long id = list->GetSelectedId();
    if (id == 0)
    {
        SZK_LOCAL::Error(this, _("Wzorzec nie został wybrany"));
        return;
    }
    if (wxMessageBox(_("Czy usunąć wybrany wzorzec?"), _("Pytanie"), wxYES_NO | wxICON_QUESTION, this) !=
        wxYES)
        return;
    TEngineQuery query;
    if (query.ExecuteWrite("<WZORZEC TYP_AKCJI=\"ZAPIS\">" +
                               FormatCommand("<WZORZEC_USUN ID_WZORZEC=\"%ld\"/>", id) + "</WZORZEC>",
                           true, false))
    {
        // After a successful delete the list runs its last command again, so the kind stays
        // chosen, and then the session's own template list and side trees are brought up to date.
        // A failed write leaves both as they are.
        list->Rerun();
        TFWzorzec::ShowSavedInSession();
    }
}
} // namespace szk
