/*
 * Writes a report file and also loads, draws, prints and previews one. Headers, footers and report
 * texts are set first; then a section is begun, filled with objects, its layout written and its
 * lines after it. The first write opens the file and fixes the header, and FinishReportFile
 * completes it. LoadReport keeps a file's bytes and the places where pages begin, and DrawPage
 * replays the records from there for screen and printer alike. The state lies in file, begun and
 * loaded, while the shared page info carries margins, page number and the height reached to the
 * objects.
 */
#include "reports/wxReportWriter.h"
#include "reports/ReportPreviewFrame.h"
#include "reports/ReportPrintSettings.h"
#include "reports/ReportPrintout.h"
#include <algorithm>
#include <wx/cmndata.h>
#include <wx/dc.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/print.h>

namespace szk
{
namespace
{
const char kSequenceError[] =
    "Wrong definition sequence.\n\nHeader, Footer and Misc Information not allowed\n"
    "during or after report data!";
const char kPreviewProblem[] = "There was a problem with Preview. Maybe the\nactual printer has not been "
                               "configured correctly?";

void SequenceError(wxWindow* parent)
{
    wxMessageBox(kSequenceError, "Error", wxOK | wxICON_ERROR | wxCENTRE, parent);
}
} // namespace

wxReportWriter::wxReportWriter(wxWindow* parent, const wxString& title, const wxPoint& pos,
                               const wxSize& size)
    : wxFrame(parent, wxID_ANY, title, pos, size)
{
    // The objects reach these strings through the page info, so a later change of the date text
    // shows in all of them. The pointers are valid as long as this writer lives.
    pageInfo.dateText = &reportDate;
    pageInfo.dateTimeFormat = &dateTimeFormat;
    pageInfo.dateFormat = &dateFormat;
    reportFolder = ".";
}

// A report this writer wrote is its own and goes with it; a loaded report is
// someone else's file and stays.
wxReportWriter::~wxReportWriter()
{
    // Closing comes first, because GetReportFileName gives an empty name while the file is open
    // and nothing would be removed below.
    FinishReportFile();
    while (!sections.empty())
        EndSection();
    const wxString name = GetReportFileName();
    if (!loaded && !name.empty() && wxFileExists(name))
        wxRemoveFile(name);
    // Still there when the file was never renamed, for instance after a load cut the writing
    // short.
    if (!tempFileName.empty() && wxFileExists(tempFileName))
        wxRemoveFile(tempFileName);
}

void wxReportWriter::SetOrientation(int orientation)
{
    // Orientation 2 lays the A4 page on its side, 297 wide and 210 high; every other value stands
    // it upright.
    pageInfo.pageHeight = orientation == 2 ? 210 : 297;
    pageInfo.pageWidth = orientation == 2 ? 297 : 210;
}

bool wxReportWriter::SetReportDate(const wxDateTime& when)
{
    if (begun)
    {
        SequenceError(this);
        return false;
    }
    // Formatted once, here; the writer keeps only the text and not the date.
    reportDate = when.Format(dateTimeFormat);
    return true;
}

bool wxReportWriter::AddHeaderObject(wxReportObj* object)
{
    // The header part is written with the first data, so an object added later would be missing
    // from the file.
    if (begun)
    {
        SequenceError(this);
        return false;
    }
    object->SetPageInfo(&pageInfo);
    // From here on the writer owns the object. When the call is refused, it stays with the caller.
    headers.emplace_back(object);
    return true;
}

bool wxReportWriter::AddFooterObject(wxReportObj* object)
{
    if (begun)
    {
        SequenceError(this);
        return false;
    }
    object->SetPageInfo(&pageInfo);
    footers.emplace_back(object);
    return true;
}

// Opens a section inside the current one and makes it current. Its index is its place in the list,
// and DrawPage counts on this when it moves to the next section.
int wxReportWriter::BeginSection()
{
    ReportSection section;
    section.parent = currentSection;
    section.index = int(sections.size());
    sections.push_back(std::move(section));
    currentSection = int(sections.size()) - 1;
    return currentSection;
}

// Takes ownership only when it returns true; without an open section the object stays with the
// caller.
bool wxReportWriter::AddObject(wxReportObj* object)
{
    object->SetPageInfo(&pageInfo);
    if (currentSection < 0 || currentSection >= int(sections.size()))
        return false;
    sections[size_t(currentSection)].objects.emplace_back(object);
    return true;
}

void wxReportWriter::EndSection()
{
    if (sections.empty())
        return;
    // Destroys the section's objects too. With sections 0, 1 and 2 this leaves 1 as current, and
    // closing the last one leaves -1, meaning none.
    sections.pop_back();
    currentSection = int(sections.size()) - 1;
}

// A negative index comes back as it is, and one past the end gives -1.
int wxReportWriter::GetParentSection(int index) const
{
    if (index < 0)
        return index;
    if (size_t(index) < sections.size())
        return sections[size_t(index)].parent;
    return -1;
}

void wxReportWriter::SetReportFolder(const wxString& path)
{
    wxFileName folder = wxFileName::DirName(path);
    // Expands environment variables, a tilde and relative parts, so the folder stays the same when
    // the working directory changes later.
    folder.Normalize(wxPATH_NORM_ENV_VARS | wxPATH_NORM_DOTS | wxPATH_NORM_TILDE | wxPATH_NORM_ABSOLUTE |
                     wxPATH_NORM_LONG | wxPATH_NORM_SHORTCUT);
    const wxString full = folder.GetPath();
    // The mode is filtered by the user's umask.
    if (wxDirExists(full) || wxFileName::Mkdir(full, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
        reportFolder = full;
    else
        reportFolder = ".";
}

void wxReportWriter::WriteBytes(const std::string& bytes)
{
    // Without an open file nothing is written and nothing is reported, so callers that must know
    // check the file themselves.
    if (file && !bytes.empty())
        std::fwrite(bytes.data(), 1, bytes.size(), file);
}

// The report is written under a temporary name and renamed to .vlp only when
// finished, so a report cut short is never taken for a whole one.
bool wxReportWriter::BeginReportFile()
{
    // The names are chosen once per writer; beginning again reuses them.
    if (reportFileName.empty())
    {
        wxFileName prefix(reportFolder, "report");
        prefix.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
        // Also creates the empty file, which reserves the name against other writers in the same
        // folder.
        tempFileName = wxFileName::CreateTempFileName(prefix.GetFullPath());
        if (!tempFileName.empty())
        {
            wxFileName final(tempFileName);
            // Only the extension differs from the temporary name, so "report1.tmp" would end up as
            // "report1.vlp".
            final.SetExt("vlp");
            reportFileName = final.GetFullPath();
        }
    }
    if (file)
        std::fclose(file);
    file = tempFileName.empty() ? nullptr : std::fopen(tempFileName.utf8_str(), "wb");
    loaded = false;
    // The begun flag is still unset here, so after a failed open the next write tries again.
    if (!file)
        return false;
    lineCount = 0;
    ReportFileHeader header;
    header.date = ReportTextToFile(reportDate);
    header.user = ReportTextToFile(reportUser);
    header.info = ReportTextToFile(reportInfo);
    header.topMargin = pageInfo.topMargin;
    header.leftMargin = pageInfo.leftMargin;
    header.bottomMargin = pageInfo.bottomMargin;
    header.rightMargin = pageInfo.rightMargin;
    header.pageHeight = pageInfo.pageHeight;
    header.pageWidth = pageInfo.pageWidth;
    for (const auto& o : headers)
    {
        // Headers and footers get layout and value together, as they have one value for the whole
        // report. Bound variables are read at this moment and later changes do not reach the file.
        header.headerLayouts.push_back(o->WriteLayout());
        header.headerValues.push_back(o->WriteValue());
    }
    for (const auto& o : footers)
    {
        header.footerLayouts.push_back(o->WriteLayout());
        header.footerValues.push_back(o->WriteValue());
    }
    ReportFileWriter out;
    out.Header(header);
    WriteBytes(out.bytes);
    // From now on headers, footers and the report date are refused.
    begun = true;
    return true;
}

// The start mark carries the number of layouts that follow it, so a reader
// knows how many to read before the section's lines.
void wxReportWriter::WriteSectionLayout()
{
    // Belongs after the last AddObject of the section and before its first WriteLine, so that a
    // reader knows the objects before their values.
    if (currentSection < 0)
        return;
    if (!begun)
        BeginReportFile();
    const auto& objects = sections[size_t(currentSection)].objects;
    wxReportObj mark;
    // For three objects the file gets a start mark holding 3, followed by three layouts.
    mark.MarkSectionStart(int32_t(objects.size()));
    ReportFileWriter out;
    out.Value(mark.WriteValue());
    for (const auto& o : objects)
        out.Layout(o->WriteLayout());
    WriteBytes(out.bytes);
}

// Captures the bound variables as they stand now, so the caller fills them and then calls this
// once for each line.
bool wxReportWriter::WriteLine()
{
    if (!begun)
        BeginReportFile();
    if (!file)
        return false;
    // A line needs a section to carry it.
    if (currentSection < 0)
        return false;
    ReportFileWriter out;
    // Nothing marks the beginning or end of a line: a section of four objects simply gets four
    // records. The reader takes them back by count and in this order, so the objects must not
    // change once their layout is written.
    for (const auto& o : sections[size_t(currentSection)].objects)
        out.Value(o->WriteValue());
    WriteBytes(out.bytes);
    ++lineCount;
    return true;
}

// Writes a record with nothing but the kind; DrawPage works out the place and length from the
// section's objects. It does not open the file, so before the first line it has no effect, and it
// does not count as a line.
void wxReportWriter::WriteRule()
{
    ReportFileWriter out;
    ReportValueRecord rule;
    rule.kind = kReportLine;
    out.Value(rule);
    WriteBytes(out.bytes);
}

// Marks the end in the file only. EndSection is what drops the section from memory and makes its
// parent current.
void wxReportWriter::WriteSectionEnd()
{
    ReportFileWriter out;
    ReportValueRecord mark;
    mark.kind = kReportSectionEnd;
    out.Value(mark);
    WriteBytes(out.bytes);
}

// DrawPage stops at this mark, and the records behind it belong to the next page.
void wxReportWriter::WritePageBreak()
{
    ReportFileWriter out;
    ReportValueRecord mark;
    mark.kind = kReportPageBreak;
    out.Value(mark);
    WriteBytes(out.bytes);
}

// The line count is known only at the end: it is written over its place in
// the header, then the file gets its final name.
void wxReportWriter::FinishReportFile()
{
    // A writer that wrote no line still gives a valid file holding just the header part.
    if (!loaded && !begun)
        BeginReportFile();
    if (file)
    {
        if (!loaded)
        {
            // Writing at an earlier place replaces those bytes and leaves the rest of the file,
            // which is why the count needs a fixed offset in the header.
            std::fseek(file, long(kReportLineCountOffset), SEEK_SET);
            ReportFileWriter count;
            count.U32(lineCount);
            WriteBytes(count.bytes);
        }
        std::fclose(file);
        file = nullptr;
    }
    // Calling this again changes nothing: the file is closed and the temporary name is gone after
    // the rename.
    if (!loaded && !tempFileName.empty() && wxFileExists(tempFileName))
        wxRenameFile(tempFileName, reportFileName, true);
}

wxString wxReportWriter::GetReportFileName() const
{
    // No name while the report is unfinished, nor for a loaded one, which the writer must not
    // treat as its own.
    if (file || loaded)
        return wxString();
    return reportFileName;
}

namespace
{
// The whole file, or false when it cannot be read or is too large.
bool ReadWholeFile(const wxString& name, std::string& bytes)
{
    std::FILE* in = std::fopen(name.utf8_str(), "rb");
    if (!in)
        return false;
    bytes.clear();
    char buffer[65536];
    size_t got = 0;
    bool ok = true;
    while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0)
    {
        // Tested before appending, so the text in memory never grows past the limit, however large
        // the file is.
        if (bytes.size() + got > kReportFileMaxBytes)
        {
            ok = false;
            break;
        }
        bytes.append(buffer, got);
    }
    std::fclose(in);
    return ok;
}
} // namespace

// For the report chooser's list: only the texts at the head of the file are
// read, not the whole report.
int wxReportWriter::ReadReportInfo(const wxString& fileName)
{
    if (fileName.empty())
        return -1;
    std::FILE* in = std::fopen(fileName.utf8_str(), "rb");
    if (!in)
        return -2;
    // The texts come first; a generous prefix of the file holds them.
    std::string bytes(1u << 20, '\0');
    // Cut to what was really read; otherwise a short file would be followed by zero bytes that the
    // reader would take for content.
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), in));
    std::fclose(in);
    ReportFileReader reader(bytes.data(), bytes.size());
    ReportFileHeader header;
    if (!reader.ReadInfo(header))
        return -3;
    reportDate = ReportTextFromFile(header.date);
    reportUser = ReportTextFromFile(header.user);
    reportInfo = ReportTextFromFile(header.info);
    return 0;
}

// The body is laid out into pages once, keeping only where each page starts;
// drawing a page then reads its lines from there, never from the beginning.
long wxReportWriter::LoadReport(const wxString& fileName)
{
    // An empty name asks the user for a file.
    wxString name = fileName;
    if (name.empty())
    {
        wxFileDialog dialog(this, _(L"Wczytaj raport..."), reportFolder, wxString(),
                            _(L"raport (*.vlp)|*.vlp|wszystkie pliki (*)|*"), wxFD_OPEN);
        if (dialog.ShowModal() != wxID_OK)
            return -1;
        name = dialog.GetPath();
    }
    if (file)
    {
        // A report still being written is given up here; its temporary file is removed when the
        // writer is destroyed.
        std::fclose(file);
        file = nullptr;
    }
    // Keeps the destructor from deleting the file read here.
    loaded = true;
    begun = false;
    loadError.clear();
    pageStarts.clear();
    lineCount = 0;
    if (!ReadWholeFile(name, loadedBytes))
    {
        loadedBytes.clear();
        loadError = "The report file cannot be read.";
        return -1;
    }
    // A file shorter than four bytes, even an empty one, compares as different and ends here too.
    if (loadedBytes.compare(0, 4, "VLP5") != 0)
    {
        loadError = "Not a report file.";
        return -2;
    }
    ReportFileReader reader(loadedBytes.data(), loadedBytes.size());
    ReportFileHeader header;
    reader.Seek(0);
    // The old objects go before the new header is checked, so a failed load leaves the writer
    // without content and not with a mixture.
    headers.clear();
    footers.clear();
    sections.clear();
    currentSection = -1;
    if (!reader.ReadHeader(header))
    {
        loadError = "Report File corrupt: the header part is cut short or holds impossible counts";
        return -3;
    }
    lineCount = header.lineCount;
    reportDate = ReportTextFromFile(header.date);
    reportUser = ReportTextFromFile(header.user);
    reportInfo = ReportTextFromFile(header.info);
    pageInfo.topMargin = header.topMargin;
    pageInfo.leftMargin = header.leftMargin;
    pageInfo.bottomMargin = header.bottomMargin;
    pageInfo.rightMargin = header.rightMargin;
    pageInfo.pageHeight = header.pageHeight;
    pageInfo.pageWidth = header.pageWidth;
    auto make = [this](const ReportLayoutRecord& layout, const ReportValueRecord* value)
    {
        auto object = std::make_unique<wxReportObj>();
        object->ReadLayout(layout);
        // A new object's current position is at its origin, so it has to be taken to the start
        // just read.
        object->ResetPosition();
        // Comes after the layout because both set the kind and the value's must win. Section
        // objects get no value yet, as theirs arrive with each line while drawing.
        if (value)
            object->ReadValue(*value);
        object->SetPageInfo(&pageInfo);
        return object;
    };
    for (size_t i = 0; i < header.headerLayouts.size(); ++i)
        headers.push_back(make(header.headerLayouts[i], &header.headerValues[i]));
    for (size_t i = 0; i < header.footerLayouts.size(); ++i)
        footers.push_back(make(header.footerLayouts[i], &header.footerValues[i]));

    // Continues where the header ended, so the header must be read first with this same reader.
    ReportLayoutResult layout = LayOutReportBody(reader, header);
    for (size_t i = 0; i < layout.sections.size(); ++i)
    {
        ReportSection section;
        section.parent = layout.sections[i].parent;
        section.index = int(i);
        for (const auto& record : layout.sections[i].objects)
            section.objects.push_back(make(record, nullptr));
        sections.push_back(std::move(section));
    }
    pageStarts = layout.pages;
    // Known only now, and needed by every page number drawn as "1/7".
    pageInfo.pageCount = int32_t(pageStarts.size());
    pageInfo.currentPage = 0;
    currentSection = -1;
    // The pages found before the damage are already stored, so a caller may still show them
    // despite the negative result.
    if (!layout.error.empty())
    {
        loadError = wxString::FromUTF8(layout.error);
        return -3;
    }
    return long(layout.endOffset);
}

int wxReportWriter::GetPageCount()
{
    return int(pageStarts.size());
}

// Takes pages counted from 1 and keeps them from 0, so page 3 is stored as 2. A number out of
// range leaves the current page as it was.
void wxReportWriter::SetCurrentPage(int page)
{
    if (page >= 1 && page <= int(pageStarts.size()))
        pageInfo.currentPage = page - 1;
    pageInfo.pageCount = int32_t(pageStarts.size());
}

// Without a printout (a window) the screen's 96 dots per inch.
double wxReportWriter::DeviceDotsPerMm() const
{
    // 96 / 25.4 is about 3.78 dots per mm.
    return printout ? printout->GetDotsPerMm() : 3.78;
}

// Each draw moves an object on by its step, so without this reset the headers would sit lower on
// every page drawn.
void wxReportWriter::PrepareFixedObjects(double dotsPerMm)
{
    for (auto& o : headers)
    {
        o->ResetPosition();
        o->SetDotsPerMm(dotsPerMm);
    }
    for (auto& o : footers)
    {
        o->ResetPosition();
        o->SetDotsPerMm(dotsPerMm);
    }
}

// Entered in the middle of a page (pushDown), a section's objects start no
// higher than the line reached, so they never draw over what is above.
void wxReportWriter::EnterSection(int index, bool pushDown)
{
    currentSection = index;
    for (auto& o : sections[size_t(index)].objects)
    {
        o->ResetPosition();
        // Object positions count from the top margin while currentY includes it, hence the
        // subtraction. With a margin of 10 and currentY 85, an object starting at 5 is moved to
        // 75, while one starting at 80 stays.
        if (pushDown && o->GetPosition().y / 100.0 < pageInfo.currentY - pageInfo.topMargin)
            o->SetCurrentPosition(o->GetPosition().x / 100.0, pageInfo.currentY - pageInfo.topMargin);
    }
}

// Replays the page's records from its start: data lines through the current
// section's objects, section marks move between sections; the page ends at a
// page break, at the end of the file or when a line passes the footers' top.
void wxReportWriter::DrawPage(wxDC& dc)
{
    const int p = pageInfo.currentPage;
    if (p < 0 || p >= int(pageStarts.size()))
        return;
    const double d = DeviceDotsPerMm();
    PrepareFixedObjects(d);
    for (auto& o : headers)
        o->Draw(dc);
    DrawFooters(dc);
    pageInfo.currentY = pageInfo.topMargin;
    // A page can begin inside a nested section, so the layout recorded the section along with the
    // offset.
    int section = pageStarts[size_t(p)].section;
    if (section < 0 || section >= int(sections.size()))
        return;
    EnterSection(section, false);
    // EnterSection does not set the resolution, and the same object may have been drawn for
    // another device before.
    for (auto& o : sections[size_t(section)].objects)
        o->SetDotsPerMm(d);

    ReportFileReader reader(loadedBytes.data(), loadedBytes.size());
    reader.Seek(pageStarts[size_t(p)].offset);
    for (;;)
    {
        // The first record is read only to learn its kind; for a data line the reader comes back
        // here so that the first object gets its value.
        const size_t start = reader.Position();
        ReportValueRecord record;
        if (reader.AtEnd() || !reader.ReadValue(record))
            return;
        // Fetched anew on each turn, because a section mark changes the current section.
        auto& objects = sections[size_t(currentSection)].objects;
        switch (record.kind)
        {
        case kReportPageNumber:
        case kReportDate:
            break;
        case kReportLine:
        {
            // A rule under the last line across the section's objects; their next line
            // goes 0.2 mm lower (positions are hundredths of a mm) to clear it.
            double minX = 10000, maxX = -10000, maxY = -10000;
            for (auto& o : objects)
            {
                const wxPoint before = o->GetCurrentPosition();
                // The last Draw moved the object on already. If it stood at 5000 with a step of
                // 500, it is now at 5500: the rule goes to 50 mm, and the next line to 5520.
                o->StepBack();
                maxY = std::max(maxY, o->GetCurrentPosition().y / 100.0);
                o->MoveTo(before.x, before.y + 20);
                minX = std::min(minX, o->GetCurrentPosition().x / 100.0);
                maxX = std::max(maxX, (o->GetCurrentPosition().x + o->GetSize().x) / 100.0);
            }
            // A section without objects leaves the starting values, 10000 against -10000, and
            // draws no rule.
            if (minX < maxX)
            {
                // The height of 0 makes the line horizontal.
                wxReportObj rule(0, 0, maxX - minX, 0);
                rule.SetLine(0, 0);
                rule.SetStep(0, 0);
                rule.SetCurrentPosition(minX, maxY);
                rule.SetPageInfo(&pageInfo);
                rule.SetDotsPerMm(d);
                rule.Draw(dc);
            }
            break;
        }
        case kReportSectionStart:
        case kReportSectionEnd:
        {
            // Sections are numbered in the order they start, so going in from section 1 leads to
            // 2, and the end of 2 leads back to its parent.
            const int next = record.kind == kReportSectionStart ? sections[size_t(currentSection)].index + 1
                                                                : sections[size_t(currentSection)].parent;
            if (next < 0 || next >= int(sections.size()))
                return; // a section the layout never made: the page ends
            // LoadReport built these objects already; their layouts are only read past, to reach
            // the values behind them.
            if (record.kind == kReportSectionStart)
                for (size_t i = 0; i < sections[size_t(next)].objects.size(); ++i)
                {
                    ReportLayoutRecord skipped;
                    if (!reader.ReadLayout(skipped))
                        return;
                }
            EnterSection(next, true);
            for (auto& o : sections[size_t(next)].objects)
                o->SetDotsPerMm(d);
            break;
        }
        case kReportPageBreak:
            return;
        default:
        {
            if (objects.empty())
                return; // nothing reads the line: the page ends
            reader.Seek(start);
            for (auto& o : objects)
            {
                // Every object takes the next record, in the order WriteLine wrote them, and Draw
                // moves it on to its next line.
                ReportValueRecord value;
                if (!reader.ReadValue(value))
                    return;
                o->ReadValue(value);
                o->Draw(dc);
            }
            // A loop of its own, so the whole line is drawn before its height can end the page.
            for (auto& o : objects)
            {
                pageInfo.currentY =
                    std::max(pageInfo.currentY, o->GetCurrentPosition().y / 100.0 + pageInfo.topMargin);
                // The position compared is that of the following line. On a 297 mm page with a
                // bottom margin of 15 and no footers the limit is 282, so a next line at 283 ends
                // the page.
                if (pageInfo.currentY > pageInfo.bodyLimit)
                    return;
            }
            break;
        }
        }
    }
}

// Footers stand on the bottom margin and their top limits the body, so they are
// placed before the body is drawn.
void wxReportWriter::DrawFooters(wxDC& dc)
{
    pageInfo.bodyLimit = pageInfo.pageHeight - pageInfo.bottomMargin;
    for (auto& o : footers)
    {
        // A footer's y counts upward from the bottom margin: with y 10 it stands at 297 - 15 - 10
        // = 272, and the body may reach no further than that.
        const double yf = pageInfo.pageHeight - pageInfo.bottomMargin - o->GetPosition().y / 100.0;
        pageInfo.bodyLimit = std::min(pageInfo.bodyLimit, yf);
        // Draw adds the top margin again, so it is taken off here.
        o->SetCurrentPosition(o->GetPosition().x / 100.0, yf - pageInfo.topMargin);
        o->Draw(dc);
    }
}

bool wxReportWriter::Print()
{
    wxPrintData data(ReportPrintSettings::GetPrintData());
    // The page size of the report decides the orientation, whatever the stored printer settings
    // say.
    data.SetOrientation(pageInfo.pageWidth > pageInfo.pageHeight ? wxLANDSCAPE : wxPORTRAIT);
    wxPrintDialogData dialogData(data);
    wxPrinter printer(&dialogData);
    // May live on the stack, as wxPrinter does not take ownership of it.
    ReportPrintout printout(this, wxString());
    if (printer.Print(this, &printout, true))
    {
        // Keeps what the user chose in the print dialog for the next print or preview.
        ReportPrintSettings::SetPrintData(printer.GetPrintDialogData().GetPrintData());
        return true;
    }
    // Print also returns false when the user cancels, so the last error tells the two cases apart.
    if (wxPrinter::GetLastError() == wxPRINTER_ERROR)
        wxMessageBox(kPreviewProblem, "Print", wxOK, this);
    else
        wxMessageBox("Printing was canceled.", "Print", wxOK, this);
    return false;
}

// The preview needs a second printout for printing from its window. With
// ownWriter the preview frame destroys the writer when it closes.
bool wxReportWriter::Preview(bool ownWriter)
{
    wxPrintData data(ReportPrintSettings::GetPrintData());
    data.SetOrientation(pageInfo.pageWidth > pageInfo.pageHeight ? wxLANDSCAPE : wxPORTRAIT);
    wxPrintDialogData dialogData(data);
    // The preview object takes ownership of both printouts; the first draws on screen, the second
    // prints.
    auto* preview = new wxPrintPreview(new ReportPrintout(this, wxString()),
                                       new ReportPrintout(this, wxString()), &dialogData);
    if (!preview->IsOk())
    {
        // Frees both printouts, which refer to this writer, before the writer itself may be
        // destroyed.
        delete preview;
        wxMessageBox(kPreviewProblem, "Preview", wxOK, this);
        // After a failed preview with ownWriter the caller must not use the writer any more.
        if (ownWriter)
            Destroy();
        return false;
    }
    auto* frame = new ReportPreviewFrame(preview, this, "Print Preview", wxPoint(70, 70), wxSize(640, 480));
    // Tells the frame whose report it shows and whether the writer ends with it.
    frame->SetWriter(this, ownWriter);
    frame->Initialize();
    frame->Show();
    return true;
}
} // namespace szk
