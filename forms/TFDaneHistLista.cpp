/*
 * Lists every version of one person's data and lets the historical ones be added, corrected or
 * deleted. LoadList turns a client id into the chain id, which the list command and new versions
 * are then built on, so it has to come before the other actions. Edit and Delete first pass the
 * same check that the selected row is historical, and a successful change rereads the list.
 */
#include "forms/TFDaneHistLista.h"

#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandText.h"
#include "core/DllCom.h"
#include "core/RecordVersionStatus.h"
#include "core/TEngineQuery.h"
#include "core/TextHelpers.h"
#include "forms/TFDaneHist.h"
#include "lists/TListaToolBar.h"

#include <wx/msgdlg.h>

namespace szk
{
TFDaneHistLista::TFDaneHistLista(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                 const wxSize& size, long style)
    : ILista(parent, id, title, pos, size, style), versionAhead(this, [this] { return new TFDaneHist(this); })
{
    SetDefaultSize(700, 520);
    keyField = "ID_OSOBA";
    CreateLayout();
    SetTitle(_("Zapisy historyczne"));
    // Virtual calls made in a constructor do not reach a derived class, and the qualified name
    // makes plain which version runs.
    TFDaneHistLista::GetColumns();
}

wxString TFDaneHistLista::FormatCell(const wxString& field, const wxString& value)
{
    return field == "STATUS" ? VersionStatusText(value) : value;
}

bool TFDaneHistLista::LoadList(long clientId)
{
    TEngineQuery client;
    // When the client cannot be read, chainId keeps its former value and the list is not queried.
    if (!client.Execute(FormatCommand("<KLIENT_DANE ID_KLIENT=\"%ld\" />", clientId)))
        return false;
    chainId = client.GetFieldLongOrZero("ID_DANE");
    // Set before the query so that the rows are shown with the status text from the start.
    list->SetCellFormatter(&TFDaneHistLista::FormatCell);
    return Requery();
}

void TFDaneHistLista::BuildListCommand()
{
    command = FormatCommand("<OSOBA_LISTA ID_OSOBA_HIST=\"%ld\" />", chainId);
}

void TFDaneHistLista::GetColumns()
{
    toolbar->ShowAddTool(true, _("Dodaj element"));
    toolbar->ShowEditTool(true, _(L"Edytuj pozycję"));
    toolbar->ShowDeleteTool(true, _(L"Usuń pozycję"));
    // Captions are paired with fields by name, while the order on screen is that of SetColumns
    // below; a new column needs an entry in both.
    list->SetColumnCaptions(L"DATA_AKT:Data aktualności,STATUS:Zapis,NAZWISKO:Nazwisko,IMIE:Imię,"
                            L"A_MIEJSCOWOSC:Miejscowość,A_ULICA:Ulica");
    list->SetColumns("DATA_AKT,STATUS,NAZWISKO,IMIE,A_MIEJSCOWOSC,A_ULICA");
    // The leading part comes from VersionStatusColumnWidth, so the comma that opens the fixed part
    // has to stay.
    list->SetColumnWidths(VersionStatusColumnWidth(list) +
                          ",NAZWISKO:150,IMIE:150,A_MIEJSCOWOSC:150,A_ULICA:150");
}

bool TFDaneHistLista::SelectedIsHistorical(const wxString& refusal)
{
    if (IsHistoricalVersion(list->GetSelectedValue("STATUS")))
        return true;
    wxMessageBox(refusal, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
    return false;
}

void TFDaneHistLista::Add()
{
    const auto dialog = versionAhead.Take<TFDaneHist>();
    dialog->InitNew(chainId); // shown also when the read failed: the panel stays empty
    // The list is reread only after OK, as a cancelled dialog has written nothing.
    if (dialog->ShowModal() == wxID_OK)
        list->Requery(true, false);
}

void TFDaneHistLista::Edit()
{
    if (!SelectedIsHistorical(_(L"Edycja bieżącego rekordu danych nie jest możliwa")))
        return;
    const auto dialog = versionAhead.Take<TFDaneHist>();
    // Unlike in Add, a failed read shows no dialog, so an empty panel cannot be saved over an
    // existing version. The load also has to come first because ShowModal takes the loaded values
    // as unchanged input.
    if (dialog->LoadRecord(list->GetSelectedId()) && dialog->ShowModal() == wxID_OK)
        list->Requery(true, false);
}

void TFDaneHistLista::Delete()
{
    // The status is checked before the question, so the user is not asked to confirm a deletion
    // that would be refused.
    if (!SelectedIsHistorical(_(L"Usunięcie bieżącego rekordu danych nie jest możliwe")))
        return;
    if (wxMessageBox(_(L"Czy usunąć wybrany rekord danych?"), _("Pytanie"), wxYES_NO | wxICON_QUESTION,
                     this) != wxYES)
        return;
    // On refusal the engine's message is shown and the list stays as it is; it is reread only
    // after a deletion that succeeded.
    if (!query.ExecuteWrite(FormatCommand("<OSOBA_SKASUJ ID_OSOBA=\"%ld\"/>", list->GetSelectedId()), false))
    {
        wxMessageBox(LastEngineMessage, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    wxMessageBox(_(L"Dane zostały usunięte"), _("Informacja"), wxOK | wxICON_INFORMATION, this);
    list->Requery(true, false);
}
} // namespace szk
