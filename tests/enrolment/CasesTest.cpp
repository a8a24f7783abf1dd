// Cases from the main window on the real engine: a new case from the side
// tree, the managed list with its links, an edit and a delete from the
// page's links refreshing the list, an edit of a case another workstation
// changed since it was read.
#include "core/CommandIds.h"
#include "core/Dictionaries.h"
#include "core/EngineExecute.h"
#include "core/TSessionOperator.h"
#include "enrolment/TFSprawa.h"
#include "shell/TMain.h"
#include "shell/wxHtmlWindow1.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/PersonThroughCommand.h"
#include "tests/support/RealEngine.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include <gtest/gtest.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Drives a pupil's cases from the main window down to the SPRAWA table and back to the start page.
// The fixture stores one pupil and makes her the current client; the tests then dispatch side tree
// commands or open page links, and answer the dialogs these raise from inside wxTEST_DIALOG. Each
// answer fills in the dialog, sends it an OK event through the helper and hands back the dialog's
// own return code, so a refused save is not reported as accepted. Results are read from the
// database with Scalar and from the page's HTML source.
void PressCaseOk(wxDialog& dialog)
{
    wxCommandEvent event(wxEVT_BUTTON, wxID_OK);
    event.SetEventObject(&dialog);
    dialog.ProcessWindowEvent(event);
}

// main stays null unless the pupil was saved and the dictionaries loaded, and the config store is
// opened just before the window is made. A non-null main therefore also means that config is open,
// which TearDown relies on.
class CasesTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before the engine is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // A pupil as the pupil record's transaction saves her.
        const long pupil = test::AddPersonThroughCommand("UCZEN", "Nowak", "Ewa", "TYP=\"3\" STATUS=\"1\"");
        ASSERT_GT(pupil, 0);
        ASSERT_TRUE(LoadDictionaries());
        config.Open();
        main = new TMain(nullptr, wxID_ANY);
        // The tests dispatch commands without first opening the pupil's page, so the current
        // client is set by hand.
        main->currentClientId = pupil;
    }
    void TearDown() override
    {
        // googletest runs TearDown even when an ASSERT ended SetUp early, and main is then still
        // null.
        if (main)
        {
            test::CloseTestMainWindow(main);
            config.Close();
        }
        RealEngineTest::TearDown();
    }
    // Returns the markup, not the rendered text, so searches must use the escaped form of special
    // characters.
    wxString Page() const { return main->GetStartPage()->GetHtml(); }

    TempConfigStore config;
    TMain* main = nullptr;
};
} // namespace

TEST_F(CasesTest, NewCaseThenItsListLinksEditAndDelete)
{
    // The lambda runs in place of the modal loop while Dispatch is still executing, so the save is
    // over before the table is read below.
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreePupilCaseNew)),
                  ExpectAnswered<TFSprawa>(
                      [](TFSprawa& dialog)
                      {
                          // Markup and an ampersand in one value test two things: the database
                          // must keep them as typed, and the page must escape them.
                          dialog.GetDescription()->SetValue("<b>pilne</b> & szybko");
                          PressCaseOk(dialog);
                          return dialog.GetReturnCode();
                      }));
    // The table holds just this case, so no WHERE is needed. The id stays text because it is
    // pasted into the links below.
    const std::string id = Scalar("SELECT ID_SPRAWA FROM SPRAWA");
    // The first type in alphabetical order, the first state by number.
    EXPECT_EQ(Scalar("SELECT TYP || '|' || STAN || '|' || OPIS FROM SPRAWA"),
              "220|221|<b>pilne</b> & szybko");

    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreePupilCaseManage)),
                  ExpectAnswered<TFSprawaLista>(
                      [](TFSprawaLista& dialog)
                      {
                          PressCaseOk(dialog);
                          return dialog.GetReturnCode();
                      }));
    // The stored <b>pilne must appear as &lt;b&gt;pilne; finding the raw tag would mean the
    // description is read as markup.
    EXPECT_NE(Page().Find("&lt;b&gt;pilne"), wxNOT_FOUND) << Page();
    EXPECT_NE(Page().Find(wxString("SPRAWA_KASUJ?ID_SPRAWA=") + id), wxNOT_FOUND);

    wxTEST_DIALOG(EXPECT_TRUE(main->OpenLink(wxString("SPRAWA_EDYTUJ?ID_SPRAWA=") + id)),
                  ExpectAnswered<TFSprawa>(
                      [](TFSprawa& dialog)
                      {
                          // The editor gets the stored text back unescaped; otherwise each edit
                          // would save the entities into the case.
                          EXPECT_EQ(dialog.GetDescription()->GetValue(), "<b>pilne</b> & szybko");
                          dialog.GetDescription()->SetValue("po rozmowie");
                          PressCaseOk(dialog);
                          return dialog.GetReturnCode();
                      }));
    // The list was not asked for again, so the new text can only be there because the edit
    // refreshed the page.
    EXPECT_NE(Page().Find("po rozmowie"), wxNOT_FOUND);

    wxTEST_DIALOG(EXPECT_TRUE(main->OpenLink(wxString("SPRAWA_KASUJ?ID_SPRAWA=") + id)),
                  wxExpectModal<wxMessageDialog>(wxID_YES).Describe("delete question"));
    EXPECT_EQ(Scalar("SELECT count(*) FROM SPRAWA"), "0");
    // Deleting the last case refreshes the page too, and the empty list shows its own message.
    EXPECT_NE(Page().Find("Brak spraw"), wxNOT_FOUND);
}

TEST_F(CasesTest, StaleCaseIsRefusedReadAgainAndTheTypedValuesShown)
{
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreePupilCaseNew)),
                  ExpectAnswered<TFSprawa>(
                      [](TFSprawa& dialog)
                      {
                          dialog.GetDescription()->SetValue("wniosek");
                          PressCaseOk(dialog);
                          return dialog.GetReturnCode();
                      }));
    const std::string id = Scalar("SELECT ID_SPRAWA FROM SPRAWA");
    wxTEST_DIALOG(EXPECT_TRUE(main->OpenLink(wxString("SPRAWA_EDYTUJ?ID_SPRAWA=") + id)),
                  ExpectAnswered<TFSprawa>(
                      [&](TFSprawa& dialog)
                      {
                          // The other workstation's dialog read the case too and saves first.
                          {
                              // This second dialog loads the case while the first still holds what
                              // it read earlier. Saving it first makes the first dialog's copy out
                              // of date. The inner block destroys it before the first dialog goes
                              // on.
                              TFSprawa other(main, wxID_ANY, wxEmptyString);
                              EXPECT_TRUE(other.Load(std::stol(id)));
                              other.GetDescription()->SetValue("z innego stanowiska");
                              EXPECT_TRUE(OtherWorkstation(other.BuildCommand()));
                          }
                          dialog.GetDescription()->SetValue("po rozmowie");
                          // A nested wxTEST_DIALOG answers the boxes raised by this one press:
                          // first the question about the other change, answered Yes, then the box
                          // listing the typed values.
                          wxTEST_DIALOG(
                              PressCaseOk(dialog), BoxStartingWith(kChangedByAnotherMessage, wxID_YES),
                              ExpectAnswered<wxMessageDialog>(
                                  [](wxMessageDialog& box)
                                  {
                                      EXPECT_TRUE(box.GetMessage().Contains(L"Opis: po rozmowie"))
                                          << box.GetMessage();
                                      // The type was left as it was read, so it is not listed
                                      // among the typed values.
                                      EXPECT_FALSE(box.GetMessage().Contains(L"Typ:")) << box.GetMessage();
                                      return wxID_OK;
                                  }));
                          // The refusal must leave the dialog unaccepted, with the other
                          // workstation's description now in the field.
                          EXPECT_NE(dialog.GetReturnCode(), wxID_OK);
                          EXPECT_EQ(dialog.GetDescription()->GetValue(), "z innego stanowiska");
                          // The case has been read again, so the same text typed once more is
                          // saved without a further box.
                          dialog.GetDescription()->SetValue("po rozmowie");
                          PressCaseOk(dialog);
                          return dialog.GetReturnCode();
                      }));
    EXPECT_EQ(Scalar("SELECT OPIS FROM SPRAWA"), "po rozmowie");
}
