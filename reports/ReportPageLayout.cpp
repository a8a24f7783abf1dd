/*
 * Walks the records of a report body once and notes the file offset and section at which each page
 * starts, without drawing anything. Run reads one record and Handle acts on its kind: section
 * records move current through a tree of sections, while a data line pushes the cursors on by
 * their steps. A new page begins when currentY passes bodyLimit or at a page break. Cursors are in
 * 1/100 mm from the top margin, currentY and bodyLimit in mm from the top of the page.
 */
#include "reports/ReportPageLayout.h"
#include <algorithm>

namespace szk
{
namespace
{
struct Cursor
{
    int32_t x = 0, y = 0;
};

class BodyLayout
{
public:
    BodyLayout(ReportFileReader& reader, const ReportFileHeader& header) : reader(reader), header(header)
    {
        // The highest footer object sets the limit: 297 - 15 gives 282 mm, and a footer at y 500
        // lowers it to 277.
        bodyLimit = header.pageHeight - header.bottomMargin;
        for (const auto& footer : header.footerLayouts)
            bodyLimit = std::min(bodyLimit, header.pageHeight - header.bottomMargin - footer.y / 100.0);
        currentY = header.topMargin;
    }

    ReportLayoutResult Run()
    {
        for (;;)
        {
            const size_t start = reader.Position();
            if (reader.AtEnd())
                break;
            ReportValueRecord record;
            if (!reader.ReadValue(record))
            {
                Fail("Report File corrupt: a record is cut short by the end of the file");
                break;
            }
            // Handle indexes the sections with current, which is -1 until the first section
            // starts.
            if (current < 0 && record.kind != kReportSectionStart)
            {
                Fail("Report File corrupt: a record comes before any section");
                break;
            }
            if (!Handle(record, start))
                break;
        }
        result.endOffset = reader.Position();
        // A last line that filled its page opens no empty page of its own.
        while (result.pages.size() > 1 && result.pages.back().offset >= reader.Size())
            result.pages.pop_back();
        // The result is a member, so a plain return would copy its vectors; the object is spent
        // after this.
        return std::move(result);
    }

private:
    bool Handle(const ReportValueRecord& record, size_t start)
    {
        switch (record.kind)
        {
        case kReportLine:
            for (auto& c : cursors)
                c.y += 20;
            return true;
        case kReportSectionStart:
            return StartSection(record.whole);
        case kReportSectionEnd:
        {
            const int parent = result.sections[size_t(current)].parent;
            // The end of the outermost section ends the body normally: false, but with no error
            // text set.
            if (parent < 0)
                return false;
            EnterSection(parent);
            return true;
        }
        case kReportPageBreak:
            result.pages.push_back({reader.Position(), current});
            currentY = header.topMargin;
            ResetCursors();
            return true;
        default:
            return DataLine(start);
        }
    }

    bool StartSection(int32_t count)
    {
        if (count < 0 || uint32_t(count) > kReportMaxObjects ||
            uint64_t(count) * 66 > reader.Size() - reader.Position())
        {
            Fail("Report File corrupt: a section start gives an impossible object count");
            return false;
        }
        if (result.sections.size() >= kReportMaxObjects)
        {
            Fail("Report File corrupt: too many sections");
            return false;
        }
        ReportLayoutSection section;
        // The section open now becomes the parent, -1 for the first, so that a section end can
        // return to it.
        section.parent = current;
        section.objects.resize(size_t(count));
        for (auto& object : section.objects)
            if (!reader.ReadLayout(object))
            {
                Fail("Report File corrupt: a section's objects are cut short by the end of the file");
                return false;
            }
        result.sections.push_back(std::move(section));
        EnterSection(int(result.sections.size()) - 1);
        return true;
    }

    void EnterSection(int index)
    {
        current = index;
        ResetCursors();
        const auto& objects = result.sections[size_t(index)].objects;
        // Objects above the text already laid out are moved down to it, others keep their own y.
        // With a top margin of 10 and currentY at 60, below is 5000: an object at y 2000 starts at
        // 5000, one at 8000 stays.
        const int32_t below = int32_t((currentY - header.topMargin) * 100);
        for (size_t i = 0; i < objects.size(); ++i)
            if (objects[i].y / 100.0 < currentY - header.topMargin)
                cursors[i] = {objects[i].x, below};
    }

    void ResetCursors()
    {
        const auto& objects = result.sections[size_t(current)].objects;
        cursors.resize(objects.size());
        for (size_t i = 0; i < objects.size(); ++i)
            cursors[i] = {objects[i].x, objects[i].y};
    }

    bool DataLine(size_t start)
    {
        const auto& objects = result.sections[size_t(current)].objects;
        // A line needs objects to read it; otherwise the record would be
        // met again for ever.
        if (objects.empty())
        {
            Fail("Report File corrupt: a data line in a section without objects");
            return false;
        }
        // Run has already read the first value to learn its kind, so the line is read again from
        // its start, one value for each object.
        reader.Seek(start);
        if (result.pages.empty())
            result.pages.push_back({start, current});
        for (size_t i = 0; i < objects.size(); ++i)
        {
            ReportValueRecord value;
            if (!reader.ReadValue(value))
            {
                Fail("Report File corrupt: a data line is cut short by the end of the file");
                return false;
            }
            cursors[i].x += objects[i].stepX;
            cursors[i].y += objects[i].stepY;
            currentY = std::max(currentY, cursors[i].y / 100.0 + header.topMargin);
        }
        // The line that passes the limit still belongs to the old page, and the new page starts at
        // the record after it: with a limit of 282, a line ending at 285 stays.
        if (currentY > bodyLimit)
        {
            result.pages.push_back({reader.Position(), current});
            currentY = header.topMargin;
            ResetCursors();
        }
        return true;
    }

    void Fail(const char* text) { result.error = text; }

    ReportFileReader& reader;
    const ReportFileHeader& header;
    ReportLayoutResult result;
    std::vector<Cursor> cursors;
    int current = -1;
    double currentY = 0;
    double bodyLimit = 0;
};
} // namespace

ReportLayoutResult LayOutReportBody(ReportFileReader& reader, const ReportFileHeader& header)
{
    return BodyLayout(reader, header).Run();
}
} // namespace szk
