/*
 * Collects the loaded objects of a script type into a script array. The type is mapped to an
 * engine class ID, the objects of that class are gathered as instance IDs and sorted, and each one
 * is then filtered by scene state and by its script class. Wrappers are created on the way for
 * objects that need one.
 */
#include "Runtime/MonoCalls/FindObjectsOfType.h"
#include <algorithm>
#include <string>
#include <vector>
#include "Runtime/Base/Log.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingObjectWrapper.h"
#include "Runtime/Scripting/ScriptingArrays.h"
#include "Runtime/Scripting/ScriptingClasses.h"
#include "Runtime/Scripting/ScriptingObjects.h"

// Console line numbers of this file's messages.
constexpr int kInvalidTypeLine = 754;     // "FindAllObjectsOfType: Invalid Type"
constexpr int kNotAnObjectTypeLine = 762; // "FindAllObjectsOfType: The type has to be derived from..."

namespace
{

bool CountsInScene(Object& object)
{
    // Assets and objects flagged as not saved are left out before the active state matters.
    if ((object.GetHideFlags() & kHideFlagsDontSave) || object.IsPersistent())
        return false;
    if (object.GetClassID() == Ruvov::GameObject::kClassID)
        return static_cast<Ruvov::GameObject&>(object).IsActive();
    if (!object.IsDerivedFrom(Ruvov::Component::kClassID))
        return true;
    // A scriptable object has the class ID of a MonoBehaviour but needs no game object, so it must
    // be accepted before the test below, which would drop it.
    if (object.GetClassID() == MonoBehaviour::kClassID &&
        static_cast<MonoBehaviour&>(object).GetScriptType() == kScriptTypeScriptableObject)
        return true;
    Ruvov::GameObject* gameObject = static_cast<Ruvov::Component&>(object).GetGameObjectPtr();
    return gameObject && gameObject->IsActive();
}
} // namespace

ScriptingArrayRef FindAllObjectsOfType(ScriptingSystemTypeObjectPtr type, int mode)
{
    ScriptingClassPtr klass = ScriptingClassFromSystemType(type);
    if (!klass)
    {
        LogAt("FindAllObjectsOfType: Invalid Type", {kInvalidTypeLine});
        return nullptr;
    }
    int classID = ScriptingClassToClassID(klass);
    // Catches script classes with no engine class behind them, before the ID is used for the
    // search.
    if (classID < 0 || classID >= kMaxClassID)
    {
        std::string text = std::string("FindAllObjectsOfType: The type has to be derived from DivivUvozev.Object. Type is ") +
                           ScriptingClassGetName(klass) + ".";
        LogAt(text, {kNotAnObjectTypeLine});
        return nullptr;
    }
    std::vector<int> ids;
    Object::FindAllDerivedObjects(classID, &ids, false);
    // IDs 40, -12 and -8 come out as -12, -8, 40, which gives the order promised to callers.
    std::sort(ids.begin(), ids.end());

    std::vector<ScriptingObjectPtr> taken;
    taken.reserve(ids.size());
    for (int id : ids)
    {
        // Looked up by ID, so an object that has gone since the search is skipped.
        Object* object = Object::IDToPointer(id);
        if (!object || (mode != kFindAllObjects && !CountsInScene(*object)))
            continue;
        // A script behaviour already has its own instance, possibly null; other objects get a
        // wrapper on demand.
        ScriptingObjectPtr wrapper = object->GetClassID() == MonoBehaviour::kClassID
                                         ? static_cast<MonoBehaviour*>(object)->GetInstance()
                                         : GetOrCreateScriptingWrapper(object);
        // One engine class ID can cover many script types, so the wrapper's class makes the final
        // choice.
        if (wrapper && ScriptingClassIsSubclassOf(ScriptingObjectGetClass(wrapper), klass))
            taken.push_back(wrapper);
    }
    // Created after filtering because the array's length is fixed; no match gives an empty array,
    // not null.
    ScriptingArrayRef array = CreateScriptingArray(klass, 0, unsigned(taken.size()));
    for (size_t i = 0; i < taken.size(); ++i)
        SetScriptingArrayObjectElement(array.Get(), int(i), taken[i]);
    return array;
}
