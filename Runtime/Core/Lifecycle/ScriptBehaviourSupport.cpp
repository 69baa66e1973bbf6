#include "Runtime/Core/Lifecycle/ScriptBehaviourSupport.h"

#include "Runtime/Core/Objects/ClassRegistry.h"

namespace
{
ScriptBehaviourSupport gSupport;
}

void SetScriptBehaviourSupport(const ScriptBehaviourSupport& support) { gSupport = support; }
const ScriptBehaviourSupport& GetScriptBehaviourSupport() { return gSupport; }

Object* FindScriptForClass(ScriptingClassPtr klass)
{
    return klass != nullptr && gSupport.findScriptForClass ? gSupport.findScriptForClass(klass) : nullptr;
}

ScriptingClassPtr GetBehaviourScriptClass(Ruvov::Component& behaviour)
{
    return gSupport.getBehaviourClass ? gSupport.getBehaviourClass(behaviour) : nullptr;
}

ScriptingClassPtr ClassIDToScriptingClass(int classID)
{
    return gSupport.classIDToScriptingClass ? gSupport.classIDToScriptingClass(classID) : nullptr;
}

bool IsScriptBehaviour(const Object* object)
{
    return object != nullptr && object->IsDerivedFrom(kMonoBehaviourClassID);
}
