/*
 * Checks coroutines that are driven as enumerators: a body runs only inside MoveNext, as far as
 * its next yield, and get_Current gives the value yielded there. The enumerator holds the body's
 * parameters, and for a member coroutine its object, until it is dropped. Reference counts show
 * these holds directly, and a liveness walk and CollectCycles show that the runtime can follow
 * them.
 */
#include <gtest/gtest.h>
#include "Platform/ScriptRuntime/Boxed.h"
#include "Platform/ScriptRuntime/Collector.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Platform/ScriptRuntime/Liveness.h"
#include "Platform/ScriptRuntime/Tests/TestClasses.h"

using namespace ScriptRuntime;

namespace
{
class CoroutineTest : public ::testing::Test
{
protected:
    void SetUp() override { Fixture::TestImage(); }
};

// Takes the node by value so that the coroutine has a reference of its own. After one MoveNext it
// is paused with the node held twice, as the parameter and as Current.
Ref<System::Collections::IEnumerator> HoldsNode(Ref<Fixture::Node> node)
{
    co_yield node;
}
} // namespace

TEST_F(CoroutineTest, YieldsInOrderAndStartsOnlyOnMoveNext)
{
    Ref<Fixture::Calls> calls = MakeRef<Fixture::Calls>();
    Ref<System::Collections::IEnumerator> e = calls->Steps(2);
    EXPECT_EQ(e->get_Current().Get(), nullptr);
    ASSERT_TRUE(e->MoveNext());
    // Steps yields null first, so Current looks the same as before the start; only the true result
    // of MoveNext shows that the body ran.
    EXPECT_EQ(e->get_Current().Get(), nullptr);
    ASSERT_TRUE(e->MoveNext());
    EXPECT_EQ(*Unbox<int>(e->get_Current().Get()), 0);
    ASSERT_TRUE(e->MoveNext());
    EXPECT_EQ(*Unbox<int>(e->get_Current().Get()), 1);
    ASSERT_TRUE(e->MoveNext());
    EXPECT_EQ(ToUTF8(static_cast<System::String*>(e->get_Current().Get())), "done");
    EXPECT_FALSE(e->MoveNext());
    // Asking again after the end is allowed and keeps giving false.
    EXPECT_FALSE(e->MoveNext());
}

TEST_F(CoroutineTest, ExceptionInTheBodyComesOutOfMoveNext)
{
    Ref<Fixture::Calls> calls = MakeRef<Fixture::Calls>();
    Ref<System::Collections::IEnumerator> e = calls->Steps(-1);
    // MoveNext is found by name and called through Invoke, which hands a raised exception back
    // through its last argument instead of throwing it.
    const Method* moveNext = nullptr;
    for (const Method& m : ClassOf<System::Collections::IEnumerator>()->methods)
        if (m.name == "MoveNext")
            moveNext = &m;
    Ref<System::Exception> exception;
    EXPECT_TRUE(*Unbox<bool>(Invoke(moveNext, e.Get(), nullptr, &exception).Get()));
    EXPECT_TRUE(*Unbox<bool>(Invoke(moveNext, e.Get(), nullptr, &exception).Get()));  // "done"
    // The call that raises returns null, so the result is compared as it is and not unboxed as
    // above.
    EXPECT_EQ(Invoke(moveNext, e.Get(), nullptr, &exception).Get(), nullptr);
    ASSERT_NE(exception.Get(), nullptr);
    EXPECT_EQ(exception->GetClass(), ClassOf<System::InvalidOperationException>());
    // The exception finished the coroutine, so a direct call reports the end and does not raise
    // again.
    EXPECT_FALSE(e->MoveNext());
}

TEST_F(CoroutineTest, MemberCoroutineKeepsItsObjectAlive)
{
    Ref<System::Collections::IEnumerator> e;
    {
        Ref<Fixture::Calls> calls = MakeRef<Fixture::Calls>();
        e = calls->Steps(1);
        // Counts calls and the coroutine, which takes its reference when it is made and not at the
        // first MoveNext.
        EXPECT_EQ(calls->GetRefCount(), 2);
    }
    // The body now runs with the coroutine's reference as the only one left to its object.
    EXPECT_TRUE(e->MoveNext());
}

TEST_F(CoroutineTest, DroppingTheEnumeratorReleasesTheFrame)
{
    Ref<Fixture::Node> node = MakeRef<Fixture::Node>();
    {
        Ref<System::Collections::IEnumerator> e = HoldsNode(node);
        e->MoveNext();
        EXPECT_EQ(node->GetRefCount(), 3);  // ours, the parameter, Current
    }
    // The body was still paused at its yield, so dropping the enumerator must destroy the
    // parameter and Current without running the body to its end.
    EXPECT_EQ(node->GetRefCount(), 1);
}

TEST_F(CoroutineTest, ResetIsNotSupported)
{
    // A null node does no harm here, because the body is never started.
    Ref<System::Collections::IEnumerator> e = HoldsNode(nullptr);
    EXPECT_THROW(e->Reset(), ScriptException);
}

TEST_F(CoroutineTest, WalksAndCollectionsSeeWhatACoroutineHolds)
{
    struct Found
    {
        std::vector<System::Object*> objects;
    } found;
    Ref<Fixture::Node> node = MakeRef<Fixture::Node>();
    Ref<System::Collections::IEnumerator> e = HoldsNode(node);
    e->MoveNext();
    LivenessState* s = LivenessBegin(ClassOf<Fixture::Node>(), 8,
                                     [](System::Object** objects, int count, void* user) {
                                         auto* f = static_cast<Found*>(user);
                                         f->objects.insert(f->objects.end(), objects, objects + count);
                                     },
                                     &found);
    LivenessFromRoot(e.Get(), s);
    LivenessEnd(s);
    // The coroutine holds the node twice, but a walk reports each object once.
    ASSERT_EQ(found.objects.size(), 1u);
    EXPECT_EQ(found.objects[0], node.Get());

    // An object holding its own running coroutine is a cycle the collector frees.
    int alive = Fixture::Node::alive;
    {
        Ref<Fixture::Node> owner = MakeRef<Fixture::Node>();
        // The owner holds the coroutine and the coroutine holds the owner, so reference counts
        // alone cannot free them.
        owner->inlineValue.held = owner->Wait();
        EXPECT_EQ(owner->GetRefCount(), 2);  // ours and the coroutine's
    }
    EXPECT_EQ(Fixture::Node::alive, alive + 1);
    // The owner and its coroutine make two; the check is a lower bound, so further objects freed
    // with them are allowed.
    EXPECT_GE(CollectCycles(), 2u);
    EXPECT_EQ(Fixture::Node::alive, alive);
}
