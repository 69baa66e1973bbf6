// Scheduling order, pass masks, frame gates, repeats, cancelling and the
// clean-up of calls whose object is gone.
#include <functional>

#include "Runtime/Core/Lifecycle/DelayedCallManager.h"
#include "Runtime/Core/Lifecycle/FrameClock.h"
#include "Runtime/Core/Lifecycle/Tests/LifecycleTestSupport.h"
#include "Runtime/Core/Lifecycle/Testing/ManualFrameClock.h"
#include "Runtime/Core/Memory/MemoryPool.h"
#include "Runtime/Core/Objects/ManagerContext.h"

namespace
{

// User data of the test calls: a label, and what to do when run.
struct Payload
{
    // Added to gRan on each run and compared by SameLabel. Labels need not be unique: the cancel
    // test gives several payloads the label "a".
    std::string label;
    // May be empty, which RunPayload tests first because calling an empty std::function throws.
    std::function<void()> onRun;
    // A counter and not a flag, so that a clean-up run twice shows up as 2.
    int cleanups = 0;
};

// File-wide because the scheduled functions are plain function pointers and can't capture the
// fixture.
std::vector<std::string> gRan;

// Dereferences the user data without a null test, so a call scheduled with null data must be gone
// before a pass would run it.
void RunPayload(Object*, void* userData)
{
    auto* payload = static_cast<Payload*>(userData);
    gRan.push_back(payload->label);
    if (payload->onRun)
        payload->onRun();
}

// Has the effect of RunPayload under another address, so that two calls can differ in their
// function alone.
void OtherRun(Object* object, void* userData) { RunPayload(object, userData); }
void Cleanup(void* userData) { ++static_cast<Payload*>(userData)->cleanups; }
// The two arguments differ in type: callData is the Payload of a scheduled call, matchData the C
// string handed to the cancel or query.
bool SameLabel(void* callData, void* matchData)
{
    return static_cast<Payload*>(callData)->label == static_cast<const char*>(matchData);
}

class DelayedCallTest : public LifecycleTest
{
protected:
    // Puts a fresh manager in the context, since Call schedules through GetDelayedCallManager()
    // while Pass updates the manager member; both have to reach the same object.
    void SetUp() override
    {
        LifecycleTest::SetUp();
        gRan.clear();
        SetFrameClock(&clock);
        manager = Produce<DelayedCallManager>();
        previous = GetManagerPtrFromContext(ManagerContext::kDelayedCallManager);
        SetManagerPtrInContext(ManagerContext::kDelayedCallManager, manager);
        target = MakeGameObject("target");
    }
    void TearDown() override
    {
        // The pending calls' clean-ups touch payloads this fixture owns.
        DestroySingleObject(manager);
        SetManagerPtrInContext(ManagerContext::kDelayedCallManager, previous);
        // The clock is a member of the fixture, so the global pointer to it must be dropped before
        // the fixture dies.
        SetFrameClock(nullptr);
    }

    // Delays count from the clock, which starts at 100.0, so a delay of 1.0f is due at 101.0. A
    // rate of 0 gives a one-shot call, a positive rate repeats at that interval and a negative one
    // repeats in every pass. Without an object the call belongs to target.
    Payload& Call(const char* label, float delay, int mode = kRunFixedOrAfterUpdate, float rate = 0.0f,
                  Object* object = nullptr)
    {
        // Held by unique_ptr so that the user data pointer and the returned reference stay valid
        // when the vector grows, even when a running onRun calls Call.
        payloads.push_back(std::make_unique<Payload>());
        Payload& payload = *payloads.back();
        payload.label = label;
        // The order differs from Call's own parameters: the rate follows the user data and the
        // mode comes last.
        GetDelayedCallManager().CallDelayed(&RunPayload, object != nullptr ? object : target, delay, &payload, rate,
                                            &Cleanup, mode);
        return payload;
    }
    // Clears the record first, so the answer holds only what this one pass ran.
    std::vector<std::string> Pass(int mask)
    {
        gRan.clear();
        manager->Update(mask);
        return gRan;
    }

    // Time 100.0, frame 7. Both stand still until a test assigns them, so successive passes fall
    // in the same frame by default.
    ManualFrameClock clock{100.0, 7};
    DelayedCallManager* manager = nullptr;
    Object* previous = nullptr;
    Ruvov::GameObject* target = nullptr;
    std::vector<std::unique_ptr<Payload>> payloads;
};
} // namespace

// A delay of -1 does not sort ahead of 0: those three calls keep the order in which they were
// scheduled. Only the -10 call, scheduled third, moves to the front.
TEST_F(DelayedCallTest, ZeroAndMinusOneAreDueTogetherAndStartSortsFirst)
{
    Call("zero", 0.0f);
    Call("minusOne", -1.0f);
    Call("start", -10.0f, kRunStartupMode);
    Call("zeroAgain", 0.0f);
    EXPECT_EQ((std::vector<std::string>{"start", "zero", "minusOne", "zeroAgain"}), Pass(kRunAfterUpdate));
    EXPECT_EQ(0, manager->GetCallCount());
}

TEST_F(DelayedCallTest, WaitsForItsDueTime)
{
    Call("later", 1.0f);
    EXPECT_TRUE(Pass(kRunAfterUpdate).empty());
    clock.time = 100.5;
    EXPECT_TRUE(Pass(kRunAfterUpdate).empty());
    clock.time = 101.0;
    EXPECT_EQ((std::vector<std::string>{"later"}), Pass(kRunAfterUpdate));
}

// Engine cleanup frees the static pools the call buckets live in; an engine
// started again in the same process (the benchmark programs run the player
// several times) must schedule into a live pool, not the freed one.
TEST_F(DelayedCallTest, CallsScheduleAfterTheStaticPoolsWereFreed)
{
    // Makes the manager use its pool before the pools are freed; as a one-shot that has run, it
    // leaves no call queued across the cleanup.
    Call("first run", 0.0f);
    EXPECT_EQ((std::vector<std::string>{"first run"}), Pass(kRunAfterUpdate));
    StaticDestroyMemoryPools();
    StaticInitializeMemoryPools();
    // The pool a request finds after the cleanup is a new, empty one.
    MemoryPool* after = GetStaticMemoryPool("mempoolalloc", 64, 32768);
    ASSERT_NE(after, nullptr);
    // Read before anything more is scheduled, because the calls below may fill the pool again.
    EXPECT_EQ(after->GetBubbleCount(), 0u);
    // Delays 0 to 63 keep many calls queued at once, yet only the first is due at 100.0. The other
    // 63 are left to TearDown.
    for (int i = 0; i < 64; ++i)
        Call("second run", float(i));
    EXPECT_EQ((std::vector<std::string>{"second run"}), Pass(kRunAfterUpdate));
}

TEST_F(DelayedCallTest, ModeMustShareABitWithTheMask)
{
    struct Case
    {
        int mode;
        int mask;
        bool runs;
    };
    const Case cases[] = {
        {kRunInFixedStep, kRunInFixedStep, true},     {kRunInFixedStep, kRunAfterUpdate, false},
        {kRunAfterUpdate, kRunAfterUpdate, true},     {kRunAfterUpdate, kRunAtFrameStart, false},
        {kRunAtFrameStart, kRunAtFrameStart, true},   {kRunAtEndOfFrame, kRunAfterUpdate, false},
        {kRunAtEndOfFrame, kRunAtEndOfFrame, true},   {kRunStartupMode, kRunInFixedStep, true},
        {kRunStartupMode, kRunAtEndOfFrame, false},   {kRunFixedOrAfterUpdate, kRunAtFrameStart, false},
    };
    for (const Case& c : cases)
    {
        // Rows that expect no run leave their call queued. Without this, the kRunAfterUpdate call
        // left by the fourth row would run in the sixth row's kRunAfterUpdate pass, which expects
        // nothing.
        manager->ClearAll();
        Call("call", 0.0f, c.mode);
        EXPECT_EQ(c.runs, !Pass(c.mask).empty()) << "mode " << c.mode << " mask " << c.mask;
    }
}

// The end-of-frame call is first in line and already due, so the pass has to step over it and go
// on instead of stopping there.
TEST_F(DelayedCallTest, NonMatchingCallStaysAndDoesNotBlockLaterOnes)
{
    Call("endOfFrame", -2.0f, kRunAtEndOfFrame);
    Call("afterUpdate", 0.0f);
    EXPECT_EQ((std::vector<std::string>{"afterUpdate"}), Pass(kRunAfterUpdate));
    EXPECT_EQ((std::vector<std::string>{"endOfFrame"}), Pass(kRunAtEndOfFrame));
}

TEST_F(DelayedCallTest, CallScheduledDuringAPassWaitsForTheNextOne)
{
    Payload& first = Call("first", 0.0f);
    // With -5 the new call is due at once, so its due time can't hold it back; the pass itself
    // must leave out calls scheduled since it began.
    first.onRun = [this] { Call("fromInside", -5.0f); };
    EXPECT_EQ((std::vector<std::string>{"first"}), Pass(kRunAfterUpdate));
    EXPECT_EQ((std::vector<std::string>{"fromInside"}), Pass(kRunAfterUpdate));
}

// The delay is already over in the first pass. Only the frame number, still 7 as at scheduling,
// holds the call back until it becomes 8.
TEST_F(DelayedCallTest, NextFrameModeSkipsTheRestOfTheFrame)
{
    Call("nextFrame", 0.0f, kWaitForNextFrame);
    EXPECT_TRUE(Pass(kRunAfterUpdate).empty());
    EXPECT_TRUE(Pass(kRunAfterUpdate).empty()); // the after-LateUpdate pass of the same frame
    clock.frame = 8;
    EXPECT_EQ((std::vector<std::string>{"nextFrame"}), Pass(kRunAfterUpdate));
}

TEST_F(DelayedCallTest, GoneObjectRunsOnlyTheCleanupOnce)
{
    Ruvov::GameObject* doomed = MakeGameObject("doomed");
    Payload& payload = Call("doomed", 0.0f, kRunFixedOrAfterUpdate, 0.0f, doomed);
    DestroySingleObject(doomed->GetTransform());
    DestroySingleObject(doomed);
    EXPECT_TRUE(Pass(kRunAfterUpdate).empty());
    EXPECT_EQ(1, payload.cleanups);
    EXPECT_EQ(0, manager->GetCallCount());
    // Would raise the count to 2 if the entry had stayed in the list.
    Pass(kRunAfterUpdate);
    EXPECT_EQ(1, payload.cleanups);
}

TEST_F(DelayedCallTest, CleanupNeedsUserData)
{
    // Static so that the lambdas need no capture and can convert to plain function pointers. The
    // separate assignment resets it when the test is repeated in one process.
    static int cleanups = 0;
    cleanups = 0;
    manager->CallDelayed(&RunPayload, target, 0.0f, nullptr, 0.0f, [](void*) { ++cleanups; }, kRunAfterUpdate);
    manager->CallDelayed(&RunPayload, PPtr<Object>(), 0.0f, nullptr, 0.0f, [](void*) { ++cleanups; }, kRunAfterUpdate);
    // Must come before the pass, in which RunPayload would dereference the first call's null data.
    // The second call has no object, so the pass drops it without running it.
    manager->CancelCallDelayed(target, &RunPayload, nullptr, nullptr);
    manager->Update(kRunAfterUpdate);
    EXPECT_EQ(0, cleanups);
    EXPECT_EQ(0, manager->GetCallCount());
}

TEST_F(DelayedCallTest, OneShotRunsThenCleansUp)
{
    Payload& payload = Call("once", 0.0f);
    // Checked from inside the run: the user data must not be cleaned up while the function still
    // uses it.
    payload.onRun = [&payload] { EXPECT_EQ(0, payload.cleanups); };
    Pass(kRunAfterUpdate);
    EXPECT_EQ(1, payload.cleanups);
    EXPECT_FALSE(manager->HasDelayedCall(target, &RunPayload, nullptr, nullptr));
}

// Runs at 101.0 and 102.0; the second pass at 101.0 finds nothing due. The clean-up waits because
// the call is still queued.
TEST_F(DelayedCallTest, RepeatingCallRunsEveryRateWithoutCleanup)
{
    Payload& payload = Call("tick", 1.0f, kRunAfterUpdate, 1.0f);
    clock.time = 101.0;
    EXPECT_EQ(1u, Pass(kRunAfterUpdate).size());
    EXPECT_TRUE(Pass(kRunAfterUpdate).empty());
    clock.time = 102.0;
    EXPECT_EQ(1u, Pass(kRunAfterUpdate).size());
    EXPECT_EQ(0, payload.cleanups);
    EXPECT_EQ(1, manager->GetCallCount());
}

// At 101.0 the runs due at 100.25, 100.5, 100.75 and 101.0 all happen in one pass, so catchUp
// appears four times. perFrame has the same times, but after its run in frame 8 the next must wait
// for another frame.
TEST_F(DelayedCallTest, ShortRateCatchesUpInOnePassUnlessHeldToOneRunPerFrame)
{
    Call("catchUp", 0.25f, kRunAfterUpdate, 0.25f);
    Call("perFrame", 0.25f, kRunAfterUpdate | kNotBeforeNextFrame, 0.25f);
    clock.time = 101.0;
    clock.frame = 8;
    std::vector<std::string> ran = Pass(kRunAfterUpdate);
    EXPECT_EQ(4, std::count(ran.begin(), ran.end(), "catchUp"));
    EXPECT_EQ(1, std::count(ran.begin(), ran.end(), "perFrame"));
}

// The clock never moves here, yet each pass runs the call exactly once: it neither waits for time
// to advance nor loops within a pass.
TEST_F(DelayedCallTest, NegativeRateIsDueInEveryPass)
{
    Call("poll", 0.0f, kRunAfterUpdate, -1.0f);
    for (int pass = 0; pass < 3; ++pass)
        EXPECT_EQ(1u, Pass(kRunAfterUpdate).size());
}

TEST_F(DelayedCallTest, RepeatCancellingItselfRemovesTheNextRunAndCleansUp)
{
    Payload& payload = Call("self", 0.0f, kRunAfterUpdate, -1.0f);
    // The cast only drops const to fit the void* parameter; SameLabel just reads the string.
    payload.onRun = [this] { manager->CancelCallDelayed(target, &RunPayload, &SameLabel, (void*)"self"); };
    EXPECT_EQ(1u, Pass(kRunAfterUpdate).size());
    EXPECT_EQ(1, payload.cleanups);
    EXPECT_EQ(0, manager->GetCallCount());
}

// The cancelled call is the one the pass would take next, so the pass can't rely on a position it
// noted before running the function.
TEST_F(DelayedCallTest, CancellingTheNextInLineFromAFunction)
{
    Payload& first = Call("first", 0.0f);
    Payload& second = Call("second", 0.0f);
    Call("third", 0.0f);
    first.onRun = [this] { manager->CancelCallDelayed(target, &RunPayload, &SameLabel, (void*)"second"); };
    EXPECT_EQ((std::vector<std::string>{"first", "third"}), Pass(kRunAfterUpdate));
    EXPECT_EQ(1, second.cleanups);
}

TEST_F(DelayedCallTest, ClearAllFromAFunctionEndsThePass)
{
    Payload& first = Call("first", 0.0f);
    Payload& second = Call("second", 0.0f);
    first.onRun = [this] { manager->ClearAll(); };
    EXPECT_EQ((std::vector<std::string>{"first"}), Pass(kRunAfterUpdate));
    EXPECT_EQ(1, second.cleanups);
    EXPECT_EQ(0, manager->GetCallCount());
}

// Each of the other three calls differs from the first in one respect: b in its label, elsewhere
// in its object, otherFunction in its function. The delay of 5 keeps them all pending.
TEST_F(DelayedCallTest, CancelMatchesObjectFunctionAndData)
{
    Ruvov::GameObject* other = MakeGameObject("other");
    Payload& a = Call("a", 5.0f);
    Payload& b = Call("b", 5.0f);
    Payload& elsewhere = Call("a", 5.0f, kRunFixedOrAfterUpdate, 0.0f, other);
    // A local, so its call must leave the manager before the test ends, or the clean-up in
    // TearDown would write to a dead object. CancelCallDelayedEither below takes it out.
    Payload otherFunction;
    otherFunction.label = "a";
    manager->CallDelayed(&OtherRun, target, 5.0f, &otherFunction, 0.0f, &Cleanup, kRunAfterUpdate);

    EXPECT_TRUE(manager->HasDelayedCall(target, &RunPayload, &SameLabel, (void*)"a"));
    EXPECT_FALSE(manager->HasDelayedCall(target, &RunPayload, &SameLabel, (void*)"c"));
    manager->CancelCallDelayed(target, &RunPayload, &SameLabel, (void*)"a");
    EXPECT_EQ(1, a.cleanups);
    EXPECT_EQ(0, b.cleanups);
    EXPECT_EQ(0, elsewhere.cleanups);
    EXPECT_EQ(0, otherFunction.cleanups);
    EXPECT_FALSE(manager->HasDelayedCall(target, &RunPayload, &SameLabel, (void*)"a"));

    // Matches by object and either function, whatever the data: b and otherFunction go, while
    // elsewhere stays because it belongs to other.
    manager->CancelCallDelayedEither(target, &RunPayload, &OtherRun);
    EXPECT_EQ(1, b.cleanups);
    EXPECT_EQ(1, otherFunction.cleanups);
    EXPECT_EQ(1, manager->GetCallCount());
    EXPECT_TRUE(manager->HasDelayedCall(other, &RunPayload, nullptr, nullptr));
}

TEST_F(DelayedCallTest, ClearAllAndDestructionRunEveryCleanupAndNoFunction)
{
    Payload& a = Call("a", 0.0f);
    // Not yet due, repeating and meant for another pass, to show that none of this exempts a call
    // from the clean-up.
    Payload& b = Call("b", 3.0f, kRunAtEndOfFrame, 1.0f);
    manager->ClearAll();
    EXPECT_EQ(1, a.cleanups);
    EXPECT_EQ(1, b.cleanups);
    EXPECT_TRUE(Pass(kRunAfterUpdate | kRunAtEndOfFrame).empty());

    Payload& c = Call("c", 0.0f);
    DestroySingleObject(manager);
    // Keeps TearDown from destroying the same manager again.
    manager = nullptr;
    EXPECT_EQ(1, c.cleanups);
    EXPECT_TRUE(gRan.empty());
}
