/*
 * Breaks preconditions of the player loop and its hook table on purpose, running each misuse
 * inside BrokenContract and looking for the failed condition in the text it returns. The checks
 * need asserts, so both tests skip without them.
 */
#include "Runtime/Base/Testing/ContractCheck.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerLoopCallbacks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace
{
TEST(PlayerLoopContract, FramesRunAndRenderOnTheMainThreadOnly)
{
    if (!kAssertsEnabled)
        GTEST_SKIP() << kContractsUnchecked;
    std::string loop, render;
    // The join ends the worker before the strings are read, so the two threads never touch them at
    // the same time.
    std::thread([&] {
        loop = BrokenContract([] { PlayerLoop(true, false); });
        render = BrokenContract([] { PlayerRender(false); });
    }).join();
    EXPECT_THAT(loop, ::testing::HasSubstr("CurrentThreadIsMainThread()"));
    EXPECT_THAT(render, ::testing::HasSubstr("CurrentThreadIsMainThread()"));
    EXPECT_FALSE(GetPlayerFrameState().insidePlayerLoop) << "the refused frame never started";
}

TEST(PlayerLoopCallbacksContract, SlotsAreNamedOnlyInsideTheTable)
{
    if (!kAssertsEnabled)
        GTEST_SKIP() << kContractsUnchecked;
    PlayerLoopCallbacks callbacks;
    {
        ContractCheck check;
        // The last valid index must pass; the loop below tries the nearest invalid ones, -1 and
        // kSlotCount.
        EXPECT_STREQ(PlayerLoopCallbacks::SlotName(PlayerLoopCallbacks::kSlotCount - 1), "reserved");
    }
    for (int index : {-1, PlayerLoopCallbacks::kSlotCount})
    {
        SCOPED_TRACE(index);
        EXPECT_THAT(BrokenContract([&] { callbacks.Slot(index); }), ::testing::HasSubstr("index < kSlotCount"));
        EXPECT_THAT(BrokenContract([&] { PlayerLoopCallbacks::SlotName(index); }),
                    ::testing::HasSubstr("index < kSlotCount"));
    }
}
} // namespace
