/*
 * Carries out the two script destroy calls on top of the engine's own destruction. The delayed
 * form first switches behaviours off when the delay is 0 or less, then queues the object; the
 * immediate form passes straight on. Disabling runs callbacks that may destroy things, so objects
 * are found again by instance ID afterwards.
 */
#include "Runtime/MonoCalls/DestroyFromScripting.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Core/Lifecycle/Behaviour.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/MonoCalls/SafeDelay.h"

namespace
{
void DisableBehaviours(Ruvov::GameObject& gameObject)
{
    // By index: a disable callback may change the list.
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        if (IsDerivedFromClassID(gameObject.GetComponentClassIDAt(i), Behaviour::kClassID))
            if (auto* behaviour = static_cast<Behaviour*>(gameObject.GetComponentAt(i)))
                behaviour->SetEnabled(false);
}

void DisableBeforeDestroy(Object& object)
{
    // A lone behaviour is disabled by itself; its game object and siblings stay as they are.
    if (object.IsDerivedFrom(Behaviour::kClassID))
    {
        static_cast<Behaviour&>(object).SetEnabled(false);
        return;
    }
    if (object.GetClassID() != Ruvov::GameObject::kClassID)
        return;
    // Taken while the object surely exists, since the ID is the only way to ask later whether it
    // still does.
    int id = object.GetInstanceID();
    auto& gameObject = static_cast<Ruvov::GameObject&>(object);
    DisableBehaviours(gameObject);
    // Callbacks may destroy the object or its children: look everything up again.
    if (!Object::IDToPointer(id))
        return;
    Transform* transform = gameObject.GetTransform();
    // Only one level down: grandchildren keep their behaviours enabled here. The count is read
    // again on each turn because callbacks may remove children.
    for (int i = 0; transform && i < transform->GetChildCount(); ++i)
        if (Transform* child = transform->GetChild(i))
            if (Ruvov::GameObject* childObject = child->GetGameObjectPtr())
                DisableBehaviours(*childObject);
}
} // namespace

void DestroyObjectFromScripting(Object* object, float delay)
{
    if (!IsWorldPlaying())
    {
        LogAt("Destroy may not be called from edit mode! Use DestroyImmediate instead.\nAlso think twice if you "
              "really want to destroy something in edit mode. Since this will destroy objects permanently.", {329});
        return;
    }
    if (!object)
        return;
    int id = object->GetInstanceID();
    delay = SafeDelay(delay);
    // With a delay of 2 the behaviours stay enabled while the object waits; with 0 they are off
    // before this returns.
    if (delay <= 0.0f)
        DisableBeforeDestroy(*object);
    // The disable callbacks may already have destroyed the object, so the old pointer is not used
    // again.
    if (Object* alive = Object::IDToPointer(id))
        DestroyObjectDelayed(alive, delay);
}

void DestroyObjectImmediateFromScripting(Object* object, bool)
{
    DestroyObjectHighLevel(object, false);
}
