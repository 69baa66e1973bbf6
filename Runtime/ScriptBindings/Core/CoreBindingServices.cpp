#include "Runtime/ScriptBindings/Core/CoreBindingServices.h"
#include "Runtime/Base/Log.h"

namespace
{
void NotAvailable(const char* what)
{
    ErrorString(std::string(what) + " is not available: no engine service is installed for it");
}

CoreBindingServices s_Default;
CoreBindingServices* s_Services = &s_Default;
} // namespace

std::vector<int> CoreBindingServices::GetResourcesAtPath(const std::string&)
{
    NotAvailable("The resource table");
    return {};
}

std::vector<ResourceEntry> CoreBindingServices::GetAllResources()
{
    NotAvailable("The resource table");
    return {};
}

void CoreBindingServices::PreloadResourceDependencies(int) {}

Object* CoreBindingServices::GetBuiltinResource(int, const std::string&)
{
    NotAvailable("Built-in resources");
    return nullptr;
}

AsyncOperation* CoreBindingServices::CreateUnloadUnusedAssetsOperation()
{
    NotAvailable("Unloading unused assets");
    return nullptr;
}

void CoreBindingServices::KeepObjectAcrossLevelLoads(Object&) { NotAvailable("Keeping objects across level loads"); }

void SetCoreBindingServices(CoreBindingServices* services) { s_Services = services ? services : &s_Default; }
CoreBindingServices& GetCoreBindingServices() { return *s_Services; }
