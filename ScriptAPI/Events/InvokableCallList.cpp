#include "ScriptAPI/Events/InvokableCallList.h"
#include <algorithm>

namespace DivivUvozev::Events
{
void InvokableCallList::RemoveListener(const System::Object* targetObj, const ScriptRuntime::Method* method)
{
    std::erase_if(m_RuntimeCalls, [&](const Ref<BaseInvokableCall>& call) { return call->Find(targetObj, method); });
}

void InvokableCallList::Invoke(EventArgs parameters)
{
    std::vector<Ref<BaseInvokableCall>> executing;
    if (!m_FreeSnapshots.empty())
    {
        executing = std::move(m_FreeSnapshots.back());
        m_FreeSnapshots.pop_back();
    }
    executing.insert(executing.end(), m_PersistentCalls.begin(), m_PersistentCalls.end());
    executing.insert(executing.end(), m_RuntimeCalls.begin(), m_RuntimeCalls.end());
    struct Release
    {
        InvokableCallList& list;
        std::vector<Ref<BaseInvokableCall>>& calls;
        ~Release()
        {
            calls.clear();
            list.m_FreeSnapshots.push_back(std::move(calls));
        }
    } release{*this, executing};
    for (const Ref<BaseInvokableCall>& call : executing)
        call->Invoke(parameters);
}
} // namespace DivivUvozev::Events
