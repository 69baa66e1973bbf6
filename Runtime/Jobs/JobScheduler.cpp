/*
 * Hands jobs to sleeping workers and lets the waiting owner help. A group's pending count ties the
 * calls together: it starts at 1 for the owner, SubmitJob adds one per queued job, and each
 * finished job takes one off. WaitForGroup gives up the owner's share, waits if jobs remain, and
 * lowers the count to -1 so the group can be taken again.
 */
#include "Runtime/Jobs/JobScheduler.h"

#include "Platform/Application/SystemInfo.h"
#include "Runtime/Base/Log.h"

#include <algorithm>

// Console line numbers of this file's messages.
constexpr int kTooManyGroupsLine = 301;        // "JobScheduler: too many job groups"
constexpr int kInvalidGroupOnSubmitLine = 272; // "Invalid job group ID" (submitting)
constexpr int kInvalidGroupOnWaitLine = 351;   // "Invalid job group ID" (waiting)

namespace
{
constexpr int kGlobalGroupCount = 16;
constexpr int kMaxWorkers = 128;

JobScheduler* gJobScheduler = nullptr;

void JobSchedulerError(const char* message, int line) { LogAt(message, {line}); }
} // namespace

JobScheduler::JobScheduler(int workerCount, int groupCount, int startProcessor)
    : m_Groups(groupCount), m_WorkerCount(std::max(workerCount, 0))
{
    if (m_WorkerCount == 0)
   return;
    m_Workers.reset(new Thread[m_WorkerCount]);
    for (int i = 0; i < m_WorkerCount; ++i)
    {
        m_Workers[i].SetName("VadezEduvuv");
        // With startProcessor 2, workers 0, 1 and 2 ask for processors 2, 3 and 4; a negative
        // value passes -1 for each of them.
        m_Workers[i].Run(&JobScheduler::WorkLoop, this, 0, startProcessor < 0 ? -1 : startProcessor + i);
    }
}

JobScheduler::~JobScheduler()
{
    if (m_WorkerCount == 0)
        return;
    // Set before the signals, so that a worker woken by one finds the flag when it tests its loop
    // condition again.
    m_Quit.store(true);
    for (int i = 0; i < m_WorkerCount; ++i)
        m_WakeSemaphore.Signal();
    // The workers use the groups and the semaphore of this object, so they must end before its
    // members are destroyed.
    for (int i = 0; i < m_WorkerCount; ++i)
        m_Workers[i].WaitForExit(true);
}

int JobScheduler::BeginGroup(int maxJobs)
{
    int groupID = m_Groups.TakeFreeGroup(maxJobs);
    if (groupID < 0)
        JobSchedulerError("JobScheduler: too many job groups", kTooManyGroupsLine);
    return groupID;
}

bool JobScheduler::SubmitJob(int groupID, JobFunction function, void* userData, void** returnSlot)
{
    if (m_WorkerCount == 0)
    {
        // groupID is not examined on this path, and pending keeps the owner's 1, so a later wait
        // returns without sleeping.
        void* result = function(userData);
        if (returnSlot)
            *returnSlot = result;
        return true;
    }
    // Appending past the declared maximum would move the job list under the
    // workers' feet, and a group that is not taken has no owner to wait.
    JobGroup* group = m_Groups.IsValidGroup(groupID) ? &m_Groups.Group(groupID) : nullptr;
    int index = group ? group->queuedJobs.load() : 0;
    if (!group || group->pending.load() < 1 || index >= static_cast<int>(group->jobs.size()))
    {
        JobSchedulerError("Invalid job group ID", kInvalidGroupOnSubmitLine);
        return false;
    }
    // Must precede the raise of queuedJobs: a worker finishing an uncounted job would take pending
    // from 1 to 0 and signal the group done too early.
    group->pending.fetch_add(1);
    group->jobs[index] = JobInfo{function, userData, returnSlot};
    int queued = group->queuedJobs.fetch_add(1) + 1;
    // The difference is the unclaimed jobs: with 5 queued and 3 claimed, at most 2 workers are
    // woken.
    AwakeIdleWorkers(queued - group->nextJob.load());
    return true;
}

void JobScheduler::WaitForGroup(int groupID)
{
    // A group that is not taken (never begun, or already waited for) would
    // otherwise have its count driven below -1 and be lost for good.
    if (!m_Groups.IsValidGroup(groupID) || m_Groups.Group(groupID).pending.load() < 1)
    {
        JobSchedulerError("Invalid job group ID", kInvalidGroupOnWaitLine);
        return;
    }
    JobGroup& group = m_Groups.Group(groupID);
    // If the jobs are already finished, the owner itself brings the count to 0 and no signal is
    // sent. Otherwise the last Execute does so and signals, which the wait below consumes.
    if (group.pending.fetch_sub(1) - 1 != 0)
    {
        m_Groups.SetActiveGroup(groupID);
        while (JobInfo* job = group.Claim())
            group.Execute(*job);
        group.done.WaitForSignal();
    }
    // From 0 to -1: another thread may take the group from here on, so it must not be touched
    // afterwards.
    group.pending.fetch_sub(1);
}

void JobScheduler::AwakeIdleWorkers(int count)
{
    for (int i = 0; i < count; ++i)
    {
        if (m_IdleWorkers.load() < 1)
            return;
        // Two submitters may both have read 1 above. The one that brings the count to -1 puts it
        // back and sends no signal.
        if (m_IdleWorkers.fetch_sub(1) - 1 < 0)
        {
            m_IdleWorkers.fetch_add(1);
            return;
        }
        m_WakeSemaphore.Signal();
    }
}

void* JobScheduler::WorkLoop(void* userData)
{
    JobScheduler& scheduler = *static_cast<JobScheduler*>(userData);
    int groupID = -1;
    while (!scheduler.m_Quit.load())
    {
        if (JobInfo* job = scheduler.m_Groups.FetchNextJob(groupID))
        {
            scheduler.m_Groups.Group(groupID).Execute(*job);
            continue;
        }
        // The thread that signals takes this worker off the idle count, so nothing is subtracted
        // after waking.
        scheduler.m_IdleWorkers.fetch_add(1);
        scheduler.m_WakeSemaphore.WaitForSignal();
    }
    return nullptr;
}

int JobWorkerCountForProcessors(int processorCount) { return std::clamp(processorCount - 1, 0, kMaxWorkers); }

void CreateJobScheduler() { CreateJobScheduler(SystemInfo::GetProcessorCount()); }

// A second call before DestroyJobScheduler keeps the existing scheduler and ignores the new
// processor count.
void CreateJobScheduler(int processorCount)
{
    if (gJobScheduler)
        return;
    gJobScheduler = new JobScheduler(JobWorkerCountForProcessors(processorCount), kGlobalGroupCount, -1);
}

void DestroyJobScheduler()
{
    delete gJobScheduler;
    gJobScheduler = nullptr;
}

JobScheduler* GetJobScheduler() { return gJobScheduler; }
