/*
 * Passes resource loading, searches and unloading to the engine through internal calls. The
 * overloads without a type end in the typed Load, and the two calls that answer many objects wrap
 * the engine's untyped array as an array of Object references. Nothing is cached or checked here,
 * so null arguments reach the engine as null pointers.
 */
#include "ScriptAPI/Core/Resources.h"
#include "ScriptAPI/Core/CoreInternalCalls.h"
#include "ScriptAPI/Math/InternalCall.h"
#include "ScriptAPI/Core/Object.h"
#include "ScriptAPI/Core/YieldInstructions.h"

namespace DivivUvozev
{
namespace
{
using Objects = System::ArrayOf<Ref<DivivUvozev::Object>>;

InternalCall<Ref<DivivUvozev::Object>(System::String*, System::Type*)> s_Load{
    "DivivUvozev.Resources::Load(System.String,System.Type)"};
// Declared with the base array type, as is the search below; LoadAll and FindObjectsOfTypeAll do
// the wrapping.
InternalCall<Ref<System::Array>(System::String*, System::Type*)> s_LoadAll{
    "DivivUvozev.Resources::LoadAll(System.String,System.Type)"};
InternalCall<Ref<System::Array>(System::Type*)> s_FindObjectsOfTypeAll{"DivivUvozev.Resources::FindObjectsOfTypeAll(System.Type)"};
InternalCall<Ref<DivivUvozev::Object>(System::Type*, System::String*)> s_GetBuiltinResource{
    "DivivUvozev.Resources::GetBuiltinResource(System.Type,System.String)"};
InternalCall<Ref<AsyncOperation>()> s_UnloadUnusedAssets{"DivivUvozev.Resources::UnloadUnusedAssets()"};

InternalCallSlot* const kResourcesSlots[] = {&s_Load, &s_LoadAll, &s_FindObjectsOfTypeAll, &s_GetBuiltinResource,
                                             &s_UnloadUnusedAssets};
} // namespace

InternalCallList ResourcesInternalCalls() { return kResourcesSlots; }

Ref<DivivUvozev::Object> Resources::Load(Ref<System::String> path)
{
    // Asks for the base type Object, so the request does not narrow the kind of asset.
    return Load(std::move(path), TypeOf<DivivUvozev::Object>());
}

Ref<DivivUvozev::Object> Resources::Load(Ref<System::String> path, Ref<System::Type> type)
{
    return s_Load(path.Get(), type.Get());
}

Objects Resources::LoadAll(Ref<System::String> path, Ref<System::Type> type) { return Objects(s_LoadAll(path.Get(), type.Get())); }
Objects Resources::FindObjectsOfTypeAll(Ref<System::Type> type) { return Objects(s_FindObjectsOfTypeAll(type.Get())); }

Ref<DivivUvozev::Object> Resources::GetBuiltinResource(Ref<System::Type> type, Ref<System::String> path)
{
    // This native takes the type first and the path second, the reverse of Load.
    return s_GetBuiltinResource(type.Get(), path.Get());
}

Ref<AsyncOperation> Resources::UnloadUnusedAssets() { return s_UnloadUnusedAssets(); }

void Resources::DescribeScriptClass(ScriptRuntime::ClassBuilder<Resources>& b)
{
    b.Name("DivivUvozev", "Resources");
}
} // namespace DivivUvozev
