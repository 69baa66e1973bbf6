/*
 * Reads the runtime's method, field and type records for the engine, and invokes methods with or
 * without argument conversion. The accessors read through their handle without a null check, so
 * callers must pass a valid one. Method and field names come back as pointers into the record and
 * must not be freed, whereas a type name is built on each call and belongs to the caller.
 */
#include "Runtime/Scripting/ScriptingMembers.h"
#include <cstring>
#include "Platform/ScriptRuntime/Class.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Scripting/ScriptingArguments.h"

// Sets the method alone; flags already in the handle stay as they are.
void MakeScriptingMethod(ScriptingMethod& out, ScriptingMethodPtr method) { out.method = method; }
const char* ScriptingMethodGetName(ScriptingMethodPtr method) { return method->name.c_str(); }
ScriptingClassPtr ScriptingMethodGetClass(ScriptingMethodPtr method) { return method->parent; }
ScriptingTypePtr ScriptingMethodGetReturnType(ScriptingMethodPtr method) { return method->returnType; }
int ScriptingMethodGetArgumentCount(ScriptingMethodPtr method) { return method->ParamCount(); }

ScriptingTypePtr ScriptingMethodGetParameterType(ScriptingMethodPtr method, void*, int index)
{
    // With two parameters, indexes 0 and 1 give a type, while -1 and 2 give null instead of
    // reading outside the list.
    if (index < 0 || index >= method->ParamCount())
        return nullptr;
    return method->params[index];
}

bool ScriptingMethodIsInstance(ScriptingMethodPtr method) { return !method->isStatic; }

bool ScriptingMethodHasAttribute(ScriptingMethodPtr method, ScriptingClassPtr attributeClass)
{
    return method->HasAttribute(attributeClass);
}

ScriptingObjectRef ScriptingMethodInvokeWithArgs(ScriptingMethodPtr method, void* unused, ScriptingObjectPtr target,
                                                 ScriptingArguments& arguments, ScriptingExceptionRef* exception,
                                                 bool convert)
{
    if (!convert)
        return ScriptingMethodInvoke(method, unused, target, arguments, exception);
    // The cast checks nothing: each pointer in the block must already be a script object, not the
    // address of a raw value.
    auto** objects = reinterpret_cast<System::Object**>(arguments.GetArgumentPointers());
    return ScriptRuntime::InvokeConverting(method, target, objects, arguments.GetCount(), exception);
}

const char* ScriptingFieldGetName(ScriptingFieldPtr field) { return field->name.c_str(); }
ScriptingClassPtr ScriptingFieldGetParent(ScriptingFieldPtr field) { return field->parent; }
ScriptingTypePtr ScriptingFieldGetType(ScriptingFieldPtr field) { return field->type; }
uint32_t ScriptingFieldGetFlags(ScriptingFieldPtr field) { return field->flags; }
int ScriptingFieldGetOffset(ScriptingFieldPtr field) { return field->offset; }

bool ScriptingFieldHasAttribute(ScriptingClassPtr, ScriptingFieldPtr field, ScriptingClassPtr attributeClass)
{
    return field->HasAttribute(attributeClass);
}

std::string FormatUnsupportedEnumTypeMessage(ScriptingFieldPtr field)
{
    // An array field is reported by its element class, so a field declared as an array of E names
    // E in the message.
    ScriptingClassPtr fieldClass = ScriptingTypeGetClassOrElementClass(field->type);
    char* typeName = ScriptingTypeGetName(&fieldClass->type);
    std::string message = Format("Unsupported enum type '%s' used for field '%s' in class '%s'", typeName,
                                 field->name.c_str(), field->parent->name.c_str());
    // The name is a heap copy that Format has already read into the message, so it can be released
    // here.
    ScriptingFree(typeName);
    return message;
}

int ScriptingTypeGetTypeCode(ScriptingTypePtr type) { return type->code; }

ScriptingClassPtr ScriptingTypeGetClassOrElementClass(ScriptingTypePtr type)
{
    // Only one array level is removed: elementClass is taken once and not followed further.
    return type->klass->IsArray() ? type->klass->elementClass : type->klass;
}

char* ScriptingTypeGetName(ScriptingTypePtr type)
{
    std::string name = type->klass->FullName();
    // By-reference is a property of the type, not of its class, so the class name alone would lose
    // it. A by-reference DivivUvozev.Vector3 becomes "DivivUvozev.Vector3&".
    if (type->byRef)
        name += "&";
    // The local string ends with this function, so the caller gets a copy of its own.
    return strdup(name.c_str());
}

void ScriptingFree(void* memory) { ScriptRuntime::Free(memory); }
