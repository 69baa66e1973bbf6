#pragma once
// Copies of engine objects. A game object, or a component on one, is copied
// with all its components and descendants; anything else alone. References
// inside the copied set are redirected to the copies; references outside it
// are kept. Copies get "(Clone)" on their names and are woken with mode 4.
#include "Runtime/Core/Lifecycle/TempRemapTable.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"

class Object;
class Transform;
namespace Ruvov
{
class GameObject;
}

// The copy of the source (its component copy for a component), or null.
Object* CloneObject(Object& source);
// The copy placed at a world position and rotation before it wakes.
Object* InstantiateObject(Object& source, const Vector3f& position, const Quaternionf& rotation);
// Placed and named but not woken; the table serves a later AwakeClonedObjects.
Object* CloneObjectWithPose(Object& source, const Vector3f& position, const Quaternionf& rotation,
                            TempRemapTable& table);
void AwakeClonedObjects(const TempRemapTable& table);

// Produces, fills and remaps all copies; answers the source's copy.
Object* CloneObjectImpl(Object& source, TempRemapTable& table);
void CollectAndProduceClones(Object& source, TempRemapTable& table);
// The copy of `transform`, or null when it was null (children then are not copied).
Transform* CloneGameObjectHierarchy(Ruvov::GameObject& gameObject, Transform* transform, TempRemapTable& table);
// A new, empty object of the same class (a script behaviour takes the source's script).
Object* ProduceClone(Object& object);
