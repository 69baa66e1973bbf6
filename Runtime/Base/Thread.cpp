/*
 * Starts, names, prioritises and joins threads through POSIX calls. Run stores the entry function
 * and its data and calls Create, which launches ThreadEntry on the new thread; that runs the start
 * hook, the entry function and the cleanup hook. Stopping is cooperative: WaitForExit sets a flag
 * that the entry function has to poll, then joins. Owner and thread share the atomic running and
 * quit flags, and errors are logged, not thrown.
 */
#include "Runtime/Base/Thread.h"

#include "Runtime/Base/BaseHooks.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"

#include <cerrno>
#include <ctime>

// Console line numbers of this file's messages.
constexpr int kGetSchedParamLine = 133; // "pthread_getschedparam..."
constexpr int kSetSchedParamLine = 170; // "pthread_setschedparam..."
constexpr int kJoinItselfLine = 103;    // "***Thread '%s' tried to join itself!***"
constexpr int kJoinFailedLine = 110;    // "Error joining threads: %d"

namespace
{

void ThreadError(const std::string& message, int line) { LogAt(message, {line}); }

// Linux keeps 15 bytes of a thread's name; cut there, but never inside a
// UTF-8 sequence.
void NameCurrentThread(const char* name)
{
    if (!name || !*name)
   return;
    std::string cut(name);
    if (cut.size() > kPlatformThreadNameLength)
    {
        // cut[length] is the first byte dropped; while it is a trailing byte, the cut moves back.
        // With 14 ASCII letters and a two-byte letter, cut[15] is trailing, so the name ends after
        // 14 bytes.
        size_t length = kPlatformThreadNameLength;
        while (length > 0 && (static_cast<unsigned char>(cut[length]) & 0xC0) == 0x80)
            --length;
        cut.resize(length);
    }
    pthread_setname_np(pthread_self(), cut.c_str());
}
} // namespace

Thread::ThreadID Thread::mainThreadID = pthread_self();


int ThreadPriorityTarget(int priority, int minPriority, int maxPriority, int defaultPriority)
{
    // With a range of 1 to 99 and default 50, below normal gives 1 + 49 / 2 = 25. Linux's ordinary
    // policy has the range 0 to 0, so with default 0 every priority gives 0 there.
    switch (priority)
    {
    case kHighPriority: return maxPriority;
    case kNormalPriority: return defaultPriority;
    case kBelowNormalPriority: return minPriority + (defaultPriority - minPriority) / 2;
    default: return minPriority;
    }
}

SleepDuration SleepDurationFromSeconds(double seconds)
{
    // Keep the conversions below defined for NaN and absurd lengths.
    if (seconds != seconds)
        return {0, 0};
    // 2e9 still fits a 32-bit long.
    if (seconds > 2e9 || seconds < -2e9)
        seconds = seconds > 0 ? 2e9 : -2e9;
    float asFloat = static_cast<float>(seconds);
    // The cast below drops the fraction toward zero, so a negative value is first moved down by
    // almost one: -0.5 becomes -1 second plus 500000000 nanoseconds.
    if (asFloat < 0.0f)
        asFloat -= 0.99999994f;
    long whole = static_cast<long>(asFloat);
    long nanoseconds = static_cast<long>((seconds - whole) * 1000000.0) * 1000;
    return {whole, nanoseconds};
}

void* Thread::ThreadEntry(void* self)
{
    Thread* thread = static_cast<Thread*>(self);
    // A copy, so start and cleanup use the same set of hooks even if it is replaced while the
    // thread runs.
    const ThreadLifecycleHooks hooks = GetBaseHooks().threadLifecycle;
    if (hooks.threadInitialize)
        hooks.threadInitialize();
    NameCurrentThread(thread->m_Name);
    void* result = thread->m_EntryFunction(thread->m_UserData);
    // Cleared before the cleanup hook, so IsRunning can be false while the thread still exists; a
    // join is needed to know that it has ended.
    thread->m_Running.store(false);
    if (hooks.threadCleanup)
        hooks.threadCleanup();
    return result;
}

bool PlatformThread::Create(Thread* thread, unsigned stackSize, int processor)
{
    m_DefaultPriority = 0;
    m_Processor = processor;
    pthread_attr_t attr;
    pthread_attr_t* attrPtr = nullptr;
    if (stackSize != 0)
    {
        pthread_attr_init(&attr);
        pthread_attr_setstacksize(&attr, stackSize);
        attrPtr = &attr;
    }
    // Marked started before the thread exists: the new thread may reach Join
    // (a self-join) before pthread_create returns here.
    m_HasThread = true;
    int error = pthread_create(&m_Thread, attrPtr, &Thread::ThreadEntry, thread);
    if (attrPtr)
        pthread_attr_destroy(attrPtr);
    if (error != 0)
    {
        m_HasThread = false;
        ThreadError(Format("Failed to create thread '%s': %d", thread->m_Name ? thread->m_Name : "", error), __LINE__);
        return false;
    }
    int policy;
    sched_param param;
    // The priority the new thread started with stands for normal; it stays 0 if the query fails.
    if (GetBaseHooks().threadScheduling.getParam(m_Thread, &policy, &param) == 0)
        m_DefaultPriority = param.sched_priority;
    // A priority set during an earlier Run is kept and applied again.
    if (thread->m_Priority != kNormalPriority)
        UpdatePriority(thread);
    return true;
}

void PlatformThread::UpdatePriority(Thread* thread)
{
    int policy;
    sched_param param;
    if (GetBaseHooks().threadScheduling.getParam(m_Thread, &policy, &param) != 0)
    {
        // Without a policy there is no range to compute with.
        ThreadError("pthread_getschedparam(m_Thread, &policy, &param)", kGetSchedParamLine);
        return;
    }
    int target = ThreadPriorityTarget(thread->m_Priority, GetBaseHooks().threadScheduling.priorityMin(policy),
                                      GetBaseHooks().threadScheduling.priorityMax(policy), m_DefaultPriority);
    if (target == param.sched_priority)
        return;
    param.sched_priority = target;
    if (GetBaseHooks().threadScheduling.setParam(m_Thread, policy, &param) != 0)
        ThreadError("pthread_setschedparam(m_Thread, policy, &param)", kSetSchedParamLine);
}

void PlatformThread::Join(Thread* thread)
{
    const bool joinsItself = m_HasThread && pthread_equal(m_Thread, pthread_self());
    if (joinsItself)
        ThreadError(Format("***Thread '%s' tried to join itself!***", thread->m_Name ? thread->m_Name : ""), kJoinItselfLine);
    if (!m_HasThread)
        return;
    // POSIX leaves a self-join undefined (Linux refuses it with EDEADLK), so
    // that refusal is reported without making the call.
    int error = joinsItself ? EDEADLK : pthread_join(m_Thread, nullptr);
    if (error != 0)
    {
        ThreadError(Format("Error joining threads: %d", error), kJoinFailedLine);
        // Nobody can join it any more: let it release itself when it ends.
        pthread_detach(m_Thread);
    }
    // The handle is used up by the join or detach, so a second Join must return early.
    m_HasThread = false;
}

void Thread::Run(EntryFunction entry, void* userData, unsigned stackSize, int processor)
{
    m_QuitRequested.store(false);
    m_UserData = userData;
    m_EntryFunction = entry;
    // All fields are set before Create, because the new thread reads them at once. Setting this
    // flag afterwards could overwrite the false that a short entry function has already stored.
    m_Running.store(true);
    if (!m_Thread.Create(this, stackSize, processor))
        m_Running.store(false);
}

void Thread::WaitForExit(bool signalQuit)
{
    if (m_Running.load() && signalQuit)
        m_QuitRequested.store(true);
    // Joined even when the entry function has returned, since an ended thread keeps its resources
    // until then.
    m_Thread.Join(this);
    m_Running.store(false);
}

void Thread::SetPriority(ThreadPriority priority)
{
    // Has no effect on a thread that is not running, and the value is not remembered.
    if (!m_Running.load() || priority == m_Priority)
        return;
    m_Priority = priority;
    m_Thread.UpdatePriority(this);
}

void Thread::Sleep(double seconds)
{
    SleepDuration duration = SleepDurationFromSeconds(seconds);
    if (!(duration.seconds >= 0 && duration.nanoseconds >= 0))
        return;
    timespec request{duration.seconds, duration.nanoseconds};
    nanosleep(&request, nullptr);
}

Thread::ThreadID Thread::GetCurrentThreadID() { return pthread_self(); }
bool Thread::CurrentThreadIsMainThread() { return pthread_equal(pthread_self(), mainThreadID) != 0; }
void Thread::SetMainThreadID() { mainThreadID = pthread_self(); }
