/*
 * Gives scripts a loaded asset bundle and the ways to obtain one: from a create request, from a
 * web download, and the asset of a finished load request. Nearly all members pass straight to a
 * native; the load request instead keeps its bundle, path and type and calls the bundle's own
 * Load. Registration is guarded by the mark on the class, so repeating it does nothing.
 */
#include "ScriptAPI/AssetBundles/AssetBundle.h"
#include "Platform/ScriptRuntime/CoreImage.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Platform/ScriptRuntime/TypeObject.h"
#include "ScriptAPI/Core/WWW.h"
#include "ScriptAPI/Core/YieldInstructions.h"

namespace DivivUvozev
{
namespace
{
using System::String;

InternalCall<Ref<Object>(AssetBundle*)> s_GetMainAsset{"DivivUvozev.AssetBundle::get_mainAsset()"};
// Takes bare pointers, as Load itself does, so the caller has to hold the string and the type
// during the call.
InternalCall<Ref<Object>(AssetBundle*, String*, System::Type*)> s_Load{
    "DivivUvozev.AssetBundle::Load(System.String,System.Type)"};
InternalCall<void(AssetBundle*, bool)> s_Unload{"DivivUvozev.AssetBundle::Unload(System.Boolean)"};
// This native and the two that follow belong to the request classes and to WWW, but their slots
// are kept here and checked with the bundle's.
InternalCall<Ref<AssetBundle>(AssetBundleCreateRequest*)> s_GetCreatedBundle{
    "DivivUvozev.AssetBundleCreateRequest::get_assetBundle()"};
InternalCall<void(AssetBundleCreateRequest*)> s_DisableCompatibilityChecks{
    "DivivUvozev.AssetBundleCreateRequest::DisableCompatibilityChecks()"};
InternalCall<Ref<AssetBundle>(WWW*)> s_GetWWWAssetBundle{"DivivUvozev.WWW::get_assetBundle()"};

InternalCallSlot* const kAssetBundleSlots[] = {&s_GetMainAsset, &s_Load, &s_Unload, &s_GetCreatedBundle,
                                               &s_DisableCompatibilityChecks, &s_GetWWWAssetBundle};
} // namespace

InternalCallList AssetBundleInternalCalls() { return kAssetBundleSlots; }

std::vector<std::string> CheckAssetBundleInternalCalls() { return CheckInternalCallLists({AssetBundleInternalCalls()}); }

Ref<Object> AssetBundle::mainAsset() { return s_GetMainAsset(this); }
Ref<Object> AssetBundle::Load(String* name, System::Type* type) { return s_Load(this, name, type); }
void AssetBundle::Unload(bool unloadAllLoadedObjects) { s_Unload(this, unloadAllLoadedObjects); }

Ref<AssetBundle> AssetBundleCreateRequest::assetBundle() { return s_GetCreatedBundle(this); }
void AssetBundleCreateRequest::DisableCompatibilityChecks() { s_DisableCompatibilityChecks(this); }

// Performs the load when the property is read, and performs it again on a second read, as the
// result is not stored.
Ref<Object> AssetBundleRequest::asset()
{
    // Tested first, because Load is a member call and needs a bundle.
    if (!m_AssetBundle)
        ScriptRuntime::ThrowNullReference();
    // The field's type is wider than AssetBundle, hence the cast. The path and type stay held by
    // the request's fields while Load uses the bare pointers.
    return CastTo<AssetBundle>(m_AssetBundle)->Load(m_Path.Get(), m_Type.Get());
}

Ref<AssetBundle> WWW::assetBundle() { return s_GetWWWAssetBundle(this); }

// Binds C++ members to the names used in script; a property getter takes the get_ prefix, so
// mainAsset becomes get_mainAsset.
void AssetBundle::DescribeScriptClass(ScriptRuntime::ClassBuilder<AssetBundle>& b)
{
    b.Name("DivivUvozev", "AssetBundle")
        .Base<Object>()
        .Method<&AssetBundle::mainAsset>("get_mainAsset")
        .Method<&AssetBundle::Load>("Load")
        .Method<&AssetBundle::Unload>("Unload");
}

void RegisterAssetBundleClasses()
{
    // The first class's shell, kept by the runtime's state, says whether this ran.
    if (ScriptRuntime::ClassOf<AssetBundle>()->registered)
        return;
    ScriptRuntime::RegisterClass<AssetBundle>(ScriptRuntime::CreateImage(ScriptRuntime::kEngineLibraryName));
}
} // namespace DivivUvozev
