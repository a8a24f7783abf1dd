// The guardian-side link dialog and the photo panel on the real engine.
#include "controls/wxComboBoxId.h"
#include "core/EngineExecute.h"
#include "forms/TFOpiekunPolaczenie.h"
#include "forms/TPUwagi.h"
#include "forms/TPZdjecie.h"
#include "lists/TFWybWychowanekPelny.h"
#include "lists/TImageWindow.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/PersonThroughCommand.h"
#include "tests/support/RealEngine.h"
#include <gtest/gtest.h>
#include <wx/base64.h>
#include <wx/frame.h>
#include <wx/mstream.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Both tests start from the same two stored people, whose ids the fixture keeps. The link test
// joins ward and guardian, the photo test loads and saves the ward's picture by her id. The people
// go through the record windows' commands, so the link and photo code meets rows of the same shape
// as in daily use.
class GuardianLinkPhotoTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        // A ward and a guardian, saved by their record windows.
        ward = AddPersonThroughCommand("WYCHOWANEK", "Nowak", "Ewa", "TYP=\"10\" STATUS=\"1\"");
        guardian = AddPersonThroughCommand("OPIEKUN", "Nowak", "Adam", "TYP=\"11\" STATUS=\"1\"");
        ASSERT_GT(guardian, 0);
    }

    long ward = 0, guardian = 0;

    // The event goes straight to the dialog and is handled before this returns, so boxes opened by
    // the OK handler appear inside the wxTEST_DIALOG around the call. A later or queued press
    // would open them with no expectation in force.
    static void PressOk(wxDialog& dialog)
    {
        wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
        dialog.ProcessWindowEvent(press);
    }
};
} // namespace

TEST_F(GuardianLinkPhotoTest, LinksAWardToTheGuardianOnce)
{
    TFOpiekunPolaczenie dialog(nullptr);
    EXPECT_EQ(dialog.GetTitle(), L"Opiekun - połączenie");
    dialog.SetGuardian(guardian);
    EXPECT_EQ(dialog.GetGuardianLabel()->GetLabel(), "Nowak Adam");

    // Neither ward nor kind: only the ward is reported; nothing is stored.
    wxTEST_DIALOG(PressOk(dialog), BoxStartingWith(L"Wychowanek nie został wybrany"));
    // The ward from the ward search, then the kind.
    wxTEST_DIALOG(
        {
            wxCommandEvent choose(wxEVT_BUTTON, TFOpiekunPolaczenie::ChooseWardId);
            dialog.ProcessWindowEvent(choose);
        },
        ExpectAnswered<TFWybWychowanekPelny>(
            [this](TFWybWychowanekPelny& search)
            {
                // Setting selectedId stands for picking a row, and wxID_OK is what the caller of
                // the search sees as its modal result. Both are needed: the last step of this test
                // returns OK without an id, and then the ward does not change.
                search.selectedId = ward;
                return wxID_OK;
            }));
    EXPECT_EQ(dialog.GetWardField()->GetValue(), "Nowak Ewa");
    wxTEST_DIALOG(PressOk(dialog),
                  BoxStartingWith(L"Rodzaj związku opiekuna z wychowankiem nie został określony"));
    EXPECT_EQ(Scalar("SELECT count(*) FROM KL_POLACZENIE"), "0");

    dialog.GetKindList()->SelectId(2);
    EXPECT_TRUE(dialog.Save());
    // The row is read as one text. With ward 12 and guardian 13 it must be "12|13|1|2|1": the ward
    // comes first and the guardian second, the 2 is the kind selected in the list, and the last 1
    // is the status. Swapped ids would fail here.
    EXPECT_EQ(
        Scalar("SELECT ID_KLIENT1 || '|' || ID_KLIENT2 || '|' || TYP || '|' || WARTOSC || '|' || STATUS "
               "FROM KL_POLACZENIE"),
        wxString::Format("%ld|%ld|1|2|1", ward, guardian).utf8_string());
    // The same link again is refused by the engine and the dialog stays.
    wxTEST_DIALOG(PressOk(dialog), BoxStartingWith(L"Opiekun jest już połączony z wychowankiem"));
    EXPECT_EQ(dialog.GetWardId(), ward);
    EXPECT_EQ(Scalar("SELECT count(*) FROM KL_POLACZENIE"), "1");

    // A search left with OK but no choice keeps the ward.
    wxTEST_DIALOG(
        {
            wxCommandEvent choose(wxEVT_BUTTON, TFOpiekunPolaczenie::ChooseWardId);
            dialog.ProcessWindowEvent(choose);
        },
        ExpectAnswered<TFWybWychowanekPelny>([](TFWybWychowanekPelny&) { return wxID_OK; }));
    EXPECT_EQ(dialog.GetWardId(), ward);
}

TEST_F(GuardianLinkPhotoTest, PhotoIsShownClearedInViewOnlyAndRemarksKeptWhole)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "zdjecie");
    auto* panel = new TPZdjecie(frame);
    // True means the read succeeded, not that there is a picture, so callers must ask HasPhoto
    // separately.
    EXPECT_TRUE(panel->LoadPhoto(ward));
    EXPECT_FALSE(panel->HasPhoto());
    EXPECT_FALSE(panel->GetImageView()->HasImage());

    wxImage image(8, 6);
    image.SetRGB(wxRect(0, 0, 8, 6), 200, 10, 10);
    wxMemoryOutputStream out;
    ASSERT_TRUE(image.SaveFile(out, wxBITMAP_TYPE_JPEG));
    // The string gets its full length first, because CopyTo writes into a buffer the caller
    // provides and does not grow it.
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    const std::string base64 = wxBase64Encode(bytes.data(), bytes.size()).utf8_string();
    // Stored as the ward's photo is saved.
    ASSERT_TRUE(EngineExecuteWrite(
        wxString::Format("<KLIENT_ZDJECIE_NOWY ID_KLIENT=\"%ld\" ZDJECIE=\"%s\"/>", ward, wxString(base64))));

    EXPECT_TRUE(panel->LoadPhoto(ward));
    EXPECT_TRUE(panel->HasPhoto());
    EXPECT_EQ(panel->GetImageView()->GetSourceImage().GetWidth(), 8);
    for (int id : {TPZdjecie::FetchButtonId, TPZdjecie::ClearButtonId})
    {
        wxCommandEvent press(wxEVT_BUTTON, id);
        panel->ProcessWindowEvent(press);
    }
    // The view is empty after the two presses while HasPhoto stays true and there is nothing to
    // save: clearing touches only the display. The next LoadPhoto brings the picture back.
    EXPECT_FALSE(panel->GetImageView()->HasImage());
    EXPECT_TRUE(panel->HasPhoto());
    EXPECT_EQ(panel->GetSaveText(), "");
    EXPECT_TRUE(panel->LoadPhoto(ward));
    EXPECT_TRUE(panel->GetImageView()->HasImage());
    wxTEST_DIALOG(EXPECT_FALSE(panel->LoadPhoto(999)), BoxStartingWith(""));

    auto* remarks = new TPUwagi(frame);
    // The letter takes two bytes in UTF-8, so 250 characters are 500 bytes. A limit counted in
    // bytes would cut the text even where one counted in characters would not.
    const wxString longText(L'ż', 250);
    remarks->SetText(longText);
    EXPECT_EQ(remarks->GetText(), longText);
    frame->Destroy();
    // Destroy only schedules a top-level window for deletion. The idle pass deletes the frame
    // here, and the two panels with it as its children.
    wxTheApp->ProcessIdle();
}
