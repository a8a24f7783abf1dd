// Every kind of printout the program writes to a PDF file (the template
// printouts' "print to file": grade sheets, certificates, receipts, reports,
// serial printouts), read by poppler's tools: every font embedded, the
// Polish letters extracted as text in reading order, the page of the size
// the printout asks for.
#include "core/ProgramTempFolder.h"
#include "reports/myReport.h"
#include "tests/support/PdfFacts.h"
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <wx/filefn.h>

using namespace szk;

namespace
{
// Takes a table of sample printouts, builds a report from markup text for each row, prints it to a
// temporary PDF and compares the facts read from that file with the same row. One row thus
// supplies both the input (name, page set-up, font, page count) and the expected result. The
// report is held by a unique_ptr whose deleter calls Destroy(), so it is also ended when an ASSERT
// leaves the test early.
struct ReportDeleter
{
    void operator()(myReport* r) const { r->Destroy(); }
};

struct Kind
{
    const char* name;
    const char* page; // the document's page set-up
    const char* font;
    int pages;
    double widthMm, heightMm;
};

TEST(PrintoutPdfFiles, EveryKindIsReadBackWithItsFontsLettersAndPaper)
{
    const Kind kinds[] = {
        {"Arkusz ocen", "<STRONA rozmiar='A3'/>", "ROMAN", 1, 297, 420},
        {"Świadectwo", "<STRONA rozmiar='A4'/>", "DECORATIVE", 1, 210, 297},
        {"Pokwitowanie", "<STRONA s='100' w='150'/>", "TELETYPE", 1, 100, 150},
        {"Raport", "<STRONA rozmiar='A4_PZ'/>", "SWISS", 2, 297, 210},
        {"Wydruk seryjny", "<STRONA rozmiar='C65'/>", "SCRIPT", 3, 224, 114},
        {"Zaświadczenie", "<STRONA rozmiar='A5'/>", "", 1, 148, 210},
    };
    for (const Kind& kind : kinds)
    {
        std::string body;
        for (int page = 1; page <= kind.pages; ++page)
        {
            if (page > 1)
                body += "<KONIEC_STRONY/>";
            // The page number follows the name, so the first field differs from page to page and
            // text taken in the wrong page order can be told apart.
            body += "<POLE x='10' y='10' s='90'>" + std::string(kind.name) + " " + std::to_string(page) +
                    "</POLE><POLE x='10' y='30' s='80'>Zażółć gęślą jaźń</POLE>"
                    "<POLE x='10' y='50' s='80'>ĄĆĘŁŃÓŚŹŻ ąćęłńóśźż</POLE>";
        }
        std::unique_ptr<myReport, ReportDeleter> report(new myReport(nullptr));
        ASSERT_TRUE(report->BuildFromText(
            wxString::FromUTF8("<DOKUMENT>" + std::string(kind.page) + "<RAPORT><FONT typ='" + kind.font +
                               "' rozmiar='12'/>" + body + "</RAPORT></DOKUMENT>")))
            << kind.name;
        const wxString pdf = ProgramTempFile("wydruk", "pdf");
        ASSERT_TRUE(report->PrintToFile(pdf)) << kind.name;
        const test::PdfFacts facts = test::ReadPdfFacts(pdf);
        // Removed before the facts are checked, so a failed check leaves no file behind.
        wxRemoveFile(pdf);
        ASSERT_TRUE(facts.read) << "poppler-utils (pdfinfo, pdffonts, pdftotext) are needed";
        EXPECT_EQ(facts.pages, kind.pages) << kind.name;
        EXPECT_NEAR(facts.widthMm, kind.widthMm, 1.0) << kind.name;
        EXPECT_NEAR(facts.heightMm, kind.heightMm, 1.0) << kind.name;
        EXPECT_FALSE(facts.fonts.empty()) << kind.name;
        // The streamed front() is evaluated when the check fails, which means the list has an
        // element then.
        EXPECT_TRUE(facts.notEmbedded.empty()) << kind.name << ": " << facts.notEmbedded.front();
        std::vector<std::string> words;
        // Six entries a page in the order the fields stand on it; the two-page "Raport" row gives
        // twelve, from "Raport 1" to the last letters of page 2.
        for (int page = 1; page <= kind.pages; ++page)
            for (const std::string& word : {std::string(kind.name) + " " + std::to_string(page),
                                            std::string("Zażółć"), std::string("gęślą"), std::string("jaźń"),
                                            std::string("ĄĆĘŁŃÓŚŹŻ"), std::string("ąćęłńóśźż")})
                words.push_back(word);
        EXPECT_EQ(test::FirstMissingInOrder(facts.text, words), "") << kind.name << ":\n" << facts.text;
    }
}
} // namespace
