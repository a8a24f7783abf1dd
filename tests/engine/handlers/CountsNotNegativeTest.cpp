// Copies and hours the windows save are whole numbers, never below zero
// (print settings are whole numbers too): each refusal names the field's
// caption, on both back ends.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

class CountsNotNegativeTest : public HandlerFixture
{
protected:
    // As the print viewer remembers its settings (nothing stored yet).
    static std::string PrintSettings(const std::string& copies, const std::string& left = "10")
    {
        return "<WYDRUK_UST TYP_AKCJI=\"ZAPIS\"><WYDRUK_UST_DANE ID_OPERATOR=\"1\" WYDRUK=\"Lista klasy\" "
               "TYP=\"1\" ML=\"" +
               left +
               "\" MG=\"10\" MP=\"10\" MD=\"20\" PAPID=\"3\" PAPX=\"0\" PAPY=\"0\" "
               "PAPORIENT=\"1\" PAPPODAJ=\"0\" ILOSCKOP=\"" +
               copies + "\" DRUKARKA=\"\" FONT=\"3\" ZMIANA_NR=\"0\"/></WYDRUK_UST>";
    }

    // As the template editor saves a new template with its page set-up.
    static std::string Template(const std::string& copies)
    {
        return "<WZORZEC TYP_AKCJI=\"ZAPIS\"><WZORZEC_NOWY NAZWA=\"u.uczen\" OPIS=\"Zaświadczenie\" "
               "ID_KATEGORIA=\"0\" ID_OPERATOR=\"0\" FORMAT=\"1\" KOPERTA=\"0\" PARINT1=\"0\" "
               "ID_WZORZEC_SER=\"0\" ML=\"20\" MP=\"20\" MG=\"20\" MD=\"20\" ILOSCKOP=\"" +
               copies + "\" UST_UZYT_BLOKUJ=\"0\" PAPID=\"3\"/><TEKST><![CDATA[x]]></TEKST></WZORZEC>";
    }

    // As the curriculum window saves a new curriculum of one subject.
    std::string Curriculum(const std::string& hours)
    {
        if (subject_.empty())
            subject_ = NewSubject("Matematyka");
        return "<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\"><PRZEDM_LISTA_NOWA TYP=\"4\" OPIS=\"Plan " + hours +
               "\"/><PRZEDMIOT ID=\"" + subject_ + "\" LICZBA=\"" + hours + "\"/></PRZEDM_LISTA>";
    }

    std::string subject_;
};

TEST_F(CountsNotNegativeTest, CopiesAndHoursAreWholeAndNotNegative)
{
    const std::string copiesBelowZero = "Wartość w polu „Liczba kopii” nie może być ujemna";
    const std::string copiesNotWhole = "Niepoprawna liczba w polu „Liczba kopii”: podaj liczbę całkowitą";
    const std::string hoursBelowZero = "Wartość w polu „Liczba godzin” nie może być ujemna";
    struct Case
    {
        std::string command, refusal;
    };
    const Case cases[] = {
        {PrintSettings("-1"), copiesBelowZero},
        {PrintSettings("2x"), copiesNotWhole},
        {PrintSettings("1,5"), copiesNotWhole},
        {PrintSettings("1", "10mm"), "Niepoprawna liczba w polu „Margines lewy”: podaj liczbę całkowitą"},
        {Template("-2"), copiesBelowZero},
        {Template("0x10"), copiesNotWhole},
        {Curriculum("-5"), hoursBelowZero},
        {Curriculum(" -1 "), hoursBelowZero},
        {Curriculum("2x"), "Niepoprawna liczba w polu „Liczba godzin”: podaj liczbę całkowitą"},
    };
    const std::string before =
        Scalar("SELECT (SELECT count(*) FROM WYDRUK_UST) || '|' || (SELECT count(*) FROM "
               "WZORZEC) || '|' || (SELECT count(*) FROM PRZEDM_LISTA)");
    for (const Case& c : cases)
        EXPECT_EQ(Send(c.command).desc(), c.refusal) << c.command;
    EXPECT_EQ(
        Scalar("SELECT (SELECT count(*) FROM WYDRUK_UST) || '|' || (SELECT count(*) FROM WZORZEC) || '|' "
               "|| (SELECT count(*) FROM PRZEDM_LISTA)"),
        before);

    // Zero and more are kept; an empty field is none.
    for (const std::string& ok : {PrintSettings("2"), Template("0"), Curriculum("30"), Curriculum("")})
    {
        Reply r = Send(ok);
        EXPECT_TRUE(r.ok()) << ok << "\n" << r.raw;
    }
    EXPECT_EQ(Send("<WYDRUK_UST TYP_AKCJI=\"DANE\" ID_OPERATOR=\"1\" TYP=\"1\" WYDRUK=\"Lista klasy\"/>")
                  .field("ILOSCKOP"),
              "2");
}

} // namespace
} // namespace szk::engine::test
