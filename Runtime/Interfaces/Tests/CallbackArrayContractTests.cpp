/*
 * Checks that Get accepts the first and last slot and breaks its assertion one step outside either
 * end.
 */
#include "Runtime/Base/Testing/ContractCheck.h"
#include "Runtime/Interfaces/GlobalCallbacks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
void CallbackArrayContractProbe() {}

TEST(CallbackArrayContract, SlotsAreReadOnlyInsideTheArray)
{
    // Without assertions, the out-of-range calls below would read outside the array instead of
    // being reported.
    if (!kAssertsEnabled)
        GTEST_SKIP() << kContractsUnchecked;
    CallbackArray callbacks;
    callbacks.Register(&CallbackArrayContractProbe);
    {
        ContractCheck check;
        EXPECT_EQ(callbacks.Get(0), &CallbackArrayContractProbe);
        EXPECT_EQ(callbacks.Get(CallbackArray::kSlotCount - 1), nullptr);
    }
    for (int slot : {-1, CallbackArray::kSlotCount})
        EXPECT_THAT(BrokenContract([&] { callbacks.Get(slot); }), ::testing::HasSubstr("slot < kSlotCount")) << slot;
}
} // namespace
