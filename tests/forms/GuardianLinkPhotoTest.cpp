// The guardian-side link dialog and the photo panel on the real engine.
#include "controls/wxComboBoxId.h"
#include "forms/TFOpiekunPolaczenie.h"
#include "forms/TPUwagi.h"
#include "forms/TPZdjecie.h"
#include "lists/TFWybWychowanekPelny.h"
#include "lists/TImageWindow.h"
#include "tests/support/ModalAnswers.h"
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
class GuardianLinkPhotoTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        // Ward 101, guardian 111.
        Sql("INSERT INTO OSOBA (ID_OSOBA, NAZWISKO, IMIE) VALUES (1, 'Nowak', 'Ewa'), (4, 'Nowak', 'Adam');"
            "INSERT INTO KLIENT (ID_KLIENT, ID_DANE, TYP, STATUS) VALUES (101, 1, 10, 1), (111, 4, 11, 1)");
    }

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
    dialog.SetGuardian(111);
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
            [](TFWybWychowanekPelny& search)
            {
                search.selectedId = 101;
                return wxID_OK;
            }));
    EXPECT_EQ(dialog.GetWardField()->GetValue(), "Nowak Ewa");
    wxTEST_DIALOG(PressOk(dialog),
                  BoxStartingWith(L"Rodzaj związku opiekuna z wychowankiem nie został określony"));
    EXPECT_EQ(Scalar("SELECT count(*) FROM KL_POLACZENIE"), "0");

    dialog.GetKindList()->SelectId(2);
    EXPECT_TRUE(dialog.Save());
    EXPECT_EQ(
        Scalar("SELECT ID_KLIENT1 || '|' || ID_KLIENT2 || '|' || TYP || '|' || WARTOSC || '|' || STATUS "
               "FROM KL_POLACZENIE"),
        "101|111|1|2|1");
    // The same link again is refused by the engine and the dialog stays.
    wxTEST_DIALOG(PressOk(dialog), BoxStartingWith(L"Opiekun jest już połączony z wychowankiem"));
    EXPECT_EQ(dialog.GetWardId(), 101);
    EXPECT_EQ(Scalar("SELECT count(*) FROM KL_POLACZENIE"), "1");

    // A search left with OK but no choice keeps the ward.
    wxTEST_DIALOG(
        {
            wxCommandEvent choose(wxEVT_BUTTON, TFOpiekunPolaczenie::ChooseWardId);
            dialog.ProcessWindowEvent(choose);
        },
        ExpectAnswered<TFWybWychowanekPelny>([](TFWybWychowanekPelny&) { return wxID_OK; }));
    EXPECT_EQ(dialog.GetWardId(), 101);
}

TEST_F(GuardianLinkPhotoTest, PhotoIsShownClearedInViewOnlyAndRemarksKeptWhole)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "zdjecie");
    auto* panel = new TPZdjecie(frame);
    EXPECT_TRUE(panel->LoadPhoto(101));
    EXPECT_FALSE(panel->HasPhoto());
    EXPECT_FALSE(panel->GetImageView()->HasImage());

    wxImage image(8, 6);
    image.SetRGB(wxRect(0, 0, 8, 6), 200, 10, 10);
    wxMemoryOutputStream out;
    ASSERT_TRUE(image.SaveFile(out, wxBITMAP_TYPE_JPEG));
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    const std::string base64 = wxBase64Encode(bytes.data(), bytes.size()).utf8_string();
    Sql(("INSERT INTO KLIENT_ZDJECIE (ID_KLIENT, ZDJECIE) VALUES (101, '" + base64 + "')").c_str());

    EXPECT_TRUE(panel->LoadPhoto(101));
    EXPECT_TRUE(panel->HasPhoto());
    EXPECT_EQ(panel->GetImageView()->GetSourceImage().GetWidth(), 8);
    for (int id : {TPZdjecie::FetchButtonId, TPZdjecie::ClearButtonId})
    {
        wxCommandEvent press(wxEVT_BUTTON, id);
        panel->ProcessWindowEvent(press);
    }
    EXPECT_FALSE(panel->GetImageView()->HasImage());
    EXPECT_TRUE(panel->HasPhoto());
    EXPECT_EQ(panel->GetSaveText(), "");
    EXPECT_TRUE(panel->LoadPhoto(101));
    EXPECT_TRUE(panel->GetImageView()->HasImage());
    wxTEST_DIALOG(EXPECT_FALSE(panel->LoadPhoto(999)), BoxStartingWith(""));

    auto* remarks = new TPUwagi(frame);
    const wxString longText(L'ż', 250);
    remarks->SetText(longText);
    EXPECT_EQ(remarks->GetText(), longText);
    frame->Destroy();
    wxTheApp->ProcessIdle();
}
