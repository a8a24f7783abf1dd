// A learner's number in the pupil register book (KLIENT.INDEKS3), stored as
// the book's symbol, "_" and the number; a text without "_" is a number of
// no book.
#pragma once
#include <cstdint>
#include <string>

namespace szk::engine
{
class Context;

struct BookNumber
{
    std::string symbol;
    std::string number;
};

BookNumber SplitBookNumber(const std::string& stored);

// Refuses a non-empty number that another client (but a company) holds.
void RequireFreeBookNumber(Context& ctx, const std::string& number, std::int64_t client);
} // namespace szk::engine
