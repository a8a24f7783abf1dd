/*
 * Turns an element's or resident's id into an engine command and shows the answer as a page, or
 * opens a modal dialog for that id. The page functions pass through BoardingHouseShowPage, so a
 * failed command leaves the old page in place. Both resident lists also share
 * BoardingHouseResidentListCommand for the body of their transaction. The dialogs are local
 * objects, so nothing is kept between calls.
 */
#include "commands/BoardingHouseCommands.h"
#include "core/CategoryLists.h"
#include "core/CommandText.h"
#include "core/HtmlPageHost.h"
#include "core/TEngineQuery.h"
#include "core/TSessionOperator.h"
#include "core/TextHelpers.h"
#include "school/TFZakwKategoria.h"
#include "school/TFZakwPrzyjecieKandydatow.h"
#include "school/TFZakwRapHistZmian.h"
#include "school/TFZakwZmStatus.h"
#include <wx/msgdlg.h>

namespace szk
{
namespace
{
// Sends the command and shows its page; an engine error leaves the page as it was.
void BoardingHouseShowPage(HtmlPageHost& main, const wxString& command)
{
    TEngineQuery query;
    if (query.Execute(command, true, false))
        main.ShowHtml(query.GetText());
}

// The head must hold an opened TRANSAKCJA element that is not closed, because the closing tag is
// appended here after the shared filters.
wxString BoardingHouseResidentListCommand(long elementId, const wxString& head, int listKind)
{
    return head + FormatCommand("<ID_KATEGORIA WARTOSC=\"%ld\"/>", elementId) +
           FormatCommand("<TYPY><TYP WARTOSC=\"%d\"/></TYPY>", 16) +
           FormatCommand("<STATUS WARTOSC=\"%d\"/>", 1) +
           FormatCommand("<RODZAJ_LISTY WARTOSC=\"%d\"/>", listKind) + "</TRANSAKCJA>";
}
} // namespace

void ShowAccommodationElementPage(HtmlPageHost& main, long elementId)
{
    BoardingHouseShowPage(
        main, FormatCommand("<KATEGORIA_HDANE ID_KATEGORIA=\"%ld\" NR_SZABLONU=\"2\"/>", elementId));
}

void ShowAccommodationElementHistory(HtmlPageHost& main, long elementId)
{
    BoardingHouseShowPage(
        main,
        FormatCommand("<HISTORIA_HLISTA TABELA=\"GRUPA\" ID_ELEMENT=\"%ld\" NR_SZABLONU=\"3\"/>", elementId));
}

void ShowResidentHistory(HtmlPageHost& main, long residentId)
{
    BoardingHouseShowPage(
        main, FormatCommand("<HISTORIA_HLISTA TABELA=\"KLIENT\" ID_ELEMENT=\"%ld\"/>", residentId));
}

void ShowResidentStatusHistory(HtmlPageHost& main, long residentId)
{
    BoardingHouseShowPage(
        main, FormatCommand(
                  "<HISTORIA_HLISTA_DATA TABELA=\"KLIENT\" ID_ELEMENT=\"%ld\" TYP=\"Status\" STATUS=\"%d\"/>",
                  residentId, 1));
}

void ShowElementResidentList(HtmlPageHost& main, long elementId, int listKind)
{
    // The kind goes into the head and again into the body; GEN_ETAPAMI is 1 for kind 5 alone. Kind
    // 2 thus gives GEN_ETAPAMI="0" RODZAJ_LISTY="2".
    const wxString head =
        FormatCommand("<TRANSAKCJA TYP=\"MIESZKANIEC_LISTA\" GEN_ETAPAMI=\"%d\" RODZAJ_LISTY=\"%d\">",
                      listKind == 5 ? 1 : 0, listKind);
    BoardingHouseShowPage(main, BoardingHouseResidentListCommand(elementId, head, listKind));
}

void ShowElementResidentPrintList(HtmlPageHost& main, long elementId)
{
    // This head carries no attributes, so kind 6 reaches the engine just through the RODZAJ_LISTY
    // element of the body.
    BoardingHouseShowPage(
        main, BoardingHouseResidentListCommand(elementId, "<TRANSAKCJA TYP=\"MIESZKANIEC_LISTA\">", 6));
}

void EditAccommodationElement(HtmlPageHost& main, long elementId)
{
    const wxString served = SessionOperator.accommodationHandled;
    // An empty list means no restriction. With "12,15", element 15 goes on to the dialog, while
    // element 20 stops at the warning before anything is loaded.
    if (!served.empty() && !CommaListContains(served, wxString::Format("%ld", elementId)))
    {
        wxMessageBox(_(L"Brak praw do edycji poza zakresem obsługiwanych miesc zakwaterowania"), _(L"Błąd"),
                     wxOK | wxICON_WARNING, main.GetHostWindow());
        return;
    }
    TFZakwKategoria dialog(main.GetHostWindow());
    if (!dialog.Load(elementId))
        return;
    if (dialog.ShowModal() == wxID_OK)
    {
        // Reached after OK only; a cancelled dialog leaves both the list's state and the shown
        // page as they were.
        AccommodationList.MarkOutOfDate();
        ShowAccommodationElementPage(main, elementId);
    }
}

void ChangeElementResidentsStatus(HtmlPageHost& main, long elementId)
{
    TFZakwZmStatus dialog(main.GetHostWindow(), wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                          wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX);
    // The element has to be set before ShowModal, which returns only once the window is closed.
    // The page is not reloaded afterwards.
    dialog.SetElement(elementId);
    dialog.ShowModal();
}

void AdmitElementCandidates(HtmlPageHost& main, long elementId)
{
    TFZakwPrzyjecieKandydatow dialog(main.GetHostWindow());
    dialog.SetElementMode();
    dialog.SetElement(elementId);
    dialog.ShowModal();
}

void ShowElementChangesReport(HtmlPageHost& main, long elementId, long operatorId)
{
    TFZakwRapHistZmian dialog(main.GetHostWindow());
    // With 0 no place is preset and the choice is left to the window; the operator is passed on
    // even when it is 0.
    if (elementId != 0)
        dialog.SetPlace(elementId, false);
    dialog.SetEnteredBy(operatorId);
    if (dialog.ShowModal() == wxID_OK)
        main.ShowHtml(dialog.GetHtml());
}
} // namespace szk
