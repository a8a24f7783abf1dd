/*
 * Lists the mappings of cost centres to groups and runs their adding, editing and deleting. The
 * edit dialog does not exist until AfterRequery has made it, and Add and Edit do nothing before
 * that. A saved or deleted record makes the list requery.
 */
#include "people/TFStanowiskoKosztoweLista.h"

#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandText.h"
#include "core/TRights.h"
#include "lists/TListaToolBar.h"
#include "people/TFStanowiskoKosztowe.h"

#include <wx/msgdlg.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Must equal the TYP the edit dialog writes, or the list would miss the records saved there.
constexpr int CostCentre = 1;
// The teachers' staff-data import, whose settings these are.
constexpr long StaffImportRight = 96;
} // namespace SZK_LOCAL
} // namespace

TFStanowiskoKosztoweLista::TFStanowiskoKosztoweLista(wxWindow* parent, wxWindowID id, const wxString& title,
                                                     const wxPoint& pos, const wxSize& size, long style)
    : ILista(parent, id, title, pos, size, style)
{
    keyField = "ID_TEKST_ID";
    SetDefaultSize(800, 600);
    CreateLayout();
    // Comes after CreateLayout, because it uses the toolbar and the list. The class is named since
    // a virtual call in a constructor would not reach a derived override anyway.
    TFStanowiskoKosztoweLista::GetColumns();
}

void TFStanowiskoKosztoweLista::BuildListCommand()
{
    command = FormatCommand("<TEKST_ID TYP_AKCJI=\"LISTA\" TYP=\"%d\" />", SZK_LOCAL::CostCentre);
}

// Replaces the dialog with a new one and loads its group tree, so a pointer from GetEditDialog
// must not be kept across a requery. Destroy puts off the deletion of a top-level window until
// idle time, so the old dialog is not freed in the middle of its own event handling.
bool TFStanowiskoKosztoweLista::AfterRequery()
{
    if (editDialog)
        editDialog->Destroy();
    editDialog = new TFStanowiskoKosztowe(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                          wxDEFAULT_DIALOG_STYLE);
    editDialog->ReloadGroups();
    return true;
}

void TFStanowiskoKosztoweLista::GetColumns()
{
    const bool may = OperatorMayUse(SZK_LOCAL::StaffImportRight);
    toolbar->ShowAddTool(may, _("Dodaj"));
    toolbar->ShowEditTool(may, _("Edytuj"));
    toolbar->ShowDeleteTool(may, _(L"Usuń"));
    list->SetColumns("TEKST,SCIEZKA");
    list->SetColumnWidths("TEKST:350,SCIEZKA:400");
    list->SetColumnCaptions("TEKST:STANOWISKO_KOSZTOWE");
}

// The right is checked here too and not only by hiding the tool, so the method holds however it is
// called. Load(0) prepares an empty record.
void TFStanowiskoKosztoweLista::Add()
{
    if (!editDialog || !OperatorMayUse(SZK_LOCAL::StaffImportRight))
        return;
    editDialog->Load(0);
    if (editDialog->ShowModal() == wxID_OK)
        list->Requery(true, false);
}

void TFStanowiskoKosztoweLista::Edit()
{
    if (!editDialog || !OperatorMayUse(SZK_LOCAL::StaffImportRight))
        return;
    // The dialog opens only if the record could be read; otherwise the fields could show another
    // record's data.
    if (editDialog->Load(list->GetSelectedId()) && editDialog->ShowModal() == wxID_OK)
        list->Requery(true, false);
}

void TFStanowiskoKosztoweLista::Delete()
{
    if (!OperatorMayUse(SZK_LOCAL::StaffImportRight))
        return;
    if (wxMessageBox(_(L"Czy usunąć wybrane przypisanie stanowiska kosztowego do grupy?"), _("Pytanie"),
                     wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    // The list is read again only after a successful write, so a refused deletion leaves it as it
    // was.
    if (query.ExecuteWrite(
            FormatCommand("<TEKST_ID TYP_AKCJI=\"USUN\" ID_TEKST_ID=\"%ld\"/>", list->GetSelectedId())))
        list->Requery(true, false);
}
} // namespace szk
