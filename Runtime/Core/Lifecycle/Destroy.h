#pragma once
// Destroying objects at once: a game object with its components and its
// whole child hierarchy, a single component once nothing on its game object
// depends on it, or any other object. Refusals are logged as errors with the
// object concerned as context; the object is left untouched.
#include <string>

class Object;
struct BatchDelete;
namespace Ruvov
{
class Component;
class GameObject;
} // namespace Ruvov

// `force` skips the dependency check of a component. Null does nothing.
void DestroyObjectHighLevel(Object* object, bool force = false);
bool CanRemoveComponent(Ruvov::Component& component, std::string* error);
// A script behaviour's script class name with " (Script)", else the class name.
std::string GetComponentTypeName(Ruvov::Component& component);

// The three passes for a game object that passed the checks: tell, collect,
// delete (deepest first, each game object after its components).
void DestroyGameObjectHierarchy(Ruvov::GameObject& gameObject);
void WillDestroyGameObjectHierarchy(Ruvov::GameObject& gameObject, int& counter);
void CollectGameObjectHierarchyForDeletion(Ruvov::GameObject& gameObject, BatchDelete& batch);

// Destroys the object through DestroyObjectHighLevel after `delay` seconds,
// in the passes after the fixed step and after Update.
void DestroyObjectDelayed(Object* object, float delay);
