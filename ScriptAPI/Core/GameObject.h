#pragma once
// DivivUvozev.GameObject: the script face of a scene node. Only the members
// listed here exist; every one reaches the engine through an internal call,
// except the child and parent walks, which are script code over the others.
#include "ScriptAPI/Core/Component.h"

namespace DivivUvozev
{
class GameObject : public Object
{
public:
    // Script "new GameObject(...)": the engine node is made and connected at once.
    static Ref<GameObject> New();
    static Ref<GameObject> New(Ref<System::String> name);
    // Adds a component per type, in order; a null array raises after the node exists.
    static Ref<GameObject> New(Ref<System::String> name, System::ArrayOf<Ref<System::Type>> components);

    Ref<Component> GetComponent(Ref<System::Type> type);
    Ref<Component> GetComponent(Ref<System::String> type);
    Ref<Component> GetComponentInChildren(Ref<System::Type> type);
    Ref<Component> GetComponentInParent(Ref<System::Type> type);
    Ref<Component> AddComponent(Ref<System::String> className);
    Ref<Component> AddComponent(Ref<System::Type> componentType);

    template <class T> Ref<T> GetComponent() { return As<T>(GetComponent(TypeOf<T>())); }
    template <class T> Ref<T> AddComponent() { return As<T>(AddComponent(TypeOf<T>())); }
    template <class T> Ref<T> GetComponentInChildren() { return As<T>(GetComponentInChildren(TypeOf<T>())); }
    template <class T> System::ArrayOf<Ref<T>> GetComponents()
    {
        return System::ArrayOf<Ref<T>>(GetComponentsInternal(TypeOf<T>(), true, false, true, false));
    }
    template <class T> System::ArrayOf<Ref<T>> GetComponentsInChildren() { return GetComponentsInChildren<T>(false); }
    template <class T> System::ArrayOf<Ref<T>> GetComponentsInChildren(bool includeInactive)
    {
        return System::ArrayOf<Ref<T>>(GetComponentsInternal(TypeOf<T>(), true, true, includeInactive, false));
    }
    template <class T> void GetComponents(Ref<Component::ListOf<T>> results)
    {
        GetComponentsForListInternal(TypeOf<T>(), TypeOf<T>(), false, true, false, results.Get());
    }
    template <class T> void GetComponentsInChildren(bool includeInactive, Ref<Component::ListOf<T>> results)
    {
        GetComponentsForListInternal(TypeOf<T>(), TypeOf<T>(), true, includeInactive, false, results.Get());
    }
    template <class T> void GetComponentsInParent(bool includeInactive, Ref<Component::ListOf<T>> results)
    {
        GetComponentsForListInternal(TypeOf<T>(), TypeOf<T>(), true, includeInactive, true, results.Get());
    }

    Ref<Transform> transform();
    Ref<Renderer> renderer();
    Ref<AudioSource> audio();
    Ref<Collider> collider();
    Ref<Collider2D> collider2D();
    void set_isStatic(bool value);
    int32_t layer();
    void set_layer(int32_t value);
    void SetActive(bool value);
    bool activeSelf();
    bool activeInHierarchy();
    Ref<System::String> tag();
    void set_tag(Ref<System::String> value);
    Ref<GameObject> gameObject() { return Ref<GameObject>(this); }

    void SendMessage(Ref<System::String> methodName, Ref<System::Object> value, SendMessageOptions options);
    void SendMessage(Ref<System::String> methodName, Ref<System::Object> value);
    void SendMessage(Ref<System::String> methodName);
    void SendMessage(Ref<System::String> methodName, SendMessageOptions options);

    static Ref<GameObject> Find(Ref<System::String> name);
    static Ref<GameObject> FindGameObjectWithTag(Ref<System::String> tag);
    static Ref<GameObject> FindWithTag(Ref<System::String> tag);
    static System::ArrayOf<Ref<GameObject>> FindGameObjectsWithTag(Ref<System::String> tag);
    // Moves whenever a search by tag or path may answer differently: an
    // object activated, deactivated, destroyed or given another tag. Caches
    // of such searches compare it to know they still hold.
    static uint32_t GetActiveListsEpoch();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<GameObject>& b);

private:
    Ref<System::Array> GetComponentsInternal(Ref<System::Type> type, bool isGenericTypeArray, bool recursive,
                                             bool includeInactive, bool reverse);
    void GetComponentsForListInternal(Ref<System::Type> searchType, Ref<System::Type> listElementType, bool recursive,
                                      bool includeInactive, bool reverse, System::Object* resultList);
    static void Internal_CreateGameObject(GameObject* self, Ref<System::String> name);
};
} // namespace DivivUvozev

template <class T>
System::ArrayOf<Ref<T>> DivivUvozev::Component::GetComponentsInChildren(bool includeInactive)
{
    return RequireGameObject()->template GetComponentsInChildren<T>(includeInactive);
}

template <class T>
void DivivUvozev::Component::GetComponentsInChildren(bool includeInactive, Ref<ListOf<T>> results)
{
    RequireGameObject()->template GetComponentsInChildren<T>(includeInactive, std::move(results));
}
