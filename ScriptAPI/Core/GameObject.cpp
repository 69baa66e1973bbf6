#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/CoreInternalCalls.h"
#include "ScriptAPI/Math/InternalCall.h"
#include "ScriptAPI/Core/Transform.h"

namespace DivivUvozev
{
namespace
{
template <class R>
using Getter = InternalCall<R(GameObject*)>;
using TypeQuery = InternalCall<Ref<Component>(GameObject*, System::Type*)>;
using ByName = InternalCall<Ref<GameObject>(System::String*)>;

TypeQuery s_GetComponent{"DivivUvozev.GameObject::GetComponent(System.Type)"};
InternalCall<Ref<Component>(GameObject*, System::String*)> s_GetComponentByName{
    "DivivUvozev.GameObject::GetComponentByName(System.String)"};
InternalCall<Ref<System::Array>(GameObject*, System::Type*, bool, bool, bool, bool)> s_GetComponentsInternal{
    "DivivUvozev.GameObject::GetComponentsInternal(System.Type,System.Boolean,System.Boolean,System.Boolean,System.Boolean)"};
InternalCall<void(GameObject*, System::Type*, System::Type*, bool, bool, bool, System::Object*)> s_GetComponentsForListInternal{
    "DivivUvozev.GameObject::GetComponentsForListInternal(System.Type,System.Type,System.Boolean,System.Boolean,System.Boolean,System.Object)"};
InternalCall<Ref<Component>(GameObject*, System::String*)> s_AddComponent{"DivivUvozev.GameObject::AddComponent(System.String)"};
TypeQuery s_AddComponentWithType{"DivivUvozev.GameObject::Internal_AddComponentWithType(System.Type)"};
Getter<Ref<Transform>> s_GetTransform{"DivivUvozev.GameObject::get_transform()"};
Getter<Ref<Renderer>> s_GetRenderer{"DivivUvozev.GameObject::get_renderer()"};
Getter<Ref<AudioSource>> s_GetAudio{"DivivUvozev.GameObject::get_audio()"};
Getter<Ref<Collider>> s_GetCollider{"DivivUvozev.GameObject::get_collider()"};
Getter<Ref<Collider2D>> s_GetCollider2D{"DivivUvozev.GameObject::get_collider2D()"};
InternalCall<void(GameObject*, bool)> s_SetIsStatic{"DivivUvozev.GameObject::set_isStatic(System.Boolean)"};
Getter<int32_t> s_GetLayer{"DivivUvozev.GameObject::get_layer()"};
InternalCall<void(GameObject*, int32_t)> s_SetLayer{"DivivUvozev.GameObject::set_layer(System.Int32)"};
InternalCall<void(GameObject*, bool)> s_SetActive{"DivivUvozev.GameObject::SetActive(System.Boolean)"};
Getter<bool> s_GetActiveSelf{"DivivUvozev.GameObject::get_activeSelf()"};
Getter<bool> s_GetActiveInHierarchy{"DivivUvozev.GameObject::get_activeInHierarchy()"};
Getter<Ref<System::String>> s_GetTag{"DivivUvozev.GameObject::get_tag()"};
InternalCall<void(GameObject*, System::String*)> s_SetTag{"DivivUvozev.GameObject::set_tag(System.String)"};
InternalCall<void(GameObject*, System::String*, System::Object*, SendMessageOptions)> s_SendMessage{
    "DivivUvozev.GameObject::SendMessage(System.String,System.Object,DivivUvozev.SendMessageOptions)"};
ByName s_Find{"DivivUvozev.GameObject::Find(System.String)"};
// FindGameObjectWithTag and FindWithTag share this slot.
ByName s_FindGameObjectWithTag{"DivivUvozev.GameObject::FindGameObjectWithTag(System.String)"};
InternalCall<Ref<System::Array>(System::String*)> s_FindGameObjectsWithTag{
    "DivivUvozev.GameObject::FindGameObjectsWithTag(System.String)"};
InternalCall<void(GameObject*, System::String*)> s_CreateGameObject{
    "DivivUvozev.GameObject::Internal_CreateGameObject(DivivUvozev.GameObject,System.String)"};

InternalCallSlot* const kSlots[] = {
    &s_GetComponent, &s_GetComponentByName, &s_GetComponentsInternal, &s_GetComponentsForListInternal, &s_AddComponent,
    &s_AddComponentWithType, &s_GetTransform, &s_GetRenderer, &s_GetAudio, &s_GetCollider, &s_GetCollider2D,
    &s_SetIsStatic, &s_GetLayer, &s_SetLayer, &s_SetActive, &s_GetActiveSelf, &s_GetActiveInHierarchy, &s_GetTag,
    &s_SetTag, &s_SendMessage, &s_Find, &s_FindGameObjectWithTag, &s_FindGameObjectsWithTag, &s_CreateGameObject};
} // namespace

InternalCallList GameObjectInternalCalls() { return kSlots; }

void GameObject::Internal_CreateGameObject(GameObject* self, Ref<System::String> name) { s_CreateGameObject(self, name.Get()); }

Ref<GameObject> GameObject::New() { return New(nullptr); }

Ref<GameObject> GameObject::New(Ref<System::String> name)
{
    Ref<GameObject> created = MakeRef<GameObject>();
    Internal_CreateGameObject(created.Get(), std::move(name));
    return created;
}

Ref<GameObject> GameObject::New(Ref<System::String> name, System::ArrayOf<Ref<System::Type>> components)
{
    Ref<GameObject> created = New(std::move(name));
    for (std::size_t i = 0; i < components.Length(); ++i)  // Length raises on a null array
        created->AddComponent(components[i]);
    return created;
}

Ref<Component> GameObject::GetComponent(Ref<System::Type> type) { return s_GetComponent(this, type.Get()); }
Ref<Component> GameObject::GetComponent(Ref<System::String> type) { return s_GetComponentByName(this, type.Get()); }

Ref<Component> GameObject::GetComponentInChildren(Ref<System::Type> type)
{
    if (activeInHierarchy())
        if (Ref<Component> own = GetComponent(type); own != nullptr)
            return own;
    Ref<Transform> t = transform();
    if (t == nullptr)
        return nullptr;
    // The child count is read again before each step, as the enumerator does.
    for (int32_t i = 0; i < t->childCount(); ++i)
        if (Ref<Component> found = t->GetChild(i)->gameObject()->GetComponentInChildren(type); found != nullptr)
            return found;
    return nullptr;
}

Ref<Component> GameObject::GetComponentInParent(Ref<System::Type> type)
{
    if (activeInHierarchy())
        if (Ref<Component> own = GetComponent(type); own != nullptr)
            return own;
    for (Ref<Transform> p = transform()->parent(); p != nullptr; p = p->parent())
    {
        Ref<GameObject> ancestor = p->gameObject();
        if (!ancestor->activeInHierarchy())
            continue;
        if (Ref<Component> found = ancestor->GetComponent(type); found != nullptr)
            return found;
    }
    return nullptr;
}

Ref<Component> GameObject::AddComponent(Ref<System::String> className) { return s_AddComponent(this, className.Get()); }
Ref<Component> GameObject::AddComponent(Ref<System::Type> componentType)
{
    return s_AddComponentWithType(this, componentType.Get());
}

Ref<System::Array> GameObject::GetComponentsInternal(Ref<System::Type> type, bool isGenericTypeArray, bool recursive,
                                                     bool includeInactive, bool reverse)
{
    return s_GetComponentsInternal(this, type.Get(), isGenericTypeArray, recursive, includeInactive, reverse);
}

void GameObject::GetComponentsForListInternal(Ref<System::Type> searchType, Ref<System::Type> listElementType,
                                              bool recursive, bool includeInactive, bool reverse, System::Object* resultList)
{
    s_GetComponentsForListInternal(this, searchType.Get(), listElementType.Get(), recursive, includeInactive, reverse,
                                   resultList);
}

Ref<Transform> GameObject::transform() { return s_GetTransform(this); }
Ref<Renderer> GameObject::renderer() { return s_GetRenderer(this); }
Ref<AudioSource> GameObject::audio() { return s_GetAudio(this); }
Ref<Collider> GameObject::collider() { return s_GetCollider(this); }
Ref<Collider2D> GameObject::collider2D() { return s_GetCollider2D(this); }
void GameObject::set_isStatic(bool value) { s_SetIsStatic(this, value); }
int32_t GameObject::layer() { return s_GetLayer(this); }
void GameObject::set_layer(int32_t value) { s_SetLayer(this, value); }
void GameObject::SetActive(bool value) { s_SetActive(this, value); }
bool GameObject::activeSelf() { return s_GetActiveSelf(this); }
bool GameObject::activeInHierarchy() { return s_GetActiveInHierarchy(this); }
Ref<System::String> GameObject::tag() { return s_GetTag(this); }
void GameObject::set_tag(Ref<System::String> value) { s_SetTag(this, value.Get()); }

void GameObject::SendMessage(Ref<System::String> methodName, Ref<System::Object> value, SendMessageOptions options)
{
    s_SendMessage(this, methodName.Get(), value.Get(), options);
}

void GameObject::SendMessage(Ref<System::String> methodName, Ref<System::Object> value)
{
    SendMessage(std::move(methodName), std::move(value), SendMessageOptions::RequireReceiver);
}

void GameObject::SendMessage(Ref<System::String> methodName)
{
    SendMessage(std::move(methodName), nullptr, SendMessageOptions::RequireReceiver);
}

void GameObject::SendMessage(Ref<System::String> methodName, SendMessageOptions options)
{
    SendMessage(std::move(methodName), nullptr, options);
}

Ref<GameObject> GameObject::Find(Ref<System::String> name) { return s_Find(name.Get()); }
Ref<GameObject> GameObject::FindGameObjectWithTag(Ref<System::String> tag) { return s_FindGameObjectWithTag(tag.Get()); }
Ref<GameObject> GameObject::FindWithTag(Ref<System::String> tag) { return s_FindGameObjectWithTag(tag.Get()); }

System::ArrayOf<Ref<GameObject>> GameObject::FindGameObjectsWithTag(Ref<System::String> tag)
{
    return System::ArrayOf<Ref<GameObject>>(s_FindGameObjectsWithTag(tag.Get()));
}

void GameObject::DescribeScriptClass(ScriptRuntime::ClassBuilder<GameObject>& b)
{
    b.Name("DivivUvozev", "GameObject").Base<Object>();
}
} // namespace DivivUvozev
