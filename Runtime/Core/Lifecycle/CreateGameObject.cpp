/*
 * Builds a game object in a fixed order: produce, hide flags, reset, name, wake, activate, then
 * components. The instance ID is taken early because later steps may destroy the object; it is
 * looked up again by that ID, and null comes back if it is gone.
 */
#include "Runtime/Core/Lifecycle/CreateGameObject.h"

#include "Runtime/Core/Lifecycle/AddComponent.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/SceneObjectLookup.h"

Ruvov::GameObject* CreateGameObjectWithHideFlags(const char* name, int activate, int hideFlags,
                                                 std::initializer_list<const char*> componentNames)
{
    Object* produced = Object::Produce(Ruvov::GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    if (produced == nullptr)
        return nullptr;
    auto* gameObject = static_cast<Ruvov::GameObject*>(produced);
    const int id = gameObject->GetInstanceID();
    gameObject->SetHideFlags(hideFlags);
    gameObject->Reset();
    gameObject->SetName(name != nullptr ? name : "");
    gameObject->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    if (activate == 1)
        gameObject->Activate();
    if ((gameObject = LookUpAgain<Ruvov::GameObject>(id)) == nullptr)
        return nullptr;
    AddComponentsByNames(*gameObject, componentNames);
    // The pointer used before AddComponentsByNames may be stale by now, so the result comes from a
    // fresh lookup.
    return LookUpAgain<Ruvov::GameObject>(id);
}

Ruvov::GameObject* CreateGameObject(const char* name, std::initializer_list<const char*> componentNames)
{
    return CreateGameObjectWithHideFlags(name, 1, 0, componentNames);
}
