// Two workstations on one database, through the real record dialogs:
// another workstation saves the record while the dialog is open; the
// dialog's save is refused and offers to read the record again ("Tak"),
// shows what was typed by its caption, holds the other workstation's value
// afterwards, and the change typed again then saves.
#include "tests/support/ReloadOffer.h"
#include "admin/choicelists/TFSzkolaTyp.h"
#include "admin/dictionaries/TFParamListaDefTyp.h"
#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "core/EngineExecute.h"
#include "core/TEngineQuery.h"
#include "leavers/TFFormyReklamyPar.h"
#include "leavers/TFNabor.h"
#include "messaging/TFSmsInterfejs.h"
#include "reports/definitions/TFDefRapIlosciPoz.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include "training/TFPraktyka.h"
#include "training/TPPraktykaDane.h"
#include <functional>
#include <gtest/gtest.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Gives the cases a way to create a record and keep its id. Scalar and OtherWorkstation, which the
// test also calls, are not defined here and are inherited or come from the support headers.
class ReloadOfferTest : public RealEngineTest
{
protected:
    long NewId(const wxString& command)
    {
        // Stays 0 unless EngineSetId fills it in, and 0 is what the test loop tests for before it
        // opens a dialog.
        long id = 0;
        // EXPECT, not ASSERT: gtest's fatal macros return without a value, so they do not compile
        // in a function that returns one. The same holds for the make and stored functions below.
        EXPECT_TRUE(EngineSetId(command, id)) << command;
        return id;
    }
};

// The dialog's own road: the typed field and the save as "Ok" sends it.
struct Shown
{
    // The pointers and the save refer to a dialog local to the case's open function, so a Shown
    // must not be kept after the body returns.
    wxDialog* dialog;
    wxTextCtrl* field;
    std::function<bool()> save;
};

// What the field holds as the dialog reads it.
wxString Held(wxTextCtrl* field)
{
    // A masked field is asked for its entered text instead of its value, so that the comparison is
    // with the plain stored text, such as 60 for the hours.
    if (auto* masked = dynamic_cast<wxMaskedTextCtrl*>(field))
        return masked->GetEnteredText();
    return field->GetValue();
}

// One record dialog and all that the shared test steps need to drive it. The cases are filled in
// by position, so the order of the members matters; the last two have defaults and may be left
// out.
struct Case
{
    const char* what;
    // The record as its dialog saves a new one; its id.
    std::function<long()> make;
    // The command that reads the record's counter.
    std::function<wxString(long id)> read;
    // The other workstation's edit with the counter it read.
    std::function<wxString(long id, const wxString& counter)> other;
    // Opens the dialog on the record and runs the body in it.
    std::function<void(long id, const std::function<void(Shown&)>& body)> open;
    // The caption of the typed field and the box after a save ("": none).
    const wchar_t* caption;
    // A non-empty text is matched as the start of the box's message. An empty one makes the test
    // call save without expecting a box.
    const wchar_t* savedBox;
    // The stored value.
    std::function<std::string(long id)> stored;
    // The value the other workstation saves and the one typed.
    const wchar_t* otherValue = L"Inny";
    // The new record's value, the other workstation's and the typed one must all differ, or a
    // check could pass on a value left from an earlier step. The training item goes 40, 60, 80
    // because its field holds hours.
    const wchar_t* typedValue = L"Mój";
};

// A training item's data as its dialog sends them, with its hours.
wxString TrainingItem(const wxString& hours)
{
    // Only the hours vary, so a new item and its edit differ in that one attribute. The text has
    // no space at either end; the callers put it between other attributes and supply the spaces.
    return wxString::Format("TYP=\"2\" ID_OKRES=\"102025\" DATA_OD=\"01-09-2025\" DATA_DO=\"30-09-2025\" "
                            "LICZBA_GODZIN=\"%s\" SEMESTR=\"\" OCENA=\"101\" ARKUSZ_POZYCJA=\"0\"",
                            hours);
}

// Callers name D explicitly: a lambda is not a std::function, so D could not be deduced from the
// second argument, but once D is given the lambda converts.
template <class D> void RunModal(D& dialog, const std::function<void(D&)>& body)
{
    // The body runs while ShowModal is being answered, so the boxes it raises are expected inside
    // this expectation. wxWidgets asks the hook registered last first, which lets the inner
    // expectations answer their own boxes.
    wxTEST_DIALOG(dialog.ShowModal(), ExpectAnswered<D>(
                                          [&](D& d)
                                          {
                                              body(d);
                                              // The dialog is answered with Cancel whatever the
                                              // body did, so the value found in the database at
                                              // the end has to come from the body's own save.
                                              return wxID_CANCEL;
                                          }));
}

// Each case goes through the same steps, and only the commands, the dialog and the texts differ. A
// new dialog is covered by adding a Case; the steps after the table need no change.
TEST_F(ReloadOfferTest, AStaleSaveOffersTheOtherWorkstationsRecordAndTheRetypedChangeSaves)
{
    const std::vector<Case> cases = {
        {"SMS gateway",
         [&]
         {
             // The sender goes from Szkola to Inny to the typed text. The stored value of this
             // case is selected without the id, so it relies on this being the only row in
             // SMS_INTF.
             return NewId(
                 "<SMS TYP_AKCJI=\"INTERFEJS_NOWY\" NAZWA=\"Bramka\" NADAWCA=\"Szkola\" UZYTKOWNIK=\"u\" "
                 "HASLO=\"p\" WYS_APLIKACJA=\"0\" ADRES=\"https://127.0.0.1/sms\"/>");
         },
         [](long id)
         { return wxString::Format("<SMS TYP_AKCJI=\"INTERFEJS_DANE\" ID_SMS_INTF=\"%ld\"/>", id); },
         [](long id, const wxString& counter)
         {
             // The counter goes in as ZMIANA_NR, and NADAWCA is the one value that differs from
             // the new record: the field the dialog types into and the column the case reads back.
             return wxString::Format(
                 "<SMS TYP_AKCJI=\"INTERFEJS_EDYTUJ\" ID_SMS_INTF=\"%ld\" ZMIANA_NR=\"%s\" "
                 "NAZWA=\"Bramka\" NADAWCA=\"Inny\" UZYTKOWNIK=\"u\" "
                 "ADRES=\"https://127.0.0.1/sms\" WYS_APLIKACJA=\"0\"/>",
                 id, counter);
         },
         [](long id, const std::function<void(Shown&)>& body)
         {
             TFSmsInterfejs dialog(nullptr);
             // A failed ASSERT here leaves only this lambda. The body is then never run, and the
             // loop goes on to compare the stored value, which fails as well.
             ASSERT_TRUE(dialog.Load(id));
             RunModal<TFSmsInterfejs>(dialog,
                                      [&](TFSmsInterfejs& d)
                                      {
                                          // The field is looked up by its window name, which can
                                          // give null or a window of another class; the cast turns
                                          // both into null for the check that follows.
                                          Shown s{&d, dynamic_cast<wxTextCtrl*>(d.FindWindow("NADAWCA")),
                                                  [&d] { return d.Save(); }};
                                          ASSERT_NE(s.field, nullptr);
                                          body(s);
                                      });
         },
         // Not assigned to the school nor a group: the save says so.
         L"Nazwa nadawcy SMS", L"Interfejs nie jest przypisany do szkoły ani do żadnej grupy",
         [this](long) { return Scalar("SELECT NADAWCA FROM SMS_INTF"); }},
        {"marketing item",
         [&]
         {
             // The marketing item refers to a type, so the type is created first. This call
             // reports only success, and the id is read back from the table.
             EXPECT_TRUE(EngineExecuteWrite("<PARAMETR_NOWY GRUPA=\"FORMA_R_TYP\" NAZWA=\"el_listy\" "
                                            "WARTOSC_TEKST=\"Typ\" OPIS=\"Typ?\" OPCJE=\"0\"/>"));
             // The highest id in the group is taken as the row just written. The filter on GRUPA
             // matters because other cases put their own rows into PARAMETR too.
             const std::string type =
                 Scalar("SELECT max(ID_PARAMETR) FROM PARAMETR WHERE GRUPA = 'FORMA_R_TYP'");
             // The type's id is stored in WARTOSC_INT, which links the item to it, while
             // WARTOSC_TEKST holds the text under test.
             return NewId(wxString::Format("<PARAMETR_NOWY GRUPA=\"FORMA_REKLAM\" NAZWA=\"EL_LISTY\" "
                                           "WARTOSC_TEKST=\"Ulotka\" WARTOSC_INT=\"%s\" OPCJE=\"0\"/>",
                                           type));
         },
         [](long id) { return wxString::Format("<PARAMETR_DANE ID_PARAMETR=\"%ld\"/>", id); },
         [this](long id, const wxString& counter)
         {
             // An edit sends the whole record, so the type is read back from the row and sent
             // unchanged. Only WARTOSC_TEKST differs, from Ulotka to Inny.
             return wxString::Format(
                 "<PARAMETR_EDYTUJ ID_PARAMETR=\"%ld\" ZMIANA_NR=\"%s\" GRUPA=\"FORMA_REKLAM\" "
                 "NAZWA=\"EL_LISTY\" "
                 "WARTOSC_TEKST=\"Inny\" WARTOSC_INT=\"%s\" OPCJE=\"0\"/>",
                 id, counter,
                 Scalar(
                     ("SELECT WARTOSC_INT FROM PARAMETR WHERE ID_PARAMETR = " + std::to_string(id)).c_str()));
         },
         [](long id, const std::function<void(Shown&)>& body)
         {
             TFFormyReklamyPar dialog(nullptr);
             ASSERT_TRUE(dialog.Load(id));
             RunModal<TFFormyReklamyPar>(dialog,
                                         [&](TFFormyReklamyPar& d)
                                         {
                                             Shown s{&d, d.GetDescription(), [&d] { return d.Save(); }};
                                             body(s);
                                         });
         },
         L"Opis", L"Parametr został zmieniony",
         [this](long id) {
             return Scalar(
                 ("SELECT WARTOSC_TEKST FROM PARAMETR WHERE ID_PARAMETR = " + std::to_string(id)).c_str());
         }},
        {"recruitment period",
         [&]
         {
             EXPECT_TRUE(
                 EngineExecuteWrite("<OKRES TYP_AKCJI=\"ZAPIS\"><OKRES_NOWY DATA1=\"01-03-2026\" "
                                    "DATA2=\"31-08-2026\" OPIS=\"Nabór\" BIEZACY=\"0\" TYP=\"4\"/></OKRES>"));
             // The period is written with an OKRES command, but its id and description are read
             // from NABOR. std::stol throws if the query gives no number, so a failed insert ends
             // the test here.
             return std::stol(Scalar("SELECT max(ID_OKRES) FROM NABOR"));
         },
         [](long id) { return wxString::Format("<OKRES TYP_AKCJI=\"DANE\" ID_OKRES=\"%ld\"/>", id); },
         [](long id, const wxString& counter)
         {
             // The dates, BIEZACY and TYP repeat those of the new period, so the description is
             // the only difference, from Nabór to Inny.
             return wxString::Format(
                 "<OKRES TYP_AKCJI=\"ZAPIS\"><OKRES_EDYTUJ ID_OKRES=\"%ld\" ZMIANA_NR=\"%s\" "
                 "DATA1=\"01-03-2026\" DATA2=\"31-08-2026\" OPIS=\"Inny\" BIEZACY=\"0\" "
                 "TYP=\"4\"/></OKRES>",
                 id, counter);
         },
         [](long id, const std::function<void(Shown&)>& body)
         {
             TFNabor dialog(nullptr);
             ASSERT_TRUE(dialog.LoadPeriod(id));
             RunModal<TFNabor>(dialog,
                               [&](TFNabor& d)
                               {
                                   Shown s{&d, d.GetDescription(), [&d] { return d.Save(); }};
                                   body(s);
                               });
         },
         L"Opis", L"Dane naboru zostały zmienione",
         [this](long id)
         { return Scalar(("SELECT OPIS FROM NABOR WHERE ID_OKRES = " + std::to_string(id)).c_str()); }},
        {"quantity-report grouping",
         [&]
         {
             EXPECT_TRUE(EngineExecuteWrite(
                 "<PARAMETR_NOWY GRUPA=\"DEF_RAP_IL\" NAZWA=\"el_listy\" WARTOSC_TEKST=\"Definicja\"/>"));
             // The grouping belongs to a definition, whose id becomes ID_ELEMENT below. It is the
             // highest id in the DEF_RAP_IL group, the row written just before.
             const std::string definition =
                 Scalar("SELECT max(ID_PARAMETR) FROM PARAMETR WHERE GRUPA = 'DEF_RAP_IL'");
             // CDATA carries the definition's own XML as plain text; without it the parser would
             // take DEFINICJA as a nested element of the command.
             return NewId(
                 wxString::Format("<TEKST TYP_AKCJI=\"ZAPIS\"><TEKST_NOWY ID_ELEMENT=\"%s\" TYP=\"6\" "
                                  "OPIS=\"Grupowanie\"><TEKST><![CDATA[<DEFINICJA/>]]></TEKST>"
                                  "</TEKST_NOWY></TEKST>",
                                  definition));
         },
         [](long id) { return wxString::Format("<TEKST TYP_AKCJI=\"DANE\" ID_TEKST=\"%ld\"/>", id); },
         [this](long id, const wxString& counter)
         {
             // The counter is the last argument here, after ID_ELEMENT, unlike in the other cases.
             // The arguments must keep the order of the placeholders: id, element, counter.
             return wxString::Format(
                 "<TEKST TYP_AKCJI=\"ZAPIS\"><TEKST_EDYTUJ ID_TEKST=\"%ld\" ID_ELEMENT=\"%s\" TYP=\"6\" "
                 "OPIS=\"Inny\" STATUS=\"1\" ZMIANA_NR=\"%s\"><TEKST><![CDATA[<DEFINICJA/>]]></TEKST>"
                 "</TEKST_EDYTUJ></TEKST>",
                 id,
                 Scalar(("SELECT ID_ELEMENT FROM SZK_TEKST WHERE ID_TEKST = " + std::to_string(id)).c_str()),
                 counter);
         },
         [](long id, const std::function<void(Shown&)>& body)
         {
             TFDefRapIlosciPoz dialog(nullptr, wxID_ANY, wxEmptyString);
             ASSERT_TRUE(dialog.Load(id));
             RunModal<TFDefRapIlosciPoz>(dialog,
                                         [&](TFDefRapIlosciPoz& d)
                                         {
                                             // This case saves by sending the dialog an OK button
                                             // event instead of calling a save method, so success
                                             // has to be read from the dialog.
                                             Shown s{&d, d.GetNameField(),
                                                     [&d]
                                                     {
                                                         wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                                                         d.ProcessWindowEvent(ok);
                                                         // ProcessWindowEvent handles the event before it
                                                         // returns, so the return code can be read at once. A
                                                         // refused save must leave a code other than wxID_OK
                                                         // for this to give false.
                                                         return d.GetReturnCode() == wxID_OK;
                                                     }};
                                             body(s);
                                         });
         },
         L"Nazwa grupowania", L"Parametry grupowania danych zostały zmienione",
         [](long id)
         {
             // The description is read through the engine's own command, not by SQL, and turned
             // into UTF-8 to match the form in which the test compares stored values.
             TEngineQuery read;
             EXPECT_TRUE(read.Execute(wxString::Format("<TEKST TYP_AKCJI=\"DANE\" ID_TEKST=\"%ld\"/>", id)));
             return read.GetField("OPIS").utf8_string();
         }},
        {"training item",
         [&]
         {
             // A training item needs a pupil and an employer, and the pupil needs a group, so the
             // records are created in that order and each id is passed on.
             const long group =
                 NewId("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"1A\" PRZESTRZEN=\"GRUPA\"/>");
             const long pupil = NewId(wxString::Format(
                 "<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Kowalski\" IMIE=\"Jan\"/><KLIENT_NOWY "
                 "ID_KATEGORIA=\"%ld\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>",
                 group));
             const long employer = NewId(
                 "<TRANSAKCJA TYP=\"FIRMA\"><FIRMA_NOWA SKROT=\"Warsztat\" NAZWA1=\"Warsztat\" NAZWA2=\"\" "
                 "NAZWA3=\"\" A_KOD=\"00-950\" A_MIEJSCOWOSC=\"Radom\" A_ULICA=\"\" TYP=\"2\" "
                 "BEZ_KONTROLI_ADRESU=\"1\"/><KLIENT_NOWY PARINT1=\"1\" PODTYP=\"1\" /></TRANSAKCJA>");
             // TrainingItem supplies the plain attributes and the two ids complete the element.
             // The hours start at 40, different from both later values.
             EXPECT_TRUE(EngineExecuteWrite(wxString::Format(
                 "<PRAKTYKA TYP_AKCJI=\"ZAPIS\"><PRAKTYKA_NOWA %s ID_UCZEN=\"%ld\" ID_PRACODAWCA=\"%ld\"/>"
                 "</PRAKTYKA>",
                 TrainingItem("40"), pupil, employer)));
             return std::stol(Scalar("SELECT max(ID_PRAKTYKA) FROM PRAKTYKA"));
         },
         [](long id)
         { return wxString::Format("<PRAKTYKA TYP_AKCJI=\"DANE_ROZW\" ID_PRAKTYKA=\"%ld\"/>", id); },
         [this](long id, const wxString& counter)
         {
             // The pupil and the employer are read back from the row, so the edit sends them
             // unchanged.
             const std::string where = " FROM PRAKTYKA WHERE ID_PRAKTYKA = " + std::to_string(id);
             // The 60 sent here must equal the case's otherValue further down, which the test
             // expects in the dialog and in the table.
             return wxString::Format("<PRAKTYKA TYP_AKCJI=\"ZAPIS\"><PRAKTYKA_EDYTUJ ID_PRAKTYKA=\"%ld\" "
                                     "ZMIANA_NR=\"%s\" %s ID_UCZEN=\"%s\" ID_PRACODAWCA=\"%s\"/></PRAKTYKA>",
                                     id, counter, TrainingItem("60"),
                                     Scalar(("SELECT ID_UCZEN" + where).c_str()),
                                     Scalar(("SELECT ID_PRACODAWCA" + where).c_str()));
         },
         [](long id, const std::function<void(Shown&)>& body)
         {
             TFPraktyka dialog(nullptr);
             ASSERT_TRUE(dialog.Load(id, 0));
             RunModal<TFPraktyka>(
                 dialog,
                 [&](TFPraktyka& d)
                 {
                     // The hours field is inside the dialog's data panel. Held reads it by its
                     // entered text if it is a masked control.
                     Shown s{&d, d.GetDataPanel()->GetHoursCtrl(), [&d] { return d.Save(); }};
                     body(s);
                 });
         },
         L"Liczba godzin", L"",
         [this](long id) {
             return Scalar(
                 ("SELECT LICZBA_GODZIN FROM PRAKTYKA WHERE ID_PRAKTYKA = " + std::to_string(id)).c_str());
         },
         L"60", L"80"},
        {"school type",
         [&]
         {
             // EngineSetId hands over the new id directly, so no query for the highest id is
             // needed.
             return NewId("<PARAMETR_NOWY GRUPA=\"SZKOLA_TYP\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"Liceum\" "
                          "WARTOSC_INT=\"2\"/>");
         },
         [](long id) { return wxString::Format("<PARAMETR_DANE ID_PARAMETR=\"%ld\"/>", id); },
         [](long id, const wxString& counter)
         {
             return wxString::Format(
                 "<PARAMETR_EDYTUJ ID_PARAMETR=\"%ld\" ZMIANA_NR=\"%s\" GRUPA=\"SZKOLA_TYP\" "
                 "NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"Inny\" WARTOSC_INT=\"2\"/>",
                 id, counter);
         },
         [](long id, const std::function<void(Shown&)>& body)
         {
             TFSzkolaTyp dialog(nullptr);
             // The group name must be the one the record was created with, as the dialog is given
             // both the id and the group.
             ASSERT_TRUE(dialog.Load(id, "SZKOLA_TYP"));
             RunModal<TFSzkolaTyp>(dialog,
                                   [&](TFSzkolaTyp& d)
                                   {
                                       Shown s{&d, d.GetDescription(), [&d] { return d.Save(); }};
                                       body(s);
                                   });
         },
         L"Opis", L"Dane zostały zmienione",
         [this](long id) {
             return Scalar(
                 ("SELECT WARTOSC_TEKST FROM PARAMETR WHERE ID_PARAMETR = " + std::to_string(id)).c_str());
         }},
        {"group attribute definition",
         [&]
         {
             return NewId("<PARAMETR_NOWY GRUPA=\"ATRYBUT_GR\" NAZWA=\"el_listy\" WARTOSC_INT=\"1\" "
                          "WARTOSC_TEKST=\"Profil\" OPIS=\"\" OPCJE=\"0\"/>");
         },
         [](long id) { return wxString::Format("<PARAMETR_DANE ID_PARAMETR=\"%ld\"/>", id); },
         [](long id, const wxString& counter)
         {
             // OPIS stays empty on both sides; the text under test is in WARTOSC_TEKST, although
             // the dialog's caption for it is Opis atrybutu.
             return wxString::Format(
                 "<PARAMETR_EDYTUJ ID_PARAMETR=\"%ld\" ZMIANA_NR=\"%s\" GRUPA=\"ATRYBUT_GR\" "
                 "NAZWA=\"el_listy\" WARTOSC_INT=\"1\" WARTOSC_TEKST=\"Inny\" OPIS=\"\" "
                 "OPCJE=\"0\"/>",
                 id, counter);
         },
         [](long id, const std::function<void(Shown&)>& body)
         {
             TFParamListaDefTyp dialog(nullptr);
             ASSERT_TRUE(dialog.LoadDefinition(id));
             RunModal<TFParamListaDefTyp>(dialog,
                                          [&](TFParamListaDefTyp& d)
                                          {
                                              Shown s{&d, d.GetDescriptionField(), [&d] { return d.Save(); }};
                                              body(s);
                                          });
         },
         L"Opis atrybutu", L"Parametr został zmieniony",
         [this](long id) {
             return Scalar(
                 ("SELECT WARTOSC_TEKST FROM PARAMETR WHERE ID_PARAMETR = " + std::to_string(id)).c_str());
         }},
    };
    // Nothing here clears the database between the cases, so records made by earlier ones may
    // still be there when a later one runs.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const long id = c.make();
        // This ASSERT is in the test itself, not in a lambda, so a record that could not be
        // created ends the whole test and the remaining cases do not run.
        ASSERT_NE(id, 0);
        const wxString typed(c.typedValue), other(c.otherValue);
        c.open(id,
               [&](Shown& s)
               {
                   // The counter is read after the dialog has loaded the record, so both start
                   // from the same one. The other edit must come after the load; made earlier, the
                   // dialog would read the newer record and its save would not be stale.
                   TEngineQuery read;
                   ASSERT_TRUE(read.Execute(c.read(id)));
                   ASSERT_TRUE(OtherWorkstation(c.other(id, read.GetField("ZMIANA_NR"))));
                   // SetValue sends a text event as typing does, unlike ChangeValue, so the
                   // dialog's handlers for changes run.
                   s.field->SetValue(typed);
                   // The save is passed as a function because its boxes have to be answered while
                   // it runs. The expected text joins caption and value, for example "Liczba
                   // godzin: 80" for the training item.
                   ExpectReloadOffered(s.save, wxString(c.caption) + L": " + typed);
                   EXPECT_EQ(Held(s.field), other) << "the other workstation's value is shown";
                   // The refused save must not have written anything, so the table still holds the
                   // other workstation's value.
                   EXPECT_EQ(c.stored(id), other.utf8_string());
                   // Reading the record again replaced the typed text, so it is entered once more;
                   // without this the second save would only store the other workstation's value
                   // again.
                   s.field->SetValue(typed);
                   bool saved = false;
                   // Tests the first character: an empty text starts with the terminating zero and
                   // takes the branch without a box.
                   if (*c.savedBox)
                   {
                       // The box appears during the save, so the call and the assignment are
                       // placed inside the macro, which answers the box and lets the save return
                       // its result.
                       wxTEST_DIALOG(saved = s.save(), BoxStartingWith(c.savedBox));
                   }
                   else
                       saved = s.save();
                   EXPECT_TRUE(saved);
               });
        // Checked after the dialog is gone, so it shows what was really stored. It also runs when
        // an ASSERT cut the dialog's steps short.
        EXPECT_EQ(c.stored(id), typed.utf8_string());
    }
}
} // namespace
