// The bare side of a command: the reads the engine ran for it, caught with
// their values by SQLite's statement trace (installed on every connection
// the process opens, before the engine opens its database), prepared once
// on the engine's own connection and run there through the C API, every
// value of every row read and copied out; with the statements of the read's transaction
// (its BEGIN, the data version it checks the rights under, its COMMIT)
// where asked.
#pragma once

#include <cstdio>
#include <cstring>
#include <functional>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace szk::bench
{

class CaughtStatements
{
public:
    CaughtStatements() = default;
    CaughtStatements(const CaughtStatements&) = delete;
    CaughtStatements& operator=(const CaughtStatements&) = delete;
    ~CaughtStatements() { Clear(); }

    // Before the engine opens its database.
    static void Install() { sqlite3_auto_extension(reinterpret_cast<void (*)()>(&OnOpen)); }

    // Runs the command under the trace and prepares the reads (SELECT,
    // WITH) it ran, and the statements of its transaction; false when it
    // failed or ran no read.
    bool Catch(const std::function<bool()>& command)
    {
        Clear();
        Caught().clear();
        Catching() = true;
        const bool ran = command();
        Catching() = false;
        for (const auto& [db, sql] : Caught())
        {
            const bool read =
                std::strncmp(sql.c_str(), "SELECT", 6) == 0 || std::strncmp(sql.c_str(), "WITH", 4) == 0;
            const bool bracket = sql == "BEGIN" || sql == "COMMIT" || sql == "PRAGMA data_version";
            if (!read && !bracket)
                continue;
            sqlite3_stmt* s = nullptr;
            if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
            {
                std::fprintf(stderr, "%s: %s\n", sqlite3_errmsg(db), sql.c_str());
                return false;
            }
            statements.push_back(s);
            brackets.push_back(bracket);
            reads += read;
        }
        return ran && reads > 0;
    }

    // Rows of the reads (and with its transaction, of its statements too),
    // every value read in its own type and copied out of the statement, as
    // a client that keeps the rows it read does (into one buffer, kept for
    // the next call).
    long Run(std::size_t& bytes, bool withTransaction = false)
    {
        long rows = 0;
        std::string& out = Out();
        out.clear();
        for (std::size_t k = 0; k < statements.size(); ++k)
        {
            if (brackets[k] && !withTransaction)
                continue;
            sqlite3_stmt* s = statements[k];
            const int n = sqlite3_column_count(s);
            while (sqlite3_step(s) == SQLITE_ROW)
            {
                ++rows;
                for (int i = 0; i < n; ++i)
                    CopyValue(s, i, out);
            }
            sqlite3_reset(s);
        }
        bytes += out.size();
        return rows;
    }

    // The value of column i copied to the end of out: a number's bytes, a
    // text's bytes.
    static void CopyValue(sqlite3_stmt* s, int i, std::string& out)
    {
        switch (sqlite3_column_type(s, i))
        {
        case SQLITE_INTEGER:
        {
            const sqlite3_int64 v = sqlite3_column_int64(s, i);
            out.append(reinterpret_cast<const char*>(&v), sizeof v);
            break;
        }
        case SQLITE_FLOAT:
        {
            const double v = sqlite3_column_double(s, i);
            out.append(reinterpret_cast<const char*>(&v), sizeof v);
            break;
        }
        case SQLITE_NULL:
            break;
        default:
        {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
            out.append(text, static_cast<std::size_t>(sqlite3_column_bytes(s, i)));
        }
        }
    }
    // The buffer the bare side copies its rows into.
    static std::string& Out()
    {
        static std::string out;
        return out;
    }

    std::size_t Count() const { return reads; }

private:
    void Clear()
    {
        for (sqlite3_stmt* s : statements)
            sqlite3_finalize(s);
        statements.clear();
        brackets.clear();
        reads = 0;
    }

    static bool& Catching()
    {
        static bool catching = false;
        return catching;
    }
    static std::vector<std::pair<sqlite3*, std::string>>& Caught()
    {
        static std::vector<std::pair<sqlite3*, std::string>> caught;
        return caught;
    }
    static int Trace(unsigned type, void*, void* statement, void*)
    {
        if (type != SQLITE_TRACE_STMT || !Catching())
            return 0;
        auto* s = static_cast<sqlite3_stmt*>(statement);
        char* expanded = sqlite3_expanded_sql(s);
        if (expanded)
            Caught().emplace_back(sqlite3_db_handle(s), expanded);
        sqlite3_free(expanded);
        return 0;
    }
    static int OnOpen(sqlite3* db, const char**, const sqlite3_api_routines*)
    {
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &Trace, nullptr);
        return SQLITE_OK;
    }

    std::vector<sqlite3_stmt*> statements;
    std::vector<bool> brackets; // a statement of the transaction, not a read
    std::size_t reads = 0;
};

} // namespace szk::bench
