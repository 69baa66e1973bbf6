#pragma once
// System.Threading.Tasks: Task (written Task<> here), Task<T> and
// TaskCompletionSource<T>. A task completes once: with a result, faulted
// with its errors (an AggregateException holding them) or cancelled.
// Continuations run on the thread that completes the task, or at once on
// the caller's thread when it has completed already; each continuation
// answers a task of its own, which faults with what the continuation
// raised. WhenAll completes when every listed task has completed, faulted
// with the errors of all faulted ones. Any thread may complete a task or
// wait for one; the state is guarded by the task's own mutex, which is never
// held while a continuation runs.
#include <condition_variable>
#include <mutex>
#include <vector>
#include "Platform/ScriptRuntime/Action.h"
#include "Platform/ScriptRuntime/AggregateException.h"
#include "Platform/ScriptRuntime/Generic.h"

namespace System::Threading::Tasks
{
enum class TaskStatus : int32_t
{
    WaitingForActivation = 1,
    RanToCompletion = 5,
    Canceled = 6,
    Faulted = 7,
};

template <class T = void>
class Task;

template <>
class Task<void> : public Object
{
public:
    using Continuation = Action<Ref<Task<>>>;

    TaskStatus Status() const;
    bool IsCompleted() const { return Status() != TaskStatus::WaitingForActivation; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
    // Null unless faulted.
    Ref<AggregateException> Exception() const;

    // Null continuation: ArgumentNullException.
    Ref<Task<>> ContinueWith(const Ref<Continuation>& continuation);
    // True when the task completed within the time (negative: no limit).
    bool Wait(int32_t millisecondsTimeout = -1) const;

    // Completed at once for an empty list; null entries raise ArgumentException.
    static Ref<Task<>> WhenAll(const std::vector<Ref<Task<>>>& tasks);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Task<>>& b);

protected:
    // Claims the single completion; false when another completion came first.
    bool Claim();
    // Publishes the claimed completion and runs the waiting continuations.
    void Publish(TaskStatus status, Ref<AggregateException> errors);
    bool TryFinish(TaskStatus status, Ref<AggregateException> errors);

private:
    friend class WhenAllState;
    struct Pending
    {
        Ref<Continuation> continuation;
        Ref<Task<>> next;
    };
    static void RunContinuation(const Pending& pending, const Ref<Task<>>& antecedent);
    // The collector's walk over the waiting continuations: a task that never
    // completes and the continuations it holds may form a cycle (WhenAll's
    // joint state holds its tasks, and each task's continuation holds it).
    static void VisitContinuations(Object& task, const ScriptRuntime::SlotVisitor& visit);

    mutable std::mutex m_Mutex;
    mutable std::condition_variable m_Done;
    bool m_Claimed = false;
    TaskStatus m_Status = TaskStatus::WaitingForActivation;
    Ref<AggregateException> m_Errors;
    std::vector<Pending> m_Continuations;
};

template <class T>
class TaskCompletionSource;

template <class T>
class Task : public Task<>
{
public:
    // Waits for the completion; raises the AggregateException of a faulted
    // task and InvalidOperationException for a cancelled one.
    T Result() const
    {
        Wait();
        if (IsFaulted())
            ScriptRuntime::Raise(Exception());
        if (IsCanceled())
            ScriptRuntime::Raise<InvalidOperationException>("A task was canceled.");
        return m_Result;
    }

private:
    friend class TaskCompletionSource<T>;
    bool TrySetResult(T value)
    {
        if (!Claim())
            return false;
        m_Result = std::move(value);
        Publish(TaskStatus::RanToCompletion, nullptr);
        return true;
    }
    bool TryFail(TaskStatus status, Ref<AggregateException> errors) { return TryFinish(status, std::move(errors)); }

    T m_Result{};
};

// Raises InvalidOperationException for a second completion by Set*.
void RaiseAlreadyCompleted();

template <class T>
class TaskCompletionSource : public Object
{
public:
    TaskCompletionSource() : m_Task(MakeRef<Tasks::Task<T>>()) {}
    const Ref<Tasks::Task<T>>& Task() const { return m_Task; }

    bool TrySetResult(T value) { return m_Task->TrySetResult(std::move(value)); }
    bool TrySetException(Ref<System::Exception> error)
    {
        if (!error.Get())
            ScriptRuntime::Raise<ArgumentNullException>("Value cannot be null.\nParameter name: exception");
        return m_Task->TryFail(TaskStatus::Faulted, AggregateException::New({std::move(error)}));
    }
    bool TrySetCanceled() { return m_Task->TryFail(TaskStatus::Canceled, nullptr); }
    void SetResult(T value)
    {
        if (!TrySetResult(std::move(value)))
            RaiseAlreadyCompleted();
    }
    void SetException(Ref<System::Exception> error)
    {
        if (!TrySetException(std::move(error)))
            RaiseAlreadyCompleted();
    }
    void SetCanceled()
    {
        if (!TrySetCanceled())
            RaiseAlreadyCompleted();
    }

private:
    Ref<Tasks::Task<T>> m_Task;
};

// The open classes "Task`1" and "TaskCompletionSource`1" of the core image.
ScriptRuntime::Class& TaskDefinition();
ScriptRuntime::Class& TaskCompletionSourceDefinition();
void RegisterTaskClasses(ScriptRuntime::Image& image);
} // namespace System::Threading::Tasks

namespace ScriptRuntime
{
template <>
struct ClassOfImpl<System::Threading::Tasks::Task<>>
{
    static Class* Get() { return &ClassSlot<System::Threading::Tasks::Task<>>(); }
};
template <class T>
struct ClassOfImpl<System::Threading::Tasks::Task<T>>
{
    static Class* Get()
    {
        using namespace System::Threading::Tasks;
        return GenericInstanceClass<Task<T>, T>(TaskDefinition(), ClassOf<Task<>>(), [](ClassBuilder<Task<T>>&) {});
    }
};
template <class T>
struct ClassOfImpl<System::Threading::Tasks::TaskCompletionSource<T>>
{
    static Class* Get()
    {
        using namespace System::Threading::Tasks;
        return GenericInstanceClass<TaskCompletionSource<T>, T>(TaskCompletionSourceDefinition(),
                                                                ClassOf<System::Object>(),
                                                                [](ClassBuilder<TaskCompletionSource<T>>&) {});
    }
};
} // namespace ScriptRuntime
