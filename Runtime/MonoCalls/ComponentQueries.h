#pragma once
// Asking a game object for its components by script type or by name, and
// sending it a message by method name. A type standing for an engine class
// matches by class ID (Camera and Animation only exactly); any other type
// matches script behaviours whose class is it or derives from it.
#include <vector>
#include "Runtime/Scripting/ScriptingTypes.h"

namespace Ruvov
{
class Component;
class GameObject;
} // namespace Ruvov

// A null type raises ArgumentException "Type cannot be null.".
ScriptingObjectPtr GetComponentFromScriptingType(Ruvov::GameObject& gameObject, ScriptingSystemTypeObjectPtr type);
ScriptingObjectPtr GetComponentOfScriptingClass(Ruvov::GameObject& gameObject, ScriptingClassPtr klass);

struct ComponentSearch
{
    bool recursive = false;
    bool includeInactive = false;
    bool parents = false;  // walk up to the root instead of down
};
// The matches in walk order: the game object, then its descendants in
// depth-first pre-order (or its ancestors); inactive ones skipped unless asked.
void CollectComponents(Ruvov::GameObject& gameObject, ScriptingClassPtr klass, const ComponentSearch& search,
                       std::vector<Ruvov::Component*>& out);

// Without the element-class flag the array's elements are of class Component.
ScriptingArrayRef GetComponentsInternal(Ruvov::GameObject& gameObject, ScriptingSystemTypeObjectPtr type,
                                        bool useSearchTypeAsArrayReturnType, const ComponentSearch& search);
// Fills a script List<T>: its array is kept when long enough, the tail nulled,
// the size set and the version raised by one. A null list raises.
void GetComponentsForListInternal(Ruvov::GameObject& gameObject, ScriptingSystemTypeObjectPtr type,
                                  ScriptingSystemTypeObjectPtr listElementType, const ComponentSearch& search,
                                  ScriptingObjectPtr resultList);

ScriptingObjectPtr GetComponentByName(Ruvov::GameObject& gameObject, const char* name);

// Calls the method on every script behaviour of an active game object,
// enabled or not; true when at least one had it.
bool SendMessageToBehaviours(Ruvov::GameObject& gameObject, const char* methodName, ScriptingObjectPtr argument);
