/*
 * Exercises the selection panels, each a caption button with a label showing the chosen item. A
 * scripted engine plays the server: a test queues the commands it expects together with their
 * answers, then sets a value or clicks the caption. A click may open a modal chooser, which a
 * function passed to wxTEST_DIALOG inspects and answers. Afterwards the test checks the label, the
 * value, the notices that reached the owner frame, and that the script was used up.
 */
#include "controls/TFXmlWybor.h"
#include "controls/TPDefRapIlosciWybor.h"
#include "controls/TPKontrahentWybor.h"
#include "controls/TPMiastoOperatoraWybor.h"
#include "controls/TPWyborOpisowy.h"
#include "controls/wxXmlListCtrl.h"
#include "core/TSessionOperator.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/ScriptedEngine.h"
#include <functional>
#include <gtest/gtest.h>
#include <vector>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/testing.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Table answer with the columns and rows given.
wxString SelectionPanelsTable(const std::vector<const char*>& columns,
                              const std::vector<std::vector<const char*>>& rows)
{
    // The counts are taken from the arguments. Names and cells are put in without escaping, so a
    // cell with an ampersand must be passed already escaped.
    wxString table = wxString::Format("<PAR ROWS=\"%zu\" COLS=\"%zu\"/><DESC>", rows.size(), columns.size());
    for (const char* c : columns)
        table += wxString::Format("<td type=\"1\">%s</td>", c);
    table += "</DESC><TABLE>";
    for (const auto& row : rows)
    {
        table += "<tr>";
        // Cells may hold Polish letters in UTF-8, so they are decoded explicitly instead of by the
        // current locale.
        for (const char* cell : row)
            table += "<td>" + wxString::FromUTF8(cell) + "</td>";
        table += "</tr>";
    }
    return OkData(table + "</TABLE>");
}

using SelectionPanelsChooser = ExpectAnswered<TFXmlWybor>;

// Members are built in the order of declaration: the scope takes the engine, so the engine must
// stand before it and outlives it.
struct SelectionPanelsTest : ::testing::Test
{
    ScriptedEngine engine;
    ScopedMainEngine scope{engine};
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "owner");
    std::vector<int> notices;
    // The session operator is global. Its id is noted here and put back in the destructor, so a
    // test that sets it does not affect the next one.
    long keptOperator = SessionOperator.id;

    SelectionPanelsTest()
    {
        // Command events travel from a child window up to its parent, so the frame hears its
        // panels. The id kept is the one the panel was created with, which tells which panel
        // spoke.
        frame->Bind(wxEVT_COMMAND_ENTER, [this](wxCommandEvent& e) { notices.push_back(e.GetId()); });
    }
    ~SelectionPanelsTest() override
    {
        SessionOperator.id = keptOperator;
        // Takes the panels created on the frame with it, which is why the tests never delete them.
        frame->Destroy();
    }
    // The event is made by hand and given straight to the button, so a disabled button does not
    // hold it back. The contractor test relies on this.
    void ClickCaption(IPanelWyboru* panel)
    {
        wxButton* button = panel->GetCaptionButton();
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->ProcessWindowEvent(click);
    }
    // GetLabelText returns the label without mnemonic markers, so an ampersand in a name reads as
    // the user sees it.
    wxString Label(IPanelWyboru* panel) { return panel->GetValueLabel()->GetLabelText(); }
};

// Captions of a chooser's column headers after "L.p.".
std::vector<wxString> SelectionPanelsHeaders(TFXmlWybor* chooser)
{
    std::vector<wxString> captions;
    for (int c = 1; c < chooser->GetList()->GetColumnCount(); ++c)
        captions.push_back(chooser->GetList()->GetColumnCaptionAt(c));
    return captions;
}

// Column widths of a chooser's shown fields.
std::vector<int> SelectionPanelsWidths(TFXmlWybor* chooser, const std::vector<const char*>& fields)
{
    std::vector<int> widths;
    for (const char* f : fields)
    {
        const int column = chooser->GetList()->FindColumn(f);
        // Zero means that the field has no column, as column 0 is taken by "L.p."; -1 then marks a
        // hidden field in the result.
        widths.push_back(column ? chooser->GetList()->GetColumnWidth(column) : -1);
    }
    return widths;
}
} // namespace

TEST_F(SelectionPanelsTest, OperatorReadAndChooser)
{
    auto* panel = new TPWyborOpisowy(frame, TWyborRodzaj::Operator, 20001);
    EXPECT_EQ(panel->GetCaptionButton()->GetLabel(), "Operator");

    // Two commands for one choice: the list fills the chooser, then the panel reads the chosen
    // operator to get the name for its label.
    engine
        .Expect("<OPERATOR_LISTA STATUS=\"1\" />",
                SelectionPanelsTable({"ID", "NAZWISKO", "IMIE", "USER_NAME"},
                                     {{"4", "Nowak", "Jan", "jnowak"}, {"9", "Łukasik", "Ewa", "ewal"}}))
        .Expect("<OPERATOR_DANE ID_OPERATOR=\"9\" />",
                OkData("<OPERATOR><NAZWISKO>Łukasik</NAZWISKO><IMIE>Ewa</IMIE></OPERATOR>"));
    wxTEST_DIALOG(ClickCaption(panel),
                  SelectionPanelsChooser(
                      [](TFXmlWybor* chooser)
                      {
                          // The widths come back in the order asked for here, not in the order of
                          // the answer's columns.
                          const std::vector<int> widths =
                              SelectionPanelsWidths(chooser, {"NAZWISKO", "IMIE", "USER_NAME", "ID"});
                          EXPECT_EQ(widths[0], 150);
                          EXPECT_EQ(widths[1], 150);
                          // 100 as set, or wider where the caption needs more.
                          const wxXmlListCtrl* list = chooser->GetList();
                          EXPECT_GE(widths[2], 100);
                          EXPECT_GT(widths[2], list->GetTextExtent(L"Nazwa użytkownika").x);
                          // The id comes with the answer but has no column in the list.
                          EXPECT_EQ(widths[3], -1);
                          EXPECT_EQ(SelectionPanelsHeaders(chooser),
                                    (std::vector<wxString>{"Nazwisko", wxString::FromUTF8("Imię"),
                                                           wxString::FromUTF8("Nazwa użytkownika")}));
                          // Rows count from 0, so this is the operator with ID 9, the id expected
                          // in the second command.
                          chooser->GetList()->SelectRow(1);
                          return wxID_OK;
                      }));
    EXPECT_TRUE(engine.ScriptDone());
    EXPECT_EQ(panel->GetValue(), 9);
    EXPECT_EQ(Label(panel), L"Łukasik Ewa");
    EXPECT_EQ(panel->GetDisplayText(), L"Łukasik Ewa");
    EXPECT_EQ(notices, std::vector<int>{20001});

    // Cancel changes nothing.
    engine.Expect("OPERATOR_LISTA", SelectionPanelsTable({"ID", "NAZWISKO", "IMIE", "USER_NAME"}, {}));
    wxTEST_DIALOG(ClickCaption(panel), SelectionPanelsChooser([](TFXmlWybor*) { return wxID_CANCEL; }));
    EXPECT_EQ(panel->GetValue(), 9);
    // Still the one notice of the first choice, so cancelling sent none.
    EXPECT_EQ(notices.size(), 1u);
}

TEST_F(SelectionPanelsTest, GoverningBodyShowsThreeNameLines)
{
    auto* panel = new TPWyborOpisowy(frame, TWyborRodzaj::Organ, 20002);
    EXPECT_EQ(panel->GetCaptionButton()->GetLabel(), "Organ");
    // The second name is an empty pair of tags and the third a self-closing one; both must read as
    // empty.
    engine.Expect("<DANE_FIRMA_DANE ID_DANE_FIRMA=\"31\"/>",
                  OkData("<FIRMA><NAZWA1>Starostwo &amp; Gmina</NAZWA1><NAZWA2></NAZWA2><NAZWA3/></FIRMA>"));
    EXPECT_TRUE(panel->SetValue(31));
    // The three names are joined with spaces even when empty, hence two spaces at the end, and
    // &amp; is back to a plain ampersand.
    EXPECT_EQ(panel->GetDisplayText(), "Starostwo & Gmina  ");
    EXPECT_EQ(Label(panel), "Starostwo & Gmina  ");

    engine
        .Expect("<DANE_FIRMA_LISTA STATUS=\"1\" TYP=\"1\"/>",
                SelectionPanelsTable({"ID_DANE_FIRMA", "SKROT", "NAZWA1", "A_MIEJSCOWOSC", "A_ULICA"},
                                     {{"31", "ST", "Starostwo", "Opole", "Piastowska"}}))
        .Expect("<DANE_FIRMA_DANE ID_DANE_FIRMA=\"31\"/>",
                OkData("<FIRMA><NAZWA1>Starostwo</NAZWA1><NAZWA2>Powiatowe</NAZWA2><NAZWA3>w "
                       "Opolu</NAZWA3></FIRMA>"));
    wxTEST_DIALOG(ClickCaption(panel),
                  SelectionPanelsChooser(
                      [](TFXmlWybor* chooser)
                      {
                          // No width is checked for this column, just that it is shown and is not
                          // the "L.p." one.
                          EXPECT_GT(chooser->GetList()->FindColumn("SKROT"), 0);
                          EXPECT_EQ(SelectionPanelsWidths(chooser, {"NAZWA1", "A_MIEJSCOWOSC", "A_ULICA"}),
                                    (std::vector<int>{200, 150, 150}));
                          // Every column whole: the window grew to them.
                          int columns = 0;
                          for (int c = 0; c < chooser->GetList()->GetColumnCount(); ++c)
                              columns += chooser->GetList()->GetColumnWidth(c);
                          EXPECT_LE(columns, chooser->GetList()->GetClientSize().GetWidth());
                          chooser->GetList()->SelectRow(0);
                          return wxID_OK;
                      }));
    EXPECT_TRUE(engine.ScriptDone());
    // The id is 31 as before, yet the label changes: choosing it again reads the record again and
    // takes the names from the new answer.
    EXPECT_EQ(Label(panel), "Starostwo Powiatowe w Opolu");
}

namespace
{
// The id comes first and the name shown to the user second.
const std::vector<const char*> SelectionPanelsCityColumns = {"ID_KATEGORIA", "NAZWA"};
}

TEST_F(SelectionPanelsTest, CitiesOfTheOperatorFallBackToMainBranches)
{
    // This id is expected as ID_ELEMENT in the first query.
    SessionOperator.id = 42;
    // The three queries are tried in this order, and an empty answer leads to the next one: the
    // operator's own cities, then the active main branches, then all main branches.
    const wxString own = "<KTG_LISTA TYP_AKCJI=\"LISTA_GALEZI\" ID_ELEMENT=\"42\" TYP=\"1\"/>";
    const wxString active = "<KTG_LISTA TYP_AKCJI=\"LISTA_KATEGORII\" ID_ELEMENT=\"0\" TYP=\"6\"/>";
    const wxString all =
        "<KATEGORIA_LISTA WYZEJ=\"0\" PRZESTRZEN=\"GRUPA\" KOLEJNOSC=\"NAZWA\" STATUS=\"1\"/>";
    // A successful answer with columns but no rows, which is not the same as an error.
    const wxString none = SelectionPanelsTable(SelectionPanelsCityColumns, {});

    {
        SCOPED_TRACE("own cities");
        auto* panel = new TPMiastoOperatoraWybor(frame, 20003);
        // Before loading, the id list reads -1 and not an empty string.
        EXPECT_EQ(panel->GetCityIdList(), "-1");
        engine.Expect(own,
                      SelectionPanelsTable(SelectionPanelsCityColumns, {{"12", "Opole"}, {"7", "Brzeg"}}));
        EXPECT_TRUE(panel->LoadCities());
        // The ids keep the order of the answer; they are not sorted.
        EXPECT_EQ(panel->GetCityIdList(), "12,7");
        EXPECT_TRUE(panel->HasCity(7));
        EXPECT_FALSE(panel->HasCity(1));
        // With two cities nothing is chosen for the user, so the value stays 0 and no notice is
        // sent.
        EXPECT_EQ(panel->GetValue(), 0);
        EXPECT_TRUE(notices.empty());
    }
    {
        SCOPED_TRACE("one active main branch, chosen at once");
        auto* panel = new TPMiastoOperatoraWybor(frame, 20004);
        // A single city is chosen without a click, so a third command reads its name and one
        // notice goes out.
        engine.Expect(own, none)
            .Expect(active, SelectionPanelsTable(SelectionPanelsCityColumns, {{"3", "Nysa"}}))
            .Expect("<KATEGORIA_DANE ID_KATEGORIA=\"3\" />",
                    OkData("<KATEGORIA><NAZWA>Nysa</NAZWA></KATEGORIA>"));
        EXPECT_TRUE(panel->LoadCities());
        EXPECT_EQ(panel->GetValue(), 3);
        EXPECT_EQ(Label(panel), "Nysa");
        // The list is shared by the blocks of this test; it holds one entry because the first
        // block sent nothing.
        EXPECT_EQ(notices, std::vector<int>{20004});
        EXPECT_EQ(panel->GetCityIdList(), "3");
    }
    {
        SCOPED_TRACE("all main branches");
        auto* panel = new TPMiastoOperatoraWybor(frame, 20005);
        engine.Expect(own, none)
            .Expect(active, none)
            .Expect(all, SelectionPanelsTable(SelectionPanelsCityColumns, {{"2", "Brzeg"}, {"3", "Nysa"}}));
        EXPECT_TRUE(panel->LoadCities());
        EXPECT_EQ(panel->GetCityIdList(), "2,3");
    }
    {
        SCOPED_TRACE("failures stop at once");
        auto* panel = new TPMiastoOperatoraWybor(frame, 20006);
        // An error ends the loading instead of leading to the next query, so no further command is
        // scripted for this call.
        engine.Expect(own, ErrAnswer("Brak"));
        wxTEST_DIALOG(EXPECT_FALSE(panel->LoadCities()), ExpectBox("Brak"));
        // Here the first two queries succeed without rows and the error comes from the last one.
        engine.Expect(own, none).Expect(active, none).Expect(all, ErrAnswer("Brak"));
        wxTEST_DIALOG(EXPECT_FALSE(panel->LoadCities()), ExpectBox("Brak"));
        // After both failures the panel is as it was before loading.
        EXPECT_EQ(panel->GetCityIdList(), "-1");
    }
    EXPECT_TRUE(engine.ScriptDone());
}

TEST_F(SelectionPanelsTest, CityChooserShowsTheKeptCities)
{
    SessionOperator.id = 42;
    auto* panel = new TPMiastoOperatoraWybor(frame, 20001);
    EXPECT_EQ(panel->GetCaptionButton()->GetLabel(), "Miasto");
    // A piece of the command is enough here, as the full text is checked in the test above.
    engine.Expect("LISTA_GALEZI",
                  SelectionPanelsTable(SelectionPanelsCityColumns, {{"12", "Opole"}, {"7", "Brzeg"}}));
    ASSERT_TRUE(panel->LoadCities());

    engine.Expect("<KATEGORIA_DANE ID_KATEGORIA=\"7\" />",
                  OkData("<KATEGORIA><NAZWA>Brzeg</NAZWA></KATEGORIA>"));
    wxTEST_DIALOG(ClickCaption(panel),
                  SelectionPanelsChooser(
                      [](TFXmlWybor* chooser)
                      {
                          EXPECT_EQ(chooser->GetList()->GetItemCount(), 2);
                          EXPECT_EQ(SelectionPanelsWidths(chooser, {"NAZWA", "ID_KATEGORIA"}),
                                    (std::vector<int>{300, -1}));
                          EXPECT_EQ(SelectionPanelsHeaders(chooser), (std::vector<wxString>{"Miasto"}));
                          // The second row is the city with id 7, which the command queued above
                          // asks for.
                          chooser->GetList()->SelectRow(1);
                          return wxID_OK;
                      }));
    // Only the read of the chosen city was sent: the list came from memory.
    EXPECT_EQ(engine.Commands().size(), 2u);
    EXPECT_EQ(panel->GetValue(), 7);
    EXPECT_EQ(panel->GetDisplayText(), "Brzeg");
    // Choosing one city does not narrow the list that was loaded.
    EXPECT_EQ(panel->GetCityIdList(), "12,7");
}

TEST_F(SelectionPanelsTest, ContractorShownByClientWithoutChooser)
{
    auto* panel = new TPKontrahentWybor(frame, 20001);
    EXPECT_EQ(panel->GetCaptionButton()->GetLabel(), "Kontrahent");
    EXPECT_FALSE(panel->GetCaptionButton()->IsEnabled());
    // Asking for the choice to be enabled must have no effect on this panel.
    panel->EnableChoice(true);
    EXPECT_FALSE(panel->GetCaptionButton()->IsEnabled());
    // The click stands outside wxTEST_DIALOG, so a chooser opened here would have no scripted
    // answer.
    ClickCaption(panel);
    EXPECT_EQ(panel->GetListCategory(), -1);

    // Two reads in a chain: the client's record gives ID_DANE 300, and that number is the company
    // asked for next.
    engine.Expect("<KLIENT_DANE ID_KLIENT=\"77\"/>", OkData("<KLIENT><ID_DANE>300</ID_DANE></KLIENT>"))
        .Expect("<DANE_FIRMA_DANE ID_DANE_FIRMA=\"300\"/>",
                OkData("<FIRMA><NAZWA1>Hurtownia</NAZWA1><NAZWA2>Papier</NAZWA2><NAZWA3>Sp. z "
                       "o.o.</NAZWA3></FIRMA>"));
    EXPECT_TRUE(panel->SetClient(77));
    // The value is the client's id 77, not the company's 300.
    EXPECT_EQ(panel->GetValue(), 77);
    EXPECT_EQ(Label(panel), "Hurtownia Papier Sp. z o.o.");

    // A failed company read keeps the previous choice.
    engine.Expect("<KLIENT_DANE ID_KLIENT=\"78\"/>", OkData("<KLIENT><ID_DANE>301</ID_DANE></KLIENT>"))
        .Expect("<DANE_FIRMA_DANE ID_DANE_FIRMA=\"301\"/>", ErrAnswer("Brak firmy"));
    // The client read succeeds and the company read fails, so the new id must not be kept before
    // both are done.
    wxTEST_DIALOG(EXPECT_FALSE(panel->SetClient(78)), ExpectBox("Brak firmy"));
    EXPECT_EQ(panel->GetValue(), 77);
    EXPECT_EQ(panel->GetDisplayText(), "Hurtownia Papier Sp. z o.o.");
    // Up to here SetClient was called twice, and neither the success nor the failure sent a
    // notice.
    EXPECT_TRUE(notices.empty());

    panel->SetLabelText("Brak & nic");
    EXPECT_EQ(Label(panel), "Brak & nic");

    // SetValue takes the names from the client's own record, so no company read follows it. Two
    // empty names again leave two spaces at the end.
    engine.Expect("<KLIENT_DANE ID_KLIENT=\"5\"/>",
                  OkData("<KLIENT><NAZWA1>Jan</NAZWA1><NAZWA2/><NAZWA3/></KLIENT>"));
    EXPECT_TRUE(panel->SetValue(5));
    EXPECT_EQ(Label(panel), "Jan  ");
    EXPECT_TRUE(engine.ScriptDone());
}

TEST_F(SelectionPanelsTest, ReportDefinitionOnlyLabelsTheName)
{
    auto* panel = new TPDefRapIlosciWybor(frame, 20001);
    EXPECT_EQ(panel->GetCaptionButton()->GetLabel(), "Definicja raportu");
    EXPECT_EQ(panel->GetCaptionButton()->GetMinSize(), wxSize(150, 25));
    EXPECT_FALSE(panel->GetCaptionButton()->IsEnabled());
    panel->EnableChoice(true);
    EXPECT_FALSE(panel->GetCaptionButton()->IsEnabled());

    engine.Expect("<PARAMETR_DANE ID_PARAMETR=\"14\" />",
                  OkData("<PARAMETR><WARTOSC_TEKST>Uczniowie wg klas</WARTOSC_TEKST></PARAMETR>"));
    EXPECT_TRUE(panel->SetValue(14));
    EXPECT_EQ(panel->GetValue(), 14);
    EXPECT_EQ(Label(panel), "Uczniowie wg klas");
    // The name goes to the label alone; the display text stays empty, unlike in the panels above.
    EXPECT_EQ(panel->GetDisplayText(), "");
    // Setting the value from code sends a notice here, while SetClient of the contractor panel
    // sends none.
    EXPECT_EQ(notices, std::vector<int>{20001});
}
