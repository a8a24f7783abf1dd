/*
 * Drives the page from one piece of state, the chosen kind: ChooseKind checks it, stores its code
 * and key, marks its tree item and runs the engine's list command. Editors opened from the toolbar
 * take that kind and the path in the caption, while the bulk update takes the key and the rows
 * already read. Edit, copy and delete work on the id of the selected row, where 0 means no
 * selection. Create has to run first, since it makes the controls that the other methods use.
 */
#include "templates/editor/TPWzorzecLista.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandText.h"
#include "core/PrintTemplateKey.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "templates/editor/TFWzorzec.h"
#include "templates/editor/TFWzorzecWczytaj.h"
#include "templates/editor/TWzorzecListaTB.h"
#include "templates/editor/TemplateKindTree.h"
#include <algorithm>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

namespace szk
{
wxIMPLEMENT_DYNAMIC_CLASS(TPWzorzecLista, wxPanel);

namespace
{
namespace SZK_LOCAL
{
// Given to the controls and to Bind alike, so that the handlers hear just this tree and this list.
constexpr int kTreeId = 4;
constexpr int kListId = 5;

void Error(wxWindow* owner, const wxString& text)
{
    wxMessageBox(text, _("Błąd"), wxOK | wxICON_WARNING, owner);
}
} // namespace SZK_LOCAL
} // namespace

// Leaves the controls null, as the dynamic class macro needs a constructor without arguments;
// Create must follow.
TPWzorzecLista::TPWzorzecLista() = default;

TPWzorzecLista::TPWzorzecLista(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                               long style)
{
    Create(parent, id, pos, size, style);
}

bool TPWzorzecLista::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long)
{
    if (!wxPanel::Create(parent, id, pos, size, wxTAB_TRAVERSAL))
        return false;
    // The tree has to exist before it can be filled, and a panel that failed to be created gets no
    // controls at all.
    BuildControls();
    FillTemplateKindTree(*tree);
    return true;
}

void TPWzorzecLista::BuildControls()
{
    toolbar = new TWzorzecListaTB(this);
    auto* treeBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Filtr"));
    tree = new wxTreeCtrl(treeBox->GetStaticBox(), SZK_LOCAL::kTreeId, wxDefaultPosition, wxSize(200, -1),
                          wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxSUNKEN_BORDER);
    // Clear of the box's frame line.
    treeBox->Add(tree, 1, wxEXPAND | wxALL, 2);

    // The kind above the filter, so that the page fits beside a side menu
    // widened to its captions.
    auto* kindBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Typ wzorca"));
    auto* kindRows = new wxFlexGridSizer(2, 2, 5, 5);
    kindRows->AddGrowableCol(1);
    kindRows->Add(new wxStaticText(kindBox->GetStaticBox(), wxID_ANY, _("Typ wzorca")), 0,
                  wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT);
    // The underscores hold the place of the path until HighlightKind writes it.
    kindCaption = new wxStaticText(kindBox->GetStaticBox(), wxID_ANY, wxString('_', 46));
    kindCaption->SetForegroundColour(wxColour(204, 50, 50));
    kindCaption->SetMinSize(wxSize(300, -1));
    kindRows->Add(kindCaption, 0, wxALIGN_CENTER_VERTICAL);
    kindRows->Add(new wxStaticText(kindBox->GetStaticBox(), wxID_ANY, _("Filtr")), 0,
                  wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT);
    filterText = new wxTextCtrl(kindBox->GetStaticBox(), wxID_ANY);
    filterText->SetMinSize(wxSize(200, -1));
    kindRows->Add(filterText, 0, wxALIGN_CENTER_VERTICAL);
    kindBox->Add(kindRows, 0, wxEXPAND);

    auto* listBox = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    list = new wxXmlVirtListCtrl(listBox->GetStaticBox(), SZK_LOCAL::kListId, wxDefaultPosition,
                                 wxSize(500, 379),
                                 wxLC_REPORT | wxLC_VIRTUAL | wxLC_HRULES | wxLC_VRULES | wxLC_SINGLE_SEL);
    list->SetColumnCaptions(_("OPIS:Opis,GRUPA:Grupa,OPERATOR:Operator"));
    listBox->Add(list, 1, wxEXPAND | wxALL, 2);

    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(kindBox, 0, wxEXPAND | wxBOTTOM, 5);
    right->Add(listBox, 1, wxEXPAND);
    auto* body = new wxBoxSizer(wxHORIZONTAL);
    body->Add(treeBox, 0, wxEXPAND | wxRIGHT, 5);
    body->Add(right, 1, wxEXPAND);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(toolbar, 0, wxEXPAND);
    top->Add(body, 1, wxEXPAND | wxALL, 5);
    SetSizer(top);

    // Tree, list and tool events rise from a child to its parents, so the page can bind them all
    // on itself.
    Bind(wxEVT_TREE_ITEM_ACTIVATED, &TPWzorzecLista::OnKindActivated, this, SZK_LOCAL::kTreeId);
    // A single click on a kind lists its templates, as the double click does.
    Bind(
        wxEVT_TREE_SEL_CHANGED,
        [this](wxTreeEvent& event)
        {
            // Comparing with the current kind avoids reading the same list again. Activation has
            // no such test, so a double click on the current kind does refresh its list.
            const wxTreeItemId item = event.GetItem();
            if (item.IsOk() && item != tree->GetRootItem() && TemplateKindOf(*tree, item) != kind)
                ChooseKind(TemplateKindOf(*tree, item));
        },
        SZK_LOCAL::kTreeId);
    Bind(wxEVT_LIST_ITEM_ACTIVATED, &TPWzorzecLista::OnListActivated, this, SZK_LOCAL::kListId);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { NewTemplate(); }, TWzorzecListaTB::ToolAdd);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { EditTemplate(); }, TWzorzecListaTB::ToolEdit);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { DeleteTemplate(); }, TWzorzecListaTB::ToolDelete);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { AddBasedOn(); }, TWzorzecListaTB::ToolAddBasedOn);
    Bind(wxEVT_TOOL, &TPWzorzecLista::OnFilter, this, TWzorzecListaTB::ToolFilter);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { UpdateFromFiles(); }, TWzorzecListaTB::ToolUpdateFromFiles);
}

wxString TPWzorzecLista::GetKindCaption() const
{
    return kindCaption->GetLabel();
}

void TPWzorzecLista::OnKindActivated(wxTreeEvent&)
{
    // The root is hidden and stands for no kind, so it is passed over here as in the selection
    // handler.
    const wxTreeItemId item = tree->GetSelection();
    if (!item.IsOk() || item == tree->GetRootItem())
        return;
    ChooseKind(TemplateKindOf(*tree, item));
}

bool TPWzorzecLista::ChooseKind(int code)
{
    // Both lookups come before any member changes, so a refused code leaves the former kind, its
    // highlight and its list in place.
    const wxString key = PrintTemplateKey(code);
    const wxTreeItemId item = FindTemplateKindItem(*tree, code);
    if (key.empty() || !item.IsOk())
        return false;
    kind = code;
    kindKey = key;
    HighlightKind(item);
    list->SetColumns("OPIS,GRUPA,OPERATOR");
    list->SetColumnWidths("OPIS:300,GRUPA:100,OPERATOR:100");
    // ID_WZORZEC is named as the key column, and its value is what the edit, copy and delete
    // operations get from GetSelectedId. The true returned below says that the kind was accepted,
    // not that the engine delivered rows.
    list->LoadWithKey(FormatCommand("<WZORZEC TYP_AKCJI=\"LISTA\" NAZWA=\"%s\" STATUS=\"%d\" "
                                    "KOLEJNOSC=\"upper(w.opis)\"/>",
                                    kindKey, 1),
                      "ID_WZORZEC", true, false);
    return true;
}

void TPWzorzecLista::HighlightKind(const wxTreeItemId& item)
{
    // The mark is a background colour apart from the tree's own selection, so the old one has to
    // be wiped by hand. Wiping before painting also lets the same item be chosen twice and still
    // end up marked.
    if (highlighted.IsOk())
        tree->SetItemBackgroundColour(highlighted, wxColour("WHITE"));
    tree->SetItemBackgroundColour(item, wxColour("AQUAMARINE"));
    highlighted = item;
    kindCaption->SetLabel(TemplateKindPath(*tree, item));
    // The whole path, whenever the page is laid out again.
    kindCaption->InvalidateBestSize();
    // A path 420 pixels wide raises the minimum to 420, while one of 180 keeps it at 300, so the
    // column never gets narrower than it started.
    kindCaption->SetMinSize(wxSize(std::max(300, kindCaption->GetBestSize().x), -1));
    Layout();
}

// Gives the editor its kind and test record source before the callers run LoadAndShow on it. The
// source is an empty function until SetTestRecordSource has been called.
TFWzorzec* TPWzorzecLista::OpenEditor()
{
    auto* editor = new TFWzorzec(this);
    editor->SetKind(kind, kindCaption->GetLabel());
    editor->SetTestRecordSource(testRecord);
    return editor;
}

TFWzorzec* TPWzorzecLista::NewTemplate()
{
    // The highlighted item is valid only once ChooseKind has accepted a kind, so it tells whether
    // there is a kind to hand to the editor.
    if (!highlighted.IsOk())
    {
        SZK_LOCAL::Error(this, _("Wybierz typ wzorca"));
        return nullptr;
    }
    // Id 0 asks for a new template, which is why EditTemplate and AddBasedOn turn 0 away before
    // they make the same call.
    return OpenEditor()->LoadAndShow(0);
}

TFWzorzec* TPWzorzecLista::EditTemplate()
{
    const long id = list->GetSelectedId();
    if (id == 0)
    {
        SZK_LOCAL::Error(this, _("Wzorzec nie został wybrany"));
        return nullptr;
    }
    return OpenEditor()->LoadAndShow(id);
}

TFWzorzec* TPWzorzecLista::AddBasedOn()
{
    const long id = list->GetSelectedId();
    if (id == 0)
    {
        SZK_LOCAL::Error(this, _("Wybierz wzorzec, który ma być podstawą nowego wzorca"));
        return nullptr;
    }
    // Loads the chosen template as an edit does, but with the flag that makes it the base of a new
    // one.
    return OpenEditor()->LoadAndShow(id, true);
}

void TPWzorzecLista::OnListActivated(wxListEvent&)
{
    EditTemplate();
}

void TPWzorzecLista::DeleteTemplate()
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
    // The deletion travels as a single WZORZEC_USUN element inside a ZAPIS command. After a failed
    // write the method returns before Rerun, so the list goes on showing the template.
    TEngineQuery query;
    if (!query.ExecuteWrite("<WZORZEC TYP_AKCJI=\"ZAPIS\">" +
                                FormatCommand("<WZORZEC_USUN ID_WZORZEC=\"%ld\"/>", id) + "</WZORZEC>",
                            true, false))
        return;
    list->Rerun();
    TFWzorzec::ShowSavedInSession();
}

void TPWzorzecLista::UpdateFromFiles()
{
    // There may be no recordset before a kind has been listed; that case gets the same message as
    // an empty list.
    TEngineRecordset* rows = list->GetRecordset();
    if (!rows || rows->GetRowCount() == 0)
    {
        SZK_LOCAL::Error(this, _("Lista wzorców jest pusta"));
        return;
    }
    // The templates and the groups go in before the dialog is shown, and a failed LoadGroups
    // leaves it unshown.
    TFWzorzecWczytaj dialog(this);
    dialog.SetTemplates(*rows);
    if (dialog.LoadGroups(kindKey))
        dialog.ShowModal();
}

void TPWzorzecLista::OnFilter(wxCommandEvent&)
{
    // The page's own flag decides and not the state of the button, because a click has already
    // flipped the button when this event arrives.
    if (!filterOn)
        ApplyFilter();
    else
        ClearFilter();
}

void TPWzorzecLista::ApplyFilter()
{
    const wxString text = filterText->GetValue();
    if (text.empty())
    {
        // The click has pressed the button in, but no filter is set, so it is released again.
        toolbar->ToggleTool(TWzorzecListaTB::ToolFilter, false);
        filterText->SetFocus();
        SZK_LOCAL::Error(this, _("Wprowadź wartość filtru"));
        return;
    }
    // The text mat, for example, gives the filter OPIS:mat*.
    list->SetRowFilter(wxString::Format("%s:%s*", "OPIS", text));
    // Locked while the filter is on, so that the text shown is the one in force; ClearFilter
    // unlocks it.
    filterText->Disable();
    filterOn = true;
    // Set explicitly, since this method is public and may run without a click on the button.
    toolbar->ToggleTool(TWzorzecListaTB::ToolFilter, true);
}

// Undoes ApplyFilter but keeps the text in the box, so the same filter can be put back with one
// click.
void TPWzorzecLista::ClearFilter()
{
    filterOn = false;
    list->SetRowFilter(wxEmptyString);
    filterText->Enable();
    toolbar->ToggleTool(TWzorzecListaTB::ToolFilter, false);
}

void TPWzorzecLista::RefreshPage()
{
    // The command is empty until a kind has been listed, and then there is nothing to read again.
    if (list->GetCommand().empty())
        return;
    // A new query can move or drop rows, so the selection is remembered by id and not by position.
    // It is restored only if the query succeeded and something had been selected.
    const long selected = list->GetSelectedId();
    if (list->Requery(true, false) && selected != 0)
        list->SelectId(selected);
}

void TPWzorzecLista::SelectWord()
{
    wxMessageBox(_("Nie zaimplementowane"), wxMessageBoxCaptionStr, wxOK);
}

void TPWzorzecLista::SelectLine()
{
    wxMessageBox(_("Nie zaimplementowane"), wxMessageBoxCaptionStr, wxOK);
}
} // namespace szk
