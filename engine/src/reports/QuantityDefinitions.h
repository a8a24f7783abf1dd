// Quantity-report definitions: parameters of the group DEF_RAP_IL (NAZWA
// "el_listy", the name in WARTOSC_TEKST), each with its data groupings as
// text records of kind 6 (ID_ELEMENT the definition, OPIS the grouping's
// name, TEKST its DEFINICJA). Kept from the dialog of the comparison of
// counts, whose right they need while rights control is on.
#pragma once

#include "core/EngineCore.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace szk::engine
{
inline constexpr const char* kQuantityDefinitionGroup = "DEF_RAP_IL";

bool IsQuantityDefinitionGroup(std::string_view group);
// PARAMETR_NOWY, PARAMETR_EDYTUJ and PARAMETR_USUN/SKASUJ of the group; a
// removed definition takes its groupings with it.
Answer QuantityDefinitionNew(Context& ctx, const Request& req);
Answer QuantityDefinitionEdit(Context& ctx, const Request& req);
Answer QuantityDefinitionRemove(Context& ctx, const Request& req);

// Throws unless the operator may keep definitions.
void RequireQuantityDefinitionRight(Context& ctx);
// Throws unless the id names an active definition.
void RequireQuantityDefinition(Context& ctx, std::int64_t id);
// Throws unless the text is a grouping's DEFINICJA: the element DEFINICJA
// holding only ZAWIERA1..5 and NIE_ZAWIERA1..5, each a text of at most 255
// characters.
void CheckGroupingDefinition(const std::string& text);
} // namespace szk::engine
