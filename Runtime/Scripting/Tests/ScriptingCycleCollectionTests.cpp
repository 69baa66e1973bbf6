/*
 * Tests when garbage cycles are collected, by comparing the number of enrolled objects with a
 * baseline taken in SetUp. A frame end collects only after enough growth and not while another
 * thread is attached, whereas a full collection takes even a few objects.
 */
#include <gtest/gtest.h>
#include <condition_variable>
#include <mutex>
#include <thread>
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Collector.h"
#include "Runtime/Scripting/ScriptingCycleCollection.h"
#include "Runtime/Scripting/ScriptingThreads.h"
#include "Runtime/Scripting/Tests/ScriptingFixture.h"

namespace
{
// Arrays that hold themselves: garbage that only the cycle collector frees.
void MakeSelfHoldingArrays(std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
    {
        auto array = System::ArrayOf<Ref<System::Object>>::New(1);
        // The array's own element keeps its reference count above zero once the local reference is
        // gone.
        array[0] = Ref<System::Object>(array.Get());
    }
}

class ScriptingCycleCollectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LayerFixture::Start();
        // Clears cycles left by earlier tests, so that the baseline does not shrink during this
        // one.
        ScriptingCollectCycles();
        base = ScriptRuntime::EnrolledObjectCount();
    }
    std::size_t base = 0;
};
} // namespace

TEST_F(ScriptingCycleCollectionTest, AFrameEndCollectsOnceTheObjectsHaveGrownEnough)
{
    // One object short of the threshold, so the first frame end must leave them; the single array
    // added next reaches it.
    MakeSelfHoldingArrays(kFrameCollectionGrowth - 1);
    ScriptingCollectCyclesAtFrameEnd();
    EXPECT_EQ(ScriptRuntime::EnrolledObjectCount(), base + kFrameCollectionGrowth - 1);
    MakeSelfHoldingArrays(1);
    ScriptingCollectCyclesAtFrameEnd();
    EXPECT_EQ(ScriptRuntime::EnrolledObjectCount(), base);
}

TEST_F(ScriptingCycleCollectionTest, AFullCollectionFreesAnyGarbage)
{
    MakeSelfHoldingArrays(3);
    auto kept = System::ArrayOf<Ref<System::Object>>::New(1);
    kept[0] = Ref<System::Object>(kept.Get());
    // The fourth array also holds itself, but a local reference still reaches it, so it is not
    // counted as garbage.
    EXPECT_EQ(ScriptingCollectCycles(), 3u);
    EXPECT_EQ(ScriptRuntime::EnrolledObjectCount(), base + 1);
    // Breaks the cycle, so plain reference counting frees the array at the end of the test.
    kept[0] = nullptr;
}

TEST_F(ScriptingCycleCollectionTest, AFrameEndDoesNotWaitForAnAttachedThread)
{
    std::mutex mutex;
    std::condition_variable changed;
    bool attached = false, leave = false;
    std::thread loader([&] {
        ScriptingThreadPtr thread = ScriptingThreadAttach(GetScriptingDomain());
        std::unique_lock lock(mutex);
        attached = true;
        changed.notify_all();
        changed.wait(lock, [&] { return leave; });
        lock.unlock();
        ScriptingThreadDetach(thread);
    });
    {
        std::unique_lock lock(mutex);
        // Without this wait the frame end could run before the loader has attached, and would then
        // collect.
        changed.wait(lock, [&] { return attached; });
    }
    MakeSelfHoldingArrays(kFrameCollectionGrowth);
    ScriptingCollectCyclesAtFrameEnd();  // would wait for the loader if it collected
    EXPECT_EQ(ScriptRuntime::EnrolledObjectCount(), base + kFrameCollectionGrowth);
    {
        std::lock_guard lock(mutex);
        leave = true;
    }
    changed.notify_all();
    loader.join();
    ScriptingCollectCyclesAtFrameEnd();
    EXPECT_EQ(ScriptRuntime::EnrolledObjectCount(), base);
}
