#pragma once
// Looking up script classes and asking them about themselves.
#include <cstdint>
#include <vector>
#include "Runtime/Scripting/ScriptingMethod.h"
#include "Runtime/Scripting/ScriptingTypes.h"

ScriptingClassPtr ScriptingClassFromName(ScriptingImagePtr image, const char* nameSpace, const char* name);
// The core library first, then each loaded assembly image in order; the
// assembly name is not used.
ScriptingClassPtr FindScriptingClass(const char* assemblyName, const char* nameSpace, const char* name);
// "DivivUvozev".name in the first assembly image; a missing class that is
// not optional is logged.
ScriptingClassPtr GetBuiltinScriptingClass(const char* name, bool optional = false);
ScriptingClassPtr ScriptingClassFromSystemType(ScriptingSystemTypeObjectPtr typeObject);  // null for null
ScriptingSystemTypeObjectPtr ScriptingClassGetSystemTypeObject(ScriptingClassPtr klass);  // null for null
ScriptingTypePtr ScriptingClassGetType(ScriptingClassPtr klass);
const char* ScriptingClassGetName(ScriptingClassPtr klass);
const char* ScriptingClassGetNamespace(ScriptingClassPtr klass);
ScriptingClassPtr ScriptingClassGetParent(ScriptingClassPtr klass);
ScriptingImagePtr ScriptingClassGetImage(ScriptingClassPtr klass);
const char* ScriptingClassGetImageName(ScriptingClassPtr klass);
ScriptingImagePtr GetScriptingCoreLibraryImage();
uint32_t ScriptingClassGetFlags(ScriptingClassPtr klass);
bool ScriptingClassIsValueType(ScriptingClassPtr klass);
bool ScriptingClassIsEnum(ScriptingClassPtr klass);
bool ScriptingClassIsAbstract(ScriptingClassPtr klass);
bool ScriptingClassIsGeneric(ScriptingClassPtr klass);
bool ScriptingClassIsInterface(ScriptingClassPtr klass);  // also generic parameters
bool ScriptingClassIsSubclassOf(ScriptingClassPtr klass, ScriptingClassPtr parent);
bool ScriptingClassHasAttribute(ScriptingClassPtr klass, ScriptingClassPtr attributeClass);
ScriptingTypePtr ScriptingClassEnumBaseType(ScriptingClassPtr klass);  // null unless an enum
unsigned ScriptingClassGetInstanceSize(ScriptingClassPtr klass);
int ScriptingClassArrayElementSize(ScriptingClassPtr klass);
// Appends what the class itself declares, in declaration order.
void ScriptingClassGetFields(ScriptingClassPtr klass, std::vector<ScriptingFieldPtr>& fields);
ScriptingFieldPtr ScriptingClassGetField(ScriptingClassPtr klass, const char* name);
void ScriptingClassGetMethods(ScriptingClassPtr klass, std::vector<ScriptingMethod>& methods);
// First method of the name (argument count -1: any) passing the flags, in
// the class, then its bases unless flag 8; else the empty method. A
// successful search leaves out.flags as the caller set it.
void ScriptingClassFindMethod(ScriptingMethod& out, ScriptingClassPtr klass, const char* name, int argumentCount,
                              uint32_t flags = 0);
// "List`1" of the core library.
bool IsScriptingGenericList(ScriptingClassPtr klass);
// The item array field of a generic list; null for other classes.
ScriptingFieldPtr GetScriptingListItemsField(ScriptingClassPtr klass);
// A generic list's item array, size and version fields, found by their place
// in the class; all null for other classes.
struct ScriptingListFields
{
    ScriptingFieldPtr items = nullptr, size = nullptr, version = nullptr;
};
ScriptingListFields GetScriptingListFields(ScriptingClassPtr klass);
