/*
 * Carries a task from waiting to its one final state. A completion first wins Claim, then Publish
 * stores the outcome, wakes the threads blocked in Wait and runs the queued continuations.
 * ContinueWith either queues a continuation or, on a completed task, runs it at once, and both
 * ways end in RunContinuation, which finishes the follow-up task. WhenAll is built on the same
 * path: one shared continuation is attached to every listed task and counts them down.
 */
#include "Platform/ScriptRuntime/Task.h"

#include <atomic>
#include <chrono>
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/NativeMembers.h"
#include "Platform/ScriptRuntime/Registration.h"

namespace System::Threading::Tasks
{
TaskStatus Task<>::Status() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Status;
}

Ref<AggregateException> Task<>::Exception() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Errors;
}

// The claim is separate from the status so that a typed task can store its result between Claim
// and Publish, while readers still see the task as waiting.
bool Task<>::Claim()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_Claimed)
        return false;
    m_Claimed = true;
    return true;
}

void Task<>::Publish(TaskStatus status, Ref<AggregateException> errors)
{
    std::vector<Pending> waiting;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Status and list change under one lock, the one ContinueWith holds while it checks the
        // status. A continuation is therefore either in the swapped list or sees the task
        // completed, and it is neither lost nor run twice.
        m_Status = status;
        m_Errors = std::move(errors);
        waiting.swap(m_Continuations);
    }
    // Waiting threads are woken before the continuations run, so a slow continuation does not hold
    // them up.
    m_Done.notify_all();
    const Ref<Task<>> self(this);
    for (const Pending& pending : waiting)
        RunContinuation(pending, self);
}

bool Task<>::TryFinish(TaskStatus status, Ref<AggregateException> errors)
{
    if (!Claim())
        return false;
    Publish(status, std::move(errors));
    return true;
}

// Finishing the follow-up task publishes it in turn, so a chain of continuations runs as nested
// calls on this thread. A script exception becomes the fault of the follow-up task and leaves the
// antecedent's own outcome as it was.
void Task<>::RunContinuation(const Pending& pending, const Ref<Task<>>& antecedent)
{
    try
    {
        pending.continuation->Invoke(antecedent);
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        pending.next->TryFinish(TaskStatus::Faulted, AggregateException::New({e.GetException()}));
        return;
    }
    pending.next->TryFinish(TaskStatus::RanToCompletion, nullptr);
}

Ref<Task<>> Task<>::ContinueWith(const Ref<Continuation>& continuation)
{
    if (!continuation.Get())
        ScriptRuntime::Raise<ArgumentNullException>("Value cannot be null.\nParameter name: continuationAction");
    Pending pending{continuation, MakeRef<Task<>>()};
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // The test reads the status, not the claim: a task claimed but not yet published still
        // takes the entry, and Publish will pick it up.
        if (m_Status == TaskStatus::WaitingForActivation)
        {
            m_Continuations.push_back(pending);
            return pending.next;
        }
    }
    RunContinuation(pending, Ref<Task<>>(this));
    return pending.next;
}

bool Task<>::Wait(int32_t millisecondsTimeout) const
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    // Testing the status guards against spurious wakeups and returns at once for a completed task.
    // A timeout of 0 just polls.
    auto done = [this] { return m_Status != TaskStatus::WaitingForActivation; };
    if (millisecondsTimeout < 0)
    {
        m_Done.wait(lock, done);
        return true;
    }
    return m_Done.wait_for(lock, std::chrono::milliseconds(millisecondsTimeout), done);
}

// Publish empties the list, so a completed task has nothing to visit here.
void Task<>::VisitContinuations(Object& task, const ScriptRuntime::SlotVisitor& visit)
{
    Task<>& self = static_cast<Task<>&>(task);
    std::lock_guard<std::mutex> lock(self.m_Mutex);
    for (Pending& pending : self.m_Continuations)
    {
        ScriptRuntime::VisitNativeMember(pending.continuation, visit);
        ScriptRuntime::VisitNativeMember(pending.next, visit);
    }
}

void RaiseAlreadyCompleted()
{
    ScriptRuntime::Raise<InvalidOperationException>(
        "An attempt was made to transition a task to a final state when it had already completed.");
}

// The joint completion of WhenAll: counts the listed tasks down and, after
// the last, completes the joint task from all of them in list order.
class WhenAllState : public Object
{
public:
    std::vector<Ref<Task<>>> tasks;
    Ref<Task<>> joint;
    std::atomic<size_t> remaining{0};

    void OnOneDone(Ref<Task<>>)
    {
        // fetch_sub returns the count before the subtraction: with three tasks the calls see 3, 2
        // and 1, and only the one that sees 1 goes on.
        if (remaining.fetch_sub(1, std::memory_order_acq_rel) != 1)
            return;
        std::vector<Ref<System::Exception>> errors;
        bool canceled = false;
        for (const Ref<Task<>>& task : tasks)
        {
            if (Ref<AggregateException> failed = task->Exception(); failed.Get())
                errors.insert(errors.end(), failed->InnerExceptions().begin(), failed->InnerExceptions().end());
            canceled = canceled || task->IsCanceled();
        }
        // Errors outweigh cancellation: one faulted and one cancelled task give a faulted joint
        // task.
        if (!errors.empty())
            joint->TryFinish(TaskStatus::Faulted, AggregateException::New(std::move(errors)));
        else
            joint->TryFinish(canceled ? TaskStatus::Canceled : TaskStatus::RanToCompletion, nullptr);
        // The outcomes have been read, so the state lets go of the tasks and no longer forms a
        // cycle with them.
        tasks.clear();
    }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<WhenAllState>& b)
    {
        b.Name("System.Threading.Tasks", "Task/WhenAllPromise")
            .NativeMembers<&WhenAllState::tasks, &WhenAllState::joint>()
            .Method<&WhenAllState::OnOneDone>("OnOneDone");
    }
};

Ref<Task<>> Task<>::WhenAll(const std::vector<Ref<Task<>>>& tasks)
{
    // The whole list is checked before anything is attached, so a null entry leaves no
    // continuation behind on the others.
    for (const Ref<Task<>>& task : tasks)
        if (!task.Get())
            ScriptRuntime::Raise<ArgumentException>("The tasks argument included a null value.\nParameter name: tasks");
    Ref<Task<>> joint = MakeRef<Task<>>();
    // With no tasks nothing would ever count down, so the joint task is finished here.
    if (tasks.empty())
    {
        joint->TryFinish(TaskStatus::RanToCompletion, nullptr);
        return joint;
    }
    Ref<WhenAllState> state = MakeRef<WhenAllState>();
    state->tasks = tasks;
    state->joint = joint;
    // The state must be complete before the first ContinueWith, since a task that is already
    // completed calls OnOneDone inside that call. A task listed twice counts twice and gets two
    // continuations.
    state->remaining = tasks.size();
    const Ref<Continuation> onDone = Continuation::New<&WhenAllState::OnOneDone>(state);
    for (const Ref<Task<>>& task : tasks)
        task->ContinueWith(onDone);
    return joint;
}

void Task<>::DescribeScriptClass(ScriptRuntime::ClassBuilder<Task<>>& b)
{
    b.Name("System.Threading.Tasks", "Task").NativeReferences(&Task<>::VisitContinuations);
}

namespace
{
// These types are never defined; they only serve as distinct keys that give each open class a slot
// of its own.
struct TaskDefinitionTag;
struct TaskCompletionSourceDefinitionTag;
} // namespace

ScriptRuntime::Class& TaskDefinition() { return ScriptRuntime::ClassSlot<TaskDefinitionTag>(); }
ScriptRuntime::Class& TaskCompletionSourceDefinition()
{
    return ScriptRuntime::ClassSlot<TaskCompletionSourceDefinitionTag>();
}

void RegisterTaskClasses(ScriptRuntime::Image& image)
{
    ScriptRuntime::RegisterClass<AggregateException>(image);
    ScriptRuntime::RegisterClass<Task<>>(image);
    ScriptRuntime::RegisterClass<WhenAllState>(image);
    ScriptRuntime::DescribeGenericDefinition(TaskDefinition(), image, "System.Threading.Tasks", "Task`1",
                                             ScriptRuntime::ClassOf<Task<>>());
    ScriptRuntime::DescribeGenericDefinition(TaskCompletionSourceDefinition(), image, "System.Threading.Tasks",
                                             "TaskCompletionSource`1", ScriptRuntime::ClassOf<Object>());
}
} // namespace System::Threading::Tasks
