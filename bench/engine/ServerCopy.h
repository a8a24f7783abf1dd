// The server benchmarks' bare reads and the copy of a generated file
// database's rows onto a new server database.
#pragma once

#include "ServerBench.h"

#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <vector>

namespace bench
{

// Moves rows from a SQLite file to a PostgreSQL table over one libpq connection, with two small
// helpers for reading single values and single columns back. CopyTable asks both databases for
// their columns, keeps the shared ones, streams the rows past the server's highest key through
// COPY, and then moves the key's sequence on. The helpers report no errors: a failed query gives
// an empty string or an empty list, while CopyTable ends the process when its SELECT or the COPY
// fails.
inline std::string Scalar(PGconn* db, const std::string& sql)
{
    PGresult* r = PQexec(db, sql.c_str());
    std::string v = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0 ? PQgetvalue(r, 0, 0) : "";
    PQclear(r);
    return v;
}

inline std::vector<std::string> Column(PGconn* db, const std::string& sql)
{
    std::vector<std::string> out;
    PGresult* r = PQexec(db, sql.c_str());
    for (int i = 0; i < PQntuples(r); ++i)
        out.emplace_back(PQgetvalue(r, i, 0));
    PQclear(r);
    return out;
}

// COPY's text form of a value.
inline void AppendCopyValue(std::string& line, const unsigned char* v)
{
    if (!v)
    {
        // COPY reads \N as NULL, while an empty string adds nothing at all, so the two stay apart.
        line += "\\N";
        return;
    }
    for (; *v; ++v)
    {
        switch (*v)
        {
        // Doubling the backslash keeps a value that really holds \N from being read as NULL. Tab
        // and newline are escaped because they part columns and rows.
        case '\\':
            line += "\\\\";
            break;
        case '\t':
            line += "\\t";
            break;
        case '\n':
            line += "\\n";
            break;
        case '\r':
            line += "\\r";
            break;
        default:
            line += static_cast<char>(*v);
        }
    }
}

// The generated rows of one table (those after the ones the server's new
// database has) with the columns both sides have, sent by COPY; the table's
// key made to go on after them. The rows copied.
inline long CopyTable(sqlite3* from, PGconn* to, const std::string& table, const std::string& key)
{
    // The names are compared in upper case, so table has to be passed in upper case too.
    std::vector<std::string> server =
        Column(to, "SELECT upper(column_name) FROM information_schema.columns WHERE table_schema = "
                   "current_schema() AND upper(table_name) = '" +
                       table + "' ORDER BY ordinal_position");
    std::vector<std::string> columns;
    sqlite3_stmt* info = nullptr;
    sqlite3_prepare_v2(from, ("PRAGMA table_info(" + table + ")").c_str(), -1, &info, nullptr);
    while (sqlite3_step(info) == SQLITE_ROW)
    {
        std::string name = reinterpret_cast<const char*>(sqlite3_column_text(info, 1));
        std::transform(name.begin(), name.end(), name.begin(), ::toupper);
        if (std::find(server.begin(), server.end(), name) != server.end())
            columns.push_back(name);
    }
    sqlite3_finalize(info);
    std::string list;
    // The same list serves the SELECT and the COPY, so values and columns keep one order even
    // where the two tables differ.
    for (const std::string& c : columns)
        list += (list.empty() ? "" : ", ") + c;
    // An empty table gives 0. If the server already holds keys up to 1, copying starts at 2 and
    // the existing row is not sent twice.
    const std::string present = Scalar(to, "SELECT coalesce(max(" + key + "), 0) FROM " + table);
    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(from,
                           ("SELECT " + list + " FROM " + table + " WHERE " + key + " > " + present).c_str(),
                           -1, &rows, nullptr) != SQLITE_OK)
    {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(from));
        std::exit(1);
    }
    // From here the connection is in copy mode until PQputCopyEnd. A refused COPY shows up at the
    // result check further down.
    PQclear(PQexec(to, ("COPY " + table + " (" + list + ") FROM STDIN").c_str()));
    std::string buffer;
    long copied = 0;
    while (sqlite3_step(rows) == SQLITE_ROW)
    {
        for (int c = 0; c < static_cast<int>(columns.size()); ++c)
        {
            if (c)
                buffer += '\t';
            // The type is asked before the text, as SQLite leaves it undefined once a value has
            // been converted.
            AppendCopyValue(
                buffer, sqlite3_column_type(rows, c) == SQLITE_NULL ? nullptr : sqlite3_column_text(rows, c));
        }
        buffer += '\n';
        ++copied;
        // Data goes out in pieces of a little over 1 MiB, cut between rows, so memory does not
        // grow with the table.
        if (buffer.size() > (1 << 20))
        {
            PQputCopyData(to, buffer.data(), static_cast<int>(buffer.size()));
            buffer.clear();
        }
    }
    sqlite3_finalize(rows);
    PQputCopyData(to, buffer.data(), static_cast<int>(buffer.size()));
    PQputCopyEnd(to, nullptr);
    PGresult* r = PQgetResult(to);
    if (PQresultStatus(r) != PGRES_COMMAND_OK)
    {
        std::fprintf(stderr, "COPY %s: %s", table.c_str(), PQerrorMessage(to));
        std::exit(1);
    }
    PQclear(r);
    // libpq reports the end of a command with a null result; reading up to it frees the connection
    // for the next statement.
    while ((r = PQgetResult(to)))
        PQclear(r);
    // COPY wrote the keys itself and did not advance the sequence. With a highest key of 300000
    // the next insert now gets 300001 instead of a number in use.
    Exec(to, "SELECT setval(pg_get_serial_sequence(lower('" + table + "'), lower('" + key +
                 "')), (SELECT max(" + key + ") FROM " + table + "))");
    return copied;
}

} // namespace bench
