/*
 * Lists wards by surname and leaves the chosen one's id in selectedId. Search builds the command
 * and loads the answer into the list; OK and the activation of a row both go through Choose, so
 * the two ways of choosing cannot drift apart. A new search can be made at any time while the
 * dialog is open.
 */
#include "lists/TFWybWychowanekPelny.h"
#include "controls/wxXmlListCtrl.h"
#include "core/CommandText.h"
#include "core/TextHelpers.h"
#include "lists/PersonSearchForm.h"
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace szk
{
wxBEGIN_EVENT_TABLE(TFWybWychowanekPelny, wxDialog)
    EVT_BUTTON(kChooserSearchId, TFWybWychowanekPelny::OnSearch)
    EVT_BUTTON(wxID_OK, TFWybWychowanekPelny::OnChoose)
    EVT_LIST_ITEM_ACTIVATED(kChooserListId, TFWybWychowanekPelny::OnItemActivated)
wxEND_EVENT_TABLE()

TFWybWychowanekPelny::TFWybWychowanekPelny(wxWindow* parent, wxWindowID id, const wxString& title,
                                           const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    surnameField = AddSurnameSearch(this, column);
    list = AddChooserList(this, column);
    // This minimum is what Fit below works from; without it the dialog would shrink around a small
    // list.
    list->SetMinSize(wxSize(600, 400));
    list->SetColumnCaptions(L"NAZWISKO:Nazwisko,IMIE:Imię,PESEL:PESEL,A_KOD:Kod pocztowy,"
                            L"A_MIEJSCOWOSC:Miejscowość,A_ULICA:Ulica,A_NR_DOMU:Nr domu");
    list->SetColumns("NAZWISKO,IMIE,PESEL,A_KOD,A_MIEJSCOWOSC,A_ULICA,A_NR_DOMU");
    // Each search's cells shown whole (a PESEL, a long surname).
    list->KeepColumnsWideAsCells(FromDIP(kChooserColumnMost));
    AddButtonRow(this, column, _("Ok"));
    SetTitle(_(L"Wybór wychowanka"));
    SetSizer(column);
    Fit();
    Centre();
}

bool TFWybWychowanekPelny::Search()
{
    // The arguments follow the order of the placeholders: list kind 3, surname, type 10, status 1.
    // The surname goes out in capitals, so "Nowak" is sent as "NOWAK".
    const wxString command = FormatCommand("<TRANSAKCJA TYP=\"STUDENT_LISTA\" RODZAJ_LISTY=\"%d\">"
                                           "<NAZWISKO WARTOSC=\"%s\"/><TYPY><TYP WARTOSC=\"%d\"/></TYPY>"
                                           "<STATUS WARTOSC=\"%d\"/></TRANSAKCJA>",
                                           3, StrToUpper(surnameField->GetValue()), 10, 1);
    // ID_KLIENT is the row key; it is not a displayed column.
    return list->LoadWithKey(command, "ID_KLIENT", true, false);
}

void TFWybWychowanekPelny::OnSearch(wxCommandEvent&)
{
    Search();
}

void TFWybWychowanekPelny::Choose()
{
    ChooseListRow(this, list, selectedId);
}

void TFWybWychowanekPelny::OnChoose(wxCommandEvent&)
{
    Choose();
}

void TFWybWychowanekPelny::OnItemActivated(wxListEvent&)
{
    Choose();
}
} // namespace szk
