#pragma once
// Finding script methods by name. Every lookup answers the empty method when
// nothing is found; only GetBuiltinScriptingMethod reports it.
#include <vector>
#include "Runtime/Scripting/ScriptingMethod.h"

// The class first, then its bases unless kMethodSearchThisClassOnly.
ScriptingMethod FindScriptingMethod(ScriptingClassPtr klass, const char* methodName, uint32_t searchFlags = 0);
// The assembly name is not consulted (see FindScriptingClass).
ScriptingMethod FindScriptingMethodByClassName(const char* assemblyName, const char* nameSpace, const char* className,
                                               const char* methodName, uint32_t searchFlags = 0);
// Logs "Unable to find method %s in [%s]%s.%s" when missing.
ScriptingMethod GetBuiltinScriptingMethod(const char* assemblyName, const char* nameSpace, const char* className,
                                          const char* methodName);
// Appends the methods of the class, then of each base (unless flag 8), that
// pass the instance/static/parameterless bits.
void CollectScriptingMethods(ScriptingClassPtr klass, std::vector<ScriptingMethod>& out, uint32_t searchFlags);
