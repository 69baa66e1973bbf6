#pragma once
// The core natives' engine services over the resource index, the built-in
// resources, the preload manager and level loading. Start-up installs it with
// InstallEngineCoreBindingServices; while a manager is missing, its calls
// answer as the default services do (logged, nothing returned).
#include "Runtime/ScriptBindings/Core/CoreBindingServices.h"

class EngineCoreBindingServices : public CoreBindingServices
{
public:
    std::vector<int> GetResourcesAtPath(const std::string& lowerPath) const override;
    std::vector<ResourceEntry> GetAllResources() const override;
    void PreloadResourceDependencies(int instanceID) const override;
    Object* GetBuiltinResource(int classID, const std::string& name) const override;
    AsyncOperation* CreateUnloadUnusedAssetsOperation() const override;
    void KeepObjectAcrossLevelLoads(Object& object) const override;
};

void InstallEngineCoreBindingServices();
