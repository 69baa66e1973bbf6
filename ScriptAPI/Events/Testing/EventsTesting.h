/*
 * Supplies script classes whose methods append short marks to one string, so a test can compare
 * the order and arguments of calls as plain text. EnsureRuntime comes first, as it registers the
 * classes whose methods are later found by name. NewListener, Bind and Stored then build the
 * targets, bound methods and stored listeners that are handed to an event. The log and the counts
 * of live instances are shared by all tests in the process, and nothing here resets them.
 */
#pragma once
// A listener class registered into "EventTests.dll": its methods append to a
// shared call log.
#include <functional>
#include <stdexcept>
#include <string>
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/Events/RuvovEvent.h"

namespace EventsTesting
{
// Being inline, it is one string for all sources that include this header; marks end in ";" so
// that consecutive calls stay apart.
inline std::string g_Log;

// Stands for the engine's object class: a destroyed one equals null.
class EngineObject : public System::Object
{
public:
    bool destroyed = false;
    // The reference itself stays non-null after destruction; only this answer changes.
    bool IsScriptNull() const override { return destroyed; }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<EngineObject>& b) { b.Name("DivivUvozev", "Object"); }
};

// Gives object arguments a derived type: an Other fits a parameter of type EngineObject, but a
// plain EngineObject does not fit one of type Other.
class Other : public EngineObject
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Other>& b)
    {
        b.Name("EventTests", "Other").Base<EngineObject>();
    }
};

class ListenerBase : public EngineObject
{
public:
    // Shares its registered name with a static method of Listener, so the mark "base;" shows that
    // lookup went on to the base class.
    void Hidden() { g_Log += "base;"; }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ListenerBase>& b)
    {
        b.Name("EventTests", "ListenerBase").Base<EngineObject>().Method<&ListenerBase::Hidden>("Hidden");
    }
};

class Listener : public ListenerBase
{
public:
    std::string name = "L";
    // Not owned: the event must outlive the calls that use it. Reenter accepts null here, but
    // RemoveDuring needs it set.
    DivivUvozev::Events::RuvovEvent<float>* reenter = nullptr;
    DivivUvozev::Events::BoundMethod removeDuring;

    void Ping() { g_Log += name + ";"; }
    // Logs tenths as a whole number, cut toward zero, which avoids float formatting: 1.5 gives
    // "L:15;" and 1.25 gives "L:12;".
    void OnFloat(float v) { g_Log += name + ":" + std::to_string(static_cast<int>(v * 10)) + ";"; }
    void OnInt(int v) { g_Log += name + "#" + std::to_string(v) + ";"; }
    void OnText(Ref<System::String> s) { g_Log += name + "=" + (s.Get() ? s->ToUTF8() : std::string("null")) + ";"; }
    // Both arguments go into one mark, so swapped or stale ones show: 1.5 and 2 give "L:15#2;".
    void OnPair(float a, int b) { g_Log += name + ":" + std::to_string(static_cast<int>(a * 10)) + "#" + std::to_string(b) + ";"; }
    void OnBool(bool v) { g_Log += name + (v ? "?true;" : "?false;"); }
    // Tests the pointer only, so a destroyed object still logs "obj".
    void OnEngineObject(Ref<EngineObject> o) { g_Log += name + "<" + (o.Get() ? "obj" : "null") + ";"; }
    void OnOther(Ref<Other> o) { g_Log += name + "<" + (o.Get() ? "other" : "null") + ";"; }
    void OnAny(Ref<System::Object>) { g_Log += name + "<any;"; }
    // Has a result and leaves no mark in the log.
    int Count() { return 1; }
    // Registered as "Hidden", not under its C++ name.
    static void HiddenStatic() { g_Log += "static;"; }
    void Throw() { ScriptRuntime::Raise<System::InvalidOperationException>("listener failed"); }
    void ThrowFloat(float) { Throw(); }
    // Throws a plain C++ exception, where Throw raises a script one, so both kinds can pass
    // through an invocation.
    void ThrowNative(float) { throw std::runtime_error("native failure"); }
    void Reenter(float v)
    {
        // Logged before the nested call, so outer marks precede inner ones. With this as the only
        // listener of the event in reenter, a start value of 2 runs for 2, 1 and 0 and logs "L+;"
        // three times.
        g_Log += name + "+;";
        if (reenter && v > 0)
            reenter->Invoke(v - 1);
    }
    void RemoveDuring(float)
    {
        g_Log += name + "-;";
        // Changes the listeners while the event may still be running them; the mark is already
        // logged by then.
        reenter->RemoveListener(removeDuring);
    }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Listener>& b)
    {
        // These strings are the names that stored listeners and MethodOf must use.
        b.Name("EventTests", "Listener")
            .Base<ListenerBase>()
            .Method<&Listener::OnBool>("OnBool")
            .Method<&Listener::OnPair>("OnPair")
            .Method<&Listener::OnEngineObject>("OnEngineObject")
            .Method<&Listener::OnOther>("OnOther")
            .Method<&Listener::OnAny>("OnAny")
            .Method<&Listener::Count>("Count")
            .Method<&Listener::HiddenStatic>("Hidden")
            .Method<&Listener::Ping>("Ping")
            .Method<&Listener::OnFloat>("OnFloat")
            .Method<&Listener::OnInt>("OnInt")
            .Method<&Listener::OnText>("OnText")
            .Method<&Listener::Throw>("Throw")
            .Method<&Listener::ThrowFloat>("ThrowFloat")
            .Method<&Listener::ThrowNative>("ThrowNative")
            .Method<&Listener::Reenter>("Reenter")
            .Method<&Listener::RemoveDuring>("RemoveDuring");
    }
};

// Keeps a delegate in a registered field, for the collector's cycles; counts
// live instances.
class Keeper : public EngineObject
{
public:
    // Counted here and in the destructor, so a test can tell whether a collected cycle really
    // released its objects.
    Keeper() { ++alive; }
    ~Keeper() override { --alive; }
    static inline int alive = 0;
    Ref<System::Object> kept;
    void Ping() { g_Log += "keeper;"; }
    void OnFloat(float) { g_Log += "keeper:f;"; }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Keeper>& b)
    {
        // Registering "kept" shows the reference to the collector. A Keeper that keeps a delegate
        // targeting itself is a cycle that reference counts alone would not release.
        b.Name("EventTests", "Keeper")
            .Base<EngineObject>()
            .Field("kept", &Keeper::kept)
            .Method<&Keeper::Ping>("Ping")
            .Method<&Keeper::OnFloat>("OnFloat");
    }
};

// Raises an event kept in a native member registered as its field.
class Announcer : public EngineObject
{
public:
    Announcer() { ++alive; }
    ~Announcer() override { --alive; }
    static inline int alive = 0;
    DivivUvozev::ScriptEvent<DivivUvozev::Events::RuvovAction> announced;
    void Announce() { announced.Invoke(); }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Announcer>& b)
    {
        // The event is registered as a field too, so a handler that targets its own Announcer
        // forms a cycle the collector can follow.
        b.Name("EventTests", "Announcer")
            .Base<EngineObject>()
            .Field("announced", &Announcer::announced, DivivUvozev::kEventField)
            .Method<&Announcer::Announce>("Announce");
    }
};

// A handler that logs its name and the number, then runs what a test gave it
// (attaching, detaching, raising again...); counts live instances.
class Meddler : public EngineObject
{
public:
    explicit Meddler(std::string n = "M") : name(std::move(n)) { ++alive; }
    ~Meddler() override { --alive; }
    static inline int alive = 0;
    std::string name;
    std::function<void(int)> during;
    void OnInt(int v)
    {
        // Logged before the callback runs, so marks from a nested raise come after this one.
        g_Log += name + "#" + std::to_string(v) + ";";
        if (during)
            during(v);
    }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Meddler>& b)
    {
        // The callback in "during" is not registered as a field, so references captured by it are
        // unknown to the collector; one that leads back to this object keeps it alive until the
        // callback is cleared.
        b.Name("EventTests", "Meddler").Base<EngineObject>().Method<&Meddler::OnInt>("OnInt");
    }
};

inline void EnsureRuntime()
{
    // The runtime may already have been started elsewhere in the process, so it is started only
    // when needed.
    if (!ScriptRuntime::IsInitialized())
        ScriptRuntime::Initialize("event tests");
    // The static initializer runs once however often this is called, so the images and classes are
    // not created twice. Each listed base class is registered ahead of the classes derived from
    // it.
    static bool registered = [] {
        ScriptRuntime::Image& image = ScriptRuntime::CreateImage("EventTests.dll");
        ScriptRuntime::RegisterClass<EngineObject>(image);
        ScriptRuntime::RegisterClass<Other>(image);
        ScriptRuntime::RegisterClass<ListenerBase>(image);
        ScriptRuntime::RegisterClass<Listener>(image);
        ScriptRuntime::RegisterClass<Keeper>(image);
        ScriptRuntime::RegisterClass<Announcer>(image);
        ScriptRuntime::RegisterClass<Meddler>(image);
        ScriptRuntime::Image& engine = ScriptRuntime::CreateImage("DivivUvozev.dll");
        ScriptRuntime::RegisterClass<DivivUvozev::Events::RuvovAction>(engine);
        DivivUvozev::Events::RegisterEventsClasses(engine);
        return true;
    }();
    (void)registered;
}

// Searches by registered name and returns null when none matches. The result points into the
// method list of the class, so the caller does not own it.
inline const ScriptRuntime::Method* MethodOf(const char* name)
{
    for (const ScriptRuntime::Method& m : ScriptRuntime::ClassOf<Listener>()->methods)
        if (m.name == name)
            return &m;
    return nullptr;
}

inline Ref<Listener> NewListener(const char* name)
{
    Ref<Listener> l = MakeRef<Listener>();
    // The name begins the marks of this listener and tells several apart: Ping on one named "A"
    // logs "A;".
    l->name = name;
    return l;
}

// A stored listener as the scene data would hold it.
inline Ref<DivivUvozev::Events::PersistentCall> Stored(const Ref<EngineObject>& target, const char* method,
                                                       DivivUvozev::Events::PersistentListenerMode mode)
{
    // Nothing is looked up here, so a method name that does not exist can be stored; it matters
    // only when the event binds its listeners. The call's arguments stay as they were made.
    Ref<DivivUvozev::Events::PersistentCall> call = MakeRef<DivivUvozev::Events::PersistentCall>();
    call->m_Target = Ref<System::Object>(target.Get());
    call->m_MethodName = System::String::New(method);
    call->m_Mode = mode;
    return call;
}

inline DivivUvozev::Events::BoundMethod Bind(const Ref<Listener>& l, const char* method)
{
    // An unknown name gives a bound method whose method is null, not an error.
    return {Ref<System::Object>(l.Get()), MethodOf(method)};
}
} // namespace EventsTesting
