#include "Runtime/MonoCalls/ScriptableObjectCreation.h"
#include <string>
#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Scripting/ScriptingClasses.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingWrappers.h"

// Console line numbers of this file's messages.
constexpr int kNoScriptLine = 458;            // "... couldn't be created because there is no script with that name."
constexpr int kNotScriptableObjectLine = 469; // "... The the script class needs to derive from ScriptableObject."
constexpr int kInstantiatedWithNewLine = 503; // "... must be instantiated using the ScriptableObject.CreateInstance method..."

namespace
{
void LogCreationError(const char* format, const char* name, int line)
{
    LogAt(Format(format, name), {line});
}

MonoBehaviour* ProduceBehaviour()
{
    return static_cast<MonoBehaviour*>(Object::Produce(MonoBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}
} // namespace

ScriptingObjectPtr CreateScriptableObjectByName(const char* className)
{
    MonoScript* script = FindScriptByClassName(className);
    if (!script)
    {
        LogCreationError("Instance of %s couldn't be created because there is no script with that name.", className, kNoScriptLine);
        return nullptr;
    }
    if (script->GetScriptType() != kScriptTypeScriptableObject)
    {
        LogCreationError("Instance of %s couldn't be created. The the script class needs to derive from ScriptableObject.",
                         className, kNotScriptableObjectLine);
        return nullptr;
    }
    if (!script->GetClass())
    {
        LogCreationError("Instance of %s couldn't be created. All script needs to successfully compile first!", className,
                         475);
        return nullptr;
    }
    MonoBehaviour* behaviour = ProduceBehaviour();
    behaviour->SetScript(PPtr<MonoScript>(script));
    ResetAndAwakeNewObject(*behaviour);
    return behaviour->GetInstance();
}

ScriptingObjectPtr CreateScriptableObjectFromType(ScriptingSystemTypeObjectPtr type)
{
    ScriptingClassPtr klass = ScriptingClassFromSystemType(type);
    if (!klass)
        return nullptr;
    MonoBehaviour* behaviour = ProduceBehaviour();
    behaviour->SetClass(klass);
    ResetAndAwakeNewObject(*behaviour);
    return behaviour->GetInstance();
}

void CreateScriptableObjectForInstance(ScriptingObjectPtr instance)
{
    if (!instance || ScriptingWrapperGetInstanceID(instance) != 0)
        return;
    ScriptingClassPtr klass = ScriptingObjectGetClass(instance);
    std::string nameSpace = ScriptingClassGetNamespace(klass);
    const char* name = ScriptingClassGetName(klass);
    std::string text = Format("%s%s%s must be instantiated using the ScriptableObject.CreateInstance method instead of new %s.",
                              nameSpace.c_str(), nameSpace.empty() ? "" : ".", name, name);
    LogAt(text, {kInstantiatedWithNewLine}, kLogModeWarning);
    MonoBehaviour* behaviour = ProduceBehaviour();
    behaviour->SetClass(klass, instance);
    ResetAndAwakeNewObject(*behaviour);
}
