#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Player/Testing/PlayerTestClasses.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    RuntimeInitialize();
    GetPlayerStartupHooks().registerClasses = &RegisterPlayerTestClasses;
    return RUN_ALL_TESTS();
}
