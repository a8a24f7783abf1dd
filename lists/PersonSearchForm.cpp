/*
 * Builds the controls shared by the search dialogs, turns what was typed into engine command text
 * and hands the outcome to a view or a caller. The builders give back pointers to the controls,
 * while the windows belong to their parents. At search time the command functions read those same
 * controls and return fragments for the caller to join inside its transaction; FirmListCommand
 * returns a whole one. The list choosers end in ChooseListRow, which passes out a row id.
 */
#include "lists/PersonSearchForm.h"
#include "controls/wxHtmlWin.h"
#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxXmlListCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/LoadRecruitmentLists.h"
#include "core/TOptions.h"
#include "core/TSessionOperator.h"
#include "core/TextHelpers.h"
#include "lists/MyTreeCtrl_1.h"
#include "lists/SearchResultPage.h"
#include "lists/TPWyborGrupy.h"
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

namespace szk
{
// Appends to boxes without emptying it first and sets all only when a choice has code 0; otherwise
// the caller's pointer stays as it was. The grid is laid out for at most 12 choices.
wxFlexGridSizer* AddStatusBoxes(wxStaticBoxSizer* statusBox, std::span<const StatusChoice> choices,
                                std::vector<StatusCheckBox>& boxes, wxCheckBox*& all)
{
    auto* grid = new wxFlexGridSizer(4, 3, 2, 10);
    for (const StatusChoice& s : choices)
    {
        auto* box = new wxCheckBox(statusBox->GetStaticBox(), wxID_ANY, wxGetTranslation(s.caption));
        boxes.push_back({box, s.code});
        grid->Add(box);
        if (s.code == 0)
            all = box;
    }
    statusBox->Add(grid, 0, wxALL, 5);
    return grid;
}

wxCheckBox* FindStatusBox(const std::vector<StatusCheckBox>& boxes, int code)
{
    for (const StatusCheckBox& s : boxes)
        if (s.code == code)
            return s.box;
    return nullptr;
}

void PrepareSearchShowing(wxWindow* dialog, wxWindow* surnameField, const std::vector<StatusCheckBox>& boxes,
                          wxCheckBox* all)
{
    surnameField->SetFocus();
    SetSearchAccelerator(dialog);
    if (OperatorOptions.GetFieldLong("StatusDlaWyszukiwaniaOsob") != 0)
    {
        // Needs a box of code 1 in boxes and a non-null all; with the option at 0 the ticks stay
        // as they were.
        FindStatusBox(boxes, 1)->SetValue(true);
        all->SetValue(false);
    }
}

// The grid has two columns and takes as many rows as are added; only the second column, index 1,
// stretches, so labels keep their width. Fields for the page must be created with its panel as
// parent, as the sizer only places them.
CriteriaPage AddCriteriaPage(wxNotebook* notebook, const wxString& title)
{
    auto* page = new wxPanel(notebook);
    auto* grid = new wxFlexGridSizer(2, 5, 5);
    grid->AddGrowableCol(1);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(grid, 1, wxEXPAND | wxALL, 5);
    page->SetSizer(sizer);
    notebook->AddPage(page, title);
    return {page, grid};
}

// Adds exactly two items, since the grid fills its cells in order and a lone one would shift every
// later label and field.
void AddCriterionRow(const CriteriaPage& page, const wxString& label, wxWindow* field)
{
    page.grid->Add(new wxStaticText(page.page, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT);
    page.grid->Add(field, 1, wxEXPAND);
}

wxTextCtrl* AddTextCriterion(const CriteriaPage& page, const wxString& label)
{
    return AddCriterion(page, label, new wxTextCtrl(page.page, wxID_ANY));
}

// The order of the calls sets the order of the rows and also the tab order, since each field is
// created right before it is added.
void AddPersonCriteria(const CriteriaPage& page, const wxString& peselMask, wxMaskedTextCtrl*& pesel,
                       wxTextCtrl*& surname, wxMaskedTextCtrl*& birthDate, wxMaskedTextCtrl*& admissionDate,
                       wxTextCtrl*& street, wxTextCtrl*& city)
{
    pesel = AddCriterion(page, _("Pesel"), new wxMaskedTextCtrl(page.page, wxID_ANY, peselMask));
    surname = AddTextCriterion(page, _("Nazwisko"));
    birthDate =
        AddCriterion(page, _("Data urodzenia"), new wxMaskedTextCtrl(page.page, wxID_ANY, SessionDateFormat));
    admissionDate = AddCriterion(page, _(L"Data przyjęcia"),
                                 new wxMaskedTextCtrl(page.page, wxID_ANY, SessionDateFormat));
    street = AddTextCriterion(page, _("Adres zamieszkania-Ulica"));
    city = AddTextCriterion(page, _(L"Adres zamieszkania-Miejscowość"));
}

// The combo owns each wxStringClientData and frees it with the item. RecruitmentCommand reads the
// id from there, not from the item's position, so a sorting style does no harm.
wxComboBox* AddRecruitmentCriterion(const CriteriaPage& page, long style)
{
    auto* combo = new wxComboBox(page.page, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                 nullptr, style);
    combo->SetMinSize(wxSize(200, -1));
    AddCriterionRow(page, _(L"Nabór"), combo);
    // Every period, the active ones first; each item keeps its period's id.
    for (const wxString& item : AllRecruitmentChoices())
        combo->Append(ChoiceItemText(item), new wxStringClientData(ChoiceItemIdText(item)));
    return combo;
}

void ClearSearchCriteria(std::initializer_list<wxTextCtrl*> fields, TPWyborGrupy* chooser)
{
    for (wxTextCtrl* field : fields)
        field->SetValue(wxEmptyString);
    wxTreeCtrl* tree = chooser->GetTreeCtrl();
    tree->UnselectAll();
    tree->CollapseAll();
    // CollapseAll closes the root as well, so a visible root is opened again to show its first
    // level. An empty tree has no valid root, and a hidden root must not be expanded.
    if (tree->GetRootItem().IsOk() && !tree->HasFlag(wxTR_HIDE_ROOT))
        tree->Expand(tree->GetRootItem());
}

// Builds the text by appending, so the order of the calls is the order of the elements. With Nowak
// as surname, a null pesel and an empty album it starts with NAZWISKO holding NOWAK, then INDEKS1
// with an empty value, and no PESEL between them.
wxString PersonCriteriaCommand(const PersonCriteria& c)
{
    wxString cmd;
    auto text = [&cmd](const char* format, const wxTextCtrl* field)
    {
        if (field)
            cmd += FormatCommand(format, field->GetValue());
    };
    auto entered = [&cmd](const char* format, const wxMaskedTextCtrl* field)
    {
        if (field)
            cmd += FormatCommand(format, field->GetEnteredText());
    };
    if (c.surname)
        cmd += FormatCommand("<NAZWISKO WARTOSC=\"%s\"/>", StrToUpper(c.surname->GetValue()));
    entered("<PESEL WARTOSC=\"%s\"/>", c.pesel);
    text("<INDEKS1 WARTOSC=\"%s\"/>", c.album);
    text("<INDEKS3 WARTOSC=\"%s\"/>", c.bookNumber);
    entered("<DATA1 WARTOSC=\"%s\"/>", c.admissionDate);
    entered("<DATA_URODZENIA WARTOSC=\"%s\"/>", c.birthDate);
    text("<A_ULICA WARTOSC=\"%s\"/>", c.street);
    text("<A_MIEJSCOWOSC WARTOSC=\"%s\"/>", c.city);
    text("<NAZWISKO_PANIENSKIE WARTOSC=\"%s\"/>", c.maidenName);
    text("<STAT_OPIS WARTOSC=\"%s\"/>", c.statusNote);
    text("<EMAIL WARTOSC=\"%s\"/>", c.email);
    text("<TELEFON WARTOSC=\"%s\"/>", c.phone);
    return cmd;
}

// An empty list still gives the TYPY pair with nothing inside; kinds 2 and 5 give two TYP elements
// in that order, and repeats are kept.
wxString PersonKindsCommand(const std::vector<int>& kinds)
{
    wxString cmd = "<TYPY>";
    for (int kind : kinds)
        cmd += FormatCommand("<TYP WARTOSC=\"%d\"/>", kind);
    return cmd + "</TYPY>";
}

wxString GroupCommand(long group)
{
    return group != 0 ? FormatCommand("<ID_KATEGORIA WARTOSC=\"%ld\"/>", group) : wxString();
}

wxString RecruitmentCommand(const wxComboBox* combo)
{
    const int selection = combo->GetSelection();
    // No selection, an item without string data and an id of 0 all end as period 0, which sends
    // nothing.
    const auto* id = selection == wxNOT_FOUND
                         ? nullptr
                         : dynamic_cast<wxStringClientData*>(combo->GetClientObject(selection));
    const long period = id ? StrToLong(id->GetData()) : 0;
    return period != 0 ? FormatCommand("<ID_OKRES WARTOSC=\"%ld\"/>", period) : wxString();
}

bool RunSearchIntoView(const wxString& command, wxHtmlWin* view)
{
    wxString page;
    if (!RunSearchForPage(command, page))
        return false;
    view->SetPage(page);
    return true;
}

wxStaticText* AddFirmCriteria(wxWindow* parent, wxFlexGridSizer* grid, wxTextCtrl*& shortName,
                              wxTextCtrl*& name, wxMaskedTextCtrl*& nip, wxTextCtrl*& city,
                              wxMaskedTextCtrl*& id)
{
    auto add = [&](const wxString& label, wxTextCtrl* field)
    {
        auto* text = new wxStaticText(parent, wxID_ANY, label);
        field->SetMinSize(wxSize(150, -1));
        grid->Add(text, 0, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT | wxALL, 5);
        grid->Add(field, 0, wxALL, 5);
        return text;
    };
    add(_(L"Skrót nazwy"), shortName = new wxXmlTextCtrl(parent, wxID_ANY));
    add(_("Fragment nazwy"), name = new wxXmlTextCtrl(parent, wxID_ANY));
    add(_("NIP"), nip = new wxMaskedTextCtrl(parent, wxID_ANY, "##########"));
    add(_("Miasto siedziby"), city = new wxXmlTextCtrl(parent, wxID_ANY));
    return add(_("Numer ID"), id = new wxMaskedTextCtrl(parent, wxID_ANY, "##########"));
}

// All five pointers must be set, unlike those in PersonCriteria; an empty field still sends its
// element.
wxString FirmListCommand(const wxTextCtrl* shortName, const wxTextCtrl* name, const wxMaskedTextCtrl* nip,
                         const wxTextCtrl* city, const wxMaskedTextCtrl* id)
{
    return FormatCommand("<TRANSAKCJA TYP=\"FIRMA_LISTA\"><SKROT WARTOSC=\"%s\"/><NAZWA WARTOSC=\"%s\"/>"
                         "<NIP WARTOSC=\"%s\"/><MIASTO WARTOSC=\"%s\"/><ID WARTOSC=\"%s\"/></TRANSAKCJA>",
                         shortName->GetValue(), name->GetValue(), nip->GetEnteredText(), city->GetValue(),
                         id->GetEnteredText());
}

// growingRow counts from 0: LayoutPersonSearch passes 2 for the chooser, the third item it adds,
// so putting a row above it means changing that number.
wxFlexGridSizer* NewSearchColumn(int growingRow)
{
    auto* column = new wxFlexGridSizer(1, 0, 0);
    column->AddGrowableCol(0);
    column->AddGrowableRow(growingRow);
    return column;
}

void AddButtonRow(wxWindow* parent, wxSizer* column, const wxString& okCaption, bool okByEnter)
{
    auto* ok = new wxButton(parent, wxID_OK, okCaption);
    auto* cancel = new wxButton(parent, wxID_CANCEL, _("Anuluj"));
    if (okByEnter)
        ok->SetDefault();
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(ok, 0, wxALL, 5);
    buttons->Add(cancel, 0, wxALL, 5);
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
}

void LayoutPersonSearch(wxDialog* dialog, wxSizer* statusBox, wxWindow* notebook, wxWindow* chooser)
{
    auto* column = NewSearchColumn(2);
    column->Add(statusBox, 0, wxEXPAND | wxALL, 5);
    column->Add(notebook, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    column->Add(chooser, 1, wxEXPAND | wxALL, 5);
    AddButtonRow(dialog, column, _("Wyszukaj"), true);
    dialog->SetSizer(column);
    dialog->Fit();
    dialog->Centre();
    // Kept between uses: placed again at every showing.
    dialog->Bind(wxEVT_INIT_DIALOG,
                 [dialog](wxInitDialogEvent& event)
                 {
                     // Skip lets wxDialog's own handler for this event run too, which transfers
                     // data to the controls.
                     event.Skip();
                     PlaceSearchDialog(dialog);
                 });
}

void PlaceSearchDialog(wxWindow* dialog)
{
    const int index = wxDisplay::GetFromWindow(dialog->GetParent() ? dialog->GetParent() : dialog);
    const wxRect area = wxDisplay(index == wxNOT_FOUND ? 0u : unsigned(index)).GetClientArea();
    wxSize size = dialog->GetSize();
    // Shrinks before centring, since the position depends on the final size. On a screen starting
    // at x 1920 and 1920 wide, a dialog 800 wide goes to 1920 + (1920 - 800) / 2 = 2480; one
    // taller than the area is cut to its height and starts at area.y.
    size.DecTo(area.GetSize());
    dialog->SetSize(size);
    dialog->SetPosition(wxPoint(area.x + (area.width - size.x) / 2, area.y + (area.height - size.y) / 2));
}

wxTextCtrl* AddSurnameSearch(wxWindow* parent, wxSizer* column)
{
    auto* box = new wxStaticBoxSizer(wxHORIZONTAL, parent, wxEmptyString);
    box->Add(new wxStaticText(box->GetStaticBox(), wxID_ANY, _("Nazwisko")), 0,
             wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* surname = new wxTextCtrl(box->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition,
                                   wxDefaultSize, wxTE_PROCESS_ENTER);
    surname->SetMinSize(wxSize(200, -1));
    // Enter in the surname searches, as the button beside it does.
    surname->Bind(wxEVT_TEXT_ENTER,
                  [parent](wxCommandEvent&)
                  {
                      // Sent straight to parent, where the real button's click also arrives from
                      // inside the box. The event object here is parent, not the button, so a
                      // handler has to go by the id.
                      wxCommandEvent search(wxEVT_BUTTON, kChooserSearchId);
                      search.SetEventObject(parent);
                      parent->GetEventHandler()->ProcessEvent(search);
                  });
    box->Add(surname, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    box->Add(new wxButton(box->GetStaticBox(), kChooserSearchId, _("Wyszukaj")), 0,
             wxALIGN_CENTER_VERTICAL | wxALL, 5);
    column->Add(box, 0, wxEXPAND | wxALL, 5);
    return surname;
}

wxXmlListCtrl* AddChooserList(wxWindow* parent, wxSizer* column)
{
    // Placed after the surname box this is row 1, so a column from NewSearchColumn needs
    // growingRow 1 for the list to grow.
    auto* list = new wxXmlListCtrl(parent, kChooserListId, wxDefaultPosition, wxDefaultSize,
                                   wxLC_REPORT | wxBORDER_SUNKEN);
    column->Add(list, 1, wxEXPAND | wxLEFT | wxRIGHT, 5);
    return list;
}

void ChooseListRow(wxDialog* dialog, const wxXmlListCtrl* list, long& chosenId)
{
    // Id 0 stands for no row, and chosenId then keeps its value. Otherwise it is stored before
    // EndModal, so it is ready when ShowModal returns.
    const long id = list->GetSelectedId();
    if (id == 0)
    {
        wxMessageBox(_(L"Żadna linia nie została wybrana"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, dialog);
        return;
    }
    chosenId = id;
    dialog->EndModal(wxID_OK);
}
} // namespace szk
