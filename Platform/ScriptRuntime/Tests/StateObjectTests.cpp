/*
 * Checks the lifetime of an object made on demand for each runtime state: one per state, fed by
 * pool workers, and destroyed by the stop only after their queued work is done. StateFedList
 * writes what it sees into statics, which the checks read once the object itself is gone. The
 * sequence runs two states in a child process, and the counts build up across both.
 */
#include "Platform/ScriptRuntime/StateObject.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Platform/ScriptRuntime/RuntimeState.h"
#include "Platform/ScriptRuntime/ThreadPool.h"
#include "Platform/ScriptRuntime/Tests/ExitChecks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{
// A list other threads feed, as the bindings' release lists are.
struct StateFedList
{
    StateFedList() { ++made; }
    ~StateFedList()
    {
        ++destroyed;
        // Starts at -1, so a list destroyed empty can be told from one never destroyed.
        lastSize = int(items.size());
        // Notes whether the state can still be reached at this moment, because a destructor may
        // need it.
        stateAtDestruction = ScriptRuntime::g_RuntimeState.load() != nullptr;
    }
    std::mutex mutex;
    std::vector<int> items;

    static inline int made = 0;
    static inline int destroyed = 0;
    static inline int lastSize = -1;
    static inline bool stateAtDestruction = false;
};

class StateFeeder : public System::Object
{
public:
    void Feed(Ref<System::Object>)
    {
        // Delays the lookup so that the stop has probably begun by then; the state's object must
        // still be there for the worker.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        StateFedList& list = ScriptRuntime::StateObject<StateFedList>();
        // Workers may add at the same time, so the vector is touched only under the list's own
        // lock.
        std::lock_guard lock(list.mutex);
        list.items.push_back(7);
    }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<StateFeeder>& b)
    {
        b.Name("StateObjects", "StateFeeder").Method<&StateFeeder::Feed>("Feed");
    }
};

[[noreturn]] void FeedStopAndFeedAgain()
{
    ExitChecks check;
    ScriptRuntime::Initialize("first run");
    ScriptRuntime::RegisterClass<StateFeeder>(ScriptRuntime::CreateImage("StateObjects.dll"));
    // This reference dies with the first state and must not be used after Cleanup.
    StateFedList& first = ScriptRuntime::StateObject<StateFedList>();
    check(&ScriptRuntime::StateObject<StateFedList>() == &first, "one object per state");
    check(StateFedList::made == 1, "made at the first use only");
    Ref<StateFeeder> feeder = MakeRef<StateFeeder>();
    System::Threading::ThreadPool::QueueUserWorkItem(System::Threading::WaitCallback::New<&StateFeeder::Feed>(feeder));
    // The queued callback is now the only holder of the feeder and has to keep it alive until the
    // item has run.
    feeder = nullptr;

    ScriptRuntime::Cleanup();
    check(StateFedList::destroyed == 1, "the stop destroys the object");
    check(StateFedList::lastSize == 1, "a worker's item queued before the stop lands before the object goes");
    check(StateFedList::stateAtDestruction, "the object goes while the state is still published");

    ScriptRuntime::Initialize("second run");
    // The first use in the new state makes the second object, so made goes from 1 to 2 here and
    // not at Initialize.
    StateFedList& second = ScriptRuntime::StateObject<StateFedList>();
    check(StateFedList::made == 2, "the new state makes a new object");
    check(second.items.empty(), "the new object holds nothing of the last one's");
    ScriptRuntime::Cleanup();
    check(StateFedList::destroyed == 2, "the second stop destroys it too");
    // Cleanup runs before destroyed is read; with no state left it returns 0 and the count stays
    // at 2.
    check(ScriptRuntime::Cleanup() == 0 && StateFedList::destroyed == 2, "a stop with no state destroys nothing");
    check.Exit();
}
} // namespace

// Runs in a process of its own: the other tests share the state it stops.
TEST(StateObjectTest, LivesOneStateAndOutlastsTheWorkersFeedingIt)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Passes only if the child ends with code 0, which it reaches through the Exit call after its
    // last check.
    EXPECT_EXIT(FeedStopAndFeedAgain(), ::testing::ExitedWithCode(0), "");
}
