#pragma once
// Engine thread over POSIX threads: start, join, quit request, priorities.
// Destruction neither stops nor joins; owners call WaitForExit first.
#include <atomic>
#include <cstddef>
#include <pthread.h>
#include <sched.h>

enum ThreadPriority
{
    kLowPriority = 0,
    kBelowNormalPriority = 1,
    kNormalPriority = 2,
    kHighPriority = 4,
};

class Thread;

// Bytes of a name the operating system keeps; the full name stays in the
// Thread.
constexpr size_t kPlatformThreadNameLength = 15;

// The operating-system half of a Thread.
struct PlatformThread
{
    pthread_t m_Thread{};
    bool m_HasThread = false;
    int m_DefaultPriority = 0;
    int m_Processor = -1;

    // False when the operating system refused the thread (logged).
    bool Create(Thread* thread, unsigned stackSize, int processor);
    void Join(Thread* thread);
    void UpdatePriority(Thread* thread);
};

// The scheduling priority a ThreadPriority asks for within [min, max];
// values other than 1, 2 and 4 count as low.
int ThreadPriorityTarget(int priority, int minPriority, int maxPriority, int defaultPriority);

// Whole seconds and nanoseconds (microsecond resolution) that Thread::Sleep
// waits; negative durations round down to a negative whole second.
struct SleepDuration
{
    long seconds;
    long nanoseconds;
};
SleepDuration SleepDurationFromSeconds(double seconds);

class Thread
{
public:
    using EntryFunction = void* (*)(void* userData);
    using ThreadID = pthread_t;

    Thread() = default;
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    void Run(EntryFunction entry, void* userData, unsigned stackSize = 0, int processor = -1);
    void WaitForExit(bool signalQuit = true);
    void SetPriority(ThreadPriority priority);
    // Set before Run; the text must outlive the thread. The operating-system
    // thread gets its first kPlatformThreadNameLength bytes.
    void SetName(const char* name) { m_Name = name; }

    bool IsRunning() const { return m_Running.load(); }
    bool IsQuitSignaled() const { return m_QuitRequested.load(); }
    void SignalQuit() { m_QuitRequested.store(true); }
    ThreadPriority GetPriority() const { return m_Priority; }
    const char* GetName() const { return m_Name; }

    // Negative durations return at once.
    static void Sleep(double seconds);
    static ThreadID GetCurrentThreadID();
    static bool CurrentThreadIsMainThread();
    // Records the calling thread as the main thread (engine start-up).
    static void SetMainThreadID();
    static ThreadID mainThreadID;

private:
    friend struct PlatformThread;
    static void* ThreadEntry(void* self);

    PlatformThread m_Thread;
    void* m_UserData = nullptr;
    EntryFunction m_EntryFunction = nullptr;
    std::atomic<bool> m_Running{false};
    std::atomic<bool> m_QuitRequested{false};
    ThreadPriority m_Priority = kNormalPriority;
    const char* m_Name = nullptr;
};
