/*
 * Shows one pupil's group history and offers viewing, adding, editing and deleting its entries.
 * The opener must call SetClientId before the list is loaded, because the list command and new
 * entries take the pupil from it. Viewing, editing and deleting first move the list's recordset to
 * the selected row and read the entry from there. A successful add, edit or delete queries the
 * list again.
 */
#include "school/TFGrupyUczen.h"

#include "controls/WindowHelpers.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandText.h"
#include "core/TEngineRecordset.h"
#include "core/TRights.h"
#include "core/TSessionOperator.h"
#include "lists/TListaToolBar.h"
#include "school/TFGrupyUczenPoz.h"

#include <wx/msgdlg.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr long TFGrupyUczenAddRight = 1781;
constexpr long TFGrupyUczenEditRight = 1782;
constexpr long TFGrupyUczenDeleteRight = 1783;

// While RightsControl is off, everything is allowed and the session's rights are not asked.
bool Allowed(long right)
{
    return !RightsControl || SessionHoldsRight(right);
}
} // namespace SZK_LOCAL
} // namespace

TFGrupyUczen::TFGrupyUczen(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                           const wxSize& size, long style)
    : ILista(parent, id, title, pos, size, style)
{
    SetDefaultSize(1000, 600);
    // FindSelectedRow relies on this key: it looks up the list's selected id in the ID_OKRES
    // field.
    keyField = "ID_OKRES";
    CreateLayout();
    SetTitle(_("Historia grup"));
    // Comes after CreateLayout because it uses the toolbar and the list. The class name is spelled
    // out since a virtual call made in a constructor would not reach a derived override anyway.
    TFGrupyUczen::GetColumns();
}

void TFGrupyUczen::BuildListCommand()
{
    command = FormatCommand("<KLIENT_KTG TYP_AKCJI=\"LISTA_ROZW\" ID_KLIENT=\"%ld\"/>", clientId);
}

// Offers each changing tool by its right. Add, Edit and Delete test the same right again, so they
// hold back even when called by another way than the toolbar.
void TFGrupyUczen::GetColumns()
{
    toolbar->ShowAddTool(SZK_LOCAL::Allowed(SZK_LOCAL::TFGrupyUczenAddRight), _("Dodaj element"));
    toolbar->ShowEditTool(SZK_LOCAL::Allowed(SZK_LOCAL::TFGrupyUczenEditRight), _(L"Edytuj pozycję"));
    toolbar->ShowDeleteTool(SZK_LOCAL::Allowed(SZK_LOCAL::TFGrupyUczenDeleteRight), _(L"Usuń pozycję"));
    toolbar->ShowPreviewTool(true);
    list->noHeaderSort = true;
    list->SetColumnCaptions(L"DATA1:Data,KL_STATUS:Status,SCIEZKA:Grupa");
    list->SetColumns("DATA1,KL_STATUS,SCIEZKA");
    list->SetColumnWidths("DATA1:100,KL_STATUS:150,SCIEZKA:750");
}

// Moves the list's own recordset and returns it, so the caller does not own the pointer and should
// read the fields before any Requery.
TEngineRecordset* TFGrupyUczen::FindSelectedRow()
{
    TEngineRecordset* rows = list->GetRecordset();
    if (rows && rows->Locate("ID_OKRES", wxString::Format("%ld", list->GetSelectedId())))
        return rows;
    wxMessageBox(_(L"Błąd wyszukiwania dla listy"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
    return nullptr;
}

// Opens the same entry dialog as Edit, but read-only and with no rights check. Its result is
// ignored, as there is nothing to query again.
void TFGrupyUczen::View()
{
    TEngineRecordset* row = FindSelectedRow();
    if (!row)
        return;
    if (list->GetSelectedId() == 0)
    {
        wxMessageBox(_(L"Linia nie została wybrana"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    TFGrupyUczenPoz entry(this, wxID_ANY, wxEmptyString);
    MakeWindowReadOnly(&entry);
    if (entry.LoadEntry(*row))
        entry.ShowModal();
}

void TFGrupyUczen::Add()
{
    if (!SZK_LOCAL::Allowed(SZK_LOCAL::TFGrupyUczenAddRight))
        return;
    TFGrupyUczenPoz entry(this, wxID_ANY, wxEmptyString);
    // A new entry has no row to load from, so the pupil is handed over directly.
    entry.SetPupilId(clientId);
    if (entry.ShowModal() == wxID_OK)
        list->Requery(true, false);
}

void TFGrupyUczen::Edit()
{
    if (!SZK_LOCAL::Allowed(SZK_LOCAL::TFGrupyUczenEditRight))
        return;
    TEngineRecordset* row = FindSelectedRow();
    if (!row)
        return;
    if (list->GetSelectedId() == 0)
    {
        wxMessageBox(_(L"Linia nie została wybrana"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    TFGrupyUczenPoz entry(this, wxID_ANY, wxEmptyString);
    // The dialog is shown only if the row could be loaded, and the list is queried again only
    // after Ok.
    if (entry.LoadEntry(*row) && entry.ShowModal() == wxID_OK)
        list->Requery(true, false);
}

// The right is tested before the question, and the row is looked up only after a yes.
void TFGrupyUczen::Delete()
{
    if (!SZK_LOCAL::Allowed(SZK_LOCAL::TFGrupyUczenDeleteRight))
        return;
    if (wxMessageBox(_(L"Czy na pewno usunąć wybraną pozycję historii?"), _("Pytanie"),
                     wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    TEngineRecordset* row = FindSelectedRow();
    if (!row)
        return;
    // The entry is described by the period, pupil, group, status and date as they stand in the
    // row, not by the period id alone.
    const wxString child = FormatCommand(
        "<KLIENT_KTG AKCJA=\"USUN\" ID_OKRES=\"%s\" ID_KLIENT=\"%s\" ID_KATEGORIA=\"%s\" STATUS=\"%s\" "
        "DATA=\"%s\"/>",
        row->GetField("ID_OKRES", TFieldNameKind::Original),
        row->GetField("ID_KLIENT", TFieldNameKind::Original),
        row->GetField("ID_KATEGORIA", TFieldNameKind::Original),
        row->GetField("STATUS", TFieldNameKind::Original), row->GetField("DATA1", TFieldNameKind::Original));
    // The finished child element goes in as an XmlFragment, so that it is nested as markup inside
    // the saving command. If the write fails, the list is left as it is.
    if (query.ExecuteWrite(
            FormatCommand("<KLIENT_KTG TYP_AKCJI=\"ZAPIS\">%s</KLIENT_KTG>", XmlFragment{child}), true,
            false))
        list->Requery(true, false);
}
} // namespace szk
