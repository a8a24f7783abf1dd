// The enrolment panels against a scripted engine: what a group change sets,
// the checks before a save in their order, the head counts, the attribute
// text and the planned-end and status commands.
#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxXmlMaskedTextCtrl.h"
#include "core/CategoryLists.h"
#include "core/LoadRecruitmentLists.h"
#include "core/TOptions.h"
#include "core/TSessionOperator.h"
#include "forms/TPStudent.h"
#include "forms/TPUczenZawod.h"
#include "forms/TPWychowanek.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/ScriptedEngine.h"
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/testing.h>

using namespace szk;
using namespace szk::test;

namespace
{
// What the scripted engine knows of one group. A limit of 0 means no limit, and Answer then gives
// no limit holder either.
struct Group
{
    const char* path;
    const char* symbol;
    long limit;
};

// Runs the panels without a database: Answer plays the engine from the members below, which a test
// changes before the call that should read them. SetUp fixes the global session values the panels
// use, and TearDown puts them back.
class EnrolmentPanelTest : public ::testing::Test
{
protected:
    // The globals are copied before they are changed. The booking date 2024-09-02 is the limit for
    // the admission dates in the tests, and intake period 3 is the one new records carry.
    void SetUp() override
    {
        savedFormat = SessionDateFormat;
        savedBooking = BookingDate;
        savedChoices = ActiveRecruitmentChoices;
        savedCurrent = CurrentRecruitmentPeriodId;
        SessionDateFormat = "yyyy-mm-dd";
        BookingDate = "2024-09-02";
        ActiveRecruitmentChoices.Clear();
        // An entry holds the period id, a dollar sign and the text to show: the panel displays
        // "Nabór 2024" and sends ID_OKRES 3.
        ActiveRecruitmentChoices.Add("3$Nabór 2024");
        ActiveRecruitmentChoices.Add("0$");
        CurrentRecruitmentPeriodId = 3;
        Options("");
        // No group tree of an earlier test names the schools here.
        GroupList.MarkOutOfDate();
        frame = new wxFrame(nullptr, wxID_ANY, "panele");
        // Set before a test makes its panel, so that requests sent while the panel is built are
        // answered too.
        engine.SetResponder([this](const wxString& request) { return Answer(request); });
    }
    void TearDown() override
    {
        SessionDateFormat = savedFormat;
        BookingDate = savedBooking;
        ActiveRecruitmentChoices = savedChoices;
        CurrentRecruitmentPeriodId = savedCurrent;
        SystemOptions.LoadFromText("<OPCJE></OPCJE>");
        frame->Destroy();
        // A top-level window is deleted only in idle time after Destroy, so idle processing is run
        // here to keep the frame from outliving the test.
        wxTheApp->ProcessIdle();
    }

    // Takes flag names separated by commas and loads them as options set to 1. DataZakonczeniaAuto
    // becomes one element with the value 1 inside OPCJE; an empty text gives OPCJE with nothing in
    // it, which the name test in the loop ensures.
    static void Options(const wxString& flags)
    {
        wxString xml = "<OPCJE>";
        for (const wxString& name : wxSplit(flags, ','))
            if (!name.empty())
                xml += "<" + name + ">1</" + name + ">";
        SystemOptions.LoadFromText(xml + "</OPCJE>");
    }

    // Chooses the answer by how the command begins; a command it doesn't know gets a plain
    // success. Tests that care about a command therefore look for it with Sent.
    wxString Answer(const wxString& request)
    {
        // Drops the XML prologue every request is expected to carry, so that the tests below can
        // compare from the first character of the command.
        const wxString command = request.Mid(request.Find("?>") + 2);
        if (command.StartsWith("<GRUPA TYP_AKCJI=\"DANE\""))
        {
            // The 14 is the length of the attribute name with its equals sign and opening quote.
            // From ID_KATEGORIA="12" the text after them is cut at the next quote and gives 12.
            const long id = wxAtol(command.Mid(command.Find("ID_KATEGORIA=\"") + 14).BeforeFirst('"'));
            const auto it = groups.find(id);
            if (it == groups.end())
                return ErrAnswer("Brak grupy");
            // The last field is the group that holds the limit. With a limit it is 500 plus the
            // id's remainder by 2, so 21 and 23 share holder 501 while 22 has 500; without one it
            // is 0.
            return OkData(wxString::Format(
                "<GRUPA><NAZWA>g%ld</NAZWA><PELNA_NAZWA>pelna</PELNA_NAZWA><SCIEZKA>%s</SCIEZKA>"
                "<SYMBOL_KS>%s</SYMBOL_KS><GALAZ>1</GALAZ><DLUGOSC_NAUKI>3</DLUGOSC_NAUKI>"
                "<JEDNOSTKA_NAUKI>Rok</JEDNOSTKA_NAUKI><ROK_SEMESTR>1</ROK_SEMESTR>"
                "<ILOSC_NADRZEDNE>%ld</ILOSC_NADRZEDNE><ILOSC_NADRZ_GRUPA>%ld</ILOSC_NADRZ_GRUPA></GRUPA>",
                id, wxString::FromUTF8(it->second.path), it->second.symbol, it->second.limit,
                it->second.limit ? 500 + id % 2 : 0));
        }
        // The category and parameter lists are answered with their columns but no rows, so a panel
        // can read them and finds nothing.
        if (command.StartsWith("<KATEGORIA_LISTA"))
            return OkData("<PAR ROWS=\"0\" COLS=\"3\"/><DESC><td type=\"3\">ID_KATEGORIA</td>"
                          "<td type=\"3\">WYZEJ</td><td type=\"1\">NAZWA</td></DESC><TABLE/>");
        if (command.StartsWith("<PARAMETR_LISTA"))
            return OkData("<PAR ROWS=\"0\" COLS=\"2\"/><DESC><td type=\"1\">WARTOSC_TEKST</td>"
                          "<td type=\"3\">WARTOSC_INT</td></DESC><TABLE/>");
        // Read when the request comes, so a test can change the count between two calls on the
        // same panel.
        if (command.Contains("ILOSC_UCZNIOW"))
            return OkData(wxString::Format("%ld", headCount));
        if (command.StartsWith("<FUNKCJA"))
            return OkData("<FUNKCJA><WARTOSC>2027-06-30</WARTOSC></FUNKCJA>");
        if (command.StartsWith("<KLIENT_DANE"))
            return OkData(client);
        // An id of 0 tells the panel that the learner has no additional data yet.
        if (command.StartsWith("<DANE_DOD_ID"))
            return OkData(wxString::Format("%ld", additionalId));
        if (command.StartsWith("<DANE_DOD_DANE"))
            return OkData(
                "<DANE_DOD><ID_DANE_DOD>50</ID_DANE_DOD><PLAN_TERMIN_ZAK>2026-06-30</PLAN_TERMIN_ZAK>"
                "</DANE_DOD>");
        return OkAnswer();
    }

    // Counts over all commands since the test began. To check a single step, take the number
    // before it and compare afterwards.
    size_t Sent(const wxString& part) const
    {
        size_t n = 0;
        for (const wxString& c : engine.Commands())
            n += c.Contains(part) ? 1 : 0;
        return n;
    }

    // The paths and symbols are chosen for the school they name. Group 15 names none, 13 is a
    // course without a symbol, and 21 to 23 carry a limit of 30. An id not listed, such as 99, is
    // answered with an error.
    std::map<long, Group> groups = {
        {12, {"Szkoła/Technikum/1A", "TECH", 0}},  {13, {"Szkoła/KURS prawa jazdy", "", 0}},
        {14, {"Szkoła/Branżowa/1B", "ZSZ", 0}},    {15, {"Szkoła/Inne/1C", "", 0}},
        {16, {"Szkoła/Liceum/2A", "LO", 0}},       {17, {"Szkoła/Liceum plastyczne/1L", "LP", 0}},
        {21, {"Szkoła/Policealna/1P", "PSZ", 30}}, {22, {"Szkoła/Policealna/2P", "PSZ", 30}},
        {23, {"Szkoła/Policealna/3P", "PSZ", 30}},
    };
    wxFrame* frame = nullptr;
    long headCount = 0;
    long additionalId = 0;
    wxString client;
    ScriptedEngine engine;
    // Follows the engine it refers to, so it is destroyed before it.
    ScopedMainEngine scope{engine};
    wxString savedFormat, savedBooking;
    wxArrayString savedChoices;
    long savedCurrent = 0;
};
} // namespace

// The type changes here are silent, since no test line expects a box. The message about a changed
// type belongs to the case where the operator has chosen one, tested further down.
TEST_F(EnrolmentPanelTest, GroupChangeSetsTypeBookAndStudyLength)
{
    TPStudent panel(frame);
    EXPECT_EQ(panel.typeList->GetValue(), L"Słuchacz");
    EXPECT_EQ(panel.intakeList->GetValue(), L"Nabór 2024");
    EXPECT_FALSE(panel.plannedEnd->IsShown());

    // All rows run on one panel, so each starts from the type the row before left. The last group
    // names no school and comes after a listener's group, so Słuchacz is simply kept.
    const struct
    {
        long group;
        const wchar_t* type;
    } cases[] = {
        {13, L"Kursant"},  {14, L"Uczeń szkoły branżowej"}, {12, L"Uczeń"}, {16, L"Słuchacz"},
        {15, L"Słuchacz"},
    };
    for (const auto& c : cases)
    {
        panel.SetGroup(c.group);
        EXPECT_EQ(panel.typeList->GetValue(), c.type) << c.group;
        EXPECT_EQ(panel.GetGroupId(), c.group);
    }
    // A new record takes the group's book symbol.
    panel.SetGroup(14);
    EXPECT_EQ(panel.GetBookSymbol(), "ZSZ");
    EXPECT_EQ(panel.bookLabel->GetLabel(), "ZSZ");

    // A failed group read changes nothing.
    wxTEST_DIALOG(panel.SetGroup(99), BoxStartingWith("Brak grupy"));
    // The group before the failed read stays in force, so the panel never holds an id whose data
    // it could not load.
    EXPECT_EQ(panel.GetGroupId(), 14);

    // The ward's one type stays whatever the group.
    TPWychowanek ward(frame);
    // The same group gives a student panel the type Słuchacz; the ward panel keeps its own type
    // and person kind 10.
    ward.SetGroup(16);
    EXPECT_EQ(ward.typeList->GetValue(), L"Wychowanek");
    EXPECT_EQ(ward.GetPersonKind(), 10);
}

// The ward's captions are made at the size the first ones were measured at:
// each whole, and the panel laid out as at the first making.
TEST_F(EnrolmentPanelTest, WardPanelMadeAgainKeepsItsCaptionsWholeAndItsSize)
{
    // Looks at direct children only and keys the sizes by caption, so equal captions count once.
    // Labels beginning with an underscore are left out.
    const auto captions = [](wxWindow& panel)
    {
        std::map<wxString, wxSize> sizes;
        for (wxWindow* child : panel.GetChildren())
            if (auto* text = dynamic_cast<wxStaticText*>(child); text && !text->GetLabel().StartsWith("_"))
                sizes[text->GetLabel()] = text->GetSize();
        return sizes;
    };
    auto* first = new TPWychowanek(frame);
    const std::map<wxString, wxSize> measured = captions(*first);
    const wxSize firstSize = first->GetBestSize();
    // The first panel is gone before the second is made. The sizes were copied, so they can still
    // be compared.
    first->Destroy();
    TPWychowanek again(frame);
    EXPECT_EQ(again.GetBestSize(), firstSize);
    const std::map<wxString, wxSize> made = captions(again);
    // Guards the comparison below, which two empty maps would also pass.
    ASSERT_EQ(made.size(), 8u);
    EXPECT_EQ(made, measured);
    // Equal sizes alone could both be too small, so each caption must also be at least as wide as
    // its own text.
    for (const auto& [label, size] : made)
        EXPECT_GE(size.x, again.GetTextExtent(label).x) << label;
}

// Goes through three groups on one panel, each starting from the type the last one left: kept
// without a school, then changed to a listener and back to a pupil, each change with a box.
TEST_F(EnrolmentPanelTest, ChosenTypeIsKeptOrChangedAloud)
{
    TPStudent panel(frame);
    // Selecting an entry in code sends no event in wxWidgets, so the choice event is sent by hand;
    // without it the panel would not learn that the operator chose.
    auto choose = [&panel](const wchar_t* type)
    {
        panel.typeList->SetStringSelection(type);
        wxCommandEvent chosen(wxEVT_COMBOBOX, TPUczen::TypeListId);
        chosen.SetEventObject(panel.typeList);
        panel.typeList->ProcessWindowEvent(chosen);
    };
    // A group that names no school keeps the type the operator chose.
    choose(L"Uczeń");
    panel.SetGroup(15);
    EXPECT_EQ(panel.typeList->GetValue(), L"Uczeń");
    EXPECT_EQ(panel.GetPersonKind(), 3);

    // A school of other learners changes it, and says so.
    wxTEST_DIALOG(panel.SetGroup(16),
                  ExpectBox(L"Typ zmieniony z „Uczeń” na „Słuchacz” zgodnie z typem szkoły wybranej grupy.",
                            L"Informacja"));
    EXPECT_EQ(panel.typeList->GetValue(), L"Słuchacz");

    // An art secondary school takes pupils: the type the validation expects.
    wxTEST_DIALOG(panel.SetGroup(17),
                  ExpectBox(L"Typ zmieniony z „Słuchacz” na „Uczeń” zgodnie z typem szkoły "
                            L"wybranej grupy.",
                            L"Informacja"));
    EXPECT_EQ(panel.typeList->GetValue(), L"Uczeń");
    // With the date before the booking date and a number given, the type is what remains to be
    // judged, and Validate must agree with the one the group set.
    panel.admissionDate->SetValue("2024-09-01");
    panel.number->SetValue("7");
    EXPECT_TRUE(panel.Validate());
}

// The date itself is fixed by the scripted answer. What is tested is the request, which must carry
// the group's length 3, unit Rok and year 1, and be sent exactly once.
TEST_F(EnrolmentPanelTest, PlannedEndFollowsTheGroupWhenAsked)
{
    Options("DataZakonczeniaAuto");
    TPStudent panel(frame);
    // The planned end is hidden until this call, so it comes before the group is set.
    panel.EnablePlannedEnd();
    EXPECT_TRUE(panel.plannedEnd->IsShown());
    panel.SetGroup(12);
    EXPECT_EQ(panel.plannedEnd->GetValue(), "2027-06-30");
    EXPECT_EQ(1u, Sent("<FUNKCJA TYP=\"PLAN_KONIEC_NAUKI\" DLUGOSC_NAUKI=\"3\" JEDNOSTKA_NAUKI=\"Rok\" "
                       "ROK_SEMESTR=\"1\"/>"));
    // A new client without additional data gets a new record for it.
    EXPECT_EQ(panel.GetPlannedEndCommand(),
              "<DANE_DOD_NOWE  ID_KLIENT =\"0\" PLAN_TERMIN_ZAK=\"2027-06-30\"  />");
}

// Each row starts from a new panel and breaks one rule, or shows the nearest case that is still
// accepted. The first row lacks a group and an admission date; only the group's message is
// expected, so that check comes first.
TEST_F(EnrolmentPanelTest, ChecksBeforeASaveStopAtTheFirstFault)
{
    // The options are flag names for Options, the message is only the start of the expected text,
    // and ward chooses the ward's panel over the student's.
    struct Case
    {
        const char* name;
        const char* options;
        std::function<void(TPUczen&)> prepare;
        const wchar_t* message; // nullptr: accepted
        bool ward = false;
    };
    // The booking date itself, the latest day accepted: the row with 2024-09-03 is refused. Rows
    // use this so that the date check passes and a later one is reached.
    const auto admitted = [](TPUczen& p) { p.admissionDate->SetValue("2024-09-02"); };
    const Case cases[] = {
        {"no group", "", [](TPUczen&) {}, L"Uczeń musi być przypisany do grupy"},
        {"no group allowed for a candidate", "ZapisNieprzypisanychUczniow",
         [](TPUczen& p) { p.candidateBox->SetValue(true); }, nullptr},
        {"no admission date", "", [](TPUczen& p) { p.SetGroup(12); },
         L"Pole <Data przyjęcia> jest wymagane i musi być wypełnione"},
        {"candidate needs no admission date", "",
         [](TPUczen& p)
         {
             p.SetGroup(12);
             p.candidateBox->SetValue(true);
         },
         nullptr},
        {"admission on the booking date", "",
         [&](TPUczen& p)
         {
             p.SetGroup(12);
             admitted(p);
         },
         nullptr},
        {"admission after the booking date", "",
         [](TPUczen& p)
         {
             p.SetGroup(12);
             p.admissionDate->SetValue("2024-09-03");
         },
         L"Data przyjęcia nie może być poźniejsza niż data operacji"},
        {"active pupil needs a book number", "AktywnyTylkoZNrKsiegi",
         [&](TPUczen& p)
         {
             p.SetGroup(12);
             admitted(p);
             // Two blanks are refused as a missing number, so the book number is trimmed before
             // the test.
             p.number->SetValue("  ");
         },
         L"Zapis ucznia jako aktywnego jest możliwe tylko wtedy"},
        {"a course participant does not", "AktywnyTylkoZNrKsiegi",
         [&](TPUczen& p)
         {
             // Group 13 is a course, and its learner is accepted with no number although the same
             // option is set.
             p.SetGroup(13);
             admitted(p);
         },
         nullptr},
        {"type against the group", "",
         [&](TPUczen& p)
         {
             p.SetGroup(13);
             admitted(p);
             // Set after the group, because the group change would put the course's own type back.
             p.typeList->SetValue(L"Uczeń");
         },
         L"Typ ucznia nie jest zgodny z typem wynikającym z przypisania do grupy"},
        {"no school kind: no type check", "",
         [&](TPUczen& p)
         {
             // This group names no school, so there is no expected type and even Kursant passes.
             p.SetGroup(15);
             admitted(p);
             p.typeList->SetValue(L"Kursant");
         },
         nullptr},
        {"a ward of a school group", "",
         [&](TPUczen& p)
         {
             p.SetGroup(12);
             admitted(p);
         },
         L"Typ ucznia nie jest zgodny z typem wynikającym z przypisania do grupy", true},
        {"an active ward needs a book number too", "AktywnyTylkoZNrKsiegi",
         [&](TPUczen& p)
         {
             // A group without a school lets the ward pass the type check, so that the book number
             // check decides.
             p.SetGroup(15);
             admitted(p);
         },
         L"Zapis ucznia jako aktywnego jest możliwe tylko wtedy", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The options are loaded before the panel is made, so that it is built and checked under
        // the same flags.
        Options(c.options);
        std::unique_ptr<TPUczen> panel;
        if (c.ward)
            panel = std::make_unique<TPWychowanek>(frame);
        else
            panel = std::make_unique<TPStudent>(frame);
        // Runs the row's steps on the finished panel. Lambdas that use admitted hold a reference
        // to it, which is valid because it outlives the loop.
        c.prepare(*panel);
        if (c.message)
        {
            wxTEST_DIALOG(EXPECT_FALSE(panel->Validate()), BoxStartingWith(c.message));
        }
        else
            EXPECT_TRUE(panel->Validate());
    }
}

// The group change and the save treat the limit of 30 differently: choosing the group only
// informs, from 25 but not at 24, while Validate refuses once the count has reached 30.
TEST_F(EnrolmentPanelTest, HeadCountsInformOnceAndRefuseAFullGroup)
{
    Options("KontrolaIlosciKandydatow");
    TPStudent panel(frame);
    headCount = 25;
    wxTEST_DIALOG(
        panel.SetGroup(21),
        BoxStartingWith(L"Ilość kandydatów i aktywnych słuchaczy w wybranej grupie: 25\nMaksymalna ilość: "
                        L"30 "));
    // The same limit group again (23 has the same holder as 21): no message.
    const size_t counted = Sent("ILOSC_UCZNIOW");
    panel.SetGroup(23);
    EXPECT_EQ(Sent("ILOSC_UCZNIOW"), counted);
    // Another limit group with room: counted, nothing shown.
    headCount = 24;
    // Group 22 is held by 500 and not 501, so it is counted anew; at 24 of 30 no box may appear.
    panel.SetGroup(22);
    EXPECT_EQ(Sent("ILOSC_UCZNIOW"), counted + 1);
    EXPECT_EQ(
        Sent("<GRUPA TYP_AKCJI=\"ILOSC_UCZNIOW\" ID_KATEGORIA=\"500\" ID_OKRES=\"3\"><STATUS WARTOSC=\"11\"/>"
             "<STATUS WARTOSC=\"1\"/></GRUPA>"),
        1u);

    // The group stays the same, yet the new count takes effect: Validate asks the engine again. At
    // 30 of 30 there is no place left, at 29 one more person fits.
    headCount = 30;
    panel.admissionDate->SetValue("2024-09-01");
    wxTEST_DIALOG(
        EXPECT_FALSE(panel.Validate()),
        BoxStartingWith(L"Ilość kandydatów i aktywnych słuchaczy w wybranej grupie: 30\nMaksymalna ilość: "
                        L"30\nNie można dodać kolejnej osoby "));
    headCount = 29;
    EXPECT_TRUE(panel.Validate());
}

TEST_F(EnrolmentPanelTest, AttributesOfANewPupilAndOfALoadedOne)
{
    TPStudent panel(frame);
    panel.SetGroup(15);
    // The text is compared whole, with its run of blanks, so any change in how the attributes are
    // put together shows here. An unticked candidate box gives status 1.
    EXPECT_EQ(panel.GetAttributes(),
              "ID_KATEGORIA=\"15\" STATUS=\"1\" INDEKS1=\"\" INDEKS2=\"\"                    "
              "INDEKS3=\"\" DATA1=\"\" ID_OKRES=\"3\" ");
    // A quote and angle brackets would end the attribute or break the XML, so they must come out
    // as entities.
    panel.number->SetValue("7\"");
    panel.albumNumber->SetValue("A<1>");
    EXPECT_TRUE(panel.GetAttributes().Contains("INDEKS1=\"A&lt;1&gt;\""));
    EXPECT_TRUE(panel.GetAttributes().Contains("INDEKS3=\"7&quot;\"")) << panel.GetAttributes();
    panel.candidateBox->SetValue(true);
    // Status 11 is the candidate's; ticking the box is enough to change it.
    EXPECT_TRUE(panel.GetAttributes().Contains("STATUS=\"11\""));

    // A loaded record: the book symbol and number, the kind, the group.
    client = "<KLIENT><ID_DANE>77</ID_DANE><TYP>6</TYP><STATUS>11</STATUS><ID_KATEGORIA>16</ID_KATEGORIA>"
             "<INDEKS1>A1</INDEKS1><INDEKS3>LO_17</INDEKS3><OPIS>uwagi</OPIS><DATA1></DATA1>"
             "<ID_OKRES>4</ID_OKRES></KLIENT>";
    // Set, like the client record above, before LoadClient, which asks for both.
    additionalId = 50;
    TPStudent loaded(frame);
    loaded.EnablePlannedEnd();
    ASSERT_TRUE(loaded.LoadClient(101));
    // The stored LO_17 is divided at the underscore into book symbol and number, and joined again
    // when the attributes are built.
    EXPECT_EQ(loaded.GetBookSymbol(), "LO");
    EXPECT_EQ(loaded.number->GetValue(), "17");
    EXPECT_EQ(loaded.GetRemarks(), "uwagi");
    EXPECT_EQ(loaded.GetDataId(), 77);
    EXPECT_EQ(loaded.typeList->GetValue(), L"Słuchacz");
    EXPECT_EQ(loaded.groupName->GetLabel(), "g16");
    EXPECT_FALSE(loaded.candidateBox->IsShown());
    EXPECT_FALSE(loaded.intakeList->IsShown());
    EXPECT_TRUE(loaded.GetAttributes().Contains("INDEKS3=\"LO_17\""));
    // The period comes from the record, not from the current one, which is 3 in this fixture.
    EXPECT_TRUE(loaded.GetAttributes().Contains("ID_OKRES=\"4\""));
    // The planned end loaded unchanged gives no command; a change goes to the record.
    EXPECT_EQ(loaded.GetPlannedEndCommand(), "");
    // Record 50 exists, so the command names it and changes it; for a client without one the
    // planned end went into a new record.
    loaded.plannedEnd->SetValue("2027-06-30");
    EXPECT_EQ(loaded.GetPlannedEndCommand(),
              "<ZMIEN_KONIEC_NAUKI ID_DANE_DOD=\"50\"  ID_KLIENT =\"101\" PLAN_TERMIN_ZAK=\"2027-06-30\" />");

    // A candidate given an admission date: Cancel stops, Yes admits.
    loaded.admissionDate->SetValue("2024-09-01");
    // Answering Cancel must leave no trace: the status command stays empty and the question can be
    // asked again.
    wxTEST_DIALOG(EXPECT_FALSE(loaded.ConfirmAdmission()), wxExpectModal<wxMessageDialog>(wxID_CANCEL));
    EXPECT_EQ(loaded.GetStatusChangeCommand(), "");
    wxTEST_DIALOG(EXPECT_TRUE(loaded.ConfirmAdmission()), wxExpectModal<wxMessageDialog>(wxID_YES));
    EXPECT_EQ(loaded.GetStatusChangeCommand(),
              "<KLIENT_ZMIANA_STATUSU ID_KLIENT=\"101\" STATUS=\"1\" DATA2=\"2024-09-01\"/>");
    // After Yes the record's own attributes agree with the status command: 11 has become 1.
    EXPECT_TRUE(loaded.GetAttributes().Contains("STATUS=\"1\""));

    // The entry day stored year first is shown as an operator writing days
    // first reads it.
    SessionDateFormat = "dd-mm-yyyy";
    client = "<KLIENT><TYP>3</TYP><STATUS>1</STATUS><ID_KATEGORIA>16</ID_KATEGORIA>"
             "<DATA1>2021-02-15</DATA1></KLIENT>";
    TPStudent dayFirst(frame);
    ASSERT_TRUE(dayFirst.LoadClient(101));
    // Day 15 can't be a month, so a mix-up of day and month could not pass unnoticed.
    EXPECT_EQ(dayFirst.admissionDate->GetValue(), "15-02-2021");
}

// With no trade chosen the panel refuses, even though its list is empty and disabled. The test
// then adds an entry to the control directly, and selecting it is enough for Validate.
TEST_F(EnrolmentPanelTest, TradeIsRequiredOnlyWhenChosenFromTheList)
{
    TPUczenZawod trades(frame);
    wxTEST_DIALOG(EXPECT_FALSE(trades.Validate()),
                  BoxStartingWith(L"Dla ucznia szkoły branżowej należy określić zawód"));
    EXPECT_FALSE(trades.GetTradeList()->IsEnabled());
    trades.GetTradeList()->Append("Mechanik");
    trades.GetTradeList()->SetSelection(0);
    EXPECT_TRUE(trades.Validate());
}
