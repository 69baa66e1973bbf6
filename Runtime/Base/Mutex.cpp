#include "Runtime/Base/Mutex.h"

#include "Runtime/Base/Assert.h"

Mutex::Mutex()
{
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(&m_Mutex, &attr);
    pthread_mutexattr_destroy(&attr);
}

Mutex::~Mutex() { pthread_mutex_destroy(&m_Mutex); }

void Mutex::TakeOwnership()
{
    if (m_Depth++ == 0)
        m_Owner.store(pthread_self(), std::memory_order_relaxed);
}

void Mutex::Lock()
{
    pthread_mutex_lock(&m_Mutex);
    TakeOwnership();
}

void Mutex::Unlock()
{
    // Only the holder unlocks: another thread would clear the holder's depth.
    RUVOV_ASSERT(IsHeldByCurrentThread());
    if (--m_Depth == 0)
        m_Owner.store(pthread_t{}, std::memory_order_relaxed);
    pthread_mutex_unlock(&m_Mutex);
}

bool Mutex::TryLock()
{
    if (pthread_mutex_trylock(&m_Mutex) != 0)
        return false;
    TakeOwnership();
    return true;
}

bool Mutex::IsLocked()
{
    if (!TryLock())
        return true;
    Unlock();
    return false;
}

// Only the holder can find its own id here: another thread's id is never
// stored while this thread holds the mutex, and this thread's id is cleared
// before it lets go.
bool Mutex::IsHeldByCurrentThread() const
{
    return pthread_equal(m_Owner.load(std::memory_order_relaxed), pthread_self()) != 0;
}
