// Tasks, completion sources, WhenAll and the thread pool: single
// completion, continuations on the completing thread, errors carried as
// inner exceptions, and a pool that runs eight blocked items at once with
// each worker attached to the runtime.
#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include "Platform/ScriptRuntime/Collector.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Platform/ScriptRuntime/Task.h"
#include "Platform/ScriptRuntime/ThreadPool.h"
#include "Platform/ScriptRuntime/Threads.h"
#include "Platform/ScriptRuntime/Tests/TestClasses.h"

namespace
{
using namespace System::Threading::Tasks;
using System::Threading::ThreadPool;
using System::Threading::WaitCallback;

// Target of the delegates in these tests. Continuations record themselves through OnDone, while
// pool items meet in Block, where several workers update the same counters at once.
class TaskListener : public System::Object
{
public:
    // Guards threads and faulted while OnDone appends. The tests read both without it, which works
    // because the completing thread has been joined by then or is the test's own thread.
    std::mutex mutex;
    std::vector<std::thread::id> threads;
    std::vector<bool> faulted;
    std::atomic<int> running{0};
    // The highest value running has reached. It outlives the items, so the test can read it
    // without catching them in the act.
    std::atomic<int> mostRunning{0};
    // Gate for Block: items stay inside it until a test sets this, so a test that queues them must
    // open it before waiting for the pool.
    std::atomic<bool> release{false};
    std::atomic<int> attachedRuns{0};
    std::atomic<int> finished{0};
    // Counts the instances of the whole process, the fixture's own listener included, so tests
    // compare it with a value taken earlier.
    static inline std::atomic<int> alive{0};

    TaskListener() { ++alive; }
    ~TaskListener() override { --alive; }

    void OnDone(Ref<Task<>> task)
    {
        std::lock_guard<std::mutex> lock(mutex);
        threads.push_back(std::this_thread::get_id());
        faulted.push_back(task->IsFaulted());
    }
    void Throw(Ref<Task<>>) { ScriptRuntime::Raise<System::InvalidOperationException>("continuation failed"); }
    void Block(Ref<System::Object>)
    {
        // fetch_add returns the count before the addition, so the 1 brings this item into it.
        const int now = running.fetch_add(1) + 1;
        // Raises mostRunning to now without a lock. A failed exchange reloads seen, and the loop
        // ends once another worker has stored as much or more: with now 3 and seen 2, a rival's 4
        // makes the exchange fail, seen becomes 4 and nothing is written.
        for (int seen = mostRunning.load(); now > seen && !mostRunning.compare_exchange_weak(seen, now);)
        {
        }
        if (ScriptRuntime::CurrentThread() != nullptr)
            attachedRuns.fetch_add(1);
        while (!release.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        running.fetch_sub(1);
        finished.fetch_add(1);
    }
    void Fail(Ref<System::Object>) { ScriptRuntime::Raise<System::InvalidOperationException>("work failed"); }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<TaskListener>& b)
    {
        b.Name("Fixture", "TaskListener")
            .Method<&TaskListener::OnDone>("OnDone")
            .Method<&TaskListener::Throw>("Throw")
            .Method<&TaskListener::Block>("Block")
            .Method<&TaskListener::Fail>("Fail");
    }
};

class TaskTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The static makes the registration run once per process, however many tests use the
        // fixture. TestImage comes first because it initializes the runtime that CreateImage and
        // RegisterClass work on.
        static bool done = [] {
            Fixture::TestImage();
            ScriptRuntime::RegisterClass<TaskListener>(ScriptRuntime::CreateImage("TaskTests.dll"));
            return true;
        }();
        (void)done;
        // A new listener for each test, so its lists and counters start empty.
        listener = MakeRef<TaskListener>();
    }
    Ref<Task<>::Continuation> OnDone() { return Task<>::Continuation::New<&TaskListener::OnDone>(listener); }
    static Ref<System::Exception> Error(const char* text)
    {
        return ScriptRuntime::NewException<System::FormatException>(text);
    }
    // Runs f on a new thread attached to the runtime, and waits for it.
    template <class F>
    static std::thread::id OnOtherThread(F f)
    {
        std::thread::id id;
        std::thread worker([&] {
            // f touches script objects, so the thread is attached before it and detached after it.
            // f must not let an exception out: one that leaves a std::thread's function ends the
            // process.
            ScriptRuntime::RuntimeThread* t = ScriptRuntime::AttachThread(ScriptRuntime::GetDomain());
            id = std::this_thread::get_id();
            f();
            ScriptRuntime::DetachThread(t);
        });
        // The join makes the write to id, and whatever f recorded, visible to the caller before
        // either is read.
        worker.join();
        return id;
    }
    Ref<TaskListener> listener;
};
} // namespace

TEST_F(TaskTest, ASourceCompletesItsTaskOnce)
{
    auto source = MakeRef<TaskCompletionSource<int32_t>>();
    EXPECT_FALSE(source->Task()->IsCompleted());
    source->SetResult(7);
    // The Try forms answer false on a completed source, while SetResult raises. The checks below
    // show that none of the three late calls replaced the 7.
    EXPECT_FALSE(source->TrySetResult(8));
    EXPECT_FALSE(source->TrySetException(Error("late")));
    EXPECT_THROW(source->SetResult(9), ScriptRuntime::ScriptException);
    EXPECT_EQ(source->Task()->Status(), TaskStatus::RanToCompletion);
    EXPECT_EQ(source->Task()->Result(), 7);
    EXPECT_EQ(source->Task()->Exception(), nullptr);
}

TEST_F(TaskTest, AFaultedTaskCarriesTheErrorAsItsInnerException)
{
    auto source = MakeRef<TaskCompletionSource<bool>>();
    Ref<System::Exception> error = Error("bad answer");
    source->SetException(error);
    EXPECT_FALSE(source->TrySetResult(true));
    ASSERT_TRUE(source->Task()->IsFaulted());
    Ref<System::AggregateException> all = source->Task()->Exception();
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->Message()->ToUTF8(), "One or more errors occurred.");
    ASSERT_EQ(all->InnerExceptions().size(), 1u);
    // Compares pointers, not texts: the aggregate holds the very exception object that was given
    // to SetException.
    EXPECT_EQ(all->InnerExceptions()[0].Get(), error.Get());
    EXPECT_EQ(all->InnerException().Get(), error.Get());
    // Written as try and catch instead of EXPECT_THROW because the raised object itself is
    // checked: it must be the same aggregate that Exception() returned.
    try
    {
        (void)source->Task()->Result();
        ADD_FAILURE() << "Result of a faulted task raises";
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        EXPECT_EQ(e.GetException().Get(), all.Get());
    }
}

TEST_F(TaskTest, ContinuationsRunOnTheCompletingThreadOrAtOnceWhenDone)
{
    auto source = MakeRef<TaskCompletionSource<int32_t>>();
    source->Task()->ContinueWith(OnDone());
    EXPECT_TRUE(listener->threads.empty()) << "nothing runs before the completion";
    // OnOtherThread has joined the completer when it returns, so the listener's list can be read
    // straight away.
    const std::thread::id completer = OnOtherThread([&] { source->SetResult(1); });
    ASSERT_EQ(listener->threads.size(), 1u);
    EXPECT_EQ(listener->threads[0], completer);
    // Already complete: the continuation runs inside ContinueWith.
    source->Task()->ContinueWith(OnDone());
    ASSERT_EQ(listener->threads.size(), 2u);
    EXPECT_EQ(listener->threads[1], std::this_thread::get_id());
}

TEST_F(TaskTest, AContinuationThatRaisesFaultsItsOwnTaskOnly)
{
    auto source = MakeRef<TaskCompletionSource<int32_t>>();
    // ContinueWith returns a task for the continuation itself. Its error lands there, and the
    // source's task keeps its result.
    Ref<Task<>> next = source->Task()->ContinueWith(Task<>::Continuation::New<&TaskListener::Throw>(listener));
    source->Task()->ContinueWith(OnDone());
    source->SetResult(3);
    EXPECT_EQ(source->Task()->Status(), TaskStatus::RanToCompletion);
    ASSERT_TRUE(next->IsFaulted());
    EXPECT_EQ(next->Exception()->InnerExceptions()[0]->Message()->ToUTF8(), "continuation failed");
    EXPECT_EQ(listener->threads.size(), 1u) << "later continuations still run";
    EXPECT_THROW(source->Task()->ContinueWith(nullptr), ScriptRuntime::ScriptException);
}

TEST_F(TaskTest, WhenAllWaitsForEveryTaskAndGathersTheirErrorsInListOrder)
{
    auto a = MakeRef<TaskCompletionSource<bool>>();
    auto b = MakeRef<TaskCompletionSource<bool>>();
    auto c = MakeRef<TaskCompletionSource<bool>>();
    Ref<Task<>> all = Task<>::WhenAll({a->Task(), b->Task(), c->Task()});
    all->ContinueWith(OnDone());
    // The third task fails before the first, so completion order differs from list order and the
    // checks on inner can tell the two apart.
    c->SetException(Error("third"));
    a->SetException(Error("first"));
    // Two failures do not end the wait early: b is still pending.
    EXPECT_FALSE(all->IsCompleted());
    b->SetResult(true);
    ASSERT_TRUE(all->IsFaulted());
    const auto& inner = all->Exception()->InnerExceptions();
    ASSERT_EQ(inner.size(), 2u);
    EXPECT_EQ(inner[0]->Message()->ToUTF8(), "first");
    EXPECT_EQ(inner[1]->Message()->ToUTF8(), "third");
    // One entry, and it is true: the joint task ran its continuation once, already faulted.
    EXPECT_EQ(listener->faulted, std::vector<bool>{true});

    // With nothing left to wait for, either because the list is empty or because its tasks are
    // done, the joint task is complete on return.
    EXPECT_EQ(Task<>::WhenAll({})->Status(), TaskStatus::RanToCompletion);
    auto done = MakeRef<TaskCompletionSource<int32_t>>();
    done->SetResult(1);
    EXPECT_EQ(Task<>::WhenAll({done->Task()})->Status(), TaskStatus::RanToCompletion);
    EXPECT_THROW(Task<>::WhenAll({nullptr}), ScriptRuntime::ScriptException);
}

TEST_F(TaskTest, TasksThatNeverCompleteAreCollectedWithWhatTheirContinuationsHoldUnlessHeld)
{
    // WhenAll's joint state holds its tasks and each task's continuation
    // holds the state: a task that never completes leaves that cycle behind.
    const int before = TaskListener::alive;
    auto held = MakeRef<TaskCompletionSource<bool>>();
    {
        auto dropped = MakeRef<TaskCompletionSource<bool>>();
        // Each round makes one listener, held by a continuation on the joint task and by another
        // on the source's own task. The local reference ends with the round, so after it just
        // those continuations keep the listener alive.
        for (auto* source : {&held, &dropped})
        {
            auto target = MakeRef<TaskListener>();
            Task<>::WhenAll({(*source)->Task()})
                ->ContinueWith(Task<>::Continuation::New<&TaskListener::OnDone>(target));
            (*source)->Task()->ContinueWith(Task<>::Continuation::New<&TaskListener::OnDone>(target));
        }
    }
    // The loop added two listeners. The collection frees the one behind dropped, which leaves
    // before + 1; held still reaches the other.
    ScriptRuntime::CollectCycles();
    EXPECT_EQ(TaskListener::alive, before + 1) << "only the held task's continuations are left";

    // No second collection follows, so the last listener has to go by its reference count as soon
    // as the completed task drops its continuations.
    held->SetResult(true);
    EXPECT_EQ(TaskListener::alive, before) << "a completed task lets go of its continuations";
}

TEST_F(TaskTest, WaitAnswersWhetherTheTaskCompletedInTime)
{
    auto source = MakeRef<TaskCompletionSource<int32_t>>();
    EXPECT_FALSE(source->Task()->Wait(5));
    std::thread later([&] {
        ScriptRuntime::RuntimeThread* t = ScriptRuntime::AttachThread(ScriptRuntime::GetDomain());
        // The delay makes it likely that Result below is called first and really has to wait.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        source->SetResult(4);
        ScriptRuntime::DetachThread(t);
    });
    EXPECT_EQ(source->Task()->Result(), 4) << "Result waits for the completion";
    later.join();
}

TEST_F(TaskTest, ThePoolRunsEightBlockedItemsAtOnceEachAttached)
{
    EXPECT_GE(ThreadPool::WorkerCount(), ThreadPool::kMinimumWorkers);
    const Ref<WaitCallback> fail = WaitCallback::New<&TaskListener::Fail>(listener);
    // Queued ahead of the blocking items: in a pool of just eight workers, the one that ran it
    // must be fit for work again, or the count of eight below is not reached.
    ThreadPool::QueueUserWorkItem(fail);  // a failing item ends only itself
    const Ref<WaitCallback> block = WaitCallback::New<&TaskListener::Block>(listener);
    for (int i = 0; i < ThreadPool::kMinimumWorkers; ++i)
        ThreadPool::QueueUserWorkItem(block);
    // Bounds the wait, so a pool that is too narrow fails the next check instead of hanging the
    // test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (listener->running.load() < ThreadPool::kMinimumWorkers && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Exact even in a wider pool, since just eight items run Block.
    EXPECT_EQ(listener->mostRunning.load(), ThreadPool::kMinimumWorkers);
    // Must come before WaitUntilIdle, which would otherwise wait for items that never leave Block.
    listener->release = true;
    ThreadPool::WaitUntilIdle();
    EXPECT_EQ(listener->finished.load(), ThreadPool::kMinimumWorkers) << "idle only once every item has ended";
    EXPECT_EQ(listener->attachedRuns.load(), ThreadPool::kMinimumWorkers);
    EXPECT_THROW(ThreadPool::QueueUserWorkItem(nullptr), ScriptRuntime::ScriptException);
}
