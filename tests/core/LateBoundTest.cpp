// The one way of late binding across the folder layers.
#include "core/LateBound.h"
#include <gtest/gtest.h>
#include <string>

using namespace szk;

TEST(LateBound, CallsWhatTheHigherLayerSetAndNamesAnUnsetSlot)
{
    LateBound<int(int, const std::string&)> slot("TestSlot");
    EXPECT_FALSE(slot.IsSet());
    EXPECT_FALSE(slot);
    try
    {
        slot(1, "a");
        FAIL() << "an unset slot was called";
    }
    catch (const std::logic_error& error)
    {
        EXPECT_NE(std::string(error.what()).find("TestSlot"), std::string::npos) << error.what();
    }

    slot.Set([](int number, const std::string& text) { return number + static_cast<int>(text.size()); });
    ASSERT_TRUE(slot.IsSet());
    EXPECT_EQ(4, slot(1, "abc"));

    // A saved function goes back in; an empty one empties the slot.
    const auto saved = slot.Get();
    slot.Set(nullptr);
    EXPECT_FALSE(slot.IsSet());
    slot.Set(saved);
    EXPECT_EQ(2, slot(2, ""));
}
