#include "Sdk/ZoltkitCore/ZoltGateCondition.h"

#include "Sdk/ZoltkitCore/ZoltTaskRunner.h"

ZoltGateCondition::ZoltGateCondition(ZoltTaskRunner& runner) : m_Runner(runner) { m_Runner.AddGate(this); }

ZoltGateCondition::~ZoltGateCondition() { m_Runner.RemoveGate(this); }

void ZoltGateCondition::Signal()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Set = true;
    m_Runner.AddBusy(m_Waiters);
    m_Waiters = 0;
    m_Condition.notify_all();
}

void ZoltGateCondition::Abort()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Aborted = true;
    m_Runner.AddBusy(m_Waiters);
    m_Waiters = 0;
    m_Condition.notify_all();
}

bool ZoltGateCondition::Wait()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    if (!m_Set && !m_Aborted)
    {
        ++m_Waiters;
        m_Runner.AddBusy(-1);
        m_Condition.wait(lock, [this] { return m_Set || m_Aborted; });
    }
    return m_Set;
}

bool ZoltGateCondition::IsSet() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Set;
}
