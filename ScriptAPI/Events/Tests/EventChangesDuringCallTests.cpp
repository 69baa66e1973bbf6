// An event changed by its own handlers while it runs: each call runs the
// list attached when it began, a change shows from the next call, and a list
// let go of lives (with the handlers it alone holds) to the end of the
// outermost call running it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <thread>
#include <vector>
#include "Platform/ScriptRuntime/Collector.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/Events/Testing/EventsTesting.h"

using namespace DivivUvozev::Events;
using namespace EventsTesting;

namespace
{
using IntEvent = DivivUvozev::ScriptEvent<RuvovActionOf<int>>;
using IntHandler = Ref<RuvovActionOf<int>>;

IntHandler HandlerOn(const Ref<Meddler>& m) { return RuvovActionOf<int>::New<&Meddler::OnInt>(m); }

// A, B and C attached in that order; D made but not attached. The meddlers
// are held only by their handlers.
struct ThreeAttached
{
    IntEvent event;
    Meddler *a, *b, *c, *d;
    IntHandler ha, hb, hc, hd;

    ThreeAttached()
    {
        ha = Make("A", a);
        hb = Make("B", b);
        hc = Make("C", c);
        hd = Make("D", d);
        event += ha;
        event += hb;
        event += hc;
    }
    IntHandler Make(const char* name, Meddler*& raw)
    {
        Ref<Meddler> m = MakeRef<Meddler>(name);
        raw = m.Get();
        return HandlerOn(m);
    }
    // Drops the test's own handler references, so the event's lists alone
    // hold the meddlers.
    void LetGo() { ha = hb = hc = hd = nullptr; }
};

class EventChangesDuringCallTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureRuntime();
        g_Log.clear();
    }
    static std::string Raise(IntEvent& e, int v)
    {
        g_Log.clear();
        e.Invoke(v);
        return g_Log;
    }
};

struct ChangeCase
{
    const char* what;
    std::function<void(ThreeAttached&)> duringA;  // run in A's handler of the first call
    const char* first;
    const char* second;
};

TEST_F(EventChangesDuringCallTest, TheCallRunsItsListAndTheChangeShowsFromTheNextCall)
{
    const ChangeCase cases[] = {
        {"A detaches itself", [](ThreeAttached& t) { t.event -= t.ha; }, "A#1;B#1;C#1;", "B#2;C#2;"},
        {"A detaches a later one", [](ThreeAttached& t) { t.event -= t.hc; }, "A#1;B#1;C#1;", "A#2;B#2;"},
        {"A attaches one", [](ThreeAttached& t) { t.event += t.hd; }, "A#1;B#1;C#1;", "A#2;B#2;C#2;D#2;"},
        {"A reassigns the event to an empty one", [](ThreeAttached& t) { t.event = IntEvent(); }, "A#1;B#1;C#1;",
         ""},
        {"A reassigns it to another's handlers",
         [](ThreeAttached& t) {
             IntEvent other;
             other += t.hd;
             t.event = other;
         },
         "A#1;B#1;C#1;", "D#2;"},
        {"A detaches itself and raises again", [](ThreeAttached& t) {
             t.event -= t.ha;
             t.event.Invoke(9);
         },
         "A#1;B#9;C#9;B#1;C#1;", "B#2;C#2;"},
        {"A assigns the event to itself", [](ThreeAttached& t) { t.event = t.event; }, "A#1;B#1;C#1;",
         "A#2;B#2;C#2;"},
        {"A raises a copy of the event",
         [](ThreeAttached& t) {
             IntEvent copy(t.event);
             copy.Invoke(7);
         },
         "A#1;A#7;B#7;C#7;B#1;C#1;", "A#2;B#2;C#2;"},
        {"A moves the event out and raises what it took",
         [](ThreeAttached& t) {
             IntEvent taken(std::move(t.event));
             taken.Invoke(7);
         },
         "A#1;A#7;B#7;C#7;B#1;C#1;", ""},
        {"A moves another's handlers in",
         [](ThreeAttached& t) {
             IntEvent other;
             other += t.hd;
             t.event = std::move(other);
         },
         "A#1;B#1;C#1;", "D#2;"},
        {"A move-assigns the event to itself",
         [](ThreeAttached& t) {
             IntEvent& self = t.event;
             t.event = std::move(self);
         },
         "A#1;B#1;C#1;", "A#2;B#2;C#2;"},
        {"the raise inside changes the list again",
         [](ThreeAttached& t) {
             t.event -= t.ha;
             t.b->during = [&t](int v) {
                 if (v == 9)
                     t.event -= t.hc;
             };
             t.event.Invoke(9);
         },
         "A#1;B#9;C#9;B#1;C#1;", "B#2;"},
    };
    for (const ChangeCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        ThreeAttached t;
        t.a->during = [&t, &c](int v) {
            if (v == 1)
                c.duringA(t);
        };
        EXPECT_EQ(Raise(t.event, 1), c.first);
        EXPECT_EQ(Raise(t.event, 2), c.second);
    }
}

// The handlers a dropped list alone holds stay alive while the call runs
// them and go when it ends.
TEST_F(EventChangesDuringCallTest, AListLetGoOfLivesToTheEndOfTheCall)
{
    const int before = Meddler::alive;
    {
        ThreeAttached t;
        t.LetGo();
        int aliveInCall = -1;
        t.a->during = [&](int) {
            t.event = IntEvent();
            aliveInCall = Meddler::alive;
        };
        EXPECT_EQ(Raise(t.event, 1), "A#1;B#1;C#1;");
        EXPECT_EQ(aliveInCall, before + 3);
        EXPECT_EQ(Meddler::alive, before);  // D's handler was dropped by LetGo; the rest with the list
    }
    EXPECT_EQ(Meddler::alive, before);
}

// A list that -= or += lets go of during the call lives to the call's end:
// B changes the list after A ran, and A is held only by the running list.
TEST_F(EventChangesDuringCallTest, AListThatAHandlerChangesLivesToTheEndOfTheCall)
{
    struct Case
    {
        const char* what;
        std::function<void(ThreeAttached&, IntHandler& ha, IntHandler& hd)> change;
        int metersMore;   // Meddler::alive after the change, over the start
        int enrolledMore; // enrolled objects after the change, over before it
        const char* next;
    };
    const Case cases[] = {
        {"B detaches A", [](ThreeAttached& t, IntHandler& ha, IntHandler&) { t.event -= ha; }, 3, 1, "B#2;C#2;"},
        {"B attaches D", [](ThreeAttached& t, IntHandler&, IntHandler& hd) { t.event += hd; }, 4, 1,
         "A#2;B#2;C#2;D#2;"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const int before = Meddler::alive;
        {
            ThreeAttached t;
            IntHandler ha = t.ha, hd = t.hd;
            t.LetGo();
            int aliveInCall = -1;
            std::ptrdiff_t enrolledMore = -100;
            t.b->during = [&](int v) {
                if (v != 1)
                    return;
                const std::size_t enrolled = ScriptRuntime::EnrolledObjectCount();
                c.change(t, ha, hd);
                enrolledMore = std::ptrdiff_t(ScriptRuntime::EnrolledObjectCount()) - std::ptrdiff_t(enrolled);
                ha = hd = nullptr;
                aliveInCall = Meddler::alive;
            };
            EXPECT_EQ(Raise(t.event, 1), "A#1;B#1;C#1;");
            EXPECT_EQ(aliveInCall, before + c.metersMore) << "A lives while the call runs it";
            EXPECT_EQ(enrolledMore, c.enrolledMore) << "the new list made, the running one kept";
            EXPECT_EQ(Raise(t.event, 2), c.next);
        }
        EXPECT_EQ(Meddler::alive, before);
    }
}

// A move takes the handlers and empties the source; moving onto itself
// keeps them.
TEST_F(EventChangesDuringCallTest, AMovedEventTakesTheHandlersAndLeavesTheSourceEmpty)
{
    {
        ThreeAttached t;
        IntEvent built(std::move(t.event));
        EXPECT_EQ(Raise(t.event, 1), "");
        EXPECT_EQ(Raise(built, 2), "A#2;B#2;C#2;");
        IntEvent assigned;
        assigned += t.hd;
        assigned = std::move(built);
        EXPECT_EQ(Raise(built, 3), "");
        EXPECT_EQ(Raise(assigned, 4), "A#4;B#4;C#4;");
        IntEvent& self = assigned;
        assigned = std::move(self);
        EXPECT_EQ(Raise(assigned, 5), "A#5;B#5;C#5;");
    }
}

// An event destroyed by a handler is not written once its call ends: its
// storage, taken over by something else, keeps what was put there.
TEST_F(EventChangesDuringCallTest, AnEventDestroyedDuringItsCallIsNotWrittenAfterward)
{
    alignas(IntEvent) unsigned char storage[sizeof(IntEvent)];
    unsigned char reused[sizeof(IntEvent)];
    std::memset(reused, 0x5A, sizeof reused);
    ThreeAttached t;
    IntEvent* e = new (storage) IntEvent(t.event);
    t.a->during = [&](int v) {
        if (v == 1)
            e->Invoke(9);  // destroyed in there
    };
    t.b->during = [&](int v) {
        if (v != 9)
            return;
        std::destroy_at(e);
        std::memcpy(storage, reused, sizeof reused);
    };
    std::string innerLeft;
    t.c->during = [&](int v) {
        if (v == 1)
            innerLeft = std::memcmp(storage, reused, sizeof reused) == 0 ? "kept" : "written";
    };
    EXPECT_EQ(Raise(*e, 1), "A#1;A#9;B#9;C#9;B#1;C#1;");
    EXPECT_EQ(innerLeft, "kept") << "the inner call's end";
    EXPECT_EQ(std::memcmp(storage, reused, sizeof reused), 0) << "the outer call's end";
}

// A list only an inner raise runs is released when that raise ends, not
// kept until the outer one does.
TEST_F(EventChangesDuringCallTest, AListOnlyAnInnerRaiseRunsGoesWhenThatRaiseEnds)
{
    const int before = Meddler::alive;
    ThreeAttached t;
    Meddler* d = t.d;
    IntHandler onlyD = std::move(t.hd);
    int aliveInInner = -1, aliveAfterInner = -1;
    t.a->during = [&](int v) {
        if (v != 1)
            return;
        t.event -= t.ha;
        t.event += onlyD;  // [B C D]: the only list that holds D
        onlyD = nullptr;
        d->during = [&](int) {
            t.event = IntEvent();
            aliveInInner = Meddler::alive;
        };
        t.event.Invoke(9);
        aliveAfterInner = Meddler::alive;
    };
    EXPECT_EQ(Raise(t.event, 1), "A#1;B#9;C#9;D#9;B#1;C#1;");
    EXPECT_EQ(aliveInInner, before + 4) << "D lives while the inner raise runs it";
    EXPECT_EQ(aliveAfterInner, before + 3) << "D went with the inner raise's list";
    EXPECT_EQ(Raise(t.event, 2), "");
}

// The event's owner destroyed by a handler: the call still runs the rest of
// its list, and the list goes with the call.
TEST_F(EventChangesDuringCallTest, AnEventDestroyedDuringItsCallFinishesTheCall)
{
    const int before = Meddler::alive;
    {
        auto t = std::make_unique<ThreeAttached>();
        t->LetGo();
        Meddler* b = t->b;
        int aliveInCall = -1;
        t->a->during = [&](int v) {
            if (v != 1)
                return;
            b->during = [&](int v) {
                if (v == 9)
                    t.reset();  // destroyed inside a raise inside a raise
            };
            t->event.Invoke(9);
            aliveInCall = Meddler::alive;
        };
        IntEvent& e = t->event;
        EXPECT_EQ(Raise(e, 1), "A#1;A#9;B#9;C#9;B#1;C#1;");
        EXPECT_EQ(aliveInCall, before + 3);
        EXPECT_EQ(t, nullptr);
    }
    EXPECT_EQ(Meddler::alive, before);
}

// A handler that raises ends the call; the event is left as the handler
// changed it, and the list the call ran goes with the call.
TEST_F(EventChangesDuringCallTest, AHandlerThatRaisesLeavesTheEventAsItChangedIt)
{
    const int before = Meddler::alive;
    {
        ThreeAttached t;
        IntHandler ha = t.ha;
        t.a->during = [&](int v) {
            if (v != 1)
                return;
            t.event -= ha;
            throw std::runtime_error("failed");
        };
        t.LetGo();
        EXPECT_ANY_THROW(t.event.Invoke(1));
        ha = nullptr;
        EXPECT_EQ(Meddler::alive, before + 2) << "A went with the list the call ran";
        EXPECT_EQ(Raise(t.event, 2), "B#2;C#2;");
        t.event = IntEvent();  // released at once: no call is left to keep it
        EXPECT_EQ(Meddler::alive, before);
    }
    EXPECT_EQ(Meddler::alive, before);
}

// Checked where contracts are: another thread's change or raise is refused
// before it touches the event.
TEST_F(EventChangesDuringCallTest, OnlyTheInvokingThreadChangesOrRaisesTheEventWhileItRuns)
{
#if RUVOV_ENABLE_ASSERTS
    ThreeAttached t;
    std::string refused;
    t.a->during = [&](int v) {
        if (v != 1)
            return;
        std::thread other([&] {
            for (const std::function<void()>& touch : std::vector<std::function<void()>>{
                     [&] { t.event -= t.hb; }, [&] { t.event.Invoke(5); }, [&] { t.event = IntEvent(); },
                     [&] { IntEvent taken(std::move(t.event)); }})
                try
                {
                    touch();
                    refused += "done;";
                }
                catch (const ScriptRuntime::ScriptException& e)
                {
                    refused += e.GetException()->GetClass()->FullName() + ";";
                }
        });
        other.join();
    };
    EXPECT_EQ(Raise(t.event, 1), "A#1;B#1;C#1;");
    const std::string each = "System.InvalidOperationException;";
    EXPECT_EQ(refused, each + each + each + each);
    EXPECT_EQ(Raise(t.event, 2), "A#2;B#2;C#2;");
#else
    GTEST_SKIP() << "contracts are checked in Debug and sanitizer builds only";
#endif
}

// Where contracts are checked, two that cannot raise an exception abort with
// a report: the event destroyed by another thread while it runs, and a cycle
// collection inside a raise.
TEST_F(EventChangesDuringCallTest, ABrokenContractThatCannotRaiseAborts)
{
#if RUVOV_ENABLE_ASSERTS
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            auto* t = new ThreeAttached;
            t->a->during = [&](int) { std::thread([&] { delete t; }).join(); };
            t->event.Invoke(1);
        },
        "Contract broken: OnInvokingThread\\(\\)");
    EXPECT_DEATH(
        {
            ThreeAttached t;
            t.a->during = [](int) { ScriptRuntime::CollectCycles(); };
            t.event.Invoke(1);
        },
        "Contract broken: RaisesInProgress\\(\\) == 0");
#else
    GTEST_SKIP() << "contracts are checked in Debug and sanitizer builds only";
#endif
}
} // namespace
