#include "ScriptAPI/Events/InvokableCallList.h"
#include <algorithm>

namespace DivivUvozev::Events
{
void InvokableCallList::Drop(Calls& calls, Calls::iterator from)
{
    if (m_Invoking > 0)
        m_Removed.insert(m_Removed.end(), from, calls.end());
    calls.erase(from, calls.end());
}

void InvokableCallList::RemoveListener(const System::Object* targetObj, const ScriptRuntime::Method* method)
{
    auto kept = std::stable_partition(m_RuntimeCalls.begin(), m_RuntimeCalls.end(),
                                      [&](const Ref<BaseInvokableCall>& call) { return !call->Find(targetObj, method); });
    Drop(m_RuntimeCalls, kept);
}

void InvokableCallList::Invoke(EventArgs parameters)
{
    std::vector<BaseInvokableCall*> executing;
    if (!m_FreeSnapshots.empty())
    {
        executing = std::move(m_FreeSnapshots.back());
        m_FreeSnapshots.pop_back();
    }
    for (const Calls* calls : {&m_PersistentCalls, &m_RuntimeCalls})
        for (const Ref<BaseInvokableCall>& call : *calls)
            executing.push_back(call.Get());
    struct Release
    {
        InvokableCallList& list;
        std::vector<BaseInvokableCall*>& calls;
        ~Release()
        {
            if (--list.m_Invoking == 0)
                list.m_Removed.clear();
            calls.clear();
            list.m_FreeSnapshots.push_back(std::move(calls));
        }
    } release{*this, executing};
    ++m_Invoking;
    for (BaseInvokableCall* call : executing)
        call->Invoke(parameters);
}
} // namespace DivivUvozev::Events
