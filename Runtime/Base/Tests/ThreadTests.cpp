/*
 * Runs real threads through their life cycle of start, quit request, join and restart, and checks
 * the arithmetic behind priorities and sleeps on its own. Small entry functions serve as thread
 * bodies: some return at once, others loop until asked to quit. Scheduler calls and lifecycle
 * callbacks are replaced through a hooks scope, so priority changes can be observed without
 * touching the system's scheduler. Captured log text, including line numbers, is compared exactly
 * in the failure tests, so moving the reporting code changes the expected strings.
 */
#include "Runtime/Base/Testing/BaseHooksScope.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Base/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>

namespace
{
TEST(Thread, PriorityTargets)
{
    struct Case
    {
        int priority;
        int expected;
    };
    // Policy range [-10, 30], default priority 20.
    const Case cases[] = {{4, 30}, {2, 20}, {1, 5}, {0, -10}, {3, -10}, {7, -10}, {-1, -10}};
    // Priority 4 takes the maximum and 2 the default. Priority 1 takes the midpoint between
    // minimum and default, -10 + (20 - -10) / 2 = 5. The other values in the table, those outside
    // 0 to 4 included, fall to the minimum.
    for (const Case& c : cases)
        EXPECT_EQ(ThreadPriorityTarget(c.priority, -10, 30, 20), c.expected) << c.priority;
    // Halfway rounds towards zero: -3 + (0 - -3) / 2 = -2.
    EXPECT_EQ(ThreadPriorityTarget(1, -3, 3, 0), -2);
}

TEST(Thread, SleepDurations)
{
    struct Case
    {
        double seconds;
        long whole;
        long nanoseconds;
    };
    // The whole seconds are rounded down, so the nanoseconds stay non-negative: -0.5 becomes -1
    // second plus 500000000 nanoseconds.
    const Case cases[] = {
        {0.0015, 0, 1500000}, {2.0, 2, 0}, {0.0, 0, 0}, {1.25, 1, 250000000}, {-0.5, -1, 500000000},
    };
    for (const Case& c : cases)
    {
        SleepDuration d = SleepDurationFromSeconds(c.seconds);
        EXPECT_EQ(d.seconds, c.whole) << c.seconds;
        EXPECT_EQ(d.nanoseconds, c.nanoseconds) << c.seconds;
    }
}

TEST(Thread, NegativeAndInvalidSleepsReturnAtOnce)
{
    auto start = std::chrono::steady_clock::now();
    Thread::Sleep(-3.0);
    Thread::Sleep(-1e300);
    // Zero divided by zero is NaN, which compares false with everything and so slips through a
    // plain test for negative values.
    Thread::Sleep(0.0 / 0.0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    start = std::chrono::steady_clock::now();
    Thread::Sleep(0.02);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(19));
}

// Expects its own Thread object as data and ends only once a quit is signalled; joining it without
// that request would block for ever.
void* WaitForQuit(void* data)
{
    Thread* self = static_cast<Thread*>(data);
    while (!self->IsQuitSignaled())
        Thread::Sleep(0.001);
    return nullptr;
}

void* ReturnAtOnce(void* data)
{
    static_cast<std::atomic<int>*>(data)->fetch_add(1);
    return nullptr;
}

TEST(Thread, RunAndWaitForExitSignalsQuit)
{
    Thread thread;
    thread.Run(WaitForQuit, &thread);
    EXPECT_TRUE(thread.IsRunning());
    thread.WaitForExit(true);
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_TRUE(thread.IsQuitSignaled());
    // A new run clears the earlier request.
    thread.Run(WaitForQuit, &thread);
    EXPECT_FALSE(thread.IsQuitSignaled());
    // The body ends only on a quit request, so this call also shows that WaitForExit asks for one
    // by default.
    thread.WaitForExit();
}

TEST(Thread, ThreadThatEndedByItselfIsReaped)
{
    std::atomic<int> runs{0};
    Thread thread;
    thread.Run(ReturnAtOnce, &runs, 256 * 1024);
    // Waits without joining, so that the thread is known to have ended before WaitForExit sees it.
    while (thread.IsRunning())
        Thread::Sleep(0.001);
    LogCapture capture;
    thread.WaitForExit(true);
    EXPECT_EQ(runs.load(), 1);
    // No request is recorded, although one was asked for, because the thread was already finished.
    EXPECT_FALSE(thread.IsQuitSignaled());
    EXPECT_EQ(capture.Text(), "");
}

TEST(Thread, WaitForExitOnAThreadThatNeverRan)
{
    LogCapture capture;
    Thread thread;
    thread.WaitForExit(true);
    EXPECT_FALSE(thread.IsQuitSignaled());
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(capture.Text(), "");
}

int gHookInits = 0;
int gHookCleanups = 0;
void CountInit() { ++gHookInits; }
void CountCleanup() { ++gHookCleanups; }

TEST(Thread, LifecycleHooksRunOnTheNewThread)
{
    gHookInits = gHookCleanups = 0;
    {
        BaseHooksScope scope;
        scope.Hooks().threadLifecycle = {CountInit, CountCleanup};
        std::atomic<int> runs{0};
        Thread thread;
        thread.Run(ReturnAtOnce, &runs);
        // The join makes the hooks' plain int increments visible to the checks below, and it
        // happens while the hooks are still installed.
        thread.WaitForExit();
    }
    EXPECT_EQ(gHookInits, 1);
    EXPECT_EQ(gHookCleanups, 1);
}

Thread* gSelfJoiner = nullptr;
void* JoinSelf(void*)
{
    gSelfJoiner->WaitForExit(false);
    return nullptr;
}

TEST(Thread, JoiningItselfIsReportedAndRefused)
{
    // The new thread joins at once, racing the creator's return from
    // pthread_create: it must already count as started. Several rounds give
    // the race its chances (ThreadSanitizer sees it in any round).
    for (int round = 0; round < 20; ++round)
    {
        LogCapture capture;
        Thread thread;
        thread.SetName("Loader");
        // Set before Run, because the new thread reads this pointer straight away.
        gSelfJoiner = &thread;
        thread.Run(JoinSelf, nullptr);
        while (thread.IsRunning())
            Thread::Sleep(0.001);
        // Two reports are expected in this order: the notice that names the thread, then the
        // EDEADLK that the refused join returns.
        EXPECT_EQ(capture.Text(), "***Thread 'Loader' tried to join itself!***\n \n(Filename:  Line: 103)\n\n"
                                  "Error joining threads: " + std::to_string(EDEADLK) +
                                      "\n \n(Filename:  Line: 110)\n\n")
            << "round " << round;
        thread.WaitForExit(); // the handle is gone: nothing more to do
    }
}

TEST(Thread, MainThreadIdentity)
{
    EXPECT_TRUE(Thread::CurrentThreadIsMainThread());
    // Starts as true, so only the new thread's own answer can make the last check pass.
    std::atomic<bool> onMain{true};
    Thread thread;
    thread.Run([](void* data) -> void* {
        static_cast<std::atomic<bool>*>(data)->store(Thread::CurrentThreadIsMainThread());
        return nullptr;
    }, &onMain);
    thread.WaitForExit();
    EXPECT_FALSE(onMain.load());
}

// A scheduler with a real priority range, recording what was written.
struct FakeScheduler
{
    // The state is static because the hooks are plain functions with no object passed to them; the
    // constructor resets it for each test.
    static inline int priority = 0;
    static inline int writes = 0;
    static inline bool failGet = false;
    static inline bool failSet = false;

    static int Get(pthread_t, int* policy, sched_param* param)
    {
        // Like the pthread calls it replaces, it returns the error code directly.
        if (failGet)
            return EPERM;
        *policy = SCHED_RR;
        param->sched_priority = priority;
        return 0;
    }
    static int Set(pthread_t, int, const sched_param* param)
    {
        if (failSet)
            return EPERM;
        ++writes;
        priority = param->sched_priority;
        return 0;
    }
    static int Min(int) { return 1; }
    static int Max(int) { return 99; }

    FakeScheduler()
    {
        // This starting value is what the thread later treats as normal priority, so the expected
        // numbers below depend on it.
        priority = 51;
        writes = 0;
        failGet = failSet = false;
        m_Hooks.Hooks().threadScheduling = {Get, Set, Min, Max};
    }

    BaseHooksScope m_Hooks;
};

// A request made before the start is dropped: the priority still reads as normal and Run writes
// nothing. While the thread runs, each real change causes one write, and repeating the current
// priority causes none.
TEST(Thread, PriorityIsAppliedOnlyWhileRunning)
{
    FakeScheduler scheduler;
    Thread thread;
    thread.SetPriority(kBelowNormalPriority);
    EXPECT_EQ(thread.GetPriority(), kNormalPriority);
    thread.Run(WaitForQuit, &thread);
    EXPECT_EQ(FakeScheduler::writes, 0);
    thread.SetPriority(kBelowNormalPriority);
    EXPECT_EQ(FakeScheduler::priority, 26); // 1 + (51 - 1) / 2
    thread.SetPriority(kHighPriority);
    EXPECT_EQ(FakeScheduler::priority, 99);
    thread.SetPriority(kHighPriority); // unchanged: no write
    EXPECT_EQ(FakeScheduler::writes, 2);
    thread.SetPriority(kNormalPriority);
    EXPECT_EQ(FakeScheduler::priority, 51);
    thread.WaitForExit();
    // A restart applies the stored priority at once.
    thread.SetPriority(kLowPriority);
    EXPECT_EQ(thread.GetPriority(), kNormalPriority);
}

TEST(Thread, SchedulingFailuresAreLogged)
{
    FakeScheduler scheduler;
    Thread thread;
    thread.Run(WaitForQuit, &thread);
    LogCapture capture;
    FakeScheduler::failSet = true;
    thread.SetPriority(kLowPriority);
    // Reading the parameters now fails first, so the write is not reached and adds no second
    // message, though it is still set to fail.
    FakeScheduler::failGet = true;
    thread.SetPriority(kHighPriority);
    EXPECT_EQ(capture.Text(), "pthread_setschedparam(m_Thread, policy, &param)\n \n(Filename:  Line: 170)\n\n"
                              "pthread_getschedparam(m_Thread, &policy, &param)\n \n(Filename:  Line: 133)\n\n");
    thread.WaitForExit();
}
} // namespace

namespace
{
// Reads the name from inside the thread, as the operating system holds it, and not as the Thread
// object stores it.
void* ReadOwnName(void* data)
{
    char name[64] = {};
    pthread_getname_np(pthread_self(), name, sizeof(name));
    *static_cast<std::string*>(data) = name;
    return nullptr;
}

TEST(Thread, OperatingSystemNameIsCutToFifteenBytes)
{
    struct Case
    {
        const char* name;
        const char* seen;
    };
    const Case cases[] = {
        {"RuvovSubstanceThread", "RuvovSubstanceT"},
        {"VadezEduvuv", "VadezEduvuv"},
        {"exactly15bytes!", "exactly15bytes!"},
        // A two-byte character straddling the cut is left out whole.
        {"fourteen bytes\xc3\xa9x", "fourteen bytes"},
    };
    for (const Case& c : cases)
    {
        std::string seen;
        Thread thread;
        thread.SetName(c.name);
        thread.Run(ReadOwnName, &seen);
        // The join must come before the string is read, since the thread writes to it.
        thread.WaitForExit();
        EXPECT_EQ(seen, c.seen);
        // Only the system's copy is cut; the Thread object keeps the full name.
        EXPECT_STREQ(thread.GetName(), c.name);
    }
}
} // namespace
