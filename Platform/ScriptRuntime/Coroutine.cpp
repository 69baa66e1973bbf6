/*
 * Runs C++ coroutines as script enumerators. The promise creates the enumerator and hands it the
 * frame; each MoveNext resumes the body until it yields, ends or throws, and Yield stores the
 * value where get_Current reads it. The enumerator owns the frame, while the promise keeps a plain
 * pointer back.
 */
#include "Platform/ScriptRuntime/Coroutine.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/ScriptException.h"

namespace System::Collections
{
void IEnumerator::DescribeScriptClass(ScriptRuntime::ClassBuilder<IEnumerator>& b)
{
    b.Name("System.Collections", "IEnumerator")
        .Interface()
        .Method<&IEnumerator::MoveNext>("MoveNext")
        .Method<&IEnumerator::get_Current>("get_Current")
        .Method<&IEnumerator::Reset>("Reset");
}
} // namespace System::Collections

namespace ScriptRuntime
{
Ref<System::Collections::IEnumerator> CoroutinePromise::get_return_object()
{
    auto handle = std::coroutine_handle<CoroutinePromise>::from_promise(*this);
    Ref<CoroutineEnumerator> e = MakeRef<CoroutineEnumerator>(handle);
    e->m_This = std::move(self);
    // A counted reference here would make frame and enumerator keep each other alive. The pointer
    // is set before the body runs, because the coroutine starts suspended.
    enumerator = e.Get();
    return e;
}

std::suspend_always CoroutinePromise::Yield(System::Object* value) noexcept
{
    // The assignment takes its own reference, which a boxed number needs: the temporary box from
    // yield_value is gone once this call returns.
    enumerator->m_Current = value;
    return {};
}

CoroutineEnumerator::~CoroutineEnumerator()
{
    // Final suspend always suspends, so even a finished frame still exists and must be destroyed
    // here.
    if (m_Handle)
        m_Handle.destroy();
}

bool CoroutineEnumerator::MoveNext()
{
    if (!m_Handle || m_Handle.done())
        return false;
    // Reached when the body calls MoveNext on its own enumerator; resuming a coroutine that is not
    // suspended is undefined behaviour.
    if (m_Running)
        Raise<System::InvalidOperationException>("The coroutine is already running.");
    Ref<System::Object> keepAlive(this);  // the body may drop the last outside reference
    m_Running = true;
    m_Handle.resume();
    // Also reached when the body throws, since the promise catches the exception and stores it.
    m_Running = false;
    CoroutinePromise& promise = m_Handle.promise();
    if (promise.error)
    {
        m_Current.Reset();
        // The stored error is cleared as it is thrown. The coroutine is then finished, so the next
        // MoveNext returns false.
        std::rethrow_exception(std::exchange(promise.error, nullptr));
    }
    if (m_Handle.done())
    {
        m_Current.Reset();
        return false;
    }
    return true;
}

Ref<System::Object> CoroutineEnumerator::get_Current() { return m_Current; }

bool CoroutineEnumerator::IsOwnMoveNext(const Method* method)
{
    // Compares invoker addresses, so a method registered for a different MoveNext does not match,
    // and null gives false.
    return method != nullptr && method->invoker == &InvokeFunction<&CoroutineEnumerator::MoveNext>;
}

bool CoroutineEnumerator::IsOwnGetCurrent(const Method* method)
{
    return method != nullptr && method->invoker == &InvokeFunction<&CoroutineEnumerator::get_Current>;
}

void CoroutineEnumerator::Reset() { Raise<System::NotSupportedException>("Reset is not supported."); }

void CoroutineEnumerator::DescribeScriptClass(ClassBuilder<CoroutineEnumerator>& b)
{
    b.Name("ScriptRuntime", "CoroutineEnumerator")
        .Flags(kClassSealed)
        .Implements<System::Collections::IEnumerator>()
        .Field("$current", &CoroutineEnumerator::m_Current, kFieldPrivate)
        .Field("$this", &CoroutineEnumerator::m_This, kFieldPrivate)
        .Method<&CoroutineEnumerator::MoveNext>("MoveNext")
        .Method<&CoroutineEnumerator::get_Current>("get_Current")
        .Method<&CoroutineEnumerator::Reset>("Reset");
}
} // namespace ScriptRuntime
