// Who may send the commands of payments, cash desks, cost documents,
// booking schemes, accounts and statements: under rights control an
// operator without the right of the window that sends a command is refused
// before the command runs; one holding it and the administrator are not
// (their answer may still fail for the missing data).
#include "HandlerFixture.h"

#include "core/HandlerSupport.h"

#include <map>

namespace szk::engine::test
{
namespace
{
constexpr long kAdministratorOnly = -1;
constexpr long kAnyOperator = 0;
// A right every profile of the test holds: "Plik".
constexpr long kUnrelatedRight = 41;

struct Case
{
    const char* command;
    long right;     // kAdministratorOnly, kAnyOperator or the right needed
    long extra = 0; // a right the handler checks on top, held by both operators
};

const Case kCases[] = {
    // A pupil's settlement account and payments.
    {R"(<STAN_SALDA ID_STAN="1"/>)", 1034},
    {R"(<STAN_TERMINARZ ID_STAN="1" TYP="1"/>)", 1035},
    {R"(<STAN_DANE ID_STAN="1"/>)", 1031},
    {R"(<STAN_HDANE ID_STAN="1"/>)", 1038},
    {R"(<STAN_KARTA_ANALITYCZNA ID_STAN="1" TRYB="1"/>)", 1032},
    {R"(<RAPORT TYP="ANALIZA_STANU" ID_STAN="1"/>)", 1033},
    {R"(<FINANSE TYP_AKCJI="RACHUNEK_KONTA_BIEZACE" ID_RACHUNEK="1" TYP_KONTA="1" STATUS="1"/>)", 1031},
    {R"(<STAN_ZALEGLOSC ID_STAN="1" TYP_TERMINARZA="1"/>)", 2},
    {R"(<STAN_ZALEGLOSC ID_STAN="1" TYP_TERMINARZA="1"/>)", 103},
    {R"(<TRANSAKCJA TYP="STUDENT_WPLATA"><KLIENT ID_KLIENT="1"/><STAN ID_STAN="1"/>)"
     R"(<WPLATA RODZAJ="3" KWOTA="10,00" DATA="2026-09-01"/></TRANSAKCJA>)",
     1035},
    {R"(<TRANSAKCJA TYP="UMORZ_ZALEGLOSC"><KLIENT ID_KLIENT="1"/><STAN ID_STAN="1"/>)"
     R"(<ZALEGLOSC KWOTA="1,00" DATA="2026-09-01"/></TRANSAKCJA>)",
     1045},
    {R"(<TRANSAKCJA TYP="STUDENT_WYPLATA"/>)", 1034},
    {R"(<TRANSAKCJA TYP="PRZEPISZ_ZALEGLOSC" KONTO="200" WSZYSTKIE="0"/>)", 1284},
    {R"(<IMPORT TYP="WPLATA_SPRAWDZ"><FORMAT>1</FORMAT></IMPORT>)", 28},
    // Cash desks and their reports.
    {R"(<OPERATOR_KASA_STAN TRYB="1"/>)", 1322},
    {R"(<OPERATOR_KASA_OPERACJE TRYB="1"/>)", 1186},
    {R"(<OPERATOR_KASA_RAPORT TRYB="1"/>)", 1190},
    {R"(<FINANSE TYP_AKCJI="KASA_RAPORT" ID_STAN="999" TRYB="1"/>)", 1323},
    {R"(<FINANSE TYP_AKCJI="KASA_DOD_HDANE" ID_STAN="999"/>)", 13},
    {R"(<TRANSAKCJA TYP="KASA_WYPLATA"><KASA ID_STAN="999"/><WYPLATA KWOTA="1,00" OPIS="x"/></TRANSAKCJA>)",
     1324},
    {R"(<FINANSE TYP_AKCJI="LISTA_KAS_DODATKOWE"/>)", 63},
    {R"(<FINANSE TYP_AKCJI="KASA_DODATKOWA_DANE" ID_STAN="999"/>)", 63},
    // Cost documents and their list.
    {R"(<FINANSE TYP_AKCJI="DOKUMENTY_KOSZTOWE_LISTA" TYP="DOK_KOSZT"/>)", 83},
    // Id 0 names no document: a missing one is refused as another's is.
    {R"(<OPERACJA_DANE ID_OPERACJA="0"/>)", 83},
    {R"(<OPERACJA_NOWA OPIS="Faktura"/>)", 83},
    {R"(<FINANSE TYP_AKCJI="LISTA_TYPOW"/>)", 83},
    {R"(<FINANSE TYP_AKCJI="DOKUMENTY_KOSZTOWE_RAPORT" ZAKRES_DAT_OD="2026-09-01" ZAKRES_DAT_DO="2026-09-30"/>)",
     84},
    // Booking schemes and accounts.
    {R"(<SZABLON TYP_AKCJI="LISTA"/>)", 64},
    {R"(<SZABLON TYP_AKCJI="LISTA_POZYCJI" ID_SZABLON_KS="999"/>)", 65},
    {R"(<SZABLON TYP_AKCJI="ZAPIS"><SZABLON_NOWY NAZWA="Wpłata" OPIS=""/></SZABLON>)", 65},
    {R"(<KONTO_NOWE KONTO="999" OPIS="Konto"/>)", 64},
    {R"(<OPERACJA_USUN ID_OPERACJA="999"/>)", kAdministratorOnly},
    {R"(<KONTO_LISTA STATUS="1"/>)", 64},
    {R"(<KONTO_DANE ID_KONTO="999"/>)", 1039},
    {R"(<KONTO TYP_AKCJI="LISTA" STATUS="1"/>)", 1228},
    {R"(<KONTO TYP_AKCJI="DANE" KONTO="200"/>)", 1201},
    // Statements, documents and reversal.
    {R"(<OPERACJA_SUMY DATA="2026-09-01"/>)", 1196, 1193},
    {R"(<OPERACJA_HLISTA DATA="2026-09-01"/>)", 1170, 1171},
    {R"(<ZASWIADCZENIE TYP="FINANSOWE" ID_OPERACJA="999"/>)", 1031},
    {R"(<DEKRET_HDANE ID_DEKRET="999"/>)", 1196},
    {R"(<OPERACJA_HDANE DATA="2026-09-01" NUMER="1"/>)", 37},
    // Deposited documents, cost centres, counters.
    {R"(<POLACZENIE TYP_AKCJI="DANE" TYP="3" ID_POLACZENIE="999"/>)", 1745},
    {R"(<POLACZENIE TYP_AKCJI="DODAJ" TYP="3" ID_ELEMENT1="999" ID_ELEMENT2="999"/>)", 1746},
    {R"(<TEKST_ID TYP_AKCJI="USUN" ID_TEKST_ID="999"/>)", 96},
    {R"(<LICZNIK TYP_AKCJI="ZAPIS"><LICZNIK_NOWY TYP="1" OPIS="Faktury" FORMAT="F/%d" WARTOSC="1"/></LICZNIK>)",
     1341},
};

const std::string kRightsControl =
    R"(<OPCJE TYP_AKCJI="ZAPIS" ID_OPERATOR="1"><SYSTEM_OPCJE BezpKontrolaPraw="%"/></OPCJE>)";
} // namespace

class AccessRulesFinanceTest : public HandlerFixture
{
protected:
    void SwitchRightsControl(bool on)
    {
        std::string command = kRightsControl;
        command.replace(command.find('%'), 1, on ? "1" : "0");
        ASSERT_TRUE(Send(command).ok());
    }

    // An operator whose profile holds the rights (and "Plik"); his user
    // name. Made once per set of rights.
    std::string OperatorHolding(std::vector<long> rights)
    {
        rights.push_back(kUnrelatedRight);
        std::string key;
        for (long r : rights)
            key += "_" + std::to_string(r);
        if (auto it = operators_.find(key); it != operators_.end())
            return it->second;
        std::string marks;
        for (long r : rights)
            marks += R"(<PRAWO ID=")" + std::to_string(r) + R"(" WARTOSC="513"/>)";
        const std::string name = "p" + std::to_string(operators_.size());
        EXPECT_TRUE(Send(R"(<PRAWA TYP_AKCJI="ZAPIS"><PRAWA_LISTA_NOWA TYP="2" OPIS=")" + name +
                         R"(" POZIOM_ADM="0"/>)" + marks + "</PRAWA>")
                        .ok());
        const std::string profile = Scalar("SELECT max(ID_PRAWA) FROM PRAWA WHERE OPIS = '" + name + "'");
        AddOperator(name, "haslo", 0, R"(PROFIL_PRAW=")" + profile + R"(")");
        operators_[key] = name;
        return name;
    }

    std::string DescAs(const std::string& user, const std::string& command)
    {
        EXPECT_TRUE(LogIn(user, user == "admin" ? "tajne" : "haslo").ok()) << user;
        return Send(command).desc();
    }

    std::map<std::string, std::string> operators_;
};

TEST_F(AccessRulesFinanceTest, EachCommandNeedsTheRightOfItsWindow)
{
    SwitchRightsControl(true);
    for (const Case& c : kCases)
    {
        const std::vector<long> extra = c.extra ? std::vector<long>{c.extra} : std::vector<long>{};
        std::vector<long> holding = extra;
        if (c.right > 0)
            holding.push_back(c.right);
        const std::string without = OperatorHolding(extra);
        const std::string with = OperatorHolding(holding);
        if (c.right == kAnyOperator)
            EXPECT_NE(DescAs(without, c.command), kMsgNoRight) << c.command;
        else
            EXPECT_EQ(DescAs(without, c.command), kMsgNoRight) << c.command;
        if (c.right > 0)
            EXPECT_NE(DescAs(with, c.command), kMsgNoRight) << c.command;
        EXPECT_NE(DescAs("admin", c.command), kMsgNoRight) << c.command;
    }
}

TEST_F(AccessRulesFinanceTest, WithoutRightsControlOnlyTheAdministratorsCommandsAreRefused)
{
    const std::string plain = OperatorHolding({});
    for (const Case& c : kCases)
    {
        const std::string desc = DescAs(plain, c.command);
        if (c.right == kAdministratorOnly)
            EXPECT_EQ(desc, kMsgNoRight) << c.command;
        else
            EXPECT_NE(desc, kMsgNoRight) << c.command;
    }
}
} // namespace szk::engine::test
