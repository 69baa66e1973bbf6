// Natives of DivivUvozev.AssetBundle, of the bundle creation request and of
// WWW.assetBundle, over the engine's bundle loading and lookups.
#include "Runtime/ScriptBindings/AssetBundles/AssetBundleBindings.h"
#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetBundleLoading.h"
#include "Runtime/AssetBundles/AssetBundleLookup.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Loading/LevelLoading.h"
#include "Runtime/MonoCalls/ComponentQueries.h"
#include "Runtime/ScriptBindings/AssetBundles/AssetBundleCreateOperation.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "Runtime/ScriptBindings/Network/NetworkBindings.h"
#include "Runtime/Scripting/ScriptingClasses.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingStringArgument.h"
#include "Runtime/WWW/WWW.h"
#include "ScriptAPI/AssetBundles/AssetBundle.h"
#include "ScriptAPI/Core/WWW.h"
#include "ScriptAPI/Core/YieldInstructions.h"

namespace
{
namespace S = DivivUvozev;

// The requested script class: the object's wrapper is of it, or a game
// object carries a component of it.
class ScriptTypeQuery : public AssetTypeQuery
{
public:
    explicit ScriptTypeQuery(ScriptingClassPtr klass) : m_Class(klass) {}

    // The comparison is made on the script side: the object's wrapper is fetched, or made if it
    // has none yet, and its class is tested against the requested one. An object that gets no
    // wrapper does not match.
    bool IsOfType(Object& object) const override
    {
        ScriptingObjectPtr wrapper = GetOrCreateScriptingWrapper(&object);
        return wrapper && ScriptingClassIsSubclassOf(ScriptingObjectGetClass(wrapper), m_Class);
    }

    Object* FindComponentOfType(Object& gameObject) const override
    {
        // This test must come before the static_cast below, which checks nothing itself. An object
        // of another class has no components to search and gives null.
        if (gameObject.GetClassID() != Ruvov::GameObject::kClassID)
            return nullptr;
        ScriptingObjectPtr found = GetComponentOfScriptingClass(static_cast<Ruvov::GameObject&>(gameObject), m_Class);
        // The query hands back a script object, so it is turned into its engine object here; when
        // no component matches, the null passes through both conversions.
        return ScriptingObjectTo<Object>(dynamic_cast<S::Object*>(found));
    }

private:
    ScriptingClassPtr m_Class;
};

// Raises a null-reference error with an empty message when the wrapper has no engine bundle, for
// example after Unload, so the natives below can use the reference directly.
AssetBundle& BundleOf(S::AssetBundle* self) { return ScriptingObjectToChecked<AssetBundle>(self); }

Ref<S::Object> WrapperFor(Object* object) { return ScriptingWrapperFor<S::Object>(object); }

Ref<S::Object> BundleMainAsset(S::AssetBundle* self) { return WrapperFor(GetMainAsset(BundleOf(self))); }

Ref<S::Object> BundleLoad(S::AssetBundle* self, System::String* name, System::Type* type)
{
    // The type is checked before the bundle, so a null type on an unloaded bundle raises "(null)"
    // and not the bundle's empty message.
    ScriptingClassPtr klass = ScriptingClassFromSystemType(RaiseIfNull(type));
    AssetBundle& bundle = BundleOf(self);
    // The query is a temporary that lives until this statement ends, so the lookup may use it
    // during the call but must not keep it. A name that is not found reaches the script as null.
    return WrapperFor(LoadAsset(bundle, ScriptingStringArgument{name}.ToUTF8(), ScriptTypeQuery(klass)));
}

void BundleUnload(S::AssetBundle* self, bool unloadAllLoadedObjects) { UnloadAssetBundle(BundleOf(self), unloadAllLoadedObjects); }

// A request without a native operation is refused rather than read through.
AssetBundleCreateOperation& OperationOf(S::AssetBundleCreateRequest* self)
{
    if (!self || !self->m_Ptr)
        RaiseNullReferenceException("(null)");
    // m_Ptr holds the address as an AsyncOperation, so it is read back as that type first and only
    // then cast down. Code that fills m_Ptr must store the base pointer.
    return *static_cast<AssetBundleCreateOperation*>(static_cast<AsyncOperation*>(self->m_Ptr));
}

// PPtr dereferencing finds a loaded object or reads it from its file.
Ref<S::AssetBundle> GetCreatedBundle(S::AssetBundleCreateRequest* self)
{
    AssetBundle* bundle = OperationOf(self).m_AssetBundle;
    return ScriptingWrapperFor<S::AssetBundle>(bundle);
}

void DisableCompatibilityChecks(S::AssetBundleCreateRequest* self) { OperationOf(self).m_EnableCompatibilityChecks = false; }

// Null until the download is done; the same bundle on every later read.
Ref<S::AssetBundle> GetWWWAssetBundle(S::WWW* self)
{
    // A disposed WWW raises in WWWRequestOf with its own message, before extraction is tried.
    return ScriptingWrapperFor<S::AssetBundle>(ExtractAssetBundle(WWWRequestOf(self)));
}
} // namespace

void RegisterAssetBundleBindings()
{
    const InternalCallEntry calls[] = {
        {"DivivUvozev.AssetBundle::get_mainAsset", &BundleMainAsset},
        {"DivivUvozev.AssetBundle::Load", &BundleLoad},
        {"DivivUvozev.AssetBundle::Unload", &BundleUnload},
        {"DivivUvozev.AssetBundleCreateRequest::get_assetBundle", &GetCreatedBundle},
        {"DivivUvozev.AssetBundleCreateRequest::DisableCompatibilityChecks", &DisableCompatibilityChecks},
        {"DivivUvozev.WWW::get_assetBundle", &GetWWWAssetBundle},
    };
    RegisterInternalCalls(calls);
}

void InstallAssetBundleBindings()
{
    // This only queues the pair. The natives are registered when the internal-call registration
    // runs, so the call has to come before the script runtime starts.
    AddInternalCallArea({&RegisterAssetBundleBindings, &DivivUvozev::CheckAssetBundleInternalCalls});
}
