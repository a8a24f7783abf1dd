// A learner's number in the pupil register book (KLIENT.INDEKS3), stored as
// the book's symbol, "_" and the number; a text without "_" is a number of
// no book.
#pragma once
#include <string>

namespace szk::engine
{
struct BookNumber
{
    std::string symbol;
    std::string number;
};

BookNumber SplitBookNumber(const std::string& stored);
} // namespace szk::engine
