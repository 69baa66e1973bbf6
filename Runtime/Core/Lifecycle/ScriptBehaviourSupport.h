#pragma once
// What the life-cycle code asks of script behaviours (class 114) and their
// script assets. The scripting bridge builds on this module, so it points
// the base hooks' entry at its table at start-up; without a table, and for
// any entry left null, the answer is "no script": no asset, no class, no
// attributes.
#include <string>
#include <vector>

#include "Runtime/Scripting/ScriptingTypes.h"

class Object;
namespace Ruvov
{
class Component;
}

constexpr int kMonoBehaviourClassID = 114;

struct ScriptBehaviourSupport
{
    // Script assets: by script class, by class name; their class and state.
    Object* (*findScriptForClass)(ScriptingClassPtr klass) = nullptr;
    Object* (*findScriptByClassName)(const std::string& className) = nullptr;
    // Made for a script class that has no asset yet.
    Object* (*createScriptForClass)(ScriptingClassPtr klass) = nullptr;
    ScriptingClassPtr (*getScriptAssetClass)(Object* script) = nullptr;
    // The script-type status (0 usable; -1 also when the script has no cache).
    int (*getScriptType)(Object* script) = nullptr;
    bool (*isEditorScript)(Object* script) = nullptr;
    // The asset's class name, and "Namespace.Class" (the class alone in the
    // global namespace).
    std::string (*getScriptAssetClassName)(Object* script) = nullptr;
    std::string (*getScriptAssetFullClassName)(Object* script) = nullptr;

    // Attributes, through the script side's attribute helper.
    ScriptingClassPtr (*findClassDisallowingMultipleInclusion)(ScriptingClassPtr klass) = nullptr;
    std::vector<ScriptingClassPtr> (*getRequiredComponents)(ScriptingClassPtr klass) = nullptr;
    // The script class registered for an engine class ID.
    ScriptingClassPtr (*classIDToScriptingClass)(int classID) = nullptr;

    // One behaviour: its script class, its script asset, its will-destroy flag.
    ScriptingClassPtr (*getBehaviourClass)(Ruvov::Component& behaviour) = nullptr;
    Object* (*getBehaviourScript)(Ruvov::Component& behaviour) = nullptr;
    bool (*isWillDestroy)(Ruvov::Component& behaviour) = nullptr;
    // A new behaviour takes its script (or, without an asset, its class).
    void (*setScriptOrClass)(Ruvov::Component& behaviour, Object* script, ScriptingClassPtr klass) = nullptr;
    // A clone takes the source's script before its fields are read.
    void (*copyScriptFrom)(Ruvov::Component& clone, Ruvov::Component& source) = nullptr;
};

// The installed table, or one with every entry null.
const ScriptBehaviourSupport& GetScriptBehaviourSupport();

// Convenience wrappers over the table (null-safe).
Object* FindScriptForClass(ScriptingClassPtr klass);
ScriptingClassPtr GetBehaviourScriptClass(Ruvov::Component& behaviour);
ScriptingClassPtr ClassIDToScriptingClass(int classID);
bool IsScriptBehaviour(const Object* object);
