#include "Runtime/Core/Lifecycle/DelayedCallManager.h"

#include <new>
#include <vector>

#include "Runtime/Base/Log.h"
#include "Runtime/Core/Lifecycle/FrameClock.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ManagerContext.h"

DelayedCallManager::DelayedCallManager(MemoryLabel label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_NextEntry(m_Calls.end())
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

// Most calls are due no earlier than every call waiting (a resume each frame
// lands after the last): those go to the end without a search. Either way a
// call lands after every call due at the same time.
DelayedCallManager::Container::iterator DelayedCallManager::Insert(const DelayedCall& call)
{
    if (m_Calls.empty() || !(call.time < std::prev(m_Calls.end())->time))
        return m_Calls.insert(m_Calls.end(), call);
    return m_Calls.insert(call);
}

DelayedCallManager::Container::iterator DelayedCallManager::Erase(Container::iterator it)
{
    if (it == m_NextEntry)
        ++m_NextEntry;
    return m_Calls.erase(it);
}

template <class Matches> void DelayedCallManager::CancelMatching(Matches matches)
{
    // Clean-ups may cancel or schedule calls themselves, so they run after
    // the walk, in the order of the removed calls.
    std::vector<DelayedCall> removed;
    for (auto it = m_Calls.begin(); it != m_Calls.end();)
    {
        if (!matches(*it))
        {
            ++it;
            continue;
        }
        removed.push_back(*it);
        it = Erase(it);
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
    for (const DelayedCall& call : m_Calls)
        if (call.object == id && call.function == function && (match == nullptr || match(call.userData, matchData)))
            return true;
    return false;
}

void DelayedCallManager::RunDueCall(Container::iterator it, int frameCount)
{
    const DelayedCall call = *it;
    Object* object = Object::IDToPointer(call.object);
    if (object == nullptr)
    {
        Erase(it);
        call.RunCleanup();
        return;
    }
    if (!call.repeat)
    {
        Erase(it);
        call.function(object, call.userData);
        call.RunCleanup();
        return;
    }
    DelayedCall next = call;
    next.time += call.repeatRate;
    if (call.mode & kNotBeforeNextFrame)
        next.frame = frameCount + 1;
    Container::iterator inserted;
    try
    {
        inserted = Insert(next);
    }
    catch (const std::bad_alloc&)
    {
        // No room for the next run: end the call as a one-shot.
        Erase(it);
        call.function(object, call.userData);
        call.RunCleanup();
        return;
    }
    // A copy that lands between this call and the next one in line is
    // still looked at by this pass, so a short rate catches up.
    if (next.time > call.time &&
        (m_NextEntry == m_Calls.end() || next.time < m_NextEntry->time))
        m_NextEntry = inserted;
    Erase(it);
    call.function(object, call.userData);
}

void DelayedCallManager::Update(int mask)
{
    const FrameClock& clock = GetFrameClock();
    const float now = float(clock.GetCurTime());
    const int frameCount = clock.GetFrameCount();
    ++m_PassCounter;

    for (auto it = m_Calls.begin(); it != m_Calls.end(); it = m_NextEntry)
    {
        if (it->time > now)
            break;
        m_NextEntry = std::next(it);
        const bool runsNow = (it->mode & mask) != 0 && it->stamp != m_PassCounter && it->frame <= frameCount;
        if (runsNow)
            RunDueCall(it, frameCount);
    }
    m_NextEntry = m_Calls.end();
}

void DelayedCallManager::ClearAll()
{
    Container calls;
    calls.swap(m_Calls);
    m_NextEntry = m_Calls.end();
    for (const DelayedCall& call : calls)
        call.RunCleanup();
}

DelayedCallManager& GetDelayedCallManager()
{
    return static_cast<DelayedCallManager&>(GetManagerFromContext(ManagerContext::kDelayedCallManager));
}
