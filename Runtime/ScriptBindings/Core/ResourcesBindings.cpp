// Natives of DivivUvozev.Resources, over the resource table and built-in
// resources that CoreBindingServices provides.
#include <vector>
#include "Runtime/AssetBundles/AsyncOperation.h"
#include "Runtime/Base/PathNameUtility.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/MonoCalls/ComponentQueries.h"
#include "Runtime/MonoCalls/FindObjectsOfType.h"
#include "Runtime/ScriptBindings/Core/AsyncOperationWrapper.h"
#include "Runtime/ScriptBindings/Core/CoreBindingServices.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "Runtime/Scripting/ScriptingArrays.h"
#include "Runtime/Scripting/ScriptingClasses.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingStringArgument.h"
#include "ScriptAPI/Core/YieldInstructions.h"

namespace
{
namespace S = DivivUvozev;

// Changes only the ASCII letters, whatever the locale: "Hero" becomes "hero". The bytes of other
// UTF-8 characters lie outside A to Z and stay as they are, so such letters still match by exact
// case.
std::string LowerCasePath(System::String* path)
{
    std::string text = ScriptingStringArgument{path}.ToUTF8();
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The entry's object as the requested class: itself, or for a game object its
// first component of that class; null when it cannot be obtained or matches neither.
ScriptingObjectPtr LoadedAs(int instanceID, ScriptingClassPtr klass)
{
    Object* object = PPtr<Object>(instanceID);
    if (!object)
        return nullptr;
    // Dependencies are preloaded as soon as the object is there, before its class is compared, so
    // an entry of the wrong class has them preloaded too.
    GetCoreBindingServices().PreloadResourceDependencies(instanceID);
    ScriptingObjectPtr wrapper = GetOrCreateScriptingWrapper(object);
    if (wrapper && ScriptingClassIsSubclassOf(ScriptingObjectGetClass(wrapper), klass))
        return wrapper;
    // Reached also when the object has no wrapper. The class ID must be exactly that of a game
    // object, which makes the static_cast valid.
    if (object->GetClassID() == Ruvov::GameObject::kClassID)
        return GetComponentOfScriptingClass(static_cast<Ruvov::GameObject&>(*object), klass);
    return nullptr;
}

// Load, LoadAll and GetBuiltinResource call this first, so a null type raises even when the path
// matches nothing.
ScriptingClassPtr RequiredClass(System::Type* type) { return ScriptingClassFromSystemType(RaiseIfNull(type)); }

Ref<S::Object> Load(System::String* path, System::Type* type)
{
    ScriptingClassPtr klass = RequiredClass(type);
    // Several entries may share one path; the first that yields the requested class wins, in the
    // order the service lists them.
    for (int instanceID : GetCoreBindingServices().GetResourcesAtPath(LowerCasePath(path)))
        if (ScriptingObjectPtr found = LoadedAs(instanceID, klass))
            return Ref<S::Object>(dynamic_cast<S::Object*>(found));
    return nullptr;
}

Ref<System::Array> LoadAll(System::String* path, System::Type* type)
{
    ScriptingClassPtr klass = RequiredClass(type);
    std::string folder = LowerCasePath(path);
    std::vector<ScriptingObjectPtr> taken;
    // An entry adds at most one element, so a game object with two matching components gives only
    // the first. StartsWithPath compares whole folder names: "ui" takes "ui/button" but not
    // "uikit/panel", and an empty folder takes everything.
    for (const ResourceEntry& entry : GetCoreBindingServices().GetAllResources())
        if (StartsWithPath(entry.path, folder))
            if (ScriptingObjectPtr found = LoadedAs(entry.instanceID, klass))
                taken.push_back(found);
    // The length must be known when the array is made, hence the matches are collected first. The
    // element class is Object's, whatever type was asked for.
    ScriptingArrayRef array = CreateScriptingArray(GetScriptingClassForClassID(Object::kClassID), sizeof(ScriptingObjectPtr),
                                                   static_cast<unsigned>(taken.size()));
    // If the array could not be created, nothing is filled in and the empty reference is returned.
    for (size_t i = 0; i < taken.size() && array.Get(); ++i)
        SetScriptingArrayObjectElement(array.Get(), static_cast<int>(i), taken[i]);
    return array;
}

Ref<System::Array> FindObjectsOfTypeAll(System::Type* type) { return FindAllObjectsOfType(type, kFindAllObjects); }

Ref<S::Object> GetBuiltinResource(System::Type* type, System::String* path)
{
    ScriptingClassPtr klass = RequiredClass(type);
    // The name is passed on in its own case, unlike the paths of Load and LoadAll.
    std::string name = ScriptingStringArgument{path}.ToUTF8();
    if (name.empty())
        RaiseArgumentException("Invalid path");
    Object* object = GetCoreBindingServices().GetBuiltinResource(ScriptingClassToClassID(klass), name);
    ScriptingObjectPtr wrapper = GetOrCreateScriptingWrapper(object);
    // The service searches by engine class ID, so the script class is compared here again. There
    // is no fallback to a component as in LoadedAs.
    if (!wrapper || !ScriptingClassIsSubclassOf(ScriptingObjectGetClass(wrapper), klass))
        return nullptr;
    return Ref<S::Object>(dynamic_cast<S::Object*>(wrapper));
}

Ref<S::AsyncOperation> UnloadUnusedAssets()
{
    return WrapAsyncOperation(GetCoreBindingServices().CreateUnloadUnusedAssetsOperation());
}
} // namespace

void RegisterResourcesBindings()
{
    const InternalCallEntry calls[] = {
        {"DivivUvozev.Resources::Load", &Load},
        {"DivivUvozev.Resources::LoadAll", &LoadAll},
        {"DivivUvozev.Resources::FindObjectsOfTypeAll", &FindObjectsOfTypeAll},
        {"DivivUvozev.Resources::GetBuiltinResource", &GetBuiltinResource},
        {"DivivUvozev.Resources::UnloadUnusedAssets", &UnloadUnusedAssets},
    };
    RegisterInternalCalls(calls);
}
