// Employers inside their company transaction (TRANSAKCJA TYP="FIRMA" of a
// client of subtype 1): who may write a company of a subtype, and the
// employer's trades and served directions, one list of each per employer.
#pragma once
#include "core/EngineCore.h"

#include <cstdint>

namespace szk::engine
{
// Company clients (KLIENT.TYP 2) and their subtypes (PODTYP).
inline constexpr std::int64_t kCompanyClientType = 2;
inline constexpr std::int64_t kEmployerSubtype = 1;
inline constexpr std::int64_t kContractorSubtype = 2;

// Throws kMsgNoRight unless the operator may write companies of the
// subtype: employers (1) from their windows, any other as contractors.
void RequireCompanySubtypeRight(Context& ctx, std::int64_t subtype);

// The subtype of the client a company transaction writes: PODTYP of its
// KLIENT_NOWY, or that stored for its KLIENT_EDYTUJ; refused without either.
std::int64_t CompanyTransactionSubtype(Context& ctx, const Request& transaction);

// PARAM_LISTA TYP_AKCJI="ZAPIS" > PARAM_LISTA_NOWA TYP="1" (none stored
// yet) | PARAM_LISTA_EDYTUJ ID_PARAM_LISTA (the employer's own), then
// PARAMETR ID of trades ("OHP_ZAW", "ZAWOD"), each once.
void SaveEmployerTrades(Context& ctx, const Request& list, std::int64_t client);

// FIRMA_KTG_LISTA TYP_AKCJI="ZAPIS" > KTG_LISTA_NOWA TYP="5" (none stored
// yet) | KTG_LISTA_EDYTUJ ID_KTG_LISTA (the employer's own), then
// KATEGORIA ID of elements of the group tree, each once.
void SaveEmployerDirections(Context& ctx, const Request& list, std::int64_t client);
} // namespace szk::engine
