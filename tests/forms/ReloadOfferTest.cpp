// Two workstations on one database, through the real record dialogs:
// another workstation saves the record while the dialog is open; the
// dialog's save is refused and offers to read the record again ("Tak"),
// shows what was typed by its caption, holds the other workstation's value
// afterwards, and the change typed again then saves.
#include "tests/support/ReloadOffer.h"
#include "core/EngineExecute.h"
#include "core/TEngineQuery.h"
#include "leavers/TFFormyReklamyPar.h"
#include "leavers/TFNabor.h"
#include "messaging/TFSmsInterfejs.h"
#include "reports/definitions/TFDefRapIlosciPoz.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include <functional>
#include <gtest/gtest.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

using namespace szk;
using namespace szk::test;

namespace
{
class ReloadOfferTest : public RealEngineTest
{
protected:
    long NewId(const wxString& command)
    {
        long id = 0;
        EXPECT_TRUE(EngineSetId(command, id)) << command;
        return id;
    }
};

// The dialog's own road: the typed field and the save as "Ok" sends it.
struct Shown
{
    wxDialog* dialog;
    wxTextCtrl* field;
    std::function<bool()> save;
};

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
    const wchar_t* savedBox;
    // The stored value.
    std::function<std::string(long id)> stored;
};

template <class D> void RunModal(D& dialog, const std::function<void(D&)>& body)
{
    wxTEST_DIALOG(dialog.ShowModal(), ExpectAnswered<D>(
                                          [&](D& d)
                                          {
                                              body(d);
                                              return wxID_CANCEL;
                                          }));
}

TEST_F(ReloadOfferTest, AStaleSaveOffersTheOtherWorkstationsRecordAndTheRetypedChangeSaves)
{
    const std::vector<Case> cases = {
        {"SMS gateway",
         [&]
         {
             return NewId(
                 "<SMS TYP_AKCJI=\"INTERFEJS_NOWY\" NAZWA=\"Bramka\" NADAWCA=\"Szkola\" UZYTKOWNIK=\"u\" "
                 "HASLO=\"p\" WYS_APLIKACJA=\"0\" ADRES=\"https://127.0.0.1/sms\"/>");
         },
         [](long id)
         { return wxString::Format("<SMS TYP_AKCJI=\"INTERFEJS_DANE\" ID_SMS_INTF=\"%ld\"/>", id); },
         [](long id, const wxString& counter)
         {
             return wxString::Format(
                 "<SMS TYP_AKCJI=\"INTERFEJS_EDYTUJ\" ID_SMS_INTF=\"%ld\" ZMIANA_NR=\"%s\" "
                 "NAZWA=\"Bramka\" NADAWCA=\"Inny\" UZYTKOWNIK=\"u\" "
                 "ADRES=\"https://127.0.0.1/sms\" WYS_APLIKACJA=\"0\"/>",
                 id, counter);
         },
         [](long id, const std::function<void(Shown&)>& body)
         {
             TFSmsInterfejs dialog(nullptr);
             ASSERT_TRUE(dialog.Load(id));
             RunModal<TFSmsInterfejs>(dialog,
                                      [&](TFSmsInterfejs& d)
                                      {
                                          Shown s{&d, dynamic_cast<wxTextCtrl*>(d.FindWindow("NADAWCA")),
                                                  [&d] { return d.Save(); }};
                                          ASSERT_NE(s.field, nullptr);
                                          body(s);
                                      });
         },
         L"Nazwa nadawcy SMS", L"", [this](long) { return Scalar("SELECT NADAWCA FROM SMS_INTF"); }},
        {"marketing item",
         [&]
         {
             EXPECT_TRUE(EngineExecuteWrite("<PARAMETR_NOWY GRUPA=\"FORMA_R_TYP\" NAZWA=\"el_listy\" "
                                            "WARTOSC_TEKST=\"Typ\" OPIS=\"Typ?\" OPCJE=\"0\"/>"));
             const std::string type =
                 Scalar("SELECT max(ID_PARAMETR) FROM PARAMETR WHERE GRUPA = 'FORMA_R_TYP'");
             return NewId(wxString::Format("<PARAMETR_NOWY GRUPA=\"FORMA_REKLAM\" NAZWA=\"EL_LISTY\" "
                                           "WARTOSC_TEKST=\"Ulotka\" WARTOSC_INT=\"%s\" OPCJE=\"0\"/>",
                                           type));
         },
         [](long id) { return wxString::Format("<PARAMETR_DANE ID_PARAMETR=\"%ld\"/>", id); },
         [this](long id, const wxString& counter)
         {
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
             return std::stol(Scalar("SELECT max(ID_OKRES) FROM NABOR"));
         },
         [](long id) { return wxString::Format("<OKRES TYP_AKCJI=\"DANE\" ID_OKRES=\"%ld\"/>", id); },
         [](long id, const wxString& counter)
         {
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
             const std::string definition =
                 Scalar("SELECT max(ID_PARAMETR) FROM PARAMETR WHERE GRUPA = 'DEF_RAP_IL'");
             return NewId(
                 wxString::Format("<TEKST TYP_AKCJI=\"ZAPIS\"><TEKST_NOWY ID_ELEMENT=\"%s\" TYP=\"6\" "
                                  "OPIS=\"Grupowanie\"><TEKST><![CDATA[<DEFINICJA/>]]></TEKST>"
                                  "</TEKST_NOWY></TEKST>",
                                  definition));
         },
         [](long id) { return wxString::Format("<TEKST TYP_AKCJI=\"DANE\" ID_TEKST=\"%ld\"/>", id); },
         [this](long id, const wxString& counter)
         {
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
                                             Shown s{&d, d.GetNameField(),
                                                     [&d]
                                                     {
                                                         wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                                                         d.ProcessWindowEvent(ok);
                                                         return d.GetReturnCode() == wxID_OK;
                                                     }};
                                             body(s);
                                         });
         },
         L"Nazwa grupowania", L"Parametry grupowania danych zostały zmienione",
         [](long id)
         {
             TEngineQuery read;
             EXPECT_TRUE(read.Execute(wxString::Format("<TEKST TYP_AKCJI=\"DANE\" ID_TEKST=\"%ld\"/>", id)));
             return read.GetField("OPIS").utf8_string();
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const long id = c.make();
        ASSERT_NE(id, 0);
        c.open(id,
               [&](Shown& s)
               {
                   TEngineQuery read;
                   ASSERT_TRUE(read.Execute(c.read(id)));
                   ASSERT_TRUE(OtherWorkstation(c.other(id, read.GetField("ZMIANA_NR"))));
                   s.field->SetValue(L"Mój");
                   ExpectReloadOffered(s.save, wxString(c.caption) + L": Mój");
                   EXPECT_EQ(s.field->GetValue(), L"Inny") << "the other workstation's value is shown";
                   EXPECT_EQ(c.stored(id), "Inny");
                   s.field->SetValue(L"Mój");
                   bool saved = false;
                   if (*c.savedBox)
                   {
                       wxTEST_DIALOG(saved = s.save(), BoxStartingWith(c.savedBox));
                   }
                   else
                       saved = s.save();
                   EXPECT_TRUE(saved);
               });
        EXPECT_EQ(c.stored(id), "Mój");
    }
}
} // namespace
