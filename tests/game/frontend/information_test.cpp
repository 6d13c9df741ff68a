#include <gtest/gtest.h>

#include "game/frontend/information.h"

namespace st::game {
namespace {

TEST(Information, StartsAtOneAndHoldsTheLastNumberSet) {
    // This must be the first use of the class in the program: no other test of this program
    // touches Information.
    EXPECT_EQ(Information::GetSelectedCharacterNo(), 1);
    Information::SetSelectedCharacterNo(3);
    EXPECT_EQ(Information::GetSelectedCharacterNo(), 3);
    EXPECT_EQ(Information::iSelectedCharacterNo, 3);
    Information::SetSelectedCharacterNo(1);
}

}  // namespace
}  // namespace st::game
