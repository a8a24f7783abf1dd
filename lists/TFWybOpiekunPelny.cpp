/*
 * Lists guardians by surname and keeps the id of the chosen one. Search loads the answer straight
 * into the list control, keyed by client id, and may be run again with another surname. The OK
 * button and the activation of a row both end in Choose, which works on the list's current row and
 * on selectedId, 0 until then.
 */
#include "lists/TFWybOpiekunPelny.h"
#include "controls/wxXmlListCtrl.h"
#include "core/CommandText.h"
#include "lists/PersonSearchForm.h"
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace szk
{
wxBEGIN_EVENT_TABLE(TFWybOpiekunPelny, wxDialog)
    EVT_BUTTON(kChooserSearchId, TFWybOpiekunPelny::OnSearch)
    EVT_BUTTON(wxID_OK, TFWybOpiekunPelny::OnChoose)
    EVT_LIST_ITEM_ACTIVATED(kChooserListId, TFWybOpiekunPelny::OnItemActivated)
wxEND_EVENT_TABLE()

TFWybOpiekunPelny::TFWybOpiekunPelny(wxWindow* parent, wxWindowID id, const wxString& title,
                                     const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, wxSize(600, 477), style)
{
    auto* column = NewSearchColumn(1);
    surnameField = AddSurnameSearch(this, column);
    list = AddChooserList(this, column);
    list->SetColumnCaptions(L"NAZWISKO:Nazwisko,IMIE:Imię,PESEL:PESEL,A_KOD:Kod pocztowy,"
                            L"A_MIEJSCOWOSC:Miejscowość,A_ULICA:Ulica,A_NR_DOMU:Nr domu");
    list->SetColumns("NAZWISKO,IMIE,PESEL,A_KOD,A_MIEJSCOWOSC,A_ULICA,A_NR_DOMU");
    // Each search's cells shown whole (a PESEL, a long surname).
    list->KeepColumnsWideAsCells(FromDIP(kChooserColumnMost));
    AddButtonRow(this, column, _("Ok"));
    SetTitle(_(L"Wybór opiekuna"));
    SetSizer(column);
    // The dialog opens at a fixed 600 x 477, so Layout spreads the controls over that size; Fit
    // would shrink or stretch it.
    Layout();
    Centre();
}

bool TFWybOpiekunPelny::Search()
{
    // Only the surname varies: STATUS is sent as 1 and RODZAJ_LISTY as 3. ID_KLIENT is named as
    // the row key because it is not among the displayed columns.
    return list->LoadWithKey(FormatCommand("<TRANSAKCJA TYP=\"OPIEKUN_LISTA\" NAZWISKO=\"%s\" STATUS=\"%d\" "
                                           "RODZAJ_LISTY=\"%d\"/>",
                                           surnameField->GetValue(), 1, 3),
                             "ID_KLIENT", true, false);
}

void TFWybOpiekunPelny::OnSearch(wxCommandEvent&)
{
    Search();
}

void TFWybOpiekunPelny::Choose()
{
    ChooseListRow(this, list, selectedId);
}

void TFWybOpiekunPelny::OnChoose(wxCommandEvent&)
{
    Choose();
}

void TFWybOpiekunPelny::OnItemActivated(wxListEvent&)
{
    Choose();
}
} // namespace szk
