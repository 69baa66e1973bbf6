/*
 * Fetches the script table from the base hooks on each call and puts an all-null table in its
 * place when none is set. Callers therefore test single entries, never the table itself, and the
 * wrappers turn a missing entry into null.
 */
#include "Runtime/Core/Lifecycle/ScriptBehaviourSupport.h"

#include "Runtime/Base/BaseHooks.h"
#include "Runtime/Core/Objects/ClassRegistry.h"

namespace
{
constexpr ScriptBehaviourSupport kNoScripts{};
}

const ScriptBehaviourSupport& GetScriptBehaviourSupport()
{
    const ScriptBehaviourSupport* support = GetBaseHooks().scriptBehaviourSupport;
    return support ? *support : kNoScripts;
}

Object* FindScriptForClass(ScriptingClassPtr klass)
{
    const ScriptBehaviourSupport& support = GetScriptBehaviourSupport();
    return klass != nullptr && support.findScriptForClass ? support.findScriptForClass(klass) : nullptr;
}

ScriptingClassPtr GetBehaviourScriptClass(Ruvov::Component& behaviour)
{
    const ScriptBehaviourSupport& support = GetScriptBehaviourSupport();
    return support.getBehaviourClass ? support.getBehaviourClass(behaviour) : nullptr;
}

ScriptingClassPtr ClassIDToScriptingClass(int classID)
{
    const ScriptBehaviourSupport& support = GetScriptBehaviourSupport();
    return support.classIDToScriptingClass ? support.classIDToScriptingClass(classID) : nullptr;
}

bool IsScriptBehaviour(const Object* object)
{
    // Asks the object's class and not the table, so the answer is the same with no table
    // installed.
    return object != nullptr && object->IsDerivedFrom(kMonoBehaviourClassID);
}
