/*
 * Ties each function pointer of PgApi to the libpq symbol it stands for. PgLibrary() hands out the
 * struct, and PgStorage reaches the server through its pointers instead of calling libpq's
 * functions directly. The table and the struct's fields have to be kept in step by hand.
 */
#include "core/PgLibrary.h"

namespace szk::engine
{

// A pointer added to PgApi needs its row here as well: the compiler does not notice a missing one,
// and the field would keep its nullptr.
std::vector<LibraryEntryPoint> PgApi::Entries()
{
    // Inside this member function an unqualified PQntuples means the struct's pointer, which hides
    // libpq's function. Swapping the names of two functions with equal signatures, such as
    // PQntuples and PQnfields, would still compile.
    return {
        Entry(PQbackendPID, "PQbackendPID"),
        Entry(PQcancel, "PQcancel"),
        Entry(PQclear, "PQclear"),
        Entry(PQcmdTuples, "PQcmdTuples"),
        Entry(PQconnectdbParams, "PQconnectdbParams"),
        Entry(PQconsumeInput, "PQconsumeInput"),
        Entry(PQdescribePrepared, "PQdescribePrepared"),
        Entry(PQerrorMessage, "PQerrorMessage"),
        Entry(PQexec, "PQexec"),
        Entry(PQenterPipelineMode, "PQenterPipelineMode"),
        Entry(PQexecParams, "PQexecParams"),
        Entry(PQexitPipelineMode, "PQexitPipelineMode"),
        Entry(PQfinish, "PQfinish"),
        Entry(PQfname, "PQfname"),
        Entry(PQfreeCancel, "PQfreeCancel"),
        Entry(PQftype, "PQftype"),
        Entry(PQgetCancel, "PQgetCancel"),
        Entry(PQgetResult, "PQgetResult"),
        Entry(PQgetisnull, "PQgetisnull"),
        Entry(PQgetlength, "PQgetlength"),
        Entry(PQgetvalue, "PQgetvalue"),
        Entry(PQisBusy, "PQisBusy"),
        Entry(PQnfields, "PQnfields"),
        Entry(PQnparams, "PQnparams"),
        Entry(PQntuples, "PQntuples"),
        Entry(PQparamtype, "PQparamtype"),
        Entry(PQpipelineSync, "PQpipelineSync"),
        Entry(PQprepare, "PQprepare"),
        Entry(PQresultErrorField, "PQresultErrorField"),
        Entry(PQresultErrorMessage, "PQresultErrorMessage"),
        Entry(PQresultStatus, "PQresultStatus"),
        Entry(PQsendQuery, "PQsendQuery"),
        Entry(PQsendQueryParams, "PQsendQueryParams"),
        Entry(PQsendQueryPrepared, "PQsendQueryPrepared"),
        Entry(PQsocket, "PQsocket"),
        Entry(PQstatus, "PQstatus"),
        Entry(PQtransactionStatus, "PQtransactionStatus"),
    };
}

} // namespace szk::engine
