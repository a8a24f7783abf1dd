// GUS_TERYT: the national territorial register's files (SIMC, TERC, ULIC,
// WMRODZ) taken into TERYT_<register>.
//   <R>_IMPORT_START, <R>_IMPORT (one row), <R>_IMPORT_ZATWIERDZ: rows
//       gathered in TERYT_<R>_NOWE for the operator, replacing the register
//       only when confirmed;
//   <R>_IMPORT_PLIK PLIK: the file read as a stream and the register
//       replaced in one transaction (a failed or stopped import keeps the
//       old register); answers the number of rows.
// The register's file: <teryt><catalog name="R"><row><col name="FIELD">
// value</col>...</row>...</catalog></teryt>; a row's field is the text of
// its first child whose attribute name is the field's name.
#include "HandlerSupport.h"
#include "RightNumbers.h"

#include <expat.h>

#include <array>
#include <cstdio>
#include <exception>
#include <memory>

namespace szk::engine
{

namespace
{
namespace SZK_LOCAL
{
// One register: name builds the table names, and the order of fields fixes the order of columns,
// placeholders and bound values alike.
struct Register
{
    const char* name;
    std::int64_t right;
    std::vector<const char*> fields;
};

// The static array lives as long as the program, so the references that RegisterOf returns and
// FileReader keeps stay valid.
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
constexpr std::size_t kMaxValue = 4096;
constexpr int kProgressEvery = 1000;

// The register and the step the action names ("SIMC_IMPORT_START" ...).
const Register& RegisterOf(std::string_view action, std::string_view& step)
{
    // "SIMC_IMPORT_PLIK" matches the head "SIMC_IMPORT" and leaves the step "_PLIK"; plain
    // "SIMC_IMPORT" leaves an empty step, the staging of one row. The step is a view into the
    // action's text, so the caller must keep that text alive.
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
    // The right is looked up only for an operator who is no administrator, and only while rights
    // control is on.
    if (!IsAdministrator(s) && RightsControlOn(ctx) && !OperatorHasRight(ctx, s.operatorId, r.right))
        throw EngineError(kMsgNoRight);
}

// The names come from the static register table, not from the request, so they can be joined into
// SQL.
std::string Columns(const Register& r)
{
    std::string list;
    for (const char* f : r.fields)
        list += std::string(list.empty() ? "" : ", ") + f;
    return list;
}

// Numbered from first so that other parameters can precede them: Placeholders(3, 2) gives "?2, ?3,
// ?4" and leaves ?1 free.
std::string Placeholders(std::size_t n, std::size_t first)
{
    std::string list;
    for (std::size_t i = 0; i < n; ++i)
        list += std::string(i ? ", ?" : "?") + std::to_string(first + i);
    return list;
}

// Streams a register file into the live table.
class FileReader
{
public:
    FileReader(Context& ctx, const Register& r)
        : ctx(ctx), reg(r), values(r.fields.size()), found(r.fields.size()),
          insert(ctx, "INSERT INTO TERYT_" + std::string(r.name) + " (" + Columns(r) + ") VALUES (" +
                          Placeholders(r.fields.size(), 1) + ")")
    {
    }

    // Meant for one call per reader, because depth, rows and the seen flags are not reset. It
    // changes the live table while still parsing, so the caller must hold a transaction open.
    std::int64_t Read(const std::string& path)
    {
        std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
        if (!file)
            throw EngineError("Nie można otworzyć pliku " + path);
        std::unique_ptr<std::remove_pointer_t<XML_Parser>, void (*)(XML_Parser)> parser(
            XML_ParserCreate("UTF-8"), &XML_ParserFree);
        // The callbacks stop the parser through this plain pointer; the unique_ptr owns it, so it
        // is valid only while Read runs.
        current = parser.get();
        XML_SetUserData(parser.get(), this);
        XML_SetElementHandler(parser.get(), &FileReader::Start, &FileReader::End);
        XML_SetCharacterDataHandler(parser.get(), &FileReader::Text);
        char buffer[64 * 1024];
        for (;;)
        {
            const std::size_t n = std::fread(buffer, 1, sizeof buffer, file.get());
            // A short read marks the end. A file of exactly 65536 bytes fills the buffer once, and
            // the next read of 0 bytes then gives the parser its final call.
            const bool last = n < sizeof buffer;
            if (XML_Parse(parser.get(), buffer, static_cast<int>(n), last) == XML_STATUS_ERROR)
            {
                // A stop made by a callback also comes back as a parse error, so the stored
                // exception and then the stored message are tried before the parser's own error
                // text.
                if (error)
                    std::rethrow_exception(error);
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
        // Reached by a well-formed file with an empty root, such as <teryt/>.
        if (!catalogSeen)
            throw EngineError(std::string(kFormat) + "Gałąź <teryt> nie posiada gałęzi potomnych");
        // With no row stored the old register has not been deleted either, since StoreRow clears
        // it at the first row.
        if (rows == 0)
            throw EngineError(std::string(kFormat) + "Gałąź <catalog> nie posiada gałęzi potomnych");
        return rows;
    }

private:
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

    // Keeps the first exception, as callbacks can still arrive after the stop. XML_FALSE makes the
    // stop final, so XML_Parse reports an error and Read rethrows.
    void Abort(std::exception_ptr e)
    {
        if (!error)
            error = e;
        XML_StopParser(current, XML_FALSE);
    }
    static void Text(void* self, const XML_Char* text, int length)
    {
        auto* reader = static_cast<FileReader*>(self);
        // Only text directly inside a recognised column counts; text of elements nested deeper, or
        // between columns, is dropped.
        if (reader->field >= 0 && reader->depth == 4 && !reader->skipping)
        {
            std::string& value = reader->values[static_cast<std::size_t>(reader->field)];
            // The parser may deliver one value in several pieces, hence appending instead of
            // assigning.
            if (value.size() + static_cast<std::size_t>(length) <= kMaxValue)
                value.append(text, static_cast<std::size_t>(length));
        }
    }

    // The counterpart of Abort for format errors: it returns to the callback, the first message
    // wins, and Read throws it.
    void Fail(const std::string& message)
    {
        if (failure.empty())
            failure = std::string(kFormat) + message;
        XML_StopParser(current, XML_FALSE);
    }

    // The depth tells the element's role: 1 the root, 2 the catalog, 3 a row, 4 a column. It grows
    // before any early return, because OnEnd lowers it for skipped elements too.
    void OnStart(const XML_Char* name, const XML_Char** attrs)
    {
        ++depth;
        const std::string_view element(name);
        if (depth == 1)
        {
            rootSeen = true;
            if (element != "teryt")
                Fail("Brak gałęzi <teryt>");
        }
        else if (depth == 2 && !catalogSeen)
        {
            // Set before the checks, so that a later element at this depth falls into the skipping
            // branch.
            catalogSeen = true;
            std::string_view catalogName;
            for (int i = 0; attrs[i]; i += 2)
                if (std::string_view(attrs[i]) == "name")
                    catalogName = attrs[i + 1];
            if (element != "catalog")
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
            if (rows == 0 && element != "row")
                Fail("Brak gałęzi <row>");
            // Cleared for each row, so a column that is absent is stored as empty text and not as
            // the previous row's value.
            for (std::size_t i = 0; i < values.size(); ++i)
            {
                values[i].clear();
                found[i] = false;
            }
        }
        else if (depth == 4)
        {
            // Stays -1 for an unknown or repeated column, so Text ignores its content.
            field = -1;
            for (int i = 0; attrs[i]; i += 2)
            {
                if (std::string_view(attrs[i]) != "name")
                    continue;
                for (std::size_t f = 0; f < reg.fields.size(); ++f)
                    if (!found[f] && reg.fields[f] == std::string_view(attrs[i + 1]))
                    {
                        found[f] = true;
                        field = static_cast<int>(f);
                    }
            }
        }
    }

    void OnEnd()
    {
        // Tested before skipping, because the end of the skipped element itself must switch
        // skipping off. The depth is lowered last, so each branch sees the value OnStart saw for
        // the same element.
        if (depth == 2)
            skipping = false;
        else if (skipping)
        {
        }
        else if (depth == 4)
            field = -1;
        else if (depth == 3)
            StoreRow();
        --depth;
    }

    void StoreRow()
    {
        // The old register is deleted only once a first complete row is at hand.
        if (rows == 0)
        {
            Query clear(ctx, "DELETE FROM TERYT_" + std::string(reg.name));
            clear.exec();
        }
        // One prepared insert serves all rows and has to be reset before new values are bound.
        insert.statement().reset();
        for (std::size_t i = 0; i < values.size(); ++i)
            insert.bind(static_cast<int>(i + 1), values[i]);
        insert.exec();
        ++rows;
        // An exception from checkStop is caught in End and handed to Abort, which ends the import.
        if (rows % kProgressEvery == 0)
        {
            ctx.checkStop();
            ctx.progress("Ilość wczytanych rekordów: " + std::to_string(rows));
        }
    }

    Context& ctx;
    const Register& reg;
    std::vector<std::string> values;
    std::vector<bool> found;
    Query insert;
    int depth = 0;
    // Index into reg.fields and values of the column being read, -1 when there is none.
    int field = -1;
    bool rootSeen = false;
    bool catalogSeen = false;
    bool skipping = false;
    std::int64_t rows = 0;
    std::string failure;
    std::exception_ptr error;

public:
    XML_Parser current = nullptr;
};
} // namespace SZK_LOCAL

Answer GusTeryt(Context& ctx, const Request& req)
{
    const std::string action = req.action();
    std::string_view step;
    const SZK_LOCAL::Register& r = SZK_LOCAL::RegisterOf(action, step);
    SZK_LOCAL::RequireRight(ctx, r);
    const std::string live = "TERYT_" + std::string(r.name);
    const std::string staged = live + "_NOWE";
    // Staged rows are kept per operator, so two operators can gather rows without touching each
    // other's.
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
        // ?1 is the operator and the fields follow from ?2; the ten fields of ULIC take ?2 to ?11.
        Query add(ctx, "INSERT INTO " + staged + " (ID_OPERATOR, " + columns + ") VALUES (?1, " +
                           SZK_LOCAL::Placeholders(r.fields.size(), 2) + ")");
        add.bind(1, self);
        for (std::size_t i = 0; i < r.fields.size(); ++i)
            add.bind(static_cast<int>(i + 2), req.attr(r.fields[i]));
        add.exec();
        return Answer::Ok();
    }
    if (step == "_ZATWIERDZ")
    {
        Query count(ctx, "SELECT count(*) FROM " + staged + " WHERE ID_OPERATOR = ?");
        count.bind(1, self).step();
        // Checked before the live table is emptied, so confirming with nothing staged leaves the
        // register as it was.
        if (count.integer(0) == 0)
            throw EngineError("Brak wczytanych rekordów importu");
        Query clear(ctx, "DELETE FROM " + live);
        clear.exec();
        // Ordering by the staging table's own id, such as ID_TERYT_SIMC_NOWE, copies the rows in
        // that order.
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
        // Opened before the reader deletes anything; an exception from Read skips the commit.
        Transaction tx(ctx);
        SZK_LOCAL::FileReader reader(ctx, r);
        const std::int64_t rows = reader.Read(path);
        tx.commit();
        // The id of the answer carries the number of rows.
        return Answer::Id(rows);
    }
    throw EngineError("Nieznana operacja GUS_TERYT");
}

// No action is named here, as GusTeryt itself splits it into register and step.
const Handler kHandlers[] = {
    {"GUS_TERYT", nullptr, &GusTeryt, kWrite},
};

const Registrar kRegistrar(kHandlers);

} // namespace

} // namespace szk::engine
