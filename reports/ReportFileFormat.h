// The binary report file: little-endian records of a report writer (header
// part, then a body of section starts, data lines, rules, section ends and
// page breaks). Plain C++ without the toolkit, so that the reader can be
// fuzzed on its own. Reading is bounded by the bytes given: a length prefix
// past the end, a cut record or a record out of place is an error, never a
// read past the buffer or an endless loop.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace szk
{
// Object kinds stored in the file.
enum ReportObjKind : uint16_t
{
    kReportNone = 0,
    kReportCString = 1,
    kReportCStringDouble = 2,
    kReportCStringLong = 3,
    kReportString = 4,
    kReportStringDouble = 5,
    kReportStringLong = 6,
    kReportDoubleData = 7,
    kReportIntData = 8,
    kReportLongData = 9,
    kReportCheckBox = 10,
    kReportCrossBox = 11,
    kReportText = 12,
    kReportDouble = 13,
    kReportLong = 14,
    kReportPageNumber = 15,
    kReportLine = 16,
    kReportDate = 17,
    kReportDateData = 18,
    kReportImage = 24,
    kReportSectionStart = 30,
    kReportSectionEnd = 31,
    kReportPageBreak = 32,
};

// Geometry, kind and font of one object (1/100 mm).
struct ReportLayoutRecord
{
    int32_t x = 0, y = 0, width = 0, height = 0, stepX = 0, stepY = 0;
    int32_t widthOrFrame = 0, decimals = 0;
    uint16_t kind = 0;
    int32_t alignRight = 0;
    int32_t fontSize = 0, fontFamily = 0, fontStyle = 0, fontWeight = 0, fontUnderlined = 0, fontEncoding = 0;
    std::string fontFace; // 8-bit code page
};

// The value of one object on one line.
struct ReportValueRecord
{
    uint16_t kind = 0;
    double number = 0;
    int32_t whole = 0;
    std::string text; // 8-bit code page
};

struct ReportFileHeader
{
    uint32_t lineCount = 0;
    std::string date, user, info;
    double topMargin = 10, leftMargin = 10, bottomMargin = 15, rightMargin = 0;
    double pageHeight = 297, pageWidth = 210;
    std::vector<ReportLayoutRecord> headerLayouts, footerLayouts;
    std::vector<ReportValueRecord> headerValues, footerValues;
};

// Largest report file read (a report is a few megabytes at most).
constexpr size_t kReportFileMaxBytes = 256u * 1024u * 1024u;
// Largest object count of one list or section.
constexpr uint32_t kReportMaxObjects = 100000;

// Sequential reader over the bytes of a report file.
class ReportFileReader
{
public:
    ReportFileReader(const char* data, size_t size) : data(data), size(size) {}

    size_t Position() const { return pos; }
    void Seek(size_t offset) { pos = offset <= size ? offset : size; }
    bool AtEnd() const { return pos >= size; }
    size_t Size() const { return size; }

    bool ReadU16(uint16_t& value);
    bool ReadU32(uint32_t& value);
    bool ReadI32(int32_t& value);
    bool ReadDouble(double& value);
    // Length-prefixed text; a prefix of 0 or below gives an empty text, one
    // past the end of the bytes fails.
    bool ReadText(std::string& value);
    bool ReadLayout(ReportLayoutRecord& record);
    bool ReadValue(ReportValueRecord& record);
    // Magic, line count, three texts and the page doubles.
    bool ReadInfo(ReportFileHeader& header);
    // The whole header part, objects included.
    bool ReadHeader(ReportFileHeader& header);

private:
    bool Take(void* out, size_t count);

    const char* data;
    size_t size;
    size_t pos = 0;
};

// Appends records to a byte string in the file's layout.
class ReportFileWriter
{
public:
    void U16(uint16_t value);
    void U32(uint32_t value);
    void I32(int32_t value);
    void Double(double value);
    void Text(const std::string& value);
    void Layout(const ReportLayoutRecord& record);
    void Value(const ReportValueRecord& record);
    // Magic, line count and everything of the header part.
    void Header(const ReportFileHeader& header);

    std::string bytes;
};

// Byte offset of the line count in the file.
constexpr size_t kReportLineCountOffset = 4;
} // namespace szk
