#pragma once
// A script method found by class name, looked up again only when the
// classes it could be found among may have changed: another scripting
// manager, image list or image provider, or a class added to or replaced in
// any image. A per-frame caller pays a few compares instead of a search,
// found or not.
#include <cstdint>
#include <vector>
#include "Runtime/Scripting/ScriptingMethod.h"

class MonoManager;

namespace UI
{
class CachedScriptingMethod
{
public:
    // The names must outlive the cache (string literals).
    CachedScriptingMethod(const char* assemblyName, const char* nameSpace, const char* className,
                          const char* methodName);

    // The empty method while no such method is found.
    const ScriptingMethod& Get();

private:
    // What the lookup's answer depends on.
    struct Inputs
    {
        const MonoManager* manager = nullptr;
        void (*imageProvider)(std::vector<ScriptingImagePtr>&) = nullptr;
        std::vector<ScriptingImagePtr> managerImages;
        uint64_t classRegistryVersion = 0;
    };
    bool InputsUnchanged() const;
    void CaptureInputs();

    const char* m_AssemblyName;
    const char* m_NameSpace;
    const char* m_ClassName;
    const char* m_MethodName;
    bool m_Looked = false;
    Inputs m_Inputs;
    ScriptingMethod m_Method;
};
} // namespace UI
