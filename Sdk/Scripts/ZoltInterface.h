#pragma once
// A script reference seen through one of the SDK's interfaces. The object is
// kept as a plain reference (what registered fields hold); the interface is
// its cross cast, from the runtime's per-thread cast cache (a facade casts on
// every call it forwards). Calling through an empty one raises the
// null-reference error, as calling through a null interface reference does
// in script code.
// A class names its InterfaceRef members with NativeMembers for the
// collector, which may empty the object of a freed cycle: the interface goes
// with it.
#include <cstddef>
#include <utility>

#include "Platform/ScriptRuntime/CachedCast.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/NativeMembers.h"
#include "Platform/ScriptRuntime/Object.h"
#include "Platform/ScriptRuntime/ScriptException.h"

namespace Brenvik::Plugins::ZOLT
{
// Calling through an empty interface reference.
[[noreturn]] inline void RaiseEmptyInterface()
{
    ScriptRuntime::Raise<System::NullReferenceException>("Object reference not set to an instance of an object");
}

// The interface of an object the caller holds, for one call made through it
// at once: cast as an InterfaceRef casts, without counting a reference.
// Holding no count, it keeps nothing alive: the object must outlive the call,
// which is the caller's to ensure (an InterfaceRef holds one for its call).
// Raises as calling through an empty InterfaceRef does.
template <class I>
I& BorrowInterface(const Ref<System::Object>& object)
{
    I* const cast = ScriptRuntime::CachedDynamicCast<I>(object.Get());
    if (!cast)
        RaiseEmptyInterface();
    return *cast;
}

template <class I>
class InterfaceRef
{
public:
    InterfaceRef() = default;
    InterfaceRef(std::nullptr_t) {}
    // Empty when the object is null or does not implement I.
    explicit InterfaceRef(Ref<System::Object> object)
        : m_Interface(ScriptRuntime::CachedDynamicCast<I>(object.Get()))
    {
        if (m_Interface)
            m_Object = std::move(object);
    }

    I* operator->() const
    {
        if (!m_Interface)
            RaiseEmptyInterface();
        return m_Interface;
    }
    I* Get() const { return m_Interface; }
    explicit operator bool() const { return m_Interface != nullptr; }
    const Ref<System::Object>& Object() const { return m_Object; }

    friend void VisitNativeMember(InterfaceRef& ref, const ScriptRuntime::SlotVisitor& visit)
    {
        ScriptRuntime::VisitNativeMember(ref.m_Object, visit);
        if (ref.m_Object.Get() == nullptr)
            ref.m_Interface = nullptr;
    }

private:
    Ref<System::Object> m_Object;
    I* m_Interface = nullptr;
};
} // namespace Brenvik::Plugins::ZOLT
