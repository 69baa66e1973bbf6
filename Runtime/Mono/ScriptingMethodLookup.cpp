/*
 * Finds script methods by class and name, or gathers all methods of a class chain that match a
 * filter. The name lookups all end in FindScriptingMethod, which leaves the search to the runtime.
 * CollectScriptingMethods walks the parents itself and applies the search flags through
 * PassesFilter.
 */
#include "Runtime/Mono/ScriptingMethodLookup.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Scripting/ScriptingClasses.h"
#include "Runtime/Scripting/ScriptingMembers.h"

namespace
{
// Each flag can only rule a method out, so flags of 0 let everything through, and instance-only
// together with static-only lets nothing through.
bool PassesFilter(ScriptingMethodPtr method, uint32_t flags)
{
    bool instance = ScriptingMethodIsInstance(method);
    if ((flags & kMethodSearchInstanceOnly) && !instance)
        return false;
    if ((flags & kMethodSearchStaticOnly) && instance)
        return false;
    if ((flags & kMethodSearchParameterless) && ScriptingMethodGetArgumentCount(method) != 0)
        return false;
    return true;
}
} // namespace

ScriptingMethod FindScriptingMethod(ScriptingClassPtr klass, const char* methodName, uint32_t searchFlags)
{
    ScriptingMethod found;
    // A class that was not found arrives here as null and gives the empty method, so callers can
    // chain the two lookups without a test between them.
    if (klass)
        ScriptingClassFindMethod(found, klass, methodName, -1, searchFlags);
    return found;
}

ScriptingMethod FindScriptingMethodByClassName(const char* assemblyName, const char* nameSpace, const char* className,
                                               const char* methodName, uint32_t searchFlags)
{
    return FindScriptingMethod(FindScriptingClass(assemblyName, nameSpace, className), methodName, searchFlags);
}

ScriptingMethod GetBuiltinScriptingMethod(const char* assemblyName, const char* nameSpace, const char* className,
                                          const char* methodName)
{
    ScriptingMethod found = FindScriptingMethodByClassName(assemblyName, nameSpace, className, methodName, 0);
    // Logging does not change the answer: the caller still gets the empty method and has to handle
    // it.
    if (found.IsEmpty())
    {
        std::string text = Format("Unable to find method %s in [%s]%s.%s", methodName, assemblyName, nameSpace, className);
        LogAt(text, {__LINE__});
    }
    return found;
}

void CollectScriptingMethods(ScriptingClassPtr klass, std::vector<ScriptingMethod>& out, uint32_t searchFlags)
{
    std::vector<ScriptingMethod> declared;
    for (; klass; klass = ScriptingClassGetParent(klass))
    {
        // The vector is reused for each class and emptied first, so methods of the class before
        // are not added twice.
        declared.clear();
        ScriptingClassGetMethods(klass, declared);
        // There is no check for duplicates: a method that is declared again in a derived class is
        // listed for both, the derived one first.
        for (const ScriptingMethod& m : declared)
            if (PassesFilter(m.method, searchFlags))
                out.push_back(m);
        // Tested after the class's own methods are added, so the flag cuts off the bases but not
        // the class itself.
        if (searchFlags & kMethodSearchThisClassOnly)
            break;
    }
}
