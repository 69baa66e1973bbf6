#pragma once
// Ref<T>: the script reference. Counts the object intrusively; dereferencing
// null raises System.NullReferenceException; comparing with null also treats
// a destroyed engine object's wrapper as null. One pointer wide, so a
// registered Ref field is read by the collector as a plain object pointer.
#include <cstddef>
#include "Platform/ScriptRuntime/CachedCast.h"
#include <type_traits>
#include <utility>

namespace System { class Object; }
namespace ScriptRuntime
{
[[noreturn]] void ThrowNullReference();
// Takes over the count a freshly made object starts with.
struct AdoptTag {};
inline constexpr AdoptTag kAdopt{};
} // namespace ScriptRuntime

template <class T>
class Ref
{
public:
    using element_type = T;

    Ref() noexcept = default;
    Ref(std::nullptr_t) noexcept {}
    Ref(T* p) noexcept : m_Ptr(p) { Retain(); }
    Ref(T* p, ScriptRuntime::AdoptTag) noexcept : m_Ptr(p) {}
    Ref(const Ref& o) noexcept : m_Ptr(o.m_Ptr) { Retain(); }
    Ref(Ref&& o) noexcept : m_Ptr(std::exchange(o.m_Ptr, nullptr)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) noexcept : m_Ptr(o.Get()) { Retain(); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(Ref<U>&& o) noexcept : m_Ptr(o.Detach()) {}
    ~Ref() { Drop(); }

    Ref& operator=(Ref o) noexcept
    {
        std::swap(m_Ptr, o.m_Ptr);
        return *this;
    }

    T* Get() const noexcept { return m_Ptr; }
    T* operator->() const
    {
        if (!m_Ptr)
            ScriptRuntime::ThrowNullReference();
        return m_Ptr;
    }
    T& operator*() const { return *operator->(); }

    // Null as script code sees it (see System::Object::IsScriptNull).
    // May raise: an engine wrapper asks the engine.
    bool IsNull() const { return !m_Ptr || m_Ptr->IsScriptNull(); }
    explicit operator bool() const { return !IsNull(); }

    void Reset() noexcept { Ref().swap(*this); }
    void swap(Ref& o) noexcept { std::swap(m_Ptr, o.m_Ptr); }
    // Gives up ownership without releasing.
    T* Detach() noexcept { return std::exchange(m_Ptr, nullptr); }

    // C# "as": null when the object is not a U.
    template <class U>
    Ref<U> As() const noexcept { return Ref<U>(ScriptRuntime::CachedDynamicCast<U>(m_Ptr)); }

private:
    void Retain() const noexcept
    {
        if (m_Ptr)
            m_Ptr->AddRef();
    }
    void Drop() noexcept
    {
        if (m_Ptr)
            m_Ptr->Release();
    }

    T* m_Ptr = nullptr;
};

// Script equality: two references that both read as null are equal.
template <class T, class U>
bool operator==(const Ref<T>& a, const Ref<U>& b)
{
    bool an = a.IsNull(), bn = b.IsNull();
    if (an || bn)
        return an && bn;
    return static_cast<const void*>(a.Get()) == static_cast<const void*>(b.Get());
}
template <class T>
bool operator==(const Ref<T>& a, std::nullptr_t) { return a.IsNull(); }

template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type { using Element = T; };
