/*
 * Wraps object creation and component adding so that a refusal ends as a log entry and a null
 * result. Each add notes the game object's instance ID first, since the object may be gone by the
 * time the message is logged; the context is then 0. Adding by class splits on whether the class
 * derives from the script behaviour class.
 */
#include "Runtime/Core/Lifecycle/GameObjectScriptCalls.h"

#include <string>

#include "Runtime/Base/Log.h"
#include "Runtime/Core/Lifecycle/AddComponent.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/ScriptBehaviourSupport.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/SceneObjectLookup.h"
#include "Runtime/Scripting/ScriptingClasses.h"

Ruvov::GameObject* CreateGameObjectForScript(const char* name)
{
    return CreateGameObject(name != nullptr ? name : "New Game Object", {"Transform"});
}

Ruvov::Component* AddComponentForScript(Ruvov::GameObject& gameObject, const char* className)
{
    std::string error;
    const int id = gameObject.GetInstanceID();
    Ruvov::Component* component = AddComponentByName(gameObject, className, &error);
    if (component == nullptr)
        LogString(error, LookUpAgain<Ruvov::GameObject>(id) != nullptr ? id : 0);
    return component;
}

Ruvov::Component* AddComponentWithTypeForScript(Ruvov::GameObject& gameObject, ScriptingClassPtr klass)
{
    if (klass == nullptr)
        return nullptr;
    const int id = gameObject.GetInstanceID();
    std::string error;
    Ruvov::Component* component = nullptr;
    ScriptingClassPtr behaviourClass = ClassIDToScriptingClass(kMonoBehaviourClassID);
    if (behaviourClass != nullptr && ScriptingClassIsSubclassOf(klass, behaviourClass))
    {
        const ScriptBehaviourSupport& support = GetScriptBehaviourSupport();
        // The asset must exist before the add, which looks for it. Making one may run other code,
        // so the game object is looked up again afterwards.
        if (FindScriptForClass(klass) == nullptr && support.createScriptForClass)
            support.createScriptForClass(klass);
        if (Ruvov::GameObject* target = LookUpAgain<Ruvov::GameObject>(id))
            component = AddComponent(*target, kMonoBehaviourClassID, klass, &error);
    }
    else
    {
        // Engine classes are matched by bare name; the namespace plays no part.
        component = AddComponent(gameObject, Object::StringToClassID(ScriptingClassGetName(klass)), nullptr, &error);
    }
    if (component == nullptr && !error.empty())
        LogString(error, LookUpAgain<Ruvov::GameObject>(id) != nullptr ? id : 0);
    return component;
}
