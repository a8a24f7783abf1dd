// Contracts reached through the main window on the real engine: a pupil's
// "Umowy/Praca/Nowa" filled (employer chosen through the company search),
// saved and printed, then listed; a required field left empty keeps the
// dialog open; the medical referral prints without storing anything.
#include "controls/TFHtmlWybor.h"
#include "controls/wxHtmlWin.h"
#include "controls/wxMaskedTextCtrl.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/EngineExecute.h"
#include "core/PrintoutViewerHook.h"
#include "core/TEngineQuery.h"
#include "core/TOptions.h"
#include "core/TSessionOperator.h"
#include "lists/TFWybFirmyPelny.h"
#include "shell/TFPrint.h"
#include "shell/TFPrintPrev.h"
#include "shell/THtmlPrzeglad.h"
#include "shell/TMain.h"
#include "shell/wxHtmlWindow1.h"
#include "templates/serial/TFUmowa.h"
#include "tests/commands/TreeDump.h"
#include "tests/support/GroupThroughDialog.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/PdfPrint.h"
#include "tests/support/RealEngine.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include <functional>
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/cmndata.h>
#include <wx/combobox.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/html/htmlwin.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Fixture of the contract tests: SetUp stores a group, a pupil in it and a company, then opens the
// main window on that pupil, so each test starts from a side-tree command. The helpers return
// expectations or press buttons; the answers themselves run inside wxTEST_DIALOG, while the
// dialog's ShowModal is being called.
class ContractWindowsTest : public RealEngineTest
{
protected:
    // The records come before the window: the pupil needs the group's key, and ShowPupil needs the
    // pupil's.
    void SetUp() override
    {
        RealEngineTest::SetUp();
        // The base set-up may skip the test or fail; going on would use an engine that is not
        // there. main then stays null and config closed, which TearDown checks.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Format and booking date are globals shared with other tests, so the old values are kept
        // for TearDown to put back. The format set here is the one in which the tests type their
        // dates, as "01-09-2026".
        keptFormat = SessionDateFormat;
        SessionDateFormat = "dd-mm-yyyy";
        keptBookingDate = BookingDate;
        BookingDate = "15-12-2026";
        // An options document with nothing in it, so that no option left by an earlier test
        // changes what the windows show.
        SystemOptions.LoadFromText("<OPCJE/>");
        config.Open();
        // The key goes into the pupil's ID_KATEGORIA below, hence the check that it is above 0
        // before anything is built on it.
        group = AddGroupThroughDialog(1, "1A");
        ASSERT_GT(group, 0);
        ASSERT_TRUE(LoadDictionaries());
        RegisterPrintoutViewer(); // as at start-up
        // As the new-pupil and new-company windows send them.
        TEngineQuery query;
        // SetId sends the transaction and puts the new record's key into its last argument. The
        // checks are fatal because the tests put these keys into links and commands.
        ASSERT_TRUE(
            query.SetId(FormatCommand("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"%s\" IMIE=\"%s\"/>"
                                      "<KLIENT_NOWY ID_KATEGORIA=\"%ld\" TYP=\"3\" ID_DANE=\"0\" "
                                      "STATUS=\"1\"/></TRANSAKCJA>",
                                      L"Wiśniewska", "Anna", group),
                        pupil));
        // This literal is XML itself, so the "&" of the name is written "&amp;"; the company is
        // then named "Stolarnia Dąb & Syn", which the first test looks for on the contract dialog.
        ASSERT_TRUE(query.SetId(
            "<TRANSAKCJA TYP=\"FIRMA\"><FIRMA_NOWA SKROT=\"STOL\" NAZWA1=\"Stolarnia Dąb &amp; Syn\" "
            "NIP=\"526-025-02-74\" A_MIEJSCOWOSC=\"Radom\" A_ULICA=\"Leśna 4\" "
            "BEZ_KONTROLI_ADRESU=\"0\" BEZ_KONTROLI=\"1\" TYP=\"2\"/>"
            "<KLIENT_NOWY PODTYP=\"2\" /></TRANSAKCJA>",
            company));
        main = new TMain(nullptr, wxID_ANY);
        main->Show();
        main->BuildCommandBars();
        // Puts the pupil in the main window; the side-tree commands of the tests then make
        // contracts for this pupil without choosing one.
        main->ShowPupil(pupil);
    }
    // Undoes SetUp, the window first, while the engine, the options and the configuration it may
    // use are still in place.
    void TearDown() override
    {
        // Null when SetUp returned before the window was made.
        if (main)
            CloseTestMainWindow(main);
        // Takes back the viewer that SetUp registered, so that a later test does not open it
        // unasked.
        PrintoutViewerHook().Set(nullptr);
        SystemOptions.LoadFromText("<OPCJE/>");
        SessionDateFormat = keptFormat;
        BookingDate = keptBookingDate;
        // Not open when SetUp returned early.
        if (config.IsOpen())
            config.Close();
        // The base goes last, after the window and the settings built on top of it.
        RealEngineTest::TearDown();
    }

    // Returns when the command has run, its modal dialogs included, so a test can look at the
    // results on the next line. A failure names the command's id and lets the test go on.
    void Activate(long id) { EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), id)) << id; }

    // Sends the button's event straight to the dialog, whose handler runs before this returns. No
    // real button takes part, so this does not show that the button is visible or enabled; a test
    // that cares checks it separately.
    static void Press(wxDialog& dialog, int id)
    {
        wxCommandEvent press(wxEVT_BUTTON, id);
        press.SetEventObject(&dialog);
        dialog.ProcessWindowEvent(press);
    }

    // Finds a control at any depth by its window name, which here is the contract's field name. A
    // missing control, or one of another class, is reported by name before the null goes back to
    // the caller.
    template <class T> static T* Field(wxWindow& dialog, const char* name)
    {
        auto* field = dynamic_cast<T*>(dialog.FindWindow(name));
        EXPECT_NE(field, nullptr) << name;
        return field;
    }

    // The company search answered as an operator does: by name, then a click
    // on the company's link.
    auto CompanyChosen() const
    {
        // Only builds the expectation; the lambda runs when the search opens. It captures this, so
        // company is read at that moment and the fixture must outlive the answer.
        return ExpectAnswered<TFWybFirmyPelny>(
            [this](TFWybFirmyPelny& search)
            {
                search.nameField->SetValue(L"Stolarnia");
                EXPECT_TRUE(search.Search());
                const wxString page = search.htmlView->GetCurrentPage();
                // The company's link is recognised by its key. For key 7 the search is for
                // "?ID_KLIENT=7", which lies inside the quoted address of the link.
                const int at = page.Find("?ID_KLIENT=" + wxString::Format("%ld", company));
                EXPECT_NE(at, wxNOT_FOUND) << page;
                // Cuts the address out of its quotes: rfind goes back from the match to the
                // opening quote, + 1 steps over it, and Mid below runs up to the closing quote.
                // From "X?ID_KLIENT=7" in quotes comes the text between them, without the quotes.
                const int start = page.rfind('"', at) + 1;
                search.htmlView->OnLinkClicked(wxHtmlLinkInfo(page.Mid(start, page.find('"', at) - start)));
                // The click is handled within OnLinkClicked, so the choice can be read at once.
                EXPECT_EQ(search.GetSelectedId(), company);
                return wxID_OK;
            });
    }

    wxString keptFormat, keptBookingDate;
    TempConfigStore config;
    // Keys given by the engine in SetUp; 0 means not stored yet.
    long group = 0, pupil = 0, company = 0;
    // Made in SetUp and closed by CloseTestMainWindow in TearDown, not by the tests.
    TMain* main = nullptr;
};
} // namespace

TEST_F(ContractWindowsTest, NewWorkContractIsSavedPrintedAndListed)
{
    // Filled inside the viewer's answer, because the viewer is gone by the time the text is
    // checked.
    wxString printed;
    // The expectations are met in the order listed: the contract dialog first, then the viewer.
    // The boxes and the search opened from within the dialog have their own nested wxTEST_DIALOG,
    // which answers them before the outer list goes on.
    wxTEST_DIALOG(Activate(TreeContractWorkNew),
                  ExpectAnswered<TFUmowa>(
                      [this](TFUmowa& dialog)
                      {
                          EXPECT_EQ(dialog.GetTitle(), "Umowa");
                          // Each "Wybierz" stands inside its party's frame, clear of its edge.
                          for (const int id : {TFUmowa::IdChooseFirst, TFUmowa::IdChooseSecond})
                          {
                              wxWindow* choose = dialog.FindWindow(id);
                              EXPECT_NE(choose, nullptr);
                              // The check above does not stop the lambda, and a fatal one cannot
                              // be used where a value is returned, so a missing button is passed
                              // over by hand.
                              if (!choose)
                                  continue;
                              // The frame's inside, as its sizer lays it out.
                              const wxSizer* frame = choose->GetContainingSizer();
                              const wxRect inside(frame->GetPosition(), frame->GetSize());
                              const wxRect button = choose->GetRect();
                              // The gap is measured between right edges, then between bottom
                              // edges: with the frame's inside ending at 299, a button ending at
                              // 296 leaves 3 and passes, one ending at 297 leaves 2 and fails.
                              EXPECT_GE(inside.GetRight() - button.GetRight(), 3) << id;
                              EXPECT_GE(inside.GetBottom() - button.GetBottom(), 3) << id;
                          }
                          Field<wxMaskedTextCtrl>(dialog, "DATA_ZAWARCIA")->SetValue("01-09-2026");
                          Field<wxTextCtrl>(dialog, "ZAWARTA_W")->SetValue("Radom");
                          wxTEST_DIALOG(Press(dialog, TFUmowa::IdChooseSecond), CompanyChosen());
                          // The employer's name shown as named: "&" is no mnemonic.
                          bool named = false;
                          // Climbs from the button through its parents and looks at the children
                          // of each, so the name is found however deep the panels nest. The climb
                          // stops before the dialog, whose own direct children do not count.
                          for (wxWindow* w = dialog.FindWindow(TFUmowa::IdChooseSecond); w && w != &dialog;
                               w = w->GetParent())
                              for (wxWindow* child : w->GetChildren())
                                  if (auto* text = dynamic_cast<wxStaticText*>(child))
                                      named = named || text->GetLabelText() == L"Stolarnia Dąb & Syn";
                          EXPECT_TRUE(named);
                          // The required trade is still empty: the dialog stays open.
                          wxTEST_DIALOG(Press(dialog, wxID_OK),
                                        BoxStartingWith(L"Pole <Zawód> jest wymagane i musi być wypełnione"));
                          // 0 is the key of a contract not stored yet: the refused OK must not
                          // have saved anything.
                          EXPECT_EQ(dialog.GetContractId(), 0);
                          Field<wxTextCtrl>(dialog, "ZAWOD")->SetValue(L"Stolarz & cieśla");
                          // Typed with a comma and one decimal; the test follows this amount
                          // through the printout, the dialog opened again and the stored field.
                          Field<wxTextCtrl>(dialog, "WYNAGRODZENIE")->SetValue("1250,5");
                          Press(dialog, wxID_OK);
                          EXPECT_GT(dialog.GetContractId(), 0);
                          // The dialog's own code is passed on, so the command that opened it goes
                          // on as after a user's OK and shows the viewer.
                          return dialog.GetReturnCode();
                      }),
                  // Printed after saving: the viewer shows the contract.
                  ExpectAnswered<TFPrint>(
                      [&printed](TFPrint& viewer)
                      {
                          printed = viewer.GetHtml();
                          // Closes the viewer without printing; its HTML has been copied by then.
                          return wxID_CANCEL;
                      }));
    EXPECT_TRUE(printed.Contains(L"Anna Wiśniewska")) << printed;
    EXPECT_TRUE(printed.Contains(L"Stolarnia Dąb")) << printed;
    // The printout is HTML, so the "&" typed into the trade must stand there as "&amp;".
    EXPECT_TRUE(printed.Contains(L"Stolarz &amp; cieśla")) << printed;
    // The template brings its own heading: the title is not shown twice.
    wxString headings = printed;
    // Replace returns how many times it found the text, here the end of a heading with its closing
    // tag, so 1 means one heading. It works on a copy because printed is still used below.
    EXPECT_EQ(headings.Replace(L"zawodowego</h", L""), 1u) << printed;
    // The pay typed "1250,5" reads as amounts do on every printout.
    EXPECT_TRUE(printed.Contains(wxString::FromUTF8("1 250,50 zł"))) << printed;
    EXPECT_TRUE(printed.Contains("01-09-2026")) << printed;

    Activate(TreeContractWorkList);
    // The list is shown on the main window's start page and not in a dialog, so nothing has to be
    // answered.
    const wxString list = main->GetStartPage()->GetHtml();
    EXPECT_TRUE(list.Contains(L"Umowa o pracę")) << list;
    EXPECT_TRUE(list.Contains(L"Stolarnia Dąb")) << list;

    // Edited from the chooser: the stored values come back into the dialog.
    wxTEST_DIALOG(Activate(TreeContractWorkEdit),
                  ExpectAnswered<TFHtmlWybor>(
                      [](TFHtmlWybor& chooser)
                      {
                          const wxString page = chooser.GetHtmlView()->GetCurrentPage();
                          // Takes the first contract link, from its name up to the closing quote,
                          // as in ID_UMOWA?ID=5. This is enough here because the test has stored a
                          // single contract for the pupil.
                          const int at = page.Find("ID_UMOWA?ID=");
                          EXPECT_NE(at, wxNOT_FOUND) << page;
                          chooser.GetHtmlView()->OnLinkClicked(
                              wxHtmlLinkInfo(page.Mid(at, page.find('"', at) - at)));
                          return wxID_OK;
                      }),
                  ExpectAnswered<TFUmowa>(
                      [](TFUmowa& dialog)
                      {
                          EXPECT_EQ(Field<wxTextCtrl>(dialog, "ZAWOD")->GetValue(), L"Stolarz & cieśla");
                          EXPECT_EQ(Field<wxTextCtrl>(dialog, "ZAWARTA_W")->GetValue(), "Radom");
                          // The amount comes back with two decimals though "1250,5" was typed, and
                          // without the thousands space of the printout.
                          EXPECT_EQ(Field<wxTextCtrl>(dialog, "WYNAGRODZENIE")->GetValue(), "1250,50");
                          // Saved again untouched, the pay stays.
                          Press(dialog, wxID_OK);
                          return dialog.GetReturnCode();
                      }));
    TEngineQuery stored;
    // The dialogs are gone, so the contract is found as the one with the highest key; this holds
    // while nothing else stores a contract after it.
    ASSERT_TRUE(stored.Execute(FormatCommand("<UMOWA TYP_AKCJI=\"DANE\" ID_UMOWA=\"%ld\"/>",
                                             std::stol(Scalar("SELECT MAX(ID_UMOWA) FROM SZK_UMOWA")))));
    // The engine keeps a decimal point. Saving "1250,50" back from the dialog must not lose the
    // decimals or read the comma as something else.
    EXPECT_EQ(stored.GetField("WYNAGRODZENIE"), "1250.50");
}

// A contract saved before its employer was chosen opens for editing
// without an error, its employer's place waiting for the choice.
TEST_F(ContractWindowsTest, ContractWithoutAnEmployerOpensForEditing)
{
    // No employer is chosen and the place is left empty, yet the save goes through: unlike the
    // trade, these do not hold the dialog open.
    wxTEST_DIALOG(Activate(TreeContractWorkNew),
                  ExpectAnswered<TFUmowa>(
                      [](TFUmowa& dialog)
                      {
                          Field<wxMaskedTextCtrl>(dialog, "DATA_ZAWARCIA")->SetValue("01-09-2026");
                          Field<wxTextCtrl>(dialog, "ZAWOD")->SetValue("Stolarz");
                          Field<wxTextCtrl>(dialog, "WYNAGRODZENIE")->SetValue("900");
                          Press(dialog, wxID_OK);
                          EXPECT_GT(dialog.GetContractId(), 0);
                          return dialog.GetReturnCode();
                      }),
                  ExpectAnswered<TFPrint>([](TFPrint&) { return wxID_CANCEL; }));
    // The two dialogs listed are the ones allowed: an error box on opening would be an unexpected
    // dialog and fail the test.
    wxTEST_DIALOG(Activate(TreeContractWorkEdit),
                  ExpectAnswered<TFHtmlWybor>(
                      [](TFHtmlWybor& chooser)
                      {
                          const wxString page = chooser.GetHtmlView()->GetCurrentPage();
                          const int at = page.Find("ID_UMOWA?ID=");
                          EXPECT_NE(at, wxNOT_FOUND) << page;
                          chooser.GetHtmlView()->OnLinkClicked(
                              wxHtmlLinkInfo(page.Mid(at, page.find('"', at) - at)));
                          return wxID_OK;
                      }),
                  ExpectAnswered<TFUmowa>(
                      [](TFUmowa& dialog)
                      {
                          EXPECT_EQ(Field<wxTextCtrl>(dialog, "WYNAGRODZENIE")->GetValue(), "900,00");
                          // Cancelled, as only the opening is under test; nothing is saved again.
                          return wxID_CANCEL;
                      }));
}

TEST_F(ContractWindowsTest, MedicalReferralIsPrintedForThePupilAloneAndNotStored)
{
    wxString printed;
    wxTEST_DIALOG(Activate(TreeContractMedicalReferral),
                  ExpectAnswered<TFUmowa>(
                      [](TFUmowa& dialog)
                      {
                          EXPECT_EQ(dialog.GetTitle(), "Skierowanie na badania");
                          // A referral is not stored, so the saving button is hidden and the
                          // printing one takes its place.
                          EXPECT_FALSE(dialog.FindWindow(wxID_OK)->IsShown());
                          EXPECT_TRUE(dialog.FindWindow(TFUmowa::IdPrint)->IsShown());
                          // The date concluded holds the booking date already.
                          EXPECT_EQ(Field<wxMaskedTextCtrl>(dialog, "DATA_ZAWARCIA")->GetValue(),
                                    wxDateTime::Today().Format("%d-%m-%Y"));
                          auto* kind = Field<wxComboBox>(dialog, "RODZAJ_BADAN");
                          // Picks an entry the list already has; the word is looked for in the
                          // printout below, which shows that the choice got there.
                          kind->SetStringSelection(L"okresowe");
                          Field<wxTextCtrl>(dialog, "STANOWISKO")->SetValue("Stolarz");
                          Press(dialog, TFUmowa::IdPrint);
                          // Printed: the dialog ends as printed.
                          EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
                          return dialog.GetReturnCode();
                      }),
                  ExpectAnswered<TFPrint>(
                      [&printed](TFPrint& viewer)
                      {
                          printed = viewer.GetHtml();
                          // Answers as printed, where the work contract's test cancels; the
                          // referral dialog is expected to end with OK accordingly.
                          return wxID_OK;
                      }));
    EXPECT_TRUE(printed.Contains(L"okresowe")) << printed;
    EXPECT_TRUE(printed.Contains(L"Anna Wiśniewska")) << printed;
    // Laid out without a template's text, it is headed once as well.
    wxString headings = printed;
    EXPECT_EQ(headings.Replace(L"lekarskie</h", L""), 1u) << printed;
    Activate(TreeContractAllList);
    // UMOWA_DANE?ID= is the link under which a stored contract can be previewed; none in the list
    // of all kinds means that the referral left no record.
    EXPECT_FALSE(main->GetStartPage()->GetHtml().Contains("UMOWA_DANE?ID="));
}

// Another workstation saves the contract while its dialog is open: this save
// is refused, the dialog reads the contract again and shows what was typed
// here; saved again, it goes through and the other's change stays.
TEST_F(ContractWindowsTest, StaleContractIsRefusedReadAgainAndTheTypedValuesShown)
{
    // Builds the saving command for a new contract and for a change to one. The head goes in as an
    // XmlFragment because it is markup: the element's name and, for a change, attributes such as
    // ID_UMOWA="5" ZMIANA_NR="1" after it.
    auto record = [this](const wxString& head, const wxString& place)
    {
        return FormatCommand("<UMOWA TYP_AKCJI=\"ZAPIS\"><%s DATA_ZAWARCIA=\"01-09-2026\" ZAWARTA_W=\"%s\" "
                             "ID_KLIENT1=\"%ld\" ID_KLIENT2=\"%ld\" WZORZEC=\"PRACA\" WERSJA=\"1\"/>"
                             "<POLE NAZWA=\"ZAWOD\" WARTOSC=\"Stolarz\"/></UMOWA>",
                             XmlFragment{head}, place, pupil, company);
    };
    long contract = 0;
    // Stored through the engine directly, without the dialog, so no viewer has to be answered and
    // the key is known at once.
    ASSERT_TRUE(TEngineQuery().SetId(record("UMOWA_NOWA", "Radom"), contract));
    auto choose = ExpectAnswered<TFHtmlWybor>(
        [](TFHtmlWybor& chooser)
        {
            const wxString page = chooser.GetHtmlView()->GetCurrentPage();
            const int at = page.Find("ID_UMOWA?ID=");
            EXPECT_NE(at, wxNOT_FOUND) << page;
            chooser.GetHtmlView()->OnLinkClicked(wxHtmlLinkInfo(page.Mid(at, page.find('"', at) - at)));
            return wxID_OK;
        });
    wxTEST_DIALOG(
        Activate(TreeContractWorkEdit), choose,
        ExpectAnswered<TFUmowa>(
            [&](TFUmowa& dialog)
            {
                // The other workstation's dialog read the contract too.
                TEngineQuery read;
                // Read for the contract's current ZMIANA_NR, which the other save has to send to
                // be accepted.
                EXPECT_TRUE(
                    read.Execute(wxString::Format("<UMOWA TYP_AKCJI=\"DANE\" ID_UMOWA=\"%ld\"/>", contract)));
                // Saved while this dialog is open, so the state the dialog read on opening is now
                // out of date and its own save must be refused.
                EXPECT_TRUE(
                    OtherWorkstation(record(wxString::Format("UMOWA_EDYTUJ ID_UMOWA=\"%ld\" ZMIANA_NR=\"%s\"",
                                                             contract, read.GetField("ZMIANA_NR")),
                                            "Kielce")));
                Field<wxTextCtrl>(dialog, "ZAWARTA_W")->SetValue(L"Końskie");
                // Two boxes in this order: the question whether to read the contract again,
                // answered yes, then a message holding the place typed here, which reading again
                // has replaced in the field.
                wxTEST_DIALOG(Press(dialog, wxID_OK), BoxStartingWith(kChangedByAnotherMessage, wxID_YES),
                              BoxContaining(L"Końskie"));
                EXPECT_NE(dialog.GetReturnCode(), wxID_OK);
                // The field shows the other workstation's value; what was typed here survives in
                // the message alone.
                EXPECT_EQ(Field<wxTextCtrl>(dialog, "ZAWARTA_W")->GetValue(), "Kielce");
                // Read again, the template's fields are not made twice.
                std::function<int(wxWindow*)> trades = [&trades](wxWindow* w)
                {
                    // Counts the windows of that name in the whole tree, since FindWindow stops at
                    // the first and would not notice a second.
                    int n = w->GetName() == "ZAWOD" ? 1 : 0;
                    for (wxWindow* child : w->GetChildren())
                        n += trades(child);
                    return n;
                };
                EXPECT_EQ(trades(&dialog), 1);
                // Just the trade is changed this time, so the place saved is the one read again.
                Field<wxTextCtrl>(dialog, "ZAWOD")->SetValue(L"Cieśla");
                Press(dialog, wxID_OK);
                return dialog.GetReturnCode();
            }));
    TEngineQuery stored;
    ASSERT_TRUE(stored.Execute(wxString::Format("<UMOWA TYP_AKCJI=\"DANE\" ID_UMOWA=\"%ld\"/>", contract)));
    // One comparison for both halves: the place from the other workstation and the trade from
    // here.
    EXPECT_EQ(stored.GetField("ZAWARTA_W") + "/" + stored.GetField("ZAWOD"), L"Kielce/Cieśla");
}

// Each kind saved from the pupil's tree reads right in the preview of its
// list link, and the kinds printed again from the tree reach paper through
// the viewer's print tool: the parties, the Polish letters, "<i>" and "&"
// typed, the viewer ending as printed; its page settings, remembered before,
// come back with the next printout.
TEST_F(ContractWindowsTest, SavedContractsArePreviewedAndPrintedOntoPaper)
{
    struct Case
    {
        long command;
        long reprint; // 0: the kind is not printed again from the tree
        const wchar_t* title;
        // Whether the second party is chosen through the company search and its name then looked
        // for in the texts.
        bool withEmployer;
    };
    // Each kind goes through the same round: filled and saved, previewed from its link, then,
    // where it has a reprint command, printed and opened for printing once more.
    const Case cases[] = {
        {TreeContractClassesNew, 0, L"Zajęcia praktyczne", true},
        {TreeContractWorkNew, TreeContractWorkReprint, L"Umowa", true},
        {TreeContractPlacementNew, TreeContractPlacementReprint, L"Umowa", false},
        {TreeContractReferralNew, TreeContractReferralReprint, L"Umowa", false},
    };
    for (const Case& kind : cases)
    {
        SCOPED_TRACE(kind.command);
        // Set by the fill answer and checked after it; starting from 0 in each round keeps an
        // earlier kind's key from passing for this one.
        long saved = 0;
        auto fill = ExpectAnswered<TFUmowa>(
            [&](TFUmowa& dialog)
            {
                EXPECT_EQ(dialog.GetTitle(), wxString(kind.title));
                Field<wxMaskedTextCtrl>(dialog, "DATA_ZAWARCIA")->SetValue("01-09-2026");
                Field<wxTextCtrl>(dialog, "ZAWARTA_W")->SetValue(L"Końskie");
                if (kind.withEmployer)
                    wxTEST_DIALOG(Press(dialog, TFUmowa::IdChooseSecond), CompanyChosen());
                // Every text field of the kind typed as an operator would.
                std::function<void(wxWindow*)> typeIn = [&typeIn](wxWindow* w)
                {
                    for (wxWindow* child : w->GetChildren())
                    {
                        auto* text = dynamic_cast<wxTextCtrl*>(child);
                        // Leaves alone the masked dates, disabled fields, OPIS and whatever is
                        // filled already, so the place typed above stays for expectRead to find.
                        if (text && !dynamic_cast<wxMaskedTextCtrl*>(child) && text->IsEnabled() &&
                            text->GetValue().empty() && text->GetName() != "OPIS")
                            text->SetValue(text->GetName().StartsWith("LICZBA") ||
                                                   text->GetName() == "WYNAGRODZENIE"
                                               ? wxString("12")
                                               : wxString(L"Stolarz <i> & cieśla"));
                        // Goes down into each child, as the fields may sit in nested panels.
                        typeIn(child);
                    }
                };
                typeIn(&dialog);
                Press(dialog, wxID_OK);
                saved = dialog.GetContractId();
                EXPECT_GT(saved, 0);
                return dialog.GetReturnCode();
            });
        // The list of expected dialogs must match exactly: a kind without a reprint shows no
        // viewer after saving, and waiting for one would fail the test.
        if (kind.reprint == 0)
        {
            wxTEST_DIALOG(Activate(kind.command), fill);
        }
        else
        {
            // Printed at once after saving; not this time.
            wxTEST_DIALOG(Activate(kind.command), fill,
                          ExpectAnswered<TFPrint>([](TFPrint&) { return wxID_CANCEL; }));
        }
        // Fatal, because the preview link and the chooser's link below are built from this key.
        ASSERT_GT(saved, 0);

        // Used for the preview and for the paper, both as plain text. A "<i>" put into the page
        // unescaped would be taken as a tag and vanish from the text; one escaped twice would
        // leave "&amp;" to be seen.
        auto expectRead = [&kind](const wxString& text)
        {
            EXPECT_TRUE(text.Contains(L"Wiśniewska")) << text;
            EXPECT_TRUE(text.Contains(L"Końskie")) << text;
            if (kind.withEmployer)
                EXPECT_TRUE(text.Contains(L"Stolarnia Dąb")) << text;
            EXPECT_TRUE(text.Contains(L"Stolarz <i> & cieśla")) << text;
            EXPECT_FALSE(text.Contains("&amp;")) << text;
        };
        // The list's link previews the contract, with nothing to print or edit.
        wxString previewed;
        wxTEST_DIALOG(EXPECT_TRUE(main->OpenLink(wxString::Format("UMOWA_DANE?ID=%ld", saved))),
                      ExpectAnswered<THtmlPrzeglad>(
                          [&previewed](THtmlPrzeglad& preview)
                          {
                              EXPECT_FALSE(preview.GetEditButton()->IsShown());
                              // ToText gives the text as laid out by the HTML view, not its
                              // source, so it can be compared with what was typed.
                              previewed = preview.GetView()->ToText();
                              return wxID_OK;
                          }));
        expectRead(previewed);
        if (kind.reprint == 0)
            continue;

        auto chooseSaved = ExpectAnswered<TFHtmlWybor>(
            [saved](TFHtmlWybor& chooser)
            {
                // Found by key, since contracts of earlier rounds may be listed too. The quote
                // added in the check below closes the address, so that key 5 is not taken for
                // found in a link to 51.
                const wxString link = wxString::Format("ID_UMOWA?ID=%ld", saved);
                EXPECT_TRUE(chooser.GetHtmlView()->GetCurrentPage().Contains(link + "\""));
                chooser.GetHtmlView()->OnLinkClicked(wxHtmlLinkInfo(link));
                return wxID_OK;
            });
        wxString paper;
        int shown = 0;
        wxTEST_DIALOG(Activate(kind.reprint), chooseSaved,
                      ExpectAnswered<TFPrint>(
                          [&](TFPrint& viewer)
                          {
                              // Replaces the output to a printer: the same printout is drawn into
                              // a PDF, whose text is read back, and no print dialog or printer is
                              // needed.
                              viewer.GetPrinting()->printerOutput =
                                  [&paper](wxPrintDialogData&, wxPrintout& printout, bool)
                              {
                                  const wxString pdf = wxFileName::CreateTempFileName("umowa") + ".pdf";
                                  const bool printed = PrintToPdf(printout, pdf, wxSize(210, 297));
                                  // Empty when the printing failed, so the checks of expectRead
                                  // report it.
                                  paper = printed ? PdfText(pdf) : wxString();
                                  wxRemoveFile(pdf);
                                  // CreateTempFileName makes an empty file of its own, and adding
                                  // ".pdf" names a second one. Cutting the ending off gives the
                                  // first name again, so both files are removed.
                                  wxRemoveFile(pdf.BeforeLast('.'));
                                  return printed;
                              };
                              // Nothing is remembered for this kind yet, though earlier rounds
                              // have remembered theirs: the settings of one kind must not show up
                              // under another.
                              EXPECT_FALSE(viewer.GetToolBar()->GetToolEnabled(TFPrint::ToolForget));
                              // The settings are remembered first, because the OK tool prints and
                              // ends the viewer. The cast gives both entries one type, which the
                              // braced list needs.
                              for (const int tool : {TFPrint::ToolRemember, int(wxID_OK)})
                              {
                                  wxCommandEvent press(wxEVT_TOOL, tool);
                                  press.SetEventObject(viewer.GetToolBar());
                                  viewer.GetToolBar()->ProcessWindowEvent(press);
                              }
                              // The code set by the print tool itself, kept to be checked once the
                              // command has returned.
                              shown = viewer.GetReturnCode();
                              return shown;
                          }));
        EXPECT_EQ(shown, wxID_OK);
        expectRead(paper);
        bool found = false;
        wxTEST_DIALOG(Activate(kind.reprint), chooseSaved,
                      ExpectAnswered<TFPrint>(
                          [&found](TFPrint& viewer)
                          {
                              // A new viewer for the same kind: its forget tool is enabled only if
                              // the settings remembered by the one before were found.
                              found = viewer.GetToolBar()->GetToolEnabled(TFPrint::ToolForget);
                              return wxID_CANCEL;
                          }));
        EXPECT_TRUE(found);
    }
}
