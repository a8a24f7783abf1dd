// E-mail to the residents of a room from the room's branch of the main
// window, on the real engine and the local SMTP stand-in: the status list
// of the residents, one ticked, sent through the compose window.
#include "controls/TCellListView.h"
#include "controls/TCheckListView.h"
#include "controls/TFLogList.h"
#include "controls/TRichEditField.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "core/TOptions.h"
#include "messaging/TFMailGrupaZakw.h"
#include "messaging/TFXMail.h"
#include "shell/TMain.h"
#include "tests/commands/TreeDump.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include "tests/support/SmtpStandIn.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

using namespace szk;
using namespace szk::test;

namespace
{
class ResidentsMailTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        // Returning here leaves main null and the configuration closed, and TearDown asks about
        // both separately.
        if (IsSkipped() || HasFatalFailure())
            return;
        SystemOptions.LoadFromText("<OPCJE/>");
        config.Open();
        TEngineQuery query;
        // The building must come first, because its identifier is the WYZEJ of the room added
        // next.
        ASSERT_TRUE(query.GetId("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"3\" NAZWA=\"Bursa\" "
                                "PRZESTRZEN=\"ZAKWATER\"></GRUPA>",
                                building));
        ASSERT_TRUE(query.GetId(FormatCommand("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"%ld\" NAZWA=\"Pokój 7\" "
                                              "PRZESTRZEN=\"ZAKWATER\"></GRUPA>",
                                              building),
                                room));
        main = new TMain(nullptr, wxID_ANY);
        main->Show();
        main->BuildCommandBars();
    }
    void TearDown() override
    {
        // An ASSERT above can end SetUp after the configuration was opened and before the window
        // was made, so each is checked by itself.
        if (main)
            CloseTestMainWindow(main);
        if (config.IsOpen())
            config.Close();
        RealEngineTest::TearDown();
    }

    // A resident, with the parents' data when given.
    void AddResident(const wxString& surname, const wxString& mail, long status,
                     const wxString& parents = wxEmptyString)
    {
        // Adds one person with a resident's record in the room. E_MAIL may be empty, while
        // WYS_MAIL is 1 for everyone, so a resident without an address is left out for the address
        // alone. The parents' attributes are markup already and go in as an XmlFragment; without
        // them the fragment is empty and the command carries no parents' element.
        TEngineQuery query;
        long id = 0;
        EXPECT_TRUE(query.GetId(
            FormatCommand(
                "<TRANSAKCJA TYP=\"MIESZKANIEC\"><TYP_EDYCJI WARTOSC=\"0\" DATA=\"\" /><OSOBA_NOWA "
                "NAZWISKO=\"%s\" IMIE=\"Ola\" E_MAIL=\"%s\" WYS_MAIL=\"1\" STATUS=\"1\" />"
                "<KLIENT_NOWY ID_KATEGORIA=\"%ld\" STATUS=\"%ld\" DATA1=\"01-09-2025\"/>%s</TRANSAKCJA>",
                surname, mail, room, status,
                XmlFragment{parents.empty()
                                ? wxString()
                                : "<DANE_DOD_NOWE ID_KLIENT=\"0\" " + parents + " STATUS=\"0\"/>"}),
            id));
    }

    void AddAccount(const SmtpStandIn& server)
    {
        TEngineQuery account;
        EXPECT_TRUE(account.ExecuteWrite(FormatCommand(
            "<MAIL_KONTO TYP_AKCJI=\"DODAJ\" ADRES_E_MAIL=\"bursa@szkola.example\" NAZWA_KONTA=\"Bursa\" "
            "ADRES_SERWERA=\"127.0.0.1\" PORT=\"%s\" SZYFROWANIE=\"0\" UZYTKOWNIK=\"szkola\" "
            "HASLO=\"sekret\" "
            "DO_WIADOMOSCI=\"\" DO_WIADOMOSCI_UKRYTE=\"\"><PODPIS></PODPIS></MAIL_KONTO>",
            wxString(server.port()))));
    }

    // Gives the dialog an OK event and turns its return code into the expectation's answer:
    // wxID_OK if accepted, wxID_CANCEL otherwise.
    static int PressOk(wxDialog& dialog)
    {
        wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
        press.SetEventObject(&dialog);
        dialog.ProcessWindowEvent(press);
        return dialog.GetReturnCode() == wxID_OK ? wxID_OK : wxID_CANCEL;
    }

    TempConfigStore config;
    long building = 0, room = 0;
    TMain* main = nullptr;
};

TEST_F(ResidentsMailTest, ARoomsSendMailGoesToTheTickedResident)
{
    SmtpStandIn server("szkola", "sekret");
    ASSERT_TRUE(server.running());
    AddAccount(server);
    // Three residents for three outcomes: Lis can be offered, Kot has no address, and Sowa has
    // another status than the one listed first.
    AddResident("Lis", "lis@dom.example", 1);
    AddResident("Kot", "", 1);
    AddResident("Sowa", "sowa@dom.example", 6);

    // The room is shown before its tree item is activated, since the mail command acts on the room
    // on display.
    main->ShowAccommodationUnit(room, false);
    wxTEST_DIALOG(EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeRoomMail)),
                  ExpectAnswered<TFMailGrupaZakw>(
                      [](TFMailGrupaZakw& dialog)
                      {
                          EXPECT_EQ(dialog.GetTitle(),
                                    wxString::FromUTF8("Wysyłanie wiadomości e-mail do grupy mieszkańców"));
                          EXPECT_EQ(dialog.GetStatus()->GetCount(), 4u);
                          // Only Lis is offered and only Kot is skipped; Sowa, stored with status
                          // 6, is in neither list until the status is changed.
                          EXPECT_EQ(dialog.GetOffered()->GetItemCount(), 1);
                          EXPECT_EQ(dialog.GetSkipped()->GetItemCount(), 1) << "no address";
                          // The residents who resigned, then back to the active ones.
                          dialog.GetStatus()->SetValue("Rezygnacja");
                          // SetValue alone does not list anyone anew. The refresh tool must be
                          // enabled by then, and its event, sent below, reads the residents of the
                          // chosen status.
                          EXPECT_TRUE(dialog.GetToolbar()->GetToolEnabled(TFMailGrupa::ID_REFRESH));
                          wxCommandEvent refresh(wxEVT_TOOL, TFMailGrupa::ID_REFRESH);
                          dialog.ProcessWindowEvent(refresh);
                          EXPECT_EQ(dialog.GetOffered()->GetItemText(0, 1), "Sowa");
                          dialog.GetStatus()->SetValue("Aktywny");
                          // The same event object serves for the second refresh, after which row 0
                          // is Lis again and no longer Sowa.
                          dialog.ProcessWindowEvent(refresh);
                          EXPECT_EQ(dialog.GetOffered()->GetItemText(0, 1), "Lis");
                          // Ticked only after the last refresh, so that the tick falls on the row
                          // that has just been checked.
                          dialog.GetOffered()->Check(0);
                          return PressOk(dialog);
                      }),
                  ExpectAnswered<TFXMail>(
                      [](TFXMail& dialog)
                      {
                          // The compose window gets a subject and a text but no address: the
                          // recipient must come from the ticked row.
                          dialog.GetSubject()->ChangeValue(wxString::FromUTF8("Cisza nocna"));
                          dialog.GetBody()->SetPlainText(wxString::FromUTF8("Od 22:00."));
                          return PressOk(dialog);
                      }),
                  ExpectAnswered<TFLogList>([](TFLogList&) { return wxID_CANCEL; }));
    // Read after all three windows have closed. One message with one recipient shows that the
    // skipped and the resigned resident got nothing.
    const auto messages = server.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].recipients, "lis@dom.example");
}

TEST_F(ResidentsMailTest, ARoomsParentsMailGoesToTheTickedParent)
{
    SmtpStandIn server("szkola", "sekret");
    ASSERT_TRUE(server.running());
    AddAccount(server);
    // Both parents have an address, but only the father has the consent flag set to 1. The
    // mother's 0 must put her among the skipped although her address is complete.
    AddResident("Lis", "lis@dom.example", 1,
                "O_NAZWISKO=\"Lis\" O_IMIE=\"Jan\" O_E_MAIL=\"jan.lis@dom.example\" O_WYS_MAIL=\"1\" "
                "M_NAZWISKO=\"Lis\" M_IMIE=\"Ewa\" M_E_MAIL=\"ewa.lis@dom.example\" M_WYS_MAIL=\"0\"");

    main->ShowAccommodationUnit(room, false);
    wxTEST_DIALOG(EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeRoomParentsMail)),
                  ExpectAnswered<TFMailGrupaZakw>(
                      [](TFMailGrupaZakw& dialog)
                      {
                          EXPECT_EQ(dialog.GetTitle(),
                                    wxString::FromUTF8("Grupa - wysyłanie wiadomości e-mail do rodziców"));
                          // The father offered; the mother without consent skipped.
                          EXPECT_EQ(dialog.GetOffered()->GetItemCount(), 1);
                          // The father with the resident he is the parent of.
                          EXPECT_TRUE(dialog.GetOffered()->GetItemText(0, 1).StartsWith("Lis "));
                          // The kind of parent is shown in the interface language, so the expected
                          // text goes through the same translation call.
                          EXPECT_EQ(dialog.GetOffered()->GetItemText(0, 2), _("Ojciec"));
                          // The address in the row is the father's and not the resident's own,
                          // which the resident has as well.
                          EXPECT_EQ(dialog.GetOffered()->GetItemText(0, 5), "jan.lis@dom.example");
                          EXPECT_TRUE(dialog.GetChangeDateRow()->IsShown());
                          EXPECT_EQ(dialog.GetSkipped()->GetItemCount(), 1);
                          dialog.GetOffered()->Check(0);
                          return PressOk(dialog);
                      }),
                  ExpectAnswered<TFXMail>(
                      [](TFXMail& dialog)
                      {
                          dialog.GetSubject()->ChangeValue(wxString::FromUTF8("Wyjazd do domu"));
                          dialog.GetBody()->SetPlainText(wxString::FromUTF8("W piątek o 14:00."));
                          return PressOk(dialog);
                      }),
                  ExpectAnswered<TFLogList>([](TFLogList&) { return wxID_CANCEL; }));
    const auto messages = server.messages();
    // One message to the father alone: neither the resident nor the mother may receive a copy.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].recipients, "jan.lis@dom.example");
}
} // namespace
