#pragma once
// A listener class registered into "EventTests.dll": its methods append to a
// shared call log.
#include <string>
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/Events/RuvovEvent.h"

namespace EventsTesting
{
inline std::string g_Log;

class Listener : public System::Object
{
public:
    std::string name = "L";
    DivivUvozev::Events::RuvovEvent<float>* reenter = nullptr;
    DivivUvozev::Events::BoundMethod removeDuring;

    void Ping() { g_Log += name + ";"; }
    void OnFloat(float v) { g_Log += name + ":" + std::to_string(static_cast<int>(v * 10)) + ";"; }
    void OnInt(int v) { g_Log += name + "#" + std::to_string(v) + ";"; }
    void OnText(Ref<System::String> s) { g_Log += name + "=" + (s.Get() ? s->ToUTF8() : std::string("null")) + ";"; }
    void Throw() { ScriptRuntime::Raise<System::InvalidOperationException>("listener failed"); }
    void ThrowFloat(float) { Throw(); }
    void Reenter(float v)
    {
        g_Log += name + "+;";
        if (reenter && v > 0)
            reenter->Invoke(v - 1);
    }
    void RemoveDuring(float)
    {
        g_Log += name + "-;";
        reenter->RemoveListener(removeDuring);
    }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Listener>& b)
    {
        b.Name("EventTests", "Listener")
            .Method<&Listener::Ping>("Ping")
            .Method<&Listener::OnFloat>("OnFloat")
            .Method<&Listener::OnInt>("OnInt")
            .Method<&Listener::OnText>("OnText")
            .Method<&Listener::Throw>("Throw")
            .Method<&Listener::ThrowFloat>("ThrowFloat")
            .Method<&Listener::Reenter>("Reenter")
            .Method<&Listener::RemoveDuring>("RemoveDuring");
    }
};

inline void EnsureRuntime()
{
    if (!ScriptRuntime::IsInitialized())
        ScriptRuntime::Initialize("event tests");
    static bool registered = [] {
        ScriptRuntime::RegisterClass<Listener>(ScriptRuntime::CreateImage("EventTests.dll"));
        return true;
    }();
    (void)registered;
}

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
    l->name = name;
    return l;
}

inline DivivUvozev::Events::BoundMethod Bind(const Ref<Listener>& l, const char* method)
{
    return {Ref<System::Object>(l.Get()), MethodOf(method)};
}
} // namespace EventsTesting
