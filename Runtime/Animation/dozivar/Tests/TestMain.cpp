// The process memory manager is set up as the engine does at start and torn
// down at the end, so allocations are counted per label.
#include "Runtime/Core/Memory/MemoryManager.h"

#include <gtest/gtest.h>

// Tests fail allocations on purpose; under the sanitizers the system heap
// must answer null for impossible sizes, as it does in normal builds.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }

namespace
{
class DozivarMemoryEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { InitializeMemory(); }
    void TearDown() override { CleanupMemory(); }
};
} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new DozivarMemoryEnvironment);
    return RUN_ALL_TESTS();
}
