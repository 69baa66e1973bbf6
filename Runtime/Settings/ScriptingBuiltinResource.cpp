#include "Runtime/Settings/ScriptingBuiltinResource.h"

#include "Runtime/Mono/ScriptingObjectWrapper.h"
#include "Runtime/Scripting/ScriptingClasses.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Settings/BuiltinResourceManager.h"

ScriptingObjectPtr GetScriptingBuiltinResource(ScriptingSystemTypeObjectPtr type, std::string_view path)
{
    if (path.empty())
        RaiseArgumentException("Invalid path");
    ScriptingClassPtr klass = ScriptingClassFromSystemType(type);
    if (klass == nullptr)
        return nullptr;
    Object* resource = GetBuiltinResourceManager().GetResource(ScriptingClassToClassID(klass), path);
    ScriptingObjectPtr wrapper = GetOrCreateScriptingWrapper(resource);
    if (wrapper == nullptr)
        return nullptr;
    ScriptingClassPtr wrapperClass = ScriptingObjectGetClass(wrapper);
    return wrapperClass == klass || ScriptingClassIsSubclassOf(wrapperClass, klass) ? wrapper : nullptr;
}
