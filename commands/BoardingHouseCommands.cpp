#include "commands/BoardingHouseCommands.h"
#include "core/CommandText.h"
#include "core/MainWindowHost.h"
#include "core/TEngineQuery.h"

namespace szk
{
namespace
{
// Sends the command and shows its page; an engine error leaves the page as it was.
void BoardingHouseShowPage(MainWindowHost& main, const wxString& command)
{
    TEngineQuery query;
    if (query.Execute(command, true, false))
        main.ShowHtml(query.GetText());
}

wxString BoardingHouseResidentListCommand(long elementId, const wxString& head, int listKind)
{
    return head + FormatCommand("<ID_KATEGORIA WARTOSC=\"%ld\"/>", elementId) +
           FormatCommand("<TYPY><TYP WARTOSC=\"%d\"/></TYPY>", 16) +
           FormatCommand("<STATUS WARTOSC=\"%d\"/>", 1) +
           FormatCommand("<RODZAJ_LISTY WARTOSC=\"%d\"/>", listKind) + "</TRANSAKCJA>";
}
} // namespace

void ShowAccommodationElementHistory(MainWindowHost& main, long elementId)
{
    BoardingHouseShowPage(
        main,
        FormatCommand("<HISTORIA_HLISTA TABELA=\"GRUPA\" ID_ELEMENT=\"%ld\" NR_SZABLONU=\"3\"/>", elementId));
}

void ShowResidentHistory(MainWindowHost& main, long residentId)
{
    BoardingHouseShowPage(
        main, FormatCommand("<HISTORIA_HLISTA TABELA=\"KLIENT\" ID_ELEMENT=\"%ld\"/>", residentId));
}

void ShowResidentStatusHistory(MainWindowHost& main, long residentId)
{
    BoardingHouseShowPage(
        main, FormatCommand(
                  "<HISTORIA_HLISTA_DATA TABELA=\"KLIENT\" ID_ELEMENT=\"%ld\" TYP=\"Status\" STATUS=\"%d\"/>",
                  residentId, 1));
}

void ShowElementResidentList(MainWindowHost& main, long elementId, int listKind)
{
    const wxString head =
        FormatCommand("<TRANSAKCJA TYP=\"MIESZKANIEC_LISTA\" GEN_ETAPAMI=\"%d\" RODZAJ_LISTY=\"%d\">",
                      listKind == 5 ? 1 : 0, listKind);
    BoardingHouseShowPage(main, BoardingHouseResidentListCommand(elementId, head, listKind));
}

void ShowElementResidentPrintList(MainWindowHost& main, long elementId)
{
    BoardingHouseShowPage(
        main, BoardingHouseResidentListCommand(elementId, "<TRANSAKCJA TYP=\"MIESZKANIEC_LISTA\">", 6));
}

} // namespace szk
