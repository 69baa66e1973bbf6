#pragma once
// Runs short, independent jobs on worker threads named "VadezEduvuv". An owner
// takes a group, submits up to the declared number of jobs from its one
// thread and waits once; while it waits it runs the unclaimed jobs of its own
// group, never another's. Without workers every job runs at once on the
// submitting thread.
#include "Runtime/Base/Semaphore.h"
#include "Runtime/Base/Thread.h"
#include "Runtime/Jobs/JobGroups.h"

#include <atomic>
#include <memory>

class JobScheduler
{
public:
    // startProcessor below 0 lets the system place the workers.
    JobScheduler(int workerCount, int groupCount, int startProcessor);
    // Jobs still queued are not run; a worker finishes the job in hand.
    ~JobScheduler();
    JobScheduler(const JobScheduler&) = delete;
    JobScheduler& operator=(const JobScheduler&) = delete;

    // A group for up to maxJobs jobs, or -1 (logged) when all are in use.
    int BeginGroup(int maxJobs);
    // Queues the job, or runs it now when there are no workers. Refused
    // (logged) for a group that is not taken or already holds its maximum.
    bool SubmitJob(int groupID, JobFunction function, void* userData, void** returnSlot = nullptr);
    // Returns once every job of the group has finished, then frees the group.
    void WaitForGroup(int groupID);

    int GetWorkerCount() const { return m_WorkerCount; }
    JobGroups& GetGroups() { return m_Groups; }

private:
    static void* WorkLoop(void* scheduler);
    void AwakeIdleWorkers(int count);

    JobGroups m_Groups;
    int m_WorkerCount;
    std::unique_ptr<Thread[]> m_Workers;
    std::atomic<bool> m_Quit{false};
    Semaphore m_WakeSemaphore; // idle workers sleep here
    std::atomic<int> m_IdleWorkers{0};
};

// One worker per processor but the calling thread's, at most 128.
int JobWorkerCountForProcessors(int processorCount);

// The engine-wide scheduler: 16 groups and a worker count from the processor
// count. It exists also without workers (one processor), running jobs inline.
void CreateJobScheduler();
void CreateJobScheduler(int processorCount);
void DestroyJobScheduler();
JobScheduler* GetJobScheduler();
