/*
 * Checks the small dialogs through their public accessors: what they show, what they return and
 * how they treat text handed to them. Dialogs opened by a blocking call run inside wxTEST_DIALOG,
 * where an expectation object inspects the open dialog and returns the code that ends it; the
 * others are built directly, with no modal loop. The panel registration of TFImgDokumenty is
 * static state that outlives a dialog, so the test that uses it clears it before and after.
 */
#include "controls/TFDLog.h"
#include "controls/TFGetText.h"
#include "controls/TFImgDokumenty.h"
#include "tests/support/ModalAnswers.h"
#include <functional>
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

using namespace szk;

namespace
{
using SmallDialogsAnswer = test::ExpectAnswered<TFGetText>;

// Answers the modal TFDLog opened by ShowLog. The base class picks it by dialog type and hands
// OnInvoked the dialog already cast.
class SmallDialogsLogShown : public wxExpectModalBase<TFDLog, SmallDialogsLogShown>
{
public:
    explicit SmallDialogsLogShown(wxString* text) : text(text) {}

protected:
    // The text is copied out while the dialog is open, because the test has no handle on it once
    // ShowLog returns. The method is const, so the result leaves through the pointer.
    int OnInvoked(TFDLog* dialog) const override
    {
        *text = dialog->GetTextField()->GetValue();
        EXPECT_EQ(dialog->GetParent(), nullptr);
        return wxID_CANCEL;
    }

private:
    // Not owned; the string must outlive the wxTEST_DIALOG statement.
    wxString* text;
};
} // namespace

TEST(SmallDialogsTest, ShowLogShowsTheJobText)
{
    wxString shown;
    // The \r\n comes out as a single \n and the three spaces before OK as one.
    wxTEST_DIALOG(ShowLog("Sprawdzanie\r\nbazy   OK"), SmallDialogsLogShown(&shown));
    EXPECT_EQ(shown, "Sprawdzanie\nbazy OK");
}

TEST(SmallDialogsTest, LogJoinsPiecesAndKeepsLineBreaks)
{
    TFDLog log(nullptr, wxID_ANY, "Log");
    EXPECT_EQ(log.GetTitle(), "Log");
    EXPECT_EQ(log.GetSize(), wxSize(640, 480));
    EXPECT_EQ(log.FindWindow(wxID_CANCEL)->GetLabel(), "Zamknij");

    // Input of nothing but white space adds no text, not even an empty line.
    log.AppendMessages(" \r\n\t  \n");
    EXPECT_EQ(log.GetTextField()->GetValue(), "");

    // Leading and trailing white space goes, " \t " shrinks to one space and the doubled \r\n to
    // one line break, so no blank line remains.
    log.AppendMessages(L"  Kopia \t bazy\r\n\r\nzakończona  OK \n");
    EXPECT_EQ(log.GetTextField()->GetValue(), L"Kopia bazy\nzakończona OK");
    // The stored text ended without a line break, so AppendMessages itself puts one between the
    // old text and the new piece.
    log.AppendMessages("Koniec");
    EXPECT_EQ(log.GetTextField()->GetValue(), L"Kopia bazy\nzakończona OK\nKoniec");
    EXPECT_TRUE(log.GetTextField()->HasFlag(wxTE_READONLY));
    EXPECT_TRUE(log.GetTextField()->HasFlag(wxTE_DONTWRAP));
}

TEST(SmallDialogsTest, AskForTextResults)
{
    // Starts non-empty so that a call which leaves the variable untouched is noticed.
    wxString result = "stare";
    // Empty title keeps the dialog's own; the default text is offered; OK.
    wxTEST_DIALOG(EXPECT_TRUE(AskForText(result, "Nazwa definicji", "", "Raport 1", nullptr)),
                  SmallDialogsAnswer(
                      [](TFGetText* d)
                      {
                          EXPECT_EQ(d->GetTitle(), L"Wprowadź dane");
                          EXPECT_EQ(d->GetLabelCtrl()->GetLabel(), "Nazwa definicji");
                          EXPECT_EQ(d->GetTextField()->GetValue(), "Raport 1");
                          // Differs from the offered "Raport 1", so the result shows that the
                          // edited field is returned and not the default.
                          d->GetTextField()->SetValue(L"Raport źródłowy");
                          return wxID_OK;
                      }));
    EXPECT_EQ(result, L"Raport źródłowy");

    // Cancel: false and an empty result.
    wxTEST_DIALOG(EXPECT_FALSE(AskForText(result, "Uwagi", "Świadectwo", "", nullptr)),
                  SmallDialogsAnswer(
                      [](TFGetText* d)
                      {
                          EXPECT_EQ(d->GetTitle(), L"Świadectwo");
                          EXPECT_EQ(d->GetTextField()->GetValue(), "");
                          // Text is typed before cancelling, so the empty result below proves that
                          // it is dropped.
                          d->GetTextField()->SetValue("x");
                          return wxID_CANCEL;
                      }));
    EXPECT_EQ(result, "");

    // An empty text confirmed is a valid answer.
    result = "stare";
    // The result is empty here just as after Cancel; the return value is what tells the two apart.
    wxTEST_DIALOG(EXPECT_TRUE(AskForText(result, "Uwagi", "", "", nullptr)),
                  SmallDialogsAnswer([](TFGetText*) { return wxID_OK; }));
    EXPECT_EQ(result, "");
}

namespace
{
// Lets the OK handling run without a modal loop: EndModal records the code instead of ending a
// loop that was not started.
class SmallDialogsGetText : public TFGetText
{
public:
    SmallDialogsGetText() : TFGetText(nullptr) {}
    void EndModal(int code) override { ended = code; }
    // Stays 0 until EndModal is called; wxID_OK is not 0, so the two cannot be confused.
    int ended = 0;
};
} // namespace

TEST(SmallDialogsTest, OkEndsTheQuestionWithoutChecks)
{
    auto* dialog = new SmallDialogsGetText;
    EXPECT_GE(dialog->GetTextField()->GetSize().GetWidth(), 300);
    auto* ok = dialog->FindWindow(wxID_OK);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->GetLabel(), "Ok");
    EXPECT_EQ(dialog->FindWindow(wxID_CANCEL)->GetLabel(), "Anuluj");
    wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
    // A hand-made event carries no source, so the button is set as a real click would set it. As a
    // command event it then propagates from the button to the dialog.
    click.SetEventObject(ok);
    ok->ProcessWindowEvent(click);
    EXPECT_EQ(dialog->ended, wxID_OK);
    dialog->Destroy();
}

TEST(SmallDialogsTest, SentDocumentsNeedTheDocumentsPanel)
{
    // Clears any registration left in the static state, so the first dialog is built without a
    // panel.
    TFImgDokumenty::RegisterPanel({});
    {
        TFImgDokumenty dialog(nullptr);
        EXPECT_FALSE(TFImgDokumenty::IsPanelAvailable());
        EXPECT_EQ(dialog.GetTitle(), L"Przesłane dokumenty");
        EXPECT_EQ(dialog.GetPanel(), nullptr);
        EXPECT_FALSE(dialog.SetElement(12));
        EXPECT_EQ(dialog.FindWindow(wxID_CANCEL)->GetLabel(), "Zamknij");
    }

    // A stand-in for the documents module's panel.
    std::vector<long> asked;
    // The first callback builds the panel as a child of the dialog, the second receives the id and
    // its answer becomes the result of SetElement. It captures the local vector by reference, so
    // the registration must not outlive this test.
    TFImgDokumenty::RegisterPanel({[](wxWindow* parent) { return new wxPanel(parent); },
                                   [&](wxWindow*, long id)
                                   {
                                       asked.push_back(id);
                                       return id == 12;
                                   }});
    {
        TFImgDokumenty dialog(nullptr);
        EXPECT_TRUE(TFImgDokumenty::IsPanelAvailable());
        ASSERT_NE(dialog.GetPanel(), nullptr);
        EXPECT_EQ(dialog.GetPanel()->GetParent(), &dialog);
        EXPECT_TRUE(dialog.SetElement(12));
        EXPECT_FALSE(dialog.SetElement(13));
        // The refused id is kept all the same: GetElement gives 13, not the last accepted 12.
        EXPECT_EQ(dialog.GetElement(), 13);
        EXPECT_TRUE(dialog.HasFlag(wxRESIZE_BORDER));
        EXPECT_TRUE(dialog.HasFlag(wxMAXIMIZE_BOX));
    }
    // One question per SetElement call, in call order, and none from building the dialog.
    EXPECT_EQ(asked, (std::vector<long>{12, 13}));
    TFImgDokumenty::RegisterPanel({});
}
