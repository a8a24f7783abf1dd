// The person panels against the real engine: the PESEL rules, the
// validation's checks, the duplicate search's choice of person, a load and
// save round trip with the e-mail and workplace panels, and the history
// chain of a person's data.
#include "controls/FormWalkers.h"
#include "controls/wxXmlBoolComboBox.h"
#include "controls/wxXmlListCtrl.h"
#include "controls/wxXmlMaskedTextCtrl.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/EngineExecute.h"
#include "core/EngineLibrary.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TOptions.h"
#include "core/TSessionOperator.h"
#include "forms/PersonPanelOwner.h"
#include "forms/PeselRules.h"
#include "forms/TFOsoba.h"
#include "forms/TFOsobaUnikalnosc.h"
#include "forms/TPEmail.h"
#include "forms/TPMieszOsoba.h"
#include "forms/TPWychOsoba.h"
#include "forms/TPZakladPracy.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/PersonThroughCommand.h"
#include "tests/support/RealEngine.h"
#include "tests/support/ScriptedEngine.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/radiobox.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

using namespace szk;

namespace
{
// The two helpers read a PESEL independently of each other: a number without a valid date can
// still give a sex, and a dated one may give none. Neither demands a correct check digit.
// 00010100013 is dated here although its weighted sum 15 calls for a final 5, so callers have to
// check the number themselves.
TEST(PeselRules, BirthDateAndSexFromTheDigits)
{
    struct Case
    {
        const char* pesel;
        bool dated;
        int year, month, day, sex;
    };
    // In 02270803624 the month digits 27 mean 20 + 7, so the date is 8 July 2002, while 07 in the
    // first number gives 1902. The tenth digit gives the sex: 2 is even and yields 0, an odd one
    // yields 1, and -1 means it could not be read.
    const Case cases[] = {
        {"02070803628", true, 1902, 7, 8, 0},  {"02270803624", true, 2002, 7, 8, 0},
        {"00010100013", true, 1900, 1, 1, 1},  {"00222901451", true, 2000, 2, 29, 1},
        {"02870803628", false, 0, 0, 0, 0},    // month code 87: another century
        {"02410803628", false, 0, 0, 0, 0},    // 41: the 2100s are not read
        {"00000100013", false, 0, 0, 0, 1},    // month 00
        {"00010000013", false, 0, 0, 0, 1},    // day 00
        {"01023000013", false, 0, 0, 0, 1},    // 30 February
        {"00022901455", false, 0, 0, 0, 1},    // 29 February 1900
        {"0207080362", false, 0, 0, 0, -1},    // ten characters
        {"ab070803628", false, 0, 0, 0, 0},    // no year
        {"020708036x8", true, 1902, 7, 8, -1}, // no sex digit
    };
    for (const Case& c : cases)
    {
        wxDateTime date;
        EXPECT_EQ(PeselToBirthDate(c.pesel, date), c.dated) << c.pesel;
        if (c.dated)
        {
            EXPECT_EQ(date.GetYear(), c.year) << c.pesel;
            EXPECT_EQ(date.GetMonth() + 1, c.month) << c.pesel;
            EXPECT_EQ(date.GetDay(), c.day) << c.pesel;
        }
        // Asked for undated numbers too, since the sex must not depend on the date being readable.
        EXPECT_EQ(PeselToSex(c.pesel), c.sex) << c.pesel;
    }
}

// The panels live in one shown frame, with a real engine and freshly loaded dictionaries behind
// them. Date format and system options are globals, so SetUp puts them in a known state and
// TearDown leaves them so for the next test.
class PersonPanelTest : public test::RealEngineTest
{
protected:
    void SetUp() override
    {
        test::RealEngineTest::SetUp();
        keptFormat = SessionDateFormat;
        // Tests type and compare dates as text, so the order of the parts is fixed: "08-07-2002"
        // is 8 July.
        SessionDateFormat = "dd-mm-yyyy";
        SystemOptions.LoadFromText("<OPCJE/>");
        // A citizenship entry as its choice list adds it.
        ASSERT_TRUE(
            EngineExecuteWrite(wxString::FromUTF8("<PARAMETR_NOWY GRUPA=\"OBYWATELSTWO\" NAZWA=\"EL_LISTY\" "
                                                  "WARTOSC_TEKST=\"uchodźca\" WARTOSC_INT=\"0\"/>")));
        // The dictionaries are read after the citizenship entry is stored. The other way round the
        // entry would be missing from what was loaded, and Set could not select it.
        ASSERT_TRUE(LoadDictionaries());
        frame = new wxFrame(nullptr, wxID_ANY, "test", wxDefaultPosition, wxSize(1100, 800));
        // The frame must be visible, as the tests ask for the focused window and for IsShown of
        // single fields.
        frame->Show();
    }

    void TearDown() override
    {
        frame->Destroy();
        // Destroy only schedules the frame for deletion. Processing the pending events deletes it
        // with its panels while the engine and the session's settings are still in place.
        wxTheApp->ProcessPendingEvents();
        SystemOptions.LoadFromText("<OPCJE/>");
        SessionDateFormat = keptFormat;
        test::RealEngineTest::TearDown();
    }

    // The panel belongs to the frame and needs no delete. Having an owner matters to its
    // behaviour: a panel without one does not search for duplicates on leaving the PESEL.
    TFOsoba* NewPanel()
    {
        auto* panel = new TFOsoba(frame, wxID_ANY);
        panel->SetOwnerDialog(frame);
        frame->Layout();
        return panel;
    }

    // The consent box is tested for first, as it is set by its value text and not by a choice in
    // the list. A value the combo box does not hold gives wxNOT_FOUND and clears the choice
    // without an error. Setting a text control raises its change event, but SetSelection raises
    // none, so a test has to call whatever should follow a choice itself.
    static void Set(TPOsoba* panel, const char* field, const wxString& value)
    {
        wxWindow* w = panel->FindField(field);
        ASSERT_NE(w, nullptr) << field;
        if (auto* consent = dynamic_cast<wxXmlBoolComboBox*>(w))
            consent->SetValueText(value);
        else if (auto* combo = dynamic_cast<wxComboBox*>(w))
            combo->SetSelection(value.empty() ? wxNOT_FOUND : combo->FindString(value));
        else if (auto* text = dynamic_cast<wxTextCtrl*>(w))
            text->SetValue(value);
    }

    static wxString Get(TPOsoba* panel, const char* field)
    {
        wxWindow* w = panel->FindField(field);
        if (auto* masked = dynamic_cast<wxMaskedTextCtrl*>(w))
            return masked->GetEnteredText();
        if (auto* combo = dynamic_cast<wxComboBox*>(w))
            return combo->GetValue();
        if (auto* text = dynamic_cast<wxTextCtrl*>(w))
            return text->GetValue();
        return "<none>";
    }

    // A person that passes every check of the validation.
    static void FillValid(TPOsoba* panel)
    {
        Set(panel, "IMIE", "Anna");
        Set(panel, "NAZWISKO", "Kowalska");
        Set(panel, "A_ULICA", "Polna");
        Set(panel, "A_MIEJSCOWOSC", "Lublin");
        // Number, date and sex have to agree. The weighted sum of 02270803624 is 146, so the check
        // digit is 4; its digits say 8 July 2002, and the even tenth digit says a woman. A test
        // that changes one of the three gets a validation message unless it changes the others as
        // well.
        Set(panel, "PESEL", "02270803624");
        Set(panel, "DATA_URODZENIA", "08-07-2002");
        Set(panel, "PLEC", "Kobieta");
    }

    // Saves the panel as a pupil's record window does, person and client in one transaction.
    // GetSaveElement gives the element's name and attributes without brackets, so the template
    // adds the brackets and the status. Both fragments go in as finished XML, which means that
    // text in them must already be escaped. A failed save is reported, and the caller gets
    // whatever id the engine call left, starting from 0.
    long SavePupil(TPOsoba& panel, const wxString& more = wxString())
    {
        long client = 0;
        const wxString command = FormatCommand(
            "<TRANSAKCJA TYP=\"UCZEN\"><TYP_EDYCJI WARTOSC=\"0\" DATA=\"\"/><%s %s STATUS=\"1\" />"
            "<KLIENT_NOWY TYP=\"3\" ID_DANE=\"%ld\" STATUS=\"1\"/></TRANSAKCJA>",
            XmlFragment{panel.GetSaveElement()}, XmlFragment{more}, panel.GetPersonDataId());
        EXPECT_TRUE(EngineSetId(command, client));
        return client;
    }

    // Panels load by the person's id, while saving returns the client's. std::stol throws if the
    // answer is not a number, which ends the test at this point.
    long PersonOf(long client)
    {
        return std::stol(
            Scalar(("SELECT ID_DANE FROM KLIENT WHERE ID_KLIENT = " + std::to_string(client)).c_str()));
    }

    wxFrame* frame = nullptr;
    wxString keptFormat;
};

// Each case spoils a valid person in one respect and expects a single box, the rule's own message,
// and the focus on the field to be mended. A second box would break the expectation, so validation
// must stop at its first fault.
TEST_F(PersonPanelTest, ValidationStopsAtTheFirstFaultWithItsMessage)
{
    // An exception of the PESEL check, as its list's window adds it.
    ASSERT_TRUE(
        EngineExecuteWrite("<PARAMETR_NOWY GRUPA=\"PESEL\" NAZWA=\"44051401359\" OPIS=\"\"/>", false));
    // The options are the inner XML of the system options, and the changes are applied in order on
    // top of FillValid. Where the message is null the case must pass, and title and focus are not
    // looked at.
    struct Case
    {
        const char* options;
        std::vector<std::pair<const char*, const char*>> changes;
        const char* message; // nullptr: valid
        const char* title;
        const char* focus;
    };
    // The PESEL cases separate the rules from each other. 02270803625 fails only by its check
    // digit, which should be 4. 99923101237 has a correct check digit, but month digits 92 fall
    // outside 01-12 and 21-32. 44051401359 says a man born in 1944 and still passes beside a woman
    // born in 2002, because it is on the exception list.
    const Case cases[] = {
        {"", {}, nullptr, nullptr, nullptr},
        {"", {{"PESEL", "0227080362"}}, "Numer PESEL jest za krótki", "Błąd", "PESEL"},
        {"", {{"PESEL", "02270803625"}}, "Numer PESEL jest nieprawidłowy", "Błąd", "PESEL"},
        {"",
         {{"PESEL", "99923101237"}},
         "Nieprawidłowy numer PESEL, nie wskazuje na istniejącą datę lub datę z zakresu lat 1900-2100",
         "Ostrzeżenie",
         "PESEL"},
        {"",
         {{"DATA_URODZENIA", "09-07-2002"}},
         "Numer PESEL nie jest zgodny z datą urodzenia",
         "Ostrzeżenie",
         "DATA_URODZENIA"},
        {"", {{"PLEC", "Mężczyzna"}}, "Numer PESEL nie jest zgodny z ustawioną płcią", "Ostrzeżenie", "PLEC"},
        // An exception skips the local date and sex rules.
        {"", {{"PESEL", "44051401359"}}, nullptr, nullptr, nullptr},
        {"",
         {{"DOWOD_OSOBISTY", "ABC12"}},
         "Numer dowodu osobistego jest za krótki",
         "Błąd",
         "DOWOD_OSOBISTY"},
        {"", {{"IMIE", ""}}, "Pole <Imię> jest wymagane i musi być wypełnione", "Błąd", "IMIE"},
        {"", {{"NAZWISKO", ""}}, "Pole <Nazwisko> jest wymagane i musi być wypełnione", "Błąd", "NAZWISKO"},
        {"",
         {{"A_ULICA", ""}},
         "Pole <Adres zamieszkania.Ulica> jest wymagane i musi być wypełnione",
         "Błąd",
         "A_ULICA"},
        {"",
         {{"A_MIEJSCOWOSC", ""}},
         "Pole <Adres zamieszkania.Miejscowość> jest wymagane i musi być wypełnione",
         "Błąd",
         "A_MIEJSCOWOSC"},
        {"<Adres_e_mail_kom_obowiazkowe>1</Adres_e_mail_kom_obowiazkowe>",
         {},
         "Pole <Numer telefonu komórkowego> jest wymagane i musi być wypełnione",
         "Błąd",
         "TELEFON2"},
        {"<WymaganyPesel>1</WymaganyPesel>",
         {{"PESEL", ""}},
         "Pole <Pesel> jest wymagane i musi być wypełnione",
         "Błąd",
         "PESEL"},
        // A non-Polish document spares the PESEL, not the birth date and sex.
        {"<WymaganyPesel>1</WymaganyPesel>",
         {{"PESEL", ""}, {"INNY_DOKUMENT_TYP", "Paszport"}, {"DATA_URODZENIA", ""}},
         "Pole <Data urodzenia> jest wymagane i musi być wypełnione",
         "Błąd",
         "DATA_URODZENIA"},
        {"<WymaganyPesel>1</WymaganyPesel>",
         {{"PESEL", ""}, {"INNY_DOKUMENT_TYP", "Paszport"}, {"PLEC", ""}},
         "Pole <Płeć> jest wymagane i musi być wypełnione",
         "Błąd",
         "PLEC"},
        {"<Obywatelstwo_obowiazkowe>1</Obywatelstwo_obowiazkowe>",
         {},
         "Pole <Obywatelstwo> jest wymagane i musi być wypełnione",
         "Błąd",
         "OBYWATELSTWO"},
        {"",
         {{"OBYWATELSTWO", "uchodźca"}},
         "Pole <Data przekr.granicy> dla uchodźcy jest wymagane i musi być wypełnione",
         "Błąd",
         "DATA_PRZEKR_GRANICY"},
        {"",
         {{"TELEFON1", "81 123"}},
         "Pole <Zgoda na kontakt telefoniczny> jest wymagane i musi być wypełnione",
         "Błąd",
         "WYS_TELEFON"},
        {"",
         {{"TELEFON1", "81 123"}, {"WYS_TELEFON", "1"}},
         "Pole <Zgoda na otrzymywanie SMS> jest wymagane i musi być wypełnione",
         "Błąd",
         "WYS_SMS"},
        {"", {{"TELEFON1", "81 123"}, {"WYS_TELEFON", "1"}, {"WYS_SMS", "0"}}, nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message ? c.message : "valid");
        // Loaded anew for each case, also when there are no options, so that a requirement
        // switched on by one case does not reach the next.
        ASSERT_TRUE(SystemOptions.LoadFromText(wxString::Format("<OPCJE>%s</OPCJE>", c.options)));
        TFOsoba* panel = NewPanel();
        FillValid(panel);
        for (const auto& [field, value] : c.changes)
        {
            Set(panel, field, wxString::FromUTF8(value));
            // Choosing from code raises no event, so the border-crossing date has to be refreshed
            // by hand before validation can ask for it.
            if (std::string(field) == "OBYWATELSTWO")
                panel->UpdateRefugeeFields();
        }
        if (!c.message)
            EXPECT_TRUE(panel->ValidatePersonData());
        else
        {
            // It starts as true, so the check below can only pass if the validation really ran and
            // returned false.
            bool valid = true;
            wxTEST_DIALOG(valid = panel->ValidatePersonData(),
                          test::ExpectBox(wxString::FromUTF8(c.message), wxString::FromUTF8(c.title)));
            EXPECT_FALSE(valid);
            EXPECT_EQ(wxWindow::FindFocus(), panel->FindField(c.focus));
        }
        // A child window is deleted at once, so panels of earlier cases do not pile up in the
        // frame or hold the focus.
        panel->Destroy();
    }
}

// Leaving the PESEL field has three outcomes: empty fields are filled silently, differing ones are
// changed only after a question, and a faulty number is refused without touching them.
TEST_F(PersonPanelTest, LeavingThePeselFillsOrCorrectsBirthDateAndSex)
{
    auto* panel = new TFOsoba(frame, wxID_ANY); // no owner: no duplicate search
    Set(panel, "PESEL", "02270803624");
    EXPECT_TRUE(panel->OnPeselEntered());
    EXPECT_EQ(Get(panel, "DATA_URODZENIA"), "08-07-2002");
    EXPECT_EQ(Get(panel, "PLEC"), "Kobieta");

    // Date and sex are asked about separately and in this order. The answers are Yes and No, so
    // the date goes back to the PESEL's while the sex stays as typed, and the call still returns
    // true.
    Set(panel, "DATA_URODZENIA", "01-01-2001");
    Set(panel, "PLEC", wxString::FromUTF8("Mężczyzna"));
    wxTEST_DIALOG(
        EXPECT_TRUE(panel->OnPeselEntered()),
        test::ExpectBox(wxString::FromUTF8("Numer PESEL nie jest zgodny z datą urodzenia. Czy zmienić datę "
                                           "urodzenia?"),
                        "Pytanie", wxID_YES),
        test::ExpectBox(wxString::FromUTF8("Numer PESEL nie jest zgodny ustawioną płcią osoby. Czy zmienić "
                                           "płeć?"),
                        "Pytanie", wxID_NO));
    EXPECT_EQ(Get(panel, "DATA_URODZENIA"), "08-07-2002");
    EXPECT_EQ(Get(panel, "PLEC"), wxString::FromUTF8("Mężczyzna"));

    // A PESEL of a day that does not exist is refused; one on the exception list is left alone.
    Set(panel, "PESEL", "99923101237");
    wxTEST_DIALOG(
        EXPECT_FALSE(panel->OnPeselEntered()),
        test::ExpectBox(wxString::FromUTF8("Nieprawidłowy numer PESEL, nie wskazuje na istniejącą datę lub "
                                           "datę z zakresu lat 1900-2100")));
    // An exception of the PESEL check, as its list's window adds it.
    ASSERT_TRUE(
        EngineExecuteWrite("<PARAMETR_NOWY GRUPA=\"PESEL\" NAZWA=\"99923101237\" OPIS=\"\"/>", false));
    // The same number that was just refused passes once it is on the exception list. No box is
    // expected, and the birth date stays, since nothing is derived from an exception.
    EXPECT_TRUE(panel->OnPeselEntered());
    EXPECT_EQ(Get(panel, "DATA_URODZENIA"), "08-07-2002");

    // A number failing its checksum fills neither the date nor the sex.
    auto* fresh = new TFOsoba(frame, wxID_ANY);
    // The digits before the last still spell 8 July 2002 and a woman, so only the failed checksum,
    // 5 in place of 4, keeps the fields empty.
    Set(fresh, "PESEL", "02270803625");
    wxTEST_DIALOG(EXPECT_FALSE(fresh->OnPeselEntered()),
                  test::ExpectBox(wxString::FromUTF8("Numer PESEL jest nieprawidłowy")));
    EXPECT_EQ(Get(fresh, "DATA_URODZENIA"), "");
    EXPECT_EQ(Get(fresh, "PLEC"), "");
}

// Cleaning and capitalising are two steps: validation cleans the names it checks, and
// CapitaliseNames is a separate call. The rest of the test covers fields whose state follows
// another field.
TEST_F(PersonPanelTest, NamesAreCleanedAndCapitalisedAndConsentsFollowTheTelephones)
{
    TFOsoba* panel = NewPanel();
    FillValid(panel);
    Set(panel, "NAZWISKO", "O'Neil");
    // The two bytes at the end are a no-break space in UTF-8. Validation turns it into an ordinary
    // space and does not trim it, so "jan-maria " keeps its last character.
    Set(panel, "IMIE", wxString::FromUTF8("jan-maria\xC2\xA0"));
    Set(panel, "A_MIEJSCOWOSC", "nowy targ");
    Set(panel, "A_POWIAT", wxString::FromUTF8("kraśnicki"));
    Set(panel, "AK_POWIAT", "nowotarski powiat");
    // Called for its side effect as well as its result: the apostrophe is gone from "O'Neil"
    // afterwards, while the letters keep their case.
    EXPECT_TRUE(panel->ValidatePersonData());
    EXPECT_EQ(Get(panel, "NAZWISKO"), "ONeil");
    EXPECT_EQ(Get(panel, "IMIE"), "jan-maria ");
    // A capital follows a hyphen as well as a space, giving "Jan-Maria" and "Nowy Targ". The two
    // district fields differ: A_POWIAT keeps its small letter, AK_POWIAT is capitalised.
    panel->CapitaliseNames();
    EXPECT_EQ(Get(panel, "IMIE"), "Jan-Maria ");
    EXPECT_EQ(Get(panel, "A_MIEJSCOWOSC"), "Nowy Targ");
    EXPECT_EQ(Get(panel, "A_POWIAT"), wxString::FromUTF8("kraśnicki"));
    EXPECT_EQ(Get(panel, "AK_POWIAT"), "Nowotarski Powiat");

    auto* sms = dynamic_cast<wxXmlBoolComboBox*>(panel->FindField("WYS_SMS"));
    ASSERT_NE(sms, nullptr);
    // One telephone of any length is enough to open the consent, here the third one. Removing the
    // last number closes it again and resets it to -1, unanswered, so the "1" given in between
    // does not survive.
    Set(panel, "TELEFON3", "5");
    EXPECT_TRUE(sms->IsEnabled());
    sms->SetValueText("1");
    Set(panel, "TELEFON3", "");
    EXPECT_FALSE(sms->IsEnabled());
    EXPECT_EQ(sms->GetState(), -1);
    // A refugee's border-crossing date shows, another citizenship hides and empties it.
    Set(panel, "OBYWATELSTWO", wxString::FromUTF8("uchodźca"));
    panel->UpdateRefugeeFields();
    EXPECT_TRUE(panel->FindField("DATA_PRZEKR_GRANICY")->IsShown());
    Set(panel, "DATA_PRZEKR_GRANICY", "01-03-2022");
    Set(panel, "OBYWATELSTWO", "polskie");
    // Hiding also empties the date, so a value typed for a refugee is not saved for a person of
    // another citizenship.
    panel->UpdateRefugeeFields();
    EXPECT_FALSE(panel->FindField("DATA_PRZEKR_GRANICY")->IsShown());
    EXPECT_EQ(Get(panel, "DATA_PRZEKR_GRANICY"), "");
}

// Every field of each person panel is named by its caption where the user
// reads fields back (the reload after another operator's save): a field
// beside another one's control and one in a frame of its own too, never by
// its database name.
TEST_F(PersonPanelTest, EveryFieldIsNamedByItsCaption)
{
    const std::pair<TPOsoba*, const char*> panels[] = {{NewPanel(), "full"},
                                                       {new TPMieszOsoba(frame, wxID_ANY), "resident"},
                                                       {new TPWychOsoba(frame, wxID_ANY), "ward"}};
    for (const auto& [panel, name] : panels)
    {
        SCOPED_TRACE(name);
        const std::vector<TShownValue> values = FormShownValues(panel);
        // The lower limit keeps the loop below from passing on a walk that found few fields or
        // none.
        EXPECT_GT(values.size(), 20u);
        for (const TShownValue& v : values)
            if (v.field != "NIP") // captioned by its own name
                EXPECT_NE(v.caption.utf8_string(), v.field.utf8_string());
    }
    // Two fields of one pair and the consents in their frames.
    const std::vector<TShownValue> resident = FormShownValues(panels[1].first);
    // An unknown field gives an empty caption, which matches none of the expected ones, so a
    // renamed field fails the test.
    const auto captionOf = [&resident](const char* field)
    {
        for (const TShownValue& v : resident)
            if (v.field == field)
                return v.caption;
        return wxString();
    };
    EXPECT_EQ(captionOf("DOWOD_OSOB_DATA_WYST"), "Data wystawienia");
    EXPECT_EQ(captionOf("DOWOD_OSOB_DATA_WAZ"), wxString::FromUTF8("Data ważności"));
    EXPECT_EQ(captionOf("WYS_SMS"), "Zgoda na otrzymywanie SMS");
    EXPECT_EQ(captionOf("OBYWATELSTWO"), "Obywatelstwo");
}

// One person passes through the stages of the panels' life: entered, saved with e-mail and
// workplace, loaded, changed, saved again, and copied as new. Later steps rely on what the earlier
// ones stored, so their order matters.
TEST_F(PersonPanelTest, PanelRoundTripWithEmailAndWorkplaceThroughTheEngine)
{
    TFOsoba* panel = NewPanel();
    auto* email = new TPEmail(frame, wxID_ANY);
    auto* work = new TPZakladPracy(frame, wxID_ANY);
    EXPECT_FALSE(panel->IsModified());
    // The element's name shows what a save would do: OSOBA_NOWA makes a new person, OSOBA_EDYTUJ
    // with an id changes a stored one.
    EXPECT_TRUE(panel->GetSaveElement().StartsWith("OSOBA_NOWA"));
    FillValid(panel);
    Set(panel, "IMIE2", "Maria");
    Set(panel, "DOWOD_OSOBISTY", "ABC123456");
    Set(panel, "TELEFON2", "600100200");
    Set(panel, "WYS_TELEFON", "1");
    Set(panel, "WYS_SMS", "0");
    Set(panel, "A_WOJEWODZTWO", "lubelskie");
    Set(panel, "AK_GMINA", "Gmina K");
    Set(panel, "A_KOD", "20-001");
    // The address goes in before the consent, because the consent is disabled as long as the
    // address is empty.
    email->address->SetValue("anna@example.pl");
    email->consent->SetValueText("1");
    // Quotation marks and an ampersand would break an XML attribute if written raw. The name must
    // come back unchanged from both the panel and the table, so escaping has to happen exactly
    // once.
    dynamic_cast<wxTextCtrl*>(work->FindWindow("ZAKLAD_PRACY"))->SetValue("Huta \"Stal\" & syn");
    const long client = SavePupil(*panel, work->GetAttributes() + " " + email->GetAttributes());
    ASSERT_NE(client, 0);
    const long person = PersonOf(client);

    TFOsoba* loaded = NewPanel();
    ASSERT_TRUE(loaded->LoadPerson(person, client));
    // The loaded panel is compared with the one that was filled, field by field, so formatting
    // done by the controls is the same on both sides.
    for (const char* field :
         {"IMIE", "IMIE2", "NAZWISKO", "PESEL", "DATA_URODZENIA", "PLEC", "DOWOD_OSOBISTY", "TELEFON2",
          "WYS_TELEFON", "WYS_SMS", "A_WOJEWODZTWO", "AK_GMINA", "A_KOD", "A_ULICA"})
        EXPECT_EQ(Get(loaded, field), Get(panel, field)) << field;
    // Only AK_GMINA was filled. An empty A_GMINA shows that the two addresses are not mixed up on
    // the way.
    EXPECT_EQ(Get(loaded, "A_GMINA"), "");
    EXPECT_FALSE(loaded->IsModified());
    EXPECT_TRUE(
        loaded->GetSaveElement().StartsWith(wxString::Format("OSOBA_EDYTUJ ID_OSOBA=\"%ld\"", person)));
    // Modification is judged by comparing with the loaded values, not by a flag set on typing:
    // "Ann" counts as a change, and going back to "Anna" cancels it.
    Set(loaded, "IMIE", "Ann");
    EXPECT_TRUE(loaded->IsModified());
    Set(loaded, "IMIE", "Anna");
    EXPECT_FALSE(loaded->IsModified());

    auto* email2 = new TPEmail(frame, wxID_ANY);
    // The e-mail panel reads from the answer the person panel already holds, while the workplace
    // panel below is given the person's id and loads for itself.
    email2->LoadFromAnswer(loaded->GetPersonAnswer());
    EXPECT_EQ(email2->address->GetValue(), "anna@example.pl");
    EXPECT_EQ(email2->consent->GetState(), 1);
    auto* work2 = new TPZakladPracy(frame, wxID_ANY);
    ASSERT_TRUE(work2->LoadFromPerson(person));
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(work2->FindWindow("ZAKLAD_PRACY"))->GetValue(),
              "Huta \"Stal\" & syn");

    // An owner without a workplace panel writes the workplace back as loaded.
    Set(loaded, "NAZWISKO", "Nowak");
    ASSERT_TRUE(EngineExecuteWrite(FormatCommand("<TRANSAKCJA TYP=\"NAUCZYCIEL\">%s</TRANSAKCJA>",
                                                 XmlFragment{loaded->GetPersonCommand(wxString())})));
    EXPECT_EQ(Scalar(("SELECT NAZWISKO || '|' || ZAKLAD_PRACY || '|' || EMAIL FROM OSOBA WHERE ID_OSOBA = " +
                      std::to_string(person))
                         .c_str()),
              "Nowak|Huta \"Stal\" & syn|anna@example.pl");

    // A stored code its list cannot show (no list holds it: an older
    // build's or another program's value) is written back as stored, not
    // blanked; no window stores such a code, so it is written straight.
    Sql(("UPDATE OSOBA SET STAN_CYWILNY = 999 WHERE ID_OSOBA = " + std::to_string(person)).c_str());
    TFOsoba* unshown = NewPanel();
    ASSERT_TRUE(unshown->LoadPerson(person, client));
    // The leading space in the searched text makes it match a whole attribute name and not the end
    // of a longer one.
    EXPECT_TRUE(unshown->GetSaveElement().Contains(" STAN_CYWILNY=\"999\"")) << unshown->GetSaveElement();
    // The unknown code must not look like the user's change, or opening and closing such a person
    // would ask to save.
    EXPECT_FALSE(unshown->IsModified());
    // A real choice takes precedence over the kept code: after "Panna" the element carries 106 in
    // place of 999.
    Set(unshown, "STAN_CYWILNY", "Panna");
    EXPECT_TRUE(unshown->GetSaveElement().Contains(" STAN_CYWILNY=\"106\""));

    // Loading as new keeps the data and makes a new person of them.
    TFOsoba* copy = NewPanel();
    // The id is dropped, so a save adds a person and leaves the one it was loaded from alone.
    ASSERT_TRUE(copy->LoadPersonAsNew(person));
    EXPECT_TRUE(copy->GetSaveElement().StartsWith("OSOBA_NOWA"));
    EXPECT_EQ(Get(copy, "NAZWISKO"), "Nowak");
}

// The consent depends on the address, and the steps follow one panel through it: empty, typed,
// changed, malformed, cleared, and finally loaded from an answer. Each step starts from the state
// the previous one left.
TEST_F(PersonPanelTest, EmailPanelChecksAndWritesItsTwoFields)
{
    auto* email = new TPEmail(frame, wxID_ANY);
    EXPECT_FALSE(email->consent->IsEnabled());
    EXPECT_TRUE(email->Validate());
    // An unanswered consent is written as 0, so the saved attributes do not tell it from a
    // refusal. The panel itself does, with state -1.
    EXPECT_EQ(email->GetAttributes(), "E_MAIL=\"\" WYS_MAIL=\"0\" ");

    // Typing an address asks for the consent anew; clearing it disables and empties the consent.
    email->address->SetValue("ab@example.pl");
    EXPECT_TRUE(email->consent->IsEnabled());
    wxTEST_DIALOG(
        EXPECT_FALSE(email->Validate()),
        test::ExpectBox(
            wxString::FromUTF8(
                "Pole <Zgoda na otrzymywanie wiadomości e-mail> jest wymagane i musi być wypełnione"),
            wxString::FromUTF8("Błąd")));
    email->consent->SetValueText("1");
    EXPECT_TRUE(email->Validate());
    // Changing an address that was already there keeps the consent; only an emptied field resets
    // it. In the attributes the spaces at the end are dropped, the one at the front stays, and &
    // becomes &amp;.
    email->address->SetValue(" a&b@example.pl  ");
    EXPECT_EQ(email->consent->GetState(), 1);
    EXPECT_EQ(email->GetAttributes(), "E_MAIL=\" a&amp;b@example.pl\" WYS_MAIL=\"1\" ");
    // Without @ and a dot the address fails on its format. The consent is still 1 here, so that
    // rule cannot be what stops the validation.
    email->address->SetValue("bez-malpy");
    wxTEST_DIALOG(
        EXPECT_FALSE(email->Validate()),
        test::ExpectBox(wxString::FromUTF8("Niepoprawny format adresu e-mail.\nAdres e-mail powinien "
                                           "mieć format *@*.*"),
                        wxString::FromUTF8("Błąd")));
    email->address->SetValue("");
    EXPECT_FALSE(email->consent->IsEnabled());
    EXPECT_EQ(email->consent->GetState(), -1);
    // An empty address passed at the start of the test. This option alone turns the same empty
    // field into a fault.
    ASSERT_TRUE(SystemOptions.LoadFromText(
        "<OPCJE><Adres_e_mail_kom_obowiazkowe>1</Adres_e_mail_kom_obowiazkowe></OPCJE>"));
    wxTEST_DIALOG(
        EXPECT_FALSE(email->Validate()),
        test::ExpectBox(wxString::FromUTF8("Pole <Adres e-mail> jest wymagane i musi być wypełnione")));

    // A loaded consent stays, also without an address.
    TEngineQuery answer;
    ASSERT_TRUE(answer.LoadFromText("<OSOBA><E_MAIL></E_MAIL><WYS_MAIL>1</WYS_MAIL></OSOBA>"));
    // Loading differs from typing: the stored 1 stays although there is no address and the box is
    // disabled, so opening an old record does not change its consent.
    email->LoadFromAnswer(answer);
    EXPECT_FALSE(email->consent->IsEnabled());
    EXPECT_EQ(email->consent->GetState(), 1);

    auto* work = new TPZakladPracy(frame, wxID_ANY);
    wxString attributes = work->GetAttributes();
    // The check is about names, order and values, so doubled spaces between the attributes and
    // spaces at the ends are evened out first. A workplace without a province chosen writes 0, not
    // an empty text.
    attributes.Replace("  ", " ");
    EXPECT_EQ(attributes.Trim().Trim(false),
              "ZAKLAD_PRACY=\"\" ZP_ULICA=\"\" ZP_KOD=\"\" ZP_MIEJSCOWOSC=\"\" ZP_INNE=\"\" "
              "ZP_WOJEWODZTWO=\"0\" ZP_TELEFON=\"\" STANOWISKO=\"\"");
}

// The search dialog offers three answers: take over the stored data, take over the person but keep
// the typed data, or go back and correct. The table checks what each one does to the person's id
// and to the surname.
TEST_F(PersonPanelTest, DuplicateSearchTakesThePersonOfTheSelectedRow)
{
    // A pupil and a guardian of one PESEL, saved by their record windows.
    const long adamska = PersonOf(AddPersonThroughCommand("UCZEN", "Adamska", "Ewa", "TYP=\"3\" STATUS=\"1\"",
                                                          "PESEL=\"02270803624\""));
    const long zawada = PersonOf(AddPersonThroughCommand("OPIEKUN", "Zawada", "Ewa",
                                                         "TYP=\"11\" STATUS=\"1\"", "PESEL=\"02270803624\""));
    struct Case
    {
        int row, choice;
        long person;         // GetPersonDataId afterwards
        const char* surname; // NAZWISKO afterwards
    };
    // The pupil is row 0 and the guardian row 1. Most cases use row 1, because a search that took
    // the first row regardless would pass with row 0. After kTakeOverEntered the panel has
    // Zawada's id with the surname "Nowa", so a save would rename the stored person.
    const Case cases[] = {
        {1, TPOsoba::kTakeOverStored, zawada, "Zawada"}, // the selected row, not the first
        {0, TPOsoba::kTakeOverStored, adamska, "Adamska"},
        {1, TPOsoba::kTakeOverEntered, zawada, "Nowa"}, // the entry stays, the person changes
        {1, TPOsoba::kCorrectEntry, 0, "Nowa"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.choice);
        TFOsoba* panel = NewPanel();
        FillValid(panel);
        Set(panel, "NAZWISKO", "Nowa");
        int shownRows = 0;
        // A value that is neither a choice nor the -1 of a search not made, so an assignment that
        // never happened cannot pass.
        int result = -2;
        wxTEST_DIALOG(result = panel->SearchByPesel(true), test::ExpectAnswered<TFOsobaUnikalnosc>(
                                                               [&](TFOsobaUnikalnosc& dialog)
                                                               {
                                                                   shownRows = dialog.list->GetItemCount();
                                                                   dialog.list->SelectRow(c.row);
                                                                   dialog.operations->SetSelection(c.choice);
                                                                   // The answer is carried by the dialog's selection
                                                                   // and not by its modal result: closing with
                                                                   // wxID_CANCEL still leads to the take-over.
                                                                   return wxID_CANCEL;
                                                               }));
        EXPECT_EQ(shownRows, 2);
        EXPECT_EQ(result, c.choice);
        EXPECT_EQ(panel->GetPersonDataId(), c.person);
        EXPECT_EQ(Get(panel, "NAZWISKO"), c.surname);
        // A save over the stored person names the counter read with it.
        if (c.person != 0)
            EXPECT_TRUE(panel->GetSaveElement().StartsWith(
                wxString::Format("OSOBA_EDYTUJ ID_OSOBA=\"%ld\" ZMIANA_NR=\"0\"", c.person)))
                << panel->GetSaveElement();
        // The same number is not searched again after a take-over.
        if (c.choice != TPOsoba::kCorrectEntry)
        {
            // -1 with no dialog expected. Otherwise a person just taken over would be found again
            // as her own duplicate.
            EXPECT_EQ(panel->SearchByPesel(true), -1);
        }
        panel->Destroy();
    }
}

// Under rights control a teachers' operator takes over a pupil the
// uniqueness search found by the PESEL he typed (or the name and birth day):
// the panel reads her data by what he typed, his one road to another kind's
// person.
TEST_F(PersonPanelTest, ATakeOverReadsAnotherKindsPersonByThePeselTyped)
{
    // The two pupils are told apart by what finds them: one has a PESEL and no birth date given,
    // the other a birth date and no PESEL. Their streets differ from the "Polna" of FillValid, so
    // the street shows whether stored data were read.
    const long adamska = PersonOf(AddPersonThroughCommand("UCZEN", "Adamska", "Ewa", "TYP=\"3\" STATUS=\"1\"",
                                                          "PESEL=\"02270803624\" A_ULICA=\"Leśna\""));
    const long bronecka =
        PersonOf(AddPersonThroughCommand("UCZEN", "Bronecka", "Ewa", "TYP=\"3\" STATUS=\"1\"",
                                         "DATA_URODZENIA=\"2003-04-05\" A_ULICA=\"Górna\""));
    // A teachers' operator as the operators' and rights windows save him.
    TEngineQuery query;
    ASSERT_TRUE(
        query.ExecuteWrite(FormatCommand("<OPERATOR_NOWY USER_NAME=\"belfer\" HASLO=\"%s\" IMIE=\"Jan\" "
                                         "NAZWISKO=\"Nowak\" TYP=\"0\" STATUS=\"1\"/>",
                                         EngineMd5Digest("belfer1")),
                           false))
        << query.GetSentText();
    // Adding the operator is followed by reading him back, because the rights command below needs
    // his ID_OPERATOR from this answer.
    ASSERT_TRUE(query.Execute("<OPERATOR_DANE_UN USER_NAME=\"belfer\"/>", false));
    ASSERT_TRUE(query.ExecuteWrite(
        FormatCommand("<PRAWA TYP_AKCJI=\"ZAPIS\"><PRAWA_LISTA_NOWA ID_OPERATOR=\"%ld\" "
                      "TYP=\"1\" POZIOM_ADM=\"0\"/><PRAWO ID=\"8\" WARTOSC=\"1\"/></PRAWA>",
                      query.GetFieldLong("ID_OPERATOR")),
        false))
        << query.GetSentText();
    ASSERT_TRUE(query.ExecuteWrite(
        "<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><SYSTEM_OPCJE BezpKontrolaPraw=\"1\"/></OPCJE>",
        false));
    ASSERT_TRUE(query.Execute(FormatCommand("<SESJA_LOGIN USER_NAME=\"belfer\" HASLO=\"%s\" KONTROLER=\"\" "
                                            "NUMER_MAC=\"\" NUMER_IP_WEWN=\"\" KOMP_NAZWA=\"test\"/>",
                                            EngineMd5Digest("belfer1")),
                              false))
        << query.GetSentText();
    // Proves the starting point: by her id alone this operator is refused. A take-over that
    // succeeds below must therefore have read her in another way.
    ASSERT_FALSE(query.Execute(FormatCommand("<OSOBA_DANE ID_OSOBA=\"%ld\"/>", adamska), false))
        << "another kind's person by her id alone";
    TFOsoba* panel = NewPanel();
    FillValid(panel);
    Set(panel, "NAZWISKO", "Nowa");
    int result = -2;
    wxTEST_DIALOG(result = panel->SearchByPesel(true),
                  test::ExpectAnswered<TFOsobaUnikalnosc>(
                      [](TFOsobaUnikalnosc& dialog)
                      {
                          dialog.list->SelectRow(0);
                          dialog.operations->SetSelection(TPOsoba::kTakeOverStored);
                          return wxID_CANCEL;
                      }));
    EXPECT_EQ(result, TPOsoba::kTakeOverStored);
    EXPECT_EQ(panel->GetPersonDataId(), adamska);
    EXPECT_EQ(Get(panel, "NAZWISKO"), "Adamska");
    EXPECT_EQ(Get(panel, "A_ULICA"), wxString::FromUTF8("Leśna"));
    panel->Destroy();

    // Found by the name and birth day typed (no PESEL).
    panel = NewPanel();
    FillValid(panel);
    // With the PESEL empty, only the name and the date can lead to her. The date 05-04-2003 is the
    // stored 2003-04-05, while the panel's street "Polna" differs from her "Górna" and does not
    // prevent the match.
    Set(panel, "PESEL", "");
    Set(panel, "NAZWISKO", "Bronecka");
    Set(panel, "IMIE", "Ewa");
    Set(panel, "DATA_URODZENIA", "05-04-2003");
    wxTEST_DIALOG(result = panel->SearchByNameAndAddress(),
                  test::ExpectAnswered<TFOsobaUnikalnosc>(
                      [](TFOsobaUnikalnosc& dialog)
                      {
                          dialog.operations->SetSelection(TPOsoba::kTakeOverStored);
                          return wxID_CANCEL;
                      }));
    EXPECT_EQ(result, TPOsoba::kTakeOverStored);
    EXPECT_EQ(panel->GetPersonDataId(), bronecka);
    EXPECT_EQ(Get(panel, "A_ULICA"), wxString::FromUTF8("Górna"));
    panel->Destroy();
}

// A record dialog that reloads its e-mail, workplace and remarks after a take-over.
class RefreshedOwner : public wxFrame, public TPersonPanelOwner
{
public:
    // The controls are children of the frame and go with it. The owner is registered last, when
    // everything that RefreshAfterPersonChange hands on exists.
    RefreshedOwner() : wxFrame(nullptr, wxID_ANY, "owner")
    {
        panel = new TFOsoba(this, wxID_ANY);
        email = new TPEmail(this, wxID_ANY);
        work = new TPZakladPracy(this, wxID_ANY);
        remarks = new wxTextCtrl(this, wxID_ANY);
        panel->SetOwnerDialog(this);
    }
    // The person panel calls back here once another person's data are in it. The changed panel
    // goes on as the source from which the other three are filled, so it must already hold the new
    // person at that moment.
    void RefreshAfterPersonChange(TPOsoba& changed) override
    {
        RefreshPanelsFromPerson(changed, work, email, remarks);
    }
    TFOsoba* panel;
    TPEmail* email;
    TPZakladPracy* work;
    wxTextCtrl* remarks;
};

// Only the PESEL is typed; everything else checked below comes from the stored person. The e-mail,
// workplace and remarks are outside the person panel, so they can be filled only through the
// owner's callback.
TEST_F(PersonPanelTest, TakingOverAStoredPersonRefreshesTheOwnersPanels)
{
    const long person =
        PersonOf(AddPersonThroughCommand("UCZEN", "Adamska", "Ewa", "TYP=\"3\" STATUS=\"1\"",
                                         "PESEL=\"02270803624\" EMAIL=\"ewa@example.pl\" "
                                         "WYS_MAIL=\"1\" ZAKLAD_PRACY=\"Huta\" UWAGI=\"stara uwaga\""));
    auto* owner = new RefreshedOwner;
    owner->Show();
    Set(owner->panel, "PESEL", "02270803624");
    // No row is selected by the handler: one person has this PESEL, and the take-over works with
    // the list as it opens.
    wxTEST_DIALOG(owner->panel->SearchByPesel(false),
                  test::ExpectAnswered<TFOsobaUnikalnosc>(
                      [](TFOsobaUnikalnosc& dialog)
                      {
                          dialog.operations->SetSelection(TPOsoba::kTakeOverStored);
                          return wxID_CANCEL;
                      }));
    EXPECT_EQ(owner->panel->GetPersonDataId(), person);
    EXPECT_EQ(Get(owner->panel, "NAZWISKO"), "Adamska");
    EXPECT_EQ(owner->email->address->GetValue(), "ewa@example.pl");
    EXPECT_EQ(owner->email->consent->GetState(), 1);
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(owner->work->FindWindow("ZAKLAD_PRACY"))->GetValue(), "Huta");
    EXPECT_EQ(owner->remarks->GetValue(), "stara uwaga");
    // The panel now edits the stored person, so saving the owner's record would not add a second
    // one.
    EXPECT_TRUE(
        owner->panel->GetSaveElement().StartsWith(wxString::Format("OSOBA_EDYTUJ ID_OSOBA=\"%ld\"", person)));
    owner->Destroy();
}

TEST_F(PersonPanelTest, ResidentPanelSearchesAmongResidentsOnly)
{
    // A pupil and a resident of one PESEL, saved by their record windows.
    ASSERT_GT(
        AddPersonThroughCommand("UCZEN", "Adamska", "Ewa", "TYP=\"3\" STATUS=\"1\"", "PESEL=\"02270803624\""),
        0);
    // The same PESEL under another kind of client, so only the limit to residents can bring the
    // two matches down to one.
    ASSERT_GT(AddPersonThroughCommand("MIESZKANIEC", "Zawada", "Ewa", "TYP=\"16\" STATUS=\"1\"",
                                      "PESEL=\"02270803624\""),
              0);
    auto* panel = new TPMieszOsoba(frame, wxID_ANY);
    Set(panel, "PESEL", "02270803624");
    int rows = 0;
    wxTEST_DIALOG(panel->SearchByPesel(true), test::ExpectAnswered<TFOsobaUnikalnosc>(
                                                  [&](TFOsobaUnikalnosc& dialog)
                                                  {
                                                      rows = dialog.list->GetItemCount();
                                                      return wxID_CANCEL;
                                                  }));
    EXPECT_EQ(rows, 1);
    // Closing the dialog without setting a choice takes nobody over, and the panel still describes
    // a new person.
    EXPECT_EQ(panel->GetPersonDataId(), 0);
    // The ward's panel has no identity card: that search finds nothing.
    auto* ward = new TPWychOsoba(frame, wxID_ANY);
    EXPECT_EQ(ward->FindField("DOWOD_OSOBISTY"), nullptr);
    // A search on a field the panel lacks ends as "not made" and does not fail, so shared code may
    // call it on any of the panels.
    EXPECT_EQ(ward->SearchByIdCard(true), -1);
    // The resident's panel lacks the refugee's date but has the expiry date of another document,
    // so code shared by the panels has to expect null from FindField.
    EXPECT_NE(panel->FindField("INNY_DOK_DATA_WAZ"), nullptr);
    EXPECT_EQ(panel->FindField("DATA_PRZEKR_GRANICY"), nullptr);
}

// The occurrences found show every cell whole: a PESEL is never cut to "…".
TEST_F(PersonPanelTest, DuplicateListShowsTheWholePesel)
{
    TFOsoba* stored = NewPanel();
    FillValid(stored);
    // The first person has to be stored before the second panel searches, because the search looks
    // in the database and not in open panels.
    SavePupil(*stored);
    TFOsoba* panel = NewPanel();
    FillValid(panel);
    int width = 0;
    int needed = 0;
    wxTEST_DIALOG(panel->SearchByPesel(true), test::ExpectAnswered<TFOsobaUnikalnosc>(
                                                  [&](TFOsobaUnikalnosc& dialog)
                                                  {
                                                      const int column = dialog.list->FindColumn("PESEL");
                                                      // Measured inside the handler, as the list can be
                                                      // asked only while the dialog exists. The text is
                                                      // measured with the list's own font.
                                                      width = dialog.list->GetColumnWidth(column);
                                                      needed = dialog.list->GetTextExtent("02270803624").x;
                                                      return wxID_CANCEL;
                                                  }));
    // Strictly wider, because a column exactly as wide as its text has no room for the cell's
    // margins.
    EXPECT_GT(width, needed);
}

// A change saved as a new version keeps the person's id for the current data, and the former data
// move to a record with an id of their own. This is why deleting by the old id is refused and the
// past version's id has to be read from the chain.
TEST_F(PersonPanelTest, HistoryChainKeepsPastVersionsAndRefusesDeletingTheCurrentOne)
{
    TFOsoba* panel = NewPanel();
    FillValid(panel);
    const long client = SavePupil(*panel);
    const long person = PersonOf(client);
    TFOsoba* edited = NewPanel();
    ASSERT_TRUE(edited->LoadPerson(person, client));
    Set(edited, "A_ULICA", wxString::FromUTF8("Leśna"));
    // SavePupil writes with edit type 0 and no date. Type 2 with a date is what keeps the former
    // data as a past version here; the chain has two rows after it.
    ASSERT_TRUE(EngineExecuteWrite(FormatCommand("<TRANSAKCJA TYP=\"UCZEN\"><TYP_EDYCJI WARTOSC=\"2\" "
                                                 "DATA=\"01-09-2024\"/><%s STATUS=\"1\" /></TRANSAKCJA>",
                                                 XmlFragment{edited->GetSaveElement()})));

    TEngineQuery list;
    ASSERT_TRUE(list.Execute(FormatCommand("<OSOBA_LISTA ID_OSOBA_HIST=\"%ld\"/>", person)));
    TEngineRecordset rows;
    rows.AttachQuery(list);
    ASSERT_EQ(rows.GetRowCount(), 2);
    // The current version comes first with the new street, the past one second with "Polna" and
    // status -1.
    rows.First();
    EXPECT_EQ(rows.GetField("A_ULICA"), wxString::FromUTF8("Leśna"));
    rows.Next();
    EXPECT_EQ(rows.GetField("A_ULICA"), "Polna");
    EXPECT_EQ(rows.GetField("STATUS"), "-1");
    const long past = std::stol(rows.GetField("ID_OSOBA").ToStdString());

    TEngineQuery remove;
    // The refused deletion comes before the accepted one, while both versions exist, so being the
    // last record cannot be the reason for the refusal.
    EXPECT_FALSE(remove.ExecuteWrite(FormatCommand("<OSOBA_SKASUJ ID_OSOBA=\"%ld\"/>", person), false));
    EXPECT_TRUE(remove.ExecuteWrite(FormatCommand("<OSOBA_SKASUJ ID_OSOBA=\"%ld\"/>", past), false));
    // One person left, so the refused command removed nothing and the accepted one removed just
    // the past version.
    EXPECT_EQ(Scalar("SELECT count(*) FROM OSOBA"), "1");
}
} // namespace
