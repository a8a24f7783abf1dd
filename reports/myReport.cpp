/*
 * Builds a printable report from an XML description and sends it to a printer, a preview or a PDF.
 * The Build methods walk the XML once and turn it into positioned objects, with page-break marks
 * between pages, in one flat list. Font, margins and paper are running state: an element changes
 * them for what follows, so document order matters. DrawPage later replays the list for the
 * current page by counting the marks. Building must come before printing, since the page count
 * grows while the list is filled.
 */
#include "reports/myReport.h"
#include "controls/PrinterCheck.h"
#include "core/CommandText.h"
#include "core/DllCom.h"
#include "core/PrinterPresets.h"
#include "core/ProgramTempFolder.h"
#include "core/TEngineQuery.h"
#include "core/TextHelpers.h"
#include "reports/ReportBarcode.h"
#include "reports/ReportFonts.h"
#include "reports/ReportPdfExport.h"
#include "reports/ReportPreviewFrame.h"
#include "reports/ReportPrintSettings.h"
#include "reports/ReportPrintout.h"
#include <algorithm>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/paper.h>
#include <wx/print.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

namespace szk
{
namespace
{
// The fallback serves an absent attribute only; one that is present but empty comes back empty.
wxString Attr(const wxXmlNode* node, const char* name, const char* fallback)
{
    return node->GetAttribute(name, fallback);
}

// The fallback is text as well, so it passes through the same conversion as a value from the
// document.
double AttrDouble(const wxXmlNode* node, const char* name, const char* fallback)
{
    return StrToDouble(Attr(node, name, fallback));
}

long AttrLong(const wxXmlNode* node, const char* name, const char* fallback)
{
    return StrToLongOrZero(Attr(node, name, fallback));
}

// Pictures the engine delivered in this run: the document's name, then
// the private file holding it.
std::map<wxString, wxString>& FetchedPictures()
{
    // Static, so a picture fetched for one report is found again by later reports until the
    // program ends.
    static std::map<wxString, wxString> fetched;
    return fetched;
}

// "pics\name.png" names the program's own picture folder; only a plain file
// name may follow.
wxString ProgramPicture(const wxString& name)
{
    // With pics\logo.png, rest is logo.png and the result lies in the pics folder under the
    // current directory. With pics\a\logo.png, rest still holds a separator and the result is
    // empty, which makes ResolvePicture treat the name as one for the engine.
    wxString rest;
    if (!name.StartsWith("pics\\", &rest) && !name.StartsWith("pics/", &rest))
        return wxString();
    if (rest.empty() || rest.find_first_of("/\\") != wxString::npos || rest == "." || rest == "..")
        return wxString();
    return wxFileName(wxFileName::GetCwd() + "/pics", rest).GetFullPath();
}
} // namespace

myReport::myReport(wxWindow* parent, const wxString& title, const wxPoint& pos, const wxSize& size)
    : wxReportWriter(parent, title, pos, size),
      workingFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS).Encoding(wxFONTENCODING_CP1250))
{
    // Gives the list a first entry, so text placed before any FONT element has a font to refer to.
    fonts.push_back(std::make_unique<wxFont>(workingFont));
    pageInfo.topMargin = 1;
    pageInfo.bottomMargin = 1;
    pageInfo.pageCount = 1;
    // The report file stays in the program's private folder.
    const wxString privateFolder = ProgramTempFolder();
    if (!privateFolder.empty())
        SetReportFolder(privateFolder);
    // A document without a page set-up prints on the default page of the
    // printer chosen last, not on the previous document's paper.
    printData = ReportPrintSettings::GetPrintData();
    printData.SetPaperId(wxPAPER_A4);
    printData.SetOrientation(wxPORTRAIT);
    printData.SetNoCopies(1);
    setupData = wxPageSetupDialogData(printData);
}

myReport::~myReport() = default;

bool myReport::BuildFromText(const wxString& xml)
{
    wxXmlDocument document;
    wxStringInputStream input(xml);
    {
        // Silences the parser's own log messages for this block; the caller learns of bad XML from
        // the false result.
        wxLogNull quiet;
        if (!document.Load(input) || !document.GetRoot())
            return false;
    }
    BuildFromXml(document.GetRoot());
    return true;
}

// A null root adds nothing. DIV is matched in any letter case, the other names exactly, and
// unknown elements are passed over.
void myReport::BuildFromXml(const wxXmlNode* root)
{
    for (const wxXmlNode* child = root ? root->GetChildren() : nullptr; child; child = child->GetNext())
    {
        if (child->GetType() != wxXML_ELEMENT_NODE)
            continue;
        const wxString name = child->GetName();
        if (name.Upper() == "DIV" || name == "KONIEC_STRONY")
            AddPageBreak();
        else if (name == "STRONA")
            SetPageSetup(child);
        else if (name == "RAPORT")
            ReadContent(child);
    }
    // Text already placed has its margins added into its coordinates, so clearing them here does
    // not move it.
    SetLeftMargin(0);
    SetTopMargin(0);
}

// Elements are handled strictly in order: a MARGINES or FONT element affects what comes after it
// and leaves earlier objects alone. An absent margin attribute counts as 10, not as the margin in
// force.
void myReport::ReadContent(const wxXmlNode* report)
{
    for (const wxXmlNode* node = report->GetChildren(); node; node = node->GetNext())
    {
        if (node->GetType() != wxXML_ELEMENT_NODE)
            continue;
        const wxString name = node->GetName();
        if (name == "MARGINES")
        {
            SetLeftMargin(AttrDouble(node, "x", "10"));
            SetTopMargin(AttrDouble(node, "y", "10"));
        }
        else if (name == "FONT")
            SetFontFromXml(node);
        else if (name == "POLE")
            AddTextElement(node);
        else if (name == "OBRAZ")
            AddPicture(node, true);
        else if (name == "OBRAZ_LOK")
            AddPicture(node, false);
        else if (name == "KOD_KRESKOWY" || name == "BARCODE")
            AddBarcode(node);
        else if (name == "KONIEC_STRONY")
            AddPageBreak();
        else if (name == "STRONA")
            SetPageSetup(node);
        else if (name == "TABELA")
            AddTable(node);
    }
}

// The break is an ordinary object in the list. pageCount grows only if the list accepted the mark,
// which keeps it in step with the marks DrawPage counts; a rejected mark still belongs to this
// method and is deleted.
void myReport::AddPageBreak()
{
    auto* mark = new wxReportObj();
    mark->MarkPageBreak();
    if (AddHeaderObject(mark))
        ++pageCount;
    else
        delete mark;
}

void myReport::SetPageSetup(const wxXmlNode* node)
{
    int preset = PagePresetByName(Attr(node, "rozmiar", "A4"));
    // A lookup result of 0 is replaced by preset 3, so the later calls get a usable preset.
    if (preset == 0)
        preset = 3;
    const wxString copiesText = Attr(node, "kopie", "1");
    const int copies = copiesText.empty() ? 1 : int(StrToLongOrZero(copiesText));
    const long width = AttrLong(node, "s", "");
    const long height = AttrLong(node, "w", "");
    // The document's own paper, for this report only: the page set-up other
    // printouts share never changes.
    if (width != 0)
        ApplyCustomPageFormat(setupData, printData, nullptr, int(width), int(height), 1, copies);
    else
        ApplyPageFormat(setupData, printData, nullptr, preset, copies);
    setupData.SetMarginTopLeft(wxPoint(int(AttrLong(node, "ml", "0")), int(AttrLong(node, "mg", "0"))));
    setupData.SetMarginBottomRight(wxPoint(int(AttrLong(node, "mp", "0")), int(AttrLong(node, "md", "0"))));
    // setupData holds its own copy of the print data, so it is brought level with printData at the
    // end.
    setupData.SetPrintData(printData);
}

void myReport::UseJobPage(const PrinterSettings& page)
{
    // Paper counts as explicit when it has no paper id but both dimensions are positive; such a
    // page is applied even if it is not marked valid.
    const bool explicitPaper = page.PAPID == 0 && page.PAPX > 0 && page.PAPY > 0;
    if (page.valid || explicitPaper)
    {
        // The argument is const, so gaps are filled in a copy: without a paper id an orientation
        // other than 2 becomes 1, and a copy count of 0 or less becomes 1.
        PrinterSettings own = page;
        if (own.PAPID == 0 && own.PAPORIENT != 2)
            own.PAPORIENT = 1;
        if (own.ILOSCKOP <= 0)
            own.ILOSCKOP = 1;
        own.Apply(setupData, printData);
    }
    // Stands outside the block above, so a job may name a printer without bringing a page format.
    if (!page.DRUKARKA.empty())
        printData.SetPrinterName(page.DRUKARKA);
    setupData.SetPrintData(printData);
}

// Changes just the attributes present and keeps the rest of workingFont, so a FONT holding nothing
// but waga="BOLD" leaves size and face alone. Unknown styl or waga values mean normal, while an
// unknown flaga changes nothing.
void myReport::SetFontFromXml(const wxXmlNode* node)
{
    wxString value;
    // Text that is not a number converts to 0, and max raises that, like a negative size, to 1
    // point.
    if (node->GetAttribute("rozmiar", &value))
        workingFont.SetPointSize(std::max(1, int(StrToLongOrZero(value))));
    if (node->GetAttribute("typ", &value))
    {
        const ReportFontFace& face = ReportFontByType(value);
        workingFont.SetFamily(face.family);
        workingFont.SetFaceName(face.installedFace);
    }
    if (node->GetAttribute("styl", &value))
        workingFont.SetStyle(value == "SLANT"    ? wxFONTSTYLE_SLANT
                             : value == "ITALIC" ? wxFONTSTYLE_ITALIC
                                                 : wxFONTSTYLE_NORMAL);
    if (node->GetAttribute("waga", &value))
        workingFont.SetWeight(value == "LIGHT"  ? wxFONTWEIGHT_LIGHT
                              : value == "BOLD" ? wxFONTWEIGHT_BOLD
                                                : wxFONTWEIGHT_NORMAL);
    if (node->GetAttribute("flaga", &value))
    {
        if (value == "STRIKED")
            workingFont.SetStrikethrough(true);
        else if (value == "NORMAL")
            workingFont.SetStrikethrough(false);
    }
    // Fonts are compared by their native description, so returning to an earlier font reuses its
    // entry instead of growing the list. currentFont is an index, which stays right when the
    // vector reallocates.
    const wxString wanted = workingFont.GetNativeFontInfoDesc();
    for (size_t i = 0; i < fonts.size(); ++i)
        if (fonts[i]->GetNativeFontInfoDesc() == wanted)
        {
            currentFont = i;
            return;
        }
    fonts.push_back(std::make_unique<wxFont>(workingFont));
    currentFont = fonts.size() - 1;
}

// For a text field s is the width and w the height of one line; l limits the characters per line,
// and 0 means no wrapping.
void myReport::AddTextElement(const wxXmlNode* node)
{
    AddTextField(node->GetNodeContent(), AttrDouble(node, "x", "10"), AttrDouble(node, "y", "10"),
                 AttrDouble(node, "s", "10"), AttrDouble(node, "w", "10"), AttrDouble(node, "f", "0"),
                 Attr(node, "a", "L"), AttrLong(node, "l", "0"));
}

void myReport::AddTextField(const wxString& text, double x, double y, double width, double lineHeight,
                            double zoom, const wxString& align, long lineLength)
{
    // The scale is a percentage and 0 means none: at 50, an x of 40 becomes 20. Margins and shift
    // are added afterwards and are not scaled.
    if (scale != 0)
    {
        x = x * scale / 100;
        y = y * scale / 100;
    }
    x += pageInfo.leftMargin + shiftX;
    y += pageInfo.topMargin + shiftY;
    wxString rest = text;
    // Makes one object per line, each lineHeight below the last. With a limit of 8, "ala ma kota"
    // is cut to "ala ma k", goes back to the last blank and gives "ala ma", then "kota". Each pass
    // removes at least one character, so the loop ends; empty text makes no object.
    while (!rest.empty())
    {
        wxString line;
        if (lineLength <= 0)
        {
            line = rest;
            rest.clear();
        }
        else if (rest.length() < size_t(lineLength))
        {
            line = rest;
            rest.clear();
        }
        else
        {
            line = rest.Left(size_t(lineLength));
            const int blank = line.Find(' ', true);
            if (blank != wxNOT_FOUND)
            {
                line = line.Left(size_t(blank));
                rest = rest.Mid(size_t(blank) + 1);
            }
            else
                rest = rest.Mid(size_t(lineLength)); // a longer word is broken, not lost
        }
        auto* object = new wxReportObj(x, y, width, lineHeight);
        object->SetText(line);
        object->SetFont(*fonts[currentFont]);
        if (align == "P")
            object->SetAlignRight(true);
        else if (align == "C")
            object->SetAlignCenter(true);
        // The zoom is passed on only when clearly above zero; the default of 0 leaves the object's
        // own setting.
        if (zoom > 0.000001)
            object->SetZoom(zoom);
        // A refused object has not changed owner, so it is deleted here.
        if (!AddHeaderObject(object))
            delete object;
        y += lineHeight;
    }
}

// In the table, w is the row height, k the column width and y runs down from row to row. A FONT
// between rows or cells changes the report's running font, so it stays in force after the table
// ends.
void myReport::AddTable(const wxXmlNode* table)
{
    const double x = AttrDouble(table, "x", "10");
    double y = AttrDouble(table, "y", "10");
    double h = AttrDouble(table, "w", "0");
    const double k = AttrDouble(table, "k", "0");
    for (const wxXmlNode* child = table->GetChildren(); child; child = child->GetNext())
    {
        if (child->GetType() != wxXML_ELEMENT_NODE)
            continue;
        if (child->GetName() == "FONT")
        {
            SetFontFromXml(child);
            continue;
        }
        if (child->GetName() != "TR")
            continue;
        const double rowFrom = AttrDouble(child, "wn", "-1");
        const double rowOnly = AttrDouble(child, "w", "-1");
        // wn changes the height from this row on, w moves just this row. With y 10 and h 5, wn="8"
        // gives y 13 and h 8, so the next row starts at 21; w="8" also gives y 13 but keeps h 5,
        // so the next row starts at 18.
        if (rowFrom > 0)
        {
            y = y - h + rowFrom;
            h = rowFrom;
        }
        if (rowOnly > 0)
            y = y - h + rowOnly;
        double column = x;
        for (const wxXmlNode* cell = child->GetChildren(); cell; cell = cell->GetNext())
        {
            if (cell->GetType() == wxXML_ELEMENT_NODE && cell->GetName() == "POLE")
            {
                const double cx = AttrDouble(cell, "x", "-1");
                const double cy = AttrDouble(cell, "y", "-1");
                double lineHeight = AttrDouble(cell, "w", "-1");
                const double cw = AttrDouble(cell, "k", "-1");
                const long l = AttrLong(cell, "l", "0");
                const wxString text = cell->GetNodeContent();
                // A negative value means not given: the cell then sits at the running column and
                // row, moved by dx and dy. An explicit x or y ignores both the running place and
                // those offsets.
                double fx = cx < 0 ? column + AttrDouble(cell, "dx", "0") : cx;
                double fy = cy < 0 ? y + AttrDouble(cell, "dy", "0") : cy;
                if (lineHeight < 0)
                    lineHeight = h;
                // Uses the same length limit at which AddTextField starts splitting. The lines are
                // tightened and raised so that two of them centre on the old place: at 50 with
                // height 10, they land at 46 and 54.
                if (l != 0 && text.length() >= size_t(l))
                {
                    fy -= 0.4 * lineHeight;
                    lineHeight *= 0.8;
                }
                AddTextField(text, fx, fy, cw < 0 ? k : cw, lineHeight, AttrDouble(cell, "f", "0"),
                             Attr(cell, "a", "L"), l);
            }
            else if (cell->GetType() == wxXML_ELEMENT_NODE && cell->GetName() == "FONT")
                SetFontFromXml(cell);
            column += k;
        }
        y += h;
    }
}

// Tries the program's own pictures, then files fetched earlier, then the engine. With fetch false
// the last step is left out, so a picture not yet delivered gives an empty path.
wxString myReport::ResolvePicture(const wxString& name, bool fetch)
{
    if (name.empty())
        return wxString();
    const wxString own = ProgramPicture(name);
    if (!own.empty())
        return own;
    auto& fetched = FetchedPictures();
    const auto found = fetched.find(name);
    // The file may have been removed since it was fetched, so its presence is tested; a stale
    // entry is overwritten by the next successful fetch.
    if (found != fetched.end() && wxFileExists(found->second))
        return found->second;
    if (!fetch)
        return wxString();
    // The engine writes the picture into a file of ours; the document's
    // name never becomes a local path.
    const wxString local = ProgramTempFile("img", ViewerSafeExtension(wxFileName(name).GetExt()));
    if (local.empty())
        return wxString();
    TEngineQuery query;
    if (!query.ExecuteWrite(
            FormatCommand("<PLIK AKCJA=\"WYSLIJ\" PLIK_KLIENT=\"%s\" PLIK_SERWER=\"%s\" />", local, name),
            false))
    {
        wxMessageBox(LastEngineMessage, wxString::FromUTF8("Błąd"), wxOK | wxICON_EXCLAMATION, this);
        // Removed so that a failed transfer leaves no file behind; the name is not recorded
        // either, and a later use asks the engine again.
        wxRemoveFile(local);
        return wxString();
    }
    fetched[name] = local;
    return local;
}

// Pictures and barcodes get the margins only when m is non-zero, unlike text fields, which always
// get them. The shift is added in both cases.
void myReport::PlaceOf(const wxXmlNode* node, double& x, double& y) const
{
    x = AttrDouble(node, "x", "0");
    y = AttrDouble(node, "y", "0");
    if (AttrLong(node, "m", "0") != 0)
    {
        x += pageInfo.leftMargin;
        y += pageInfo.topMargin;
    }
    x += shiftX;
    y += shiftY;
}

void myReport::AddPicture(const wxXmlNode* node, bool fetch)
{
    double x = 0, y = 0;
    PlaceOf(node, x, y);
    const wxString name = node->GetNodeContent().Strip(wxString::both);
    if (name.empty())
        return;
    // A picture that cannot be had still takes its place and prints nothing.
    AddImageObject(ResolvePicture(name, fetch), x, y, AttrDouble(node, "s", "210"),
                   AttrDouble(node, "w", "297"), AttrDouble(node, "f", "0"));
}

// The picture is generated for whole-number dimensions, since long() drops the fraction, but
// placed with the exact ones. On failure the message is shown and the rest of the report is still
// built.
void myReport::AddBarcode(const wxXmlNode* node)
{
    double x = 0, y = 0;
    PlaceOf(node, x, y);
    const double w = AttrDouble(node, "s", "210");
    const double h = AttrDouble(node, "w", "297");
    wxString error;
    const wxString file =
        MakeBarcodePicture(node->GetNodeContent(), long(w), long(h), int(AttrLong(node, "t", "0")), error);
    if (file.empty())
    {
        wxMessageBox(wxString::FromUTF8("Błąd \n\n") + error, wxMessageBoxCaptionStr, wxOK, this);
        return;
    }
    AddImageObject(file, x, y, w, h, AttrDouble(node, "f", "0"));
}

void myReport::AddImageObject(const wxString& file, double x, double y, double w, double h, double zoom)
{
    if (file.empty())
        return;
    auto* object = new wxReportObj(x, y, w, h);
    if (zoom > 0.000001)
        object->SetZoom(zoom);
    object->SetImage(file);
    if (!AddHeaderObject(object))
        delete object;
}

int myReport::GetPageCount()
{
    return pageCount;
}

void myReport::SetCurrentPage(int page)
{
    // A page outside 1..pageCount leaves the current page as it was, yet pageInfo is still
    // refreshed. Its currentPage counts from 0, so page 3 is stored as 2.
    if (page >= 1 && page <= pageCount)
        currentPage = page;
    pageInfo.currentPage = currentPage - 1;
    pageInfo.pageCount = pageCount;
}

void myReport::DrawPage(wxDC& dc)
{
    if (currentPage < 1 || currentPage > pageCount)
        return;
    const double d = DeviceDotsPerMm();
    PrepareFixedObjects(d);
    // Pages are not stored separately: the walk starts at page 1 and each mark moves on by one.
    // For text, mark, picture, page 1 draws the text and page 2 the picture.
    int counter = 1;
    for (const auto& object : GetHeaderObjects())
    {
        if (object->GetKind() == kReportPageBreak)
        {
            ++counter;
            continue;
        }
        if (counter == currentPage)
            object->Draw(dc);
    }
    DrawFooters(dc);
    // Puts the running position back to the top, so the next page does not start where this one
    // ended.
    pageInfo.currentY = pageInfo.topMargin;
}

wxSize myReport::GetPaperSizeMm() const
{
    wxSize size = printData.GetPaperSize();
    if (printData.GetPaperId() != wxPAPER_NONE && wxThePrintPaperDatabase)
    {
        // The paper database works in tenths of a millimetre: A4 is 2100 by 2970 there and becomes
        // 210 by 297. This size replaces the one held in printData, which is used when there is no
        // paper id or the database has no size for it.
        const wxSize tenths = wxThePrintPaperDatabase->GetSize(printData.GetPaperId());
        if (tenths.x > 0 && tenths.y > 0)
            size = wxSize(tenths.x / 10, tenths.y / 10);
    }
    if (size.x <= 0 || size.y <= 0)
        size = wxSize(210, 297);
    // Swapped last, so that all the sources above can give portrait sizes.
    if (printData.GetOrientation() == wxLANDSCAPE)
        size = wxSize(size.y, size.x);
    return size;
}

namespace
{
// wxPrinter::Print returns false both for an error and for a cancelled job; GetLastError tells
// them apart. The printout can live on the stack because Print is finished with it on return.
PrintOutcome RunPrint(myReport* report, wxPrintDialogData& dialogData, bool prompt)
{
    if (!PrinterAvailable(report, prompt))
        return PrintOutcome::Failed;
    wxPrinter printer(&dialogData);
    ReportPrintout printout(report, wxString());
    if (printer.Print(report, &printout, prompt))
        return PrintOutcome::Printed;
    if (wxPrinter::GetLastError() == wxPRINTER_ERROR)
    {
        wxMessageBox(wxString::FromUTF8("Przy wykonywaniu wydruku wystąpił błąd.\n"
                                        "Sprawdź czy drukarka jest poprawnie skonfigurowana."),
                     "Wydruk", wxOK, report);
        return PrintOutcome::Failed;
    }
    wxMessageBox(wxString::FromUTF8("Wydruk został anulowany"), "Wydruk", wxOK, report);
    return PrintOutcome::Cancelled;
}
} // namespace

PrintOutcome myReport::Print(bool prompt)
{
    // A separate copy of the print data, so choices made in the print dialog do not alter the
    // report's own settings.
    wxPrintDialogData dialogData(printData);
    if (!prompt && dialogData.GetToPage() == 0)
        dialogData.SetToPage(1);
    return RunPrint(this, dialogData, prompt);
}

// Cancelled and failed both come back as false; a caller that must tell them apart uses Print
// itself.
bool myReport::PrintWithDialog()
{
    return Print(true) == PrintOutcome::Printed;
}

bool myReport::PrintDirect()
{
    return Print(false) == PrintOutcome::Printed;
}

// True means that the preview opened, not that anything was printed. After false the report is
// being destroyed, so the caller must not use it again.
bool myReport::Preview(bool modal, int zoom)
{
    wxPrintDialogData dialogData(printData);
    // The preview needs two printouts, one to show and one for printing from its window. It owns
    // both, so deleting the preview releases them as well.
    auto* preview = new wxPrintPreview(new ReportPrintout(this, wxString()),
                                       new ReportPrintout(this, wxString()), &dialogData);
    if (!preview->IsOk())
    {
        delete preview;
        wxMessageBox(wxString::FromUTF8("Przy wykonywaniu podglądu wydruku wystąpił błąd.\n"
                                        "Sprawdź czy drukarka jest poprawnie skonfigurowana."),
                     wxString::FromUTF8("Podgląd wydruku"), wxOK, this);
        // Nobody else holds the report: it goes with its file.
        Destroy();
        return false;
    }
    preview->SetZoom(zoom);
    auto* frame = new ReportPreviewFrame(preview, GetParent() ? GetParent() : this,
                                         wxString::FromUTF8("Podgląd wydruku"), wxPoint(100, 100),
                                         wxSize(10 * zoom, 700));
    frame->SetWriter(this, true);
    frame->CentreOnParent();
    // The frame has to be initialized before Show, as this step creates its canvas and control
    // bar.
    frame->InitializeWithModality(modal ? wxPreviewFrame_AppModal : wxPreviewFrame_NonModal);
    frame->Show();
    return true;
}

// The size passed on is already turned for landscape, so the export must not swap it again.
bool myReport::PrintToFile(const wxString& path)
{
    return ExportReportToPdf(*this, path, GetPaperSizeMm());
}
} // namespace szk
