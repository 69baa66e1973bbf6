#include "Runtime/Core/Lifecycle/DelayedCallManager.h"

#include <cmath>
#include <limits>
#include <new>
#include <vector>

#include "Runtime/Base/Log.h"
#include "Runtime/Core/Lifecycle/FrameClock.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ManagerContext.h"

namespace
{
constexpr size_t kPrefetchDistance = 8;
} // namespace

DelayedCallManager::DelayedCallManager(MemoryLabel label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode)
{
}

DelayedCallManager::~DelayedCallManager()
{
    ClearAll();
}

void DelayedCallManager::RegisterClass()
{
    RegisterObjectClass<DelayedCallManager>("DelayedCallManager", false);
}

void DelayedCallManager::CallDelayed(DelayedCallFunction function, PPtr<Object> object, float delay, void* userData,
                                     float repeatRate, DelayedCallCleanup cleanup, int mode)
{
    const FrameClock& clock = GetFrameClock();
    DelayedCall call;
    const double offset = delay == 0.0f ? -1.0 : double(delay);
    call.time = float(offset + clock.GetCurTime());
    call.frame = (mode & kNotBeforeNextFrame) ? clock.GetFrameCount() + 1 : -1;
    call.repeatRate = repeatRate;
    call.repeat = repeatRate != 0.0f;
    call.userData = userData;
    call.function = function;
    call.cleanup = cleanup;
    call.object = object.GetInstanceID();
    call.mode = mode;
    call.stamp = m_PassCounter;
    try
    {
        Insert(call);
    }
    catch (const std::bad_alloc&)
    {
        // The pool already reported running out; the call never runs, so its
        // user data must not leak.
        call.RunCleanup();
    }
}

// A NaN time would break the ordering; such a call is due in every pass, as
// the earliest of all.
DelayedCallManager::Buckets::iterator DelayedCallManager::BucketFor(float time)
{
    if (std::isnan(time))
        time = -std::numeric_limits<float>::infinity();
    auto at = m_Buckets.end();
    if (!m_Buckets.empty())
    {
        auto last = std::prev(m_Buckets.end());
        if (last->first == time)
            return last;
        if (time < last->first)
        {
            at = m_Buckets.lower_bound(time);
            if (at->first == time)
                return at;
        }
    }
    Bucket bucket;
    bucket.calls.swap(m_Spare);
    return m_Buckets.emplace_hint(at, time, std::move(bucket));
}

// A call lands after every call due at the same time.
void DelayedCallManager::Insert(const DelayedCall& call)
{
    auto bucket = BucketFor(call.time);
    bucket->second.calls.push_back(Entry{call});
    ++bucket->second.live;
    if (call.stamp < bucket->second.oldestStamp)
        bucket->second.oldestStamp = call.stamp;
    ++m_Count;
}

void DelayedCallManager::Kill(Bucket& bucket, size_t index)
{
    bucket.calls[index].live = false;
    --bucket.live;
    --m_Count;
    while (bucket.first < bucket.calls.size() && !bucket.calls[bucket.first].live)
        ++bucket.first;
}

void DelayedCallManager::DropIfEmpty(Buckets::iterator bucket)
{
    if (bucket->second.live != 0)
        return;
    bucket->second.calls.clear();
    if (bucket->second.calls.capacity() > m_Spare.capacity())
        m_Spare.swap(bucket->second.calls);
    m_Buckets.erase(bucket);
}

bool DelayedCallManager::HasLiveAfter(const Bucket& bucket, size_t index) const
{
    for (size_t i = index + 1; i < bucket.calls.size(); ++i)
        if (bucket.calls[i].live)
            return true;
    return false;
}

template <class Matches> void DelayedCallManager::CancelMatching(Matches matches)
{
    // Clean-ups may cancel or schedule calls themselves, so they run after
    // the walk, in the order of the removed calls.
    std::vector<DelayedCall> removed;
    for (auto bucket = m_Buckets.begin(); bucket != m_Buckets.end();)
    {
        Bucket& calls = bucket->second;
        for (size_t i = calls.first; i < calls.calls.size(); ++i)
        {
            if (!calls.calls[i].live || !matches(calls.calls[i].call))
                continue;
            removed.push_back(calls.calls[i].call);
            Kill(calls, i);
        }
        auto next = std::next(bucket);
        if (m_Walks == 0)
            DropIfEmpty(bucket);
        bucket = next;
    }
    for (const DelayedCall& call : removed)
        call.RunCleanup();
}

void DelayedCallManager::CancelCallDelayed(PPtr<Object> object, DelayedCallFunction function, DelayedCallMatch match,
                                           void* matchData)
{
    const int id = object.GetInstanceID();
    CancelMatching([=](const DelayedCall& call)
                   { return call.object == id && call.function == function &&
                            (match == nullptr || match(call.userData, matchData)); });
}

void DelayedCallManager::CancelCallDelayedEither(PPtr<Object> object, DelayedCallFunction a, DelayedCallFunction b)
{
    const int id = object.GetInstanceID();
    CancelMatching([=](const DelayedCall& call)
                   { return call.object == id && (call.function == a || call.function == b); });
}

bool DelayedCallManager::HasDelayedCall(PPtr<Object> object, DelayedCallFunction function, DelayedCallMatch match,
                                        void* matchData) const
{
    const int id = object.GetInstanceID();
    for (const auto& [time, bucket] : m_Buckets)
        for (size_t i = bucket.first; i < bucket.calls.size(); ++i)
        {
            const Entry& entry = bucket.calls[i];
            if (entry.live && entry.call.object == id && entry.call.function == function &&
                (match == nullptr || match(entry.call.userData, matchData)))
                return true;
        }
    return false;
}

void DelayedCallManager::RunDueCall(Buckets::iterator bucket, size_t index, int frameCount)
{
    Bucket& calls = bucket->second;
    const DelayedCall call = calls.calls[index].call;
    Object* object = Object::IDToPointer(call.object);
    if (object == nullptr)
    {
        Kill(calls, index);
        call.RunCleanup();
        return;
    }
    if (!call.repeat)
    {
        Kill(calls, index);
        call.function(object, call.userData);
        call.RunCleanup();
        return;
    }
    DelayedCall next = call;
    next.time += call.repeatRate;
    if (call.mode & kNotBeforeNextFrame)
        next.frame = frameCount + 1;
    // A next run due later than this one is still looked at by this pass, so
    // a short rate catches up; one due at the very same time only when calls
    // of that time follow it.
    if (next.time == call.time && !HasLiveAfter(calls, index))
        next.stamp = m_PassCounter;
    try
    {
        Insert(next);
    }
    catch (const std::bad_alloc&)
    {
        // No room for the next run: end the call as a one-shot.
        Kill(calls, index);
        call.function(object, call.userData);
        call.RunCleanup();
        return;
    }
    Kill(calls, index);
    call.function(object, call.userData);
}

void DelayedCallManager::Update(int mask)
{
    // Nothing queued: no clock to read. A pass that runs nothing needs no
    // number of its own, since no call can be queued during it.
    if (m_Buckets.empty())
        return;
    const FrameClock& clock = GetFrameClock();
    const float now = float(clock.GetCurTime());
    const int frameCount = clock.GetFrameCount();
    const int32_t pass = ++m_PassCounter;
    const uint32_t clears = m_Clears;

    struct WalkScope
    {
        int& walks;
        explicit WalkScope(int& w) : walks(w) { ++walks; }
        ~WalkScope() { --walks; }
    } scope(m_Walks);
    for (auto bucket = m_Buckets.begin(); bucket != m_Buckets.end() && !(bucket->first > now);)
    {
        // Entries are read by index: functions may append to this bucket.
        const size_t start = bucket->second.oldestStamp == pass ? bucket->second.calls.size() : bucket->second.first;
        for (size_t i = start; i < bucket->second.calls.size(); ++i)
        {
            // The user data of calls a few ahead is on its way to the cache
            // when their turn comes (a hint only: any address is safe).
            if (i + kPrefetchDistance < bucket->second.calls.size())
                __builtin_prefetch(bucket->second.calls[i + kPrefetchDistance].call.userData);
            const Entry& entry = bucket->second.calls[i];
            const bool runsNow = entry.live && (entry.call.mode & mask) != 0 && entry.call.stamp != pass &&
                                 entry.call.frame <= frameCount;
            if (!runsNow)
                continue;
            RunDueCall(bucket, i, frameCount);
            if (m_Clears != clears)
                return;
        }
        auto next = std::next(bucket);
        if (m_Walks == 1)
            DropIfEmpty(bucket);
        bucket = next;
    }
}

void DelayedCallManager::ClearAll()
{
    Buckets buckets;
    buckets.swap(m_Buckets);
    m_Count = 0;
    ++m_Clears;
    for (const auto& [time, bucket] : buckets)
        for (size_t i = bucket.first; i < bucket.calls.size(); ++i)
            if (bucket.calls[i].live)
                bucket.calls[i].call.RunCleanup();
}

DelayedCallManager& GetDelayedCallManager()
{
    return static_cast<DelayedCallManager&>(GetManagerFromContext(ManagerContext::kDelayedCallManager));
}
