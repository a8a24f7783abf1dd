// The chain of a client's personal-data records against a scripted engine:
// historical versions shown "H" and deletable, the current record "B" and
// refused.
#include "controls/wxXmlVirtListCtrl.h"
#include "forms/TFDaneHistLista.h"
#include "lists/TListaToolBarBase.h"
#include "tests/support/ScriptedEngine.h"
#include <gtest/gtest.h>
#include <wx/testing.h>

using namespace szk;
using namespace szk::test;

namespace
{
// The answer to both reads of the chain, before and after the deletion. Row 40 has STATUS 1 and
// becomes the current record in the list, row 41 has STATUS -1 and becomes the historical one. The
// test selects its rows in this order, so swapping them would swap the refusal and the deletion.
const wxString kPersonDataChain = OkData(
    "<PAR ROWS=\"2\" COLS=\"7\"/><DESC><td type=\"3\">ID_OSOBA</td><td type=\"1\">DATA_AKT</td>"
    "<td type=\"3\">STATUS</td><td type=\"1\">NAZWISKO</td><td type=\"1\">IMIE</td><td "
    "type=\"1\">A_MIEJSCOWOSC</td>"
    "<td type=\"1\">A_ULICA</td></DESC><TABLE>"
    "<tr><td>40</td><td>2024-09-01</td><td>1</td><td>Nowak</td><td>Ewa</td><td>Krakow</td><td>Dluga</td></tr>"
    "<tr><td>41</td><td>2020-01-10</td><td>-1</td><td>Kowalska</td><td>Ewa</td><td>Tarnow</td><td></td></"
    "tr></TABLE>");

// wxWidgets reports a toolbar click as a menu event with the tool's id, so this takes the same
// path as the button.
void PersonDataHistoryTool(wxDialog& dialog, int id)
{
    wxCommandEvent click(wxEVT_MENU, id);
    dialog.ProcessWindowEvent(click);
}
} // namespace

TEST(PersonDataHistoryTest, OnlyHistoricalVersionsAreDeleted)
{
    ScriptedEngine engine;
    ScopedMainEngine scope{engine};
    // The client's id is not the chain's id: the first answer turns client 5 into data record 40,
    // and the list is then asked for with 40.
    engine.Expect("<KLIENT_DANE ID_KLIENT=\"5\"", OkData("<KLIENT><ID_DANE>40</ID_DANE></KLIENT>"))
        .Expect("<OSOBA_LISTA ID_OSOBA_HIST=\"40\"", kPersonDataChain);
    TFDaneHistLista list(nullptr);
    ASSERT_TRUE(list.LoadList(5));
    EXPECT_EQ(list.GetChainId(), 40);
    wxXmlVirtListCtrl* rows = list.GetList();
    ASSERT_EQ(rows->GetItemCount(), 2);
    const int status = rows->FindColumn("STATUS");
    EXPECT_EQ(rows->GetCellText(0, status), L"Bieżący");
    EXPECT_EQ(rows->GetCellText(1, status), "Historyczny");

    // No engine command is scripted for this attempt, as the refusal has to come before anything
    // is sent.
    rows->SelectRow(0);
    wxTEST_DIALOG(PersonDataHistoryTool(list, ListToolDelete),
                  ExpectBox(L"Usunięcie bieżącego rekordu danych nie jest możliwe"));
    rows->SelectRow(1);
    // The deletion is followed by a fresh read of the chain, so two commands are scripted. They
    // are added only now, after the refused attempt, and ScriptDone at the end shows that both
    // were used.
    engine.Expect("<OSOBA_SKASUJ ID_OSOBA=\"41\"/>", OkAnswer()).Expect("<OSOBA_LISTA", kPersonDataChain);
    wxTEST_DIALOG(PersonDataHistoryTool(list, ListToolDelete),
                  ExpectBox(L"Czy usunąć wybrany rekord danych?", wxString(), wxID_YES),
                  ExpectBox(L"Dane zostały usunięte"));
    EXPECT_TRUE(engine.ScriptDone());
}
