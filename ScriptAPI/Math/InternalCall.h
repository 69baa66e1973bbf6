#pragma once
// The script side of an internal call: one cache slot per call, resolved by
// its lookup string on first use ("DivivUvozev.Behaviour::set_enabled(System.Boolean)")
// and checked against the C++ signature it was registered with. Every script
// method that calls the same internal call uses the same slot object. A slot
// that does not resolve raises System.MissingMethodException naming it; no
// call ever goes through an empty slot.
//     InternalCall<bool(Behaviour*)> s_GetEnabled{"DivivUvozev.Behaviour::get_enabled()"};
//     bool Behaviour::enabled() { return s_GetEnabled(this); }
#include <atomic>
#include <initializer_list>
#include <span>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>
#include "Platform/ScriptRuntime/InternalCalls.h"

namespace DivivUvozev
{
class InternalCallSlot
{
public:
    constexpr InternalCallSlot(const char* lookup, const std::type_info& signature) : m_Lookup(lookup), m_Signature(signature) {}
    InternalCallSlot(const InternalCallSlot&) = delete;
    InternalCallSlot& operator=(const InternalCallSlot&) = delete;

    const char* Lookup() const { return m_Lookup; }
    // Empty when the lookup string resolves with the right signature; else why not.
    std::string Check() const;
    // Resolves now (raising as a call would): for a release that may run after
    // the call table is gone, bound when the object is made.
    void Bind() { Function(); }

protected:
    ScriptRuntime::AnyFunction Function()
    {
        // Racing first calls both store the same address.
        ScriptRuntime::AnyFunction f = m_Function.load(std::memory_order_relaxed);
        return f ? f : Resolve();
    }

private:
    ScriptRuntime::AnyFunction Resolve();

    const char* m_Lookup;
    const std::type_info& m_Signature;
    std::atomic<ScriptRuntime::AnyFunction> m_Function{nullptr};
};

template <class F>
class InternalCall;

template <class R, class... A>
class InternalCall<R(A...)> : public InternalCallSlot
{
public:
    using Function = R (*)(A...);
    explicit constexpr InternalCall(const char* lookup) : InternalCallSlot(lookup, typeid(Function)) {}

    template <class... P>
    R operator()(P&&... args)
    {
        return reinterpret_cast<Function>(InternalCallSlot::Function())(std::forward<P>(args)...);
    }
};

// Each script-side file lists its slots; the self-test walks every list.
using InternalCallList = std::span<InternalCallSlot* const>;

// One message for each slot of the lists that does not resolve with its signature.
std::vector<std::string> CheckInternalCallLists(std::initializer_list<InternalCallList> lists);
} // namespace DivivUvozev
