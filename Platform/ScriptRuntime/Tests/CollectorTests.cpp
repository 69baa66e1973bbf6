#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include "Platform/ScriptRuntime/Collector.h"
#include "Platform/ScriptRuntime/GCHandle.h"
#include "Platform/ScriptRuntime/Liveness.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Platform/ScriptRuntime/Tests/TestClasses.h"
#include "Platform/ScriptRuntime/Threads.h"

using namespace ScriptRuntime;
using Fixture::Node;

namespace
{
class CollectorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Fixture::TestImage();
        CollectCycles();
        alive = Node::alive;
    }
    void TearDown() override
    {
        Node::s_Root.Reset();
        CollectCycles();
    }
    int alive = 0;
};

// A ring of n nodes linked through the registered field.
Ref<Node> Ring(int n)
{
    Ref<Node> first = MakeRef<Node>(), last = first;
    for (int i = 1; i < n; ++i)
    {
        last->next = MakeRef<Node>();
        last = last->next;
    }
    last->next = first;
    return first;
}
} // namespace

TEST_F(CollectorTest, GarbageCycleIsFreed)
{
    Ring(3);
    EXPECT_EQ(Node::alive, alive + 3);
    EXPECT_EQ(CollectCycles(), 3u);
    EXPECT_EQ(Node::alive, alive);
}

TEST_F(CollectorTest, CycleHeldFromOutsideSurvivesWithWhatItReaches)
{
    Ref<Node> ring = Ring(2);
    ring->next->children = System::ArrayOf<Ref<Node>>::New(1);
    ring->next->children[0] = MakeRef<Node>();
    EXPECT_EQ(CollectCycles(), 0u);
    EXPECT_EQ(Node::alive, alive + 3);
    ring.Reset();
    EXPECT_EQ(CollectCycles(), 4u);  // the ring, the array and the leaf it holds
    EXPECT_EQ(Node::alive, alive);
}

// A handler whose target is the object holding it, or the other of a pair
// each holding a handler on the other: the delegate's target is a reference
// the collector follows, so the cycle goes once nothing outside holds it.
TEST_F(CollectorTest, CycleThroughHandlerTargetsIsFreedOnlyWhenUnheld)
{
    using Fixture::Handled;
    auto handlerOn = [](const Ref<Handled>& target) { return System::Action<int32_t>::New<&Handled::Take>(target); };
    struct Case
    {
        const char* name;
        int objects;
    };
    for (const Case& c : {Case{"self", 1}, Case{"pair", 2}})
    {
        SCOPED_TRACE(c.name);
        const int before = Handled::alive;
        Ref<Handled> a = MakeRef<Handled>();
        Ref<Handled> b = c.objects == 1 ? a : MakeRef<Handled>();
        a->handler = handlerOn(b);
        b->handler = handlerOn(a);
        Handled* first = a.Get();
        a.Reset();
        EXPECT_EQ(CollectCycles(), 0u);  // b is held from outside, and a through b's handler
        ASSERT_EQ(Handled::alive, before + c.objects);
        b->handler->Invoke(7);  // reaches a, which was kept whole
        EXPECT_EQ(first->last, 7);
        b.Reset();
        EXPECT_EQ(CollectCycles(), static_cast<std::size_t>(2 * c.objects));  // the objects and their handlers
        EXPECT_EQ(Handled::alive, before);
    }
}

// References kept in native containers that the class's walker names: a
// pair linked both ways through each kind of container is kept whole while
// one of it is held, and freed once neither is.
TEST_F(CollectorTest, CyclesThroughNativeContainersAreFreedOnlyWhenUnheld)
{
    using Fixture::Group;
    using Link = void (*)(Group& from, const Ref<Group>& to);
    struct Case
    {
        const char* name;
        Link link;
    };
    const Case cases[] = {
        {"vector", [](Group& from, const Ref<Group>& to) { from.list.push_back(to); }},
        {"map", [](Group& from, const Ref<Group>& to) { from.byKey[3] = to; }},
        {"array", [](Group& from, const Ref<Group>& to) { from.pair[1] = to; }},
        {"optional vector", [](Group& from, const Ref<Group>& to) { from.maybe.emplace({Ref<Group>(), to}); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const int before = Group::alive;
        Ref<Group> a = MakeRef<Group>(), b = MakeRef<Group>();
        c.link(*a, b);
        c.link(*b, a);
        b.Reset();
        EXPECT_EQ(CollectCycles(), 0u);  // a is held, b through a
        ASSERT_EQ(Group::alive, before + 2);
        a.Reset();
        EXPECT_EQ(CollectCycles(), 2u);
        EXPECT_EQ(Group::alive, before);
    }
}

// A derived class's walker and its base's both run: a ring through the
// base's list and the derived class's own member is one cycle.
TEST_F(CollectorTest, NativeMembersOfADerivedClassAndItsBaseAreBothFollowed)
{
    using Fixture::Group;
    const int before = Group::alive;
    Ref<Fixture::SubGroup> a = MakeRef<Fixture::SubGroup>();
    Ref<Group> b = MakeRef<Group>(), c = MakeRef<Group>();
    a->list.push_back(b);
    a->more.push_back(c);
    b->list.push_back(a);
    c->list.push_back(a);
    a.Reset();
    b.Reset();
    EXPECT_EQ(CollectCycles(), 0u);  // c holds a, which holds b
    ASSERT_EQ(Group::alive, before + 3);
    c.Reset();
    EXPECT_EQ(CollectCycles(), 3u);
    EXPECT_EQ(Group::alive, before);
}

TEST_F(CollectorTest, UnregisteredReferencesOnlyKeepObjectsAlive)
{
    Ref<Node> a = MakeRef<Node>();
    a->next = MakeRef<Node>();
    a->next->hidden = a;  // the collector cannot see this edge
    Node* b = a->next.Get();
    a.Reset();
    EXPECT_EQ(CollectCycles(), 0u);
    EXPECT_EQ(Node::alive, alive + 2);  // leaked rather than freed while live
    b->hidden.Reset();
    EXPECT_EQ(Node::alive, alive);
}

TEST_F(CollectorTest, CyclesThroughArraysAndInlineValues)
{
    {
        Ref<Node> a = MakeRef<Node>();
        a->children = System::ArrayOf<Ref<Node>>::New(2);
        a->children[1] = a;
        Ref<Node> b = MakeRef<Node>();
        b->inlineValue.held = b;
    }
    EXPECT_EQ(Node::alive, alive + 2);
    EXPECT_GE(CollectCycles(), 3u);
    EXPECT_EQ(Node::alive, alive);
}

TEST_F(CollectorTest, GCHandlesKeepTargetsAlive)
{
    uint32_t handle = NewGCHandle(Ring(2).Get(), true);
    EXPECT_NE(handle, 0u);
    EXPECT_EQ(CollectCycles(), 0u);
    ASSERT_NE(GetGCHandleTarget(handle), nullptr);
    EXPECT_EQ(GetGCHandleTarget(handle)->GetClass(), ClassOf<Node>());
    FreeGCHandle(handle);
    EXPECT_EQ(GetGCHandleTarget(handle), nullptr);
    FreeGCHandle(handle);       // a second free is ignored
    FreeGCHandle(0xFFFFFFu);    // so is an unknown handle
    EXPECT_EQ(CollectCycles(), 2u);
}

TEST_F(CollectorTest, LivenessReportsReachableMatchesOncePerWalk)
{
    struct Found
    {
        std::vector<System::Object*> objects;
        int batches = 0;
    } found;
    auto collect = [](System::Object** objects, int count, void* user) {
        auto* f = static_cast<Found*>(user);
        f->objects.insert(f->objects.end(), objects, objects + count);
        ++f->batches;
    };
    Ref<Node> ring = Ring(3);
    Node::s_Root = MakeRef<Node>();
    Ref<Fixture::Calls> unrelated = MakeRef<Fixture::Calls>();

    LivenessState* s = LivenessBegin(ClassOf<Node>(), 2, collect, &found);
    LivenessFromRoot(ring.Get(), s);
    LivenessFromRoot(ring->next.Get(), s);  // already visited in this walk
    LivenessFromRoot(unrelated.Get(), s);   // not of the filter class
    EXPECT_EQ(found.objects.size(), 3u);
    EXPECT_EQ(found.batches, 2);
    LivenessFromStatics(s);
    EXPECT_EQ(found.objects.back(), Node::s_Root.Get());
    LivenessEnd(s);

    Found again;
    s = LivenessBegin(nullptr, 100, collect, &again);
    LivenessFromRoot(ring.Get(), s);
    LivenessEnd(s);
    EXPECT_EQ(again.objects.size(), 3u);  // marks were cleared
    ring->next.Reset();
}

TEST_F(CollectorTest, CollectionWaitsForAttachedThreads)
{
    std::atomic<bool> attached{false}, detached{false};
    std::thread worker([&] {
        RuntimeThread* t = AttachThread(GetDomain());
        attached = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        detached = true;
        DetachThread(t);
    });
    while (!attached)
        std::this_thread::yield();
    CollectCycles();
    EXPECT_TRUE(detached.load());
    worker.join();
}

TEST_F(CollectorTest, AttachingDuringACollectionWaitsForItsEnd)
{
    std::atomic<bool> started{false}, inside{false};
    std::thread worker;
    {
        WorldStop stop;
        worker = std::thread([&] {
            started = true;
            RuntimeThread* t = AttachThread(GetDomain());
            inside = true;
            DetachThread(t);
        });
        while (!started)
            std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(inside.load());
    }
    worker.join();
    EXPECT_TRUE(inside.load());
}

TEST_F(CollectorTest, CollectionOffTheMainThreadDoesNothing)
{
    Ring(2);
    std::size_t freed = 99;
    std::thread([&] { freed = CollectCycles(); }).join();
    EXPECT_EQ(freed, 0u);
    EXPECT_EQ(CollectCycles(), 2u);
}

TEST_F(CollectorTest, ThreadsMakingGarbageWhileTheMainThreadCollects)
{
    std::atomic<int> running{4};
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w)
        workers.emplace_back([&] {
            for (int round = 0; round < 20; ++round)
            {
                RuntimeThread* t = AttachThread(GetDomain());
                for (int i = 0; i < 100; ++i)
                {
                    Ref<Node> kept = MakeRef<Node>();
                    kept->next = MakeRef<Node>();
                    Ring(2);  // garbage only the collector can free
                }
                DetachThread(t);
            }
            --running;
        });
    while (running > 0)
        CollectCycles();
    for (std::thread& t : workers)
        t.join();
    CollectCycles();
    EXPECT_EQ(Node::alive, alive);
}

namespace
{
// Made before main, so before the collector's own state: like a script
// class's static event, it lets its object go after that state's turn at exit.
Ref<Node> s_HeldUntilExit;
} // namespace

TEST(CollectorExitTest, AnObjectAStaticHoldsIsWithdrawnWhileTheProcessExits)
{
    EXPECT_EXIT(
        {
            Fixture::TestImage();
            s_HeldUntilExit = MakeRef<Node>();
            s_HeldUntilExit->next = MakeRef<Node>();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
