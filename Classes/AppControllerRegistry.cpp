/*
 * Keeps one map from class name to factory function, which registration calls fill and creation by
 * name reads.
 */
#include "Classes/AppControllerRegistry.h"

#include "Classes/RuvovAppController.h"

#include <map>
#include <string>

const char* AppControllerClassName = "RuvovAppController";

namespace
{
std::map<std::string, AppControllerFactory>& Registry()
{
    // Built on first use, so a registration made while other static objects are still being
    // initialised finds a live map.
    static std::map<std::string, AppControllerFactory> registry;
    return registry;
}
} // namespace

void RegisterAppControllerClass(const char* name, AppControllerFactory factory)
{
    Registry()[name] = factory;
}

std::unique_ptr<RuvovAppController> CreateAppController(const char* name)
{
    // A null name goes straight to the end iterator, since a std::string key cannot be built from
    // null.
    auto found = name ? Registry().find(name) : Registry().end();
    return found == Registry().end() ? nullptr : found->second();
}

void RegisterShellAppControllerClasses()
{
    RegisterAppControllerClass("RuvovAppController", [] { return std::make_unique<RuvovAppController>(); });
}
