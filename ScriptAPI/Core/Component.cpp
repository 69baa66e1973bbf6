/*
 * Forwards script component members to the engine through named internal-call slots. Each slot
 * pairs a signature string with a C++ function type, and the members pass this and raw object
 * pointers to it. Fixed properties and GetComponent ask the engine directly, while the child and
 * parent searches first fetch the game object and continue there. The list and message overloads
 * each narrow down to one full-argument call. The slots are also collected in a table, which the
 * module's start-up check reads.
 */
#include "ScriptAPI/Core/Component.h"
#include "ScriptAPI/Core/ComponentActiveInHierarchy.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/CoreInternalCalls.h"
#include "ScriptAPI/Math/InternalCall.h"
#include "ScriptAPI/Core/Transform.h"

namespace DivivUvozev
{
namespace
{
// The shape shared by the property slots: a component pointer in, a counted reference out. The C++
// type and the string beside it must describe the same call.
template <class R>
using Getter = InternalCall<Ref<R>(Component*)>;

Getter<Transform> s_InternalGetTransform{"DivivUvozev.Component::InternalGetTransform()"};
Getter<GameObject> s_InternalGetGameObject{"DivivUvozev.Component::InternalGetGameObject()"};
Getter<Rigidbody> s_GetRigidbody{"DivivUvozev.Component::get_rigidbody()"};
Getter<Rigidbody2D> s_GetRigidbody2D{"DivivUvozev.Component::get_rigidbody2D()"};
Getter<Camera> s_GetCamera{"DivivUvozev.Component::get_camera()"};
Getter<Animation> s_GetAnimation{"DivivUvozev.Component::get_animation()"};
Getter<Renderer> s_GetRenderer{"DivivUvozev.Component::get_renderer()"};
Getter<AudioSource> s_GetAudio{"DivivUvozev.Component::get_audio()"};
Getter<Collider> s_GetCollider{"DivivUvozev.Component::get_collider()"};
Getter<Collider2D> s_GetCollider2D{"DivivUvozev.Component::get_collider2D()"};
Getter<ParticleSystem> s_GetParticleSystem{"DivivUvozev.Component::get_particleSystem()"};
InternalCall<Ref<System::String>(Component*)> s_GetTag{"DivivUvozev.Component::get_tag()"};
InternalCall<Ref<Component>(Component*, System::Type*)> s_GetComponent{"DivivUvozev.Component::GetComponent(System.Type)"};
// The two booleans are recursive and includeInactive, in that order. Swapping them would still
// compile and match the signature string.
InternalCall<void(Component*, System::Type*, System::Type*, bool, bool, System::Object*)> s_GetComponentsForListInternal{
    "DivivUvozev.Component::GetComponentsForListInternal(System.Type,System.Type,System.Boolean,System.Boolean,System.Object)"};
InternalCall<void(Component*, System::String*, System::Object*, SendMessageOptions)> s_SendMessage{
    "DivivUvozev.Component::SendMessage(System.String,System.Object,DivivUvozev.SendMessageOptions)"};
InternalCall<bool(Component*)> s_GetGameObjectActiveInHierarchy{
    "DivivUvozev.Component::INTERNAL_GetGameObjectActiveInHierarchy()"};

// A slot missing from this table still works when called, but the start-up check would not cover
// it. The epoch counter's slot is defined in the header and listed here with the others.
InternalCallSlot* const kComponentSlots[] = {&s_InternalGetTransform, &s_InternalGetGameObject, &s_GetRigidbody,
                                             &s_GetRigidbody2D, &s_GetCamera, &s_GetAnimation, &s_GetRenderer,
                                             &s_GetAudio, &s_GetCollider, &s_GetCollider2D, &s_GetParticleSystem,
                                             &s_GetTag, &s_GetComponent, &s_GetComponentsForListInternal,
                                             &s_SendMessage, &ComponentCalls::getComponentStateEpochCounter,
                                             &s_GetGameObjectActiveInHierarchy};
} // namespace

InternalCallList ComponentInternalCalls() { return kComponentSlots; }

Ref<Transform> Component::transform() { return s_InternalGetTransform(this); }
Ref<GameObject> Component::gameObject() { return s_InternalGetGameObject(this); }
Ref<Rigidbody> Component::rigidbody() { return s_GetRigidbody(this); }
Ref<Rigidbody2D> Component::rigidbody2D() { return s_GetRigidbody2D(this); }
Ref<Camera> Component::camera() { return s_GetCamera(this); }
Ref<Animation> Component::animation() { return s_GetAnimation(this); }
Ref<Renderer> Component::renderer() { return s_GetRenderer(this); }
Ref<AudioSource> Component::audio() { return s_GetAudio(this); }
Ref<Collider> Component::collider() { return s_GetCollider(this); }
Ref<Collider2D> Component::collider2D() { return s_GetCollider2D(this); }
Ref<ParticleSystem> Component::particleSystem() { return s_GetParticleSystem(this); }
Ref<System::String> Component::tag() { return s_GetTag(this); }

// Takes a reference, so the caller must already have a component; the slot gets its address and
// answers without a GameObject reference being created here.
bool IsGameObjectActiveInHierarchy(Component& component) { return s_GetGameObjectActiveInHierarchy(&component); }

// The by-value Ref keeps the type object counted while the engine works with the raw pointer.
Ref<Component> Component::GetComponent(Ref<System::Type> type) { return s_GetComponent(this, type.Get()); }

Ref<GameObject> Component::RequireGameObject()
{
    // Held in a local so that the object tested is the object returned, with one engine call for
    // both.
    Ref<GameObject> gameObject = s_InternalGetGameObject(this);
    if (!gameObject.Get())
        ScriptRuntime::ThrowNullReference();
    return gameObject;
}

Ref<Component> Component::GetComponentInChildren(Ref<System::Type> type)
{
    // The temporary reference lasts to the end of the full expression, so the game object stays
    // referenced throughout the search.
    return RequireGameObject()->GetComponentInChildren(std::move(type));
}

Ref<Component> Component::GetComponentInParent(Ref<System::Type> type)
{
    return RequireGameObject()->GetComponentInParent(std::move(type));
}

void Component::GetComponents(Ref<System::Type> type, Ref<ListOf<Component>> results)
{
    // The list type is Component whatever type is searched for, because results holds
    // Ref<Component>. The header's generic overload passes T for both, as its list holds Ref<T>.
    // Neither recurses, and both include inactive components.
    GetComponentsForListInternal(std::move(type), TypeOf<Component>(), false, true, results.Get());
}

void Component::GetComponentsForListInternal(Ref<System::Type> searchType, Ref<System::Type> listType, bool recursive,
                                             bool includeInactive, System::Object* resultList)
{
    // resultList is a plain pointer: the caller's Ref must keep the list alive until this returns.
    s_GetComponentsForListInternal(this, searchType.Get(), listType.Get(), recursive, includeInactive, resultList);
}

void Component::SendMessage(Ref<System::String> methodName, Ref<System::Object> value, SendMessageOptions options)
{
    s_SendMessage(this, methodName.Get(), value.Get(), options);
}

void Component::SendMessage(Ref<System::String> methodName, Ref<System::Object> value)
{
    // Without explicit options a receiver is required, so callers for whom a missing one is
    // acceptable must use the three-argument overload.
    SendMessage(std::move(methodName), std::move(value), SendMessageOptions::RequireReceiver);
}

void Component::SendMessage(Ref<System::String> methodName)
{
    // A message without an argument travels as a null value, the same as passing null explicitly.
    SendMessage(std::move(methodName), nullptr, SendMessageOptions::RequireReceiver);
}

void Component::DescribeScriptClass(ScriptRuntime::ClassBuilder<Component>& b)
{
    // ScriptAs tests script classes by their registered bases, so this base entry is what lets a
    // component pass a cast to Object.
    b.Name("DivivUvozev", "Component").Base<Object>();
}
} // namespace DivivUvozev
