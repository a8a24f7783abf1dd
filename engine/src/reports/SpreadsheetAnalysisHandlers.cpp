// Spreadsheet analyses: the operator's sheet (.xls or .xlsx, Base64 in the
// child DANE) checked against the records, answered as a workbook (Base64)
// holding the sheet's own columns and the columns of the analysis.
// RAPORT TYP="ANALIZA_KONTAKTOW_EXCEL": each row carries a telephone number
// and/or an e-mail address (the columns named "telefon"/"tel"/"numer" and
// "e-mail"/"email"/"mail" in the first row, else the first columns whose
// cells look like them); the answer tells where each is known: persons,
// web enrolments, web enquiries, leavers (the web and leaver records only
// for an operator holding their windows' rights), with the record's name
// and status.
// RAPORT TYP="ANALIZA_POLACZEN_VOIP": each row is a call (the number, the
// date and time, found the same way); the answer gives the records of the
// number and whether the call is in the phone-call log of the records
// (TEL_POLACZENIE) on the call's day (on any day when the sheet gives none).
// Telephone numbers compare by their digits without the country prefix 48.
#include "core/DomainCodes.h"
#include "core/FolderFiles.h"
#include "core/HandlerSupport.h"
#include "core/PrivateWorkbook.h"
#include "core/RightNumbers.h"
#include "core/ScopeExit.h"
#include "core/SpreadsheetReader.h"
#include "core/XlsxApi.h"

#include "SpreadsheetCells.h"

#include <nettle/base64.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <span>
#include <sys/mman.h>
#include <unistd.h>

namespace szk::engine
{
namespace
{
// The size limit applies to the file after decoding, the row limit leaves out a caption row, and
// the last one bounds the finished workbook before it is written out as Base64.
constexpr std::size_t kMaxFileBytes = std::size_t(16) << 20;
constexpr std::size_t kMaxRows = 20000;
constexpr std::size_t kMaxColumns = 256;
// At most this many records are named in one answer row. KnownIndex::Put stores one more per key,
// and Describe takes that extra one as the sign that the list was cut.
constexpr std::size_t kMaxRecordsShown = 10;
constexpr std::size_t kMaxAnswerBytes = std::size_t(256) << 20;

constexpr const char* kMsgNoSheet = "Nie można odczytać analizowanego pliku";
constexpr const char* kMsgNotWritten = "Nie można przygotować arkusza wyniku analizy";

std::string Lower(std::string_view text)
{
    std::string out(text);
    // Only ASCII letters change. Bytes from 0x80 up are parts of UTF-8 letters and must pass
    // through whole, so "Ó" stays "Ó". The unsigned char parameter keeps such bytes from reaching
    // tolower as negative values.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(c < 0x80 ? std::tolower(c) : c); });
    return out;
}

std::string Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

std::string Base64Decode(std::string_view text)
{
    base64_decode_ctx state;
    base64_decode_init(&state);
    // The buffer is sized for the longest possible result and cut to the real length at the end. A
    // character outside the alphabet fails the update, and a text that stops inside a group fails
    // the final step; both end as the same unreadable-file message.
    std::string out(BASE64_DECODE_LENGTH(text.size()), '\0');
    std::size_t length = out.size();
    if (!base64_decode_update(&state, &length, reinterpret_cast<std::uint8_t*>(out.data()), text.size(),
                              text.data()) ||
        !base64_decode_final(&state))
        throw EngineError(kMsgNoSheet);
    out.resize(length);
    return out;
}

std::string Base64Encode(std::string_view bytes)
{
    std::string out(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    base64_encode_raw(out.data(), bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
    return out;
}

// The digits of a telephone number without "00"/"+48" before nine digits;
// empty for a text of fewer than seven digits or holding letters.
std::string PhoneKey(std::string_view text)
{
    // This key is the only form in which numbers are compared, for the sheet and the records
    // alike. "+48 601-202-303", "0048601202303" and "601 202 303" all give "601202303". Spaces and
    // punctuation are dropped, but one ASCII letter makes the whole text no number.
    std::string digits;
    for (char c : text)
    {
        if (c >= '0' && c <= '9')
            digits += c;
        else if (std::isalpha((unsigned char)c))
            return {};
    }
    // The "00" has to go before the country prefix is tested: "0048601202303" has 13 digits and
    // only reaches the 11 that start with "48" after this step. Other country prefixes stay in the
    // key.
    if (digits.starts_with("00"))
        digits.erase(0, 2);
    if (digits.size() == 11 && digits.starts_with("48"))
        digits.erase(0, 2);
    // An empty key means "no number". Callers test for it before storing, so no index ever holds
    // an empty key and looking one up finds nothing.
    return digits.size() >= 7 && digits.size() <= 15 ? digits : std::string();
}

// Gives the address trimmed and in lower case, or an empty text unless an "@" stands between other
// characters and there is no space inside. It is a test of shape, not a full check of the address.
std::string MailKey(std::string_view text)
{
    std::string mail = Lower(Trim(text));
    const auto at = mail.find('@');
    if (at == std::string::npos || at == 0 || at + 1 >= mail.size() || mail.find(' ') != std::string::npos)
        return {};
    return mail;
}

// The sheet: its rows as texts, the first kept apart when it names the columns.
struct Sheet
{
    // Empty when SplitHeader found no caption; the column searches by caption then return -1 and
    // Workbook numbers the columns itself.
    std::vector<std::string> header;
    // A row may hold fewer cells than `columns`, so read it through Cell or check the index first.
    std::vector<std::vector<std::string>> rows;
    std::size_t columns = 0;
};

Sheet ReadSheet(Context& ctx, const Request& req)
{
    const std::string extension = Lower(req.attr("EXT"));
    if (extension != "xls" && extension != "xlsx")
        throw EngineError("Analizowany plik musi być arkuszem (.xls lub .xlsx)");
    const std::string encoded = req.child("DANE").text();
    // The test runs on the encoded length, before anything is decoded. Four characters carry three
    // bytes, and the extra 4096 leave room for line breaks and padding.
    if (encoded.size() > kMaxFileBytes / 3 * 4 + 4096)
        throw EngineError("Analizowany plik jest zbyt duży (limit " + std::to_string(kMaxFileBytes >> 20) +
                          " MB)");
    const std::string bytes = Base64Decode(encoded);
    if (bytes.empty())
        throw EngineError(kMsgNoSheet);
    // The file lives in memory only; the reader opens it by the descriptor's name.
    FileDescriptor file(::memfd_create("szk-analiza", MFD_CLOEXEC));
    if (!file.valid())
        throw EngineError(kMsgNoSheet);
    // One write may take only part of the data, so the loop goes on from where the last one
    // stopped. Zero counts as a failure too, or the loop might never end.
    for (std::size_t at = 0; at < bytes.size();)
    {
        const ssize_t n = ::write(file.get(), bytes.data() + at, bytes.size() - at);
        if (n <= 0)
            throw EngineError(kMsgNoSheet);
        at += std::size_t(n);
    }
    Sheet sheet;
    // Opening the /proc name gives a new open file that starts at offset 0, so the descriptor
    // needs no rewind after the writes. `file` has to stay open until the reading is over.
    ReadSpreadsheet(
        "/proc/self/fd/" + std::to_string(file.get()),
        [&](const SheetShape& shape)
        {
            // The extra row allows for captions: 20001 rows pass here, 20002 do not. The shape
            // counts blank rows as well, though these are dropped later.
            if (shape.rows > kMaxRows + 1 || shape.columns > kMaxColumns)
                throw EngineError("Analizowany arkusz jest zbyt duży (limit " + std::to_string(kMaxRows) +
                                  " wierszy i " + std::to_string(kMaxColumns) + " kolumn)");
            sheet.columns = shape.columns;
        },
        [&](std::span<const std::string_view> cells)
        {
            ctx.checkStop();
            std::vector<std::string> row;
            bool empty = true;
            for (std::string_view cell : cells)
            {
                row.push_back(Trim(cell));
                empty = empty && row.back().empty();
            }
            // Blank rows are left out, so a row's place in the answer can differ from its place in
            // the operator's sheet.
            if (!empty)
                sheet.rows.push_back(std::move(row));
        },
        [&] { ctx.checkStop(); });
    return sheet;
}

// The column whose caption in the first row holds one of the words, -1 when none.
using Words = std::span<const std::string_view>;

// Words are tried in order, each over all columns, so an earlier word beats a column further left.
// With captions "Hotel" and "Telefon", the word "telefon" picks the second column before "tel"
// could match inside "Hotel". The words must be given in lower case, since only the caption is
// lowered.
int CaptionColumn(const std::vector<std::string>& first, Words words, const std::set<int>& taken)
{
    for (std::string_view word : words)
        for (std::size_t c = 0; c < first.size(); ++c)
            if (!taken.contains(int(c)) && Lower(first[c]).find(word) != std::string::npos)
                return int(c);
    return -1;
}

// The first column not taken in which most filled cells read as `looks`.
template <typename Test> int ContentColumn(const Sheet& sheet, Test looks, const std::set<int>& taken)
{
    for (std::size_t c = 0; c < sheet.columns; ++c)
    {
        if (taken.contains(int(c)))
            continue;
        // Blank cells do not count either way. The majority must be strict: 2 of 3 filled cells
        // are enough (4 > 3), 2 of 4 are not (4 > 4 fails). The leftmost column that passes wins.
        std::size_t filled = 0, like = 0;
        for (const auto& row : sheet.rows)
        {
            if (c >= row.size() || row[c].empty())
                continue;
            ++filled;
            if (looks(row[c]))
                ++like;
        }
        if (filled > 0 && like * 2 > filled)
            return int(c);
    }
    return -1;
}

// A day of a call cell: "YYYY-MM-DD", "DD-MM-YYYY", "DD.MM.YYYY" (a time may
// follow) or the sheet's day number; empty when it is none.
std::string CallDay(std::string_view text)
{
    // Ten characters are the length of a full date, so "15.01.2024 10:22" is cut to its day and
    // then written with dashes, leaving one separator for DayToIso to read.
    std::string head(text.substr(0, std::min<std::size_t>(text.size(), 10)));
    std::replace(head.begin(), head.end(), '.', '-');
    std::replace(head.begin(), head.end(), '/', '-');
    if (auto day = DayToIso(head))
        return *day;
    char* end = nullptr;
    const std::string whole(text);
    const double serial = std::strtod(whole.c_str(), &end);
    // The whole cell must be a number. The upper bound keeps telephone numbers, which have at
    // least seven digits, from being read as days, and the negated form of the test also turns
    // away NaN.
    if (end == whole.c_str() || *end != '\0' || !(serial >= 1 && serial < 100000))
        return {};
    // Days since 1899-12-30 as a civil date.
    const long z = long(serial) - 25569 + 719468; // to days since 0000-03-01
    // Counting years from 1 March puts the leap day last, so month lengths follow one formula
    // within each 400-year era of 146097 days. The cast to long has already dropped the time. For
    // "45292.75", z is 739191, era 5, doe 8706, yoe 23, doy 306 and mp 10, which gives 2024-01-01.
    const long era = z / 146097;
    const long doe = z - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    const long d = doy - (153 * mp + 2) / 5 + 1;
    const long m = mp < 10 ? mp + 3 : mp - 9;
    // January and February close a year that began in March, so they belong to the next calendar
    // year: 23 + 5 * 400 + 1 = 2024 in the example above.
    const long y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04ld-%02ld-%02ld", y, m, d);
    return buffer;
}

// The first row names the columns when one of its cells is a known caption.
void SplitHeader(Sheet& sheet, std::initializer_list<Words> captions)
{
    if (sheet.rows.empty())
        return;
    std::set<int> none;
    for (Words words : captions)
        if (CaptionColumn(sheet.rows.front(), words, none) >= 0)
        {
            sheet.header = std::move(sheet.rows.front());
            sheet.rows.erase(sheet.rows.begin());
            return;
        }
}

// Administrators pass, and so does everyone while rights control is off; otherwise the operator
// must hold the given right.
bool MayUse(Context& ctx, std::int64_t right)
{
    const Session& s = ctx.session();
    return IsAdministrator(s) || !RightsControlOn(ctx) || OperatorHasRight(ctx, s.operatorId, right);
}

std::map<std::int64_t, std::string> StatusNames(Context& ctx, const char* group)
{
    std::map<std::int64_t, std::string> names;
    Query q(ctx, "SELECT ID_WLASNE, WARTOSC_TEKST FROM PARAMETR WHERE GRUPA = ?");
    q.bind(1, group);
    while (q.step())
        names[q.integer(0)] = q.text(1);
    return names;
}

std::string NameOf(const std::map<std::int64_t, std::string>& names, std::int64_t code)
{
    const auto it = names.find(code);
    // A code without a name is shown as its number, so an unknown status still appears in the
    // answer.
    return it != names.end() ? it->second : std::to_string(code);
}

// A record in which a number or an address of the sheet is known.
struct Known
{
    std::string where; // "Osoby", "Zapisy WWW", "Kontakty WWW", "Odchodzący"
    std::string name;
    std::string status;
};

// Records by telephone key and by e-mail address, only for the keys asked.
struct KnownIndex
{
    std::map<std::string, std::vector<Known>> byPhone, byMail;

    // Files one record under each asked key that it carries. Keys that the sheet does not hold are
    // passed over, which keeps the index small however many records are read.
    void Add(const std::set<std::string>& phones, const std::set<std::string>& mails, const Known& known,
             std::initializer_list<std::string> phoneTexts, const std::string& mailText)
    {
        std::set<std::string> seen;
        for (const std::string& text : phoneTexts)
        {
            const std::string key = PhoneKey(text);
            // `seen` stops a record from being listed twice under one key when two of its fields
            // hold the same number, for example "601202303" and "+48 601202303".
            if (!key.empty() && phones.contains(key) && seen.insert(key).second)
                Put(byPhone[key], known);
        }
        const std::string mail = MailKey(mailText);
        if (!mail.empty() && mails.contains(mail))
            Put(byMail[mail], known);
    }

    static void Put(std::vector<Known>& list, const Known& known)
    {
        // The comparison is "<=" on purpose: the list may reach eleven entries, one above the
        // number shown, so that Describe can tell ten records from more than ten.
        if (list.size() <= kMaxRecordsShown)
            list.push_back(known);
    }
};

// Reads each source once and compares in memory, because stored numbers must go through PhoneKey
// before they can match. The order of the blocks is the order in which the places appear in the
// answer, and the records first in line fill the capped lists.
KnownIndex FindKnown(Context& ctx, const std::set<std::string>& phones, const std::set<std::string>& mails)
{
    KnownIndex index;
    if (phones.empty() && mails.empty())
        return index;
    {
        // A company's data number is no person's.
        Query q(ctx, "SELECT k.TYP, k.STATUS, o.NAZWISKO, o.IMIE, o.TELEFON, o.TEL_KOM, o.TELEFON3, o.EMAIL "
                     "FROM KLIENT k JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE WHERE k.TYP NOT IN (" +
                         KindSqlList(kCompanyDataKinds) + ") ORDER BY o.NAZWISKO, o.IMIE, k.ID_KLIENT");
        while (q.step())
        {
            ctx.checkStop();
            const std::string kind = ClientKindName(q.integer(0));
            index.Add(phones, mails,
                      {"Osoby", q.text(2) + " " + q.text(3) + (kind.empty() ? "" : " (" + kind + ")"),
                       LearnerStatusName(q.integer(1))},
                      {q.text(4), q.text(5), q.text(6)}, q.text(7));
        }
    }
    // Without the right, the source is skipped silently: the answer gives no hint that it was not
    // searched. The web enquiries and leavers below follow the same rule.
    if (MayUse(ctx, kRightWebEnrolments))
    {
        const auto names = StatusNames(ctx, "ZAPIS_STAT");
        Query q(ctx, "SELECT NAZWISKO, IMIE, TELEFON1, TELEFON2, E_MAIL, STATUS FROM ZAPIS "
                     "ORDER BY NAZWISKO, IMIE, ID_ZAPIS");
        while (q.step())
        {
            ctx.checkStop();
            index.Add(phones, mails, {"Zapisy WWW", q.text(0) + " " + q.text(1), NameOf(names, q.integer(5))},
                      {q.text(2), q.text(3)}, q.text(4));
        }
    }
    if (MayUse(ctx, kRightWebContacts))
    {
        const auto names = StatusNames(ctx, "KONTAKT_STAT");
        Query q(ctx, "SELECT NAZWISKO_IMIE, TELEFON, E_MAIL, STATUS FROM KONTAKT ORDER BY NAZWISKO_IMIE, "
                     "ID_KONTAKT");
        while (q.step())
        {
            ctx.checkStop();
            index.Add(phones, mails, {"Kontakty WWW", q.text(0), NameOf(names, q.integer(3))}, {q.text(1)},
                      q.text(2));
        }
    }
    if (MayUse(ctx, kRightLeavers))
    {
        auto names = StatusNames(ctx, "ODCH_STAT");
        // emplace adds this name only when the parameters have none for code 0, so a configured
        // name takes precedence.
        names.emplace(0, "Oczekuje na kontakt");
        Query q(ctx, "SELECT o.NAZWISKO, o.IMIE, o.TELEFON, o.TEL_KOM, o.TELEFON3, o.EMAIL, d.STATUS "
                     "FROM ODCHODZACY d JOIN KLIENT k ON k.ID_KLIENT = d.ID_KLIENT "
                     "JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE ORDER BY o.NAZWISKO, o.IMIE, d.ID_ODCHODZACY");
        while (q.step())
        {
            ctx.checkStop();
            index.Add(phones, mails, {"Odchodzący", q.text(0) + " " + q.text(1), NameOf(names, q.integer(6))},
                      {q.text(2), q.text(3), q.text(4)}, q.text(5));
        }
    }
    return index;
}

// "Osoby; Zapisy WWW", "Kowalski Jan (Uczeń); ...", "Aktywny; ..." of the records.
struct KnownTexts
{
    std::string where, names, statuses;
};

// Joins the records of several lists into one row's texts; the limit of ten names is shared by all
// the lists together.
KnownTexts Describe(const std::vector<const std::vector<Known>*>& lists)
{
    KnownTexts out;
    std::set<std::string> places;
    std::size_t shown = 0;
    for (const auto* list : lists)
        for (const Known& k : *list)
        {
            // The place is noted before the limit is tested. With ten persons found by number and
            // one web enrolment by address, the enrolment's name is cut but its place is still
            // given.
            if (places.insert(k.where).second)
                out.where += (out.where.empty() ? "" : "; ") + k.where;
            // This is true once, at the eleventh record, which writes the ellipsis. Later records
            // have `shown` above the limit and fall to the next test.
            if (shown++ == kMaxRecordsShown)
            {
                out.names += "; …";
                continue;
            }
            if (shown > kMaxRecordsShown)
                continue;
            out.names += (out.names.empty() ? "" : "; ") + k.name;
            out.statuses += (out.statuses.empty() ? "" : "; ") + k.status;
        }
    return out;
}

// A cell of the sheet written as the sheets' reader gives a number cell
// (shortest form, no leading zero, not an identifier of nine digits or
// more) goes back as that number.
bool SheetNumber(const std::string& text, double& value)
{
    if (text.empty() || text.size() > 32 || szk::SheetKeepsAsText(text))
        return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    // The parse must use up the whole text. "nan" and "inf" are refused here because strtod
    // accepts them and they could print back unchanged.
    if (end != text.c_str() + text.size() || !std::isfinite(value))
        return false;
    char shortest[64];
    // Printing the value back shows whether the number cell would lose anything. "12.5" returns as
    // itself and becomes a number; "007" returns as "7" and "1.50" as "1.5", so both stay text.
    std::snprintf(shortest, sizeof shortest, "%.15g", value);
    return text == shortest;
}

// The workbook of the sheet's columns followed by the analysis columns, as Base64.
Answer Workbook(Context& ctx, const Sheet& sheet, const std::vector<std::string>& added,
                const std::vector<std::vector<std::string>>& addedRows)
{
    std::vector<std::string> captions;
    for (std::size_t c = 0; c < sheet.columns; ++c)
        captions.push_back(c < sheet.header.size() && !sheet.header[c].empty()
                               ? sheet.header[c]
                               : "Kolumna " + std::to_string(c + 1));
    captions.insert(captions.end(), added.begin(), added.end());

    PrivateWorkbook workbook(kMsgNotWritten);
    const XlsxApi& xlsx = workbook.api();
    lxw_workbook* book = workbook.book();
    lxw_worksheet* sheetOut = xlsx.addWorksheet(book, "Analiza");
    lxw_format* bold = xlsx.addFormat(book);
    xlsx.setBold(bold);
    // A day goes out as a day cell in the operator's form of days.
    lxw_format* day = xlsx.addFormat(book);
    xlsx.setNumFormat(day, OperatorWritesDayFirst(ctx) ? "dd-mm-yyyy" : "yyyy-mm-dd");
    std::vector<std::size_t> widths;
    for (std::size_t c = 0; c < captions.size(); ++c)
    {
        xlsx.writeString(sheetOut, 0, lxw_col_t(c), captions[c].c_str(), bold);
        // Widths are counted in bytes, so Polish letters count double. Each column starts at 10 or
        // its caption's length plus 2, and cells can widen it to 60 at most.
        widths.push_back(std::max<std::size_t>(10, captions[c].size() + 2));
    }
    for (std::size_t r = 0; r < sheet.rows.size(); ++r)
    {
        ctx.checkStop();
        std::vector<std::string> cells = sheet.rows[r];
        // Short rows are padded to the full width first; otherwise the analysis cells would slide
        // left under the sheet's own captions.
        cells.resize(sheet.columns);
        cells.insert(cells.end(), addedRows[r].begin(), addedRows[r].end());
        for (std::size_t c = 0; c < cells.size(); ++c)
        {
            if (cells[c].empty())
                continue;
            double number = 0;
            // Days are tried first, in all columns. Numbers are restored only in the sheet's own
            // columns, so an analysis cell such as a status shown by its bare code stays text. Row
            // 0 holds the captions, hence r + 1.
            if (const long serial = szk::SheetDaySerial(cells[c]))
                xlsx.writeNumber(sheetOut, lxw_row_t(r + 1), lxw_col_t(c), double(serial), day);
            else if (c < sheet.columns && SheetNumber(cells[c], number))
                xlsx.writeNumber(sheetOut, lxw_row_t(r + 1), lxw_col_t(c), number, nullptr);
            else
                xlsx.writeString(sheetOut, lxw_row_t(r + 1), lxw_col_t(c), cells[c].c_str(), nullptr);
            widths[c] = std::max(widths[c], std::min<std::size_t>(cells[c].size() + 1, 60));
        }
    }
    for (std::size_t c = 0; c < widths.size(); ++c)
        xlsx.setColumn(sheetOut, lxw_col_t(c), lxw_col_t(c), double(widths[c]), nullptr);
    return Answer::Text(Base64Encode(workbook.Finish(kMaxAnswerBytes)));
}

// A column of -1, meaning not found, and a cell past the end of a short row both read as empty, so
// callers need no check of their own.
std::string Cell(const std::vector<std::string>& row, int column)
{
    return column >= 0 && std::size_t(column) < row.size() ? row[std::size_t(column)] : std::string();
}

bool LooksLikePhone(const std::string& text)
{
    // A date can pass for a number: "2024-01-15" has eight digits and only permitted characters.
    // The CallDay test keeps a date column from being chosen as the telephone column.
    return !PhoneKey(text).empty() && text.find_first_not_of("0123456789 +-()/") == std::string::npos &&
           CallDay(text).empty();
}

bool LooksLikeMail(const std::string& text)
{
    return !MailKey(text).empty();
}

constexpr std::string_view kPhoneWords[] = {"telefon", "tel", "komórk", "gsm"};
constexpr std::string_view kMailWords[] = {"e-mail", "email", "mail"};

Answer AnalizaKontaktow(Context& ctx, const Request& req)
{
    Sheet sheet = ReadSheet(ctx, req);
    SplitHeader(sheet, {kPhoneWords, kMailWords});
    std::set<int> taken;
    int phone = CaptionColumn(sheet.header, kPhoneWords, taken);
    if (phone < 0)
        phone = ContentColumn(sheet, LooksLikePhone, taken);
    // The telephone column is set aside before the search for addresses, so a caption such as
    // "Telefon / e-mail" cannot serve as both.
    if (phone >= 0)
        taken.insert(phone);
    int mail = CaptionColumn(sheet.header, kMailWords, taken);
    if (mail < 0)
        mail = ContentColumn(sheet, LooksLikeMail, taken);
    if (phone < 0 && mail < 0)
        throw EngineError("W arkuszu nie znaleziono kolumny z numerem telefonu ani z adresem e-mail");

    // The keys of the whole sheet are gathered first, so the records are read once for all rows
    // and not once per row.
    std::set<std::string> phones, mails;
    for (const auto& row : sheet.rows)
    {
        if (const std::string key = PhoneKey(Cell(row, phone)); !key.empty())
            phones.insert(key);
        if (const std::string key = MailKey(Cell(row, mail)); !key.empty())
            mails.insert(key);
    }
    const KnownIndex index = FindKnown(ctx, phones, mails);
    // Stands in for a key without records, so that Describe gets a valid list in either case.
    const std::vector<Known> none;
    std::vector<std::vector<std::string>> added;
    for (const auto& row : sheet.rows)
    {
        const std::string phoneKey = PhoneKey(Cell(row, phone));
        const std::string mailKey = MailKey(Cell(row, mail));
        const auto byPhone = index.byPhone.find(phoneKey);
        const auto byMail = index.byMail.find(mailKey);
        const std::vector<Known>& phoneKnown = byPhone != index.byPhone.end() ? byPhone->second : none;
        const std::vector<Known>& mailKnown = byMail != index.byMail.end() ? byMail->second : none;
        const KnownTexts texts = Describe({&phoneKnown, &mailKnown});
        std::string found = "Nie";
        if (!phoneKnown.empty() && !mailKnown.empty())
            found = "Tak (telefon i e-mail)";
        else if (!phoneKnown.empty())
            found = "Tak (telefon)";
        else if (!mailKnown.empty())
            found = "Tak (e-mail)";
        else if (phoneKey.empty() && mailKey.empty())
            found = "Brak poprawnego telefonu i e-maila";
        added.push_back({found, texts.where, texts.names, texts.statuses});
    }
    return Workbook(ctx, sheet, {"Znaleziono", "Gdzie", "Nazwisko i imię", "Status"}, added);
}

constexpr std::string_view kCallNumberWords[] = {"numer", "telefon", "tel", "nr", "odbiorca", "docelowy"};
constexpr std::string_view kCallDayWords[] = {"data",     "dzień",           "godzina",
                                              "początek", "czas połączenia", "termin"};
constexpr std::string_view kCallLengthWords[] = {"trwani", "długość", "sekund"};

Answer AnalizaPolaczenVoip(Context& ctx, const Request& req)
{
    Sheet sheet = ReadSheet(ctx, req);
    SplitHeader(sheet, {kCallNumberWords, kCallDayWords});
    std::set<int> taken;
    // The duration ("czas trwania") is no day: its column is set aside first.
    const int length = CaptionColumn(sheet.header, kCallLengthWords, taken);
    if (length >= 0)
        taken.insert(length);
    int number = CaptionColumn(sheet.header, kCallNumberWords, taken);
    if (number < 0)
        number = ContentColumn(sheet, LooksLikePhone, taken);
    if (number < 0)
        throw EngineError("W arkuszu nie znaleziono kolumny z numerem telefonu");
    taken.insert(number);
    int day = CaptionColumn(sheet.header, kCallDayWords, taken);
    // If no day column is found either, `day` stays -1, every call day reads as empty and calls
    // are accepted from any date.
    if (day < 0)
        day = ContentColumn(
            sheet, [](const std::string& text) { return !CallDay(text).empty(); }, taken);

    std::set<std::string> phones;
    for (const auto& row : sheet.rows)
        if (const std::string key = PhoneKey(Cell(row, number)); !key.empty())
            phones.insert(key);
    const KnownIndex index = FindKnown(ctx, phones, {});

    // The logged calls of those numbers: key -> (time, operator).
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> logged;
    if (!phones.empty())
    {
        // The order by time matters: the loop over the rows below keeps the last match, which is
        // the latest call only because of it.
        Query q(ctx, "SELECT t.NR_TEL, t.DATA_WPISU, coalesce(o.USER_NAME, '') FROM TEL_POLACZENIE t "
                     "LEFT JOIN OPERATOR o ON o.ID_OPERATOR = t.ID_OPERATOR ORDER BY t.DATA_WPISU, "
                     "t.ID_TEL_POLACZENIE");
        while (q.step())
        {
            ctx.checkStop();
            const std::string key = PhoneKey(q.text(0));
            if (!key.empty() && phones.contains(key))
                logged[key].emplace_back(q.text(1), q.text(2));
        }
    }
    const bool dayFirst = OperatorWritesDayFirst(ctx);
    const std::vector<Known> none;
    std::vector<std::vector<std::string>> added;
    for (const auto& row : sheet.rows)
    {
        const std::string key = PhoneKey(Cell(row, number));
        if (key.empty())
        {
            // A row must be added even for an unusable number, or the answers after it would move
            // up against the sheet's rows.
            added.push_back({"Niepoprawny numer telefonu", "", "", "", ""});
            continue;
        }
        const auto known = index.byPhone.find(key);
        const KnownTexts texts = Describe({known != index.byPhone.end() ? &known->second : &none});
        const std::string callDay = CallDay(Cell(row, day));
        std::string when, who;
        if (const auto calls = logged.find(key); calls != logged.end())
            for (const auto& [time, user] : calls->second)
                if (callDay.empty() || time.starts_with(callDay))
                {
                    // The day is rewritten in the operator's form and the rest of the logged text
                    // is kept as it stands. The min keeps substr from throwing when that text is
                    // shorter than ten characters.
                    when = DayText(time.substr(0, 10), dayFirst) +
                           time.substr(std::min<std::size_t>(10, time.size()));
                    who = user;
                }
        added.push_back({texts.where.empty() ? "Nie" : "Tak", texts.where,
                         texts.names + (texts.statuses.empty() ? "" : " [" + texts.statuses + "]"),
                         when.empty() ? "Nie" : "Tak", when.empty() ? "" : when + " " + who});
    }
    return Workbook(ctx, sheet,
                    {"Numer znany", "Gdzie", "Nazwisko i imię [status]", "Zarejestrowane połączenie",
                     "Ostatnie zarejestrowanie"},
                    added);
}

// The right named here admits an operator to the analysis itself; FindKnown still checks the
// rights to web and leaver records separately. The table must stay above kRegistrar, as objects in
// one source file are initialised in the order of their definition.
const Handler kHandlers[] = {
    {"RAPORT", "ANALIZA_KONTAKTOW_EXCEL", &AnalizaKontaktow, kRead | RightOf(kRightContactsSheetAnalysis)},
    {"RAPORT", "ANALIZA_POLACZEN_VOIP", &AnalizaPolaczenVoip, kRead | RightOf(kRightVoipSheetAnalysis)},
};
const Registrar kRegistrar(kHandlers);
} // namespace
} // namespace szk::engine
