#pragma once
// ZQUSingleton<T>: the base behaviour through which the game reaches its
// managers. Instance finds the T the scene holds, or makes a game object
// with one that survives scene loads; once a T has been destroyed it
// refuses and answers null for the rest of the run. Every T has its own
// statics. Searches, creations, wake-ups and destructions are logged with
// the prefix "[Singleton] ".
#include <atomic>
#include <string>

#include "Game/Kit/ZQUSingletonStatics.h"
#include "Platform/ScriptRuntime/Generic.h"
#include "Platform/ScriptRuntime/Monitor.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

template <class T>
class ZQUSingleton : public DivivUvozev::MonoBehaviour
{
public:
    // The reference reads the instance as it is now; a caller that keeps the
    // instance keeps a copy. The thread that sets the instance (the search,
    // the creation and Awake run engine calls, so that is the main thread)
    // reads it without the lock and without counting a reference; other
    // threads read a copy taken under the lock.
    static const Ref<T>& Instance();

protected:
    virtual void OnDestroy();
    virtual void Awake();

private:
    friend struct ScriptRuntime::ClassOfImpl<ZQUSingleton<T>>;

    struct Statics
    {
        Ref<T> _instance;
        ScriptRuntime::Monitor _lock;  // re-entrant: an Awake inside the creation may read Instance
        bool applicationIsQuitting = false;
        // The thread that sets _instance, null until the first set; only
        // that thread reads it without the lock. Once a second thread has
        // set it, it names no thread and every read takes the lock.
        std::atomic<const void*> _writer{nullptr};
    };
    // Set up on first use and kept for the process; the game image's reset
    // returns it to this first state. Inline, so that a read is the static's
    // guard test and one load; the set-up is out of line.
    [[gnu::always_inline]] static Statics& State()
    {
        static Statics* const statics = MakeStatics();
        return *statics;
    }
    [[gnu::noinline, gnu::cold]] static Statics* MakeStatics();
    // Under the lock.
    static void SetInstance(Statics& s, Ref<T> instance);
    // The writer's read of the slot itself, or another thread's: a copy taken
    // under the lock, held by that thread until its next read.
    static const Ref<T>& Read(Statics& s);
    [[gnu::noinline]] static const Ref<T>& LockedRead(Statics& s);
    [[gnu::noinline, gnu::cold]] static const Ref<T>& FindOrCreate();
    static std::string TypeName() { return ScriptRuntime::ClassOf<T>()->FullName(); }
    static void Log(const std::string& text) { DivivUvozev::Debug::Log(System::String::New(text)); }
};

template <class T>
typename ZQUSingleton<T>::Statics* ZQUSingleton<T>::MakeStatics()
{
    ZQUSingletonStatics::AddReset([] {
        Statics& s = State();
        ScriptRuntime::MonitorLock lock(s._lock);
        s._instance = nullptr;
        s._writer.store(nullptr, std::memory_order_relaxed);
        s.applicationIsQuitting = false;
    });
    return new Statics;  // never destroyed: no script object outlives the runtime through it
}

template <class T>
void ZQUSingleton<T>::SetInstance(Statics& s, Ref<T> instance)
{
    const void* me = ScriptRuntime::Monitor::ThreadToken();
    const void* writer = s._writer.load(std::memory_order_relaxed);
    const void* shared = &s;  // no thread's token
    s._writer.store(writer == nullptr || writer == me ? me : shared, std::memory_order_relaxed);
    s._instance = std::move(instance);
}

template <class T>
const Ref<T>& ZQUSingleton<T>::Read(Statics& s)
{
    const bool writer = s._writer.load(std::memory_order_relaxed) == ScriptRuntime::Monitor::ThreadToken();
    return writer ? s._instance : LockedRead(s);
}

template <class T>
const Ref<T>& ZQUSingleton<T>::LockedRead(Statics& s)
{
    static thread_local Ref<T> copy;
    ScriptRuntime::MonitorLock lock(s._lock);
    copy = s._instance;
    return copy;
}

// The held instance is read on a short path of its own; the search, the
// creation and the refusal after quitting are out of it.
template <class T>
const Ref<T>& ZQUSingleton<T>::Instance()
{
    Statics& s = State();
    if (!s.applicationIsQuitting) [[likely]]
    {
        const Ref<T>& held = Read(s);
        if (held != nullptr)
            return held;
    }
    return FindOrCreate();
}

template <class T>
const Ref<T>& ZQUSingleton<T>::FindOrCreate()
{
    static const Ref<T> none;
    Statics& s = State();
    if (s.applicationIsQuitting)
    {
        DivivUvozev::Debug::LogWarning(System::String::New("[Singleton] Instance '" + TypeName() +
                                                           "' already destroyed on application quit. Won't create "
                                                           "again - returning null."));
        return none;
    }
    ScriptRuntime::MonitorLock lock(s._lock);
    if (s._instance != nullptr)
        return Read(s);  // set meanwhile
    SetInstance(s, DivivUvozev::Object::FindObjectOfType<T>());
    if (DivivUvozev::Object::FindObjectsOfType(DivivUvozev::TypeOf<T>()).Length() > 1)
    {
        DivivUvozev::Debug::LogError(System::String::New(
            "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopenning the "
            "scene might fix it."));
        return Read(s);
    }
    if (s._instance == nullptr)
    {
        Ref<DivivUvozev::GameObject> singleton = DivivUvozev::GameObject::New();
        SetInstance(s, singleton->AddComponent<T>());
        singleton->set_name(System::String::New("(singleton) " + TypeName()));
        DivivUvozev::Object::DontDestroyOnLoad(singleton);
        Log("[Singleton] An instance of " + TypeName() + " is needed in the scene, so '" +
            singleton->ToString()->ToUTF8() + "' was created with DontDestroyOnLoad.");
    }
    else
    {
        Log("[Singleton] Using instance already created: " + s._instance->gameObject()->name()->ToUTF8());
    }
    return Read(s);  // the slot itself only for the thread that set it
}

template <class T>
void ZQUSingleton<T>::Awake()
{
    Log("[Singleton] Instance '" + TypeName() + " Awake");
    DivivUvozev::Object::DontDestroyOnLoad(gameObject());
    Statics& s = State();
    ScriptRuntime::MonitorLock lock(s._lock);
    SetInstance(s, GetComponent<T>());
}

template <class T>
void ZQUSingleton<T>::OnDestroy()
{
    Log("[Singleton] Instance '" + TypeName() + " OnDestroy");
    State().applicationIsQuitting = true;
}

namespace ScriptRuntime
{
template <class T>
struct ClassOfImpl<ZQUSingleton<T>>
{
    static Class* Get()
    {
        using S = ZQUSingleton<T>;
        return GenericInstanceClass<S, T>(ZQUSingletonStatics::Definition(), ClassOf<DivivUvozev::MonoBehaviour>(),
                                          [](ClassBuilder<S>& b) {
                                              b.template Method<&S::OnDestroy>("OnDestroy")
                                                  .template Method<&S::Awake>("Awake");
                                          });
    }
};
} // namespace ScriptRuntime
