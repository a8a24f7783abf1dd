// Runs this test program again as a child that ends the way the program does
// (the toolkit's clean-up, then the static destructors), with a temporary
// folder of its own, and reports how it ended and what it left there.
#pragma once
#include <string>
#include <vector>

namespace szk::test
{
// Set in the child's environment; a test run only as the child checks it.
constexpr const char* FullExitVariable = "SZK_TEST_FULL_EXIT";

struct FullExitResult
{
    bool exited = false;                 // ended by exit, not by a signal
    int code = -1;                       // its exit code, or the signal's number
    std::vector<std::string> leftBehind; // the program's folders left in its temporary folder
};

// The child runs the tests the gtest filter names.
FullExitResult RunFullExitChild(const std::string& filter);
} // namespace szk::test
