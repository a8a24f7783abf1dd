// A pupil's deposited documents and a history entry's comment through the
// real engine, reached from the main window: receipts printed on acceptance
// and return, the dialog's checks, and the history page run again after its
// comment changed.
#include "controls/wxXmlComboBox.h"
#include "controls/wxXmlDatePickerCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandIds.h"
#include "core/Dictionaries.h"
#include "core/EngineExecute.h"
#include "core/PrintoutViewerHook.h"
#include "core/TEngineQuery.h"
#include "forms/TFDepozyt.h"
#include "lists/TListaToolBarBase.h"
#include "people/TFDepozytLista.h"
#include "people/TFHistoria.h"
#include "shell/TMain.h"
#include "shell/wxHtmlWindow1.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/PersonThroughCommand.h"
#include "tests/support/RealEngine.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include <gtest/gtest.h>
#include <vector>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Each test runs on the real engine with one saved pupil and a shown main window whose current
// client is that pupil. Printouts land in a vector instead of a viewer, so receipts can be checked
// as HTML text.
class DepositsHistoryTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        // A skip or a failed ASSERT in the base SetUp only returns from that function, so it has
        // to be tested here before anything uses the engine.
        if (IsSkipped() || HasFatalFailure())
            return;
        config.Open();
        // The pupil as her record window saves her.
        pupil = AddPersonThroughCommand("UCZEN", "Nowak", "Ewa", "TYP=\"3\" STATUS=\"1\"");
        ASSERT_GT(pupil, 0);
        ASSERT_TRUE(LoadDictionaries()); // as at log-in
        // The lambda holds this fixture's pointer, so TearDown must clear the hook before the
        // fixture goes away.
        PrintoutViewerHook().Set([this](wxWindow*, const wxString& html, int, int)
                                 { printed.push_back(html); });
        main = new TMain(nullptr, wxID_ANY);
        main->Show();
        // The side tree commands act on this client; without it the deposit dialog would not carry
        // the pupil's id.
        main->currentClientId = pupil;
    }
    void TearDown() override
    {
        ASSERT_TRUE(LoadDictionaries()); // as at log-in
        PrintoutViewerHook().Set(nullptr);
        // Still null when SetUp returned early, since TearDown runs after a failed or skipped
        // SetUp too; the IsOpen check on the store is there for the same reason.
        if (main)
        {
            test::CloseTestMainWindow(main);
        }
        if (config.IsOpen())
            config.Close();
        RealEngineTest::TearDown();
    }

    TempConfigStore config;
    TMain* main = nullptr;
    // One HTML text per printout, in printing order, so an index tells which action produced it.
    std::vector<wxString> printed;
    long pupil = 0;
};

// 230 "Świadectwo" of the document types.
int DepositsChooseAndSave(TFDepozyt& deposit, long type, const wxDateTime& returned = wxDefaultDateTime)
{
    deposit.typeChoice->SelectId(type);
    // Fixed, so that a caller can pass a return day on either side of it: 1 September 2024 is one
    // day too early.
    deposit.takenPicker->SetValue(wxDateTime(2, wxDateTime::Sep, 2024));
    // The default argument is the invalid date, meaning the document has not been given back.
    deposit.returnedPicker->SetValue(returned);
    // The markup characters show whether the text is stored as typed and escaped only when
    // printed.
    deposit.descriptionField->SetValue(L"Oryginał <i>&</i>");
    // The result closes the modal dialog, so a refused save ends it as cancelled.
    return deposit.Save() ? wxID_OK : wxID_CANCEL;
}

// The event is handled synchronously: when this returns, the dialogs the tool opened have been
// answered and the list can be checked at once.
void DepositsTool(wxDialog& dialog, int id)
{
    wxCommandEvent click(wxEVT_MENU, id);
    dialog.ProcessWindowEvent(click);
}
} // namespace

// Expectations are used up in the order the modals open. The list dialog comes first and stays
// open while its lambda opens the others, so every step in that lambda must match the entries
// listed after it.
TEST_F(DepositsHistoryTest, DepositsOfThePupilFromTheSideTreeWithTheirReceipts)
{
    wxTEST_DIALOG(
        EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreePupilDeposits)),
        ExpectAnswered<TFDepozytLista>(
            [&](TFDepozytLista& list)
            {
                EXPECT_EQ(list.GetList()->GetItemCount(), 0);
                DepositsTool(list, ListToolAdd); // saved, receipt of acceptance
                EXPECT_EQ(list.GetList()->GetItemCount(), 1);
                // The dialog's save is refused because the first document is still held, so no row
                // is added.
                DepositsTool(list, ListToolAdd); // the same type again
                // The row stays selected for both releases and for the date read after them.
                list.GetList()->SelectRow(0);
                list.ReleaseDocument(); // confirmed, receipt of return
                // No question this time, only the box saying the document was already given back.
                list.ReleaseDocument(); // refused
                EXPECT_FALSE(list.GetList()->GetSelectedText("DATA_WYDANIA").empty());
                // A type is blocked only while a document of it is held. The count of 2 also
                // proves that the refused attempt left no row.
                DepositsTool(list, ListToolAdd); // the type again, once given back
                EXPECT_EQ(list.GetList()->GetItemCount(), 2);
                return wxID_CANCEL;
            }),
        ExpectAnswered<TFDepozyt>(
            [this](TFDepozyt& deposit)
            {
                EXPECT_EQ(deposit.GetPersonId(), pupil);
                // A return day before the acceptance is refused first.
                EXPECT_EQ(DepositsChooseAndSave(deposit, 230, wxDateTime(1, wxDateTime::Sep, 2024)),
                          wxID_CANCEL);
                // The same dialog is still open after the refusal, and now saves with no return
                // day.
                return DepositsChooseAndSave(deposit, 230);
            }),
        BoxStartingWith(L"Data wydania nie może być wcześniejsza niż data przyjęcia"),
        ExpectAnswered<TFDepozyt>([](TFDepozyt& deposit) { return DepositsChooseAndSave(deposit, 230); }),
        BoxStartingWith(L"Jest już zdeponowany dokument tego typu"),
        wxExpectModal<wxMessageDialog>(wxYES).Describe("the return question"),
        BoxStartingWith(L"Dokument był już wydany"),
        ExpectAnswered<TFDepozyt>([](TFDepozyt& deposit) { return DepositsChooseAndSave(deposit, 230); }));

    // Acceptance, return, second acceptance: the refused add and the refused release print
    // nothing. ASSERT, because the indexing below needs the entries.
    ASSERT_EQ(printed.size(), 3u);
    EXPECT_TRUE(printed[0].Contains(L"Potwierdzenie przyjęcia dokumentu")) << printed[0];
    EXPECT_TRUE(printed[0].Contains(L"Oryginał &lt;i&gt;&amp;&lt;/i&gt;")) << printed[0];
    EXPECT_TRUE(printed[1].Contains(L"Potwierdzenie wydania dokumentu")) << printed[1];
    EXPECT_EQ(
        Scalar(("SELECT count(*) FROM POLACZENIE WHERE TYP = 3 AND ID_ELEMENT1 = " + std::to_string(pupil))
                   .c_str()),
        "2");
    // Both rows hold the same description, so either will do. It is stored unescaped, unlike on
    // the receipt.
    EXPECT_EQ(wxString::FromUTF8(Scalar("SELECT OPIS FROM POLACZENIE WHERE TYP = 3 LIMIT 1")),
              L"Oryginał <i>&</i>");
}

// ZMIANA_NR guards the edit: a write carrying a number that is no longer current is refused, and
// the earlier writer's text stays.
TEST_F(DepositsHistoryTest, ADepositEditedOnAnotherWorkstationMeanwhileIsNotOverwritten)
{
    wxTEST_DIALOG(
        EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreePupilDeposits)),
        ExpectAnswered<TFDepozytLista>(
            [&](TFDepozytLista& list)
            {
                DepositsTool(list, ListToolAdd);
                list.GetList()->SelectRow(0);
                // Opens the second deposit dialog, which has read the row before the other write
                // below happens.
                DepositsTool(list, ListToolEdit);
                return wxID_CANCEL;
            }),
        ExpectAnswered<TFDepozyt>([](TFDepozyt& deposit) { return DepositsChooseAndSave(deposit, 230); }),
        ExpectAnswered<TFDepozyt>(
            [this](TFDepozyt& deposit)
            {
                // Another workstation's edit of the deposit, after this dialog read it.
                const std::string id = Scalar("SELECT ID_POLACZENIE FROM POLACZENIE WHERE TYP = 3");
                TEngineQuery read, other;
                EXPECT_TRUE(
                    read.Execute("<POLACZENIE TYP_AKCJI=\"DANE\" TYP=\"3\" ID_POLACZENIE=\"" + id + "\"/>"));
                // Accepted, as it sends the number just read. From here on the number the open
                // dialog read is out of date.
                EXPECT_TRUE(other.ExecuteWrite("<POLACZENIE TYP_AKCJI=\"EDYTUJ\" TYP=\"3\" ID_POLACZENIE=\"" +
                                               id + "\" ZMIANA_NR=\"" + read.GetField("ZMIANA_NR") +
                                               "\" OPIS=\"Drugie stanowisko\"/>"));
                return DepositsChooseAndSave(deposit, 230);
            }),
        BoxStartingWith(L"Dane zostały zmienione przez innego operatora"));
    EXPECT_EQ(Scalar("SELECT OPIS FROM POLACZENIE WHERE TYP = 3"), "Drugie stanowisko");
}

TEST_F(DepositsHistoryTest, AHistoryLinkChangesTheCommentAndThePageShowsIt)
{
    // The entry as the pupil's history adds it.
    long id = 0;
    // CDATA lets the text hold a literal <tekst>, which the printout must later show escaped.
    ASSERT_TRUE(EngineSetId(
        wxString::Format(wxString::FromUTF8("<HISTORIA_DODAJ TABELA=\"KLIENT\" ID_ELEMENT=\"%ld\" "
                                            "OPIS=\"Przyjęcie\" OPIS_D=\"stary\"><TEKST><![CDATA["
                                            "zapisany <tekst>]]></TEKST></HISTORIA_DODAJ>"),
                         pupil),
        id));
    const wxString entryId = wxString::Format("%ld", id);
    // Its moment as stored, in the operator's format (day first).
    wxDateTime stamp;
    // The stored moment separates date and time with a space, not the ISO letter T.
    ASSERT_TRUE(stamp.ParseISOCombined(
        wxString::FromUTF8(
            Scalar(("SELECT DATA_WPISU FROM HISTORIA WHERE ID_HISTORIA = " + entryId.utf8_string()).c_str())),
        ' '));
    const wxString moment = stamp.Format("%d-%m-%Y %H:%M:%S");
    const std::string comment = "SELECT OPIS_D FROM HISTORIA WHERE ID_HISTORIA = " + entryId.utf8_string();
    // The history page must be showing before the edit, as it is this page that is run again after
    // the save.
    ASSERT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreePupilHistory));
    ASSERT_TRUE(main->GetStartPage()->GetHtml().Contains("HISTORIA?ID=" + entryId));

    // The page writes the link in capitals; the lower-case form must open the same entry.
    wxTEST_DIALOG(EXPECT_TRUE(main->OpenLink("historia?ID=" + entryId)),
                  ExpectAnswered<TFHistoria>(
                      [&](TFHistoria& entry)
                      {
                          EXPECT_EQ(entry.GetEntryId(), id);
                          EXPECT_EQ(entry.descriptionLabel->GetLabel(), L"Przyjęcie");
                          // The moment in the operator's date format (this operator's is day first).
                          EXPECT_EQ(entry.dateLabel->GetLabel(), moment);
                          EXPECT_EQ(entry.commentField->GetValue(), "stary");
                          entry.commentField->SetValue("a & \"b\" <c>");
                          return entry.Save() ? wxID_OK : wxID_CANCEL;
                      }));
    EXPECT_EQ(Scalar(comment.c_str()), "a & \"b\" <c>");
    // A quote may stand raw or escaped in HTML text, so both forms pass; the ampersand and angle
    // brackets must be escaped.
    EXPECT_TRUE(main->GetStartPage()->GetHtml().Contains("a &amp; &quot;b&quot; &lt;c&gt;") ||
                main->GetStartPage()->GetHtml().Contains("a &amp; \"b\" &lt;c&gt;"))
        << main->GetStartPage()->GetHtml().utf8_string();

    // Another workstation changes the comment after this dialog read it: the
    // save is refused and the other's comment kept.
    wxTEST_DIALOG(EXPECT_TRUE(main->OpenLink("historia?ID=" + entryId)),
                  ExpectAnswered<TFHistoria>(
                      [&](TFHistoria& entry)
                      {
                          TEngineQuery read, other;
                          EXPECT_TRUE(read.Execute("<HISTORIA_DANE ID_HISTORIA=\"" + entryId + "\"/>"));
                          // The edit request names the comment OPIS_D1, while the add request and
                          // the column use OPIS_D.
                          EXPECT_TRUE(other.ExecuteWrite("<HISTORIA_EDYTUJ ID_HISTORIA=\"" + entryId +
                                                         "\" OPIS_D1=\"drugie stanowisko\" ZMIANA_NR=\"" +
                                                         read.GetField("ZMIANA_NR") + "\"/>"));
                          entry.commentField->SetValue("trzecie");
                          // Starts as true so that only a save that really returned false passes
                          // the check.
                          bool saved = true;
                          // A nested expectation of its own, so the message box is not listed with
                          // the outer dialog.
                          wxTEST_DIALOG(saved = entry.Save(),
                                        BoxStartingWith(L"Dane zostały zmienione przez innego operatora"));
                          EXPECT_FALSE(saved);
                          return wxID_CANCEL;
                      }));
    EXPECT_EQ(Scalar(comment.c_str()), "drugie stanowisko");

    // The entry's stored text goes to the printout viewer, escaped.
    EXPECT_TRUE(main->OpenLink("HIST_TEKST?ID=" + entryId));
    // Nothing else in this test prints, so the single entry is the history text.
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_TRUE(printed[0].Contains("zapisany &lt;tekst&gt;")) << printed[0];
}
