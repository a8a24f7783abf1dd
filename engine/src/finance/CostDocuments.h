// Cost documents (operations of kind DOK_KOSZT) as other handlers reach
// them: the filter of the register's list with the reader's rights applied,
// the read check of one document and its scans (text records of kind 5).
#pragma once

#include "core/EngineCore.h"
#include "finance/CostDocumentRights.h"

#include <cstdint>
#include <string>

namespace szk::engine
{

// The condition over the operations aliased `o` that the register's list
// (and its report) answer for the request: kind DOK_KOSZT; ZAKRES_DAT_OD/DO
// on the operation date, or on the entry date with TRYB="1"; ID_KATEGORIA
// or LISTA_KATEGORII (ids, "-1" none), narrowed to the cities the operator
// serves; ID_PARAMETR or LISTA_PARAMETROW (ids, "" all), narrowed to the
// types allowed to the operator; ID_OPERATOR, forced to the operator himself
// without right 1710; deleted documents only with STORNO="-1", which needs
// right 1714. Throws EngineError on a malformed list, date or a refused right.
SqlFragment CostDocumentFilter(Context& ctx, const Request& req);
// The ORDER BY list (without the keywords) of KOLEJNOSC over `o`: "DATA"
// (the default), "DATA_WPISU", "KWOTA", "DOKUMENT", "DOKUMENT_DATA";
// anything else is refused.
std::string CostDocumentOrder(const Request& req);

// The stored facts of a cost document; throws kMsgNotFound when the id names
// no cost document.
costdocs::CostDocumentState CostDocumentFacts(Context& ctx, std::int64_t operation);
// Throws unless the logged-in operator may read the document: his own, or
// any with right 1710, in a city he serves.
void RequireCostDocumentRead(Context& ctx, std::int64_t operation);

// TEKST LISTA of kind 5: the document's scans (ID_TEKST, TYP_INT, TEKST in
// base64, ZMIANA_NR), after the read check.
Answer CostDocumentImageList(Context& ctx, std::int64_t operation);

} // namespace szk::engine
