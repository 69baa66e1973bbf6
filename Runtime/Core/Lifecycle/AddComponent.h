#pragma once
// Adding components to a game object: the request is checked against the
// requirement, conflict and single-instance tables and the game object, the
// missing required components are collected first (recursively), and only
// then are the components produced and attached one by one. Refusals return
// null or false with the reason in `error` (which may be null); nothing is
// logged here.
#include <initializer_list>
#include <string>

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Scripting/ScriptingTypes.h"

class Object;
namespace Ruvov
{
class Component;
class GameObject;
} // namespace Ruvov

struct ComponentToAdd
{
    int classID = 0;
    ScriptingClassPtr scriptClass = nullptr; // only for script behaviours
};
using ComponentToAddList = DynamicArray<ComponentToAdd>;

// The component made for the requested class, or null.
Ruvov::Component* AddComponent(Ruvov::GameObject& gameObject, int classID, ScriptingClassPtr scriptClass,
                               std::string* error);
// Accepts "DivivUvozev." before the name; script classes by their class name.
Ruvov::Component* AddComponentByName(Ruvov::GameObject& gameObject, const char* className, std::string* error);
// Each name in turn; failures are logged as errors and the rest go on.
void AddComponentsByNames(Ruvov::GameObject& gameObject, std::initializer_list<const char*> names);
// No table checks.
Ruvov::Component* AddComponentUnchecked(Ruvov::GameObject& gameObject, int classID, ScriptingClassPtr scriptClass,
                                        std::string* error);
Ruvov::Component* ProduceAndAttachComponent(Ruvov::GameObject& gameObject, int classID, ScriptingClassPtr scriptClass,
                                            Object* script, std::string* error);
// Decides what a request needs without changing the game object.
bool CollectComponentsToAdd(Ruvov::GameObject& gameObject, int classID, ScriptingClassPtr scriptClass,
                            ComponentToAddList& ordered, ComponentToAddList& pending, std::string* error);
// An abstract requirement fails, naming the concrete classes that would do.
bool CheckRequiredClassIsConcrete(Ruvov::GameObject& gameObject, int classID, std::string* error);
