/*
 * Checks how jobs are claimed, how workers attach to groups and how groups are reused, without a
 * scheduler. A test queues jobs through TakeGroupWithJobs, then passes a local worker index to
 * FetchNextJob, which updates it as it would for a real worker. The claimed jobs are never
 * executed, so pending does not fall by itself; tests that need a free group store -1 into it.
 */
#include "Runtime/Jobs/JobGroups.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
void* Nothing(void*) { return nullptr; }

// Takes a group and queues `count` jobs into it the way a submission does,
// without any worker to run them: the test plays the worker.
int TakeGroupWithJobs(JobGroups& groups, int count)
{
    // The result is used unchecked, so a caller must leave at least one group free.
    int groupID = groups.TakeFreeGroup(count);
    JobGroup& group = groups.Group(groupID);
    for (int i = 0; i < count; ++i)
    {
        // The same order as SubmitJob: count the job, write its record, then make it claimable.
        group.pending.fetch_add(1);
        group.jobs[i] = JobInfo{&Nothing, nullptr, nullptr};
        group.queuedJobs.fetch_add(1);
    }
    return groupID;
}

// Occupies a group with no jobs, so later groups get higher indexes.
int TakeEmptyGroup(JobGroups& groups) { return groups.TakeFreeGroup(0); }
} // namespace

TEST(JobGroupsTest, NewWorkerTakesLockedPathAndJoinsFirstGroupWithWork)
{
    JobGroups groups(16);
    TakeEmptyGroup(groups);
    TakeEmptyGroup(groups);
    int busy = TakeGroupWithJobs(groups, 2);
    ASSERT_EQ(busy, 2);

    // With -1 the worker belongs to no group, which rules out the fast path. The search starts at
    // active group 0 and passes the empty groups 0 and 1 before reaching 2.
    int worker = -1;
    JobInfo* job = groups.FetchNextJob(worker);
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job, &groups.Group(busy).jobs[0]);
    EXPECT_EQ(worker, busy);
    EXPECT_EQ(groups.GetActiveGroup(), busy);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(groups.GetAttachedWorkers(i), i == busy ? 1 : 0) << "group " << i;
}

TEST(JobGroupsTest, FastPathChangesNeitherCountNorActiveGroup)
{
    JobGroups groups(4);
    int busy = TakeGroupWithJobs(groups, 3);
    int worker = -1;
    groups.FetchNextJob(worker);

    // The first fetch left the worker attached to the active group, so this one claims job 1
    // without reaching the code that changes the counts.
    JobInfo* second = groups.FetchNextJob(worker);
    EXPECT_EQ(second, &groups.Group(busy).jobs[1]);
    EXPECT_EQ(worker, busy);
    EXPECT_EQ(groups.GetAttachedWorkers(busy), 1);
    EXPECT_EQ(groups.GetActiveGroup(), busy);
}

TEST(JobGroupsTest, FetchWithoutAnyJobDetachesAndAnswersMinusOne)
{
    JobGroups groups(4);
    int busy = TakeGroupWithJobs(groups, 1);
    int worker = -1;
    ASSERT_NE(groups.FetchNextJob(worker), nullptr);

    // The single job is claimed, so the fast path finds nothing. The locked path then detaches the
    // worker before it looks through all four groups in vain.
    EXPECT_EQ(groups.FetchNextJob(worker), nullptr);
    EXPECT_EQ(worker, -1);
    EXPECT_EQ(groups.GetAttachedWorkers(busy), 0);
}

TEST(JobGroupsTest, DrainedActiveGroupSendsWorkerToNextGroupWrappingToZero)
{
    JobGroups groups(4);
    int wrapped = TakeGroupWithJobs(groups, 1); // group 0, reached by wrapping
    TakeEmptyGroup(groups);
    TakeEmptyGroup(groups);
    int last = TakeGroupWithJobs(groups, 1); // group 3
    groups.SetActiveGroup(last);
    int worker = -1;
    ASSERT_EQ(groups.FetchNextJob(worker), &groups.Group(last).jobs[0]);

    // Group 3 is empty now. The search tries it again, and as 3 + 1 reaches the group count, it
    // goes on at 0.
    JobInfo* job = groups.FetchNextJob(worker);
    EXPECT_EQ(job, &groups.Group(wrapped).jobs[0]);
    EXPECT_EQ(worker, wrapped);
    EXPECT_EQ(groups.GetActiveGroup(), wrapped);
    EXPECT_EQ(groups.GetAttachedWorkers(last), 0);
    EXPECT_EQ(groups.GetAttachedWorkers(wrapped), 1);
}

TEST(JobGroupsTest, WorkerOutsideActiveGroupMovesThereEvenWithJobsLeft)
{
    JobGroups groups(4);
    int first = TakeGroupWithJobs(groups, 2);
    int second = TakeGroupWithJobs(groups, 2);
    groups.SetActiveGroup(second);
    int worker = -1;
    ASSERT_EQ(groups.FetchNextJob(worker), &groups.Group(second).jobs[0]);

    // The worker's group is no longer the active one, so the next fetch skips the fast path and
    // detaches from `second`, although one job is left there.
    groups.SetActiveGroup(first);
    JobInfo* job = groups.FetchNextJob(worker);
    EXPECT_EQ(job, &groups.Group(first).jobs[0]);
    EXPECT_EQ(worker, first);
    EXPECT_EQ(groups.GetAttachedWorkers(first), 1);
    EXPECT_EQ(groups.GetAttachedWorkers(second), 0);
}

TEST(JobGroupsTest, LeavingAndRejoiningOneGroupKeepsItsCount)
{
    JobGroups groups(2);
    int busy = TakeGroupWithJobs(groups, 2);
    int worker = -1;
    groups.FetchNextJob(worker);
    // A stale view of the active group sends the worker through the lock.
    groups.SetActiveGroup(1 - busy);
    // The search begins at the unused group 1 and wraps back to 0. The worker's count goes from 1
    // to 0 and up to 1 again, not to 2.
    ASSERT_EQ(groups.FetchNextJob(worker), &groups.Group(busy).jobs[1]);
    EXPECT_EQ(groups.GetAttachedWorkers(busy), 1);
}

TEST(JobGroupsTest, ClaimOnExhaustedGroupChangesNothing)
{
    JobGroups groups(1);
    int busy = TakeGroupWithJobs(groups, 1);
    ASSERT_NE(groups.ClaimJobInGroup(busy), nullptr);
    EXPECT_EQ(groups.ClaimJobInGroup(busy), nullptr);
    // Claim compares 1 with 1 queued job and stops before its compare-and-swap, so failed claims
    // do not push the index past the end.
    EXPECT_EQ(groups.Group(busy).nextJob.load(), 1);
}

TEST(JobGroupsTest, EveryJobIsClaimedByExactlyOneThreadInIndexOrder)
{
    constexpr int kJobs = 20000;
    JobGroups groups(1);
    int busy = TakeGroupWithJobs(groups, kJobs);
    std::vector<std::atomic<int>> claims(kJobs);
    auto claimAll = [&] {
        int previous = -1;
        while (JobInfo* job = groups.ClaimJobInGroup(busy))
        {
            // The record's position in the job list identifies the job.
            int index = static_cast<int>(job - groups.Group(busy).jobs.data());
            // nextJob only rises while the group is in use, so the indexes one thread sees climb,
            // with gaps where the other threads claimed.
            EXPECT_GT(index, previous);
            previous = index;
            claims[index].fetch_add(1);
        }
    };
    std::thread a(claimAll), b(claimAll), c(claimAll);
    a.join();
    b.join();
    c.join();
    for (int i = 0; i < kJobs; ++i)
        ASSERT_EQ(claims[i].load(), 1) << "job " << i;
}

TEST(JobGroupsTest, NoGroupsMeansNoJob)
{
    // The search loop runs zero times, so no group is indexed although the candidate starts at 0.
    JobGroups groups(0);
    int worker = -1;
    EXPECT_EQ(groups.FetchNextJob(worker), nullptr);
    EXPECT_EQ(worker, -1);
    EXPECT_EQ(groups.TakeFreeGroup(4), -1);
}

TEST(JobGroupsTest, StorageIsReservedInStepsOf256AndKept)
{
    JobGroups groups(1);
    // (300 + 255) / 256 * 256 = 512 records reserved, of which 300 are usable.
    int groupID = groups.TakeFreeGroup(300);
    EXPECT_EQ(groups.Group(groupID).jobs.size(), 300u);
    EXPECT_EQ(groups.Group(groupID).jobs.capacity(), 512u);
    // Plays the end of the owner's wait. Without it the only group would stay in use and the next
    // call would return -1.
    groups.Group(groupID).pending.store(-1);

    // Ten jobs need a reserve of just 256, so the larger storage from before stays.
    ASSERT_EQ(groups.TakeFreeGroup(10), groupID);
    EXPECT_EQ(groups.Group(groupID).jobs.size(), 10u);
    EXPECT_EQ(groups.Group(groupID).jobs.capacity(), 512u);
}

TEST(JobGroupsTest, IdleGroupsArePreferredOverOnesWithAttachedWorkers)
{
    JobGroups groups(2);
    int first = TakeGroupWithJobs(groups, 1);
    int worker = -1;
    ASSERT_NE(groups.FetchNextJob(worker), nullptr); // attached to `first`
    groups.Group(first).pending.store(-1);          // its owner freed it

    // The first pass takes only groups without workers, so it skips `first` and finds the other.
    // Taking `first` would mean waiting for its worker to detach, which nothing here would make
    // happen.
    EXPECT_EQ(groups.TakeFreeGroup(1), 1 - first);
}
