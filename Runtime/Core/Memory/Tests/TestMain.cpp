// The process manager is set up as the engine does at start and torn down
// at the end; tests that need a manager of their own make one.
#include "Runtime/Core/Memory/MemoryManager.h"

#include <gtest/gtest.h>

namespace
{
class MemoryEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { InitializeMemory(); }
    void TearDown() override { CleanupMemory(); }
};
} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new MemoryEnvironment);
    return RUN_ALL_TESTS();
}
