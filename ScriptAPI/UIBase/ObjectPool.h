#pragma once
// DivivUvozev.UI.ObjectPool<T>: a stack of reusable objects. Get makes a new
// object only when the stack is empty; the pool never frees what it made.
#include <cstdint>
#include <vector>
#include "Platform/ScriptRuntime/New.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/Core/Debug.h"

namespace DivivUvozev::UI
{
template <class T>
class ObjectPool
{
public:
    using Action = void (*)(T&);

    explicit ObjectPool(Action actionOnGet = nullptr, Action actionOnRelease = nullptr)
        : m_ActionOnGet(actionOnGet), m_ActionOnRelease(actionOnRelease)
    {
    }

    int32_t countAll() const { return m_CountAll; }
    int32_t countActive() const { return m_CountAll - countInactive(); }
    int32_t countInactive() const { return static_cast<int32_t>(m_Stack.size()); }

    Ref<T> Get()
    {
        Ref<T> element;
        if (m_Stack.empty())
        {
            element = MakeRef<T>();
            ++m_CountAll;
        }
        else
        {
            element = std::move(m_Stack.back());
            m_Stack.pop_back();
        }
        if (m_ActionOnGet)
            m_ActionOnGet(*element);
        return element;
    }

    // Only the top of the stack is compared: a double release deeper down goes unseen.
    void Release(Ref<T> element)
    {
        if (!m_Stack.empty() && m_Stack.back().Get() == element.Get())
            Debug::LogError(System::String::New("Internal error. Trying to destroy object that is already released to pool."));
        if (m_ActionOnRelease)
            m_ActionOnRelease(*element);
        m_Stack.push_back(std::move(element));
    }

private:
    std::vector<Ref<T>> m_Stack;
    Action m_ActionOnGet;
    Action m_ActionOnRelease;
    int32_t m_CountAll = 0;
};
} // namespace DivivUvozev::UI
