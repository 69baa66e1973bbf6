#pragma once
// Brenvik.Plugins.ZOLT.ZoltSingleton<T>: the base of the SDK's behaviours
// that exist once and survive scene loads. Instance finds the T the scenes
// hold or makes one on a game object named after T's class (which is how
// the native side finds "ZoltEventSystem" by name). A T woken while another
// is recorded destroys its own game object. Once a T has been destroyed,
// Instance answers null, silently, for the rest of the run.
#include <string>

#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/Generic.h"
#include "Platform/ScriptRuntime/Monitor.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "Sdk/Scripts/ZoltSingletonStatics.h"

namespace Brenvik::Plugins::ZOLT
{
template <class T>
class ZoltSingleton : public DivivUvozev::MonoBehaviour
{
public:
    static Ref<T> Instance();
    // Instance, or the null-reference error once the run has begun quitting.
    static Ref<T> InstanceOrRaise()
    {
        Ref<T> instance = Instance();
        if (instance == nullptr)
            ScriptRuntime::Raise<System::NullReferenceException>("Object reference not set to an instance of an object");
        return instance;
    }

protected:
    // A derived Awake or OnDestroy calls these first.
    virtual void Awake();
    virtual void OnDestroy();

private:
    friend struct ScriptRuntime::ClassOfImpl<ZoltSingleton<T>>;

    struct Statics
    {
        Ref<T> _instance;
        ScriptRuntime::Monitor _lock;  // re-entrant: the Awake inside the creation runs under it
        bool applicationIsQuitting = false;
    };
    static Statics& State();
    // The class name without its namespace: the created game object's name.
    static std::string ClassName()
    {
        const std::string full = ScriptRuntime::ClassOf<T>()->FullName();
        return full.substr(full.rfind('.') + 1);
    }
};

template <class T>
typename ZoltSingleton<T>::Statics& ZoltSingleton<T>::State()
{
    static Statics* const statics = [] {
        ZoltSingletonStatics::AddReset([] {
            Statics& s = State();
            ScriptRuntime::MonitorLock lock(s._lock);
            s._instance = nullptr;
            s.applicationIsQuitting = false;
        });
        return new Statics;  // never destroyed: the reset empties it for each run
    }();
    return *statics;
}

template <class T>
Ref<T> ZoltSingleton<T>::Instance()
{
    Statics& s = State();
    if (s.applicationIsQuitting)
        return nullptr;
    ScriptRuntime::MonitorLock lock(s._lock);
    if (s._instance != nullptr)
        return s._instance;
    s._instance = DivivUvozev::Object::FindObjectOfType<T>();
    if (DivivUvozev::Object::FindObjectsOfType(DivivUvozev::TypeOf<T>()).Length() >= 2)
    {
        DivivUvozev::Debug::LogError(System::String::New(
            "[ZoltSingleton] Something went really wrong  - there should never be more than 1 singleton! Reopenning "
            "the scene might fix it."));
        return s._instance;
    }
    if (s._instance == nullptr)
    {
        Ref<DivivUvozev::GameObject> singleton = DivivUvozev::GameObject::New();
        s._instance = singleton->AddComponent<T>();
        singleton->set_name(System::String::New(ClassName()));
        DivivUvozev::Object::DontDestroyOnLoad(singleton);
    }
    return s._instance;
}

template <class T>
void ZoltSingleton<T>::Awake()
{
    Statics& s = State();
    ScriptRuntime::MonitorLock lock(s._lock);
    if (s._instance != nullptr)
    {
        // The destruction runs OnDestroy, which must not end the run here.
        DivivUvozev::Object::DestroyImmediate(gameObject());
        s.applicationIsQuitting = false;
        return;
    }
    DivivUvozev::Object::DontDestroyOnLoad(gameObject());
    s._instance = GetComponent<T>();
}

template <class T>
void ZoltSingleton<T>::OnDestroy()
{
    State().applicationIsQuitting = true;
}
} // namespace Brenvik::Plugins::ZOLT

namespace ScriptRuntime
{
template <class T>
struct ClassOfImpl<Brenvik::Plugins::ZOLT::ZoltSingleton<T>>
{
    static Class* Get()
    {
        using S = Brenvik::Plugins::ZOLT::ZoltSingleton<T>;
        return GenericInstanceClass<S, T>(Brenvik::Plugins::ZOLT::ZoltSingletonStatics::Definition(),
                                          ClassOf<DivivUvozev::MonoBehaviour>(), [](ClassBuilder<S>& b) {
                                              b.template Method<&S::Awake>("Awake").template Method<&S::OnDestroy>(
                                                  "OnDestroy");
                                          });
    }
};
} // namespace ScriptRuntime
