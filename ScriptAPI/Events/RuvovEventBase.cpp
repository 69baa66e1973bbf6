#include "ScriptAPI/Events/RuvovEventBase.h"

namespace DivivUvozev::Events
{
void RuvovEventBase::DirtyPersistentCalls()
{
    m_Calls.ClearPersistent();
    m_CallsDirty = true;
}

void RuvovEventBase::RebuildPersistentCallsIfNeeded()
{
    if (!m_CallsDirty)
        return;
    m_CallsDirty = false;
}

void RuvovEventBase::Invoke(EventArgs parameters)
{
    RebuildPersistentCallsIfNeeded();
    m_Calls.Invoke(parameters);
}
} // namespace DivivUvozev::Events
