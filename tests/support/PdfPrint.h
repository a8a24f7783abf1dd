// A printout rendered page by page into a PDF file, the way a printer
// renders it (the toolkit's drawing on a PDF surface of the graphics library
// that the toolkit loaded).
#pragma once
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxPrintout;

namespace szk::test
{
// Paper in millimetres, 72 dots per inch; false when no PDF could be made.
bool PrintToPdf(wxPrintout& printout, const wxString& path, const wxSize& paperMM);
// The text on the pages of a PDF file, as pdftotext reads it; empty without
// the tool or when the file is no PDF.
wxString PdfText(const wxString& path);
} // namespace szk::test
