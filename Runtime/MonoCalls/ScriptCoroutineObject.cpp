#include "Runtime/MonoCalls/ScriptCoroutineObject.h"
#include <unordered_map>
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/MonoCalls/Coroutine.h"
#include "Runtime/Scripting/ScriptingObjects.h"

namespace
{
std::unordered_map<ScriptingObjectPtr, Coroutine*>& Links()
{
    static std::unordered_map<ScriptingObjectPtr, Coroutine*> links;
    return links;
}
} // namespace

ScriptingObjectRef WrapCoroutineRecord(Coroutine* coroutine)
{
    MonoManager* manager = GetMonoManagerIfExists();
    if (!coroutine || !manager)
        return nullptr;
    ScriptingObjectRef object = ScriptingObjectNew(manager->GetCommonClasses().coroutine);
    if (!object.Get())
        return nullptr;
    coroutine->referencedByScript = 1;
    Links()[object.Get()] = coroutine;
    return object;
}

Coroutine* CoroutineFromScriptObject(ScriptingObjectPtr object)
{
    auto it = Links().find(object);
    return it == Links().end() ? nullptr : it->second;
}

void ReleaseScriptCoroutineObject(ScriptingObjectPtr object)
{
    auto it = Links().find(object);
    if (it == Links().end())
        return;
    Coroutine* coroutine = it->second;
    Links().erase(it);
    Coroutine::ReleaseFromScript(coroutine);
}
