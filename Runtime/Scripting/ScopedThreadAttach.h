#pragma once
// Attaches a thread other than the main thread to the script runtime for the
// scope's lifetime (callbacks the audio kit runs on its mixer thread).
#include "Runtime/Base/Thread.h"
#include "Runtime/Scripting/ScriptingThreads.h"

class ScopedThreadAttach
{
public:
    explicit ScopedThreadAttach(ScriptingDomainPtr domain)
        : m_Attached(!Thread::CurrentThreadIsMainThread() && AttachScriptingThread(domain) != 0)
    {
    }
    ~ScopedThreadAttach()
    {
        if (m_Attached)
            DetachScriptingThread();
    }
    ScopedThreadAttach(const ScopedThreadAttach&) = delete;
    ScopedThreadAttach& operator=(const ScopedThreadAttach&) = delete;

private:
    bool m_Attached;
};
