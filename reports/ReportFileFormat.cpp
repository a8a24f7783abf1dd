/*
 * Reads and writes the binary report file field by field. The reader passes its fixed-size fields
 * through Take and keeps pos at or below size, so size - pos cannot wrap; a record stops at the
 * first field that fails. The writer appends the same fields to bytes in the same order. Fields
 * carry no names in the file, so a change of order or width on one side must be made on the other
 * too.
 */
#include "reports/ReportFileFormat.h"
#include <cstring>

namespace szk
{
namespace
{
const char kMagic[4] = {'V', 'L', 'P', '5'};
}

bool ReportFileReader::Take(void* out, size_t count)
{
    // Compared with the remainder, because pos + count could overflow. A short read moves to the
    // end, so later reads of one byte or more fail too and AtEnd turns true.
    if (count > size - pos)
    {
        pos = size;
        return false;
    }
    std::memcpy(out, data + pos, count);
    pos += count;
    return true;
}

bool ReportFileReader::ReadU16(uint16_t& value)
{
    unsigned char b[2];
    if (!Take(b, 2))
        return false;
    // Low byte first, whatever the machine's own order: 0x2C 0x01 gives 0x012C, which is 300.
    value = uint16_t(b[0] | (b[1] << 8));
    return true;
}

bool ReportFileReader::ReadU32(uint32_t& value)
{
    unsigned char b[4];
    if (!Take(b, 4))
        return false;
    value = uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
    return true;
}

bool ReportFileReader::ReadI32(int32_t& value)
{
    uint32_t u = 0;
    if (!ReadU32(u))
        return false;
    value = int32_t(u);
    return true;
}

bool ReportFileReader::ReadDouble(double& value)
{
    uint32_t lo = 0, hi = 0;
    if (!ReadU32(lo) || !ReadU32(hi))
        return false;
    // The low half comes first in the file. The bit pattern is moved with memcpy, as a pointer
    // cast would break the aliasing rules.
    const uint64_t bits = (uint64_t(hi) << 32) | lo;
    std::memcpy(&value, &bits, sizeof value);
    return true;
}

bool ReportFileReader::ReadText(std::string& value)
{
    value.clear();
    int32_t n = 0;
    if (!ReadI32(n))
        return false;
    if (n <= 0)
        return true;
    if (size_t(n) > size - pos)
    {
        pos = size;
        return false;
    }
    value.assign(data + pos, size_t(n));
    pos += size_t(n);
    // The length counts the closing zero that the writer adds: "abc" is stored as the length 4 and
    // four bytes, and reads back as three. pos has already passed the whole length, so cutting the
    // text here does not shift the next field.
    const size_t zero = value.find('\0');
    if (zero != std::string::npos)
        value.resize(zero);
    return true;
}

bool ReportFileReader::ReadLayout(ReportLayoutRecord& r)
{
    return ReadI32(r.x) && ReadI32(r.y) && ReadI32(r.width) && ReadI32(r.height) && ReadI32(r.stepX) &&
           ReadI32(r.stepY) && ReadI32(r.widthOrFrame) && ReadI32(r.decimals) && ReadU16(r.kind) &&
           ReadI32(r.alignRight) && ReadI32(r.fontSize) && ReadI32(r.fontFamily) && ReadI32(r.fontStyle) &&
           ReadI32(r.fontWeight) && ReadI32(r.fontUnderlined) && ReadI32(r.fontEncoding) &&
           ReadText(r.fontFace);
}

bool ReportFileReader::ReadValue(ReportValueRecord& r)
{
    return ReadU16(r.kind) && ReadDouble(r.number) && ReadI32(r.whole) && ReadText(r.text);
}

bool ReportFileReader::ReadInfo(ReportFileHeader& h)
{
    char magic[4];
    if (!Take(magic, 4) || std::memcmp(magic, kMagic, 4) != 0)
        return false;
    return ReadU32(h.lineCount) && ReadText(h.date) && ReadText(h.user) && ReadText(h.info) &&
           ReadDouble(h.topMargin) && ReadDouble(h.leftMargin) && ReadDouble(h.bottomMargin) &&
           ReadDouble(h.rightMargin) && ReadDouble(h.pageHeight) && ReadDouble(h.pageWidth);
}

bool ReportFileReader::ReadHeader(ReportFileHeader& h)
{
    uint32_t headers = 0, footers = 0;
    if (!ReadInfo(h) || !ReadU32(headers) || !ReadU32(footers))
        return false;
    // Every layout record takes at least 66 bytes: counts beyond what the
    // rest of the file can hold are corrupt, not a reason to allocate.
    const size_t rest = size - pos;
    // The 66 bytes are 15 four-byte integers, the two-byte kind and the four-byte length of an
    // empty face name: 60 + 2 + 4. With 660 bytes left, 10 objects pass and 11 are refused.
    if (headers > kReportMaxObjects || footers > kReportMaxObjects ||
        (uint64_t(headers) + footers) * 66 > rest)
        return false;
    // Layouts and values are sized from the same counts, so they pair up by index. The file holds
    // both layout lists before either value list.
    h.headerLayouts.assign(headers, {});
    h.footerLayouts.assign(footers, {});
    h.headerValues.assign(headers, {});
    h.footerValues.assign(footers, {});
    for (auto& r : h.headerLayouts)
        if (!ReadLayout(r))
            return false;
    for (auto& r : h.footerLayouts)
        if (!ReadLayout(r))
            return false;
    for (auto& r : h.headerValues)
        if (!ReadValue(r))
            return false;
    for (auto& r : h.footerValues)
        if (!ReadValue(r))
            return false;
    return true;
}

void ReportFileWriter::U16(uint16_t v)
{
    bytes.push_back(char(v & 0xff));
    bytes.push_back(char(v >> 8));
}

void ReportFileWriter::U32(uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(char((v >> (8 * i)) & 0xff));
}

void ReportFileWriter::I32(int32_t v)
{
    U32(uint32_t(v));
}

void ReportFileWriter::Double(double v)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    U32(uint32_t(bits & 0xffffffffu));
    U32(uint32_t(bits >> 32));
}

void ReportFileWriter::Text(const std::string& v)
{
    U32(uint32_t(v.size() + 1));
    bytes.append(v);
    bytes.push_back('\0');
}

void ReportFileWriter::Layout(const ReportLayoutRecord& r)
{
    I32(r.x);
    I32(r.y);
    I32(r.width);
    I32(r.height);
    I32(r.stepX);
    I32(r.stepY);
    I32(r.widthOrFrame);
    I32(r.decimals);
    U16(r.kind);
    I32(r.alignRight);
    I32(r.fontSize);
    I32(r.fontFamily);
    I32(r.fontStyle);
    I32(r.fontWeight);
    I32(r.fontUnderlined);
    I32(r.fontEncoding);
    Text(r.fontFace);
}

void ReportFileWriter::Value(const ReportValueRecord& r)
{
    U16(r.kind);
    Double(r.number);
    I32(r.whole);
    Text(r.text);
}

void ReportFileWriter::Header(const ReportFileHeader& h)
{
    bytes.append(kMagic, 4);
    // Lands at kReportLineCountOffset, right after the four magic bytes, so nothing may be put
    // before it.
    U32(h.lineCount);
    Text(h.date);
    Text(h.user);
    Text(h.info);
    Double(h.topMargin);
    Double(h.leftMargin);
    Double(h.bottomMargin);
    Double(h.rightMargin);
    Double(h.pageHeight);
    Double(h.pageWidth);
    U32(uint32_t(h.headerLayouts.size()));
    U32(uint32_t(h.footerLayouts.size()));
    for (const auto& r : h.headerLayouts)
        Layout(r);
    for (const auto& r : h.footerLayouts)
        Layout(r);
    for (const auto& r : h.headerValues)
        Value(r);
    for (const auto& r : h.footerValues)
        Value(r);
}
} // namespace szk
