/*
 * Adapts the scripting classes to a table of plain function pointers through which life-cycle code
 * reaches them without knowing their types. Scripts travel as Object and behaviours as Component,
 * and each adapter casts back before forwarding. Script assets are checked on the way in and give
 * a neutral answer when the cast fails, while components are cast unchecked. Installing the
 * support publishes the table's address in the base hooks, and removing it sets that hook to null.
 */
#include "Runtime/Mono/MonoBehaviourSupport.h"
#include "Platform/ScriptRuntime/TypeObject.h"
#include "Runtime/Base/BaseHooks.h"
#include "Runtime/Core/Lifecycle/ScriptBehaviourSupport.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingArrays.h"
#include "Runtime/Scripting/ScriptingClasses.h"

namespace
{
// The cast has no check, so a caller must pass only components that really are script behaviours.
MonoBehaviour& AsBehaviour(Ruvov::Component& component) { return static_cast<MonoBehaviour&>(component); }

ScriptingClassPtr ClassOfTypeObject(ScriptingObjectPtr object)
{
    return ScriptingClassFromSystemType(dynamic_cast<System::Type*>(object));
}

// These wrappers exist for their return type: a pointer to a function returning MonoScript* does
// not convert to one returning Object*.
Object* FindScript(ScriptingClassPtr klass) { return FindScriptByClass(klass); }
Object* FindScriptNamed(const std::string& className) { return FindScriptByClassName(className); }
Object* CreateScript(ScriptingClassPtr klass) { return CreateMonoScriptForClass(klass); }

ScriptingClassPtr ScriptAssetClass(Object* script)
{
    MonoScript* typed = CastToMonoScript(script);
    return typed ? typed->GetClass() : nullptr;
}

int ScriptTypeOfAsset(Object* script)
{
    MonoScript* typed = CastToMonoScript(script);
    // An object that is not a script gets the same answer as a script whose cache has not been
    // built yet.
    return typed ? typed->GetScriptType() : kScriptTypeNotInitialized;
}

bool IsEditorScript(Object* script)
{
    MonoScript* typed = CastToMonoScript(script);
    return typed && typed->IsEditorScript();
}

std::string ScriptAssetClassName(Object* script)
{
    MonoScript* typed = CastToMonoScript(script);
    return typed ? typed->GetClassName() : std::string();
}

std::string ScriptAssetFullClassName(Object* script)
{
    MonoScript* typed = CastToMonoScript(script);
    return typed ? typed->GetScriptFullClassName() : std::string();
}

// The answer comes from a managed helper method, called with the type object of the class. Null
// covers several cases: no manager, no class, no such helper method, or no type returned by it.
ScriptingClassPtr ClassDisallowingMultipleInclusion(ScriptingClassPtr klass)
{
    MonoManager* manager = GetMonoManagerIfExists();
    if (!manager || !klass)
        return nullptr;
    const ScriptingMethod& method = manager->GetCommonClasses().attributeHelperEngineGetParentTypeDisallowingMultipleInclusion;
    if (method.IsEmpty())
        return nullptr;
    ScriptingInvocation invocation(method);
    invocation.arguments.AddObject(ScriptingClassGetSystemTypeObject(klass));
    return ClassOfTypeObject(invocation.Invoke().Get());
}

std::vector<ScriptingClassPtr> RequiredComponents(ScriptingClassPtr klass)
{
    std::vector<ScriptingClassPtr> classes;
    ScriptingObjectRef types = GetRequiredComponentTypes(klass);
    // The array is the same object that types refers to, so types has to stay in scope until the
    // loop ends.
    ScriptingArrayPtr array = ScriptingObjectToArray(types.Get());
    for (unsigned i = 0, n = GetScriptingArraySize(array); i < n; ++i)
        classes.push_back(ClassOfTypeObject(GetScriptingArrayObjectElement(array, int(i))));
    return classes;
}

ScriptingClassPtr BehaviourClass(Ruvov::Component& behaviour) { return AsBehaviour(behaviour).GetClass(); }
Object* BehaviourScript(Ruvov::Component& behaviour) { return AsBehaviour(behaviour).GetScript(); }
bool IsWillDestroy(Ruvov::Component& behaviour) { return AsBehaviour(behaviour).IsDestroying(); }

void SetScriptOrClass(Ruvov::Component& behaviour, Object* script, ScriptingClassPtr klass)
{
    // A valid script wins and klass is then ignored. The class is used only when script is null or
    // is some other kind of object.
    if (MonoScript* typed = CastToMonoScript(script))
        AsBehaviour(behaviour).SetScript(PPtr<MonoScript>(typed));
    else
        AsBehaviour(behaviour).SetClass(klass);
}

void CopyScript(Ruvov::Component& clone, Ruvov::Component& source)
{
    AsBehaviour(clone).CopyScriptFrom(AsBehaviour(source));
}

// The table has static storage, so the pointer kept in the hooks stays valid after installation.
// Designated initializers must follow the declaration order of the struct's members.
constexpr ScriptBehaviourSupport kSupport{
    .findScriptForClass = &FindScript,
    .findScriptByClassName = &FindScriptNamed,
    .createScriptForClass = &CreateScript,
    .getScriptAssetClass = &ScriptAssetClass,
    .getScriptType = &ScriptTypeOfAsset,
    .isEditorScript = &IsEditorScript,
    .getScriptAssetClassName = &ScriptAssetClassName,
    .getScriptAssetFullClassName = &ScriptAssetFullClassName,
    .findClassDisallowingMultipleInclusion = &ClassDisallowingMultipleInclusion,
    .getRequiredComponents = &RequiredComponents,
    .classIDToScriptingClass = &GetScriptingClassForClassID,
    .getBehaviourClass = &BehaviourClass,
    .getBehaviourScript = &BehaviourScript,
    .isWillDestroy = &IsWillDestroy,
    .setScriptOrClass = &SetScriptOrClass,
    .copyScriptFrom = &CopyScript,
};
} // namespace

void InstallScriptBehaviourSupport() { GetBaseHooks().scriptBehaviourSupport = &kSupport; }

void RemoveScriptBehaviourSupport() { GetBaseHooks().scriptBehaviourSupport = nullptr; }
