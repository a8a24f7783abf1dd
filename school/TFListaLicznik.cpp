/*
 * Shows the numbering counters of one type and lets the user add, edit and delete them. The member
 * type ties the parts together: LoadList and OnTypeChanged set it, ListCommand puts it in the
 * engine command and Add hands it to a new TFLicznik. Toolbar events, list keys and row activation
 * end in Add, Edit or Delete, which requery the list only after the change went through. The
 * constructor builds the controls but gives the list no columns or command, so LoadList has to run
 * before the dialog is of use.
 */
#include "school/TFListaLicznik.h"

#include "controls/WindowHelpers.h"
#include "controls/wxXmlListCtrl.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/TEngineQuery.h"
#include "lists/ListBaseActions.h"
#include "lists/TListaToolBar.h"
#include "school/TFLicznik.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
// The event table binds by these ids, so the controls made in the constructor have to carry the
// same ones.
constexpr int TFListaLicznikFilterId = 4;
constexpr int TFListaLicznikListId = 7;
constexpr int TFListaLicznikTypeId = 100;
} // namespace

wxBEGIN_EVENT_TABLE(TFListaLicznik, wxDialog)
    EVT_MENU(ListToolAdd, TFListaLicznik::OnAdd)
    EVT_MENU(ListToolEdit, TFListaLicznik::OnEdit)
    EVT_MENU(ListToolDelete, TFListaLicznik::OnDelete)
    EVT_BUTTON(TFListaLicznikFilterId, TFListaLicznik::OnFilter)
    EVT_LIST_ITEM_ACTIVATED(TFListaLicznikListId, TFListaLicznik::OnItemActivated)
    EVT_LIST_KEY_DOWN(TFListaLicznikListId, TFListaLicznik::OnListKeyDown)
    EVT_COMBOBOX(TFListaLicznikTypeId, TFListaLicznik::OnTypeChanged)
wxEND_EVENT_TABLE()

TFListaLicznik::TFListaLicznik(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                               const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    SetTitle(_(L"Lista liczników"));
    toolbar = new TListaToolBar(this);

    auto* frame = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    wxWindow* box = frame->GetStaticBox();
    auto* rows = new wxFlexGridSizer(2, 5, 5, 5);
    // A name's place here plus one is the type number sent to the engine, so the order matters:
    // Dokument KP stands third and is type 3.
    const wxString types[] = {_(L"Zaświadczenie zwykłe"), _(L"Zaświadczenie WKU"), _("Dokument KP"),
                              _("Dokument KW")};
    rows->Add(new wxStaticText(box, wxID_ANY, _("Typ licznika")), 0, wxALIGN_CENTER_VERTICAL);
    typeBox = new wxComboBox(box, TFListaLicznikTypeId, wxEmptyString, wxDefaultPosition, wxSize(150, -1), 4,
                             types, wxCB_DROPDOWN | wxCB_READONLY);
    // At least 150 wide, and the longest type's name shown whole.
    typeBox->SetMinSize(wxSize(
        std::max(150, typeBox->GetSizeFromTextSize(WidestTextWidth(typeBox, wxArrayString(4, types))).x),
        -1));
    rows->Add(typeBox, 0, wxALIGN_CENTER_VERTICAL);
    // The grid has five columns. The caption and the type box take two, so three spacers fill up
    // the row and the filter controls start on the second one.
    for (int i = 0; i < 3; ++i)
        rows->Add(20, 20);
    const wxString criteria[] = {_("Opis"), _("Format")};
    rows->Add(new wxStaticText(box, wxID_ANY, _(L"Filtruj według")), 0, wxALIGN_CENTER_VERTICAL);
    criterionBox = new wxComboBox(box, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(150, -1), 2,
                                  criteria, wxCB_DROPDOWN | wxCB_READONLY);
    rows->Add(criterionBox, 0, wxALIGN_CENTER_VERTICAL);
    rows->Add(new wxStaticText(box, wxID_ANY, _("Filtr")), 0, wxALIGN_CENTER_VERTICAL);
    filterValue = new wxTextCtrl(box, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(150, -1));
    rows->Add(filterValue, 0, wxALIGN_CENTER_VERTICAL);
    filterButton = new wxButton(box, TFListaLicznikFilterId, _("Filtruj"));
    // OnFilter switches the button between two captions; the longer one is given here so that the
    // width can allow for both.
    FitButtonToLabels(filterButton, _(L"Zakończ filtrowanie"), 150);
    rows->Add(filterButton, 0, wxALIGN_CENTER_VERTICAL);
    frame->Add(rows, 0, wxALL, 5);

    list = new wxXmlListCtrl(this, TFListaLicznikListId, wxDefaultPosition, wxSize(640, 480),
                             wxLC_REPORT | wxLC_HRULES | wxLC_VRULES);
    list->SetMinSize(wxSize(640, 480));
    // wxDialog itself ends the dialog on wxID_CANCEL, so the event table needs no entry for this
    // button.
    closeButton = new wxButton(this, wxID_CANCEL, _("Zamknij"));

    auto* grid = new wxFlexGridSizer(4, 1, 0, 0);
    // Rows count from zero: row 2 is the list, which alone takes up extra height.
    grid->AddGrowableRow(2);
    grid->AddGrowableCol(0);
    grid->Add(toolbar, 0, wxEXPAND);
    grid->Add(frame, 0, wxEXPAND | wxALL, 5);
    grid->Add(list, 1, wxEXPAND);
    grid->Add(closeButton, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    SetSizer(grid);
    grid->Fit(this);
    Layout();
    Centre(wxBOTH);
    SetSearchAccelerator(this);
}

wxString TFListaLicznik::FormatCell(const wxString& column, const wxString& text)
{
    // OPCJE is a bit mask of which only bit 0 is shown: 3 gives 3 & 1 = 1 and so ZEROWANIE, while
    // 2 gives an empty cell. Empty text leaves options at 0 and the cell blank.
    if (column != "OPCJE")
        return text;
    long options = 0;
    text.ToLong(&options);
    return (options & 1) != 0 ? wxString("ZEROWANIE") : wxString();
}

wxString TFListaLicznik::ListCommand() const
{
    return FormatCommand("<LICZNIK TYP_AKCJI=\"LISTA\" STATUS=\"%d\" TYP=\"%d\"/>", 1, type);
}

bool TFListaLicznik::LoadList(int counterType)
{
    type = counterType == 0 ? 1 : counterType;
    // Only types 1 to 4 have an entry in the box, type 3 at index 2. Another number leaves the
    // selection as it was, yet is still queried and handed to new counters.
    if (type >= 1 && type <= 4)
        typeBox->SetSelection(type - 1);
    // Nothing runs until the command below.
    list->SetCommand(wxEmptyString);
    // The column names link the captions, the widths and the test in FormatCell, so a renamed
    // column has to change in each of them.
    list->SetColumnCaptions(L"OPIS:Opis,FORMAT:Format,WARTOSC:Bieżąca wartość,OPCJE:Opcje");
    list->SetColumns("OPIS,FORMAT,WARTOSC,OPCJE");
    list->SetColumnWidths("OPIS:200,FORMAT:150,OPCJE:150");
    list->SetCellFormatter(&TFListaLicznik::FormatCell);
    // ID_LICZNIK is not a shown column but the key of the rows; Delete sends the selected id back
    // under the same name.
    return list->LoadWithKey(ListCommand(), "ID_LICZNIK", true, false);
}

void TFListaLicznik::OnTypeChanged(wxCommandEvent&)
{
    // Reverses the step in LoadList: the third entry has index 2 and gives type 3.
    type = typeBox->GetSelection() + 1;
    // The list holds a command text of its own, so without this line the requery would fetch the
    // former type again.
    list->SetCommand(ListCommand());
    list->Requery(true, false);
}

long TFListaLicznik::SelectedCounter()
{
    const long id = list->GetSelectedId();
    if (id == 0)
        wxMessageBox(_(L"Licznik nie został wybrany"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
    return id;
}

void TFListaLicznik::Add()
{
    TFLicznik counter(this, wxID_ANY, wxEmptyString);
    // Has to come before ShowModal, since the user can save as soon as the dialog is open.
    counter.SetType(type);
    if (counter.ShowModal() == wxID_OK)
        list->Requery(true, false);
}

void TFListaLicznik::Edit()
{
    const long id = SelectedCounter();
    if (id == 0)
        return;
    TFLicznik counter(this, wxID_ANY, wxEmptyString);
    // The order matters: when the read fails, the engine's message has been shown and the dialog
    // is not opened with empty fields.
    if (counter.LoadById(id) && counter.ShowModal() == wxID_OK)
        list->Requery(true, false);
}

void TFListaLicznik::Delete()
{
    const long id = SelectedCounter();
    if (id == 0)
        return;
    if (wxMessageBox(_(L"Czy usunąć wybrany licznik?"), _("Pytanie"), wxYES_NO | wxICON_QUESTION, this) !=
        wxYES)
        return;
    TEngineQuery query;
    // After a failed delete the list is not read again and keeps its rows.
    if (query.ExecuteWrite(
            FormatCommand("<LICZNIK TYP_AKCJI=\"ZAPIS\"><LICZNIK_USUN ID_LICZNIK=\"%ld\"/></LICZNIK>", id),
            true, false))
        list->Requery(true, false);
}

void TFListaLicznik::OnFilter(wxCommandEvent&)
{
    // The button's caption is the only record of whether a filter is on. Both captions are set and
    // compared through the translation, so they have to stay different in each language.
    if (filterButton->GetLabel() != _("Filtruj"))
    {
        list->SetRowFilter(wxEmptyString);
        criterionBox->Enable();
        filterValue->Enable();
        filterButton->SetLabel(_("Filtruj"));
        return;
    }
    const wxString criterion = criterionBox->GetValue();
    if (criterion.empty())
    {
        criterionBox->SetFocus();
        wxMessageBox(_("Wybierz kryterium filtrowania"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    const wxString value = filterValue->GetValue();
    if (value.empty())
    {
        filterValue->SetFocus();
        wxMessageBox(_(L"Podaj wartość filtru"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    wxString field;
    if (criterion == _("Opis"))
        field = "OPIS";
    else if (criterion == _("Format"))
        field = "FORMAT";
    // Criterion Opis with the value Abc gives the row filter OPIS:Abc*. The box is read-only and
    // offers just the two criteria tested above, so field is set by now.
    list->SetRowFilter(wxString::Format("%s:%s*", field, value));
    filterButton->SetLabel(_(L"Zakończ filtrowanie"));
    // The inputs are locked so that they keep showing the filter in force until the button ends
    // it.
    criterionBox->Disable();
    filterValue->Disable();
}

void TFListaLicznik::OnAdd(wxCommandEvent&)
{
    Add();
}

void TFListaLicznik::OnEdit(wxCommandEvent&)
{
    Edit();
}

void TFListaLicznik::OnDelete(wxCommandEvent&)
{
    Delete();
}

void TFListaLicznik::OnItemActivated(wxListEvent&)
{
    // Activating a row does not pass through the toolbar, so the edit tool's state has to be asked
    // for here.
    if (ListBaseActions::ToolOffered(toolbar, ListToolEdit))
        Edit();
}

// Each key stands for its tool and is refused with it.
void TFListaLicznik::OnListKeyDown(wxListEvent& event)
{
    switch (event.GetKeyCode())
    {
    case WXK_RETURN:
        if (ListBaseActions::ToolOffered(toolbar, ListToolEdit))
            Edit();
        break;
    case WXK_DELETE:
        if (ListBaseActions::ToolOffered(toolbar, ListToolDelete))
            Delete();
        break;
    case WXK_INSERT:
        if (ListBaseActions::ToolOffered(toolbar, ListToolAdd))
            Add();
        break;
    default:
        // Other keys go on to the list's own handling, such as moving with the arrows. The three
        // keys above stop here even when their tool is refused.
        event.Skip();
    }
}
} // namespace szk
