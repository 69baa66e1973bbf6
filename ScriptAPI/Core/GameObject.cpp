/*
 * Carries GameObject's methods over to engine calls bound by signature string, handing on the
 * object itself and the raw pointers of its arguments. A few methods do work of their own:
 * creation with a list of components, the searches through children and parents, and the shorter
 * SendMessage forms that fill in defaults. No engine answer is cached here, so a getter asks again
 * on each use, and the searches see the hierarchy as it is at each step.
 */
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/CoreInternalCalls.h"
#include "ScriptAPI/Math/InternalCall.h"
#include "ScriptAPI/Core/Transform.h"

namespace DivivUvozev
{
namespace
{
// These aliases cover the shapes that several slots share; a signature used once is written out at
// its slot.
template <class R>
using GameObjectGetter = InternalCall<R(GameObject*)>;
using GameObjectTypeQuery = InternalCall<Ref<Component>(GameObject*, System::Type*)>;
using ByName = InternalCall<Ref<GameObject>(System::String*)>;

GameObjectTypeQuery s_GameObjectGetComponent{"DivivUvozev.GameObject::GetComponent(System.Type)"};
InternalCall<Ref<Component>(GameObject*, System::String*)> s_GameObjectGetComponentByName{
    "DivivUvozev.GameObject::GetComponentByName(System.String)"};
// The type is followed by four bools in the order isGenericTypeArray, recursive, includeInactive,
// reverse. The compiler cannot notice two of them swapped, so the slot, the wrapper and the engine
// side must agree.
InternalCall<Ref<System::Array>(GameObject*, System::Type*, bool, bool, bool, bool)> s_GameObjectGetComponentsInternal{
    "DivivUvozev.GameObject::GetComponentsInternal(System.Type,System.Boolean,System.Boolean,System.Boolean,System.Boolean)"};
InternalCall<void(GameObject*, System::Type*, System::Type*, bool, bool, bool, System::Object*)> s_GameObjectGetComponentsForListInternal{
    "DivivUvozev.GameObject::GetComponentsForListInternal(System.Type,System.Type,System.Boolean,System.Boolean,System.Boolean,System.Object)"};
InternalCall<Ref<Component>(GameObject*, System::String*)> s_GameObjectAddComponent{"DivivUvozev.GameObject::AddComponent(System.String)"};
GameObjectTypeQuery s_GameObjectAddComponentWithType{"DivivUvozev.GameObject::Internal_AddComponentWithType(System.Type)"};
GameObjectGetter<Ref<Transform>> s_GameObjectGetTransform{"DivivUvozev.GameObject::get_transform()"};
GameObjectGetter<Ref<Renderer>> s_GameObjectGetRenderer{"DivivUvozev.GameObject::get_renderer()"};
GameObjectGetter<Ref<AudioSource>> s_GameObjectGetAudio{"DivivUvozev.GameObject::get_audio()"};
GameObjectGetter<Ref<Collider>> s_GameObjectGetCollider{"DivivUvozev.GameObject::get_collider()"};
GameObjectGetter<Ref<Collider2D>> s_GameObjectGetCollider2D{"DivivUvozev.GameObject::get_collider2D()"};
InternalCall<void(GameObject*, bool)> s_GameObjectSetIsStatic{"DivivUvozev.GameObject::set_isStatic(System.Boolean)"};
GameObjectGetter<int32_t> s_GameObjectGetLayer{"DivivUvozev.GameObject::get_layer()"};
InternalCall<void(GameObject*, int32_t)> s_GameObjectSetLayer{"DivivUvozev.GameObject::set_layer(System.Int32)"};
InternalCall<void(GameObject*, bool)> s_GameObjectSetActive{"DivivUvozev.GameObject::SetActive(System.Boolean)"};
GameObjectGetter<bool> s_GameObjectGetActiveSelf{"DivivUvozev.GameObject::get_activeSelf()"};
GameObjectGetter<bool> s_GameObjectGetActiveInHierarchy{"DivivUvozev.GameObject::get_activeInHierarchy()"};
GameObjectGetter<Ref<System::String>> s_GameObjectGetTag{"DivivUvozev.GameObject::get_tag()"};
InternalCall<void(GameObject*, System::String*)> s_GameObjectSetTag{"DivivUvozev.GameObject::set_tag(System.String)"};
InternalCall<void(GameObject*, System::String*, System::Object*, SendMessageOptions)> s_GameObjectSendMessage{
    "DivivUvozev.GameObject::SendMessage(System.String,System.Object,DivivUvozev.SendMessageOptions)"};
ByName s_GameObjectFind{"DivivUvozev.GameObject::Find(System.String)"};
// FindGameObjectWithTag and FindWithTag share this slot.
ByName s_GameObjectFindGameObjectWithTag{"DivivUvozev.GameObject::FindGameObjectWithTag(System.String)"};
InternalCall<Ref<System::Array>(System::String*)> s_GameObjectFindGameObjectsWithTag{
    "DivivUvozev.GameObject::FindGameObjectsWithTag(System.String)"};
InternalCall<uint32_t()> s_GameObjectGetActiveListsEpoch{"DivivUvozev.GameObject::GetActiveListsEpoch()"};
// The signature names the GameObject, whereas the instance calls above leave their first parameter
// out of the string. The method is static on the script side and receives the new object as an
// ordinary argument.
InternalCall<void(GameObject*, System::String*)> s_GameObjectCreateGameObject{
    "DivivUvozev.GameObject::Internal_CreateGameObject(DivivUvozev.GameObject,System.String)"};

// A slot declared above reaches the callers of GameObjectInternalCalls through this table alone,
// so a new call has to be added in both places.
InternalCallSlot* const kGameObjectSlots[] = {&s_GameObjectGetComponent, &s_GameObjectGetComponentByName,
                                              &s_GameObjectGetComponentsInternal,
                                              &s_GameObjectGetComponentsForListInternal, &s_GameObjectAddComponent,
                                              &s_GameObjectAddComponentWithType, &s_GameObjectGetTransform,
                                              &s_GameObjectGetRenderer, &s_GameObjectGetAudio, &s_GameObjectGetCollider,
                                              &s_GameObjectGetCollider2D, &s_GameObjectSetIsStatic,
                                              &s_GameObjectGetLayer, &s_GameObjectSetLayer, &s_GameObjectSetActive,
                                              &s_GameObjectGetActiveSelf, &s_GameObjectGetActiveInHierarchy,
                                              &s_GameObjectGetTag, &s_GameObjectSetTag, &s_GameObjectSendMessage,
                                              &s_GameObjectFind, &s_GameObjectFindGameObjectWithTag,
                                              &s_GameObjectFindGameObjectsWithTag, &s_GameObjectCreateGameObject,
                                              &s_GameObjectGetActiveListsEpoch};
} // namespace

InternalCallList GameObjectInternalCalls() { return kGameObjectSlots; }

void GameObject::Internal_CreateGameObject(GameObject* self, Ref<System::String> name) { s_GameObjectCreateGameObject(self, name.Get()); }

Ref<GameObject> GameObject::New() { return New(nullptr); }

// Creation takes two steps: the script object is made first, then the engine call receives it
// together with the name. Until that second step has run, the object should not be used for other
// engine calls. A null name, as New() passes, goes on to the engine call unchanged.
Ref<GameObject> GameObject::New(Ref<System::String> name)
{
    Ref<GameObject> created = MakeRef<GameObject>();
    Internal_CreateGameObject(created.Get(), std::move(name));
    return created;
}

Ref<GameObject> GameObject::New(Ref<System::String> name, System::ArrayOf<Ref<System::Type>> components)
{
    // The object exists before the components array is looked at, so the error for a null array
    // comes after the creation. Types are added in array order, a repeated type is passed on
    // again, and the returned components are not checked.
    Ref<GameObject> created = New(std::move(name));
    for (std::size_t i = 0; i < components.Length(); ++i)  // Length raises on a null array
        created->AddComponent(components[i]);
    return created;
}

// The argument type picks the engine call: a Type goes to the lookup by type, a String to the
// lookup by name. A bare nullptr fits both overloads, so a caller has to give it a type.
Ref<Component> GameObject::GetComponent(Ref<System::Type> type) { return s_GameObjectGetComponent(this, type.Get()); }
Ref<Component> GameObject::GetComponent(Ref<System::String> type) { return s_GameObjectGetComponentByName(this, type.Get()); }

// Searches depth first: the object itself, then each child's whole subtree before the next
// sibling. With children B and C under A, and D under B, the order is A, B, D, C, and the first
// match ends the search. An inactive object's own components are passed over, but its children are
// still visited. The recursion goes as deep as the hierarchy.
Ref<Component> GameObject::GetComponentInChildren(Ref<System::Type> type)
{
    if (activeInHierarchy())
        if (Ref<Component> own = GetComponent(type); own != nullptr)
            return own;
    // An object without a transform has no children to visit, so the result is null and not an
    // error.
    Ref<Transform> t = transform();
    if (t == nullptr)
        return nullptr;
    // The child count is read again before each step, as the enumerator does.
    for (int32_t i = 0; i < t->childCount(); ++i)
        if (Ref<Component> found = t->GetChild(i)->gameObject()->GetComponentInChildren(type); found != nullptr)
            return found;
    return nullptr;
}

// Asks the object itself, then climbs one parent at a time, so the nearest match wins. The climb
// ends with null once a transform has no parent.
Ref<Component> GameObject::GetComponentInParent(Ref<System::Type> type)
{
    if (activeInHierarchy())
        if (Ref<Component> own = GetComponent(type); own != nullptr)
            return own;
    for (Ref<Transform> p = transform()->parent(); p != nullptr; p = p->parent())
    {
        Ref<GameObject> ancestor = p->gameObject();
        // Skipping an inactive ancestor does not stop the climb, since continue still runs the
        // step to the next parent. With an inactive parent below an active grandparent, the
        // grandparent is asked next.
        if (!ancestor->activeInHierarchy())
            continue;
        if (Ref<Component> found = ancestor->GetComponent(type); found != nullptr)
            return found;
    }
    return nullptr;
}

Ref<Component> GameObject::AddComponent(Ref<System::String> className) { return s_GameObjectAddComponent(this, className.Get()); }
// The type form has its own engine call and does not go through the class name.
Ref<Component> GameObject::AddComponent(Ref<System::Type> componentType)
{
    return s_GameObjectAddComponentWithType(this, componentType.Get());
}

Ref<System::Array> GameObject::GetComponentsInternal(Ref<System::Type> type, bool isGenericTypeArray, bool recursive,
                                                     bool includeInactive, bool reverse)
{
    return s_GameObjectGetComponentsInternal(this, type.Get(), isGenericTypeArray, recursive, includeInactive, reverse);
}

// Results go to the caller's list, so nothing is returned. The list travels as a raw pointer, and
// the caller's own reference has to keep it alive during the call. searchType and listElementType
// are both Type references, so their order matters.
void GameObject::GetComponentsForListInternal(Ref<System::Type> searchType, Ref<System::Type> listElementType,
                                              bool recursive, bool includeInactive, bool reverse, System::Object* resultList)
{
    s_GameObjectGetComponentsForListInternal(this, searchType.Get(), listElementType.Get(), recursive, includeInactive, reverse,
                                             resultList);
}

// Each of these getters is an engine call, so code that needs the value repeatedly should hold on
// to it, as GetComponentInChildren does with its transform.
Ref<Transform> GameObject::transform() { return s_GameObjectGetTransform(this); }
Ref<Renderer> GameObject::renderer() { return s_GameObjectGetRenderer(this); }
Ref<AudioSource> GameObject::audio() { return s_GameObjectGetAudio(this); }
Ref<Collider> GameObject::collider() { return s_GameObjectGetCollider(this); }
Ref<Collider2D> GameObject::collider2D() { return s_GameObjectGetCollider2D(this); }
void GameObject::set_isStatic(bool value) { s_GameObjectSetIsStatic(this, value); }
int32_t GameObject::layer() { return s_GameObjectGetLayer(this); }
void GameObject::set_layer(int32_t value) { s_GameObjectSetLayer(this, value); }
void GameObject::SetActive(bool value) { s_GameObjectSetActive(this, value); }
bool GameObject::activeSelf() { return s_GameObjectGetActiveSelf(this); }
bool GameObject::activeInHierarchy() { return s_GameObjectGetActiveInHierarchy(this); }
Ref<System::String> GameObject::tag() { return s_GameObjectGetTag(this); }
void GameObject::set_tag(Ref<System::String> value) { s_GameObjectSetTag(this, value.Get()); }

// The other three overloads end here, so this is the one place where a message is handed to the
// engine.
void GameObject::SendMessage(Ref<System::String> methodName, Ref<System::Object> value, SendMessageOptions options)
{
    s_GameObjectSendMessage(this, methodName.Get(), value.Get(), options);
}

// Leaving the options out means RequireReceiver. The arguments were taken by value and are not
// used again, so they are moved on.
void GameObject::SendMessage(Ref<System::String> methodName, Ref<System::Object> value)
{
    SendMessage(std::move(methodName), std::move(value), SendMessageOptions::RequireReceiver);
}

void GameObject::SendMessage(Ref<System::String> methodName)
{
    SendMessage(std::move(methodName), nullptr, SendMessageOptions::RequireReceiver);
}

// A second argument of type SendMessageOptions selects this overload, so it is taken as the
// options and the message value is null.
void GameObject::SendMessage(Ref<System::String> methodName, SendMessageOptions options)
{
    SendMessage(std::move(methodName), nullptr, options);
}

Ref<GameObject> GameObject::Find(Ref<System::String> name) { return s_GameObjectFind(name.Get()); }
Ref<GameObject> GameObject::FindGameObjectWithTag(Ref<System::String> tag) { return s_GameObjectFindGameObjectWithTag(tag.Get()); }
Ref<GameObject> GameObject::FindWithTag(Ref<System::String> tag) { return s_GameObjectFindGameObjectWithTag(tag.Get()); }
uint32_t GameObject::GetActiveListsEpoch() { return s_GameObjectGetActiveListsEpoch(); }

System::ArrayOf<Ref<GameObject>> GameObject::FindGameObjectsWithTag(Ref<System::String> tag)
{
    // The engine call returns an untyped array, and this wraps it as an array of GameObject
    // references.
    return System::ArrayOf<Ref<GameObject>>(s_GameObjectFindGameObjectsWithTag(tag.Get()));
}

// Methods not listed here, such as SendMessage, are not part of this description; one that content
// must reach by name has to be added to the chain.
void GameObject::DescribeScriptClass(ScriptRuntime::ClassBuilder<GameObject>& b)
{
    // SetActive is reachable by name so that content can wire a button's
    // click to switching an object on or off.
    b.Name("DivivUvozev", "GameObject").Base<Object>().Method<&GameObject::SetActive>("SetActive");
}
} // namespace DivivUvozev
