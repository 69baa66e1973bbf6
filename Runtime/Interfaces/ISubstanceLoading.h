#pragma once
// What loading asks of the procedural-material system (GetISubstanceLoading):
// the level preload numbers its load batches and waits on the loading
// thread until the batch's materials are linked and generated; the loading
// queue's main-thread steps keep the system's update going meanwhile.
struct LoadProgress;

class ISubstanceLoading
{
public:
    virtual ~ISubstanceLoading() = default;
    virtual void BeginLoadBatch() = 0;
    virtual bool IsLoadBatchDone() = 0;
    // No material waits and no job is queued, running or finished, read
    // without locks: a hint, whatever it misses is seen on a later call.
    virtual bool IsIdle() const = 0;
    virtual void WaitForLoadBatch(LoadProgress* progress) = 0;
    virtual void Update(bool discard) = 0;
};
