// The component state epoch counts advances made from several threads.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "Runtime/Core/Scene/ComponentStateEpoch.h"

TEST(ComponentStateEpoch, AdvancesFromSeveralThreadsAreAllCounted)
{
    // The loading thread advances the epoch while it reads game objects, at
    // the same time as the main thread changes components.
    constexpr uint32_t kThreads = 4;
    constexpr uint32_t kAdvances = 20000;
    const uint32_t before = GetComponentStateEpoch();
    std::vector<std::thread> threads;
    for (uint32_t t = 0; t < kThreads; ++t)
        threads.emplace_back([] {
            for (uint32_t i = 0; i < kAdvances; ++i)
                AdvanceComponentStateEpoch();
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(GetComponentStateEpoch() - before, kThreads * kAdvances);
}
