/*
 * Exercises listeners stored in an event as data: a PersistentCall names a target, a method, a
 * mode and its arguments, and the event turns it into a callable one on the next Invoke after it
 * becomes dirty. What was resolved is then reused, so the tests depend on order: store the call
 * and finish its data first, then raise. The listeners report through the shared g_Log, which is
 * cleared before a raise whose output is compared on its own. The last test follows ownership
 * instead, using the collector's count and Keeper::alive to show that a cycle through an event is
 * freed.
 */
#include <gtest/gtest.h>
#include <functional>
#include "Platform/ScriptRuntime/Collector.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/Reflection.h"
#include "ScriptAPI/Events/Testing/EventsTesting.h"

using namespace DivivUvozev::Events;
using namespace EventsTesting;
using Mode = PersistentListenerMode;

namespace
{
class PersistentListenerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureRuntime();
        g_Log.clear();
    }
};

// Adds straight to the event's stored list. The tests here do this before the event's first
// Invoke, which is when stored calls are resolved.
void AddStored(RuvovEventBase& e, const Ref<PersistentCall>& call) { e.PersistentCalls()->m_Calls->Add(call); }

// Gives the full class name of the script exception that body raises, or "" when it ends normally.
// Another kind of C++ exception is not caught here and fails the test.
std::string PersistentRaised(const std::function<void()>& body)
{
    try
    {
        body();
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        return e.GetException()->GetClass()->FullName();
    }
    return "";
}
} // namespace

TEST_F(PersistentListenerTest, EachModeBindsAndDeliversItsArgument)
{
    Ref<Other> other = MakeRef<Other>();
    struct Case
    {
        const char* what;
        const char* method;
        // Kept as an int so that a row can hold a value outside the enum's named modes, such as 9;
        // it is cast when the call is built.
        int mode;
        // Runs after the call and its target are made but before the call is stored and resolved,
        // so what it changes is seen by the binding.
        std::function<void(PersistentCall&, Listener&)> setUp;
        // The whole log expected from one raise; "" means that the call was dropped without an
        // exception.
        const char* log;
    };
    // Floats are logged times ten: the stored 2.5 shows as 25, and the raise's own 7 shows as 70
    // in the mode 0 row for OnFloat. The other delivering rows show the stored value or none, so
    // the 7 must not leak into them.
    const Case cases[] = {
        {"float stored", "OnFloat", 4, [](PersistentCall& c, Listener&) { c.m_Arguments->m_FloatArgument = 2.5f; }, "L:25;"},
        {"int stored", "OnInt", 3, [](PersistentCall& c, Listener&) { c.m_Arguments->m_IntArgument = 3; }, "L#3;"},
        {"string stored", "OnText", 5,
         [](PersistentCall& c, Listener&) { c.m_Arguments->m_StringArgument = System::String::New("hey"); }, "L=hey;"},
        {"string null", "OnText", 5, [](PersistentCall&, Listener&) {}, "L=null;"},
        {"bool stored", "OnBool", 6, [](PersistentCall& c, Listener&) { c.m_Arguments->m_BoolArgument = true; }, "L?true;"},
        {"void", "Ping", 1, [](PersistentCall&, Listener&) {}, "L;"},
        {"event defined gets the invocation's argument", "OnFloat", 0, [](PersistentCall&, Listener&) {}, "L:70;"},
        {"object of the named class", "OnOther", 2,
         [&](PersistentCall& c, Listener&) {
             c.m_Arguments->m_ObjectArgument = Ref<System::Object>(other.Get());
             c.m_Arguments->m_ObjectArgumentAssemblyTypeName = System::String::New("EventTests.Other, EventTests");
         },
         "L<other;"},
        {"object of the wrong class arrives as null", "OnOther", 2,
         [](PersistentCall& c, Listener& l) {
             // The target itself serves as the object that is not an Other. The method still
             // binds, because the type name decides that, and the mismatch shows up as a null
             // argument.
             c.m_Arguments->m_ObjectArgument = Ref<System::Object>(&l);
             c.m_Arguments->m_ObjectArgumentAssemblyTypeName = System::String::New("EventTests.Other, EventTests");
         },
         "L<null;"},
        {"unresolved type name falls back to the engine object class", "OnEngineObject", 2,
         [&](PersistentCall& c, Listener&) {
             // The name resolves to no class, so the lookup uses the engine object class, which
             // OnEngineObject accepts. The next row uses the same name with OnOther, where that
             // fallback matches no method.
             c.m_Arguments->m_ObjectArgument = Ref<System::Object>(other.Get());
             c.m_Arguments->m_ObjectArgumentAssemblyTypeName = System::String::New("Gone.Type, Nowhere");
         },
         "L<obj;"},
        {"unresolved type name cannot bind the named class", "OnOther", 2,
         [](PersistentCall& c, Listener&) {
             c.m_Arguments->m_ObjectArgumentAssemblyTypeName = System::String::New("Gone.Type, Nowhere");
         },
         ""},
        {"unknown method", "Missing", 1, [](PersistentCall&, Listener&) {}, ""},
        {"mode out of range", "Ping", 9, [](PersistentCall&, Listener&) {}, ""},
        {"call state off", "Ping", 1, [](PersistentCall& c, Listener&) { c.m_CallState = RuvovEventCallState::Off; }, ""},
        {"destroyed target", "Ping", 1, [](PersistentCall&, Listener& l) { l.destroyed = true; }, ""},
        {"empty method name", "", 1, [](PersistentCall&, Listener&) {}, ""},
        {"int for an object parameter fails the primitive test", "OnAny", 3, [](PersistentCall&, Listener&) {}, ""},
        {"event-defined float for an object parameter", "OnAny", 0, [](PersistentCall&, Listener&) {}, ""},
        {"base instance method found past a static one", "Hidden", 1, [](PersistentCall&, Listener&) {}, "base;"},
    };
    for (const Case& c : cases)
    {
        // A new event for each row, since resolved calls are kept and would carry over into the
        // next row's log.
        Ref<RuvovEvent<float>> e = MakeRef<RuvovEvent<float>>();
        Ref<Listener> l = NewListener("L");
        Ref<PersistentCall> call = Stored(l, c.method, static_cast<Mode>(c.mode));
        c.setUp(*call, *l);
        AddStored(*e, call);
        g_Log.clear();
        e->Invoke(7);
        EXPECT_EQ(g_Log, c.log) << c.what;
    }
}

TEST_F(PersistentListenerTest, PersistentRunBeforeRuntimeAndResolveOncePerDirtyPeriod)
{
    RuvovEvent<float> e;
    Ref<Listener> p = NewListener("p"), r = NewListener("r");
    Ref<PersistentCall> call = Stored(p, "OnFloat", Mode::Float);
    call->m_Arguments->m_FloatArgument = 2.5f;
    // Added before the stored call, yet p is logged ahead of r: the stored calls come first
    // whatever the order of adding.
    e.AddListener(Bind(r, "OnFloat"));
    AddStored(e, call);
    e.Invoke(7);
    EXPECT_EQ(g_Log, "p:25;r:70;");
    EXPECT_EQ(e.Calls().PersistentCount(), 1u);

    // Resolved once: a later change of the stored data and a destroyed target
    // are not seen until the event is made dirty.
    call->m_Arguments->m_FloatArgument = 1.5f;
    // Being destroyed matters when the call is resolved, not when it runs: the "destroyed target"
    // row above logs nothing, while here p is still called with 2.5.
    p->destroyed = true;
    g_Log.clear();
    e.Invoke(7);
    EXPECT_EQ(g_Log, "p:25;r:70;");

    // Must come before the next resolve, which would otherwise drop the call for its destroyed
    // target.
    p->destroyed = false;
    // Makes the event dirty, so the next Invoke reads the stored data again and picks up 1.5,
    // logged as 15.
    e.OnAfterDeserialize();
    g_Log.clear();
    e.Invoke(7);
    EXPECT_EQ(g_Log, "p:15;r:70;");  // runtime listeners survive
    // Still one: the rebuild replaces the earlier resolved call instead of adding a second beside
    // it.
    EXPECT_EQ(e.Calls().PersistentCount(), 1u);
}

TEST_F(PersistentListenerTest, BindingThatRaisesCallsNothingAndRetriesCleanly)
{
    RuvovEvent<> e;
    Ref<Listener> l = NewListener("l");
    // Binds without trouble and stands first, so the empty log below shows that the whole list is
    // resolved before a call is run.
    AddStored(e, Stored(l, "Ping", Mode::Void));
    AddStored(e, Stored(l, "Count", Mode::Void));  // returns a value: cannot be a listener
    // The second round shows that a failed rebuild leaves the event dirty: it tries to bind again
    // and raises again, rather than running with what was resolved so far.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        EXPECT_EQ(PersistentRaised([&] { e.Invoke(); }), "System.ArgumentException");
        EXPECT_EQ(g_Log, "");
        EXPECT_EQ(e.Calls().PersistentCount(), 0u) << "resolved calls of a failed rebuild are dropped";
    }
}

TEST_F(PersistentListenerTest, NullArgumentsAndNullTargetsOfValidMethodInfo)
{
    RuvovEvent<> e;
    Ref<Listener> l = NewListener("l");
    Ref<PersistentCall> call = Stored(l, "Ping", Mode::Void);
    // The Void mode passes no argument, but a call without its argument holder still raises when
    // it is resolved.
    call->m_Arguments = nullptr;
    AddStored(e, call);
    EXPECT_EQ(PersistentRaised([&] { e.Invoke(); }), "System.NullReferenceException");
    EXPECT_EQ(PersistentRaised([] { RuvovEventBase::GetValidMethodInfo(nullptr, "Ping", {}); }),
              "System.NullReferenceException");
}

TEST_F(PersistentListenerTest, TypeNamesResolveWithoutRaising)
{
    struct Case
    {
        const char* name;
        bool found;
    };
    // The assembly part is optional, and a .dll ending or a version after it does not stop the
    // match. Once a comma is written, though, an assembly name must follow it: "EventTests.Other"
    // is found and "EventTests.Other," is not.
    const Case cases[] = {
        {"EventTests.Other, EventTests", true},
        {"EventTests.Other, EventTests.dll, Version=1.0.0.0", true},
        {"EventTests.Other", true},
        {"EventTests.Other, Elsewhere", false},
        {"EventTests.Missing, EventTests", false},
        {"", false},
        {", EventTests", false},
        {"EventTests.Other,", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScriptRuntime::GetType(c.name) == ScriptRuntime::ClassOf<Other>(), c.found) << c.name;
    EXPECT_EQ(ScriptRuntime::AssemblyQualifiedName(ScriptRuntime::ClassOf<Other>()), "EventTests.Other, EventTests");
}

// A listener that holds the event calling it (a screen holding its own
// button) is a cycle through the event's resolved calls: once nothing else
// holds the listener, the collector frees both, whichever way the call binds.
TEST_F(PersistentListenerTest, AListenerHoldingItsOwnEventIsFreedOnceUnheld)
{
    struct Case
    {
        const char* what;
        std::function<void(RuvovEvent<>&, const Ref<Keeper>&)> bind;
    };
    // Finds a method of Keeper by name, or null if there is none. The loop variable is a
    // reference, so the pointer returned is to the class's own entry and outlives the loop.
    const auto method = [](const char* name) {
        for (const ScriptRuntime::Method& m : ScriptRuntime::ClassOf<Keeper>()->methods)
            if (m.name == name)
                return &m;
        return static_cast<const ScriptRuntime::Method*>(nullptr);
    };
    const Case cases[] = {
        {"persistent, no argument",
         [](RuvovEvent<>& e, const Ref<Keeper>& k) { AddStored(e, Stored(k, "Ping", Mode::Void)); }},
        {"persistent with a stored argument",
         [](RuvovEvent<>& e, const Ref<Keeper>& k) {
             Ref<PersistentCall> call = Stored(k, "OnFloat", Mode::Float);
             call->m_Arguments->m_FloatArgument = 1.0f;
             AddStored(e, call);
         }},
        {"runtime listener",
         [&](RuvovEvent<>& e, const Ref<Keeper>& k) { e.AddListener(BoundMethod{Ref<System::Object>(k.Get()), method("Ping")}); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Clears away garbage left from before, so that the counts below concern this row's
        // objects alone.
        ScriptRuntime::CollectCycles();
        const int keepers = Keeper::alive;
        Ref<Keeper> keeper = MakeRef<Keeper>();
        Ref<RuvovEvent<>> clicked = MakeRef<RuvovEvent<>>();
        // One half of the cycle, keeper to event; the bind that follows adds the other half, event
        // to keeper.
        keeper->kept = Ref<System::Object>(clicked.Get());
        c.bind(*clicked, keeper);
        g_Log.clear();
        clicked->Invoke();  // resolves the calls
        EXPECT_NE(g_Log, "");
        // From here the keeper's reference is what holds the event.
        clicked.Reset();
        EXPECT_EQ(ScriptRuntime::CollectCycles(), 0u);  // the keeper is still held
        // Drops the last reference from outside. The two still hold each other, so reference
        // counts alone would not free them and the collector has to.
        keeper.Reset();
        EXPECT_GT(ScriptRuntime::CollectCycles(), 0u);
        EXPECT_EQ(Keeper::alive, keepers);
    }
}
