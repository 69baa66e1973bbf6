#pragma once
// The scheduler's job groups and how jobs are handed out of them. An owner
// fills a group from one thread; workers and the waiting owner claim its jobs
// without a lock, by a compare-and-swap on the group's next-job index.
#include "Runtime/Base/LightweightMutex.h"
#include "Runtime/Base/Semaphore.h"
#include "Runtime/Core/Memory/DynamicArray.h"

#include <atomic>
#include <memory>

using JobFunction = void* (*)(void* userData);

struct JobInfo
{
    JobFunction function = nullptr;
    void* userData = nullptr;
    void** returnSlot = nullptr; // receives the job's result; may be null
};

struct JobGroup
{
    // -1 while free; otherwise the owner's share (1) plus the unfinished jobs.
    std::atomic<int> pending{-1};
    // Workers taking their jobs from this group; changed under the group lock.
    int attachedWorkers = 0;
    std::atomic<int> nextJob{0};
    // Jobs completely written into `jobs`; raised after each record is written.
    std::atomic<int> queuedJobs{0};
    // Sized to the declared maximum; only grows, so steady use allocates nothing.
    DynamicArray<JobInfo> jobs{kMemDynamicArray};
    Semaphore done; // signalled when pending reaches 0

    // The next unclaimed job, or null.
    JobInfo* Claim();
    // Runs a claimed job, stores its result and counts it finished.
    void Execute(JobInfo& job);
};

class JobGroups
{
public:
    explicit JobGroups(int groupCount);
    JobGroups(const JobGroups&) = delete;
    JobGroups& operator=(const JobGroups&) = delete;

    int GetGroupCount() const { return m_Count; }
    bool IsValidGroup(int groupID) const { return groupID >= 0 && groupID < m_Count; }
    JobGroup& Group(int groupID) { return m_Groups[groupID]; }
    const JobGroup& Group(int groupID) const { return m_Groups[groupID]; }

    // Takes a free group sized for maxJobs, preferring one no worker is
    // attached to; -1 when every group is in use.
    int TakeFreeGroup(int maxJobs);
    // The next unclaimed job of one existing group, or null; takes no lock.
    JobInfo* ClaimJobInGroup(int groupID) { return m_Groups[groupID].Claim(); }
    // A worker's fetch. groupID is the worker's group (-1 for none) and on
    // return the group the job came from, or -1 when there was none.
    JobInfo* FetchNextJob(int& groupID);

    int GetActiveGroup() const { return m_ActiveGroup.load(); }
    void SetActiveGroup(int groupID) { m_ActiveGroup.store(groupID); }
    int GetAttachedWorkers(int groupID);

private:
    int TryTakeGroup(int maxJobs, bool idleOnly);
    void PrepareGroup(JobGroup& group, int maxJobs);

    std::unique_ptr<JobGroup[]> m_Groups;
    int m_Count;
    LightweightMutex m_Lock;
    // Where workers look first: the group last joined or waited for.
    std::atomic<int> m_ActiveGroup{0};
};
