/*
 * Checks typed events and delegates from four sides: calling and removing listeners, the shape
 * test at delegate creation, cycle collection, and the class and field metadata that reflection
 * reports. Listeners and keepers append to the global g_Log, which the fixture empties before a
 * test, so an expected string is the whole call history in order. The collector tests compare
 * alive counters with a baseline taken after a first CollectCycles, and read that function's
 * result as the number of objects freed. Script exceptions are turned into text by TypedRaised, so
 * success and failure are both compared as strings.
 */
#include <gtest/gtest.h>
#include <functional>
#include "Platform/ScriptRuntime/Collector.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/Reflection.h"
#include "ScriptAPI/Events/Testing/EventsTesting.h"
#include "ScriptAPI/Serialization/FormerlySerializedAsAttribute.h"
#include "ScriptAPI/Serialization/ISerializationCallbackReceiver.h"
#include "ScriptAPI/Serialization/SerializeField.h"

using namespace DivivUvozev::Events;
using namespace EventsTesting;

namespace
{
// Shared setup for the tests below. It has no members of its own; the state the tests share is the
// global log and the runtime.
class TypedActionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The runtime has to be up before a test creates script objects or looks up classes. The
        // log is cleared as well, since entries left by an earlier test would stand in front of
        // the expected text.
        EnsureRuntime();
        g_Log.clear();
    }
};

// Runs the body and returns "" when nothing was raised, otherwise the exception's full class name,
// followed by ": " and the message when there is one. Other C++ exceptions are not caught here and
// reach the test framework.
std::string TypedRaised(const std::function<void()>& body)
{
    try
    {
        body();
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        const Ref<System::Exception>& x = e.GetException();
        // The message can be null, so it is tested before the conversion to UTF-8. In that case
        // the text is the class name alone, without a colon.
        return x->GetClass()->FullName() + (x->Message().Get() ? ": " + x->Message()->ToUTF8() : std::string());
    }
    return "";
}

const ScriptRuntime::Field& FieldOf(const ScriptRuntime::Class* klass, const char* name)
{
    const ScriptRuntime::Field* field = klass->FindField(name);
    EXPECT_NE(field, nullptr) << name;
    return *field;
}
} // namespace

TEST_F(TypedActionTest, TypedListenersAreAddedAndRemovedAsDelegates)
{
    RuvovEvent<float> e;
    Ref<Listener> a = NewListener("a"), b = NewListener("b");
    using FloatAction = RuvovActionOf<float>;
    // The method is fixed as a template argument and the target is passed as a plain object, so
    // the delegate's type depends on the parameter list alone. That is why delegates on two
    // different listeners can be combined.
    Ref<FloatAction> onA = FloatAction::New<&Listener::OnFloat>(Ref<System::Object>(a.Get()));
    Ref<FloatAction> onB = FloatAction::New<&Listener::OnFloat>(Ref<System::Object>(b.Get()));

    // One listener made of a combined delegate calls both, in combined order.
    e.AddListener(FloatAction::Combine(onB, onA));
    e.AddListener(onA);
    // The log shows 1.5 as 15. The combined listener gives b and then a, and the listener added
    // separately gives the last a.
    e.Invoke(1.5f);
    EXPECT_EQ(g_Log, "b:15;a:15;a:15;");

    // Removal goes by the delegate's last call: a's method, so both entries
    // ending in a go.
    e.RemoveListener(onA);
    // Cleared so that an empty log after the next call proves that no listener ran, b included.
    g_Log.clear();
    e.Invoke(2);
    EXPECT_EQ(g_Log, "");
    // A silent log could also come from entries that are kept but skipped, so the count checks
    // that both were really taken out.
    EXPECT_EQ(e.Calls().RuntimeCount(), 0u);

    // rfind with start position 0 can match at the beginning alone, so a result of 0 means "starts
    // with". The message after the class name is left open.
    EXPECT_EQ(TypedRaised([&] { e.RemoveListener(Ref<FloatAction>()); }).rfind("System.NullReferenceException", 0), 0u);
    // A null delegate is accepted and raises when the event reaches it.
    e.AddListener(Ref<FloatAction>());
    EXPECT_EQ(TypedRaised([&] { e.Invoke(3); }).rfind("System.NullReferenceException", 0), 0u);
}

// Every call of an invocation list is a reference the collector follows: two
// keepers whose delegates target each other (one of them a combined list)
// are kept while one is held from outside and freed once neither is.
TEST_F(TypedActionTest, CollectorFollowsEveryTargetOfAnInvocationList)
{
    // Clears cycles left by earlier work, so that the baseline and the freed counts below belong
    // to this test's objects.
    ScriptRuntime::CollectCycles();
    const int before = Keeper::alive;
    Ref<Keeper> a = MakeRef<Keeper>(), b = MakeRef<Keeper>();
    // The combined list targets a first and b second. Together with b's own delegate on a, this
    // closes two loops: a to the list and back to a, and a to the list to b and back to a.
    a->kept = RuvovAction::Combine(RuvovAction::New<&Keeper::Ping>(a), RuvovAction::New<&Keeper::Ping>(b));
    b->kept = RuvovActionOf<float>::New<&Keeper::OnFloat>(a);
    // The member is declared with a more general type. The cast holds because combining two
    // RuvovAction delegates gives another one.
    Ref<RuvovAction> pings(static_cast<RuvovAction*>(a->kept.Get()));
    a.Reset();
    // Nothing may be freed yet: pings holds the combined list, and through its two targets both
    // keepers stay reachable. A collector that followed just the last target would miss a.
    EXPECT_EQ(ScriptRuntime::CollectCycles(), 0u);
    EXPECT_EQ(Keeper::alive, before + 2);
    pings->Invoke();
    // One entry per target shows that both keepers still work after the collection.
    EXPECT_EQ(g_Log, "keeper;keeper;");
    pings.Reset();
    b.Reset();
    EXPECT_EQ(ScriptRuntime::CollectCycles(), 4u);  // both keepers and both delegates
    EXPECT_EQ(Keeper::alive, before);
}

// An event member holds its handlers as a delegate field: a keeper holding
// an announcer whose event has a handler on the keeper is kept whole while
// either is held from outside, and freed once neither is.
TEST_F(TypedActionTest, CycleThroughAnEventMemberIsFreedOnlyWhenUnheld)
{
    // The same cycle is held once from each end, because reachability has to work from the
    // announcer to the keeper and the other way round.
    for (const char* held : {"announcer", "keeper"})
    {
        SCOPED_TRACE(held);
        ScriptRuntime::CollectCycles();
        const int keepers = Keeper::alive, announcers = Announcer::alive;
        Ref<Announcer> announcer = MakeRef<Announcer>();
        Ref<Keeper> keeper = MakeRef<Keeper>();
        announcer->announced += RuvovAction::New<&Keeper::Ping>(keeper);
        keeper->kept = announcer;
        // A raw pointer adds no reference, so it does not disturb which object is held from
        // outside. It lets the announcer be raised even in the round where its own reference has
        // been dropped.
        Announcer* raised = announcer.Get();
        if (std::string(held) == "announcer")
            keeper.Reset();
        else
            announcer.Reset();
        EXPECT_EQ(ScriptRuntime::CollectCycles(), 0u);
        // These are assertions that end the test, because the raw pointer used next is valid only
        // while the announcer is alive.
        ASSERT_EQ(Keeper::alive, keepers + 1);
        ASSERT_EQ(Announcer::alive, announcers + 1);
        // SetUp runs once per test and not per round, so the second round would otherwise still
        // see the first one's entry.
        g_Log.clear();
        raised->Announce();  // reaches the keeper, which was kept whole
        EXPECT_EQ(g_Log, "keeper;");
        // One of the two references is already empty at this point. Resetting both covers either
        // round without a branch.
        announcer.Reset();
        keeper.Reset();
        EXPECT_EQ(ScriptRuntime::CollectCycles(), 3u);  // the announcer, the keeper and the handler
        EXPECT_EQ(Keeper::alive, keepers);
        EXPECT_EQ(Announcer::alive, announcers);
    }
}

// A handler on the announcer itself is a cycle of the object and its
// delegate; what else the delegate holds goes with them.
TEST_F(TypedActionTest, EventHandlerOnItsOwnObjectIsFreedWithIt)
{
    ScriptRuntime::CollectCycles();
    const int announcers = Announcer::alive, keepers = Keeper::alive;
    Ref<Announcer> announcer = MakeRef<Announcer>();
    // The keeper is a temporary, so after this statement the handler's target reference is what
    // keeps it alive.
    announcer->announced += RuvovAction::New<&Keeper::Ping>(MakeRef<Keeper>());
    announcer->announced += RuvovAction::New<&Announcer::Announce>(announcer);
    // From here the announcer is reachable through its own event alone: announcer, combined
    // handler, announcer.
    announcer.Reset();
    EXPECT_EQ(ScriptRuntime::CollectCycles(), 3u);  // the announcer, its combined handler and the keeper
    EXPECT_EQ(Announcer::alive, announcers);
    EXPECT_EQ(Keeper::alive, keepers);
}

// Runs one table of delegate creations, good and bad. Value parameters have to match exactly,
// while a reference parameter may be a base class of the type that the delegate passes.
TEST_F(TypedActionTest, DelegateShapesAreChecked)
{
    Ref<Listener> l = NewListener("l");
    Ref<System::Object> target(l.Get());
    struct Case
    {
        // The text labels a failing row, make creates the delegate without calling it, and fits
        // says whether creation should succeed.
        const char* what;
        std::function<void()> make;
        bool fits;
    };
    // The lambdas capture the target by reference and run later in the loop, so the target has to
    // outlive the table. Methods are looked up by name, which lets a row pair a delegate type with
    // a method that the compiler would refuse.
    const Case cases[] = {
        {"exact value parameter", [&] { RuvovActionOf<float>::New(target, MethodOf("OnFloat")); }, true},
        {"int method for a float", [&] { RuvovActionOf<float>::New(target, MethodOf("OnInt")); }, false},
        {"two parameters", [&] { RuvovActionOf<float, int>::New(target, MethodOf("OnPair")); }, true},
        {"two parameters swapped", [&] { RuvovActionOf<int, float>::New(target, MethodOf("OnPair")); }, false},
        {"a base-class parameter takes the derived argument",
         [&] { RuvovActionOf<Ref<Other>>::New(target, MethodOf("OnEngineObject")); }, true},
        {"a derived-class parameter cannot take the base",
         [&] { RuvovActionOf<Ref<EngineObject>>::New(target, MethodOf("OnOther")); }, false},
        {"an object parameter takes a string", [&] { RuvovActionOf<Ref<System::String>>::New(target, MethodOf("OnAny")); },
         true},
        {"instance method without a target", [&] { RuvovActionOf<float>::New(nullptr, MethodOf("OnFloat")); }, false},
        {"no method", [&] { RuvovActionOf<float>::New(target, nullptr); }, false},
    };
    // A row that fits expects the empty string from TypedRaised, and the others expect one and the
    // same exception text. This also covers the missing method and the missing target.
    for (const Case& c : cases)
        EXPECT_EQ(TypedRaised(c.make), c.fits ? "" : "System.ArgumentException: method arguments are incompatible")
            << c.what;
}

TEST_F(TypedActionTest, InvokableCallHoldsItsDelegateAndFindsByItsLastCall)
{
    Ref<Listener> l = NewListener("l");
    InvokableCall<float> call(Ref<System::Object>(l.Get()), MethodOf("OnFloat"));
    // The call wraps its target and method in a typed delegate at construction. The test stops
    // here if there is none, since the checks below depend on it.
    ASSERT_NE(call.Delegate.Get(), nullptr);
    // Both target and method have to agree: the same listener with another method is not found.
    EXPECT_TRUE(call.Find(l.Get(), MethodOf("OnFloat")));
    EXPECT_FALSE(call.Find(l.Get(), MethodOf("OnInt")));

    // A persistent listener whose method does not fit the event's arguments
    // raises from the delegate's creation.
    EXPECT_EQ(TypedRaised([&] { InvokableCall<float>(Ref<System::Object>(l.Get()), MethodOf("OnText")); }),
              "System.ArgumentException: method arguments are incompatible");

    // The argument array holds raw pointers, so the boxed value is kept in a named reference until
    // the call is over. The value 0.5 is logged as 5.
    Ref<System::Object> boxed = ScriptRuntime::Box(0.5f);
    System::Object* args[] = {boxed.Get()};
    call.Invoke(args);
    EXPECT_EQ(g_Log, "l:5;");
}

TEST_F(TypedActionTest, EventClassesAreScriptClasses)
{
    using ScriptRuntime::ClassOf;
    // The names asserted here are the script-side ones, which differ from the C++ spelling:
    // generic classes carry a backtick and their parameter count, then the closed argument types.
    const ScriptRuntime::Class* base = ClassOf<RuvovEventBase>();
    EXPECT_EQ(base->FullName(), "DivivUvozev.Events.RuvovEventBase");
    // The engine image registers the interface; the event base names it.
    ASSERT_EQ(base->interfaces.size(), 1u);
    EXPECT_EQ(base->interfaces[0], ClassOf<DivivUvozev::ISerializationCallbackReceiver>());
    EXPECT_EQ(ClassOf<RuvovEvent<>>()->parent, base);

    const ScriptRuntime::Class* typed = ClassOf<RuvovEvent<float>>();
    EXPECT_EQ(typed->FullName(), "DivivUvozev.Events.RuvovEvent`1<System.Single>");
    EXPECT_EQ(typed->parent, base);
    using TwoArgumentEvent = RuvovEvent<float, int>;
    using TwoArgumentAction = RuvovActionOf<float, int>;
    EXPECT_EQ(ClassOf<TwoArgumentEvent>()->FullName(),
              "DivivUvozev.Events.RuvovEvent`2<System.Single,System.Int32>");
    EXPECT_EQ(ClassOf<TwoArgumentAction>()->FullName(),
              "DivivUvozev.Events.RuvovAction`2<System.Single,System.Int32>");
    EXPECT_TRUE(ClassOf<RuvovActionOf<bool>>()->IsSubclassOf(ClassOf<System::MulticastDelegate>()));
    EXPECT_EQ(ClassOf<InvokableCall<float>>()->parent, ClassOf<BaseInvokableCall>());
    // With the line above, this fixes the whole chain: the cached call derives from the typed
    // call, and that from the common base.
    EXPECT_EQ(ClassOf<CachedInvokableCall<float>>()->parent, ClassOf<InvokableCall<float>>());
    EXPECT_EQ(ClassOf<CachedInvokableCall<float>>()->FullName(), "DivivUvozev.Events.CachedInvokableCall`1<System.Single>");

    // The open classes resolve by name; the objects know their classes.
    EXPECT_NE(ScriptRuntime::GetType("DivivUvozev.Events.RuvovEvent`1"), nullptr);
    EXPECT_NE(ScriptRuntime::GetType("DivivUvozev.Events.RuvovAction`4"), nullptr);
    Ref<RuvovEvent<bool>> e = MakeRef<RuvovEvent<bool>>();
    EXPECT_EQ(e->GetClass(), ClassOf<RuvovEvent<bool>>());
    // The type name is read after this callback has run, and is then the assembly-qualified name
    // of the closed class, not of the open generic one.
    e->OnAfterDeserialize();
    ASSERT_NE(e->TypeName().Get(), nullptr);
    EXPECT_EQ(e->TypeName()->ToUTF8(), ScriptRuntime::AssemblyQualifiedName(ClassOf<RuvovEvent<bool>>()));
}

TEST_F(TypedActionTest, StoredFieldsCarrySerializeFieldAndTheirFormerNames)
{
    using ScriptRuntime::ClassOf;
    using Names = std::vector<std::string>;
    struct Case
    {
        const ScriptRuntime::Class* klass;
        const char* field;
        // Compared as an ordered list, so a field with two earlier names, such as m_CallState, has
        // to report them in this order. An empty list means that the field has none.
        Names former;
    };
    const Case cases[] = {
        {ClassOf<ArgumentCache>(), "m_ObjectArgument", {"objectArgument"}},
        {ClassOf<ArgumentCache>(), "m_ObjectArgumentAssemblyTypeName", {"objectArgumentAssemblyTypeName"}},
        {ClassOf<ArgumentCache>(), "m_IntArgument", {"intArgument"}},
        {ClassOf<ArgumentCache>(), "m_FloatArgument", {"floatArgument"}},
        {ClassOf<ArgumentCache>(), "m_StringArgument", {"stringArgument"}},
        {ClassOf<ArgumentCache>(), "m_BoolArgument", {}},
        {ClassOf<PersistentCall>(), "m_Target", {"instance"}},
        {ClassOf<PersistentCall>(), "m_MethodName", {"methodName"}},
        {ClassOf<PersistentCall>(), "m_Mode", {"mode"}},
        {ClassOf<PersistentCall>(), "m_Arguments", {"arguments"}},
        {ClassOf<PersistentCall>(), "m_CallState", {"m_Enabled", "enabled"}},
        {ClassOf<PersistentCallGroup>(), "m_Calls", {"m_Listeners"}},
        {ClassOf<RuvovEventBase>(), "m_PersistentCalls", {"m_PersistentListeners"}},
        {ClassOf<RuvovEventBase>(), "m_TypeName", {}},
    };
    for (const Case& c : cases)
    {
        const ScriptRuntime::Field& field = FieldOf(c.klass, c.field);
        EXPECT_TRUE(field.HasAttribute(ClassOf<DivivUvozev::SerializeField>())) << c.field;
        // The flags hold more than the access level, so the mask picks out the access bits before
        // the comparison.
        EXPECT_EQ(field.flags & ScriptRuntime::kFieldAccessMask, ScriptRuntime::kFieldPrivate) << c.field;
        EXPECT_EQ(DivivUvozev::Serialization::FormerNamesOf(field), c.former) << c.field;
    }
    // Fields in stored order.
    const ScriptRuntime::Class* call = ClassOf<PersistentCall>();
    // The size is asserted first because the lines below index the first and the last of the five
    // fields.
    ASSERT_EQ(call->fields.size(), 5u);
    EXPECT_EQ(call->fields[0].name, "m_Target");
    EXPECT_EQ(call->fields[4].name, "m_CallState");
}
