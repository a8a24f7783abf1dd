// "Oceny", one pupil's grades: a view whose "Zamknij" answers a real click
// on either page of its notebook.
#include "grades/certificate/TPOcenyDodDane.h"
#include "grades/gradelists/TFOcenyUczen.h"
#include "tests/controls/KeyInput.h"
#include "tests/support/Screenshot.h"
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/uiaction.h>

using namespace szk;
using namespace szk::test;

// Opens the view once for each notebook page, waits until the window is active, and clicks the
// middle of its Cancel-id button with simulated mouse input. A click passes only if the button
// event arrives and the dialog hides. Where the display gives no focus within two seconds the test
// is skipped, as simulated input would reach another window.
TEST(PupilGradesView, CloseAnswersAClickOnEitherPage)
{
    for (int page : {0, 1})
    {
        auto* dialog = new TFOcenyUczen(nullptr);
        dialog->Show();
        dialog->Raise();
        wxStopWatch watch;
        while (!dialog->IsActive() && watch.Time() < 2000)
            PumpEvents(20);
        if (!dialog->IsActive())
        {
            dialog->Destroy();
            GTEST_SKIP() << "no input focus on this display";
        }
        auto* book = dynamic_cast<wxNotebook*>(dialog->GetAdditionalData()->GetParent());
        ASSERT_NE(book, nullptr);
        book->SetSelection(size_t(page));
        PumpEvents(300);
        if (const char* shot = wxGetenv("SZK_SCREENSHOT"))
            SaveWindowScreenshot(dialog, wxString::Format("%s-%d.png", shot, page));
        auto* close = dynamic_cast<wxButton*>(dialog->FindWindow(wxID_CANCEL));
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(close->GetLabel(), "Zamknij");
        bool pressed = false;
        dialog->Bind(
            wxEVT_BUTTON,
            [&pressed](wxCommandEvent& event)
            {
                pressed = true;
                // Without Skip the event would end in this handler, the dialog's own closing would
                // not run, and the IsShown check below would fail.
                event.Skip();
            },
            wxID_CANCEL);
        const wxRect shown = close->GetScreenRect();
        wxUIActionSimulator sim;
        sim.MouseMove(shown.GetLeft() + shown.GetWidth() / 2, shown.GetTop() + shown.GetHeight() / 2);
        PumpEvents(100);
        sim.MouseClick();
        PumpEvents(300);
        EXPECT_TRUE(pressed) << "page " << page << ", button at " << shown.x << "," << shown.y << " "
                             << shown.width << "x" << shown.height << ", page "
                             << dialog->GetAdditionalData()->GetScreenRect().height << " high";
        EXPECT_FALSE(dialog->IsShown()) << "page " << page;
        dialog->Destroy();
        // Destroy only queues a top-level window for deletion; the pumped events let it go before
        // the next page opens a new one.
        PumpEvents(50);
    }
}
