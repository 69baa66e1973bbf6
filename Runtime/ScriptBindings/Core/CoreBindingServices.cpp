/*
 * Supplies the answers given while no engine services are installed, and the access point through
 * which callers reach the current ones. The getter reads the pointer from the engine hooks on
 * every call and falls back to a constant default, so it returns a usable reference before
 * installation and after a reset to null. The fallbacks are the base class's own methods, so an
 * implementation can call them too.
 */
#include "Runtime/ScriptBindings/Core/CoreBindingServices.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Interfaces/EngineHooks.h"

namespace
{
void NotAvailable(const char* what)
{
    ErrorString(std::string(what) + " is not available: no engine service is installed for it");
}

// The base's answers: each call logs that no service is installed.
class UnavailableServices final : public CoreBindingServices
{
};

constexpr UnavailableServices kDefault{};
} // namespace

std::vector<int> CoreBindingServices::GetResourcesAtPath(const std::string&) const
{
    NotAvailable("The resource table");
    return {};
}

std::vector<ResourceEntry> CoreBindingServices::GetAllResources() const
{
    NotAvailable("The resource table");
    return {};
}

// The one fallback that logs nothing; it loads nothing and has no result to hand back.
void CoreBindingServices::PreloadResourceDependencies(int) const {}

Object* CoreBindingServices::GetBuiltinResource(int, const std::string&) const
{
    NotAvailable("Built-in resources");
    return nullptr;
}

AsyncOperation* CoreBindingServices::CreateUnloadUnusedAssetsOperation() const
{
    NotAvailable("Unloading unused assets");
    return nullptr;
}

void CoreBindingServices::KeepObjectAcrossLevelLoads(Object&) const { NotAvailable("Keeping objects across level loads"); }

void SetCoreBindingServices(const CoreBindingServices* services) { GetEngineHooks().coreBindingServices = services; }

const CoreBindingServices& GetCoreBindingServices()
{
    const CoreBindingServices* services = GetEngineHooks().coreBindingServices;
    return services ? *services : kDefault;
}
