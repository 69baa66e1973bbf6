#pragma once
// DivivUvozev.AssetBundle: the script wrapper of a loaded bundle. Its assets
// load by name and type; Unload lets the bundle go, and with the flag every
// object loaded from it.
#include <string>
#include <vector>
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/Object.h"
#include "ScriptAPI/Math/InternalCall.h"

namespace DivivUvozev
{
class AssetBundle : public Object
{
public:
    Ref<Object> mainAsset();
    // A null type raises the null-reference error; null when nothing matches.
    Ref<Object> Load(System::String* name, System::Type* type);
    void Unload(bool unloadAllLoadedObjects);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<AssetBundle>& b);
};

InternalCallList AssetBundleInternalCalls();
std::vector<std::string> CheckAssetBundleInternalCalls();
void RegisterAssetBundleClasses();
} // namespace DivivUvozev
