// GUS_TERYT: the national territorial register's files (SIMC, TERC, ULIC,
// WMRODZ) taken into TERYT_<register>.
//   <R>_IMPORT_START, <R>_IMPORT (one row), <R>_IMPORT_ZATWIERDZ: rows
//       gathered in TERYT_<R>_NOWE for the operator, replacing the register
//       only when confirmed;
//   <R>_IMPORT_PLIK PLIK: the file read as a stream (parsed on its own
//       thread while the rows already read are stored) and the register
//       replaced in one transaction (a failed or stopped import keeps the
//       old register); answers the number of rows.
// The register's file: <teryt><catalog name="R"><row><col name="FIELD">
// value</col>...</row>...</catalog></teryt>; a row's field is the text of
// its first child whose attribute name is the field's name.
#include "core/FolderFiles.h"
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "core/TextColumns.h"

#include <expat.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace szk::engine
{

namespace
{
namespace SZK_LOCAL
{
struct Register
{
    const char* name;
    std::int64_t right;
    std::vector<const char*> fields;
};

const std::array<Register, 4>& Registers()
{
    static const std::array<Register, 4> registers = {{
        {"SIMC",
         kRightImportSimc,
         {"WOJ", "POW", "GMI", "RODZ_GMI", "RM", "MZ", "NAZWA", "SYM", "SYMPOD", "STAN_NA"}},
        {"TERC", kRightImportTerc, {"WOJ", "POW", "GMI", "RODZ", "NAZWA", "NAZDOD", "STAN_NA"}},
        {"ULIC",
         1483,
         {"WOJ", "POW", "GMI", "RODZ_GMI", "SYM", "SYM_UL", "CECHA", "NAZWA_1", "NAZWA_2", "STAN_NA"}},
        {"WMRODZ", kRightImportWmrodz, {"RM", "NAZWA_RM", "STAN_NA"}},
    }};
    return registers;
}

constexpr const char* kFormat = "Błąd formatu pliku wejściowego. ";
// Bytes of a field the file reader keeps: more than the longest text of a
// column in letters of four bytes, so a longer field is still refused.
constexpr std::size_t kMaxValue = 4 * kMostTypedTextChars + 4;
constexpr int kProgressEvery = 1000;

// The register and the step the action names ("SIMC_IMPORT_START" ...).
const Register& RegisterOf(std::string_view action, std::string_view& step)
{
    for (const Register& r : Registers())
    {
        const std::string head = std::string(r.name) + "_IMPORT";
        if (action.substr(0, head.size()) == head)
        {
            step = action.substr(head.size());
            return r;
        }
    }
    throw EngineError("Nieznany rejestr TERYT");
}

void RequireRight(Context& ctx, const Register& r)
{
    const Session& s = ctx.session();
    if (!IsAdministrator(s) && RightsControlOn(ctx) && !OperatorHasRight(ctx, s.operatorId, r.right))
        throw EngineError(kMsgNoRight);
}

std::string LiveTable(const Register& r)
{
    return "TERYT_" + std::string(r.name);
}

// A row's fields, in the register's order, refused as the engine's text
// bounds say; `row` (from 1) names the file's row.
void RequireFieldsFit(const Register& r, const std::vector<std::string_view>& values, std::int64_t row = 0)
{
    for (std::size_t i = 0; i < r.fields.size(); ++i)
    {
        if (std::string refusal = TextFitRefusal(LiveTable(r), r.fields[i], values[i]); !refusal.empty())
            throw EngineError(row > 0 ? "Wiersz " + std::to_string(row) + ": " + refusal : refusal);
    }
}

std::string Columns(const Register& r)
{
    std::string list;
    for (const char* f : r.fields)
        list += std::string(list.empty() ? "" : ", ") + f;
    return list;
}

std::string Placeholders(std::size_t n, std::size_t first)
{
    std::string list;
    for (std::size_t i = 0; i < n; ++i)
        list += std::string(i ? ", ?" : "?") + std::to_string(first + i);
    return list;
}

// Rows read from the file, handed from the reading thread to the storing
// one: each row's values in field order, the strings' room kept for reuse.
struct Batch
{
    std::vector<std::string> cells;
    std::size_t rows = 0;
};

// Parses a register file on its own thread (expat, large buffers) into
// batches of rows while the caller stores the batches it is handed.
class FileReader
{
public:
    static constexpr std::size_t kBatchRows = 1024;
    static constexpr std::size_t kBatches = 4;

    FileReader(const Register& r, const std::string& path) : reg(r), fields(r.fields.size()), found(fields)
    {
        // A regular file only, opened without waiting (a pipe or a device
        // named instead would hold the engine).
        FileDescriptor input = OpenInputFile(path);
        const int fd = input.valid() ? ::dup(input.get()) : -1;
        file.reset(fd >= 0 ? ::fdopen(fd, "rb") : nullptr);
        if (!file)
        {
            if (fd >= 0)
                ::close(fd);
            throw EngineError("Nie można otworzyć pliku " + path);
        }
        for (Batch& b : batches)
        {
            b.cells.resize(kBatchRows * fields);
            free.push_back(&b);
        }
        thread = std::thread([this] { Run(); });
    }
    ~FileReader()
    {
        {
            std::lock_guard lock(mutex);
            cancelled = true;
        }
        changed.notify_all();
        thread.join();
    }
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    // The next batch of rows, or nullptr after the last; throws what the
    // reading failed with once the rows before it were handed over.
    Batch* Next()
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return !full.empty() || finished; });
        if (full.empty())
        {
            if (error)
                std::rethrow_exception(error);
            return nullptr;
        }
        Batch* b = full.front();
        full.pop_front();
        return b;
    }
    void Done(Batch* b)
    {
        {
            std::lock_guard lock(mutex);
            b->rows = 0;
            free.push_back(b);
        }
        changed.notify_all();
    }

private:
    struct Cancelled
    {
    };

    void Run()
    {
        try
        {
            Parse();
            if (batch && batch->rows > 0)
                Hand();
        }
        catch (const Cancelled&)
        {
        }
        catch (...)
        {
            std::lock_guard lock(mutex);
            error = std::current_exception();
        }
        {
            std::lock_guard lock(mutex);
            finished = true;
        }
        changed.notify_all();
    }

    void Parse()
    {
        std::unique_ptr<std::remove_pointer_t<XML_Parser>, void (*)(XML_Parser)> parser(
            XML_ParserCreate("UTF-8"), &XML_ParserFree);
        current = parser.get();
        XML_SetUserData(parser.get(), this);
        XML_SetElementHandler(parser.get(), &FileReader::Start, &FileReader::End);
        XML_SetCharacterDataHandler(parser.get(), &FileReader::Text);
        constexpr int kBuffer = 1 << 20;
        for (;;)
        {
            void* buffer = XML_GetBuffer(parser.get(), kBuffer);
            if (!buffer)
                throw EngineError(std::string(kFormat) + XML_ErrorString(XML_GetErrorCode(parser.get())));
            const std::size_t n = std::fread(buffer, 1, kBuffer, file.get());
            const bool last = n == 0;
            if (XML_ParseBuffer(parser.get(), static_cast<int>(n), last) == XML_STATUS_ERROR)
            {
                if (thrown)
                    std::rethrow_exception(thrown);
                if (!failure.empty())
                    throw EngineError(failure);
                if (XML_GetErrorCode(parser.get()) == XML_ERROR_NO_ELEMENTS && !rootSeen)
                    throw EngineError(std::string(kFormat) + "Brak gałęzi ROOT");
                throw EngineError(std::string(kFormat) + XML_ErrorString(XML_GetErrorCode(parser.get())) +
                                  " (wiersz " + std::to_string(XML_GetCurrentLineNumber(parser.get())) + ")");
            }
            if (last)
                break;
        }
        if (!catalogSeen)
            throw EngineError(std::string(kFormat) + "Gałąź <teryt> nie posiada gałęzi potomnych");
        if (rows == 0)
            throw EngineError(std::string(kFormat) + "Gałąź <catalog> nie posiada gałęzi potomnych");
    }

    // Nothing is thrown through the parser: an error stops it and is thrown
    // again after it returned.
    static void Start(void* self, const XML_Char* name, const XML_Char** attrs)
    {
        auto* reader = static_cast<FileReader*>(self);
        try
        {
            reader->OnStart(name, attrs);
        }
        catch (...)
        {
            reader->Abort(std::current_exception());
        }
    }
    static void End(void* self, const XML_Char*)
    {
        auto* reader = static_cast<FileReader*>(self);
        try
        {
            reader->OnEnd();
        }
        catch (...)
        {
            reader->Abort(std::current_exception());
        }
    }
    static void Text(void* self, const XML_Char* text, int length)
    {
        auto* reader = static_cast<FileReader*>(self);
        if (reader->value && reader->depth == 4)
        {
            // A field cut at the limit is longer than any bound: refused.
            std::string& value = *reader->value;
            value.append(text, std::min(static_cast<std::size_t>(length), kMaxValue - value.size()));
        }
    }

    void Abort(std::exception_ptr e)
    {
        if (!thrown)
            thrown = e;
        XML_StopParser(current, XML_FALSE);
    }
    void Fail(const std::string& message)
    {
        if (failure.empty())
            failure = std::string(kFormat) + message;
        XML_StopParser(current, XML_FALSE);
    }

    std::string& Cell(std::size_t f) { return batch->cells[batch->rows * fields + f]; }

    void OnStart(const XML_Char* name, const XML_Char** attrs)
    {
        ++depth;
        if (depth == 1)
        {
            rootSeen = true;
            if (std::string_view(name) != "teryt")
                Fail("Brak gałęzi <teryt>");
        }
        else if (depth == 2 && !catalogSeen)
        {
            catalogSeen = true;
            std::string_view catalogName;
            for (int i = 0; attrs[i]; i += 2)
                if (std::string_view(attrs[i]) == "name")
                    catalogName = attrs[i + 1];
            if (std::string_view(name) != "catalog")
                Fail("Brak gałęzi <catalog>");
            else if (catalogName != reg.name)
                Fail(std::string("Gałąź <catalog> nie jest typu <") + reg.name + ">");
        }
        else if (depth == 2)
            skipping = true; // elements after the catalog are passed over
        else if (skipping)
            return;
        else if (depth == 3)
        {
            if (rows == 0 && std::string_view(name) != "row")
                Fail("Brak gałęzi <row>");
            if (!batch)
                Take();
            for (std::size_t f = 0; f < fields; ++f)
            {
                Cell(f).clear();
                found[f] = false;
            }
            next = 0;
        }
        else if (depth == 4)
        {
            value = nullptr;
            for (int i = 0; attrs[i]; i += 2)
            {
                if (std::strcmp(attrs[i], "name") != 0)
                    continue;
                // Fields mostly come in order: the one after the last first.
                for (std::size_t k = 0; k < fields; ++k)
                {
                    const std::size_t f = (next + k) % fields;
                    if (!found[f] && std::strcmp(reg.fields[f], attrs[i + 1]) == 0)
                    {
                        found[f] = true;
                        value = &Cell(f);
                        next = f + 1;
                        break;
                    }
                }
            }
        }
    }

    void OnEnd()
    {
        if (depth == 2)
            skipping = false;
        else if (skipping)
        {
        }
        else if (depth == 4)
            value = nullptr;
        else if (depth == 3)
        {
            ++rows;
            if (++batch->rows == kBatchRows)
                Hand();
        }
        --depth;
    }

    // Waits for a batch to fill; throws Cancelled when the storing ended.
    void Take()
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return !free.empty() || cancelled; });
        if (cancelled)
            throw Cancelled();
        batch = free.front();
        free.pop_front();
    }
    void Hand()
    {
        {
            std::lock_guard lock(mutex);
            full.push_back(batch);
        }
        batch = nullptr;
        changed.notify_all();
    }

    const Register& reg;
    const std::size_t fields;
    std::unique_ptr<FILE, int (*)(FILE*)> file{nullptr, &std::fclose};
    // The reading thread's own.
    std::vector<bool> found;
    Batch* batch = nullptr;
    std::string* value = nullptr;
    std::size_t next = 0;
    int depth = 0;
    bool rootSeen = false;
    bool catalogSeen = false;
    bool skipping = false;
    std::int64_t rows = 0;
    std::string failure;
    std::exception_ptr thrown;
    XML_Parser current = nullptr;
    // Shared, under the mutex.
    std::array<Batch, kBatches> batches;
    std::deque<Batch*> free;
    std::deque<Batch*> full;
    bool cancelled = false;
    bool finished = false;
    std::exception_ptr error;
    std::mutex mutex;
    std::condition_variable changed;
    std::thread thread;
};

// Stores a register file's rows in the live table, several rows a statement.
std::int64_t StoreFile(Context& ctx, const Register& r, const std::string& path)
{
    constexpr std::size_t kRowsPerInsert = 64;
    const std::size_t fields = r.fields.size();
    const std::string head = "INSERT INTO TERYT_" + std::string(r.name) + " (" + Columns(r) + ") VALUES ";
    std::string many = head;
    for (std::size_t i = 0; i < kRowsPerInsert; ++i)
        many += std::string(i ? ", (" : "(") + Placeholders(fields, 1 + i * fields) + ")";
    Query insertMany(ctx, many);
    Query insertOne(ctx, head + "(" + Placeholders(fields, 1) + ")");

    // A field no longer in bytes than its column's bound fits: only longer
    // ones are counted in letters.
    std::vector<std::size_t> most;
    for (const char* f : r.fields)
        most.push_back(MostTextChars(LiveTable(r), f));

    FileReader reader(r, path);
    std::int64_t rows = 0;
    while (Batch* b = reader.Next())
    {
        if (rows == 0)
        {
            Query clear(ctx, "DELETE FROM " + LiveTable(r));
            clear.exec();
        }
        for (std::size_t row = 0; row < b->rows; ++row)
        {
            const std::string* cells = &b->cells[row * fields];
            bool longer = false;
            for (std::size_t i = 0; i < fields; ++i)
                longer = longer || (most[i] != 0 && cells[i].size() > most[i]);
            if (longer)
                RequireFieldsFit(r, std::vector<std::string_view>(cells, cells + fields),
                                 rows + static_cast<std::int64_t>(row) + 1);
        }
        std::size_t row = 0;
        for (; row + kRowsPerInsert <= b->rows; row += kRowsPerInsert)
        {
            insertMany.statement().reset();
            for (std::size_t i = 0; i < kRowsPerInsert * fields; ++i)
                insertMany.statement().bindTextView(static_cast<int>(i + 1), b->cells[row * fields + i]);
            insertMany.exec();
        }
        for (; row < b->rows; ++row)
        {
            insertOne.statement().reset();
            for (std::size_t i = 0; i < fields; ++i)
                insertOne.statement().bindTextView(static_cast<int>(i + 1), b->cells[row * fields + i]);
            insertOne.exec();
        }
        const std::int64_t before = rows;
        rows += static_cast<std::int64_t>(b->rows);
        reader.Done(b);
        if (rows / kProgressEvery != before / kProgressEvery)
        {
            ctx.checkStop();
            ctx.progress("Ilość wczytanych rekordów: " +
                         std::to_string(rows / kProgressEvery * kProgressEvery));
        }
    }
    return rows;
}
} // namespace SZK_LOCAL

Answer GusTeryt(Context& ctx, const Request& req)
{
    const std::string action = req.action();
    std::string_view step;
    const SZK_LOCAL::Register& r = SZK_LOCAL::RegisterOf(action, step);
    SZK_LOCAL::RequireRight(ctx, r);
    const std::string live = SZK_LOCAL::LiveTable(r);
    const std::string staged = live + "_NOWE";
    const std::int64_t self = ctx.session().operatorId;
    const std::string columns = SZK_LOCAL::Columns(r);
    if (step == "_START")
    {
        Query clear(ctx, "DELETE FROM " + staged + " WHERE ID_OPERATOR = ?");
        clear.bind(1, self).exec();
        return Answer::Ok();
    }
    if (step.empty())
    {
        std::vector<std::string> values;
        for (const char* f : r.fields)
            values.push_back(req.attr(f));
        SZK_LOCAL::RequireFieldsFit(r, std::vector<std::string_view>(values.begin(), values.end()));
        Query add(ctx, "INSERT INTO " + staged + " (ID_OPERATOR, " + columns + ") VALUES (?1, " +
                           SZK_LOCAL::Placeholders(r.fields.size(), 2) + ")");
        add.bind(1, self);
        for (std::size_t i = 0; i < r.fields.size(); ++i)
            add.bind(static_cast<int>(i + 2), values[i]);
        add.exec();
        return Answer::Ok();
    }
    if (step == "_ZATWIERDZ")
    {
        Query count(ctx, "SELECT count(*) FROM " + staged + " WHERE ID_OPERATOR = ?");
        count.bind(1, self).step();
        if (count.integer(0) == 0)
            throw EngineError("Brak wczytanych rekordów importu");
        Query clear(ctx, "DELETE FROM " + live);
        clear.exec();
        Query move(ctx, "INSERT INTO " + live + " (" + columns + ") SELECT " + columns + " FROM " + staged +
                            " WHERE ID_OPERATOR = ? ORDER BY ID_" + staged);
        move.bind(1, self).exec();
        Query done(ctx, "DELETE FROM " + staged + " WHERE ID_OPERATOR = ?");
        done.bind(1, self).exec();
        return Answer::Ok();
    }
    if (step == "_PLIK")
    {
        const std::string path = req.attr("PLIK");
        if (path.empty())
            throw EngineError("Nie podano pliku");
        Transaction tx(ctx);
        const std::int64_t rows = SZK_LOCAL::StoreFile(ctx, r, path);
        tx.commit();
        return Answer::Id(rows);
    }
    throw EngineError("Nieznana operacja GUS_TERYT");
}

const Handler kHandlers[] = {
    {"GUS_TERYT", nullptr, &GusTeryt,
     kWrite |
         ReadsInsideWrite(RightOf(kRightImportSimc, kRightImportTerc, kRightImportUlic, kRightImportWmrodz))},
};

const Registrar kRegistrar(kHandlers);

} // namespace

} // namespace szk::engine
