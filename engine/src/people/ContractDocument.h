// The printed document of a contract, from its particulars.
#pragma once

#include "core/EngineCore.h"

#include <string>
#include <vector>

namespace szk::engine
{

struct ContractField
{
    std::string name, caption, value;
};

// What a contract document shows; days already in the operator's format.
struct ContractParticulars
{
    std::string title;
    std::string firstName, firstAddress, secondName, secondAddress;
    std::string concluded, place, from, to, description;
    std::vector<ContractField> fields; // in the field template's order
};

// The document as an HTML page: the field template's text filled with the
// particulars, or, when it has none, the particulars laid out.
std::string ContractHtml(Context& ctx, const std::string& templateText, const ContractParticulars& p);

} // namespace szk::engine
