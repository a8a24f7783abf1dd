// Under rights control the commands of grades, register lists, subject
// lists, groups and promotion need the right of a window that sends them:
// an operator without it is refused, one holding it and the administrator
// get past the rule (the answer may still fail for the missing data).
#include "HandlerFixture.h"

#include <map>

namespace szk::engine::test
{
namespace
{
// Both sides of the rights check hang on this exact text: equality proves a refusal, inequality
// proves that the rule let the command through. If the engine's wording changed and this one did
// not, the equality checks would fail, but the inequality checks would pass whatever the engine
// answered.
const std::string kNoRight = "Brak uprawnień do wykonania tej operacji";

// Sent once the operators of a test exist. The tests make them first, in the session they start
// with, and log in as another operator only after this switch is set.
const std::string kRightsControlOn =
    "<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><SYSTEM_OPCJE BezpKontrolaPraw=\"1\"/></OPCJE>";

struct Case
{
    // Goes only into the trace of a failing check. It tells apart rows that send the same command,
    // such as the two TERMINARZ_LISTA rows.
    const char* what;
    // The loop sends it three times: without the right, with it and as the administrator. A
    // command that succeeds may thus meet its own result at the next send, which does no harm
    // because only the refusal text is compared.
    std::string command;
    // One right that is enough by itself, not the full set that opens the command. Where several
    // windows send one command it has a row for each, as KL_LISTA with LISTA has for 1434 and for
    // 1617.
    long right;
};

// Rows may share a right and then share its operator: 1441 serves both the grades of a list and
// the filling of final grades. A new row can't use 41, since the operator made for "no right"
// holds just that one and would no longer be refused. Identifiers such as 999 need no stored
// record, because a failure for lack of data still counts as getting past the rule.
const Case kCases[] = {
    // Grade lists and what reads them.
    {"grades of a list", "<OCENA_LISTA TYP_AKCJI=\"OCENY\" ID_KL_LISTA=\"1\"/>", 1441},
    {"grades read by the non-promotion marks", "<OCENA_LISTA TYP_AKCJI=\"LISTA_ROZW\" ID_KL_LISTA=\"1\"/>",
     1401},
    {"a person's row in the learning results history",
     "<OCENA_LISTA TYP_AKCJI=\"DANE\" ID_OCENA_LISTA=\"1\"/>", 1502},
    {"grade lists of a pupil", "<OCENA_LISTA TYP_AKCJI=\"LISTA_DLA_UCZNIA\" ID_KLIENT=\"1\"/>", 1442},
    {"results sheet", "<OCENA_LISTA TYP_AKCJI=\"ARKUSZ_WYNIKOW\" ID_KATEGORIA=\"1\" ID_OKRES=\"1\"/>", 1458},
    {"matura statistics", "<OCENA_LISTA TYP_AKCJI=\"ANALIZA_MATUR\" ID_KATEGORIA=\"1\"/>", 1463},
    {"vocational exam statistics", "<OCENA_LISTA TYP_AKCJI=\"ANALIZA_EGZ_ZAWODOWYCH\" ID_KATEGORIA=\"1\"/>",
     1464},
    {"credit-paper subjects", "<OCENA_LISTA TYP_AKCJI=\"PRACE_ZAL_LISTA\" ID_KATEGORIA=\"1\"/>", 1450},
    {"exam protocol by credit papers",
     "<OCENA_LISTA TYP_AKCJI=\"PRACE_ZAL_PROTOKOL\" ID_KATEGORIA=\"1\" ID_PRZEDMIOT=\"1\"/>", 1456},
    {"credit-paper control", "<OCENA_LISTA TYP_AKCJI=\"PRACE_ZAL_KONTROLA\" ID_KATEGORIA=\"1\"/>", 1455},
    {"marketing definitions exported", "<FORMY_REKLAMY TYP_AKCJI=\"EKSPORT_DEFINICJI\"/>", 1392},
    {"Laptop certificates", "<AKCJA_PROMOCYJNA TYP_AKCJI=\"RAPORT\" ZAKRES_DAT_OD=\"\" ZAKRES_DAT_DO=\"\"/>",
     1448},
    {"bring-a-friend certificates", "<AKCJA_PROMOCYJNA TYP_AKCJI=\"RAPORT_ZNAJOMI\"/>", 1522},
    {"final grades filled", "<OCENA_LISTA TYP_AKCJI=\"WYPELNIJ_OCENY_KONCOWE\" ID_KL_LISTA=\"1\"/>", 1441},
    {"grade list saved",
     "<OCENA_LISTA TYP_AKCJI=\"ZAPIS\"><LISTA_OCEN_SKASUJ ID_KL_LISTA=\"999\"/></OCENA_LISTA>", 1442},
    {"grades of a study period", "<OCENY TYP_AKCJI=\"LISTA\" ID_KLIENT=\"1\" OKRES=\"0\"/>", 1517},
    // Grade sheets.
    {"pupil's grade sheet", "<ARKUSZ_OCEN TYP_AKCJI=\"LISTA\" ID_UCZEN=\"1\"/>", 1517},
    {"grade sheet page", "<ARKUSZ_OCEN TYP_AKCJI=\"TEKST\" ID_ARKUSZ_OCEN=\"1\"/>", 1751},
    // Register and attendance lists.
    {"register lists of a group", "<KL_LISTA TYP_AKCJI=\"LISTA\" ID_KATEGORIA=\"1\"/>", 1434},
    {"register lists of a kindergarten group", "<KL_LISTA TYP_AKCJI=\"LISTA\" ID_KATEGORIA=\"1\"/>", 1617},
    {"register list read by a pupil's lists", "<KL_LISTA TYP_AKCJI=\"DANE\" ID_KL_LISTA=\"1\"/>", 1731},
    {"persons of a register list", "<KL_LISTA TYP_AKCJI=\"LISTA_OSOB\" ID_KL_LISTA=\"1\"/>", 1440},
    {"register list printout", "<KL_LISTA TYP_AKCJI=\"WYDRUK\" ID_KL_LISTA=\"1\"/>", 1494},
    {"new register list",
     "<KL_LISTA TYP_AKCJI=\"ZAPIS\"><KL_LISTA_NOWA ID_KATEGORIA=\"999\" TYP=\"1\" "
     "OPIS=\"Lista\"/></KL_LISTA>",
     1435},
    {"historical register list deleted",
     "<KL_LISTA TYP_AKCJI=\"ZAPIS\"><KL_LISTA_SKASUJ ID_KL_LISTA=\"999\"/></KL_LISTA>", 1621},
    {"attendance periods", "<FREKWENCJA TYP_AKCJI=\"OKRESY\" ID_KATEGORIA=\"1\"/>", 1892},
    {"attendance report", "<FREKWENCJA TYP_AKCJI=\"RAPORT_GRUPA\" ID_KATEGORIA=\"1\"/>", 1705},
    // Subjects and subject lists.
    {"new subject", "<PRZEDMIOT_NOWY WYZEJ=\"0\" NAZWA=\"Fizyka\" PRZESTRZEN=\"PRZEDMIOT\"/>", 15},
    {"subject list saved",
     "<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\"><PRZEDM_LISTA_SKASUJ ID_PRZEDM_LISTA=\"999\"/></PRZEDM_LISTA>", 1538},
    {"curriculum saved",
     "<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\"><PRZEDM_LISTA_SKASUJ ID_PRZEDM_LISTA=\"999\"/></PRZEDM_LISTA>", 53},
    {"organisation sheet's groups", "<PRZEDM_LISTA TYP_AKCJI=\"LISTA_GRUP\" ID_KATEGORIA=\"1\"/>", 1694},
    // Groups.
    {"new accommodation element",
     "<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"0\" PRZESTRZEN=\"ZAKWATER\" NAZWA=\"Dom\"/>", 111},
    {"group deleted", "<GRUPA TYP_AKCJI=\"USUN\" ID_KATEGORIA=\"999\"/>", 1377},
    {"element moved", "<KATEGORIA_PRZENIES ID_KATEGORIA=\"999\" WYZEJ=\"0\"/>", 14},
    {"tree of groups with their data", "<GRUPA_DRZEWO TYP_AKCJI=\"LISTA\"/>", 88},
    {"learners by profession", "<RAPORT TYP=\"ZAWODY\" ID_GRUPA=\"0\"/>", 1316},
    {"transfer file", "<EKSPORT_ZRQ CZAS_OD=\"\" WEDLUG_CZASU=\"0\" NOWE=\"1\" ZMIENIONE=\"0\"/>", 1723},
    // Promotion and moves.
    {"promotion saved", "<PROMOCJA TYP_AKCJI=\"ZAPIS\" ID_KATEGORIA=\"999\"/>", 1402},
    {"promotion undone", "<PROMOCJA TYP_AKCJI=\"COFNIJ\" ID_UCZEN=\"999\"/>", 1489},
    {"promotion table", "<RAPORT TYP=\"TAB_PROMOCJI\" ID_KATEGORIA=\"0\"/>", 1398},
    {"definable report", "<RAPORT TYP=\"DEFINIOWANY\"><OSOBA NAZWISKO=\"1\"/></RAPORT>", 1217},
    {"pupil counts", "<RAPORT TYP=\"ILOSCI_UCZNIOW\"><STATUSY><STATUS ID=\"1\"/></STATUSY></RAPORT>", 1210},
    {"pupil counts by birth year",
     "<RAPORT TYP=\"ILOSCI_UCZNIOW_ROK_UR\"><STATUSY><STATUS ID=\"1\"/></STATUSY></RAPORT>", 1211},
    {"pupil register book", "<PELNE_DANE TYP_AKCJI=\"KSIEGA_UCZNIOW\" ID_JEDNOSTKA=\"999\"/>", 1767},
    {"attendance of a group's tree", "<FREKWENCJA TYP_AKCJI=\"RAPORT_GRUPY\" ID_KATEGORIA=\"1\"/>", 1707},
    {"SIO report of the school's pupils", "<RAPORT TYP=\"SIO\" ID_GRUPA=\"0\" FORMAT=\"XML\"/>", 1368},
    {"SIO report of a group's pupils", "<RAPORT TYP=\"SIO\" ID_GRUPA=\"1\" FORMAT=\"XML\"/>", 1369},
    {"SIO report of the teachers", "<RAPORT TYP=\"SIO_NAUCZYCIELE\" FORMAT=\"XML\"/>", 1443},
    {"SIO report of a group's teachers", "<RAPORT TYP=\"SIO_NAUCZYCIELE\" ID_GRUPA=\"1\" FORMAT=\"XML\"/>",
     1444},
    {"counts by recruitments", "<RAPORT TYP=\"ILOSCI_WG_NABOROW\"><POROWNAJ ID_NABOR=\"999\"/></RAPORT>",
     1507},
    {"admissions after a secondary school", "<RAPORT TYP=\"PRZYJECIA_PO_LICEUM\" ILOSC_MIESIECY=\"6\"/>",
     1716},
    {"deposited documents", "<RAPORT TYP=\"DEPONOWANE_DOKUMENTY\"><ID_KATEGORIA WARTOSC=\"1\"/></RAPORT>",
     1766},
    {"comparison of admissions",
     "<RAPORT TYP=\"PRZYJECIA_ILOSCI\"><POROWNAJ DATA_OD=\"01-01-2024\" DATA_DO=\"31-01-2024\"/></RAPORT>",
     1497},
    {"comparison of counts",
     "<RAPORT TYP=\"POROWNANIE_ILOSCI\" DEFINICJA=\"999\"><POROWNAJ DATA=\"01-01-2024\"/></RAPORT>", 1718},
    {"occurrences report",
     "<RAPORT TYP=\"RAPORT_WYSTAPIEN\"><FILTR><ID_KATEGORIA WARTOSC=\"0\"/></FILTR></RAPORT>", 1695},
    {"learner moved", "<KLIENT_ZMIANA_KATEGORII ID_KLIENT=\"999\" ID_KATEGORIA=\"999\"/>", 1286},
    {"non-promotion marks saved",
     "<PROMOCJA TYP_AKCJI=\"BRAK_PROMOCJI_ZAPIS\" ZMIANA_NR=\"0\" ID_KL_LISTA=\"999\"/>", 1397},
    // Matura declarations and certificates.
    {"matura declaration", "<DEKL_MATURA_DANE ID_DEKL_MATURA=\"0\" ID_KLIENT=\"999\"/>", 1030},
    {"matura declarations of a group", "<DEKL_MATURA_HLISTA ID_KATEGORIA=\"999\"/>", 1271},
    {"certificate for WKU", "<ZASWIADCZENIE TYP=\"WKU_ID\" ID_KLIENT=\"999\"/>", 1022},
    // A pupil's settlement account and schedules.
    {"instalments of an account state", "<TERMINARZ_LISTA ID_STAN=\"1\"/>", 1031},
    {"instalments read by a cash desk's payment", "<TERMINARZ_LISTA ID_STAN=\"1\"/>", 1188},
    {"account states of a holder", "<STAN_LISTA ID_RACHUNEK=\"1\"/>", 1284},
    {"arrears report", "<RAPORT TYP=\"ZALEGLOSCI\" ID_KATEGORIA=\"0\"/>", 1201},
    {"schedule for a group's learners",
     "<TRANSAKCJA TYP=\"TERMINARZ_WPLAT_WSZYSTKICH\" KONTO=\"200\"><GRUPA ID_GRUPA=\"999\"/></TRANSAKCJA>",
     1642},
};
} // namespace

// Makes operators on demand and remembers them, so that a test can prepare them all before rights
// control starts and later ask for the same ones by right alone.
class AccessRulesGradesTest : public HandlerFixture
{
protected:
    // An operator whose profile holds only the right (0: a right of none of
    // these windows); logs in as "op<right>" with password "haslo".
    std::string OperatorWith(long right)
    {
        // The name follows the right asked for, not the one held: OperatorWith(0) answers "op0",
        // though its profile holds 41, and OperatorWith(1441) answers "op1441".
        const std::string name = "op" + std::to_string(right);
        // A repeated call sends nothing. The loops depend on this: they call the method again
        // while a restricted operator is logged in, and a profile save sent then would run under
        // that operator's rights.
        if (operators_.count(right))
            return name;
        // Gives the operator without a tested right an ordinary profile with one entry, so that a
        // refusal comes from the right that is lacking and not from an empty profile.
        const long held = right != 0 ? right : 41;
        Reply r =
            Send("<PRAWA TYP_AKCJI=\"ZAPIS\"><PRAWA_LISTA_NOWA TYP=\"2\" OPIS=\"P" + name +
                 "\" POZIOM_ADM=\"0\"/><PRAWO ID=\"" + std::to_string(held) + "\" WARTOSC=\"513\"/></PRAWA>");
        // An EXPECT, because the ASSERT macros of GoogleTest return without a value and can't be
        // used in a method that returns a string.
        EXPECT_TRUE(r.ok()) << r.raw;
        // The profile is found again by its description, "P" before the operator's name, so
        // "Pop1441" for right 1441. The maximum takes the newest id if that description occurs
        // more than once.
        const std::string profile = Scalar("SELECT max(ID_PRAWA) FROM PRAWA WHERE OPIS = 'P" + name + "'");
        AddOperator(name, "haslo", 0, "PROFIL_PRAW=\"" + profile + "\"");
        operators_[right] = name;
        return name;
    }

    std::map<long, std::string> operators_;
};

// Makes every operator first, turns control on, then runs each row through three sessions. The
// refusal shows that the rule exists, the second session that the named right satisfies it, and
// the third that the administrator is not bound by it.
TEST_F(AccessRulesGradesTest, EachCommandNeedsTheRightOfItsWindow)
{
    OperatorWith(0);
    for (const Case& c : kCases)
        OperatorWith(c.right);
    // Has to succeed for the rest to mean anything: with control off the first check of each row
    // would find no refusal.
    ASSERT_TRUE(Send(kRightsControlOn).ok());

    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        // The logins are asserted, since a check made in a session other than the intended one
        // would say nothing about the right.
        ASSERT_TRUE(LogIn(OperatorWith(0), "haslo").ok());
        EXPECT_EQ(Send(c.command).desc(), kNoRight) << "without the right";
        ASSERT_TRUE(LogIn(OperatorWith(c.right), "haslo").ok());
        Reply held = Send(c.command);
        // Only the refusal is ruled out. Deleting list 999, for instance, may answer with an error
        // of its own and the row still passes.
        EXPECT_NE(held.desc(), kNoRight) << "with the right " << c.right << ": " << held.raw;
        ASSERT_TRUE(LogIn("admin", "tajne").ok());
        Reply admin = Send(c.command);
        EXPECT_NE(admin.desc(), kNoRight) << "administrator: " << admin.raw;
    }
}

// The counterpart of the table: with control on, an operator holding only right 41 sends reads
// that windows of many kinds rely on, and none may be refused for rights. Moving one of these
// commands under a right makes this test fail.
TEST_F(AccessRulesGradesTest, DictionariesStayOpenToEveryOperator)
{
    OperatorWith(0);
    ASSERT_TRUE(Send(kRightsControlOn).ok());
    ASSERT_TRUE(LogIn(OperatorWith(0), "haslo").ok());
    for (const char* command : {
             "<KATEGORIA_LISTA WYZEJ=\"0\"/>",
             "<KATEGORIA_DANE ID_KATEGORIA=\"1\"/>",
             "<PRZEDM_LISTA TYP_AKCJI=\"LISTA_PRZEDMIOTOW\" ID_PRZEDM_LISTA=\"1\"/>",
             "<PLAN_NAUCZANIA TYP_AKCJI=\"LISTA\"/>",
             "<OKRES TYP_AKCJI=\"LISTA\"/>",
             "<PROMOCJA TYP_AKCJI=\"OKRES\" RODZAJ=\"1\"/>",
         })
    {
        // The answer need not be a success, since the ids named may have no record. Only a refusal
        // for rights counts as a failure.
        Reply r = Send(command);
        EXPECT_NE(r.desc(), kNoRight) << command << ": " << r.raw;
    }
}

// Without rights control the rules that name rights let every operator
// through; a subject's rename still carries its counter.
TEST_F(AccessRulesGradesTest, WithoutRightsControlTheRightsAreNotAsked)
{
    // Control is not switched on in this test, so the same operator that the first test sees
    // refused now gets through. KL_LISTA and PRZEDMIOT_NOWY are both taken from the table above.
    const std::string name = OperatorWith(0);
    ASSERT_TRUE(LogIn(name, "haslo").ok());
    EXPECT_NE(Send("<KL_LISTA TYP_AKCJI=\"LISTA\" ID_KATEGORIA=\"1\"/>").desc(), kNoRight);
    EXPECT_NE(Send("<PRZEDMIOT_NOWY WYZEJ=\"0\" NAZWA=\"Chemia\" PRZESTRZEN=\"PRZEDMIOT\"/>").desc(),
              kNoRight);
    // Reads the subject back from the table, which also shows that the insert was carried out and
    // not merely left unrefused. The id is needed for the rename.
    const std::string subject = Scalar("SELECT ID_KATEGORIA FROM KATEGORIA WHERE NAZWA = 'Chemia'");
    ASSERT_FALSE(subject.empty());
    // Leaves ZMIANA_NR out on purpose. The answer is the demand to read the record again, not the
    // refusal for rights, so the counter is checked independently of rights control.
    EXPECT_EQ(Send("<PRZEDMIOT_EDYTUJ ID_KATEGORIA=\"" + subject + "\" NAZWA=\"Biologia\"/>").desc(),
              "Brak numeru zmiany rekordu: odczytaj dane ponownie");
    // The counter comes from a read made just before the rename. Sending it back is the one
    // difference between the refused rename and the accepted one.
    const std::string counter = Send("<KATEGORIA_DANE ID_KATEGORIA=\"" + subject + "\"/>").field("ZMIANA_NR");
    ASSERT_FALSE(counter.empty());
    Reply renamed = Send("<PRZEDMIOT_EDYTUJ ID_KATEGORIA=\"" + subject +
                         "\" NAZWA=\"Biologia\" ZMIANA_NR=\"" + counter + "\"/>");
    EXPECT_TRUE(renamed.ok()) << renamed.raw;
}

} // namespace szk::engine::test
