/*
 * Looks up a GUI style's script-side hook by name on the registered style class and runs it, doing
 * nothing when the style, the class or the method is absent.
 */
#include "Runtime/MonoSerialize/NativeBackedObjects.h"

#include "Runtime/MonoSerialize/ScriptSerializationServices.h"
#include "Runtime/MonoSerialize/SerializationCallbacks.h"
#include "Runtime/Scripting/ScriptingClasses.h"

void InvokeGUIStyleAfterDeserialize(ScriptingObjectPtr style)
{
    ScriptingClassPtr styleClass = GetScriptSerializationServices().classes.guiStyle;
    if (!style || !styleClass)
        return;
    ScriptingMethod method;
    ScriptingClassFindMethod(method, styleClass, "InternalOnAfterDeserialize", 0, kMethodSearchInstanceOnly);
    if (!method.IsEmpty())
        InvokeWithoutArguments(method, style, true);
}
