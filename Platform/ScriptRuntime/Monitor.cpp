#include "Platform/ScriptRuntime/Monitor.h"

#include <thread>

namespace ScriptRuntime
{
namespace
{
// A distinct address per thread names the owner.
const void* CurrentThreadToken()
{
    thread_local const char token = 0;
    return &token;
}
} // namespace

void Monitor::Enter()
{
    const void* me = CurrentThreadToken();
    if (m_Owner.load(std::memory_order_relaxed) == me)
    {
        ++m_Depth;
        return;
    }
    for (int spins = 0;; ++spins)
    {
        const void* expected = nullptr;
        if (m_Owner.compare_exchange_weak(expected, me, std::memory_order_acquire, std::memory_order_relaxed))
            break;
        if (spins >= 64)
            std::this_thread::yield();
    }
    m_Depth = 1;
}

void Monitor::Exit()
{
    if (--m_Depth == 0)
        m_Owner.store(nullptr, std::memory_order_release);
}
} // namespace ScriptRuntime
