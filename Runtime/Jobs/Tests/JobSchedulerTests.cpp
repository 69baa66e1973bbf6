/*
 * Drives the scheduler through begin, submit and wait, mainly with real worker threads. The job
 * functions report through atomics, since several workers may run them at once, and totals are
 * read after WaitForGroup has returned. Tests of refused calls compare the captured log text
 * exactly, line number included. The two tests of the global scheduler destroy it again, because
 * creating it while one exists does nothing.
 */
#include "Runtime/Jobs/JobScheduler.h"

#include "Runtime/Base/Testing/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace
{
struct Counter
{
    std::atomic<int> runs{0};
};

void* CountRun(void* userData)
{
    static_cast<Counter*>(userData)->runs.fetch_add(1);
    return nullptr;
}

// Returns its argument doubled, as a pointer-sized value.
void* Twice(void* userData) { return reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(userData) * 2); }

// Tells whether a job ran on a thread other than the owner's. The owner is whichever thread
// constructs the record, so it must be built on the thread that will submit and wait.
struct ThreadRecord
{
    std::atomic<int> runs{0};
    std::atomic<bool> offOwner{false};
    std::thread::id owner = std::this_thread::get_id();
};

void* RecordThread(void* userData)
{
    ThreadRecord& record = *static_cast<ThreadRecord*>(userData);
    if (std::this_thread::get_id() != record.owner)
        record.offOwner.store(true);
    record.runs.fetch_add(1);
    return nullptr;
}

// Holds a worker inside a job until released.
struct Gate
{
    // Set by the job once a worker is inside it; the test sets `open` to let the worker go. The
    // gate must outlive the job, which keeps reading it.
    std::atomic<bool> entered{false};
    std::atomic<bool> open{false};
};

void* HoldAtGate(void* userData)
{
    Gate& gate = *static_cast<Gate*>(userData);
    gate.entered.store(true);
    while (!gate.open.load())
        std::this_thread::yield();
    return nullptr;
}
} // namespace

TEST(JobSchedulerTest, WorkerCountFollowsProcessorCount)
{
    struct Case
    {
        int processors;
        int workers;
    };
    // Covers both ends of the clamp: 0 processors gives -1, raised to 0; 129 gives exactly 128;
    // 200 gives 199, cut to 128.
    for (Case c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{8, 7}, Case{129, 128}, Case{200, 128}})
        EXPECT_EQ(JobWorkerCountForProcessors(c.processors), c.workers) << c.processors << " processors";
}

TEST(JobSchedulerTest, GlobalSchedulerExistsWithoutWorkersAndRunsJobsInline)
{
    // One processor leaves no worker, so jobs run on this thread.
    CreateJobScheduler(1);
    JobScheduler* scheduler = GetJobScheduler();
    ASSERT_NE(scheduler, nullptr);
    EXPECT_EQ(scheduler->GetWorkerCount(), 0);

    int groupID = scheduler->BeginGroup(2);
    ASSERT_EQ(groupID, 0);
    ThreadRecord record;
    void* result = nullptr;
    EXPECT_TRUE(scheduler->SubmitJob(groupID, &RecordThread, &record));
    EXPECT_EQ(record.runs.load(), 1); // ran before SubmitJob returned
    EXPECT_TRUE(scheduler->SubmitJob(groupID, &Twice, reinterpret_cast<void*>(21), &result));
    EXPECT_EQ(result, reinterpret_cast<void*>(42));
    // Inline jobs never touched pending, so it goes from 1 through 0 to -1 without a wait for a
    // signal.
    scheduler->WaitForGroup(groupID);
    EXPECT_FALSE(record.offOwner.load());
    EXPECT_EQ(scheduler->GetGroups().Group(groupID).pending.load(), -1);

    DestroyJobScheduler();
    EXPECT_EQ(GetJobScheduler(), nullptr);
}

TEST(JobSchedulerTest, GlobalSchedulerHasSixteenGroups)
{
    // Three processors less the calling thread's make two workers.
    CreateJobScheduler(3);
    ASSERT_NE(GetJobScheduler(), nullptr);
    EXPECT_EQ(GetJobScheduler()->GetWorkerCount(), 2);
    EXPECT_EQ(GetJobScheduler()->GetGroups().GetGroupCount(), 16);
    DestroyJobScheduler();
}

TEST(JobSchedulerTest, AllJobsRunOnceAndFillTheirPointerSizedSlots)
{
    JobScheduler scheduler(3, 16, -1);
    constexpr int kJobs = 2000;
    // Sized once and not resized afterwards, because the queued jobs hold pointers to its
    // elements.
    std::vector<void*> results(kJobs, nullptr);
    int groupID = scheduler.BeginGroup(kJobs);
    for (int i = 0; i < kJobs; ++i)
    {
        // Each job gets its own value, so a result stored in the wrong slot shows up as well as
        // one cut to 32 bits.
        uintptr_t value = (uintptr_t{1} << 40) + static_cast<uintptr_t>(i); // needs all 64 bits
        ASSERT_TRUE(scheduler.SubmitJob(groupID, &Twice, reinterpret_cast<void*>(value), &results[i]));
    }
    scheduler.WaitForGroup(groupID);
    for (int i = 0; i < kJobs; ++i)
        ASSERT_EQ(reinterpret_cast<uintptr_t>(results[i]), ((uintptr_t{1} << 40) + static_cast<uintptr_t>(i)) * 2);
}

TEST(JobSchedulerTest, OwnersOnSeveralThreadsEachGetTheirOwnJobsDone)
{
    JobScheduler scheduler(2, 16, -1);
    constexpr int kOwners = 4;
    constexpr int kRounds = 50;
    constexpr int kJobs = 40;
    std::vector<Counter> counters(kOwners);
    std::vector<std::thread> owners;
    // `o` is captured by value because it changes while the threads run. Four owners hold at most
    // 4 of the 16 groups at a time, so BeginGroup has one to give.
    for (int o = 0; o < kOwners; ++o)
        owners.emplace_back([&, o] {
            for (int round = 0; round < kRounds; ++round)
            {
                int groupID = scheduler.BeginGroup(kJobs);
                for (int i = 0; i < kJobs; ++i)
                    scheduler.SubmitJob(groupID, &CountRun, &counters[o]);
                scheduler.WaitForGroup(groupID);
                // The counter runs on across rounds: 40 after the first, 80 after the second.
                // Checking right after each wait catches a job that is still unfinished as well as
                // one run twice.
                EXPECT_EQ(counters[o].runs.load(), (round + 1) * kJobs);
            }
        });
    for (std::thread& owner : owners)
        owner.join();
}

TEST(JobSchedulerTest, WaitingOwnerRunsOnlyItsOwnGroup)
{
    JobScheduler scheduler(1, 16, -1);
    Gate gate;
    int held = scheduler.BeginGroup(1);
    scheduler.SubmitJob(held, &HoldAtGate, &gate);
    // Until the job has been entered, the worker could still pick up jobs of the groups filled
    // below and spoil the counts.
    while (!gate.entered.load())
        std::this_thread::yield();

    ThreadRecord other, mine;
    int otherGroup = scheduler.BeginGroup(5);
    int myGroup = scheduler.BeginGroup(5);
    for (int i = 0; i < 5; ++i)
    {
        scheduler.SubmitJob(otherGroup, &RecordThread, &other);
        scheduler.SubmitJob(myGroup, &RecordThread, &mine);
    }
    scheduler.WaitForGroup(myGroup); // the only worker is held: the owner runs them
    EXPECT_EQ(mine.runs.load(), 5);
    EXPECT_FALSE(mine.offOwner.load());
    // The owner claims from the group it waits for and no other, so these five stay queued even
    // though the owner was free to run them.
    EXPECT_EQ(other.runs.load(), 0);

    // Must come before the waits: the held job is already claimed, so its owner cannot run it and
    // would sleep until the worker finishes it.
    gate.open.store(true);
    scheduler.WaitForGroup(otherGroup);
    scheduler.WaitForGroup(held);
    EXPECT_EQ(other.runs.load(), 5);
}

TEST(JobSchedulerTest, TooManyGroupsAndInvalidIDsAreLoggedAndRefused)
{
    JobScheduler scheduler(2, 16, -1);
    std::vector<int> taken;
    for (int i = 0; i < 16; ++i)
        taken.push_back(scheduler.BeginGroup(1));
    // Groups are searched from index 0, and no jobs were queued that could attach a worker, so
    // they come out in order.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(taken[i], i);

    LogCapture capture;
    EXPECT_EQ(scheduler.BeginGroup(1), -1);
    EXPECT_EQ(capture.Text(), EngineErrorText("JobScheduler: too many job groups", 301));

    Counter counter;
    // The nearest values outside the valid range 0 to 15.
    for (int badID : {-1, 16})
    {
        capture.Clear();
        EXPECT_FALSE(scheduler.SubmitJob(badID, &CountRun, &counter));
        EXPECT_EQ(capture.Text(), EngineErrorText("Invalid job group ID", 272));
        capture.Clear();
        scheduler.WaitForGroup(badID);
        EXPECT_EQ(capture.Text(), EngineErrorText("Invalid job group ID", 351));
    }
    EXPECT_EQ(counter.runs.load(), 0);
    // The refused calls did not disturb the taken groups, so each of them can still be waited for
    // and freed.
    for (int groupID : taken)
        scheduler.WaitForGroup(groupID);
}

TEST(JobSchedulerTest, WaitWithoutJobsFreesTheGroupAtOnce)
{
    JobScheduler scheduler(2, 16, -1);
    for (int round = 0; round < 3; ++round)
    {
        for (int i = 0; i < 16; ++i)
        {
            // Each wait frees the group before the next call. If waits failed to free theirs, the
            // 16 groups would run out at the 17th of these 48 calls.
            int groupID = scheduler.BeginGroup(8);
            ASSERT_GE(groupID, 0);
            scheduler.WaitForGroup(groupID);
        }
    }
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(scheduler.GetGroups().Group(i).pending.load(), -1);
}

TEST(JobSchedulerTest, JobsBeyondTheDeclaredMaximumAreRefused)
{
    JobScheduler scheduler(2, 16, -1);
    Counter counter;
    int groupID = scheduler.BeginGroup(2);
    EXPECT_TRUE(scheduler.SubmitJob(groupID, &CountRun, &counter));
    EXPECT_TRUE(scheduler.SubmitJob(groupID, &CountRun, &counter));
    LogCapture capture;
    // The limit counts jobs submitted, not jobs unfinished: index 2 is refused for a list of 2
    // even if both earlier jobs are done.
    EXPECT_FALSE(scheduler.SubmitJob(groupID, &CountRun, &counter));
    EXPECT_EQ(capture.Text(), EngineErrorText("Invalid job group ID", 272));
    // The refusal came before pending was raised, so the wait has just the two accepted jobs to
    // account for.
    scheduler.WaitForGroup(groupID);
    EXPECT_EQ(counter.runs.load(), 2);
}

TEST(JobSchedulerTest, GroupThatIsNotTakenIsRefusedAndStaysUsable)
{
    JobScheduler scheduler(2, 16, -1);
    Counter counter;
    int groupID = scheduler.BeginGroup(1);
    scheduler.WaitForGroup(groupID);

    LogCapture capture;
    // pending is already -1, so the call returns before subtracting. At -2 the group would never
    // again look free to TakeFreeGroup.
    scheduler.WaitForGroup(groupID); // a second wait
    EXPECT_EQ(capture.Text(), EngineErrorText("Invalid job group ID", 351));
    capture.Clear();
    EXPECT_FALSE(scheduler.SubmitJob(groupID, &CountRun, &counter));
    EXPECT_EQ(capture.Text(), EngineErrorText("Invalid job group ID", 272));

    // The same index comes back, which shows that neither refused call changed the group's state.
    ASSERT_EQ(scheduler.BeginGroup(1), groupID);
    EXPECT_TRUE(scheduler.SubmitJob(groupID, &CountRun, &counter));
    scheduler.WaitForGroup(groupID);
    EXPECT_EQ(counter.runs.load(), 1);
}

TEST(JobSchedulerTest, ManyWorkersAllQuitOnDestruction)
{
    // The scheduler is destroyed at the end of each pass, and its destructor joins every worker,
    // so one that missed its wake-up would hang the test.
    for (int workers : {1, 7, 16})
    {
        JobScheduler scheduler(workers, 16, -1);
        Counter counter;
        int groupID = scheduler.BeginGroup(100);
        for (int i = 0; i < 100; ++i)
            scheduler.SubmitJob(groupID, &CountRun, &counter);
        // `counter` is declared after the scheduler and so is destroyed before it; the wait makes
        // sure no job still uses it by then.
        scheduler.WaitForGroup(groupID);
        EXPECT_EQ(counter.runs.load(), 100);
    }
}
