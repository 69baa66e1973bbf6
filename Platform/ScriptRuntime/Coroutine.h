#pragma once
// Coroutines: a C++20 coroutine returning Ref<IEnumerator> is a script
// enumerator. Nothing runs until the first MoveNext; each co_yield hands out
// Current (null, an object, or a boxed number); an exception raised in the
// body comes out of the MoveNext that ran it. A member coroutine keeps its
// object alive while the enumerator lives.
#include <coroutine>
#include <exception>
#include <type_traits>
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Boxed.h"

namespace System::Collections
{
// System.Collections.IEnumerator.
class IEnumerator : public Object
{
public:
    virtual bool MoveNext() = 0;
    virtual Ref<Object> get_Current() = 0;
    virtual void Reset() = 0;
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<IEnumerator>& builder);
};
} // namespace System::Collections

namespace ScriptRuntime
{
struct CoroutinePromise;

// The enumerator object behind every coroutine.
class CoroutineEnumerator final : public System::Collections::IEnumerator
{
public:
    explicit CoroutineEnumerator(std::coroutine_handle<CoroutinePromise> handle) : m_Handle(handle) {}
    ~CoroutineEnumerator() override;
    bool MoveNext() override;
    Ref<System::Object> get_Current() override;
    // What get_Current answers, without taking a reference.
    System::Object* PeekCurrent() const { return m_Current.Get(); }
    // The coroutine frame, fixed for the enumerator's life (for prefetching).
    const void* FrameAddress() const { return m_Handle.address(); }
    void Reset() override;
    static void DescribeScriptClass(ClassBuilder<CoroutineEnumerator>& builder);
    // Whether invoking method on one of these runs MoveNext or get_Current
    // itself (so a caller may call it directly, without boxing).
    static bool IsOwnMoveNext(const Method* method);
    static bool IsOwnGetCurrent(const Method* method);

private:
    friend struct CoroutinePromise;
    std::coroutine_handle<CoroutinePromise> m_Handle;
    bool m_Running = false;
    // Registered, so liveness walks and the collector see what the coroutine yields and runs on.
    Ref<System::Object> m_Current;
    Ref<System::Object> m_This;
};

struct CoroutinePromise
{
    CoroutinePromise() = default;
    // Member coroutines receive their object first: keep it alive.
    template <class First, class... Rest>
    explicit CoroutinePromise(First& first, Rest&...)
    {
        if constexpr (std::is_base_of_v<System::Object, std::remove_cvref_t<First>>)
            self = Ref<System::Object>(&first);
    }

    Ref<System::Collections::IEnumerator> get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    std::suspend_always yield_value(std::nullptr_t) noexcept { return Yield(nullptr); }
    template <class U>
    std::suspend_always yield_value(const Ref<U>& value) noexcept
    {
        return Yield(value.Get());
    }
    template <class E>
    std::suspend_always yield_value(const System::ArrayOf<E>& value) noexcept
    {
        return Yield(value.Get());
    }
    template <class U, class = std::enable_if_t<std::is_arithmetic_v<U>>>
    std::suspend_always yield_value(U value)
    {
        return Yield(Box(value).Get());
    }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    std::suspend_always Yield(System::Object* value) noexcept;

    CoroutineEnumerator* enumerator = nullptr;  // owns the frame
    Ref<System::Object> self;                   // until the enumerator takes it
    std::exception_ptr error;
};
} // namespace ScriptRuntime

template <class... Args>
struct std::coroutine_traits<Ref<System::Collections::IEnumerator>, Args...>
{
    using promise_type = ScriptRuntime::CoroutinePromise;
};
