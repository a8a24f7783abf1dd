// What the server benchmarks share: the throwaway server named by
// SZK_PG_HOST, SZK_PG_PORT and SZK_PG_USER (scripts/pg-server.sh start), a
// fresh database on it, and bare libpq statements.
#pragma once

#include "EngineApi.h"

#include <libpq-fe.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace bench
{

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

inline std::string Env(const char* name)
{
    const char* v = std::getenv(name);
    return v ? v : "";
}

inline PGconn* Connect(const std::string& database)
{
    std::string info = "host='" + Env("SZK_PG_HOST") + "' port='" + Env("SZK_PG_PORT") + "' user='" +
                       Env("SZK_PG_USER") + "' dbname='" + database + "'";
    PGconn* c = PQconnectdb(info.c_str());
    if (PQstatus(c) != CONNECTION_OK)
    {
        std::fprintf(stderr, "%s", PQerrorMessage(c));
        std::exit(1);
    }
    PQclear(PQexec(c, "SET client_min_messages = warning"));
    return c;
}

inline void Exec(PGconn* c, const std::string& sql)
{
    PGresult* r = PQexec(c, sql.c_str());
    ExecStatusType st = PQresultStatus(r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
    {
        std::fprintf(stderr, "%s\n%s", sql.c_str(), PQerrorMessage(c));
        std::exit(1);
    }
    PQclear(r);
}

inline void Check(const char* answer)
{
    if (!std::strstr(answer, "<STATUS>OK</STATUS>"))
    {
        std::fprintf(stderr, "%.300s\n", answer);
        std::exit(1);
    }
}

// The opening attributes of a server database.
inline std::string Where(const std::string& database)
{
    return "PLIK_BAZY=\"" + database + "\" SERWER=\"" + Env("SZK_PG_HOST") + "\" PORT=\"" +
           Env("SZK_PG_PORT") + "\" SERWER_USER=\"" + Env("SZK_PG_USER") + "\"";
}

// A fresh database with the engine's schema and the administrator "admin"
// (password "x"); the engine is left closed.
inline void CreateDatabase(const std::string& database)
{
    if (Env("SZK_PG_HOST").empty())
    {
        std::fprintf(stderr, "no server: eval \"$(scripts/pg-server.sh start)\" first\n");
        std::exit(2);
    }
    PGconn* admin = Connect("postgres");
    Exec(admin, "DROP DATABASE IF EXISTS " + database + " WITH (FORCE)");
    Exec(admin, "CREATE DATABASE " + database);
    PQfinish(admin);
    Check(Akcja(("<BAZA_UTWORZ " + Where(database) + " ADMIN_USER=\"admin\" ADMIN_HASLO=\"" +
                 std::string(Md5Digest("x")) + "\"/>")
                    .c_str()));
    Check(Akcja("<BAZA_ZAMKNIJ/>"));
}

inline void DropDatabase(const std::string& database)
{
    PGconn* admin = Connect("postgres");
    Exec(admin, "DROP DATABASE IF EXISTS " + database + " WITH (FORCE)");
    PQfinish(admin);
}

} // namespace bench
