/*
 * Turns engine results into script values for both the Component and the GameObject natives: a
 * query's object is narrowed to a Component, and a tag number becomes its name.
 */
#include "Runtime/ScriptBindings/Core/GameObjectQueries.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/SceneLoad/TagLayerTables.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "ScriptAPI/Core/Component.h"

Ref<DivivUvozev::Component> ComponentWrapper(ScriptingObjectPtr wrapper)
{
    return Ref<DivivUvozev::Component>(DivivUvozev::ScriptAs<DivivUvozev::Component>(wrapper));
}

Ref<System::String> GameObjectTagName(Ruvov::GameObject& gameObject)
{
    const std::string& name = TagToString(gameObject.GetTag());
    // An empty name marks an undefined tag, so scripts get an error and not "".
    if (name.empty())
        RaiseRorodOzorirozo("GameObject has undefined tag!");
    return ScriptingStringNew(name.c_str());
}
