// Behaviour and MonoBehaviour: switching, delayed calls and coroutines.
#include <cmath>
#include <limits>
#include <thread>
#include "Runtime/MonoCalls/Coroutine.h"
#include "Runtime/MonoCalls/ScriptCoroutineObject.h"
#include "Runtime/ScriptBindings/Core/Tests/BindingsTestSupport.h"

namespace BindingsTests
{
namespace S = DivivUvozev;
using BehaviourTest = BindingsTest;

TEST_F(BehaviourTest, EnabledSwitchesTheEngineBehaviourAndADestroyedOneRaises)
{
    Ref<S::GameObject> gameObject = NewGameObject("switch");
    Ref<Player> player = AddScript<Player>(gameObject);
    EXPECT_TRUE(player->enabled());
    EXPECT_TRUE(player->isActiveAndEnabled());
    player->set_enabled(false);
    EXPECT_FALSE(player->enabled());
    EXPECT_FALSE(player->isActiveAndEnabled());
    player->set_enabled(true);
    // Switching off the game object leaves the behaviour's own flag on; only the combined state
    // turns false.
    gameObject->SetActive(false);
    EXPECT_TRUE(player->enabled());
    EXPECT_FALSE(player->isActiveAndEnabled());
    S::Object::DestroyImmediate(player);
    // The message of a destroyed object is empty, unlike the "(null)" of a null argument.
    EXPECT_EQ(Raised([&] { player->enabled(); }), "System.NullReferenceException: ");
}

TEST_F(BehaviourTest, RepeatRatesThatAreNotZeroMustBeAboveTheMinimum)
{
    Ref<Player> player = AddScript<Player>(NewGameObject("invoker"));
    // 0.00001 is the limit itself and is refused too, so a rate must be strictly greater. NaN
    // compares false with everything, so a test for "rate <= limit" alone would let it through.
    const float refused[] = {-1.0f, 0.000001f, 0.00001f, std::numeric_limits<float>::quiet_NaN()};
    for (float rate : refused)
    {
        EXPECT_EQ(Raised([&] { player->InvokeRepeating(Str("Ping"), 0.0f, rate); }),
                  "DivivUvozev.RorodOzorirozo: Invoke repeat rate has to be larger than 0.00001F)")
            << rate;
        // A refused call must not leave the method scheduled.
        EXPECT_FALSE(player->IsInvoking(Str("Ping")));
    }
    // A rate of zero is allowed and means a single call: two frames give one Ping.
    player->InvokeRepeating(Str("Ping"), 0.0f, 0.0f);
    RunFrame();
    RunFrame();
    EXPECT_EQ(Trace::Take(), (Calls{"Ping"}));
}

TEST_F(BehaviourTest, CancelInvokeComparesNamesExactly)
{
    Ref<Player> player = AddScript<Player>(NewGameObject("invoker"));
    player->Invoke(Str("Foo"), 0.0f);
    // The names differ only in case, so cancelling Foo must leave foo to run.
    player->Invoke(Str("foo"), 0.0f);
    player->CancelInvoke(Str("Foo"));
    EXPECT_FALSE(player->IsInvoking(Str("Foo")));
    EXPECT_TRUE(player->IsInvoking(Str("foo")));
    RunFrame();
    EXPECT_EQ(Trace::Take(), (Calls{"foo"}));
    player->Invoke(Str("Foo"), 5.0f);
    // Without a name the cancel covers the whole behaviour, including the call still five seconds
    // away.
    player->CancelInvoke();
    EXPECT_FALSE(player->IsInvoking(Str("Foo")));
}

TEST_F(BehaviourTest, NullNamesAndRoutinesRaiseTheNullArgumentError)
{
    Ref<Player> player = AddScript<Player>(NewGameObject("nulls"));
    const std::string kNull = "System.NullReferenceException: (null)";
    // The null references are typed to choose between the overloads taking a name, an enumerator
    // or a coroutine.
    EXPECT_EQ(Raised([&] { player->StartCoroutine(Ref<System::String>()); }), kNull);
    EXPECT_EQ(Raised([&] { player->StartCoroutine(Ref<System::Collections::IEnumerator>()); }), kNull);
    EXPECT_EQ(Raised([&] { player->StopCoroutine(Ref<System::Collections::IEnumerator>()); }), kNull);
    EXPECT_EQ(Raised([&] { player->StopCoroutine(Ref<S::Coroutine>()); }), kNull);
    EXPECT_EQ(Raised([&] { player->StopCoroutine(MakeRef<S::Coroutine>()); }), kNull);  // no native coroutine
    EXPECT_EQ(Raised([&] { player->Invoke(nullptr, 1.0f); }), kNull);
}

TEST_F(BehaviourTest, ACoroutineEndingOrThrowingInItsFirstStepGivesNullAndLeavesNothingScheduled)
{
    Ref<Player> player = AddScript<Player>(NewGameObject("quick"));
    // The first step runs inside StartCoroutine, so a routine that ends or throws there is over
    // before a handle could be given.
    EXPECT_EQ(player->StartCoroutine(player->Instant()).Get(), nullptr);
    EXPECT_EQ(player->StartCoroutine(player->Throws()).Get(), nullptr);
    EXPECT_EQ(ConsoleCount("at once"), 1u);
    // The extra frame would show a leftover schedule as a further trace entry; there must be none.
    RunFrame();
    EXPECT_EQ(Trace::Take(), (Calls{"instant", "throws"}));
}

// Both start forms fail with a null handle, but the message names the method only when the routine
// was started by name.
TEST_F(BehaviourTest, CoroutinesOnInactiveObjectsOrUnknownMethodsLogAndGiveNull)
{
    Ref<Player> player = AddScript<Player>(NewGameObject("Sleeper", false));
    EXPECT_EQ(player->StartCoroutine(player->Twice()).Get(), nullptr);
    EXPECT_EQ(player->StartCoroutine(Str("Twice")).Get(), nullptr);
    EXPECT_EQ(ConsoleCount("Coroutine couldn't be started because the the game object 'Sleeper' is inactive!"), 1u);
    EXPECT_EQ(ConsoleCount("Coroutine 'Twice' couldn't be started because the the game object 'Sleeper' is inactive!"), 1u);
    // The object is activated first, so the next failure can come only from the missing method.
    player->gameObject()->SetActive(true);
    EXPECT_EQ(player->StartCoroutine(Str("Missing")).Get(), nullptr);
    EXPECT_EQ(ConsoleCount("Coroutine 'Missing' couldn't be started!"), 1u);
    // None of the refused starts may have run a first step.
    EXPECT_TRUE(Trace::Take().empty());
}

TEST_F(BehaviourTest, StopCoroutineByNameLeavesOnesStartedFromAnEnumerator)
{
    Ref<Player> player = AddScript<Player>(NewGameObject("stopper"));
    Ref<S::Coroutine> byName = player->StartCoroutine(Str("Twice"));
    Ref<S::Coroutine> byEnumerator = player->StartCoroutine(player->Twice());
    ASSERT_TRUE(byName.Get() && byEnumerator.Get());
    // Both routines ran their first step on starting; those two entries are dropped so that the
    // next check sees only later steps.
    Trace::Take();
    player->StopCoroutine(Str("Twice"));
    RunFrame();
    // Two routines were waiting, and only the one started from an enumerator goes on, hence a
    // single entry.
    EXPECT_EQ(Trace::Take(), (Calls{"twice:2"}));
    Ref<S::Coroutine> again = player->StartCoroutine(player->Twice());
    player->StopCoroutine(again);
    player->StartCoroutine_Auto(player->Twice());
    player->StopAllCoroutines();
    RunFrame();
    // The two entries are the first steps made on starting. Stopping by handle and stopping all
    // kept both second steps from running.
    EXPECT_EQ(Trace::Take(), (Calls{"twice:1", "twice:1"}));
}

TEST_F(BehaviourTest, OnlyTheFirstOfTwoWaitersResumes)
{
    Ref<Player> player = AddScript<Player>(NewGameObject("waiters"));
    Ref<S::Coroutine> target = player->StartCoroutine(player->Twice());
    player->StartCoroutine(player->Await(target));
    player->StartCoroutine(player->Await(target));
    EXPECT_EQ(ConsoleCount("Another coroutine is already waiting for this coroutine!\nCurrently only one coroutine can wait for another coroutine!"),
              1u);
    // Drops the target's first step, which ran on starting.
    Trace::Take();
    RunFrame();
    RunFrame();
    // Two routines awaited the target, but only one end is traced: the second was refused with the
    // message above and is not resumed later.
    EXPECT_EQ(Trace::Take(), (Calls{"twice:2", "await:end"}));
}

// A script handle may be finalized on another thread, while the coroutine record must change only
// on the main thread; the release is therefore queued and carried out here.
TEST_F(BehaviourTest, ACoroutineDroppedOffTheMainThreadIsReleasedOnItOnce)
{
    Ref<Player> player = AddScript<Player>(NewGameObject("threads"));
    Ref<S::Coroutine> handle = player->StartCoroutine(player->Twice());
    ::Coroutine* record = CoroutineFromScriptObject(handle.Get());
    // The raw record is kept because the handle is about to be moved away. It stays valid after
    // the release because the coroutine is still running.
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->referencedByScript, 1);
    // The handle is moved in so that the thread holds the last reference; mutable allows the
    // lambda to clear it there.
    std::thread finalizer([moved = std::move(handle)]() mutable { moved = nullptr; });
    // Joining first makes sure the release has been queued before the counts are read.
    finalizer.join();
    EXPECT_EQ(record->referencedByScript, 1);  // waits for the main thread
    ProcessPendingCoroutineReleases();
    EXPECT_EQ(record->referencedByScript, 0);  // still running: it only lost the mark
    ProcessPendingCoroutineReleases();         // nothing left to release twice
    RunFrame();
    EXPECT_EQ(Trace::Take(), (Calls{"twice:1", "twice:2"}));
}

TEST_F(BehaviourTest, AScriptMadeAsyncOperationRaisesOnDestroyAndItsFinalizerSwallowsIt)
{
    Ref<S::AsyncOperation> operation = MakeRef<S::AsyncOperation>();
    // An operation built by a script has no engine operation behind it, so destroying it
    // explicitly raises.
    EXPECT_EQ(Raised([&] { operation->InternalDestroy(); }), "System.NullReferenceException: GetRef");
    operation = nullptr;  // the finalizer's exception goes nowhere
}

TEST_F(BehaviourTest, PrintLogsThroughDebug)
{
    S::MonoBehaviour::print(Str("hello"));
    // A null message prints "Null" as Debug.Log does, without raising.
    S::MonoBehaviour::print(nullptr);
    EXPECT_EQ(ConsoleCount("hello"), 1u);
    EXPECT_EQ(ConsoleCount("Null"), 1u);
}
} // namespace BindingsTests
