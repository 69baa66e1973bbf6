#pragma once
// Runs functions for engine objects later: once after a delay or repeatedly at
// a rate, only in the passes of the frame their mode names. A call whose
// object is gone dies with its clean-up and without its function. Functions
// may schedule and cancel calls freely, including the next one in line.
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "Runtime/Core/Lifecycle/DelayedCall.h"
#include "Runtime/Core/Lifecycle/DelayedCallPool.h"
#include "Runtime/Core/Memory/StlAllocator.h"
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Core/Objects/PPtr.h"

class DelayedCallManager : public GlobalGameManager
{
public:
    static constexpr int kClassID = 98;
    using Super = GlobalGameManager;

    DelayedCallManager(MemoryLabel label, ObjectCreationMode mode);
    ~DelayedCallManager() override;
    static void RegisterClass();
    int GetClassIDVirtual() const override { return kClassID; }

    // A delay of exactly 0 counts as -1; a non-zero repeat rate repeats.
    void CallDelayed(DelayedCallFunction function, PPtr<Object> object, float delay, void* userData,
                     float repeatRate, DelayedCallCleanup cleanup, int mode);
    // Removes the object's calls of that function (those the match accepts
    // when one is given), running their clean-ups.
    void CancelCallDelayed(PPtr<Object> object, DelayedCallFunction function, DelayedCallMatch match,
                           void* matchData);
    void CancelCallDelayedEither(PPtr<Object> object, DelayedCallFunction a, DelayedCallFunction b);
    bool HasDelayedCall(PPtr<Object> object, DelayedCallFunction function, DelayedCallMatch match,
                        void* matchData) const;
    // Runs the calls that are due and whose mode shares a bit with the mask.
    virtual void Update(int mask);
    // Runs every clean-up, no function, and forgets every call.
    void ClearAll();

    int GetCallCount() const { return m_Count; }

private:
    // The calls due at one time, in scheduling order; run or cancelled ones
    // stay as dead entries until the bucket empties.
    struct Entry
    {
        DelayedCall call;
        bool live = true;
    };
    struct Bucket
    {
        std::vector<Entry, StlAllocator<Entry, kMemPoolAlloc>> calls;
        size_t first = 0; // entries before it are dead
        int live = 0;
        int32_t oldestStamp = INT32_MAX; // a bucket filled only in this pass is passed over
    };
    // Equal times share a bucket, so an insert is an append to the bucket of
    // its time (usually the last one) instead of an ordered-tree insert.
    using Buckets = std::map<float, Bucket, std::less<float>, DelayedCallPoolAllocator<std::pair<const float, Bucket>>>;

    template <class Matches> void CancelMatching(Matches matches);
    void Insert(const DelayedCall& call);
    Buckets::iterator BucketFor(float time);
    void Kill(Bucket& bucket, size_t index);
    void DropIfEmpty(Buckets::iterator bucket);
    bool HasLiveAfter(const Bucket& bucket, size_t index) const;
    void RunDueCall(Buckets::iterator bucket, size_t index, int frameCount);

    Buckets m_Buckets;
    decltype(Bucket::calls) m_Spare; // storage of the last emptied bucket, reused
    int m_Count = 0;
    int m_Walks = 0;           // passes running now; buckets are dropped only between them
    uint32_t m_Clears = 0;     // a clear from a function ends the pass
    int32_t m_PassCounter = 0;
};

DelayedCallManager& GetDelayedCallManager();
