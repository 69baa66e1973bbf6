// Coroutines: when each kind of yield resumes, waiting on coroutines,
// operations and downloads, stopping, and the behaviour's own events.
#include <limits>
#include <thread>
#include "Runtime/AssetBundles/AsyncOperation.h"
#include "Runtime/Core/Lifecycle/DelayedCallManager.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Mono/BehaviourModuleHooks.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingMethodLookup.h"
#include "Runtime/MonoCalls/BehaviourCoroutines.h"
#include "Runtime/MonoCalls/Coroutine.h"
#include "Runtime/MonoCalls/MessageCalls.h"
#include "Runtime/MonoCalls/CoroutineList.h"
#include "Runtime/MonoCalls/CoroutineYieldSources.h"
#include "Runtime/MonoCalls/MonoCallsState.h"
#include "Runtime/MonoCalls/ScriptCoroutineObject.h"
#include "Runtime/MonoCalls/Testing/MonoCallsTestSupport.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Interfaces/EngineHooks.h"
#include "ScriptAPI/Core/YieldInstructions.h"

using namespace MonoCallsTests;

namespace
{
// Counts by following `next` from the first record, so a finished coroutine that a script handle
// still keeps alive is not included.
int ListLength(const MonoBehaviour& behaviour)
{
    int n = 0;
    for (Coroutine* c = FirstCoroutine(behaviour); c; c = c->next)
        ++n;
    return n;
}

// Completion takes two steps in these tests: setting `done` is only what IsDone reports, and
// InvokeCoroutine is what resumes the waiter. Objects are made with `new` and given up through
// Release, because the tests count references on them.
class TestOperation final : public AsyncOperation
{
public:
    bool done = false;
    bool IsDone() override { return done; }
    float GetProgress() override { return done ? 1.0f : 0.0f; }
};

// Lives on the test's stack, so Release lowers the counter and frees nothing. `count` starts at 1
// for the test's own reference: 2 means that one wait holds the download, and a return to 1 means
// that the wait gave its reference back.
class TestDownload final : public CoroutineDownload
{
public:
    bool done = false;
    int count = 1;
    bool IsDone() override { return done; }
    void Retain() override { ++count; }
    void Release() override { --count; }
};

// Script AsyncOperation and WWW objects resolve through this map in the tests.
class TestSources final : public CoroutineYieldSources
{
public:
    // An object with no entry resolves to null, and WwwWithoutDownloadEndsTheCoroutine relies on
    // that. Tests fill these maps before starting the coroutine that yields the object, since the
    // yield is handled within the first step.
    std::map<ScriptingObjectPtr, AsyncOperation*> operations;
    std::map<ScriptingObjectPtr, CoroutineDownload*> downloads;
    AsyncOperation* GetAsyncOperation(ScriptingObjectPtr o) const override
    {
        // The count test comes first because `at` throws for an absent key, and `operator[]`
        // cannot be used in a const method.
        return operations.count(o) ? operations.at(o) : nullptr;
    }
    CoroutineDownload* GetDownload(ScriptingObjectPtr o) const override { return downloads.count(o) ? downloads.at(o) : nullptr; }
};

class CoroutineTest : public MonoCallsTest
{
protected:
    void SetUp() override
    {
        MonoCallsTest::SetUp();
        // The hook holds a bare pointer to a fixture member, so it must be cleared before the
        // fixture object goes away.
        GetEngineHooks().coroutineYieldSources = &sources;
        gameObject = MakeGameObject();
        behaviour = Add<Stepper>(gameObject);
    }
    void TearDown() override
    {
        MonoCallsTest::TearDown();
        // Cleared after the base teardown, so the sources can still be looked up while that runs.
        GetEngineHooks().coroutineYieldSources = nullptr;
    }
    // The cast is unchecked. It holds because SetUp adds a Stepper and nothing replaces
    // `behaviour`; a test that destroys the behaviour must not call this afterwards.
    Stepper& Script() { return *static_cast<Stepper*>(behaviour->GetInstance()); }
    // Runs the first step before returning. The result is null when the coroutine ends in that
    // step or cannot start, so a non-null handle means that it is waiting on something.
    ScriptingObjectRef Start(IEnumeratorRef enumerator) { return StartCoroutineFromEnumerator(*behaviour, enumerator.Get()); }

    TestSources sources;
    Ruvov::GameObject* gameObject = nullptr;
    MonoBehaviour* behaviour = nullptr;
};
} // namespace

TEST_F(CoroutineTest, YieldNullRunsFirstStepAtOnceAndResumesOncePerFrameAfterUpdate)
{
    Trace::onCall = [](const std::string&) {};
    ScriptingObjectRef handle = Start(Script().Twice());
    EXPECT_NE(handle.Get(), nullptr);
    EXPECT_EQ(Trace::Take(), (Calls{"twice:1"}));
    RunFrame();
    EXPECT_EQ(Trace::Take(), (Calls{"twice:2"}));
    RunFrame();
    EXPECT_EQ(Trace::Take(), (Calls{"twice:3"}));
    // The step that traces "twice:3" is also the one that ends the coroutine, so the record leaves
    // the list in that same frame.
    EXPECT_EQ(ListLength(*behaviour), 0);
    // The record is off the list but can still be read, because `handle` refers to it.
    EXPECT_TRUE(CoroutineFromScriptObject(handle.Get())->done);
}

TEST_F(CoroutineTest, CoroutineEndingInItsFirstStepGivesNullAndLeavesNoRecord)
{
    EXPECT_EQ(Start(Script().Instant()).Get(), nullptr);
    EXPECT_EQ(Trace::Take(), (Calls{"instant"}));
    EXPECT_EQ(ListLength(*behaviour), 0);
    // A zero call count shows that no resume was scheduled for a coroutine that had already ended.
    EXPECT_EQ(GetDelayedCallManager().GetCallCount(), 0);
}

TEST_F(CoroutineTest, WaitForSecondsZeroResumesNextFrameAndLongerWaitsForGameTime)
{
    Start(Script().Seconds(0.0f));
    Trace::Take();
    // The yield's own frame: passes after Update run again, yet it waits.
    GetDelayedCallManager().Update(kRunAfterUpdate);
    EXPECT_TRUE(Trace::Take().empty());
    RunFrame();
    EXPECT_EQ(Trace::Take(), (Calls{"seconds:end"}));

    // NaN compares false with every number, so a plain "has the time come" test might never pass.
    // The expected result is the same as for a zero wait: resume on the next frame.
    Start(Script().Seconds(std::numeric_limits<float>::quiet_NaN()));
    Trace::Take();
    RunFrame();
    EXPECT_EQ(Trace::Take(), (Calls{"seconds:end"}));

    Start(Script().Seconds(0.25f));
    Trace::Take();
    // Two frames add up to 0.2 seconds, short of 0.25, so nothing resumes. The third brings the
    // total to 0.3 and the wait ends there.
    RunFrame(0.1);
    RunFrame(0.1);
    EXPECT_TRUE(Trace::Take().empty());
    RunFrame(0.1);
    EXPECT_EQ(Trace::Take(), (Calls{"seconds:end"}));
}

TEST_F(CoroutineTest, FixedUpdateAndEndOfFrameWaitsResumeInTheirPasses)
{
    // Both waits are pending together and the passes are run by hand instead of through RunFrame.
    // That way each pass shows that it resumes its own kind and leaves the other alone.
    Start(Script().Fixed());
    Start(Script().EndOfFrame());
    GetDelayedCallManager().Update(kRunAfterUpdate);
    EXPECT_TRUE(Trace::Take().empty());
    GetDelayedCallManager().Update(kRunInFixedStep);
    EXPECT_EQ(Trace::Take(), (Calls{"fixed:end"}));
    GetDelayedCallManager().Update(kRunAtEndOfFrame);
    EXPECT_EQ(Trace::Take(), (Calls{"eof:end"}));
}

TEST_F(CoroutineTest, WaitingOnACoroutineResumesInsideItsLastStep)
{
    ScriptingObjectRef inner = Start(Script().Twice());
    Start(Script().Await(inner));
    EXPECT_EQ(Trace::Take(), (Calls{"twice:1", "await:start"}));
    RunFrame();
    EXPECT_EQ(Trace::Take(), (Calls{"twice:2"}));
    RunFrame();
    // Both entries come from one frame, the inner one first: the waiter is resumed by the ending
    // of the inner coroutine, not by a call scheduled for the following frame.
    EXPECT_EQ(Trace::Take(), (Calls{"twice:3", "await:end"}));
}

TEST_F(CoroutineTest, YieldingAFinishedCoroutineContinuesInTheSameStep)
{
    ScriptingObjectRef inner = Start(Script().Twice());
    RunFrame();
    RunFrame();
    Trace::Take();
    // Two frames have taken `inner` through its last step, but its handle still leads to a record
    // marked done. Yielding it therefore does not suspend, and the whole of Await runs inside
    // Start.
    Start(Script().Await(inner));
    EXPECT_EQ(Trace::Take(), (Calls{"await:start", "await:end"}));
}

TEST_F(CoroutineTest, SecondWaiterOnOneCoroutineLogsAndEnds)
{
    ScriptingObjectRef inner = Start(Script().Twice());
    Start(Script().Await(inner));
    // The waiter started just above already holds the single waiting place on `inner`. The
    // newcomer ends within its first step, hence the null handle, and the earlier waiter is left
    // in place.
    EXPECT_EQ(Start(Script().Await(inner)).Get(), nullptr);
    EXPECT_EQ(ConsoleCount("Another coroutine is already waiting for this coroutine!\nCurrently only one coroutine can "
                           "wait for another coroutine!"),
              1u);
    Trace::Take();
    RunFrame();
    RunFrame();
    // One "await:end" for two Await starts: the accepted waiter resumes once and the refused one
    // does not come back.
    EXPECT_EQ(Trace::Take(), (Calls{"twice:2", "twice:3", "await:end"}));
}

TEST_F(CoroutineTest, ThrowingStepIsLoggedAndReleasesItsWaiter)
{
    ScriptingObjectRef failing = Start(Script().Throws());
    Start(Script().Await(failing));
    Trace::Take();
    RunFrame();
    // The exception comes in the second step, run by this frame, so the waiter was already
    // attached when it was thrown.
    EXPECT_EQ(ConsoleCount("step failed"), 1u);
    RunFrame();
    // Releasing the waiter means ending it, not resuming it: no "await:end" appears in either
    // frame, and the list is empty afterwards.
    EXPECT_TRUE(Trace::Take().empty());
    EXPECT_EQ(ListLength(*behaviour), 0);
}

TEST_F(CoroutineTest, AsyncOperationResumesOnCompletionAndRefusesASecondWaiter)
{
    auto* operation = new TestOperation;
    ScriptingObjectRef request = ScriptingObjectNew(ScriptRuntime::ClassOf<DivivUvozev::AsyncOperation>());
    sources.operations[request.Get()] = operation;
    Start(Script().Await(request));
    // A second waiter is treated differently here than on a coroutine. It is logged and refused as
    // a waiter, but it stays alive and resumes on the next frame as if it had yielded null.
    Start(Script().Await(request));
    EXPECT_EQ(ConsoleCount("This asynchronous operation is already being yielded from another coroutine."), 1u);
    // One reference is the test's own from `new` and one belongs to the accepted waiter. The
    // refused waiter added none.
    EXPECT_EQ(operation->GetReferenceCount(), 2);
    Trace::Take();
    RunFrame();
    EXPECT_EQ(Trace::Take(), (Calls{"await:end"}));  // the refused one goes on next frame
    operation->done = true;
    // Resumes the waiter inside this call, so the trace is checked without running a frame. The
    // waiter's reference is given back as well, taking the count from 2 to 1.
    operation->InvokeCoroutine();
    EXPECT_EQ(Trace::Take(), (Calls{"await:end"}));
    EXPECT_EQ(operation->GetReferenceCount(), 1);
    // Gives up the test's own reference, the last one counted.
    operation->Release();
}

TEST_F(CoroutineTest, DownloadWaitIsCheckedEachFrameAndReleasedWhenDone)
{
    TestDownload download;
    ScriptingObjectRef www = ScriptingObjectNew(ScriptRuntime::ClassOf<DivivUvozev::WWW>());
    sources.downloads[www.Get()] = &download;
    Start(Script().Await(www));
    EXPECT_EQ(download.count, 2);
    Trace::Take();
    // The download is polled: this frame finds it unfinished and leaves the wait in place. The
    // next one sees `done` and resumes the coroutine, with no signal from the download itself.
    RunFrame();
    EXPECT_TRUE(Trace::Take().empty());
    download.done = true;
    RunFrame();
    EXPECT_EQ(Trace::Take(), (Calls{"await:end"}));
    EXPECT_EQ(download.count, 1);
    // The repeating check has to go once the wait is over, otherwise it would keep running with a
    // download that it has already released.
    EXPECT_EQ(GetDelayedCallManager().GetCallCount(), 0);
}

TEST_F(CoroutineTest, StoppedDownloadWaiterLogsContinueFailureWhenTheDownloadEnds)
{
    TestDownload download;
    ScriptingObjectRef www = ScriptingObjectNew(ScriptRuntime::ClassOf<DivivUvozev::WWW>());
    sources.downloads[www.Get()] = &download;
    ScriptingObjectRef waiting = Start(Script().Await(www));
    // Stopping through the record takes the coroutine off the list but leaves the download check
    // pending. When the download finishes, that check finds nothing to continue, logs the failure
    // and still returns its reference, so `count` ends at 1. StopAllCoroutines, by contrast,
    // leaves no pending call behind.
    StopCoroutine(*behaviour, CoroutineFromScriptObject(waiting.Get()));
    EXPECT_EQ(ListLength(*behaviour), 0);
    download.done = true;
    RunFrame();
    EXPECT_EQ(ConsoleCount("Coroutine continue failure"), 1u);
    EXPECT_TRUE(Trace::Take() == Calls{"await:start"});
    EXPECT_EQ(download.count, 1);
}

TEST_F(CoroutineTest, WwwWithoutDownloadEndsTheCoroutine)
{
    ScriptingObjectRef www = ScriptingObjectNew(ScriptRuntime::ClassOf<DivivUvozev::WWW>());
    // `sources.downloads` has no entry for this object, so GetDownload gives null. The coroutine
    // then ends in its first step instead of waiting for something that could not finish.
    EXPECT_EQ(Start(Script().Await(www)).Get(), nullptr);
    EXPECT_EQ(ListLength(*behaviour), 0);
}

TEST_F(CoroutineTest, StopByNameCancelsEveryPendingResumeButDetachesOnlyTheOldestListed)
{
    ScriptingObjectRef inner = Start(Script().Forever());
    // Two coroutines under the name "Await": the older waits on `inner`, the newer on next frame.
    ScriptingObjectRef plain = ScriptingObjectNew(ScriptRuntime::ClassOf<Plain>());
    StartCoroutineByName(*behaviour, "Await", inner.Get());
    StartCoroutineByName(*behaviour, "Await", plain.Get());
    Trace::Take();
    ASSERT_EQ(ListLength(*behaviour), 3);
    StopCoroutineByName(*behaviour, "Await");
    // The count falls from 3 to 1 in a single call, so stopping by name is not limited to one
    // coroutine of that name.
    EXPECT_EQ(ListLength(*behaviour), 1);
    RunFrame();
    EXPECT_TRUE(Trace::Take().empty());
    // Had a resume for either "Await" stayed pending, the frame above could have run it and found
    // its coroutine gone. Zero messages shows that the resumes were cancelled, not left to fail.
    EXPECT_EQ(ConsoleCount("Coroutine continue failure"), 0u);
}

TEST_F(CoroutineTest, StoppingByNameACoroutineOthersWaitOnReleasesTheWaiter)
{
    ScriptingObjectRef inner = StartCoroutineByName(*behaviour, "Twice", nullptr);
    Start(Script().Await(inner));
    // The waiter was started without this name, yet it goes too: with `inner` stopped, nothing
    // would ever resume it. It is ended without its "await:end", so the list becomes empty.
    StopCoroutineByName(*behaviour, "Twice");
    RunFrame();
    RunFrame();
    EXPECT_EQ(Trace::Take(), (Calls{"twice:1", "await:start"}));
    EXPECT_EQ(ListLength(*behaviour), 0);
}

TEST_F(CoroutineTest, StopByEnumeratorAndStopAllEndEveryWait)
{
    IEnumeratorRef enumerator = Script().Forever();
    Start(enumerator);
    // A null enumerator must match nothing. The running coroutine stays listed.
    StopCoroutineByEnumerator(*behaviour, nullptr);
    EXPECT_EQ(ListLength(*behaviour), 1);
    // The match is made on the enumerator object itself, which is why the test keeps the one that
    // it passed to Start. Another call to Forever() would give a different object.
    StopCoroutineByEnumerator(*behaviour, enumerator.Get());
    EXPECT_EQ(ListLength(*behaviour), 0);

    auto* operation = new TestOperation;
    ScriptingObjectRef request = ScriptingObjectNew(ScriptRuntime::ClassOf<DivivUvozev::AsyncOperation>());
    sources.operations[request.Get()] = operation;
    TestDownload download;
    ScriptingObjectRef www = ScriptingObjectNew(ScriptRuntime::ClassOf<DivivUvozev::WWW>());
    sources.downloads[www.Get()] = &download;
    Start(Script().Fixed());
    Start(Script().Await(request));
    Start(Script().Await(www));
    // The three coroutines wait in different places: a scheduled call, a callback on the operation
    // and a download check. The checks below cover each place, since an empty list alone would not
    // show that they were cleaned up.
    StopAllCoroutines(*behaviour);
    EXPECT_EQ(ListLength(*behaviour), 0);
    EXPECT_EQ(GetDelayedCallManager().GetCallCount(), 0);
    EXPECT_EQ(download.count, 1);
    EXPECT_EQ(operation->GetReferenceCount(), 1);
    // The operation outlives the coroutine, so a callback left on it could later be invoked for a
    // coroutine that has been stopped.
    EXPECT_FALSE(operation->HasCoroutineCallback());
    operation->Release();
}

TEST_F(CoroutineTest, DestroyingTheBehaviourEndsEveryKindOfWait)
{
    auto* operation = new TestOperation;
    ScriptingObjectRef request = ScriptingObjectNew(ScriptRuntime::ClassOf<DivivUvozev::AsyncOperation>());
    sources.operations[request.Get()] = operation;
    TestDownload download;
    ScriptingObjectRef www = ScriptingObjectNew(ScriptRuntime::ClassOf<DivivUvozev::WWW>());
    sources.downloads[www.Get()] = &download;
    ScriptingObjectRef inner = Start(Script().Forever());
    Start(Script().Await(inner));
    // A five-second wait need not come due in the single frame run below, so the empty trace says
    // little about it. The zero call count is what shows that it was cancelled.
    Start(Script().Seconds(5.0f));
    Start(Script().Fixed());
    Start(Script().EndOfFrame());
    Start(Script().Await(request));
    Start(Script().Await(www));
    Trace::Take();
    // The list cannot be checked after this because the behaviour is gone. The test looks at the
    // traces, the pending calls and the two reference counts instead.
    DestroyObjectHighLevel(behaviour);
    RunFrame();
    EXPECT_TRUE(Trace::Take().empty());
    EXPECT_EQ(GetDelayedCallManager().GetCallCount(), 0);
    EXPECT_EQ(download.count, 1);
    EXPECT_EQ(operation->GetReferenceCount(), 1);
    operation->Release();
}

TEST_F(CoroutineTest, DisablingKeepsCoroutinesDeactivatingStopsThemForGood)
{
    Start(Script().Forever());
    behaviour->SetEnabled(false);
    RunFrame();
    // Start made the first step and the frame run while disabled made the second.
    EXPECT_EQ(Stepper::foreverSteps, 2);
    // Enabled again before the GameObject is deactivated, so that deactivation alone accounts for
    // the list becoming empty.
    behaviour->SetEnabled(true);
    gameObject->SetActive(false);
    EXPECT_EQ(ListLength(*behaviour), 0);
    gameObject->SetActive(true);
    RunFrame();
    // Still 2: activating the GameObject again does not bring back coroutines that deactivation
    // stopped.
    EXPECT_EQ(Stepper::foreverSteps, 2);
}

TEST_F(CoroutineTest, StartingNeedsAnActiveGameObjectButNotAnEnabledBehaviour)
{
    behaviour->SetEnabled(false);
    EXPECT_NE(Start(Script().Forever()).Get(), nullptr);
    gameObject->SetActive(false);
    EXPECT_EQ(Start(Script().Forever()).Get(), nullptr);
    EXPECT_EQ(StartCoroutineByName(*behaviour, "Forever", nullptr).Get(), nullptr);
    // Starting from an enumerator logs no method name, while starting by name puts it in quotes.
    // Neither text contains the other, so each count belongs to one call.
    EXPECT_EQ(ConsoleCount("Coroutine couldn't be started because the the game object 'go' is inactive!"), 1u);
    EXPECT_EQ(ConsoleCount("Coroutine 'Forever' couldn't be started because the the game object 'go' is inactive!"), 1u);
}

TEST_F(CoroutineTest, StartByNameOfAMissingMethodOrOneReturningNoEnumerator)
{
    EXPECT_EQ(StartCoroutineByName(*behaviour, "Missing", nullptr).Get(), nullptr);
    EXPECT_EQ(ConsoleCount("Coroutine 'Missing' couldn't be started!"), 1u);
    // The method is found and called, as its trace shows, but it gives no enumerator, so there is
    // nothing to list.
    EXPECT_EQ(StartCoroutineByName(*behaviour, "Plain", nullptr).Get(), nullptr);
    EXPECT_EQ(Trace::Take(), (Calls{"plain"}));
    // Declared to return an object: called, not run as a coroutine.
    EXPECT_EQ(StartCoroutineByName(*behaviour, "ReturnsObjectEnumerator", nullptr).Get(), nullptr);
    // An enumerator's body runs when it is stepped, not when the method is called. The empty trace
    // therefore shows that the returned object was not stepped.
    EXPECT_TRUE(Trace::Take().empty());
    EXPECT_EQ(ListLength(*behaviour), 0);
}

TEST_F(CoroutineTest, ObjectWithoutEnumeratorMethodsCannotStart)
{
    ScriptingObjectRef plain = ScriptingObjectNew(ScriptRuntime::ClassOf<Plain>());
    EXPECT_EQ(StartCoroutineFromEnumerator(*behaviour, plain.Get()).Get(), nullptr);
    EXPECT_EQ(ConsoleCount("Coroutine couldn't be started!"), 1u);
}

TEST_F(CoroutineTest, ScriptObjectKeepsAFinishedRecordUntilScriptCodeDropsIt)
{
    ScriptingObjectRef handle = Start(Script().Twice());
    // This pointer does not own the record. It must not be used once `handle` is dropped and the
    // releases are processed, so every check on it stands before that.
    Coroutine* record = CoroutineFromScriptObject(handle.Get());
    ASSERT_NE(record, nullptr);
    RunFrame();
    RunFrame();
    ASSERT_TRUE(record->done);
    EXPECT_FALSE(record->IsInList());
    EXPECT_EQ(record->referencedByScript, 1);  // still held by script code
    // Dropping the script object runs its finalizer, which frees the finished record.
    handle = nullptr;
    ProcessPendingCoroutineReleases();
    EXPECT_EQ(ConsoleCount("coroutine->IsInList()"), 0u);
}

TEST_F(CoroutineTest, DroppingTheScriptObjectOfARunningCoroutineLeavesItRunning)
{
    ScriptingObjectRef handle = Start(Script().Twice());
    handle = nullptr;
    // Losing the handle removes only the script's hold. The list and the pending resume carry the
    // coroutine on to its end, so all three steps appear.
    ProcessPendingCoroutineReleases();
    RunFrame();
    RunFrame();
    EXPECT_EQ(Trace::Take(), (Calls{"twice:1", "twice:2", "twice:3"}));
    EXPECT_EQ(ListLength(*behaviour), 0);
}

TEST_F(CoroutineTest, ThrowingCurrentIsLoggedAndEndsTheCoroutine)
{
    Ref<BadCurrent> enumerator = MakeRef<BadCurrent>();
    EXPECT_EQ(StartCoroutineFromEnumerator(*behaviour, enumerator.Get()).Get(), nullptr);
    EXPECT_EQ(ConsoleCount("no current"), 1u);
    EXPECT_EQ(ListLength(*behaviour), 0);
    RunFrame();
    // A single "bad:move", from the step inside Start. The frame adds none, so the coroutine was
    // not scheduled again after reading Current threw.
    EXPECT_EQ(Trace::Take(), (Calls{"bad:move"}));
}

TEST_F(CoroutineTest, ReleaseFromAnotherThreadWaitsForTheMainThread)
{
    Coroutine* record = nullptr;
    {
        ScriptingObjectRef handle = Start(Script().Forever());
        record = CoroutineFromScriptObject(handle.Get());
        ASSERT_NE(record, nullptr);
        std::thread finalizer([&] { ReleaseCoroutineFromScript(record); });
        // Joining first makes the queued release visible to this thread and keeps the reads of
        // `record` below from racing with the other one.
        finalizer.join();
        EXPECT_EQ(record->referencedByScript, 1);  // queued: only the main thread touches it
        ProcessPendingCoroutineReleases();
        EXPECT_EQ(record->referencedByScript, 0);  // running: it only loses the mark
        // Released by hand above: the object's own finalizer must not do it again.
        static_cast<DivivUvozev::Coroutine*>(handle.Get())->m_Ptr = nullptr;
    }
    StopAllCoroutines(*behaviour);
    EXPECT_EQ(ListLength(*behaviour), 0);
}

// The lists belong to one engine run: a record still listed when the state
// goes lets go of its list, and the next state lists nothing of the last one's.
TEST_F(CoroutineTest, ANewScriptCallsStateListsNoneOfTheLastOnesCoroutines)
{
    ScriptingObjectRef handle = Start(Script().Forever());
    Coroutine* record = CoroutineFromScriptObject(handle.Get());
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(ListLength(*behaviour), 1);
    DestroyMonoCallsState();
    // The record can still be read although its state is destroyed, because `handle` keeps it.
    // Unlinking clears `next` as well, so it points at no other record.
    EXPECT_FALSE(record->IsInList());
    EXPECT_EQ(record->next, nullptr);
    // With no state at all, the lookup gives an empty list instead of failing.
    EXPECT_EQ(ListLength(*behaviour), 0);
    Trace::Take();
    EXPECT_EQ(Start(Script().Instant()).Get(), nullptr);  // runs, listed nowhere
    EXPECT_EQ(Trace::Take(), (Calls{"instant"}));
    CreateMonoCallsState();
    EXPECT_EQ(ListLength(*behaviour), 0);
    Start(Script().Forever());
    EXPECT_EQ(ListLength(*behaviour), 1);
    // `handle` still keeps the old record alive, so the new one cannot have been given the same
    // address and comparing the pointers is meaningful.
    EXPECT_NE(FirstCoroutine(*behaviour), record);
    StopAllCoroutines(*behaviour);
    EXPECT_EQ(ListLength(*behaviour), 0);
}

TEST_F(CoroutineTest, CoroutineReturnedByALifecycleMethodStopsByThatMethodsName)
{
    ScriptingMethod forever;
    ASSERT_TRUE(FindMethod(*behaviour, forever, "Forever"));
    IEnumeratorRef enumerator = Script().Forever();
    // Goes through the hook that takes the method along with the enumerator. Passing `forever` is
    // what lets StopCoroutineByName find the coroutine, although it was not started by name.
    GetBehaviourCoroutineHooks().StartCoroutine(*behaviour, enumerator.Get(), forever);
    ASSERT_EQ(ListLength(*behaviour), 1);
    StopCoroutineByName(*behaviour, "Forever");
    EXPECT_EQ(ListLength(*behaviour), 0);
}
