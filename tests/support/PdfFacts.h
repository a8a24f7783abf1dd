// A PDF file as poppler's tools read it (pdfinfo, pdffonts, pdftotext of
// poppler-utils): the first page's size, the fonts and whether each is
// embedded, and the text in reading order.
#pragma once
#include <string>
#include <vector>
#include <wx/string.h>

namespace szk::test
{
struct PdfFacts
{
    bool read = false; // the tools read the file
    int pages = 0;
    double widthMm = 0, heightMm = 0;
    std::vector<std::string> fonts;       // every font's name
    std::vector<std::string> notEmbedded; // the names of those not embedded
    std::string text;                     // UTF-8, as pdftotext gives it
};

PdfFacts ReadPdfFacts(const wxString& pdf);
// The words in this order in the text, each found after the one before;
// the first missing one otherwise (empty when all are there).
std::string FirstMissingInOrder(const std::string& text, const std::vector<std::string>& words);
} // namespace szk::test
