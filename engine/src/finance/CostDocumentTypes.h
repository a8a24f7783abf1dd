// Cost-document types (parameters of the group DOK_KOSZT, each naming its
// type group of DOK_KOSZT_GR in WARTOSC_INT) and the types a rights profile
// may use (its parameter list of kind 7).
#pragma once

#include "core/EngineCore.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace szk::engine
{

inline constexpr const char* kCostTypeGroup = "DOK_KOSZT";
inline constexpr const char* kCostTypeGroupGroup = "DOK_KOSZT_GR";
// A rights profile's parameter list of its allowed cost-document types.
inline constexpr std::int64_t kCostTypeProfileListKind = 7;
// "Ustawienia" of the cost-document register: types, groups, profile types.
inline constexpr std::int64_t kRightCostTypeSettings = 1709;

// DOK_KOSZT or DOK_KOSZT_GR.
bool IsCostTypeParameterGroup(std::string_view group);

// Throws kMsgNoRight unless the logged-in operator may change the type
// settings (right 1709 under rights control).
void RequireCostTypeSettingsRight(Context& ctx);

// Whether the operator may use the cost-document type: it must be an active
// DOK_KOSZT type; an administrator and an operator without a rights profile
// may use every one, an operator with a profile only those of the profile's
// list of kind 7 (none when the profile has no list).
bool CostDocumentTypeAllowed(Context& ctx, std::int64_t operatorId, std::int64_t typeId);

// The operator's allowed types, in the types' own order.
std::vector<std::int64_t> AllowedCostDocumentTypes(Context& ctx, std::int64_t operatorId);

// PARAMETR_NOWY, PARAMETR_EDYTUJ and PARAMETR_USUN of the two groups: the
// settings right, the entry kept in its group, a new entry placed last.
Answer CostTypeParameterNew(Context& ctx, const Request& req);
Answer CostTypeParameterEdit(Context& ctx, const Request& req);
Answer CostTypeParameterRemove(Context& ctx, const Request& req);

// PARAM_LISTA ZAPIS: a head of a list of kind 7 (new, kept or edited) needs
// a rights profile as its owner (the settings right is that of its kind).
void CheckCostTypeProfileListHead(Context& ctx, const Request& head);
// A member of a list of kind 7 must be a cost-document type.
void CheckCostTypeProfileListMember(Context& ctx, std::int64_t list, std::string_view memberGroup);

} // namespace szk::engine
