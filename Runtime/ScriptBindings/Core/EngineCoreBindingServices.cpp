/*
 * Answers the core natives' service calls from the running engine's managers. The resource lookups
 * fetch their manager at the time of the call and, when it is missing, hand over to the base class
 * version, which logs and returns an empty result. The class holds no data, so one constant
 * instance serves all callers once the install function has put its address in the engine hooks.
 */
#include "Runtime/ScriptBindings/Core/EngineCoreBindingServices.h"

#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Loading/LevelLoading.h"
#include "Runtime/Loading/PreloadLevelOperation.h"
#include "Runtime/Settings/BuiltinResourceManager.h"
#include "Runtime/Settings/ResourceManager.h"

namespace
{
// May return null. The cast is unchecked and relies on this context slot holding a
// ResourceManager.
const ResourceManager* FindResourceManager()
{
    return static_cast<const ResourceManager*>(GetManagerPtrFromContext(ManagerContext::kResourceManager));
}
} // namespace

std::vector<int> EngineCoreBindingServices::GetResourcesAtPath(const std::string& lowerPath) const
{
    const ResourceManager* manager = FindResourceManager();
    if (!manager)
        return CoreBindingServices::GetResourcesAtPath(lowerPath);
    std::vector<int> instanceIDs;
    // The path is used as given, so the caller must have lower-cased it. Several entries can
    // match, and each adds its ID.
    for (const ResourceManager::Entry& entry : manager->FindPath(lowerPath))
        instanceIDs.push_back(entry.second.GetInstanceID());
    return instanceIDs;
}

std::vector<ResourceEntry> EngineCoreBindingServices::GetAllResources() const
{
    const ResourceManager* manager = FindResourceManager();
    if (!manager)
        return CoreBindingServices::GetAllResources();
    std::vector<ResourceEntry> entries;
    for (const ResourceManager::Entry& entry : manager->GetAllEntries())
        entries.push_back({entry.first, entry.second.GetInstanceID()});
    return entries;
}

void EngineCoreBindingServices::PreloadResourceDependencies(int instanceID) const
{
    // A missing manager is passed over silently, which matches the base version.
    if (const ResourceManager* manager = FindResourceManager())
        manager->LoadDependencies(instanceID);
}

Object* EngineCoreBindingServices::GetBuiltinResource(int classID, const std::string& name) const
{
    const BuiltinResourceManager* manager = GetBuiltinResourceManagerIfExists();
    if (!manager)
        return CoreBindingServices::GetBuiltinResource(classID, name);
    return manager->GetResource(classID, name);
}

AsyncOperation* EngineCoreBindingServices::CreateUnloadUnusedAssetsOperation() const
{
    // The leading :: is essential: without it the name would find this method, which would call
    // itself without end.
    return ::CreateUnloadUnusedAssetsOperation();
}

void EngineCoreBindingServices::KeepObjectAcrossLevelLoads(Object& object) const
{
    RegisterDontDestroyOnLoad(object);
}

namespace
{
constexpr EngineCoreBindingServices kEngineServices{};
} // namespace

void InstallEngineCoreBindingServices() { SetCoreBindingServices(&kEngineServices); }
