#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Player/Testing/PlayerTestClasses.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    RuntimeInitialize();
    GetPlayerStartupHooks().registerClasses = &RegisterPlayerTestClasses;
    const int result = RUN_ALL_TESTS();
    // As the shell does: before the program's static objects go.
    RuntimeCleanup();
    return result;
}
