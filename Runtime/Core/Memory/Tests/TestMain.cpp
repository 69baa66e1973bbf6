// The process manager is set up as the engine does at start and torn down
// at the end; tests that need a manager of their own make one.
#include "Runtime/Core/Memory/MemoryManager.h"

#include <gtest/gtest.h>

// Tests ask for impossible sizes on purpose; under the sanitizers the system
// heap must answer null for them, as it does in normal builds.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }
extern "C" const char* __tsan_default_options() { return "allocator_may_return_null=1"; }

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
