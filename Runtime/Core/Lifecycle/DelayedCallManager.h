#pragma once
// Runs functions for engine objects later: once after a delay or repeatedly at
// a rate, only in the passes of the frame their mode names. A call whose
// object is gone dies with its clean-up and without its function. Functions
// may schedule and cancel calls freely, including the next one in line.
#include <set>

#include "Runtime/Core/Lifecycle/DelayedCall.h"
#include "Runtime/Core/Lifecycle/DelayedCallPool.h"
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

    int GetCallCount() const { return int(m_Calls.size()); }

private:
    struct EarlierTime
    {
        bool operator()(const DelayedCall& a, const DelayedCall& b) const { return a.time < b.time; }
    };
    // Equal times keep scheduling order: a multiset inserts after its equals.
    using Container = std::multiset<DelayedCall, EarlierTime, DelayedCallPoolAllocator<DelayedCall>>;

    template <class Matches> void CancelMatching(Matches matches);
    Container::iterator Insert(const DelayedCall& call);
    Container::iterator Erase(Container::iterator it);
    void RunDueCall(Container::iterator it, int frameCount);

    Container m_Calls;
    Container::iterator m_NextEntry;
    int32_t m_PassCounter = 0;
};

DelayedCallManager& GetDelayedCallManager();
