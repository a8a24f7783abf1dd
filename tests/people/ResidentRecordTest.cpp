// The resident's record through the real engine: a new resident from the
// main window's menu, the checks that stop a save, a resident edited from
// the side tree, and a resident made of a pupil's existing person.
#include "admin/choicelists/TFEdList_szkola.h"
#include "commands/TTree_menu.h"
#include "controls/wxCheckedListCtrl.h"
#include "controls/wxHtmlWin.h"
#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxXmlBoolComboBox.h"
#include "core/CommandIds.h"
#include "core/Dictionaries.h"
#include "core/EngineExecute.h"
#include "core/TSessionOperator.h"
#include "forms/TFDaneHistLista.h"
#include "forms/TPEmail.h"
#include "forms/TPOsoba.h"
#include "forms/TPUwagi.h"
#include "lists/TFWybStudentPelny.h"
#include "lists/TPWybStudentPelny.h"
#include "lists/TWyborZakwStruktura.h"
#include "people/TFMieszkaniec.h"
#include "school/TFZakwPrzyjecieKandydatow.h"
#include "shell/TMain.h"
#include "tests/commands/TreeDump.h"
#include "tests/controls/KeyInput.h"
#include "tests/support/GroupThroughDialog.h"
#include "tests/support/MadeAheadRoad.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/PersonThroughCommand.h"
#include "tests/support/RealEngine.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TabWalk.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include "tests/support/WindowState.h"
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/treectrl.h>
#include <wx/weakref.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Gives each test the same stored start: a house with one room, Adam living in it with additional
// data, and Ela, a pupil. That makes two clients, two persons and one row of additional data, and
// the tests count rows against these numbers. The main window opens once the records and
// dictionaries are ready, and tests reach the resident's dialog through its menu, its links or its
// side tree.
class ResidentRecordTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        // Leaving here keeps main null and savedFormat empty, which is how TearDown knows what
        // there is to undo.
        if (IsSkipped() || HasFatalFailure())
            return;
        // These settings are shared by the whole process, so their values are kept before the
        // tests change them.
        savedFormat = SessionDateFormat;
        savedBooking = BookingDate;
        config.Open();
        // The house Bursa with its room, as the accommodation tree adds them;
        // Adam Nowak, a resident of the room with his additional data, and
        // Ela Kos, a pupil, saved by their record windows.
        house = AddAccommodationPlace(0, wxString::FromUTF8("Bursa"));
        // The room is placed under the house, so the house's identifier has to exist first.
        room = AddAccommodationPlace(house, wxString::FromUTF8("Pokój 1"));
        // Adam's place is the room's identifier in ID_KATEGORIA and his admission day is stored as
        // year-month-day. TYP 16 is what the resident's dialog also writes; STATUS 1 tells him
        // from a candidate, who has 11.
        adam = AddPersonThroughCommand(
            "MIESZKANIEC", "Nowak", "Adam",
            wxString::Format("TYP=\"16\" STATUS=\"1\" ID_KATEGORIA=\"%ld\" DATA1=\"2025-09-01\"", room),
            "A_ULICA=\"Polna\" A_MIEJSCOWOSC=\"Bochnia\"",
            "<DANE_DOD_NOWE ID_KLIENT=\"0\" STATUS=\"1\" O_IMIE=\"Jan\" M_NAZWISKO=\"Nowak\"/>");
        ela = AddPersonThroughCommand("UCZEN", "Kos", "Ela", "TYP=\"3\" STATUS=\"1\"",
                                      wxString::FromUTF8("A_ULICA=\"Leśna\" A_MIEJSCOWOSC=\"Tarnów\""));
        ASSERT_GT(ela, 0);
        // ID_DANE leads from the client to the person's row in OSOBA. It is kept as text because
        // it goes into further queries and is compared with what Scalar returns.
        adamPerson = Scalar(("SELECT ID_DANE FROM KLIENT WHERE ID_KLIENT = " + Id(adam)).c_str());
        elaPerson = Scalar(("SELECT ID_DANE FROM KLIENT WHERE ID_KLIENT = " + Id(ela)).c_str());
        ASSERT_TRUE(LoadDictionaries()); // as at log-in
        main = new TMain(nullptr, wxID_ANY);
        main->Show();
        // Fixed values make the expected texts the same on any day. The booking date is also the
        // latest admission day the dialog takes: 10-09-2025 passes and 11-09-2025 is refused.
        SessionDateFormat = "dd-mm-yyyy";
        BookingDate = "10-09-2025";
    }
    void TearDown() override
    {
        // The window is missing when SetUp stopped early.
        if (main)
        {
            test::CloseTestMainWindow(main);
        }
        if (config.IsOpen())
            config.Close();
        // An empty format means SetUp never got as far as keeping the settings, so there is
        // nothing to put back.
        if (!savedFormat.empty())
        {
            SessionDateFormat = savedFormat;
            BookingDate = savedBooking;
        }
        RealEngineTest::TearDown();
    }

    std::string ScalarOf(const std::string& sql) { return Scalar(sql.c_str()); }
    static std::string Id(long id) { return std::to_string(id); }
    // The client added by the test, beside the two of the fixture.
    std::string NewClient()
    {
        // Works for tests that add a single client, since the query does not say which of several
        // it would return. The result is empty when nothing was added.
        return ScalarOf("SELECT ID_KLIENT FROM KLIENT WHERE ID_KLIENT NOT IN (" + Id(adam) + ", " + Id(ela) +
                        ")");
    }
    // Opening this link makes Adam the current resident, the one the side-tree items then act on.
    wxString ResidentLink() const { return wxString::Format("DANE_MIESZKANIEC?ID=%ld", adam); }

    // Zero stands for a record not yet made.
    long house = 0, room = 0, adam = 0, ela = 0;
    std::string adamPerson, elaPerson;

    void ActivateSideTreeItem(long id)
    {
        // The qualified name is needed: without it the call would find this member itself and not
        // the helper.
        EXPECT_TRUE(test::ActivateSideTreeItem(*main->GetSideTree(), id)) << id;
    }

    // OK as the operator presses it; the dialog's end code.
    static int PressOk(TFMieszkaniec& dialog)
    {
        // The code is cleared first so that an earlier press cannot be taken for this one. When a
        // check stops the save the code stays 0, and anything but wxID_OK is reported as a cancel.
        dialog.SetReturnCode(0);
        wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
        dialog.ProcessWindowEvent(press);
        return dialog.GetReturnCode() == wxID_OK ? wxID_OK : wxID_CANCEL;
    }

    // Returns nothing because ASSERT_NE can leave only a void function. A missing field therefore
    // ends the filling, not the calling test.
    static void FillPerson(TFMieszkaniec& dialog, const char* surname)
    {
        for (const auto& [field, value] : {std::pair{"NAZWISKO", surname},
                                           {"IMIE", "Ola"},
                                           {"A_ULICA", "Długa"},
                                           {"A_MIEJSCOWOSC", "Kraków"}})
        {
            auto* text = dynamic_cast<wxTextCtrl*>(dialog.GetPersonPanel()->FindField(field));
            ASSERT_NE(text, nullptr) << field;
            // ChangeValue sets the text without sending a text event, so handlers waiting for one
            // are not run.
            text->ChangeValue(wxString::FromUTF8(value));
        }
    }

    // Gives null when the field is missing or is not a text control. Tests call it without first
    // turning to the page the field is on.
    static wxTextCtrl* Text(TFMieszkaniec& dialog, const char* name)
    {
        return dynamic_cast<wxTextCtrl*>(dialog.FindAdditionalField(name));
    }
    static wxCheckBox* Check(TFMieszkaniec& dialog, const char* name)
    {
        return dynamic_cast<wxCheckBox*>(dialog.FindAdditionalField(name));
    }

    TempConfigStore config;
    TMain* main = nullptr;
    // Also serves as the mark that the session settings were changed; see TearDown.
    wxString savedFormat;
    wxString savedBooking;
};
} // namespace

TEST_F(ResidentRecordTest, NewResidentFromTheMenuIsSavedWholeAndShown)
{
    wxCommandEvent menu(wxEVT_MENU, CmdResidentNew);
    // The dialog is opened, answered and closed inside this call, so the database and the side
    // tree can be checked right after it.
    wxTEST_DIALOG(main->ProcessWindowEvent(menu),
                  ExpectAnswered<TFMieszkaniec>(
                      [this](TFMieszkaniec& dialog)
                      {
                          EXPECT_EQ(dialog.GetTitle(), L"Mieszkaniec");
                          // A new form proposes today's date, written in the dd-mm-yyyy format
                          // that SetUp chose.
                          EXPECT_EQ(dialog.GetAdmissionDate()->GetEnteredText(),
                                    wxDateTime::Today().Format("%d-%m-%Y"));
                          FillPerson(dialog, "Lis");
                          dialog.SetPlace(room);
                          EXPECT_EQ(dialog.GetPlaceLabel()->GetLabel(), L"Pokój 1");
                          // A candidate is saved without an admission date.
                          dialog.GetAdmissionDate()->SetValue(wxEmptyString);
                          // Setting the box from code sends no click event, which is why the date
                          // is emptied by hand above.
                          dialog.GetCandidateBox()->SetValue(true);
                          // A picture of the filled form is taken only when the variable names a
                          // file. The dialog has to be shown for that, as the test otherwise
                          // answers it without putting it on the screen.
                          if (const char* path = std::getenv("SZK_SCREENSHOT"))
                          {
                              dialog.Show();
                              SaveWindowScreenshot(&dialog, wxString::FromUTF8(path));
                          }
                          // The angle brackets check that the text passes through the request and
                          // back as typed.
                          Text(dialog, "O_IMIE")->ChangeValue(L"Jan <ojciec>");
                          Text(dialog, "O_DOKUMENT")->ChangeValue("ABC123");
                          Text(dialog, "POWIADOMIC")->ChangeValue(L"Babcia, tel. 600");
                          return PressOk(dialog);
                      }));
    const std::string client = NewClient();
    // An empty identifier would make the queries below malformed, so the test stops here.
    ASSERT_FALSE(client.empty());
    // The nothing between the two bars is the missing admission date. It has to be stored as empty
    // text, since joining a null with || gives null for the whole row.
    EXPECT_EQ(
        Scalar(("SELECT k.TYP || '|' || k.ID_KATEGORIA || '|' || k.DATA1 || '|' || o.NAZWISKO FROM KLIENT "
                "k JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE WHERE k.ID_KLIENT = " +
                client)
                   .c_str()),
        "16|" + Id(room) + "||Lis");
    EXPECT_EQ(Scalar(("SELECT STATUS FROM KLIENT WHERE ID_KLIENT = " + client).c_str()), "11")
        << "the ticked box makes a candidate, whom the admission takes";
    // The additional data are saved together with the client and point to it by ID_KLIENT. The new
    // row has STATUS 0, unlike Adam's, which was added with 1.
    EXPECT_EQ(
        Scalar(("SELECT STATUS || '|' || O_IMIE || '|' || O_DOKUMENT || '|' || POWIADOMIC FROM DANE_DOD "
                "WHERE ID_KLIENT = " +
                client)
                   .c_str()),
        "0|Jan <ojciec>|ABC123|Babcia, tel. 600");
    // After the save the main window goes over to the new resident: his branch is open and he is
    // the current record.
    EXPECT_EQ(BranchResident, main->GetSideTree()->GetBranchId());
    EXPECT_EQ(std::to_string(main->GetCurrentRecord(CurrentRecord::Resident)), client);
}

// Escape on a filled form asks before it drops what was typed; an untouched
// form closes at once.
TEST_F(ResidentRecordTest, EscapeAsksBeforeDroppingAFilledForm)
{
    // Whether the form is still open after the key.
    const auto escape = [](TFMieszkaniec& dialog)
    {
        // The form must be visible first, because the result is read from IsShown: an Escape that
        // closes the form hides it.
        dialog.Show();
        // wx sends a key to the dialog as a character hook before any control gets it, so the test
        // sends that event directly.
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = WXK_ESCAPE;
        key.SetEventObject(&dialog);
        dialog.ProcessWindowEvent(key);
        return dialog.IsShown();
    };
    const wxString question = L"Wprowadzone zmiany nie zostały zapisane. Czy zamknąć okno bez zapisu?";
    wxCommandEvent menu(wxEVT_MENU, CmdResidentNew);
    wxTEST_DIALOG(main->ProcessWindowEvent(menu),
                  ExpectAnswered<TFMieszkaniec>(
                      [&](TFMieszkaniec& dialog)
                      {
                          FillPerson(dialog, "Lis");
                          Text(dialog, "O_IMIE")->ChangeValue("Jan");
                          // Each press has its own expected box inside the dialog's callback. "No"
                          // keeps the form open with its contents, which is why the second press
                          // asks again; "Yes" then closes it.
                          wxTEST_DIALOG(EXPECT_TRUE(escape(dialog)), BoxStartingWith(question, wxID_NO));
                          wxTEST_DIALOG(EXPECT_FALSE(escape(dialog)), BoxStartingWith(question, wxID_YES));
                          return int(wxID_CANCEL);
                      }));
    // Closing by "Yes" drops the data and saves nothing.
    EXPECT_EQ(Scalar("SELECT count(*) FROM OSOBA WHERE NAZWISKO = 'Lis'"), "0");

    wxTEST_DIALOG(main->ProcessWindowEvent(menu), ExpectAnswered<TFMieszkaniec>(
                                                      [&](TFMieszkaniec& dialog)
                                                      {
                                                          // No box is expected here, so a question about an
                                                          // untouched form would fail the test.
                                                          EXPECT_FALSE(escape(dialog));
                                                          return int(wxID_CANCEL);
                                                      }));
}

TEST_F(ResidentRecordTest, ChecksStopTheSaveAndLeaveNothing)
{
    // One faulty form: what to fill in beyond the person's fields, and the beginning of the
    // message that must stop the save.
    struct Case
    {
        std::function<void(TFMieszkaniec&)> fill;
        const wchar_t* message;
    };
    // The cases follow the order of the checks, each supplying what the one before lacked: no
    // place, then a place without a date, then a date one day after the booking date of
    // 10-09-2025, and last a good date with faulty parents' data.
    const Case cases[] = {
        {[](TFMieszkaniec&) {}, L"Mieszkaniec musi być przypisany do miejsca zakwaterowania"},
        {[this](TFMieszkaniec& d)
         {
             d.SetPlace(room);
             d.GetAdmissionDate()->SetValue(wxEmptyString);
         },
         L"Pole <Data przyjęcia> jest wymagane i musi być wypełnione"},
        {[this](TFMieszkaniec& d)
         {
             d.SetPlace(room);
             d.GetAdmissionDate()->SetValue("11-09-2025");
         },
         L"Data przyjęcia nie może być poźniejsza niż data operacji"},
        // The mother's fault stops the save although the father's data are complete.
        {[this](TFMieszkaniec& d)
         {
             d.SetPlace(room);
             d.GetAdmissionDate()->SetValue("10-09-2025");
             // The father has both the box and a telephone, the mother the box alone. A check that
             // stopped after the first parent would let this form through.
             Check(d, "O_WYS_SMS")->SetValue(true);
             Text(d, "O_TEL_KOM")->ChangeValue("600100200");
             Check(d, "M_WYS_SMS")->SetValue(true);
         },
         L"Dane matki: jeżeli zaznaczone jest wysyłanie wiadomości SMS"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString(c.message).utf8_string());
        // A new dialog for each case, so that nothing filled in for one fault hides the next.
        TFMieszkaniec dialog(main);
        FillPerson(dialog, "Wrona");
        c.fill(dialog);
        int code = 0;
        wxTEST_DIALOG(code = PressOk(dialog), BoxStartingWith(c.message));
        // The message alone is not enough: the press must also leave the dialog without an OK.
        EXPECT_EQ(code, wxID_CANCEL);
    }
    // Only the two clients and the one row of additional data from SetUp remain, so no refused
    // form left half of its records behind.
    EXPECT_EQ(Scalar("SELECT count(*) FROM KLIENT"), "2");
    EXPECT_EQ(Scalar("SELECT count(*) FROM DANE_DOD"), "1");
}

TEST_F(ResidentRecordTest, EditedFromTheSideTreeIsACorrectionOfTheSameRecords)
{
    // The side-tree item edits the current resident, so Adam's record has to be opened first.
    ASSERT_TRUE(main->OpenLink(ResidentLink()));
    wxTEST_DIALOG(ActivateSideTreeItem(TreeResidentEdit),
                  ExpectAnswered<TFMieszkaniec>(
                      [this](TFMieszkaniec& dialog)
                      {
                          EXPECT_EQ(dialog.GetClientId(), adam);
                          EXPECT_EQ(dialog.GetPlaceLabel()->GetLabel(), L"Pokój 1");
                          // The stored 2025-09-01 is shown in the operator's format.
                          EXPECT_EQ(dialog.GetAdmissionDate()->GetEnteredText(), "01-09-2025");
                          EXPECT_EQ(Text(dialog, "O_IMIE")->GetValue(), "Jan");
                          // A known row of additional data lets the save correct it instead of
                          // adding another.
                          EXPECT_NE(dialog.GetAdditionalDataId(), 0);
                          // A stored resident's status is not the box's to change.
                          EXPECT_FALSE(dialog.GetCandidateBox()->GetValue());
                          EXPECT_FALSE(dialog.GetCandidateBox()->IsEnabled());
                          auto* surname =
                              dynamic_cast<wxTextCtrl*>(dialog.GetPersonPanel()->FindField("NAZWISKO"));
                          surname->ChangeValue(L"Nowak-Lis");
                          // The admission on the booking date is accepted.
                          dialog.GetAdmissionDate()->SetValue("10-09-2025");
                          Text(dialog, "M_DOKUMENT")->ChangeValue("XY1");
                          return PressOk(dialog);
                      }));
    // The same ID_DANE as before the edit, with the new surname behind it, shows that the person
    // was corrected in place and not replaced by a new one.
    EXPECT_EQ(
        wxString::FromUTF8(ScalarOf("SELECT k.ID_DANE || '|' || k.DATA1 || '|' || o.NAZWISKO FROM KLIENT k "
                                    "JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE WHERE k.ID_KLIENT = " +
                                    Id(adam))),
        wxString::FromUTF8(adamPerson + "|2025-09-10|Nowak-Lis"));
    // The leading 1 is the number of rows. With a single row the query needs no condition: "Jan"
    // was kept from before and "XY1" came from the dialog.
    EXPECT_EQ(Scalar("SELECT (SELECT count(*) FROM DANE_DOD) || '|' || STATUS || '|' || O_IMIE || '|' || "
                     "M_DOKUMENT FROM DANE_DOD"),
              "1|1|Jan|XY1");
    EXPECT_EQ(BranchResident, main->GetSideTree()->GetBranchId());
    EXPECT_EQ(main->GetCurrentRecord(CurrentRecord::Resident), adam);
}

// "Zapisy historyczne" under the resident's "Dane" lists the chain of the
// resident's own person.
TEST_F(ResidentRecordTest, DataHistoryOpensFromTheSideTree)
{
    ASSERT_TRUE(main->OpenLink(ResidentLink()));
    // Filled in by the callback and compared after the dialog has closed.
    long chain = 0;
    wxString surname;
    wxTEST_DIALOG(ActivateSideTreeItem(TreeResidentDataHistory),
                  ExpectAnswered<TFDaneHistLista>(
                      [&](TFDaneHistLista& list)
                      {
                          chain = list.GetChainId();
                          // The surname is read only from a list of exactly one row. With none or
                          // several it stays empty and the comparison below fails.
                          if (list.GetList()->GetItemCount() == 1)
                              surname =
                                  list.GetList()->GetCellText(0, list.GetList()->FindColumn("NAZWISKO"));
                          return int(wxID_CANCEL);
                      }));
    // Adam was never corrected, so the chain is known by the identifier of his one person row.
    EXPECT_EQ(std::to_string(chain), adamPerson);
    EXPECT_EQ(surname, "Nowak");
}

// A day stored as the admission writes it shows in the operator's format and
// goes back as it was; a retyped one is stored in the same form.
TEST_F(ResidentRecordTest, AStoredAdmissionDayKeepsItsFormThroughTheDialog)
{
    ASSERT_TRUE(main->OpenLink(ResidentLink()));
    // The day typed into the dialog and saved, as a user stores it.
    const auto storeDay = [this](const char* day)
    {
        wxTEST_DIALOG(ActivateSideTreeItem(TreeResidentEdit),
                      ExpectAnswered<TFMieszkaniec>(
                          [day](TFMieszkaniec& dialog)
                          {
                              dialog.GetAdmissionDate()->SetValue(day);
                              return PressOk(dialog);
                          }));
        EXPECT_EQ(ScalarOf("SELECT DATA1 FROM KLIENT WHERE ID_KLIENT = " + Id(adam)), "2018-09-01");
    };
    storeDay("01-09-2018");
    // An empty text means that the field is left alone and the form is just saved; the other is
    // typed over the shown day.
    for (const char* typed : {"", "02-09-2018"})
    {
        wxTEST_DIALOG(ActivateSideTreeItem(TreeResidentEdit),
                      ExpectAnswered<TFMieszkaniec>(
                          [&](TFMieszkaniec& dialog)
                          {
                              EXPECT_EQ(dialog.GetAdmissionDate()->GetEnteredText(), "01-09-2018");
                              if (*typed)
                                  dialog.GetAdmissionDate()->SetValue(typed);
                              return PressOk(dialog);
                          }));
        // Untouched, 01-09-2018 goes back as 2018-09-01; retyped as 02-09-2018 it becomes
        // 2018-09-02.
        EXPECT_EQ(ScalarOf("SELECT DATA1 FROM KLIENT WHERE ID_KLIENT = " + Id(adam)),
                  *typed ? "2018-09-02" : "2018-09-01");
        // Puts the first day back, since every pass begins by expecting 01-09-2018 in the field.
        storeDay("01-09-2018");
    }
}

// A candidate made from the menu and admitted from the house's branch has
// the day the admission writes; the resident's dialog shows it in the
// operator's format and keeps that form, also for a day typed anew.
TEST_F(ResidentRecordTest, AnAdmittedCandidatesDayKeepsItsFormThroughTheDialog)
{
    // Types over the field as an operator would: emptied, caret at the start, then the digits one
    // after another. The mask puts in the separators, so "03092025" reads 03-09-2025.
    const auto retype = [](wxMaskedTextCtrl* field, const char* digits)
    {
        field->Clear();
        field->SetCaret(0);
        TypeText(field, digits);
    };
    long resident = 0;
    wxCommandEvent menu(wxEVT_MENU, CmdResidentNew);
    wxTEST_DIALOG(main->ProcessWindowEvent(menu), ExpectAnswered<TFMieszkaniec>(
                                                      [&](TFMieszkaniec& dialog)
                                                      {
                                                          FillPerson(dialog, "Sowa");
                                                          dialog.SetPlace(room);
                                                          wxCheckBox* box = dialog.GetCandidateBox();
                                                          box->SetValue(true);
                                                          // SetValue sends no event, so the click is sent as
                                                          // well for the dialog's own handling of the box to
                                                          // run. Unlike in the menu test, the admission date
                                                          // is not emptied by the test.
                                                          wxCommandEvent click(wxEVT_CHECKBOX, box->GetId());
                                                          click.SetInt(1);
                                                          click.SetEventObject(box);
                                                          box->ProcessWindowEvent(click);
                                                          const int code = PressOk(dialog);
                                                          // Read after the save, because a new resident has no
                                                          // identifier before it, and while the dialog still
                                                          // exists.
                                                          resident = dialog.GetClientId();
                                                          return code;
                                                      }));
    ASSERT_NE(resident, 0);

    // The house is chosen here so that the side tree shows its branch, where the item for
    // admitting candidates is found.
    wxCommandEvent operations(wxEVT_MENU, CmdAccommodationOperations);
    wxTEST_DIALOG(main->ProcessWindowEvent(operations),
                  ExpectAnswered<TWyborZakwStruktura>(
                      [this](TWyborZakwStruktura& picker)
                      {
                          EXPECT_TRUE(picker.SelectItem(house));
                          // The test answers the picker without running its modal loop, and wx
                          // asserts when a dialog is ended outside one. The handler is off for
                          // this one press and put back right after it.
                          wxAssertHandler_t handler = wxSetAssertHandler(nullptr);
                          wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                          ok.SetEventObject(&picker);
                          picker.ProcessWindowEvent(ok);
                          wxSetAssertHandler(handler);
                          // OK is passed on only if the picker really took the house, so a failed
                          // choice is not hidden.
                          return picker.GetSelectedId() == house ? wxID_OK : wxID_CANCEL;
                      }));
    wxTEST_DIALOG(ActivateSideTreeItem(TreeElementAdmitCandidates),
                  ExpectAnswered<TFZakwPrzyjecieKandydatow>(
                      [&](TFZakwPrzyjecieKandydatow& admission)
                      {
                          EXPECT_EQ(admission.GetCandidateList()->GetItemCount(), 1);
                          // Only ticked candidates are admitted, so the single one on the list has
                          // to be checked before OK.
                          admission.GetCandidateList()->Check(0);
                          retype(admission.GetDateField(), "03092025");
                          EXPECT_EQ(admission.GetDateField()->GetEnteredText(), "03-09-2025");
                          wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                          ok.SetEventObject(&admission);
                          // The question comes up while OK is being handled, so it is expected
                          // here, inside the admission's own callback.
                          wxTEST_DIALOG(admission.ProcessWindowEvent(ok),
                                        ExpectBox(L"Czy zapisać przyjęcie?", "Pytanie", wxID_YES));
                          // The admission has already been written by the handler above; this code
                          // merely ends the dialog.
                          return wxID_CANCEL;
                      }));
    // The condition on STATUS makes one query check two things: it finds no day until the
    // candidate's 11 has become a resident's 1.
    const std::string day =
        "SELECT DATA1 FROM KLIENT WHERE ID_KLIENT = " + std::to_string(resident) + " AND STATUS = 1";
    ASSERT_EQ(Scalar(day.c_str()), "2025-09-03");

    ASSERT_TRUE(main->OpenLink(wxString::Format("DANE_MIESZKANIEC?ID=%ld", resident)));
    // The first pass saves the form untouched and so leaves 03-09-2025 for the second, which types
    // 05-09-2025 over it. No day has to be put back between them.
    for (const char* typed : {"", "05092025"})
    {
        SCOPED_TRACE(typed);
        wxTEST_DIALOG(ActivateSideTreeItem(TreeResidentEdit),
                      ExpectAnswered<TFMieszkaniec>(
                          [&](TFMieszkaniec& dialog)
                          {
                              EXPECT_EQ(dialog.GetAdmissionDate()->GetValue(), "03-09-2025");
                              if (*typed)
                                  retype(dialog.GetAdmissionDate(), typed);
                              return PressOk(dialog);
                          }));
        EXPECT_EQ(Scalar(day.c_str()), *typed ? "2025-09-05" : "2025-09-03");
    }
}

TEST_F(ResidentRecordTest, PupilsPersonBecomesAResidentWithoutASecondPerson)
{
    wxCommandEvent menu(wxEVT_MENU, CmdResidentFromPupil);
    // No pupil chosen: no resident dialog.
    wxTEST_DIALOG(main->ProcessWindowEvent(menu),
                  ExpectAnswered<TFWybStudentPelny>([](TFWybStudentPelny&) { return wxID_OK; }));
    wxTEST_DIALOG(main->ProcessWindowEvent(menu),
                  ExpectAnswered<TFWybStudentPelny>(
                      [this](TFWybStudentPelny& chooser)
                      {
                          // A pupil is chosen by following the link in the search results; the
                          // test follows it directly, without searching first.
                          chooser.GetPanel()->resultView->OnLinkClicked(
                              wxHtmlLinkInfo(wxString::Format("DANE_STUDENTA?ID=%ld", ela)));
                          return wxID_OK;
                      }),
                  ExpectAnswered<TFMieszkaniec>(
                      [this](TFMieszkaniec& dialog)
                      {
                          // The surname is already there because the dialog was given Ela's
                          // person, so only the place and the date are left to fill in.
                          EXPECT_EQ(dialog.GetPersonPanel()->GetAnswerField("NAZWISKO"), "Kos");
                          dialog.SetPlace(room);
                          dialog.GetAdmissionDate()->SetValue("05-09-2025");
                          return PressOk(dialog);
                      }));
    const std::string client = NewClient();
    // The new client is a resident, yet ID_DANE is that of Ela's person. She is now two clients
    // sharing one person, which is why OSOBA still has two rows.
    EXPECT_EQ(Scalar(("SELECT TYP || '|' || ID_DANE FROM KLIENT WHERE ID_KLIENT = " + client).c_str()),
              "16|" + elaPerson);
    EXPECT_EQ(Scalar("SELECT count(*) FROM OSOBA"), "2");
    EXPECT_EQ(std::to_string(main->GetCurrentRecord(CurrentRecord::Resident)), client);
}

TEST_F(ResidentRecordTest, DataDeletedFromTheSideTreeOnlyAfterYes)
{
    ASSERT_TRUE(main->OpenLink(ResidentLink()));
    // After "No" the record must still be stored and the side tree must stay on the resident's
    // branch.
    wxTEST_DIALOG(ActivateSideTreeItem(TreeResidentDeleteData),
                  wxExpectModal<wxMessageDialog>(wxID_NO).Describe("the question"));
    EXPECT_EQ(ScalarOf("SELECT count(*) FROM KLIENT WHERE ID_KLIENT = " + Id(adam)), "1");
    EXPECT_EQ(BranchResident, main->GetSideTree()->GetBranchId());

    wxTEST_DIALOG(ActivateSideTreeItem(TreeResidentDeleteData),
                  wxExpectModal<wxMessageDialog>(wxID_YES).Describe("the question"));
    // The client, his additional data and his person all go together. The middle count takes in
    // the whole table, as Adam's row was the only one.
    EXPECT_EQ(
        ScalarOf("SELECT (SELECT count(*) FROM KLIENT WHERE ID_KLIENT = " + Id(adam) +
                 ") || '|' || (SELECT count(*) FROM DANE_DOD) || '|' || (SELECT count(*) FROM OSOBA WHERE "
                 "ID_OSOBA = " +
                 adamPerson + ")"),
        "0|0|0");
    // With the resident gone the side tree must not stay on his branch, whose items would act on a
    // deleted record.
    EXPECT_EQ(0, main->GetSideTree()->GetBranchId());
}

// "Dodatkowe" is made when first turned to: a save that never turned to it
// sends the e-mail, the remarks and the additional data as read.
TEST_F(ResidentRecordTest, AdditionalPageNeverTurnedToIsSavedAsRead)
{
    ASSERT_TRUE(main->OpenLink(ResidentLink()));
    // The first edit fills each kind of data kept on the late page, so that the second has
    // something to lose.
    wxTEST_DIALOG(ActivateSideTreeItem(TreeResidentEdit),
                  ExpectAnswered<TFMieszkaniec>(
                      [](TFMieszkaniec& dialog)
                      {
                          dialog.GetEmailPanel()->address->SetValue("lis@example.pl");
                          dialog.GetEmailPanel()->consent->SetValueText("1");
                          dialog.GetRemarksPanel()->SetText(L"Uwaga <pilna>");
                          Text(dialog, "M_IMIE")->ChangeValue("Ewa");
                          return PressOk(dialog);
                      }));
    // Joins the client, the person and the additional data into one text. A lost row in any of the
    // three tables gives an empty result, not a partly matching one.
    const auto stored = [this]
    {
        return ScalarOf("SELECT o.NAZWISKO || '|' || o.EMAIL || '|' || o.WYS_MAIL || '|' || k.OPIS || '|' || "
                        "d.O_IMIE || '|' || d.M_IMIE FROM KLIENT k JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE "
                        "JOIN DANE_DOD d ON d.ID_KLIENT = k.ID_KLIENT WHERE k.ID_KLIENT = " +
                        Id(adam));
    };
    const std::string before = stored();
    // The search begins at the bar after the surname, which this step does not check.
    ASSERT_NE(before.find("|lis@example.pl|1|Uwaga <pilna>|Jan|Ewa"), std::string::npos) << before;
    wxTEST_DIALOG(ActivateSideTreeItem(TreeResidentEdit),
                  ExpectAnswered<TFMieszkaniec>(
                      [](TFMieszkaniec& dialog)
                      {
                          // Nothing in this callback asks for the e-mail, the remarks or an
                          // additional field, since reaching for them could make the page and
                          // spoil the case.
                          EXPECT_FALSE(dialog.IsLatePageMade());
                          dynamic_cast<wxTextCtrl*>(dialog.GetPersonPanel()->FindField("NAZWISKO"))
                              ->ChangeValue(L"Nowak-Lis");
                          return PressOk(dialog);
                      }));
    // Only the surname differs from the text read before; the values behind it were sent back
    // without their controls ever existing.
    EXPECT_EQ(stored(), "Nowak-Lis|lis@example.pl|1|Uwaga <pilna>|Jan|Ewa");
}

// "Mieszkaniec → Nowy" from the main window: once a dialog has closed the
// next is made ahead while the program idles, and the next "Nowy" shows
// that one, the same as one made at the opening (texts, values, list items,
// places, focus, Tab walk), saving the same rows; a citizenship added
// through the dictionaries' window meanwhile shows in the next dialog, and
// the one made before it goes only once that dialog has closed; "Edytuj"
// shows its own resident in the one made ahead.
TEST_F(ResidentRecordTest, NewResidentMadeAheadIsTheSameAsAFreshOne)
{
    // A resident saved from the dialog; its stored rows but the surname.
    const auto save = [this](TFMieszkaniec& dialog, const char* surname)
    {
        FillPerson(dialog, surname);
        dialog.SetPlace(room);
        dialog.GetAdmissionDate()->SetValue("05-09-2025");
        Text(dialog, "O_IMIE")->ChangeValue("Jan");
        Text(dialog, "POWIADOMIC")->ChangeValue(L"Babcia");
        return PressOk(dialog);
    };
    // The surname is left out of the result because it differs on purpose; the other columns must
    // be equal. Identifiers are left out too, apart from the room's, which is the same for both.
    const auto rows = [this](const char* surname)
    {
        return Scalar(
            (std::string("SELECT k.TYP || '|' || k.STATUS || '|' || k.ID_KATEGORIA || '|' || k.DATA1 "
                         "|| '|' || o.IMIE || '|' || o.A_ULICA || '|' || o.A_MIEJSCOWOSC || '|' || "
                         "d.STATUS || '|' || d.O_IMIE || '|' || d.POWIADOMIC FROM KLIENT k JOIN OSOBA o "
                         "ON o.ID_OSOBA = k.ID_DANE JOIN DANE_DOD d ON d.ID_KLIENT = k.ID_KLIENT "
                         "WHERE o.NAZWISKO = '") +
             surname + "'")
                .c_str());
    };
    // The way to the dialog, handed to the helpers so that they can open it as often as their
    // comparison needs.
    const Road menu = [this]
    {
        wxCommandEvent event(wxEVT_MENU, CmdResidentNew);
        main->ProcessWindowEvent(event);
    };
    // The callback is told whether the dialog was made ahead: a fresh one saves "Lis" and one made
    // ahead saves "Sowa". What was seen at the opening comes back for the focus check at the end.
    const SeenAtOpening fresh = MadeAheadAsFresh<TFMieszkaniec>(
        menu, [&](TFMieszkaniec& dialog, bool ahead) { return save(dialog, ahead ? "Sowa" : "Lis"); });
    // Two failed saves would give two empty and therefore equal texts, so one of them is checked
    // first.
    EXPECT_FALSE(rows("Lis").empty());
    EXPECT_EQ(rows("Lis"), rows("Sowa"));
    EXPECT_EQ(BranchResident, main->GetSideTree()->GetBranchId());

    CitizenshipAddedShowsInTheNext<TFMieszkaniec>(*main, menu);

    // A resident edited from the side tree in the one made ahead: that
    // resident's data alone.
    ASSERT_TRUE(main->OpenLink(ResidentLink()));
    // The dialog was made ahead before anyone knew whom it would show, so Adam's identifier, room
    // and father's name must all be filled in at the opening. It is cancelled, so his record stays
    // as it was.
    InTheOneMadeAhead<TFMieszkaniec>([this] { ActivateSideTreeItem(TreeResidentEdit); },
                                     [this](TFMieszkaniec& dialog)
                                     {
                                         EXPECT_EQ(dialog.GetClientId(), adam);
                                         EXPECT_EQ(dialog.GetPlaceLabel()->GetLabel(), L"Pokój 1");
                                         EXPECT_EQ(Text(dialog, "O_IMIE")->GetValue(), "Jan");
                                         return int(wxID_CANCEL);
                                     });
    // Kept for the end so that the checks above still run on a display without input focus; the
    // skip only reports that focus and Tab order were not compared.
    if (!fresh.focused)
        GTEST_SKIP() << "no input focus on this display: focus and Tab not compared";
}
