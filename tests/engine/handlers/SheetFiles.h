// Small spreadsheet files made in the tests: a zip whose entries may
// declare any size, the parts of an .xlsx the reader needs, and an .xls
// holding one empty sheet of a declared size.
#pragma once

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace szk::engine::test
{

// Builds spreadsheet files in memory as byte strings for tests to read. For .xlsx, sheet XML and
// optional shared strings become zip parts, which are deflated and written with local headers, a
// central directory and an end record. For .xls, BIFF records are appended to a stream, which is
// then wrapped in a compound file of header, FAT sector, directory sector and stream sectors.
// Offsets come from the length of what is already written, so the order of the appends matters. A
// declared size may differ from the real content.
struct ZipPart
{
    std::string name;
    std::string data;
    std::optional<std::size_t> declared; // the unpacked size the headers claim
};

// Appends the low bytes of the value, least significant first: 0x0102 in 2 bytes gives 02 01.
// Higher bytes are dropped without notice, so a count written in 2 bytes must stay below 65536.
inline void PutLe(std::string& out, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += char((value >> (8 * i)) & 0xFF);
}

inline std::string Deflate(const std::string& data)
{
    z_stream z{};
    // Negative window bits give a raw deflate stream with no zlib header or trailer, which is what
    // a zip entry holds.
    deflateInit2(&z, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    // deflateBound leaves room for the worst case, so one call with Z_FINISH can end the stream;
    // the string is then cut to the bytes written.
    std::string out(deflateBound(&z, uLong(data.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

inline std::string ZipFile(const std::vector<ZipPart>& parts)
{
    std::string out, central;
    for (const ZipPart& p : parts)
    {
        std::string packed = Deflate(p.data);
        std::uint32_t crc =
            std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(p.data.data()), uInt(p.data.size())));
        // The claimed size replaces just the unpacked size, in both headers; CRC and packed size
        // stay those of the real data. A 10-byte part declared as 1000000 still unpacks to 10
        // bytes.
        std::size_t size = p.declared.value_or(p.data.size());
        std::size_t offset = out.size();
        auto common = [&](std::string& h)
        {
            PutLe(h, 20, 2); // version needed
            PutLe(h, 0, 2);  // flags
            PutLe(h, 8, 2);  // deflate
            PutLe(h, 0, 2);
            PutLe(h, 0x21, 2); // 1980-01-01
            PutLe(h, crc, 4);
            PutLe(h, packed.size(), 4);
            PutLe(h, size, 4);
            PutLe(h, p.name.size(), 2);
            PutLe(h, 0, 2);
        };
        PutLe(out, 0x04034b50, 4);
        common(out);
        out += p.name;
        out += packed;
        PutLe(central, 0x02014b50, 4);
        PutLe(central, 20, 2);
        common(central);
        PutLe(central, 0, 2); // comment
        PutLe(central, 0, 2); // disk
        PutLe(central, 0, 2);
        PutLe(central, 0, 4);
        PutLe(central, offset, 4);
        central += p.name;
    }
    // The end record must say where the central directory starts, so the position is noted before
    // the directory is appended.
    std::size_t at = out.size();
    out += central;
    PutLe(out, 0x06054b50, 4);
    PutLe(out, 0, 4);
    PutLe(out, parts.size(), 2);
    PutLe(out, parts.size(), 2);
    PutLe(out, central.size(), 4);
    PutLe(out, at, 4);
    PutLe(out, 0, 2);
    return out;
}

// The rows go in as they stand, so the caller gives well-formed row elements with their text
// already escaped.
inline std::string SheetXml(const std::string& rows)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<worksheet "
           "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" +
           rows + "</sheetData></worksheet>";
}

inline std::string Xlsx(const std::string& sheet, const std::string& shared = "")
{
    std::vector<ZipPart> parts{{"xl/worksheets/sheet1.xml", sheet, std::nullopt}};
    if (!shared.empty())
        parts.push_back({"xl/sharedStrings.xml", shared, std::nullopt});
    return ZipFile(parts);
}

// The length has 2 bytes and long data is not split into CONTINUE records, so the data must fit in
// one record.
inline void PutRecord(std::string& out, int type, const std::string& data)
{
    PutLe(out, type, 2);
    PutLe(out, data.size(), 2);
    out += data;
}

// A BIFF8 workbook of one sheet whose DIMENSIONS record declares the size,
// in a compound file of one stream; a second record may follow it, and the
// records of a shared string table and of cells may be given.
inline std::string XlsDeclaring(std::uint32_t rows, std::uint16_t columns, std::uint32_t thenRows = 0,
                                std::uint16_t thenColumns = 0, const std::string& sharedStrings = "",
                                const std::string& cells = "")
{
    auto bof = [](int kind)
    {
        std::string d;
        PutLe(d, 0x0600, 2);
        PutLe(d, kind, 2);
        PutLe(d, 0x0DBB, 2);
        PutLe(d, 0x07CC, 2);
        PutLe(d, 0, 4);
        PutLe(d, 0x06, 4);
        return d;
    };
    std::string globals;
    PutRecord(globals, 0x0809, bof(0x0005));
    PutRecord(globals, 0x0042, std::string("\xE4\x04", 2)); // code page 1252
    std::string sheetName = "Arkusz1";
    // Kept because the first 4 bytes of this record must hold where the sheet's BOF starts, which
    // is known once the globals are closed.
    std::size_t boundAt = globals.size();
    std::string bound(4, '\0');
    bound += std::string("\0\0", 2);
    bound += char(sheetName.size());
    bound += '\0';
    bound += sheetName;
    PutRecord(globals, 0x0085, bound);
    globals += sharedStrings;
    PutRecord(globals, 0x000A, "");
    std::string stream = globals;
    std::size_t sheetAt = stream.size();
    // The 4 skips the record's own type and length. Without shared strings the sheet record begins
    // at 26 and the globals end at 49, so bytes 30 to 33 become 31 00 00 00 in hex.
    for (int i = 0; i < 4; ++i)
        stream[boundAt + 4 + i] = char((sheetAt >> (8 * i)) & 0xFF);
    PutRecord(stream, 0x0809, bof(0x0010));
    // Both firsts are 0 and the given values are one past the last: 3 rows and 2 columns cover
    // rows 0 to 2 and columns 0 to 1.
    auto dims = [&](std::uint32_t r, std::uint16_t c)
    {
        std::string d;
        PutLe(d, 0, 4);
        PutLe(d, r, 4);
        PutLe(d, 0, 2);
        PutLe(d, c, 2);
        PutLe(d, 0, 2);
        PutRecord(stream, 0x0200, d);
    };
    dims(rows, columns);
    if (thenRows > 0)
        dims(thenRows, thenColumns);
    stream += cells;
    PutRecord(stream, 0x000A, "");
    // At least the mini stream cut-off, so the stream takes whole sectors.
    std::size_t streamSize = stream.size() < 4096 ? 4096 : stream.size();
    // Padded to whole 512-byte sectors: 4100 bytes take 9 sectors, while the directory entry keeps
    // 4100.
    stream.resize((streamSize + 511) / 512 * 512, '\0');
    const std::uint32_t sectors = std::uint32_t(stream.size() / 512);
    const std::uint32_t kEnd = 0xFFFFFFFE, kFree = 0xFFFFFFFF, kFat = 0xFFFFFFFD;

    std::string header;
    header += std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    header += std::string(16, '\0');
    PutLe(header, 0x003E, 2);
    PutLe(header, 0x0003, 2);
    PutLe(header, 0xFFFE, 2);
    PutLe(header, 9, 2);
    PutLe(header, 6, 2);
    header += std::string(6, '\0');
    PutLe(header, 0, 4);    // directory sectors (version 3)
    PutLe(header, 1, 4);    // FAT sectors
    PutLe(header, 1, 4);    // first directory sector
    PutLe(header, 0, 4);    // transaction
    PutLe(header, 4096, 4); // mini stream cut-off
    PutLe(header, kEnd, 4); // mini FAT
    PutLe(header, 0, 4);
    PutLe(header, kEnd, 4); // DIFAT
    PutLe(header, 0, 4);
    PutLe(header, 0, 4); // the FAT in sector 0
    for (int i = 1; i < 109; ++i)
        PutLe(header, kFree, 4);

    // Sector 0 is the FAT, 1 the directory, and the stream runs from 2. For 8 stream sectors the
    // entries from 2 on are 3 to 9, then the end mark. One FAT sector has 128 entries, so the
    // stream must fit in 126 sectors.
    std::string fat;
    PutLe(fat, kFat, 4);
    PutLe(fat, kEnd, 4);
    for (std::uint32_t s = 0; s < sectors; ++s)
        PutLe(fat, s + 1 == sectors ? kEnd : 2 + s + 1, 4);
    while (fat.size() < 512)
        PutLe(fat, kFree, 4);

    // An entry is 128 bytes, so four of them fill one sector. The name length is in bytes of
    // 16-bit characters with the terminator: Workbook gives 18.
    auto entry =
        [](const std::string& name, int type, std::uint32_t child, std::uint32_t start, std::uint32_t size)
    {
        std::string e;
        for (char c : name)
            PutLe(e, std::uint8_t(c), 2);
        e.resize(64, '\0');
        PutLe(e, name.empty() ? 0 : (name.size() + 1) * 2, 2);
        e += char(type);
        e += char(name.empty() ? 0 : 1);
        PutLe(e, 0xFFFFFFFF, 4);
        PutLe(e, 0xFFFFFFFF, 4);
        PutLe(e, child, 4);
        e += std::string(16 + 4 + 16, '\0');
        PutLe(e, start, 4);
        PutLe(e, size, 4);
        PutLe(e, 0, 4);
        return e;
    };
    std::string dir = entry("Root Entry", 5, 1, kEnd, 0) +
                      entry("Workbook", 2, 0xFFFFFFFF, 2, std::uint32_t(streamSize)) +
                      entry("", 0, 0xFFFFFFFF, 0, 0) + entry("", 0, 0xFFFFFFFF, 0, 0);
    return header + fat + dir + stream;
}

// An .xls of one sheet of text cells (8-bit texts of a shared string table).
inline std::string XlsOf(const std::vector<std::vector<std::string>>& rows)
{
    // The rows {"A", ""} and {"", "B"} give A at row 0, column 0 with string 0, and B at row 1,
    // column 1 with string 1; the declared size is 2 by 2.
    std::string table, cells;
    std::uint32_t count = 0;
    std::uint16_t widest = 0;
    for (std::size_t r = 0; r < rows.size(); ++r)
    {
        for (std::size_t c = 0; c < rows[r].size(); ++c)
        {
            const std::string& text = rows[r][c];
            if (text.empty()) // an empty cell is left out, as the format does
                continue;
            // The length counts bytes and the flag byte 0 means 8-bit characters, so a text needs
            // one byte per character.
            PutLe(table, text.size(), 2);
            table += '\0';
            table += text;
            std::string cell;
            PutLe(cell, r, 2);
            PutLe(cell, c, 2);
            PutLe(cell, 0, 2);
            PutLe(cell, count++, 4);
            PutRecord(cells, 0x00FD, cell);
        }
        widest = std::max<std::uint16_t>(widest, std::uint16_t(rows[r].size()));
    }
    std::string head;
    // Repeated texts get an entry each, so the total and the unique count are the same number.
    PutLe(head, count, 4);
    PutLe(head, count, 4);
    std::string sst;
    PutRecord(sst, 0x00E0, std::string(20, '\0')); // one cell format: general
    PutRecord(sst, 0x00FC, head + table);
    return XlsDeclaring(std::uint32_t(rows.size()), widest, 0, 0, sst, cells);
}

} // namespace szk::engine::test
