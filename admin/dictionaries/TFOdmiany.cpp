/*
 * Lists the saved declensions and opens TFOdmiana to add or edit one. LoadList sets the columns
 * and then asks for the rows. The filter works on the list control through SetRowFilter, with the
 * filtered flag telling ToggleFilter which way to switch. After a successful add, edit or deletion
 * the list is read again.
 */
#include "admin/dictionaries/TFOdmiany.h"

#include "admin/dictionaries/TFOdmiana.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandText.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr int FilterButtonId = 4;
} // namespace SZK_LOCAL
} // namespace

TFOdmiany::TFOdmiany(wxWindow* parent) : ILista(parent, wxID_ANY, wxEmptyString)
{
    SetDefaultSize(640, 480);
    CreateLayout();
    SetTitle(_("Lista zapisanych odmian wyrazów"));

    // The filter row stands between the toolbar and the list.
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, _("Filtr")), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    filterField = new wxTextCtrl(this, wxID_ANY);
    filterField->SetMinSize(wxSize(150, -1));
    row->Add(filterField, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    filterButton = new wxButton(this, SZK_LOCAL::FilterButtonId, _("Filtruj"));
    filterButton->SetMinSize(wxSize(150, -1));
    row->Add(filterButton, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    // The cast relies on CreateLayout having set a wxFlexGridSizer with the list in row 1.
    // Inserting the filter row moves the list to row 2, so the growing row has to move with it, or
    // the filter row would take the spare height.
    auto* grid = static_cast<wxFlexGridSizer*>(GetSizer());
    grid->RemoveGrowableRow(1);
    grid->SetRows(4);
    grid->Insert(1, row, 0, wxEXPAND);
    grid->AddGrowableRow(2);
    Layout();
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { ToggleFilter(); }, SZK_LOCAL::FilterButtonId);
    list->SetFocus();
}

void TFOdmiany::BuildListCommand()
{
    command = FormatCommand("<ODMIANA TYP_AKCJI=\"LISTA\" TYP=\"%d\" STATUS=\"%d\"/>", 0, 1);
}

void TFOdmiany::GetColumns()
{
    list->SetColumns("MIANOWNIK,DOPELNIACZ,CELOWNIK,BIERNIK,NARZEDNIK,MIEJSCOWNIK");
    list->SetColumnWidths("MIANOWNIK:150");
    // The captions are translated as one string, so a translation must keep the field names,
    // colons and commas as they are.
    list->SetColumnCaptions(_(L"MIANOWNIK:Mianownik,DOPELNIACZ:Dopełniacz,CELOWNIK:Celownik,BIERNIK:Biernik,"
                              L"NARZEDNIK:Narzędnik,MIEJSCOWNIK:Miejscownik"));
}

bool TFOdmiany::LoadList()
{
    GetColumns();
    return Requery();
}

void TFOdmiany::ToggleFilter()
{
    if (filtered)
    {
        list->SetRowFilter(wxEmptyString);
        filterField->Enable();
        filterButton->SetLabel(_("Filtruj"));
        filtered = false;
        return;
    }
    // An empty text would leave the bare pattern "*", which selects nothing in particular.
    if (filterField->GetValue().empty())
    {
        filterField->SetFocus();
        wxMessageBox(_("Podaj wartość filtru"), _("Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    // Typing "kot" gives "MIANOWNIK:kot*". The box is then locked, so the text shown stays the
    // filter in force until it is ended.
    list->SetRowFilter("MIANOWNIK:" + filterField->GetValue() + "*");
    filterField->Disable();
    filterButton->SetLabel(_("Zakończ filtrowanie"));
    filtered = true;
}

void TFOdmiany::Add()
{
    TFOdmiana entry(this);
    if (entry.ShowModal() == wxID_OK)
        list->Requery(true, false);
}

void TFOdmiany::Edit()
{
    TFOdmiana entry(this);
    // A failed read skips ShowModal, so no half-filled dialog appears.
    if (entry.LoadWord(list->GetSelectedText("MIANOWNIK")) && entry.ShowModal() == wxID_OK)
        list->Requery(true, false);
}

void TFOdmiany::Delete()
{
    if (wxMessageBox(_("Czy usunąć wybraną odmianę?"), _("Pytanie"), wxYES_NO | wxICON_QUESTION, this) !=
        wxYES)
        return;
    // The nominative is the record's key, so it alone names the row to delete.
    const wxString remove =
        FormatCommand("<ODMIANA TYP_AKCJI=\"ZAPIS\" ><ODMIANA_USUN MIANOWNIK=\"%s\"/></ODMIANA>",
                      list->GetSelectedText("MIANOWNIK"));
    if (query.ExecuteWrite(remove))
        list->Requery(true, false);
}
} // namespace szk
