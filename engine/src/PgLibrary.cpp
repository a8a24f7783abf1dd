/*
 * Loads the PostgreSQL client library at run time and hands out its functions as a table of
 * pointers. The first call of PgLibrary fills the table through LoadPgLibrary, and later calls
 * return the same one. Calls to libpq go through the members of PgApi, so the program needs no
 * link-time reference to these functions.
 */
#include "PgLibrary.h"

#include "LibraryLoader.h"

namespace szk::engine
{

namespace
{

PgApi LoadPgLibrary()
{
    PgApi api;
    // Each entry pairs a member of api with the exported name to look up. The name is a plain
    // string the compiler cannot check against the member, so both must be changed together; a
    // further libpq function needs its member in PgApi and a line here.
    OpenLibrary("libpq.so.5", "klienta serwera PostgreSQL",
                {
                    Entry(api.PQbackendPID, "PQbackendPID"),
                    Entry(api.PQcancel, "PQcancel"),
                    Entry(api.PQclear, "PQclear"),
                    Entry(api.PQcmdTuples, "PQcmdTuples"),
                    Entry(api.PQconnectdbParams, "PQconnectdbParams"),
                    Entry(api.PQconsumeInput, "PQconsumeInput"),
                    Entry(api.PQdescribePrepared, "PQdescribePrepared"),
                    Entry(api.PQerrorMessage, "PQerrorMessage"),
                    Entry(api.PQexec, "PQexec"),
                    Entry(api.PQexecParams, "PQexecParams"),
                    Entry(api.PQfinish, "PQfinish"),
                    Entry(api.PQfname, "PQfname"),
                    Entry(api.PQfreeCancel, "PQfreeCancel"),
                    Entry(api.PQftype, "PQftype"),
                    Entry(api.PQgetCancel, "PQgetCancel"),
                    Entry(api.PQgetResult, "PQgetResult"),
                    Entry(api.PQgetisnull, "PQgetisnull"),
                    Entry(api.PQgetlength, "PQgetlength"),
                    Entry(api.PQgetvalue, "PQgetvalue"),
                    Entry(api.PQisBusy, "PQisBusy"),
                    Entry(api.PQnfields, "PQnfields"),
                    Entry(api.PQnparams, "PQnparams"),
                    Entry(api.PQntuples, "PQntuples"),
                    Entry(api.PQparamtype, "PQparamtype"),
                    Entry(api.PQprepare, "PQprepare"),
                    Entry(api.PQresultErrorField, "PQresultErrorField"),
                    Entry(api.PQresultErrorMessage, "PQresultErrorMessage"),
                    Entry(api.PQresultStatus, "PQresultStatus"),
                    Entry(api.PQsendQuery, "PQsendQuery"),
                    Entry(api.PQsendQueryPrepared, "PQsendQueryPrepared"),
                    Entry(api.PQsocket, "PQsocket"),
                    Entry(api.PQstatus, "PQstatus"),
                    Entry(api.PQtransactionStatus, "PQtransactionStatus"),
                });
    return api;
}

} // namespace

// The reference stays valid until the program's static objects are destroyed. Threads that arrive
// during the first load wait for it, as initialisation of a local static is serialised.
const PgApi& PgLibrary()
{
    // Opened once; after a failure the next use tries again.
    static const PgApi api = LoadPgLibrary();
    return api;
}

} // namespace szk::engine
