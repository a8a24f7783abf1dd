// Bank statements in the MT940 layout: every statement of a text (":20:" to
// ":62F:"/":62M:", with or without the transmission envelope), its entries
// (":61:", amounts with a decimal comma) and their details (":86:" split at
// "~", "<", "^" or "+", or free text). Only credits are given back; each
// statement's opening balance plus its entries must equal its closing one.
#pragma once
#include "core/Money.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace szk::engine
{
// A text that is no sound statement; line is the 1-based line it names.
class Mt940Error : public std::runtime_error
{
public:
    Mt940Error(int line, const std::string& what);
    int line() const { return line_; }

private:
    int line_;
};

struct Mt940Credit
{
    std::string account;   // ":25:"
    std::string statement; // ":28C:"
    std::string day;       // booking day, "YYYY-MM-DD"
    Grosze amount = 0;
    std::string reference; // customer reference and "//" bank reference of ":61:"
    int ordinal = 0;       // place of the entry in its statement, from 1
    std::string title;
    std::string senderName;
    std::string senderAddress;
    int line = 0; // line of its ":61:"

    // What tells one booked entry from every other.
    std::string key() const;
};

// The credits of every statement in the text, in order; Mt940Error when any
// part of the text is malformed or a statement does not balance.
std::vector<Mt940Credit> DecodeMt940(std::string_view text);
} // namespace szk::engine
