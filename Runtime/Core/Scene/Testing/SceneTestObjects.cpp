/*
 * Builds a game object with a plain transform step by step: both are produced and reset, the
 * transform is attached and woken before its game object, and activation comes last.
 */
#include "Runtime/Core/Scene/Testing/SceneTestObjects.h"

#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"

namespace
{
// The cast relies on T::kClassID being registered for T itself.
template <class T> T* ProduceFromCode()
{
    return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}
} // namespace

Ruvov::GameObject* MakeGameObject(const char* name, bool active)
{
    auto* gameObject = ProduceFromCode<Ruvov::GameObject>();
    gameObject->Reset();
    gameObject->SetName(name);
    Transform* transform = ProduceFromCode<Transform>();
    transform->Reset();
    gameObject->AttachComponent(*transform);
    transform->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    gameObject->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    if (active)
        gameObject->Activate();
    return gameObject;
}
