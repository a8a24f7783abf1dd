// Checks of a save of a direction's or group's data (category space GRUPA):
// the values as the group data dialog checks them, the references they make
// (promotion target, counters, curriculum) and the operator's rights on the
// tree and on single fields. Other spaces are not checked here.
#pragma once
#include "core/EngineCore.h"

#include <cstdint>
#include <string>

namespace szk::engine
{
// The parts of a group SYMBOL "3_R/2": length of study, unit letter (S, R,
// K) and year or semester; "" or "/" is none of them.
struct GroupSymbol
{
    std::int64_t length = 0;
    std::string unit;
    std::int64_t year = 0;
};

// False when the text is not a symbol the dialog makes ("", "/", "/2",
// "3_R/2", "3_/2" is refused by the checks as a length without a unit).
bool ParseGroupSymbol(std::string_view text, GroupSymbol& out);

// The caption of a unit letter of the length of study; any other text as
// it stands.
std::string StudyUnitCaption(std::string_view letter);

// The text a SYMBOL is kept and shown as: "" for one that names no part
// ("/", which the dialog sends when nothing is entered), else the text.
std::string StoredGroupSymbol(std::string_view text);

// Throws EngineError with the dialog's message when the save may not be
// made. id is 0 for a new element under parentId; for an edit the stored
// values stand for the attributes the request leaves out.
void CheckGroupSave(Context& ctx, const Request& req, std::int64_t id, std::int64_t parentId);

// Rights on the tree of directions and groups for a delete or a move.
void CheckGroupTreeRight(Context& ctx, std::int64_t right);

// The promotion rule in its stored form and, when the save sent a SYMBOL,
// the length, unit and year columns from it.
void StoreGroupSymbolParts(Context& ctx, std::int64_t id, bool symbolSent);

// The next free name of the naming scheme A, B, C ... below the parent.
std::string NextSchemeName(Context& ctx, std::int64_t parentId);
} // namespace szk::engine
