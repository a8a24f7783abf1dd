// The residents' history-of-changes report: the command for a day or a range,
// the ticked kinds of operation and the element, the date check, the place
// chooser, and a run against the real engine.
#include "controls/SessionDatePicker.h"
#include "core/EngineExecute.h"
#include "core/TSessionOperator.h"
#include "lists/TWyborZakwStruktura.h"
#include "school/TFZakwRapHistZmian.h"
#include "tests/support/GroupThroughDialog.h"
#include "tests/support/PersonThroughCommand.h"
#include "tests/support/RealEngine.h"
#include "tests/support/Screenshot.h"
#include "tests/support/ScriptedEngine.h"
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <vector>
#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Contains tags, so the scripted answers wrap it in CDATA to have it read as text and not as part
// of the answer's XML.
const wxString kReportPage = L"<html><body>Historia operacji: Nowak Ewa</body></html>";

// Sets the session's date format for as long as the object lives. The member's initializer copies
// the old format before the constructor's body replaces it. Objects may be nested, as the inner
// one is destroyed first and gives back the outer one's format.
struct ReportSession
{
    wxString dateFormat = SessionDateFormat;
    explicit ReportSession(const wxString& format) { SessionDateFormat = format; }
    ~ReportSession() { SessionDateFormat = dateFormat; }
};

// Records the end code instead of leaving a modal loop.
class RecordedReport : public TFZakwRapHistZmian
{
public:
    RecordedReport() : TFZakwRapHistZmian(nullptr) {}
    // The report is not shown modally in these tests, so ending a modal loop is replaced by noting
    // the code. While ended is 0, the window counts as still open.
    void EndModal(int code) override { ended = code; }
    // Delivers a button click to the dialog by id, without a visible window or mouse.
    void Press(int id)
    {
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(this);
        ProcessWindowEvent(click);
    }
    // Sets both pickers without any check; an end before the start is refused later, when the
    // report is run.
    void SetDates(const wxDateTime& start, const wxDateTime& end)
    {
        GetStartPicker()->SetValue(start);
        GetEndPicker()->SetValue(end);
    }
    int ended = 0;
};

// Fixed days keep the expected commands independent of the day the test runs.
wxDateTime Dec(int day)
{
    return wxDateTime(day, wxDateTime::Dec, 2026);
}

// The order of the members matters: scope refers to engine and must be destroyed before it.
struct ResidentsChangesReportTest : ::testing::Test
{
    ReportSession session{"dd-mm-yyyy"};
    ScriptedEngine engine;
    ScopedMainEngine scope{engine};
};
} // namespace

// Checks the state of a new window and then runs it untouched, which gives the command for the
// default choices.
TEST_F(ResidentsChangesReportTest, StartsEmptyWithTodayAndTheFiveKinds)
{
    RecordedReport report;
    EXPECT_EQ(report.GetTitle(), "Historia zmian");
    EXPECT_TRUE(report.GetStartPicker()->GetValue().IsSameDate(wxDateTime::Today()));
    EXPECT_TRUE(report.GetEndPicker()->GetValue().IsSameDate(wxDateTime::Today()));
    wxCheckListBox* kinds = report.GetOperationList();
    // Fatal, because the items are read by index below.
    ASSERT_EQ(kinds->GetCount(), 5u);
    EXPECT_EQ(kinds->GetString(0), L"Przyjęcie - status początkowy: AKTYWNY");
    EXPECT_EQ(kinds->GetString(4), L"Zmiana statusu: KANDYDAT ZREZYGNOWAŁ");
    // The path can be changed through the button but not typed into the field.
    EXPECT_FALSE(report.GetPlaceText()->IsEnabled());
    EXPECT_TRUE(report.GetPlaceButton()->IsEnabled());
    EXPECT_EQ(report.GetElementId(), 0);
    EXPECT_EQ(report.GetEnteredBy(), 0);
    if (const char* path = std::getenv("SZK_SCREENSHOT"))
    {
        report.Show();
        SaveWindowScreenshot(&report, path);
        report.Hide();
    }

    // Both pickers at today: one day, every element, every operator.
    engine.Expect("HISTORIA_HLISTA_KLIENT", OkData("<![CDATA[" + kReportPage + "]]>"));
    report.Press(wxID_OK);
    EXPECT_EQ(report.ended, wxID_OK);
    ASSERT_EQ(engine.Commands().size(), 1u);
    // Equal start and end dates give the single attribute DATA_WPISU in place of a range. Element
    // 0 and operator 0 set no limit, and with nothing ticked OPISY is left empty.
    EXPECT_EQ(engine.Commands().back(),
              "<HISTORIA_HLISTA_KLIENT TABELA=\"KLIENT\" DATA_WPISU=\"" +
                  wxDateTime::Today().Format("%d-%m-%Y") +
                  "\" ID_KATEGORIA=\"0\" WPISAL=\"0\" ><OPISY></OPISY><TYPY><TYP ID=\"16\"/></TYPY>"
                  "</HISTORIA_HLISTA_KLIENT>");
    EXPECT_EQ(report.GetHtml(), kReportPage);
    EXPECT_TRUE(engine.Requests().back().Contains("<@_CMD>")) << "runs in the background";
}

// Runs one report window through several settings and compares the complete command for each.
TEST_F(ResidentsChangesReportTest, CommandForTheDatesKindsElementAndOperator)
{
    RecordedReport report;
    engine.Expect("<KATEGORIA_DANE ID_KATEGORIA=\"40\"/>", OkData(L"<SCIEZKA>Bursa / Pokój 1</SCIEZKA>"));
    // The element's path is read at once, so its answer is queued first. With false as the second
    // argument the place is fixed and its button disabled; the test with element 77 passes true
    // and the button stays enabled.
    report.SetPlace(40, false);
    EXPECT_EQ(report.GetPlaceText()->GetValue(), L"Bursa / Pokój 1");
    EXPECT_FALSE(report.GetPlaceButton()->IsEnabled());

    const wxString tail = "<TYPY><TYP ID=\"16\"/></TYPY></HISTORIA_HLISTA_KLIENT>";
    // The cases share one window, so ticks stay from one to the next. "every kind" leaves all five
    // ticked, and the last case clears them before expecting an empty OPISY. A new or moved case
    // has to allow for this.
    const struct
    {
        const char* name;
        wxDateTime start, end;
        std::function<void(RecordedReport&)> set;
        wxString head, descriptions;
    } cases[] = {
        {"one day", Dec(13), Dec(13), [](RecordedReport&) {},
         "DATA_WPISU=\"13-12-2026\" ID_KATEGORIA=\"40\" WPISAL=\"0\" >", "<OPISY></OPISY>"},
        {"two days", Dec(12), Dec(13), [](RecordedReport&) {},
         "ZAKRES_DAT_OD=\"12-12-2026\" ZAKRES_DAT_DO=\"13-12-2026\" ID_KATEGORIA=\"40\" WPISAL=\"0\" >",
         "<OPISY></OPISY>"},
        {"two kinds in list order", Dec(1), Dec(13),
         [](RecordedReport& r)
         {
             // Item 3 is ticked before item 2, yet the command must name item 2 first: the order
             // comes from the list and not from the clicks.
             r.GetOperationList()->Check(3);
             r.GetOperationList()->Check(2);
         },
         "ZAKRES_DAT_OD=\"01-12-2026\" ZAKRES_DAT_DO=\"13-12-2026\" ID_KATEGORIA=\"40\" WPISAL=\"0\" >",
         L"<OPISY><OPIS WARTOSC=\"Zmiana statusu: SKREŚLONY\" /><OPIS WARTOSC=\"Zmiana statusu: KANDYDAT\" "
         L"/></OPISY>"},
        {"every kind", Dec(13), Dec(13), [](RecordedReport& r) { r.Press(TFZakwRapHistZmian::ID_CHECK_ALL); },
         "DATA_WPISU=\"13-12-2026\" ID_KATEGORIA=\"40\" WPISAL=\"0\" >",
         L"<OPISY><OPIS WARTOSC=\"Przyjęcie - status początkowy: AKTYWNY\" /><OPIS WARTOSC=\"Zmiana statusu: "
         L"AKTYWNY\" /><OPIS WARTOSC=\"Zmiana statusu: SKREŚLONY\" /><OPIS WARTOSC=\"Zmiana statusu: "
         L"KANDYDAT\" /><OPIS WARTOSC=\"Zmiana statusu: KANDYDAT ZREZYGNOWAŁ\" /></OPISY>"},
        {"unticked again, one operator", Dec(13), Dec(13),
         [](RecordedReport& r)
         {
             r.Press(TFZakwRapHistZmian::ID_UNCHECK_ALL);
             r.SetEnteredBy(5);
         },
         "DATA_WPISU=\"13-12-2026\" ID_KATEGORIA=\"40\" WPISAL=\"5\" >", "<OPISY></OPISY>"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Reset so that the OK of the case before cannot pass for this one's.
        report.ended = 0;
        report.SetDates(c.start, c.end);
        c.set(report);
        // Each page contains the case's name, so the check of GetHtml below proves that this run's
        // answer replaced the previous one.
        engine.Expect("HISTORIA_HLISTA_KLIENT", OkData("<![CDATA[<p>" + wxString(c.name) + "</p>]]>"));
        report.Press(wxID_OK);
        EXPECT_EQ(report.ended, wxID_OK);
        EXPECT_EQ(engine.Commands().back(),
                  "<HISTORIA_HLISTA_KLIENT TABELA=\"KLIENT\" " + c.head + c.descriptions + tail);
        EXPECT_EQ(report.GetHtml(), "<p>" + wxString(c.name) + "</p>");
    }
    EXPECT_TRUE(engine.ScriptDone());
}

// The fixture's day-first format is replaced for this test alone. BuildCommand is asked directly,
// so nothing is sent and no answer is scripted. The 31st also shows day and month in their right
// places.
TEST_F(ResidentsChangesReportTest, DatesInTheOtherFormat)
{
    ReportSession iso("yyyy-mm-dd");
    RecordedReport report;
    report.SetDates(Dec(1), Dec(31));
    EXPECT_TRUE(report.BuildCommand().Contains("ZAKRES_DAT_OD=\"2026-12-01\" ZAKRES_DAT_DO=\"2026-12-31\""));
}

// Three failures on one window: dates in the wrong order, an error from the engine, and a place
// that cannot be read.
TEST_F(ResidentsChangesReportTest, RefusesAStartAfterTheEndAndKeepsTheWindowOnErrors)
{
    RecordedReport report;
    report.SetDates(Dec(14), Dec(13));
    wxTEST_DIALOG(report.Press(wxID_OK),
                  ExpectBox(L"Data końcowa musi być późniejsza lub taka sama jak data początkowa", L"Błąd"));
    // Still 0: the window stays open so the dates can be corrected, and the check comes before any
    // command is sent.
    EXPECT_EQ(report.ended, 0);
    EXPECT_TRUE(engine.Commands().empty());

    // An engine error keeps the window open with nothing kept.
    report.SetDates(Dec(13), Dec(14));
    engine.Expect("HISTORIA_HLISTA_KLIENT", ErrAnswer("Niepoprawna data"));
    wxTEST_DIALOG(report.Press(wxID_OK), ExpectBox("Niepoprawna data", L"Błąd"));
    EXPECT_EQ(report.ended, 0);
    EXPECT_EQ(report.GetHtml(), "");

    // A failed place read keeps the element all the same.
    report.GetPlaceText()->SetValue("Bursa");
    engine.Expect("KATEGORIA_DANE", ErrAnswer("Brak elementu"));
    wxTEST_DIALOG(report.SetPlace(77, true), ExpectBox("Brak elementu", L"Błąd"));
    EXPECT_EQ(report.GetPlaceText()->GetValue(), "Bursa");
    // The number is kept although its path is unknown, and the command built below still uses 77.
    EXPECT_EQ(report.GetElementId(), 77);
    EXPECT_TRUE(report.GetPlaceButton()->IsEnabled());
    EXPECT_TRUE(report.BuildCommand().Contains("ID_KATEGORIA=\"77\""));
}

namespace
{
// The picker "Miejsce" opens, cancelled after its mode is noted.
class ExpectAccommodationPicker : public wxExpectModalBase<TWyborZakwStruktura, ExpectAccommodationPicker>
{
public:
    explicit ExpectAccommodationPicker(TGroupSelectionMode& mode) : mode(mode) {}

protected:
    // Runs in place of the modal picker: it notes the selection mode while the picker exists and
    // then answers Cancel.
    int OnInvoked(TWyborZakwStruktura* picker) const override
    {
        mode = picker->GetSelectionMode();
        return wxID_CANCEL;
    }

private:
    // A reference, so that the const OnInvoked can write to it and the value reaches the test's
    // own variable.
    TGroupSelectionMode& mode;
};
} // namespace

// Presses the place button and cancels the picker that opens, so the mode is checked and the
// report must stay without an element.
TEST_F(ResidentsChangesReportTest, PlaceIsChosenFromTheAccommodationTree)
{
    RecordedReport report;
    // Every command gets the same empty table, since the content of the tree does not matter here.
    engine.SetResponder([](const wxString&)
                        { return OkData("<PAR ROWS=\"0\" COLS=\"0\"/><TABLE></TABLE>"); });
    // Starts with a value other than the expected one, so Any can only have come from the picker.
    TGroupSelectionMode mode = TGroupSelectionMode::Leaf;
    wxTEST_DIALOG(report.Press(TFZakwRapHistZmian::ID_PLACE), ExpectAccommodationPicker(mode));
    EXPECT_EQ(mode, TGroupSelectionMode::Any) << "any element but the root";
    EXPECT_EQ(report.GetElementId(), 0);
    EXPECT_EQ(report.GetPlaceText()->GetValue(), "");
    // The test frees the shared picker itself, while the scripted engine is still in place.
    delete AccommodationPickerInstance();
}

// ---------------------------------------------------------------- real engine

namespace
{
// Fills a real database with residents of two houses, a pupil and history entries, so that each
// entry the report must leave out differs from the wanted ones in one respect.
class ResidentsChangesReportRealEngineTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        // An early return here leaves savedFormat empty, and TearDown relies on that.
        if (IsSkipped() || HasFatalFailure())
            return;
        savedFormat = SessionDateFormat;
        SessionDateFormat = "yyyy-mm-dd";
        const std::string today = wxDateTime::Today().Format("%Y-%m-%d").utf8_string();
        // The house Bursa with its room and the house Internat, as the
        // accommodation tree adds them; a school group. A struck-off
        // resident of the room, a pupil, a resident of the other house, saved
        // by their record windows.
        house = AddAccommodationPlace(0, wxString::FromUTF8("Bursa"));
        // The room lies under the house, so a report on the house has to include the places below
        // it to find the entries.
        const long room = AddAccommodationPlace(house, wxString::FromUTF8("Pokój 1")),
                   other = AddAccommodationPlace(0, wxString::FromUTF8("Internat"));
        const long group = AddGroupThroughDialog(1, "Technikum");
        ASSERT_GT(group, 0);
        const long ewa = AddPersonThroughCommand("MIESZKANIEC", "Nowak", "Ewa",
                                                 wxString::Format("STATUS=\"4\" ID_KATEGORIA=\"%ld\"", room));
        const long jan =
            AddPersonThroughCommand("UCZEN", wxString::FromUTF8("Zając"), "Jan",
                                    wxString::Format("TYP=\"3\" STATUS=\"1\" ID_KATEGORIA=\"%ld\"", group));
        const long adam = AddPersonThroughCommand(
            "MIESZKANIEC", "Kos", "Adam", wxString::Format("STATUS=\"1\" ID_KATEGORIA=\"%ld\"", other));
        ASSERT_GT(adam, 0);
        // Their entries at chosen moments of today and of a past day, which
        // the engine's own writes (stamped now) cannot make: written straight.
        const auto entry = [&today](long client, long category, const std::string& moment, const char* what)
        {
            return "('KLIENT', " + std::to_string(client) + ", " + std::to_string(category) + ", '" +
                   (moment.size() > 8 ? moment : today + " " + moment) + "', 1, '" + what + "')";
        };
        const std::string sql =
            "INSERT INTO HISTORIA (TABELA, ID_ELEMENT, ID_KATEGORIA, DATA_WPISU, WPISAL, OPIS) "
            "VALUES " +
            entry(ewa, room, "10:15:00", "Zmiana statusu: SKREŚLONY") + ", " +
            entry(ewa, room, "09:00:00", "Zmiana danych") + ", " +
            entry(ewa, room, "2020-01-10 09:00:00", "Zmiana statusu: KANDYDAT") + ", " +
            entry(jan, room, "11:00:00", "Zmiana statusu: SKREŚLONY") + ", " +
            entry(adam, other, "12:00:00", "Zmiana statusu: SKREŚLONY");
        Sql(sql.c_str());
    }

    void TearDown() override
    {
        // An empty value means that SetUp stopped before saving the format, and writing it back
        // would blank the session's own.
        if (!savedFormat.empty())
            SessionDateFormat = savedFormat;
        RealEngineTest::TearDown();
    }

    wxString savedFormat;
    long house = 0;
};
} // namespace

// Runs the report twice on the same house: first for today with nothing ticked, then for a long
// range with two kinds ticked.
TEST_F(ResidentsChangesReportRealEngineTest, TodaysChangesOfTheHousesResidents)
{
    RecordedReport report;
    report.SetPlace(house, false);
    EXPECT_TRUE(report.GetPlaceText()->GetValue().Contains("Bursa"));

    // Every kind of today's entries of the house's residents, rooms included.
    ASSERT_TRUE(report.RunReport());
    wxString page = report.GetHtml();
    EXPECT_TRUE(page.Contains(L"Zmiana statusu: SKREŚLONY")) << page;
    EXPECT_TRUE(page.Contains("Zmiana danych")) << page;
    EXPECT_TRUE(page.Contains("Nowak Ewa")) << page;
    EXPECT_FALSE(page.Contains(L"Zając")) << "a pupil is not a resident";
    EXPECT_FALSE(page.Contains("Kos Adam")) << "another house";
    EXPECT_FALSE(page.Contains("KANDYDAT")) << "another day";

    // Only the ticked kind, over a range that takes in the older entry.
    report.GetOperationList()->Check(2);
    report.GetOperationList()->Check(3);
    // The end stays at today, so the range reaches from 1 January 2020 and takes in the entry of
    // 10 January 2020.
    report.GetStartPicker()->SetValue(wxDateTime(1, wxDateTime::Jan, 2020));
    ASSERT_TRUE(report.RunReport());
    page = report.GetHtml();
    EXPECT_TRUE(page.Contains(L"Zmiana statusu: SKREŚLONY")) << page;
    EXPECT_TRUE(page.Contains("Zmiana statusu: KANDYDAT")) << page;
    // This entry was on the first page and its day is still in range, so the ticked kinds are what
    // removes it.
    EXPECT_FALSE(page.Contains("Zmiana danych")) << page;
}
