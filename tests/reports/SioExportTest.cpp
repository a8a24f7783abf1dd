// The SIO file filled from a report's data: the pupil tables of two
// recruitments and two professions and the teaching staff, byte for byte;
// every refusal leaves the file as it was, with no temporary file beside
// it. The profession table and the teachers' values.
#include "core/SioProfessions.h"
#include "reports/sio/SioFileWriter.h"
#include "reports/sio/TFSioEksport.h"
#include "tests/controls/KeyInput.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>
#include <wx/listbox.h>

using namespace szk;

namespace
{
const char* const kFile = R"(<?xml version="1.0" encoding="UTF-8"?>
<spis rodzajSpisu="30 wrzesień">
 <zawody><zawod idZawodu="44"/><zawod idZawodu="57"/></zawody>
 <przekroje>
  <przekroj nabor="1">
   <uczniowieWgKlas>
    <u1><wierszU1 kol9="9" kol1="x"/><wierszU1 kol1="r"/></u1>
    <u3_1 idZawodu="44"><wierszU3_1/><wierszU3_1/></u3_1>
    <u3_1 idZawodu="57"><wierszU3_1/><wierszU3_1/></u3_1>
   </uczniowieWgKlas>
   <uczniowieWgWiekuPlci><u4a><wiersz1U4A/><wiersz1U4A/></u4a></uczniowieWgWiekuPlci>
   <absolwenciZPoprzedniegoRoku><a1><wiersz1A1/></a1><a2/><a5/></absolwenciZPoprzedniegoRoku>
  </przekroj>
  <przekroj nabor="2">
   <uczniowieWgKlas>
    <u1><wierszU1/><wierszU1/></u1>
    <u3_1 idZawodu="44"><wierszU3_1/><wierszU3_1/></u3_1>
    <u3_1 idZawodu="57"><wierszU3_1/><wierszU3_1/></u3_1>
   </uczniowieWgKlas>
   <uczniowieWgWiekuPlci><u4a><wiersz1U4A/><wiersz1U4A/></u4a></uczniowieWgWiekuPlci>
   <absolwenciZPoprzedniegoRoku><a1><wiersz1A1/></a1><a2/></absolwenciZPoprzedniegoRoku>
  </przekroj>
 </przekroje>
 <kadraPedagogiczna>
  <n1 pesel="1" plec="k" stAwansu="2"><n2/></n1>
  <n1 pesel="2" stAwansu="1"/>
  <n1 pesel="3" stAwansu="1"/>
  <inne/>
 </kadraPedagogiczna>
</spis>
)";

std::string Table(const std::string& name, const std::vector<std::string>& columns,
                  const std::vector<std::vector<std::string>>& rows, const std::string& attributes = "")
{
    std::string out = "<" + name + attributes + "><PAR ROWS=\"" + std::to_string(rows.size()) + "\"/><DESC>";
    for (const std::string& c : columns)
        out += "<td>" + c + "</td>";
    out += "</DESC><TABLE>";
    for (const auto& row : rows)
    {
        out += "<tr>";
        for (const std::string& cell : row)
            out += "<td>" + cell + "</td>";
        out += "</tr>";
    }
    return out + "</TABLE></" + name + ">";
}

struct Report
{
    std::string date = "<DATA_RAPORTU DATA=\"30 wrzesień\"/>";
    std::string u1Columns = "KLASA,POWTARZAJACY,POWTARZAJACY_KOBIETY";
    std::string winterName = "NABOR_ZIMA";
    int u4aRows = 2;

    std::string Section(const std::string& name, int base) const
    {
        const auto n = [base](int i) { return std::to_string(base + i); };
        std::vector<std::string> u1;
        std::stringstream columns(u1Columns);
        for (std::string c; std::getline(columns, c, ',');)
            u1.push_back(c);
        std::string out = "<" + name + ">";
        out += Table("U1", u1, {{"Klasa 1", n(1), n(2)}, {"RAZEM", "0", "0"}});
        for (const char* profession : {"44", "57"})
            out += Table("U3_1", {"KLASA", "LICZBA_ODDZIALOW", "LICZBA_UCZNIOW", "LICZBA_KOBIET"},
                         {{"Klasa 1", n(3), n(4), profession}, {"RAZEM", "0", "0", "0"}},
                         std::string(" ID_ZAWOD=\"") + profession + "\"");
        std::vector<std::vector<std::string>> years = {{"2010"}, {"RAZEM"}};
        years.resize(std::size_t(u4aRows), {"2011"});
        for (auto& row : years)
            for (int i = 1; i <= 12; ++i)
                row.push_back(n(i));
        out += Table("U4a",
                     {"ROK_URODZENIA", "LICZBA_UCZNIOW", "LICZBA_KOBIET", "KLASA1", "KLASA1_KOBIETY",
                      "KLASA1_SWIAD", "KLASA1_SWIAD_KOBIETY", "WIES", "WIES_KOBIETY", "MM", "MM_KOBIETY",
                      "DM", "DM_KOBIETY"},
                     years);
        out += Table("A1", {"ROK_URODZENIA", "LICZBA_UCZNIOW", "LICZBA_KOBIET"}, {{"2007", n(5), n(6)}});
        out += Table("A2", {"WIES", "WIES_KOBIETY", "MM", "MM_KOBIETY", "DM", "DM_KOBIETY"},
                     {{n(1), n(2), n(3), n(4), n(5), n(6)}});
        out += Table("A5", {"LICZBA_ABSOLWENTOW", "LICZBA_KOBIET"}, {{n(7), n(8)}});
        return out + "</" + name + ">";
    }

    std::string Text() const
    {
        return "<DANE ZAWODY=\"1\">" + date + Section("NABOR_JESIEN", 10) + Section(winterName, 20) +
               "</DANE>";
    }
};

std::string Teachers(const std::vector<std::vector<std::string>>& rows)
{
    return "<DANE><DATA_RAPORTU DATA=\"30 wrzesień\"/>" +
           Table("N1", {"PESEL", "PLEC", "ROK_URODZENIA", "STOPIEN_AWANSU"}, rows) + "</DANE>";
}

class SioExportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path() / ("sio-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        path = (folder / "sio.xml").string();
        std::ofstream(path, std::ios::binary) << kFile;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string Contents() const
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::size_t FilesInFolder() const
    {
        return std::size_t(std::distance(std::filesystem::directory_iterator(folder), {}));
    }

    std::filesystem::path folder;
    std::string path;
};

// The line of the element in the saved file that contains the text.
std::string Line(const std::string& file, const std::string& part, int nth = 0)
{
    std::size_t at = 0;
    for (int i = 0; i <= nth; ++i)
    {
        at = file.find(part, i ? at + 1 : 0);
        if (at == std::string::npos)
            return "(none)";
    }
    const std::size_t from = file.rfind('\n', at) + 1;
    std::string line = file.substr(from, file.find('\n', at) - from);
    return line.substr(line.find_first_not_of(' '));
}
} // namespace

TEST_F(SioExportTest, PupilTablesOfBothRecruitmentsAndProfessions)
{
    SioFileWriter writer(Report().Text());
    std::vector<std::string> professions;
    ASSERT_TRUE(writer.CheckPupilFile(path, professions)) << writer.GetError();
    EXPECT_EQ(professions, (std::vector<std::string>{"44", "57"}));
    EXPECT_TRUE(writer.IsPerProfession());
    ASSERT_TRUE(writer.ExportPupils(path, "44,57")) << writer.GetError();
    const std::string file = Contents();
    EXPECT_EQ(
        file.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<spis rodzajSpisu=\"30 wrzesień\">\n", 0),
        0u);
    // Cells replaced after the row's other attributes, in the map's order;
    // a summary row's file row is left as it was.
    EXPECT_EQ(Line(file, "<wierszU1"), "<wierszU1 kol9=\"9\" kol1=\"11\" kol2=\"12\" />");
    EXPECT_EQ(Line(file, "<wierszU1", 1), "<wierszU1 kol1=\"r\" />");
    EXPECT_EQ(Line(file, "<wierszU1", 2), "<wierszU1 kol1=\"21\" kol2=\"22\" />");
    // Each profession's table from its own report table.
    EXPECT_EQ(Line(file, "<wierszU3_1"), "<wierszU3_1 kol1=\"13\" kol2=\"14\" kol3=\"44\" />");
    EXPECT_EQ(Line(file, "<wierszU3_1", 2), "<wierszU3_1 kol1=\"13\" kol2=\"14\" kol3=\"57\" />");
    EXPECT_EQ(Line(file, "<wierszU3_1", 4), "<wierszU3_1 kol1=\"23\" kol2=\"24\" kol3=\"44\" />");
    EXPECT_EQ(
        Line(file, "<wiersz1U4A"),
        "<wiersz1U4A kol1=\"11\" kol2=\"12\" kol3=\"13\" kol4=\"14\" kol5=\"15\" kol6=\"16\" kol7=\"17\" "
        "kol8=\"18\" kol9=\"19\" kol10=\"20\" kol11=\"21\" kol12=\"22\" />");
    EXPECT_EQ(Line(file, "<wiersz1A1"), "<wiersz1A1 kol1=\"15\" kol2=\"16\" />");
    EXPECT_EQ(Line(file, "<a2"),
              "<a2 kol1=\"11\" kol1a=\"12\" kol2=\"13\" kol2a=\"14\" kol3=\"15\" kol3a=\"16\" />");
    EXPECT_EQ(Line(file, "<a5"), "<a5 kol1=\"17\" kol2=\"18\" />");
    // The winter section has no a5: passed over.
    EXPECT_EQ(Line(file, "<a2", 1),
              "<a2 kol1=\"21\" kol1a=\"22\" kol2=\"23\" kol2a=\"24\" kol3=\"25\" kol3a=\"26\" />");
    EXPECT_EQ(Line(file, "<a5", 1), "(none)");
    // The teaching staff is not touched.
    EXPECT_EQ(Line(file, "<n1 pesel=\"3\""), "<n1 pesel=\"3\" stAwansu=\"1\" />");
    EXPECT_EQ(FilesInFolder(), 1u);

    // The same data again give the same bytes.
    ASSERT_TRUE(writer.ExportPupils(path, "44,57"));
    EXPECT_EQ(Contents(), file);
}

TEST_F(SioExportTest, RefusalsLeaveTheFileAsItWas)
{
    const struct
    {
        const char* what;
        Report report;
        std::string professions;
        const char* message;
    } cases[] = {
        {"a missing column",
         []
         {
             Report r;
             r.u1Columns = "KLASA,POWTARZAJACY";
             return r;
         }(),
         "44,57",
         "Błąd danych raportu SIO - brak kolumny POWTARZAJACY_KOBIETY w tabeli U1 \n(nabór wrześniowy)"},
        {"no report date",
         []
         {
             Report r;
             r.date = "<INFO/>";
             return r;
         }(),
         "44,57", "Błąd danych raportu SIO - brak daty raportu (DATA_RAPORTU)"},
        {"another date",
         []
         {
             Report r;
             r.date = "<DATA_RAPORTU DATA=\"31 marzec\"/>";
             return r;
         }(),
         "44,57",
         "Data raportu w pliku jest niezgodna z datą w raporcie\nData raportu: 31 marzec\nPlik: 30 "
         "wrzesień\n"},
        {"rows not matching the file's",
         []
         {
             Report r;
             r.u4aRows = 3;
             return r;
         }(),
         "44,57", "Błąd danych raportu SIO - tabela U4a ma wierszy: 3, a plik: 2 \n(nabór wrześniowy)"},
        {"a section of another name",
         []
         {
             Report r;
             r.winterName = "NABOR_LATO";
             return r;
         }(),
         "44,57",
         "Struktura danych w pliku jest niezgodna z danymi w raporcie\nDane: brak podziału na nabory\nPlik: "
         "podział na nabory\n"},
        {"a profession the file lacks", Report(), "44,7",
         "Błąd danych raportu SIO  - brak tabeli <u3_1> dla zawodu:\n (7) Technik elektryk\nSprawdź "
         "przypisanie "
         "zawodów SIO do grup \n(nabór wrześniowy)"},
    };
    for (const auto& c : cases)
    {
        SioFileWriter writer(c.report.Text());
        EXPECT_FALSE(writer.ExportPupils(path, c.professions)) << c.what;
        EXPECT_EQ(writer.GetError().utf8_string(), c.message) << c.what;
        EXPECT_EQ(Contents(), kFile) << c.what;
        EXPECT_EQ(FilesInFolder(), 1u) << c.what;
    }
    // A section of another name after a good one: nothing saved.
    Report renamed;
    renamed.winterName = "NABOR_LATO";
    std::string text = renamed.Text();
    text.replace(text.find("NABOR_LATO"), 10, "NABOR_ZIMA");
    text.replace(text.rfind("NABOR_LATO"), 10, "NABOR_ZIMA");
    text.insert(text.rfind("</DANE>"), "<NABOR_INNY/>");
    SioFileWriter writer(text);
    EXPECT_FALSE(writer.ExportPupils(path, "44,57"));
    EXPECT_EQ(writer.GetError(), "Błąd danych raportu SIO - nieprawidłowa nazwa naboru");
    EXPECT_EQ(Contents(), kFile);
}

TEST_F(SioExportTest, TeachingStaffFollowsTheReport)
{
    SioFileWriter writer(Teachers({{"1", "Kobieta", "1980", "Nauczyciel dyplomowany"},
                                   {"2", "", "1975", "nauczyciel STAŻYSTA"},
                                   {"4", "Mężczyzna", "1990", ""},
                                   {"4", "M", "1990", "mianowany"},
                                   {"", "K", "1991", "x"}}));
    ASSERT_TRUE(writer.ExportTeachers(path)) << writer.GetError();
    const std::string file = Contents();
    // Kept rows change only their grade; the one the report lacks is gone;
    // the new one is added after the last child, then updated by its twin.
    EXPECT_EQ(Line(file, "<n1 pesel=\"1\""), "<n1 pesel=\"1\" plec=\"k\" stAwansu=\"4\">");
    EXPECT_EQ(Line(file, "<n1 pesel=\"2\""), "<n1 pesel=\"2\" stAwansu=\"1\" />");
    EXPECT_EQ(Line(file, "pesel=\"3\""), "(none)");
    EXPECT_EQ(
        Line(file, "<n1 pesel=\"4\""),
        "<n1 pesel=\"4\" utworzono=\"2008-10-02+02:00\" login=\"administrator\" czyObcokrajowiec=\"false\" "
        "plec=\"m\" rokUr=\"1990\" planowaneZlozenieWniosku=\"3\" stAwansu=\"3\" deklKonczacych=\"4\" "
        "wyksztalcenie=\"3\">");
    EXPECT_LT(file.find("<inne />"), file.find("<n1 pesel=\"4\""));
    EXPECT_NE(file.find("<n2>\n    <stanowiskoFunkcja>50</stanowiskoFunkcja>\n    <obowiazki />\n    "
                        "<nieobecnosc />\n   </n2>\n   <n7 />\n   <n8 />\n   <n9 />\n   <n10 />\n   <n11 />"),
              std::string::npos)
        << file;
    EXPECT_EQ(file.find("pesel=\"\""), std::string::npos);

    // An empty staff table never empties the file's staff; no N1 is refused.
    const std::string before = Contents();
    for (const auto& [data, message] :
         {std::pair{Teachers({}), "Raport SIO nie zawiera żadnego nauczyciela - plik nie został zmieniony"},
          std::pair{std::string("<DANE><DATA_RAPORTU DATA=\"30 wrzesień\"/></DANE>"),
                    "Błąd danych raportu SIO - brak tabeli N1"}})
    {
        SioFileWriter refused(data);
        EXPECT_FALSE(refused.ExportTeachers(path));
        EXPECT_EQ(refused.GetError().utf8_string(), message);
        EXPECT_EQ(Contents(), before);
        EXPECT_EQ(FilesInFolder(), 1u);
    }
}

TEST(SioValues, TeacherValuesAndProfessionNames)
{
    const struct
    {
        const char *column, *text, *value;
    } cases[] = {
        {"PLEC", "Kobieta", "k"},
        {"PLEC", "Mężczyzna", "m"},
        {"PLEC", "kobieta", ""},
        {"PLEC", "", ""},
        {"STOPIEN_AWANSU", "stażysta", "1"},
        {"STOPIEN_AWANSU", "Kontraktowy", "2"},
        {"STOPIEN_AWANSU", "MIANOWANY", "3"},
        {"STOPIEN_AWANSU", "dyplomowany", "4"},
        {"STOPIEN_AWANSU", "", "7"},
        {"STOPIEN_AWANSU", "inny", "7"},
        {"PESEL", "Kobieta", "Kobieta"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SioFileWriter::ConvertTeacherValue(c.column, c.text), c.value) << c.column << " " << c.text;

    EXPECT_EQ(SioProfessionName(1), L"Korektor i stroiciel instrumentów muzycznych");
    EXPECT_EQ(SioProfessionName(350), L"Wędliniarz");
    EXPECT_EQ(SioProfessionName(0), "");
    EXPECT_EQ(SioProfessionName(351), "");
    EXPECT_EQ(SioProfessionName(-3), "");
    wxArrayString list;
    FillSioProfessionList(list);
    ASSERT_EQ(list.size(), 351u);
    EXPECT_EQ(list[0], "");
    EXPECT_EQ(list[216], list[316]);
    EXPECT_EQ(list[122], L"Ogrodnik\u00A0");
    EXPECT_EQ(list[173], L"Koszykarz-plecionkarz\u00A0\u00A0\u00A0\u00A0 \u00A0");
}

// The profession choice opens with no line chosen, on the screen too: OK
// then asks for one instead of writing the first profession's figures.
TEST(SioProfessionChoice, OpensWithNoProfessionChosen)
{
    auto* dialog = new TFSioEksport(nullptr);
    ASSERT_TRUE(dialog->FillProfessions({"7", "44"}));
    dialog->Show();
    dialog->Raise();
    test::PumpEvents(300);
    EXPECT_EQ(dialog->GetList()->GetSelection(), wxNOT_FOUND);
    dialog->GetList()->SetSelection(1);
    EXPECT_EQ(dialog->GetList()->GetSelection(), 1);
    dialog->Destroy();
    test::PumpEvents(50);
}
