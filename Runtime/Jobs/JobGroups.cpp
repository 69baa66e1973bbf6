#include "Runtime/Jobs/JobGroups.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

JobInfo* JobGroup::Claim()
{
    int next = nextJob.load();
    while (next < queuedJobs.load())
    {
        // On failure another thread claimed `next`; compare_exchange reloads it.
        if (nextJob.compare_exchange_weak(next, next + 1))
            return &jobs[next];
    }
    return nullptr;
}

void JobGroup::Execute(JobInfo& job)
{
    void** returnSlot = job.returnSlot;
    void* result = job.function(job.userData);
    // The count's release below publishes the result to whoever sees it reach 0.
    if (returnSlot)
        *returnSlot = result;
    if (pending.fetch_sub(1) - 1 == 0)
        done.Signal();
}

JobGroups::JobGroups(int groupCount) : m_Groups(new JobGroup[std::max(groupCount, 0)]), m_Count(std::max(groupCount, 0)) {}

int JobGroups::TakeFreeGroup(int maxJobs)
{
    int groupID = TryTakeGroup(maxJobs, true);
    if (groupID < 0)
        groupID = TryTakeGroup(maxJobs, false);
    return groupID;
}

int JobGroups::TryTakeGroup(int maxJobs, bool idleOnly)
{
    std::unique_lock lock(m_Lock);
    for (int i = 0; i < m_Count; ++i)
    {
        JobGroup& group = m_Groups[i];
        if (group.pending.load() != -1 || (idleOnly && group.attachedWorkers != 0))
            continue;
        group.pending.store(1);
        // A worker still attached may read the job list without the lock:
        // let it leave before the list is reset.
        while (group.attachedWorkers != 0)
        {
            lock.unlock();
            std::this_thread::yield();
            lock.lock();
        }
        PrepareGroup(group, maxJobs);
        return i;
    }
    return -1;
}

void JobGroups::PrepareGroup(JobGroup& group, int maxJobs)
{
    group.queuedJobs.store(0);
    group.nextJob.store(0);
    // Without memory the group keeps what it has; submissions past it are refused.
    long long count = std::max(maxJobs, 0);
    group.jobs.reserve(static_cast<size_t>((count + 255) / 256 * 256));
    if (!group.jobs.resize(static_cast<size_t>(count)))
        group.jobs.resize(group.jobs.capacity());
}

JobInfo* JobGroups::FetchNextJob(int& groupID)
{
    // Fast path: keep taking from the group this worker is attached to while
    // it is the one workers are sent to first.
    if (groupID != -1 && groupID == m_ActiveGroup.load())
    {
        if (JobInfo* job = ClaimJobInGroup(groupID))
            return job;
    }

    std::lock_guard lock(m_Lock);
    if (groupID != -1)
        --m_Groups[groupID].attachedWorkers;
    groupID = -1;
    JobInfo* job = nullptr;
    int candidate = m_Count > 0 ? m_ActiveGroup.load() : 0;
    for (int tried = 0; tried < m_Count; ++tried)
    {
        job = ClaimJobInGroup(candidate);
        if (job)
        {
            ++m_Groups[candidate].attachedWorkers;
            m_ActiveGroup.store(candidate);
            groupID = candidate;
            break;
        }
        candidate = candidate + 1 >= m_Count ? 0 : candidate + 1;
    }
    return job;
}

int JobGroups::GetAttachedWorkers(int groupID)
{
    std::lock_guard lock(m_Lock);
    return m_Groups[groupID].attachedWorkers;
}
