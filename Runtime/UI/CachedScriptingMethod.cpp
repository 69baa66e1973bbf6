/*
 * Finds a script method once and hands out the stored answer, found or empty, until a snapshot of
 * what the search depends on no longer matches.
 */
#include "Runtime/UI/CachedScriptingMethod.h"

#include "Platform/ScriptRuntime/Image.h"
#include "Runtime/Base/BaseHooks.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingMethodLookup.h"

namespace UI
{
namespace
{
constexpr std::vector<ScriptingImagePtr> kNoImages;

// Returns a reference, so the case without a manager needs an empty list that lasts.
const std::vector<ScriptingImagePtr>& ManagerImages(const MonoManager* manager)
{
    return manager ? manager->GetAssemblyImages() : kNoImages;
}
} // namespace

CachedScriptingMethod::CachedScriptingMethod(const char* assemblyName, const char* nameSpace, const char* className,
                                             const char* methodName)
    : m_AssemblyName(assemblyName), m_NameSpace(nameSpace), m_ClassName(className), m_MethodName(methodName)
{
}

const ScriptingMethod& CachedScriptingMethod::Get()
{
    if (m_Looked && InputsUnchanged())
        return m_Method;
    // The snapshot is taken before the search, so a class registered during the search makes the
    // next Get search again.
    CaptureInputs();
    m_Method = FindScriptingMethodByClassName(m_AssemblyName, m_NameSpace, m_ClassName, m_MethodName, 0);
    m_Looked = true;
    return m_Method;
}

bool CachedScriptingMethod::InputsUnchanged() const
{
    const MonoManager* manager = GetMonoManagerIfExists();
    // The image lists are compared by content and come last, so a mismatch in a plain number or
    // pointer ends the test sooner.
    return ScriptRuntime::ClassRegistryVersion() == m_Inputs.classRegistryVersion && manager == m_Inputs.manager &&
           GetBaseHooks().scriptingImages == m_Inputs.imageProvider && ManagerImages(manager) == m_Inputs.managerImages;
}

void CachedScriptingMethod::CaptureInputs()
{
    m_Inputs.manager = GetMonoManagerIfExists();
    m_Inputs.imageProvider = GetBaseHooks().scriptingImages;
    m_Inputs.managerImages = ManagerImages(m_Inputs.manager);
    m_Inputs.classRegistryVersion = ScriptRuntime::ClassRegistryVersion();
}
} // namespace UI
