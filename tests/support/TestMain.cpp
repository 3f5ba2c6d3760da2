// The test programs' entry: every folder's types are registered first, as in the game.
#include <gtest/gtest.h>

#include "app/AllTypes.h"

int main(int argc, char** argv) {
    RegisterAllTypes();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
