// The person and firm search dialogs: the command text of every criterion,
// the end codes of the searches and the ids the choosers return.
#include "controls/wxHtmlWin.h"
#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxXmlListCtrl.h"
#include "core/LoadRecruitmentLists.h"
#include "core/TEngineQuery.h"
#include "core/TOptions.h"
#include "core/TSessionOperator.h"
#include "lists/MyTreeCtrl_1.h"
#include "lists/PagedSearchResult.h"
#include "lists/TFWybFirmyPelny.h"
#include "lists/TFWybOpiekunPelny.h"
#include "lists/TFWybStudentPelny.h"
#include "lists/TFWybStudentPelnyPlat.h"
#include "lists/TFWybWychowanekPelny.h"
#include "lists/TFWyborFirmy.h"
#include "lists/TFWyborKontrahenta.h"
#include "lists/TFWyborMieszkaniec.h"
#include "lists/TFWyborNauczyciela.h"
#include "lists/TFWyborOperatora.h"
#include "lists/TFWyborOpiekuna.h"
#include "lists/TFWyborOsob.h"
#include "lists/TFWyborStudenta.h"
#include "lists/TFWyborWychowanka.h"
#include "lists/TPWybStudentPelny.h"
#include "lists/TPWyborOsob.h"
#include "lists/TPWyborZakwStruktura.h"
#include "tests/support/ScriptedEngine.h"
#include <functional>
#include <gtest/gtest.h>
#include <wx/accel.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/combobox.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

using namespace szk;
using namespace szk::test;

namespace
{
// The pupil criteria with nothing entered, in the order the command lists them. Whole commands are
// compared, so the order matters. Tests derive their variants from this text by replacing one
// element, or by cutting it before STAT_OPIS or EMAIL.
const wxString kEmptyPupilCriteria =
    "<NAZWISKO WARTOSC=\"\"/><PESEL WARTOSC=\"\"/><INDEKS1 WARTOSC=\"\"/>"
    "<INDEKS3 WARTOSC=\"\"/><DATA1 WARTOSC=\"\"/><DATA_URODZENIA WARTOSC=\"\"/>"
    "<A_ULICA WARTOSC=\"\"/><A_MIEJSCOWOSC WARTOSC=\"\"/>"
    "<NAZWISKO_PANIENSKIE WARTOSC=\"\"/><STAT_OPIS WARTOSC=\"\"/>"
    "<EMAIL WARTOSC=\"\"/><TELEFON WARTOSC=\"\"/>";
// Stands right after the criteria in the pupil commands; statuses, group and period, when present,
// follow it in that order.
const wxString kPupilKinds = "<TYPY><TYP WARTOSC=\"3\"/><TYP WARTOSC=\"6\"/><TYP WARTOSC=\"9\"/>"
                             "<TYP WARTOSC=\"12\"/><TYP WARTOSC=\"13\"/><TYP WARTOSC=\"14\"/></TYPY>";

// Session values the dialogs read at construction, restored afterwards.
struct SearchDialogsSession
{
    // These initializers run before the constructor's body, so the fields hold the old values by
    // the time the body overwrites the globals.
    wxString dateFormat = SessionDateFormat;
    wxArrayString active = ActiveRecruitmentChoices;
    wxArrayString recruitment = RecruitmentChoices;
    long current = CurrentRecruitmentPeriodId;
    // The current intake is active; the search offers it before the others.
    SearchDialogsSession()
    {
        SessionDateFormat = "dd-mm-yyyy";
        ActiveRecruitmentChoices.clear();
        // Each choice is an id, a dollar sign and a label. With the active one first, the combo
        // box holds 7, 5, 6 and 0 at positions 0 to 3, which is what the SetSelection calls in the
        // tests rely on.
        ActiveRecruitmentChoices.Add(L"7$Nabór 2027");
        RecruitmentChoices.clear();
        RecruitmentChoices.Add(L"5$Nabór wrzesień");
        RecruitmentChoices.Add(L"6$Nabór luty");
        // An item with id 0 and no label stands for no period at all: choosing it adds no ID_OKRES
        // to the command.
        RecruitmentChoices.Add("0$");
        CurrentRecruitmentPeriodId = 7;
    }
    ~SearchDialogsSession()
    {
        SessionDateFormat = dateFormat;
        ActiveRecruitmentChoices = active;
        RecruitmentChoices = recruitment;
        CurrentRecruitmentPeriodId = current;
    }
};

// Records the end code instead of leaving a modal loop.
template <typename Dialog> class Recorded : public Dialog
{
public:
    explicit Recorded(wxWindow* parent = nullptr) : Dialog(parent) {}
    // The toolkit's own version expects a running modal loop, and the tests never start one. The
    // return code is not set here either, so a test that reads GetReturnCode sees a code the
    // dialog stored in another way.
    void EndModal(int code) override { ended = code; }
    void Press(int id)
    {
        wxCommandEvent click(wxEVT_BUTTON, id);
        // Names the dialog as the sender, as no real button takes part in the press.
        click.SetEventObject(this);
        // The base class depends on the template parameter, so its members are found only through
        // this.
        this->ProcessWindowEvent(click);
    }
    // Stays 0 until the dialog tries to close, which lets a test tell a refused search from an
    // accepted one.
    int ended = 0;
};

struct PersonSearchDialogsTest : ::testing::Test
{
    // The session values must be in place before a dialog is built, so they come first. Members
    // are destroyed in reverse order, so the old values return last, after the scripted engine has
    // been withdrawn.
    SearchDialogsSession session;
    ScriptedEngine engine;
    ScopedMainEngine scope{engine};
};

// Finds a status box by its code instead of its position. The result is null for an unknown code
// and the callers use it unchecked, so they must pass a code the dialog has.
wxCheckBox* BoxOf(const std::vector<TFWyborStudenta::StatusBox>& boxes, int code)
{
    for (const auto& s : boxes)
        if (s.code == code)
            return s.box;
    return nullptr;
}

TEST_F(PersonSearchDialogsTest, PupilSearchCommandForEachCriterion)
{
    struct Case
    {
        // Printed with a failed comparison, to tell which case it was.
        const char* name;
        std::function<void(TFWyborStudenta&)> set;
        wxString expected; // replaces its empty element, or is appended before the end
    };
    const Case cases[] = {
        {"nothing", [](TFWyborStudenta&) {}, ""},
        {"surname upper-cased then escaped",
         [](TFWyborStudenta& d) { d.surnameField->SetValue(L"łukasik & syn"); },
         L"<NAZWISKO WARTOSC=\"ŁUKASIK &amp; SYN\"/>"},
        {"pesel", [](TFWyborStudenta& d) { d.peselField->SetValue("02270803628"); },
         "<PESEL WARTOSC=\"02270803628\"/>"},
        {"album", [](TFWyborStudenta& d) { d.albumField->SetValue("A/1<2"); },
         "<INDEKS1 WARTOSC=\"A/1&lt;2\"/>"},
        {"book", [](TFWyborStudenta& d) { d.bookNumberField->SetValue("17"); }, "<INDEKS3 WARTOSC=\"17\"/>"},
        {"admission", [](TFWyborStudenta& d) { d.admissionDateField->SetValue("01-09-2020"); },
         "<DATA1 WARTOSC=\"01-09-2020\"/>"},
        {"birth", [](TFWyborStudenta& d) { d.birthDateField->SetValue("08-07-2002"); },
         "<DATA_URODZENIA WARTOSC=\"08-07-2002\"/>"},
        {"street kept in case", [](TFWyborStudenta& d) { d.streetField->SetValue(L"Długa"); },
         L"<A_ULICA WARTOSC=\"Długa\"/>"},
        {"city", [](TFWyborStudenta& d) { d.cityField->SetValue("a\"b"); },
         "<A_MIEJSCOWOSC WARTOSC=\"a&quot;b\"/>"},
        {"maiden", [](TFWyborStudenta& d) { d.maidenNameField->SetValue("Nowak"); },
         "<NAZWISKO_PANIENSKIE WARTOSC=\"Nowak\"/>"},
        {"status note", [](TFWyborStudenta& d) { d.statusNoteField->SetValue("x"); },
         "<STAT_OPIS WARTOSC=\"x\"/>"},
        {"email", [](TFWyborStudenta& d) { d.emailField->SetValue("a@b.pl"); },
         "<EMAIL WARTOSC=\"a@b.pl\"/>"},
        {"phone", [](TFWyborStudenta& d) { d.phoneField->SetValue("600"); }, "<TELEFON WARTOSC=\"600\"/>"},
        {"all with active: no statuses", [](TFWyborStudenta& d) { BoxOf(d.statusBoxes, 1)->SetValue(true); },
         ""},
        {"no box at all: no statuses", [](TFWyborStudenta& d) { d.allBox->SetValue(false); }, ""},
        {"active and candidate",
         [](TFWyborStudenta& d)
         {
             // The box for all statuses overrides the others, as the case with all and active
             // shows, so it is cleared first. The boxes are then ticked in the order 11, 1 but
             // come out as 1, 11: the command follows the order of the boxes, not that of the
             // clicks.
             d.allBox->SetValue(false);
             BoxOf(d.statusBoxes, 11)->SetValue(true);
             BoxOf(d.statusBoxes, 1)->SetValue(true);
         },
         "+<STATUSY><STATUS WARTOSC=\"1\"/><STATUS WARTOSC=\"11\"/></STATUSY>"},
        {"group", [](TFWyborStudenta& d) { d.SetSelectedGroupId(12); }, "+<ID_KATEGORIA WARTOSC=\"12\"/>"},
        {"active period", [](TFWyborStudenta& d) { d.recruitmentCombo->SetSelection(0); },
         "+<ID_OKRES WARTOSC=\"7\"/>"},
        {"inactive period", [](TFWyborStudenta& d) { d.recruitmentCombo->SetSelection(2); },
         "+<ID_OKRES WARTOSC=\"6\"/>"},
        {"empty period item", [](TFWyborStudenta& d) { d.recruitmentCombo->SetSelection(3); }, ""},
    };
    for (const Case& c : cases)
    {
        // A new dialog for each case, so that no value is left over from the one before.
        auto* dialog = new TFWyborStudenta(nullptr);
        c.set(*dialog);
        wxString criteria = kEmptyPupilCriteria, tail;
        // A leading plus marks an element that has no empty form among the criteria, such as
        // statuses, group or period. It is cut off and the rest goes after the kinds. An empty
        // expectation leaves the command as it is with nothing entered.
        if (c.expected.StartsWith("+"))
            tail = c.expected.Mid(1);
        else if (!c.expected.empty())
        {
            const wxString element = c.expected.BeforeFirst(' ');
            // The space after the name makes sure that a whole element name is matched, not just
            // the start of a longer one.
            const int at = criteria.Find(element + " ");
            ASSERT_NE(at, wxNOT_FOUND) << c.name;
            // The 2 steps over the closing mark itself. For the PESEL the element starts at 22 and
            // its mark at 39, so the text from 22 up to 41 is replaced.
            const int end = criteria.find("/>", at) + 2;
            criteria = criteria.Left(at) + c.expected + criteria.Mid(end);
        }
        EXPECT_EQ(dialog->BuildCommand(), "<TRANSAKCJA TYP=\"STUDENT_LISTA\" RODZAJ_LISTY=\"7\">" + criteria +
                                              kPupilKinds + tail + "</TRANSAKCJA>")
            << c.name;
        dialog->Destroy();
    }
}

TEST_F(PersonSearchDialogsTest, PupilSearchEndsOnlyWhenTheEngineAccepts)
{
    auto* dialog = new Recorded<TFWyborStudenta>;
    EXPECT_EQ(dialog->GetTitle(), "Wyszukiwanie ucznia");
    // The script matches on a part of the command, so a short piece that is sure to occur is
    // enough here.
    engine.Expect("STUDENT_LISTA", ErrAnswer(L"Błąd bazy"));
    wxTEST_DIALOG(dialog->Press(wxID_OK), ExpectBox(L"Błąd bazy"));
    // After an error answer the dialog stays open and holds no page, so the user can search again.
    EXPECT_EQ(dialog->ended, 0);
    EXPECT_TRUE(dialog->GetResultPage().empty());

    // The first page of the list: the page's parts and its rows.
    engine.Expect(
        "STRONA=\"60\"",
        OkData("<STRONA><GORA>&lt;html&gt;</GORA><TABELA>&lt;table&gt;</TABELA>"
               "<WIERSZE>&lt;tr&gt;&lt;td&gt;1&lt;/td&gt;&lt;/tr&gt;</WIERSZE><DOL>&lt;/html&gt;</DOL>"
               "<DALEJ NAZWISKO=\"A\" IMIE=\"B\" ID_KLIENT=\"7\" LP=\"1\"/></STRONA>"));
    dialog->Press(wxID_OK);
    EXPECT_EQ(dialog->ended, wxID_OK);
    // The page is put together from the parts in the answer: top, count line, table start, rows, a
    // closing table tag that the answer does not hold, and bottom. One row came, and the DALEJ
    // element says that others follow, hence the words after the count.
    EXPECT_EQ(dialog->GetResultPage(),
              wxString::FromUTF8("<html><p>Znaleziono osób: 1 i dalsze (wczytują się "
                                 "przy przewijaniu listy)</p>\r\n<table><tr><td>1</td>"
                                 "</tr></table></html>"));
    ASSERT_TRUE(dialog->GetResultRows());
    // Follows from the DALEJ element, which also holds the values the next request starts from.
    EXPECT_TRUE(dialog->GetResultRows()->HasMore());
    EXPECT_TRUE(engine.ScriptDone());
    dialog->Destroy();
}

// The rows of a page as the answer's XML text holds them, decoded whatever
// their form; the page's text is that of the parts read.
TEST_F(PersonSearchDialogsTest, PupilSearchPageReadsTheRowsOfEveryForm)
{
    // The answer's parts that are the same in every case; only what stands in the place of the
    // rows differs.
    const wxString parts = "<GORA>&lt;html&gt;</GORA><TABELA>&lt;table&gt;</TABELA>";
    // The opening of each expected page up to the number of persons, which the cases add.
    const wxString count = wxString::FromUTF8("<html><p>Znaleziono osób: ");
    struct Case
    {
        const char* name;
        wxString rows; // the WIERSZE element, or what stands in its place
        wxString page; // empty: the search fails
    };
    // References are decoded exactly once: a doubly escaped ampersand keeps one level, and both
    // the decimal and the hexadecimal form give the same letter. Line ends written as plain text
    // become a single newline, as XML demands, while a carriage return written as a reference
    // survives. The count is the number of row start tags, so an unclosed row counts too. With no
    // rows the table is left out altogether, a list nested deeper is not found, and of two lists
    // the first is taken.
    const Case cases[] = {
        {"references and line ends",
         wxString::FromUTF8(
             "<WIERSZE>&lt;tr&gt;&lt;td&gt;A&amp;amp;B &quot;Ż&quot; &#261;&#x105;&apos;&#13;\n"
             "&lt;/td&gt;&lt;/tr&gt;\r\n&lt;tr&gt;x\ry&lt;/tr&gt;</WIERSZE>"),
         count + wxString::FromUTF8("2</p>\r\n<table><tr><td>A&amp;B \"Ż\" ąą'\r\n</td></tr>\n<tr>x\ny</tr>"
                                    "</table></html>")},
        {"blank", "<WIERSZE> \r\n\t</WIERSZE>", count + "0</p>\r\n</html>"},
        {"one tag", "<WIERSZE/>", count + "0</p>\r\n</html>"},
        {"comment inside", "<WIERSZE>&lt;tr&gt;a<!-- b -->c&lt;/tr&gt;</WIERSZE>",
         count + "1</p>\r\n<table><tr>ac</tr></table></html>"},
        {"CDATA", "<WIERSZE><![CDATA[<tr>&amp;</tr>]]></WIERSZE>",
         count + "1</p>\r\n<table><tr>&amp;</tr></table></html>"},
        {"nested deeper", "<X><WIERSZE>&lt;tr&gt;</WIERSZE></X>", count + "0</p>\r\n</html>"},
        {"two lists", "<WIERSZE>&lt;tr&gt;1</WIERSZE><WIERSZE>&lt;tr&gt;2</WIERSZE>",
         count + "1</p>\r\n<table><tr>1</table></html>"},
        {"bad reference", "<WIERSZE>&lt;tr&gt;&bogus;</WIERSZE>", ""},
        {"unclosed", "<WIERSZE>&lt;tr&gt;", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* dialog = new Recorded<TFWyborStudenta>;
        // The rows go between the fixed parts without a check, so the unclosed case spoils the
        // whole answer and not just its own element.
        engine.Expect("STRONA=\"60\"",
                      OkData("<STRONA>" + parts + c.rows + "<DOL>&lt;/html&gt;</DOL></STRONA>"));
        // Keeps log messages from the broken answers out of the way until the end of this round.
        wxLogNull quiet;
        // Success is expected exactly where the case gives a page; the two malformed answers must
        // make the search fail and leave the page empty.
        EXPECT_EQ(dialog->Search(), !c.page.empty());
        EXPECT_EQ(dialog->GetResultPage(), c.page);
        EXPECT_TRUE(engine.ScriptDone());
        dialog->Destroy();
    }

    // A next page's rows go after the first's and are counted with them.
    auto* dialog = new Recorded<TFWyborStudenta>;
    // The first page's only row ends in a carriage return kept by its reference, so the joined
    // text shows whether the rows already read stay unchanged when more are added.
    engine.Expect("STRONA=\"60\"",
                  OkData("<STRONA>" + parts +
                         "<WIERSZE>&lt;tr&gt;1&#13;\n</WIERSZE><DOL>&lt;/html&gt;</DOL>"
                         "<DALEJ NAZWISKO=\"&amp;\" IMIE=\"B\" ID_KLIENT=\"7\" LP=\"1\"/></STRONA>"));
    ASSERT_TRUE(dialog->Search());
    // The values of DALEJ come back in the next request as an OD element. The ampersand was
    // decoded on reading, so it must be escaped again on sending.
    engine.Expect("<OD NAZWISKO=\"&amp;\" IMIE=\"B\" ID_KLIENT=\"7\" LP=\"1\"/>",
                  OkData("<STRONA>" + parts +
                         "<WIERSZE>&lt;tr&gt;2&lt;tr&gt;3</WIERSZE><DOL>&lt;/html&gt;</DOL></STRONA>"));
    ASSERT_TRUE(dialog->GetResultRows()->ReadNext());
    // The second answer has no DALEJ element, which ends the list.
    EXPECT_FALSE(dialog->GetResultRows()->HasMore());
    // One row and then two make 3, and the words about further rows are gone from the count line.
    // The top, table start and bottom that came with the second answer are not repeated.
    EXPECT_EQ(dialog->GetResultRows()->Html(), count + "3</p>\r\n<table><tr>1\r\n<tr>2<tr>3</table></html>");
    EXPECT_TRUE(engine.ScriptDone());
    dialog->Destroy();
}

TEST_F(PersonSearchDialogsTest, PupilSearchCentredOnTheScreenWithSearchAsDefaultButton)
{
    // The main window in the screen's corner, smaller than the dialog.
    auto* main = new wxFrame(nullptr, wxID_ANY, "Vexon", wxPoint(0, 0), wxSize(300, 200));
    // If the dialog were centred on this window, its middle would lie near 150, 100 and part of it
    // could fall off the screen; the checks below tell the two placements apart.
    main->Show();
    auto* dialog = new Recorded<TFWyborStudenta>(main);
    // Sends the initialising event that showing the dialog would send, without opening it.
    dialog->InitDialog();
    const wxRect area = wxDisplay(0u).GetClientArea();
    const wxRect placed = dialog->GetRect();
    EXPECT_TRUE(area.Contains(placed))
        << placed.x << "," << placed.y << " " << placed.width << "x" << placed.height;
    // Halving whole numbers loses up to a pixel on each side, so a difference of 2 is allowed.
    EXPECT_NEAR(placed.x + placed.width / 2, area.x + area.width / 2, 2);
    EXPECT_NEAR(placed.y + placed.height / 2, area.y + area.height / 2, 2);

    // Enter in a criterion field presses "Wyszukaj": it is the default
    // button, which the toolkit's one-line fields activate.
    EXPECT_EQ(dialog->FindWindow(wxID_OK), dialog->GetDefaultItem());
    // With this flag a text field takes Enter for itself and the default button would not be
    // pressed.
    EXPECT_FALSE(dialog->surnameField->HasFlag(wxTE_PROCESS_ENTER));
    // The dialog goes before the frame that is its parent.
    dialog->Destroy();
    main->Destroy();
}

TEST_F(PersonSearchDialogsTest, ClearingKeepsStatusNoteStatusesAndPeriod)
{
    auto* dialog = new TFWyborStudenta(nullptr);
    dialog->surnameField->SetValue("Nowak");
    dialog->peselField->SetValue("12345678901");
    // This note, the status and the period must survive the clearing; the surname, the PESEL and
    // the group must not.
    dialog->statusNoteField->SetValue("uwaga");
    dialog->allBox->SetValue(false);
    BoxOf(dialog->statusBoxes, 4)->SetValue(true);
    dialog->recruitmentCombo->SetSelection(0);
    dialog->SetSelectedGroupId(12);
    dialog->ClearCriteria();
    // The criteria before the note are all empty again, the note keeps its text, and status 4 and
    // period 7 remain. There is no ID_KATEGORIA, so the group has been dropped.
    const wxString expected =
        "<TRANSAKCJA TYP=\"STUDENT_LISTA\" RODZAJ_LISTY=\"7\">" +
        kEmptyPupilCriteria.Left(kEmptyPupilCriteria.Find("<STAT_OPIS")) +
        "<STAT_OPIS WARTOSC=\"uwaga\"/><EMAIL WARTOSC=\"\"/><TELEFON WARTOSC=\"\"/>" + kPupilKinds +
        "<STATUSY><STATUS WARTOSC=\"4\"/></STATUSY><ID_OKRES WARTOSC=\"7\"/></TRANSAKCJA>";
    EXPECT_EQ(dialog->BuildCommand().utf8_string(), expected.utf8_string());
    dialog->Destroy();
}

TEST_F(PersonSearchDialogsTest, ActiveStatusOptionTicksActiveAtEveryShowing)
{
    // Sets the option that makes the search start with a status; the dialog reads it from the
    // shared OperatorOptions, so it must be loaded before the dialog is built.
    engine.Expect("OPCJE", OkData("<OPCJE><StatusDlaWyszukiwaniaOsob>1</StatusDlaWyszukiwaniaOsob>"
                                  "<KlawiszWyszukiwanieOsob>0</KlawiszWyszukiwanieOsob></OPCJE>"));
    ASSERT_TRUE(LoadOperatorOptions(OperatorOptions, 1));
    auto* dialog = new TFWyborStudenta(nullptr);
    // Building the dialog does not apply the option yet: the box for all statuses is still ticked.
    EXPECT_TRUE(dialog->allBox->GetValue());
    // The option takes effect here, on initialising, which is why a dialog that is kept and shown
    // again starts with the active status each time.
    dialog->InitDialog();
    // The search key (F10 when the option holds 0) presses "Wyszukaj".
    ASSERT_NE(dialog->GetAcceleratorTable(), nullptr);
    EXPECT_TRUE(dialog->GetAcceleratorTable()->IsOk());
    EXPECT_FALSE(dialog->allBox->GetValue());
    EXPECT_TRUE(BoxOf(dialog->statusBoxes, 1)->GetValue());
    EXPECT_TRUE(dialog->BuildCommand().Contains("<STATUSY><STATUS WARTOSC=\"1\"/></STATUSY>"));
    dialog->Destroy();
    // OperatorOptions is not among the values the session object restores, so an empty set of
    // options is loaded for the tests that follow.
    engine.Expect("OPCJE", OkData("<OPCJE></OPCJE>"));
    LoadOperatorOptions(OperatorOptions, 1);
}

TEST_F(PersonSearchDialogsTest, WardSearchSendsWardKindAndOnlyItsStatuses)
{
    auto* dialog = new TFWyborWychowanka(nullptr);
    EXPECT_EQ(dialog->GetTitle(), "Wyszukiwanie wychowanka");
    // These boxes still exist, so BoxOf finds them, but they are not shown for wards.
    for (int hidden : {4, 5, 7, 10})
        EXPECT_FALSE(BoxOf(dialog->statusBoxes, hidden)->IsShown()) << hidden;
    EXPECT_EQ(BoxOf(dialog->statusBoxes, 8)->GetLabel(), L"Ukończył przedszkole");
    dialog->allBox->SetValue(false);
    // Ticks every box except one with code 0, the hidden ones included. Codes 4, 5, 7 and 10 are
    // still absent from the expected command, so a hidden box must not be sent even when it is
    // ticked.
    for (const auto& s : dialog->statusBoxes)
        s.box->SetValue(s.code != 0);
    EXPECT_EQ(
        dialog->BuildCommand(),
        "<TRANSAKCJA TYP=\"STUDENT_LISTA\" RODZAJ_LISTY=\"11\">" + kEmptyPupilCriteria +
            "<TYPY><TYP WARTOSC=\"10\"/></TYPY><STATUSY><STATUS WARTOSC=\"1\"/><STATUS WARTOSC=\"6\"/>"
            "<STATUS WARTOSC=\"8\"/><STATUS WARTOSC=\"11\"/><STATUS WARTOSC=\"13\"/></STATUSY></TRANSAKCJA>");
    dialog->Destroy();
}

TEST_F(PersonSearchDialogsTest, ResidentSearchCommands)
{
    const wxString head = "<TRANSAKCJA TYP=\"MIESZKANIEC_LISTA\" RODZAJ_LISTY=\"1\">";
    // Residents have nine of the twelve pupil criteria: both INDEKS elements and the status note
    // are missing.
    const wxString empty =
        "<NAZWISKO WARTOSC=\"\"/><PESEL WARTOSC=\"\"/><DATA1 WARTOSC=\"\"/>"
        "<DATA_URODZENIA WARTOSC=\"\"/><A_ULICA WARTOSC=\"\"/><A_MIEJSCOWOSC WARTOSC=\"\"/>"
        "<NAZWISKO_PANIENSKIE WARTOSC=\"\"/><EMAIL WARTOSC=\"\"/><TELEFON WARTOSC=\"\"/>";
    const wxString kinds = "<TYPY><TYP WARTOSC=\"16\"/></TYPY>";
    auto* dialog = new Recorded<TFWyborMieszkaniec>;
    EXPECT_EQ(dialog->GetTitle(), L"Wyszukiwanie mieszkańca");
    EXPECT_EQ(dialog->BuildCommand(), head + empty + kinds + "</TRANSAKCJA>");

    dialog->allBox->SetValue(false);
    // Position 2 carries code 6 and position 1 code 4. They are ticked in reverse, yet the command
    // lists 4 before 6, in the order of the boxes.
    dialog->statusBoxes[2].box->SetValue(true); // "Rezygnacja"
    dialog->statusBoxes[1].box->SetValue(true); // "Skreślony"
    dialog->surnameField->SetValue(L"zięba");
    dialog->SetSelectedGroupId(40);
    // The surname is upper-cased, as for pupils. Mid drops the empty surname element, 22
    // characters long, from the front of the criteria so that the filled one can take its place.
    const wxString expected = head + L"<NAZWISKO WARTOSC=\"ZIĘBA\"/>" +
                              empty.Mid(wxString("<NAZWISKO WARTOSC=\"\"/>").size()) + kinds +
                              "<STATUSY><STATUS WARTOSC=\"4\"/><STATUS WARTOSC=\"6\"/></STATUSY>" +
                              "<ID_KATEGORIA WARTOSC=\"40\"/></TRANSAKCJA>";
    EXPECT_EQ(dialog->BuildCommand(), expected);
    // The whole command is expected this time, not a part of it. The answer is one ready page,
    // taken over as it is, without the parts and count line of the pupil search.
    engine.Expect(expected, OkData("<![CDATA[strona]]>"));
    dialog->Press(wxID_OK);
    EXPECT_EQ(dialog->ended, wxID_OK);
    EXPECT_EQ(dialog->GetResultPage(), "strona");
    dialog->Destroy();
}

TEST_F(PersonSearchDialogsTest, ResidentStatusRowsAndClearing)
{
    auto* dialog = new TFWyborMieszkaniec(nullptr);
    // "Wszyscy" opens the third row of the status grid, the cells around it empty.
    wxSizer* grid = dialog->allBox->GetContainingSizer();
    // Five status boxes fill cells 0 to 4 and a spacer fills cell 5, so with three cells to a row
    // the box for all statuses at 6 begins the third row. Two more spacers complete it.
    ASSERT_EQ(grid->GetItemCount(), 9u);
    for (size_t i = 0; i < grid->GetItemCount(); ++i)
        EXPECT_EQ(grid->GetItem(i)->IsSpacer(), i == 5 || i == 7 || i == 8) << i;
    EXPECT_EQ(grid->GetItem(6)->GetWindow(), dialog->allBox);

    wxTreeCtrl* tree = dialog->groupChooser->GetTreeCtrl();
    // Puts a known tree in place of the loaded groups, three levels deep, so that there is a
    // branch below the root to collapse.
    tree->DeleteAllItems();
    const wxTreeItemId root = tree->AddRoot("Bursa");
    const wxTreeItemId wing = tree->AppendItem(root, "Skrzydło A");
    const wxTreeItemId room = tree->AppendItem(wing, L"Pokój 1");
    tree->ExpandAll();
    // Gives the clearing something to undo: an expanded tree with a room selected at its lowest
    // level.
    tree->SelectItem(room);
    // The elements of a braced list must all have one type, so the fields of a derived type are
    // cast to the plain text control.
    for (wxTextCtrl* field :
         {static_cast<wxTextCtrl*>(dialog->peselField), dialog->surnameField,
          static_cast<wxTextCtrl*>(dialog->birthDateField),
          static_cast<wxTextCtrl*>(dialog->admissionDateField), dialog->streetField, dialog->cityField,
          dialog->maidenNameField, dialog->emailField, dialog->phoneField})
        field->SetValue("1");
    // The status ticked here is a choice the clearing leaves alone, unlike the fields and the
    // group.
    dialog->allBox->SetValue(false);
    dialog->statusBoxes[3].box->SetValue(true); // "Kandydat"
    dialog->SetSelectedGroupId(40);
    dialog->ClearCriteria();
    // Clearing takes away the selection and folds the branches below the root.
    EXPECT_FALSE(tree->GetSelection().IsOk());
    EXPECT_FALSE(tree->IsExpanded(wing));
    // A hidden root has no node of its own to be open or closed, so its state is checked only when
    // it is shown.
    if (!tree->HasFlag(wxTR_HIDE_ROOT))
    {
        EXPECT_TRUE(tree->IsExpanded(root));
    }
    // Every field is empty and group 40 is gone, while status 11 is still sent.
    EXPECT_EQ(
        dialog->BuildCommand(),
        "<TRANSAKCJA TYP=\"MIESZKANIEC_LISTA\" RODZAJ_LISTY=\"1\"><NAZWISKO WARTOSC=\"\"/>"
        "<PESEL WARTOSC=\"\"/><DATA1 WARTOSC=\"\"/><DATA_URODZENIA WARTOSC=\"\"/><A_ULICA WARTOSC=\"\"/>"
        "<A_MIEJSCOWOSC WARTOSC=\"\"/><NAZWISKO_PANIENSKIE WARTOSC=\"\"/><EMAIL WARTOSC=\"\"/>"
        "<TELEFON WARTOSC=\"\"/><TYPY><TYP WARTOSC=\"16\"/></TYPY>"
        "<STATUSY><STATUS WARTOSC=\"11\"/></STATUSY></TRANSAKCJA>");
    dialog->Destroy();
}

TEST_F(PersonSearchDialogsTest, TeacherGuardianAndOperatorCommands)
{
    auto* teacher = new TFWyborNauczyciela(nullptr);
    // Here the criteria are attributes of one element, and with no group chosen a 0 is sent
    // instead of leaving the group out. The leading underscore and the double space before STATUS
    // belong to the text being compared.
    EXPECT_EQ(teacher->BuildCommand(),
              "<TRANSAKCJA TYP=\"NAUCZYCIEL_LISTA\" NAZWISKO=\"\" _PESEL=\"\"  STATUS=\"1\" "
              "ID_KATEGORIA=\"0\" RODZAJ_LISTY=\"7\"/>");
    // The surname is escaped but keeps its case, unlike in the pupil search.
    teacher->surnameField->SetValue("Kow<al");
    teacher->peselField->SetValue("75010112345");
    teacher->SetSelectedGroupId(11);
    EXPECT_EQ(teacher->BuildCommand(),
              "<TRANSAKCJA TYP=\"NAUCZYCIEL_LISTA\" NAZWISKO=\"Kow&lt;al\" "
              "_PESEL=\"75010112345\"  STATUS=\"1\" ID_KATEGORIA=\"11\" RODZAJ_LISTY=\"7\"/>");
    teacher->Destroy();

    auto* guardian = new TFWyborOpiekuna(nullptr);
    EXPECT_EQ(guardian->GetTitle(), "Wyszukiwanie opiekuna");
    guardian->surnameField->SetValue("Nowak");
    // The PESEL is filled in to show that the guardian command has no place for it.
    guardian->peselField->SetValue("80010112345");
    EXPECT_EQ(guardian->BuildCommand(), "<TRANSAKCJA TYP=\"OPIEKUN_LISTA\" NAZWISKO=\"Nowak\" STATUS=\"1\" "
                                        "ID_KATEGORIA=\"0\" RODZAJ_LISTY=\"1\"/>");
    // For guardians the clearing leaves the surname as it was.
    guardian->ClearCriteria();
    EXPECT_EQ(guardian->surnameField->GetValue(), "Nowak");
    guardian->Destroy();

    auto* operators = new TFWyborOperatora(nullptr);
    EXPECT_EQ(operators->BuildCommand(), "<OPERATOR_HLISTA NAZWISKO=\"\" STATUS=\"1\" ID_KATEGORIA=\"0\"/>");
    operators->surnameField->SetValue("O\"Neil");
    // Ticking this box turns the status sent from 1 to 0.
    operators->deletedBox->SetValue(true);
    EXPECT_EQ(operators->BuildCommand(),
              "<OPERATOR_HLISTA NAZWISKO=\"O&quot;Neil\" STATUS=\"0\" ID_KATEGORIA=\"0\"/>");
    operators->Destroy();
}

TEST_F(PersonSearchDialogsTest, FirmAndContractorCommands)
{
    auto* firm = new Recorded<TFWyborFirmy>;
    EXPECT_EQ(firm->GetTitle(), L"Wybór firmy");
    EXPECT_EQ(firm->BuildCommand(),
              "<TRANSAKCJA TYP=\"FIRMA_LISTA\"><SKROT WARTOSC=\"\"/><NAZWA WARTOSC=\"\"/>"
              "<NIP WARTOSC=\"\"/><MIASTO WARTOSC=\"\"/><ID WARTOSC=\"\"/></TRANSAKCJA>");
    // Only the filled fields change. The others are still sent with empty values, so the shape of
    // the command is fixed.
    firm->shortNameField->SetValue("A<B");
    firm->nipField->SetValue("1234563218");
    firm->idField->SetValue("201");
    const wxString command =
        "<TRANSAKCJA TYP=\"FIRMA_LISTA\"><SKROT WARTOSC=\"A&lt;B\"/><NAZWA WARTOSC=\"\"/>"
        "<NIP WARTOSC=\"1234563218\"/><MIASTO WARTOSC=\"\"/><ID WARTOSC=\"201\"/></TRANSAKCJA>";
    EXPECT_EQ(firm->BuildCommand(), command);
    // As for residents, the text of the answer becomes the result page unchanged.
    engine.Expect(command, OkData("<![CDATA[firmy]]>"));
    firm->Press(wxID_OK);
    EXPECT_EQ(firm->ended, wxID_OK);
    EXPECT_EQ(firm->GetResultPage(), "firmy");
    firm->Destroy();

    auto* contractor = new Recorded<TFWyborKontrahenta>;
    EXPECT_EQ(contractor->GetTitle(), "Wyszukiwanie kontrahenta");
    // The id field exists but is hidden, and the command below has no attribute for it.
    EXPECT_FALSE(contractor->idField->IsShown());
    contractor->cityField->SetValue(L"Kraków & okolice");
    const wxString listCommand =
        L"<KLIENT_LISTA_FIRM STATUS=\"1\" TYP=\"2\" PODTYP=\"2\" SKROT=\"\" NAZWA=\"\" "
        L"NIP=\"\" MIASTO=\"Kraków &amp; okolice\"/>";
    EXPECT_EQ(contractor->BuildCommand(), listCommand);
    contractor->Press(wxID_OK); // no request object: nothing is sent
    EXPECT_EQ(contractor->ended, 0);
    // The answer here is a table, so the caller supplies the query object to take it in place of a
    // result page. Until it is set, OK neither sends a command nor closes the dialog.
    TEngineQuery query;
    contractor->SetResultQuery(&query);
    engine.Expect(listCommand, OkData("<PAR ROWS=\"1\" COLS=\"2\"/><DESC><td type=\"3\">ID_KLIENT</td>"
                                      "<td type=\"1\">SKROT</td></DESC><TABLE><tr><td>202</td><td>X</td></tr>"
                                      "</TABLE>"));
    contractor->Press(wxID_OK);
    EXPECT_EQ(contractor->ended, wxID_OK);
    // Every queued answer has been used, so the firm search and the contractor search each sent
    // their command.
    EXPECT_TRUE(engine.ScriptDone());
    contractor->Destroy();
}

// Two persons in the eight columns the chooser lists. The id stands first and the PESEL fourth,
// which is column 3 when counted from zero. The second person has no PESEL or address, so empty
// cells are covered too.
wxString ChooserTable()
{
    return OkData(
        "<PAR ROWS=\"2\" COLS=\"8\"/><DESC><td type=\"3\">ID_KLIENT</td><td type=\"1\">NAZWISKO</td>"
        "<td type=\"1\">IMIE</td><td type=\"1\">PESEL</td><td type=\"1\">A_KOD</td>"
        "<td type=\"1\">A_MIEJSCOWOSC</td><td type=\"1\">A_ULICA</td><td type=\"1\">A_NR_DOMU</td></DESC>"
        "<TABLE><tr><td>105</td><td>Nowak</td><td>Adam</td><td>85031203457</td><td></td><td></td><td></"
        "td><td></td></tr>"
        "<tr><td>106</td><td>Nowacka</td><td>Ewa</td><td></td><td></td><td></td><td></td><td></td></tr></"
        "TABLE>");
}

TEST_F(PersonSearchDialogsTest, GuardianAndWardChoosersReturnTheChosenRow)
{
    auto* guardian = new Recorded<TFWybOpiekunPelny>;
    // OK asks for a chosen row; without one it shows the error and the dialog stays open.
    wxTEST_DIALOG(guardian->Press(wxID_OK), ExpectBox(L"Żadna linia nie została wybrana", L"Błąd"));
    EXPECT_EQ(guardian->ended, 0);
    guardian->surnameField->SetValue("No&");
    engine.Expect("<TRANSAKCJA TYP=\"OPIEKUN_LISTA\" NAZWISKO=\"No&amp;\" STATUS=\"1\" RODZAJ_LISTY=\"3\"/>",
                  ChooserTable());
    // Button 1 runs the search and fills the list, while OK confirms the selected row.
    guardian->Press(1);
    // A PESEL is shown whole.
    EXPECT_GE(guardian->list->GetColumnWidth(3), guardian->list->GetTextExtent("85031203457").x);
    // Row 1 is the second person, 106. Activating a row, as a double click does, ends the dialog
    // just like OK.
    guardian->list->SelectRow(1);
    wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, 7);
    activated.SetEventObject(guardian->list);
    guardian->list->ProcessWindowEvent(activated);
    EXPECT_EQ(guardian->ended, wxID_OK);
    EXPECT_EQ(guardian->GetSelectedId(), 106);
    guardian->Destroy();

    auto* ward = new Recorded<TFWybWychowanekPelny>;
    EXPECT_EQ(ward->GetTitle(), L"Wybór wychowanka");
    // The lower-case name shows that the ward chooser upper-cases it, while the guardian chooser
    // above sent it as typed.
    ward->surnameField->SetValue(L"żak");
    // The chooser sends the surname alone, with no empty elements for other criteria, and its
    // single status stands without the STATUSY wrapper.
    engine.Expect(
        L"<TRANSAKCJA TYP=\"STUDENT_LISTA\" RODZAJ_LISTY=\"3\"><NAZWISKO WARTOSC=\"ŻAK\"/><TYPY><TYP "
        L"WARTOSC=\"10\"/></TYPY><STATUS WARTOSC=\"1\"/></TRANSAKCJA>",
        OkData(
            "<PAR ROWS=\"1\" COLS=\"8\"/><DESC><td type=\"3\">ID_KLIENT</td><td type=\"1\">NAZWISKO</td>"
            "<td type=\"1\">IMIE</td><td type=\"1\">PESEL</td><td type=\"1\">A_KOD</td>"
            "<td type=\"1\">A_MIEJSCOWOSC</td><td type=\"1\">A_ULICA</td><td type=\"1\">A_NR_DOMU</td></DESC>"
            "<TABLE><tr><td>104</td><td>Żak</td><td>Piotr</td><td>21310508145</td><td></td><td>Bochnia</"
            "td><td></td>"
            "<td></td></tr></TABLE>"));
    ward->Press(1);
    EXPECT_GE(ward->list->GetColumnWidth(3), ward->list->GetTextExtent("21310508145").x);
    ward->list->SelectRow(0);
    // The other way to confirm: the row is selected and OK pressed, without activating the row.
    ward->Press(wxID_OK);
    EXPECT_EQ(ward->ended, wxID_OK);
    EXPECT_EQ(ward->selectedId, 104);
    ward->Destroy();
}

// Does for any window what Press does for a recorded dialog; needed for the panel, which handles
// its own buttons.
void SearchDialogsPress(wxWindow* window, int id)
{
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(window);
    window->ProcessWindowEvent(click);
}

// Makes the link a click in the page would hand over; only its address is filled in.
wxHtmlLinkInfo SearchDialogsLink(const wxString& href)
{
    return wxHtmlLinkInfo(href);
}

TEST_F(PersonSearchDialogsTest, FullPupilSearchShowsPageAndLinkClickChooses)
{
    auto* dialog = new Recorded<TFWybStudentPelny>;
    EXPECT_EQ(dialog->GetTitle(), L"Wybór osoby");
    TPWybStudentPelny* panel = dialog->GetPanel();
    // Only "Aktywny" ticked and the current period chosen at the start.
    EXPECT_EQ(panel->BuildCommand(), "<TRANSAKCJA TYP=\"STUDENT_LISTA\" RODZAJ_LISTY=\"8\">" +
                                         kEmptyPupilCriteria.Left(kEmptyPupilCriteria.Find("<EMAIL")) +
                                         kPupilKinds +
                                         "<STATUSY><STATUS WARTOSC=\"1\"/></STATUSY>"
                                         "<ID_OKRES WARTOSC=\"7\"/></TRANSAKCJA>");
    // Position 3 is the item with id 0, so the period disappears from the command.
    panel->recruitmentCombo->SetSelection(3);
    panel->allBox->SetValue(true);
    panel->SetSelectedGroupId(12);
    // The end tag follows the group directly, which also proves that no period is sent after it.
    EXPECT_TRUE(panel->BuildCommand().Contains("<ID_KATEGORIA WARTOSC=\"12\"/></TRANSAKCJA>"));
    EXPECT_FALSE(panel->BuildCommand().Contains("STATUSY"));
    // A group id of 0 means no group: the element is left out, whereas the teacher command sends
    // the 0.
    panel->SetSelectedGroupId(0);
    EXPECT_FALSE(panel->BuildCommand().Contains("ID_KATEGORIA"));

    engine.Expect(
        "RODZAJ_LISTY=\"8\"",
        OkData("<![CDATA[<html><body><a href=\"DANE_STUDENTA?ID_KLIENT=101\">Nowak</a></body></html>]]>"));
    SearchDialogsPress(panel, wxID_OK);
    EXPECT_EQ(dialog->ended, 0); // searching never ends the dialog
    EXPECT_TRUE(panel->resultView->GetCurrentPage().Contains("ID_KLIENT=101"));

    // A failed search shows the error and leaves the page of the last good one on view, so its
    // links can still be used.
    engine.Expect("RODZAJ_LISTY=\"8\"", ErrAnswer("zerwane"));
    wxTEST_DIALOG(SearchDialogsPress(panel, wxID_OK), ExpectBox("zerwane"));
    EXPECT_TRUE(panel->resultView->GetCurrentPage().Contains("ID_KLIENT=101"));

    // The id in the link's address becomes the selected person, and the click ends the choice.
    panel->resultView->OnLinkClicked(SearchDialogsLink("DANE_STUDENTA?ID_KLIENT=101"));
    EXPECT_EQ(dialog->GetSelectedId(), 101);
    // The replaced EndModal does not set this code, so the dialog stores it itself when a link is
    // clicked.
    EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
    dialog->Destroy();
}

TEST_F(PersonSearchDialogsTest, TransferChooserAbortGivesMinusOne)
{
    auto* dialog = new Recorded<TFWybStudentPelnyPlat>;
    EXPECT_EQ(dialog->GetTitle(), L"Wybór ucznia");
    dialog->SetTransfer("Jan Nowak", "czesne", "2026-01-02", "100,00");
    EXPECT_EQ(dialog->dateField->GetValue(), "2026-01-02");
    EXPECT_EQ(dialog->amountField->GetValue(), "100,00");
    // Before a choice the id is 0, which differs from the -1 that an abort gives.
    EXPECT_EQ(dialog->GetSelectedId(), 0);
    // Aborting ends with the same code as a choice, so a caller must look at the id as well: -1
    // means that the user broke off.
    dialog->Press(1000);
    EXPECT_EQ(dialog->ended, wxID_OK);
    EXPECT_EQ(dialog->GetSelectedId(), -1);
    dialog->Destroy();
}

TEST_F(PersonSearchDialogsTest, FirmChooserSearchesIntoItsPage)
{
    auto* dialog = new Recorded<TFWybFirmyPelny>;
    engine.Expect("<TRANSAKCJA TYP=\"FIRMA_LISTA\">",
                  OkData("<![CDATA[<html><a href=\"DANE_FIRMY?ID_KLIENT=202\">X</a></html>]]>"));
    // As in the full pupil search, the result appears inside the dialog, which stays open.
    dialog->Press(1);
    EXPECT_EQ(dialog->ended, 0);
    EXPECT_TRUE(dialog->htmlView->GetCurrentPage().Contains("202"));
    // Finding a firm does not choose it, even when it is the only one; that takes the click on its
    // link.
    EXPECT_EQ(dialog->GetSelectedId(), 0);
    dialog->htmlView->OnLinkClicked(SearchDialogsLink("DANE_FIRMY?ID_KLIENT=202"));
    EXPECT_EQ(dialog->GetSelectedId(), 202);
    EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
    dialog->Destroy();
}
TEST_F(PersonSearchDialogsTest, MultiSelectLoadsOnceAndGivesTheTickedPersons)
{
    auto* dialog = new TFWyborOsob(nullptr);
    EXPECT_EQ(dialog->GetTitle(), L"Wybór osób");
    // The placeholder takes the status, so this format with status 1 gives the command expected
    // below.
    const wxString format = "<GRUPA_OSOBY ID_GRUPA=\"3\" STATUS=\"%d\"/>";
    engine.Expect(
        "<GRUPA_OSOBY ID_GRUPA=\"3\" STATUS=\"1\"/>",
        OkData("<PAR ROWS=\"2\" COLS=\"3\"/><DESC><td type=\"1\">NAZWISKO</td><td type=\"1\">IMIE</td>"
               "<td type=\"3\">ID_KLIENT</td></DESC><TABLE><tr><td>Nowak</td><td>Jan</td><td>11</td></tr>"
               "<tr><td>Lis</td><td>Ola</td><td>12</td></tr></TABLE>"));
    ASSERT_TRUE(dialog->LoadPersons(format, 1));
    // A tick made by the user, which a second load of the list would wipe out.
    dialog->GetPanel()->GetList()->Check(1);
    // The same command and status again: nothing is sent and the ticks stay.
    ASSERT_TRUE(dialog->LoadPersons(format, 1));
    EXPECT_TRUE(engine.ScriptDone());
    // A repeated request would have raised this to two.
    EXPECT_EQ(engine.Commands().size(), 1u);
    EXPECT_EQ(dialog->CountChecked(), 1);
    // Row 1 is the second person, so the list holds id 12 only.
    EXPECT_EQ(dialog->GetSelectionXml(), "<LISTA><KLIENT ID_KLIENT=\"12\" /></LISTA>");
    dialog->Destroy();
}
} // namespace
