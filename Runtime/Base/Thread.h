#pragma once
// Engine thread over POSIX threads: start, join, quit request, priorities.
// Destruction neither stops nor joins; owners call WaitForExit first.
#include <atomic>
#include <pthread.h>

enum ThreadPriority
{
    kLowPriority = 0,
    kBelowNormalPriority = 1,
    kNormalPriority = 2,
    kHighPriority = 4,
};

class Thread;

// The operating-system half of a Thread.
struct PlatformThread
{
    pthread_t m_Thread{};
    bool m_HasThread = false;
    int m_DefaultPriority = 0;
    int m_Processor = -1;

    void Create(Thread* thread, unsigned stackSize, int processor);
    void Join(Thread* thread);
    void UpdatePriority(Thread* thread);
};

// Hooks the thread entry calls on the new thread before and after the entry
// function; the memory manager installs its per-thread set-up here.
struct ThreadLifecycleHooks
{
    void (*threadInitialize)() = nullptr;
    void (*threadCleanup)() = nullptr;
};
void SetThreadLifecycleHooks(ThreadLifecycleHooks hooks);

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
    void SetName(const char* name) { m_Name = name; }

    bool IsRunning() const { return m_Running.load(); }
    bool IsQuitSignaled() const { return m_QuitRequested.load(); }
    void SignalQuit() { m_QuitRequested.store(true); }
    ThreadPriority GetPriority() const { return m_Priority; }
    const char* GetName() const { return m_Name; }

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
