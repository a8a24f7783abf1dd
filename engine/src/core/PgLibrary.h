// The PostgreSQL client library, opened when a server database is first
// used: it and the many libraries it needs stay out of every other start.
#pragma once

#include "core/LibraryLoader.h"

#include <libpq-fe.h>

namespace szk::engine
{

// The fields bear the functions' own names, so a call reads as with a linked library:
// PgLibrary().PQexec(conn, sql).
struct PgApi
{
    // This name stays the same over many libpq releases, so it does not by itself promise the
    // pipeline functions below.
    static constexpr const char* kFile = "libpq.so.5";
    static constexpr const char* kDescription = "klienta serwera PostgreSQL";
    std::vector<LibraryEntryPoint> Entries();

    // decltype does not evaluate its operand, so the header gives the exact signature without a
    // link-time reference to libpq. The leading :: is needed because the field itself has the same
    // name.
    decltype(&::PQbackendPID) PQbackendPID = nullptr;
    decltype(&::PQcancel) PQcancel = nullptr;
    // Does nothing on a null result, which ResultHolder and PgStatement rely on when they clear
    // without a test.
    decltype(&::PQclear) PQclear = nullptr;
    decltype(&::PQcmdTuples) PQcmdTuples = nullptr;
    decltype(&::PQconnectdbParams) PQconnectdbParams = nullptr;
    decltype(&::PQconsumeInput) PQconsumeInput = nullptr;
    decltype(&::PQdescribePrepared) PQdescribePrepared = nullptr;
    decltype(&::PQerrorMessage) PQerrorMessage = nullptr;
    decltype(&::PQexec) PQexec = nullptr;
    decltype(&::PQenterPipelineMode) PQenterPipelineMode = nullptr;
    decltype(&::PQexecParams) PQexecParams = nullptr;
    decltype(&::PQexitPipelineMode) PQexitPipelineMode = nullptr;
    decltype(&::PQfinish) PQfinish = nullptr;
    decltype(&::PQfname) PQfname = nullptr;
    decltype(&::PQfreeCancel) PQfreeCancel = nullptr;
    decltype(&::PQftype) PQftype = nullptr;
    decltype(&::PQgetCancel) PQgetCancel = nullptr;
    // Null marks the end of a command's results; PgStorage::awaitResult reads until then, also
    // between the commands of a pipeline.
    decltype(&::PQgetResult) PQgetResult = nullptr;
    decltype(&::PQgetisnull) PQgetisnull = nullptr;
    decltype(&::PQgetlength) PQgetlength = nullptr;
    decltype(&::PQgetvalue) PQgetvalue = nullptr;
    decltype(&::PQisBusy) PQisBusy = nullptr;
    decltype(&::PQnfields) PQnfields = nullptr;
    decltype(&::PQnparams) PQnparams = nullptr;
    decltype(&::PQntuples) PQntuples = nullptr;
    decltype(&::PQparamtype) PQparamtype = nullptr;
    decltype(&::PQpipelineSync) PQpipelineSync = nullptr;
    decltype(&::PQprepare) PQprepare = nullptr;
    decltype(&::PQresultErrorField) PQresultErrorField = nullptr;
    decltype(&::PQresultErrorMessage) PQresultErrorMessage = nullptr;
    // Answers PGRES_FATAL_ERROR for a null result, so a lost reply takes the same path as a failed
    // statement.
    decltype(&::PQresultStatus) PQresultStatus = nullptr;
    decltype(&::PQsendQuery) PQsendQuery = nullptr;
    decltype(&::PQsendQueryParams) PQsendQueryParams = nullptr;
    decltype(&::PQsendQueryPrepared) PQsendQueryPrepared = nullptr;
    decltype(&::PQsocket) PQsocket = nullptr;
    decltype(&::PQstatus) PQstatus = nullptr;
    decltype(&::PQtransactionStatus) PQtransactionStatus = nullptr;
};

// The library's entry points; throws EngineError when it cannot be opened.
inline const PgApi& PgLibrary()
{
    // PgStorage's constructor comes here before it connects, so a library that cannot be opened is
    // reported there.
    return LibraryApi<PgApi>();
}

} // namespace szk::engine
