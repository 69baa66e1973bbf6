/*
 * Defines pthread_mutex_destroy in front of the C library's: a call waits for a holder on another
 * thread, counts that wait, then forwards to the library's function.
 */
#include "Platform/GLES/MutexDestroyGuard.h"

#include "Platform/Console/PlatformConsole.h"

#include <atomic>
#include <cerrno>
#include <dlfcn.h>
#include <pthread.h>
#include <unistd.h>

namespace
{
std::atomic<int> gWaited{0};

using MutexDestroyFunction = int (*)(pthread_mutex_t*);

MutexDestroyFunction LibraryMutexDestroy()
{
    static const MutexDestroyFunction function = [] {
        // RTLD_NEXT searches after this object; a plain lookup could find the function below and
        // recurse without end.
        auto found = reinterpret_cast<MutexDestroyFunction>(dlsym(RTLD_NEXT, "pthread_mutex_destroy"));
        if (!found)
            PlatformConsolePrintf(PlatformConsoleStream::kError, "pthread_mutex_destroy: the C library's is missing\n");
        return found;
    }();
    return function;
}

// Returns once no other thread holds the mutex; one the calling thread holds
// (a caller's mistake the library answers with EBUSY) is left as it is.
void WaitForOtherHolder(pthread_mutex_t* mutex)
{
    const int tried = pthread_mutex_trylock(mutex);
    if (tried == 0)
    {
        pthread_mutex_unlock(mutex);
        return;
    }
    // glibc stores the holder's thread id here. If it is the caller, the lock below would wait for
    // itself.
    if (tried != EBUSY || mutex->__data.__owner == gettid())
        return;
    gWaited.fetch_add(1, std::memory_order_relaxed);
    // Blocks until the holder has unlocked.
    pthread_mutex_lock(mutex);
    pthread_mutex_unlock(mutex);
}
} // namespace

int CountMutexDestroysThatWaited()
{
    return gWaited.load(std::memory_order_relaxed);
}

extern "C" int pthread_mutex_destroy(pthread_mutex_t* mutex) noexcept
{
    WaitForOtherHolder(mutex);
    const MutexDestroyFunction destroy = LibraryMutexDestroy();
    return destroy ? destroy(mutex) : 0;
}
