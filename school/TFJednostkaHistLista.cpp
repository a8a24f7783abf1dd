/*
 * Lists a unit's company data records and lets the historical ones be added, changed and deleted.
 * OpenUnitHistory shows the dialog only if LoadUnit succeeded. LoadUnit first finds the unit's
 * current record and then lists the records linked to it, so currentDataId is needed both for the
 * list and for Add. Edit and Delete first pass through SelectedIsHistorical, which keeps the
 * current record out of their reach. After a successful change the list is asked for again.
 */
#include "school/TFJednostkaHistLista.h"

#include "controls/ListEditKeys.h"
#include "controls/wxXmlListCtrl.h"
#include "core/CommandText.h"
#include "core/DllCom.h"
#include "core/RecordVersionStatus.h"
#include "core/TEngineQuery.h"
#include "lists/TListaToolBar.h"
#include "school/TFJednostkaHist.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
constexpr int ListId = 7;
} // namespace

wxString UnitRecordStatusText(const wxString& column, const wxString& value)
{
    return column == "STATUS" ? VersionStatusText(value) : value;
}

TFJednostkaHistLista::TFJednostkaHistLista(wxWindow* parent, wxWindowID winid, const wxString&,
                                           const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, winid, _("Jednostka - zapisy historyczne"), pos, size, style)
{
    toolbar = new TListaToolBar(this);
    toolbar->Realize();
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _("Jednostka"));
    // 67 underscores hold room for the name, since the dialog is fitted here and the real name
    // arrives only with LoadUnit.
    unitName = new wxStaticText(box->GetStaticBox(), wxID_ANY, wxString('_', 67));
    box->Add(unitName, 0, wxALL, 5);
    list = new wxXmlListCtrl(this, ListId, wxDefaultPosition, wxDefaultSize,
                             wxLC_REPORT | wxLC_HRULES | wxLC_VRULES);
    list->SetMinSize(wxSize(640, 480));
    // With wxID_CANCEL the dialog closes by wxDialog's own handling, so no handler is bound for
    // it.
    auto* close = new wxButton(this, wxID_CANCEL, _("Zamknij"));
    auto* main = new wxFlexGridSizer(4, 1, 0, 0);
    main->AddGrowableCol(0);
    main->AddGrowableRow(2);
    main->Add(toolbar, 0, wxEXPAND);
    main->Add(box, 0, wxEXPAND | wxALL, 5);
    main->Add(list, 1, wxEXPAND);
    main->Add(close, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizerAndFit(main);
    Centre(wxBOTH);

    BindListEditActions(
        this, list, 1, 2, 3, [this] { Add(); }, [this] { Edit(); }, [this] { Delete(); });
}

bool TFJednostkaHistLista::LoadUnit(long id)
{
    unitId = id;
    TEngineQuery query;
    // The first query answers with the unit's current data; its ID_DANE is the key under which the
    // second one finds the versions.
    if (!query.Execute(FormatCommand("<KLIENT_DANE ID_KLIENT=\"%ld\"/>", id), true, false))
        return false;
    unitName->SetLabel(query.GetField("NAZWA1"));
    currentDataId = query.GetFieldLongOrZero("ID_DANE");
    list->SetCellFormatter(&UnitRecordStatusText);
    list->SetColumnCaptions(L"DATA_AKT:Data aktualności,STATUS:Zapis,SKROT:Skrót,NAZWA1:Nazwa,"
                            L"A_MIEJSCOWOSC:Miejscowość,A_ULICA:Ulica");
    list->SetColumns("DATA_AKT,STATUS,SKROT,NAZWA1,A_MIEJSCOWOSC,A_ULICA");
    // The status column's width comes from a helper and is put in front of the fixed widths.
    list->SetColumnWidths(VersionStatusColumnWidth(list) + ",NAZWA1:200,A_MIEJSCOWOSC:150,A_ULICA:150");
    // ID_DANE_FIRMA is the row key, so GetSelectedId gives the id that Edit loads and Delete
    // sends.
    return list->LoadWithKey(FormatCommand("<DANE_FIRMA_LISTA ID_DANE_HIST=\"%ld\" />", currentDataId),
                             "ID_DANE_FIRMA", true, false);
}

// Tells the two refusals apart: without a selected row it asks for one, and on the current record
// it shows the caller's own text.
bool TFJednostkaHistLista::SelectedIsHistorical(const wxString& refusal)
{
    if (list->GetSelectedIndex() < 0 || list->GetSelectedId() == 0)
    {
        wxMessageBox(_(L"Żadna linia nie została wybrana"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    if (IsHistoricalVersion(list->GetSelectedValue("STATUS")))
        return true;
    wxMessageBox(refusal, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
    return false;
}

void TFJednostkaHistLista::Add()
{
    TFJednostkaHist dialog(this);
    dialog.SetCompanyKind(7);
    // The conditions run from left to right: if the load fails the dialog is not shown, and the
    // list is read again only after a save.
    if (dialog.LoadCurrent(currentDataId) && dialog.ShowModal() == wxID_OK)
        list->Requery(true, false);
}

void TFJednostkaHistLista::Edit()
{
    if (!SelectedIsHistorical(_(L"Edycja bieżącego rekordu danych nie jest możliwa")))
        return;
    TFJednostkaHist dialog(this);
    dialog.SetCompanyKind(7);
    if (dialog.LoadHistorical(list->GetSelectedId()) && dialog.ShowModal() == wxID_OK)
        list->Requery(true, false);
}

void TFJednostkaHistLista::Delete()
{
    if (!SelectedIsHistorical(_(L"Usunięcie bieżącego rekordu danych nie jest możliwe")))
        return;
    // The question comes after the check, so the operator is not asked to confirm a deletion that
    // would then be refused.
    if (wxMessageBox(_(L"Czy usunąć wybrany zapis historyczny jednostki?"), _("Pytanie"),
                     wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    TEngineQuery query;
    // On success the list is read again so that the deleted row disappears; on failure the
    // engine's own message is shown and the list is left alone.
    if (query.ExecuteWrite(FormatCommand("<DANE_FIRMA_SKASUJ ID_DANE_FIRMA=\"%ld\"/>", list->GetSelectedId()),
                           false, false))
    {
        wxMessageBox(_(L"Dane zostały usunięte"), _("Informacja"), wxOK | wxICON_INFORMATION, this);
        list->Requery(true, false);
    }
    else
        wxMessageBox(LastEngineMessage, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
}

void OpenUnitHistory(wxWindow* parent, long unitId)
{
    TFJednostkaHistLista dialog(parent);
    if (dialog.LoadUnit(unitId))
        dialog.ShowModal();
}
} // namespace szk
