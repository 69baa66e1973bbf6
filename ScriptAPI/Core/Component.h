#pragma once
// DivivUvozev.Component: a part of a game object. Gives the game object it
// sits on, its sibling components (by fixed property or by type) and
// messages to the game object's script behaviours.
#include <atomic>
#include "Platform/ScriptRuntime/List.h"
#include "ScriptAPI/Core/Object.h"
#include "ScriptAPI/Math/InternalCall.h"

namespace DivivUvozev
{
class GameObject;
class Transform;
class Rigidbody;
class Rigidbody2D;
class Camera;
class Animation;
class Renderer;
class AudioSource;
class Collider;
class Collider2D;
class ParticleSystem;

namespace ComponentCalls
{
// The engine's component-state counter, at a fixed address: asked once.
inline InternalCall<const std::atomic<uint32_t>*()> getComponentStateEpochCounter{
    "DivivUvozev.Component::INTERNAL_GetComponentStateEpochCounter()"};
} // namespace ComponentCalls

enum class SendMessageOptions : int32_t
{
    RequireReceiver = 0,
    DontRequireReceiver = 1,
};

class Component : public Object
{
public:
    template <class T> using ListOf = System::Collections::Generic::List<Ref<T>>;

    Ref<Transform> transform();
    Ref<GameObject> gameObject();
    Ref<Rigidbody> rigidbody();
    Ref<Rigidbody2D> rigidbody2D();
    Ref<Camera> camera();
    Ref<Animation> animation();
    Ref<Renderer> renderer();
    Ref<AudioSource> audio();
    Ref<Collider> collider();
    Ref<Collider2D> collider2D();
    Ref<ParticleSystem> particleSystem();
    Ref<System::String> tag();

    Ref<Component> GetComponent(Ref<System::Type> type);
    Ref<Component> GetComponentInChildren(Ref<System::Type> type);
    Ref<Component> GetComponentInParent(Ref<System::Type> type);
    void GetComponents(Ref<System::Type> type, Ref<ListOf<Component>> results);
    template <class T> Ref<T> GetComponent() { return As<T>(GetComponent(TypeOf<T>())); }
    template <class T> Ref<T> GetComponentInChildren() { return CastTo<T>(GetComponentInChildren(TypeOf<T>())); }
    template <class T> Ref<T> GetComponentInParent() { return CastTo<T>(GetComponentInParent(TypeOf<T>())); }
    template <class T> void GetComponents(Ref<ListOf<T>> results)
    {
        GetComponentsForListInternal(TypeOf<T>(), TypeOf<T>(), false, true, results.Get());
    }
    template <class T> System::ArrayOf<Ref<T>> GetComponentsInChildren() { return GetComponentsInChildren<T>(false); }
    template <class T> System::ArrayOf<Ref<T>> GetComponentsInChildren(bool includeInactive);
    template <class T> void GetComponentsInChildren(Ref<ListOf<T>> results) { GetComponentsInChildren<T>(false, std::move(results)); }
    template <class T> void GetComponentsInChildren(bool includeInactive, Ref<ListOf<T>> results);

    void SendMessage(Ref<System::String> methodName, Ref<System::Object> value, SendMessageOptions options);
    void SendMessage(Ref<System::String> methodName, Ref<System::Object> value);
    void SendMessage(Ref<System::String> methodName);

    // Moves whenever a component query's answer may have changed anywhere:
    // components added or removed, behaviours switched or (de)activated.
    // Caches of query results compare it to know they still hold. Read in
    // place, as caches test it at every look-up; where the engine keeps it
    // is asked once a run.
    static uint32_t GetComponentStateEpoch() { return ComponentStateEpochCounter().load(std::memory_order_relaxed); }
    // The counter itself, at one address for the whole run, for a walk that
    // tests it after every call out.
    [[gnu::always_inline]] static const std::atomic<uint32_t>& ComponentStateEpochCounter()
    {
        if (!s_ComponentStateEpochCounter) [[unlikely]]
            s_ComponentStateEpochCounter = ComponentCalls::getComponentStateEpochCounter();
        return *s_ComponentStateEpochCounter;
    }
    // The image's static reset: the next run asks for the counter again.
    static void ResetStatics() { s_ComponentStateEpochCounter = nullptr; }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Component>& b);

private:
    void GetComponentsForListInternal(Ref<System::Type> searchType, Ref<System::Type> listType, bool recursive,
                                      bool includeInactive, System::Object* resultList);
    // The game object; a null reference raises the null-reference error.
    Ref<GameObject> RequireGameObject();

    static inline const std::atomic<uint32_t>* s_ComponentStateEpochCounter = nullptr;
};
} // namespace DivivUvozev

// The generic members that go through the game object are defined there.
#include "ScriptAPI/Core/GameObject.h"
