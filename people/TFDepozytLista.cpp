/*
 * Lists one person's deposited documents and carries out their acceptance, change, removal and
 * release. SetPerson has to come first, because the list command, new deposits and releases use
 * the id it keeps. The rights for these four actions decide which tools are shown and are tested
 * again when an action runs. Printing shares a flag between two methods: CheckSelection notes
 * whether the row was released, and BuildPrintCommand picks the receipt by it.
 */
#include "people/TFDepozytLista.h"

#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandText.h"
#include "core/TEngineRecordset.h"
#include "core/TRights.h"
#include "core/TSessionOperator.h"
#include "core/TextHelpers.h"
#include "forms/DepositPrintouts.h"
#include "forms/TFDepozyt.h"
#include "lists/TListaToolBar.h"

#include <wx/msgdlg.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Sent as TYP in every POLACZENIE command built here, so listing, removal, release and printing
// address the same kind of link.
constexpr int DepositLink = 3;
constexpr long AddRight = 1746;
constexpr long EditRight = 1747;
constexpr long DeleteRight = 1748;
constexpr long ReleaseRight = 1749;
// Equal to the right's number but used as a toolbar id: the constructor binds it to
// ReleaseDocument and GetColumns shows the tool under it.
constexpr int ReleaseTool = 1749;

} // namespace SZK_LOCAL
} // namespace

TFDepozytLista::TFDepozytLista(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                               const wxSize& size, long style)
    : ILista(parent, id, title, pos, size, style)
{
    keyField = "ID_POLACZENIE";
    CreateLayout();
    SetTitle(_("Deponowane dokumenty"));
    // Uses the toolbar and the list, so the layout is created first.
    TFDepozytLista::GetColumns();
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { ReleaseDocument(); }, SZK_LOCAL::ReleaseTool);
}

bool TFDepozytLista::SetPerson(long clientId)
{
    personId = clientId;
    return Requery();
}

void TFDepozytLista::BuildListCommand()
{
    command = FormatCommand("<POLACZENIE TYP_AKCJI=\"LISTA\" TYP=\"%d\" ID_ELEMENT1=\"%ld\" STATUS=\"%d\"/>",
                            SZK_LOCAL::DepositLink, personId, 1);
}

void TFDepozytLista::GetColumns()
{
    toolbar->ShowAddTool(OperatorMayUse(SZK_LOCAL::AddRight), _("Dodaj element"));
    toolbar->ShowEditTool(OperatorMayUse(SZK_LOCAL::EditRight), _(L"Edytuj pozycję"));
    toolbar->ShowDeleteTool(OperatorMayUse(SZK_LOCAL::DeleteRight), _(L"Usuń pozycję"));
    toolbar->ShowTool(OperatorMayUse(SZK_LOCAL::ReleaseRight), SZK_LOCAL::ReleaseTool, "pics\\up.png",
                      _("Wydanie dokumentu"));
    toolbar->ShowPrintTool(true);
    list->SetColumnCaptions(L"DOKUMENT:Dokument,DATA_PRZYJECIA:Data przyjęcia,DATA_WYDANIA:Data wydania");
    list->SetColumns("DOKUMENT,DATA_PRZYJECIA,DATA_WYDANIA");
    list->SetColumnWidths("DOKUMENT:250,DATA_PRZYJECIA:100,DATA_WYDANIA:100");
}

void TFDepozytLista::Add()
{
    if (!OperatorMayUse(SZK_LOCAL::AddRight))
        return;
    TFDepozyt deposit(this);
    deposit.SetPersonId(personId);
    if (deposit.ShowModal() != wxID_OK)
        return;
    list->Requery(true, false);
    // The entry dialog is still in scope, so the id of the record it saved can be read for the
    // receipt.
    PrintDepositDocument(this, deposit.GetRecordId());
}

void TFDepozytLista::Edit()
{
    if (!OperatorMayUse(SZK_LOCAL::EditRight))
        return;
    TFDepozyt deposit(this);
    if (deposit.Load(list->GetSelectedId()) && deposit.ShowModal() == wxID_OK)
        list->Requery(true, false);
}

void TFDepozytLista::Delete()
{
    if (!OperatorMayUse(SZK_LOCAL::DeleteRight))
        return;
    if (wxMessageBox(_(L"Czy usunąć dane wybranego deponowanego dokumentu?"), _("Pytanie"),
                     wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    if (query.ExecuteWrite(FormatCommand("<POLACZENIE TYP_AKCJI=\"USUN\" TYP=\"%d\" ID_POLACZENIE=\"%ld\"/>",
                                         SZK_LOCAL::DepositLink, list->GetSelectedId())))
        list->Requery(true, false);
}

void TFDepozytLista::ReleaseDocument()
{
    if (!OperatorMayUse(SZK_LOCAL::ReleaseRight))
        return;
    // Kept in a local because the list is reloaded before printing, and the receipt must belong to
    // the document chosen at the start.
    const long id = list->GetSelectedId();
    if (id == 0)
    {
        wxMessageBox(_(L"Żadna linia nie została wybrana"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    // The row as the list last loaded it.
    TEngineRecordset* rows = list->GetRecordset();
    // Locate also moves the recordset to the row, from which the release date and ID_ELEMENT2 are
    // read below.
    if (!rows || !rows->Locate("ID_POLACZENIE", wxString::Format("%ld", id)))
        return;
    // A filled release date means the document has already gone back, so the operator is told
    // before any question is asked.
    if (!rows->GetField("DATA_WYDANIA", TFieldNameKind::Original).empty())
    {
        wxMessageBox(_(L"Dokument był już wydany"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    // The edit command names both ends of the link, so this value is taken from the row and sent
    // back beside the person's id.
    const long type = StrToLongOrZero(rows->GetField("ID_ELEMENT2", TFieldNameKind::Original));
    if (wxMessageBox(_(L"Czy potwierdzasz wydanie wybranego deponowanego dokumentu?"), _("Pytanie"),
                     wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    // WYDANIE set to 1 makes this edit a release. When the write fails, the list is not reloaded
    // and no receipt is printed.
    if (!query.ExecuteWrite(FormatCommand("<POLACZENIE TYP_AKCJI=\"EDYTUJ\" TYP=\"%d\" WYDANIE=\"1\" "
                                          "ID_ELEMENT1=\"%ld\" ID_ELEMENT2=\"%ld\" ID_POLACZENIE=\"%ld\"/>",
                                          SZK_LOCAL::DepositLink, personId, type, id)))
        return;
    list->Requery(true, false);
    PrintDepositDocument(this, id);
}

bool TFDepozytLista::CheckSelection()
{
    const long id = list->GetSelectedId();
    TEngineRecordset* rows = list->GetRecordset();
    // The id alone is not enough: the row must also be found in the loaded data, since its date is
    // read next.
    if (id == 0 || !rows || !rows->Locate("ID_POLACZENIE", wxString::Format("%ld", id)))
    {
        wxMessageBox(_(L"Żadna pozycja nie została wybrana"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    // An empty date selects the acceptance receipt, a filled one the release receipt.
    selectedReleased = !rows->GetField("DATA_WYDANIA", TFieldNameKind::Original).empty();
    return true;
}

// Relies on CheckSelection having run for the same selection; until then the flag is false and
// would pick the acceptance receipt.
void TFDepozytLista::BuildPrintCommand()
{
    command =
        FormatCommand("<POLACZENIE TYP=\"%d\" TYP_AKCJI=\"WYDRUK\" ID_POLACZENIE=\"%ld\" WZORZEC=\"%s\" />",
                      SZK_LOCAL::DepositLink, list->GetSelectedId(),
                      selectedReleased ? "dok_depozyt_wydanie.html" : "dok_depozyt_przyjecie.html");
}
} // namespace szk
