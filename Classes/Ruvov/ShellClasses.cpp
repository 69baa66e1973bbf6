#include "Classes/Ruvov/ShellClasses.h"

#include "Classes/Ruvov/RuvovProcess.h"

#include <algorithm>

namespace
{
ShellClassRegistry& Registry() { return GetRuvovProcess().shellClasses; }

const ShellClass* FindLocked(const ShellClassRegistry& registry, const std::string& name)
{
    auto found = registry.classes.find(name);
    return found == registry.classes.end() ? nullptr : &found->second;
}
} // namespace

void RegisterShellClass(const ShellClass& shellClass)
{
    ShellClassRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    registry.classes[shellClass.name] = shellClass;
}

const ShellClass* FindShellClass(const std::string& name)
{
    ShellClassRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    return FindLocked(registry, name);
}

bool IsShellSubclass(const std::string& name, const std::string& ancestor)
{
    ShellClassRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    // Bounded walk: a cycle of superclass names cannot loop forever.
    const ShellClass* current = FindLocked(registry, name);
    for (size_t steps = 0; current && steps <= registry.classes.size(); ++steps)
    {
        if (current->name == ancestor)
            return true;
        current = current->superclass.empty() ? nullptr : FindLocked(registry, current->superclass);
    }
    return false;
}

bool ShellClassConformsTo(const std::string& name, const std::string& protocol)
{
    ShellClassRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    const ShellClass* current = FindLocked(registry, name);
    for (size_t steps = 0; current && steps <= registry.classes.size(); ++steps)
    {
        const auto& protocols = current->protocols;
        if (std::find(protocols.begin(), protocols.end(), protocol) != protocols.end())
            return true;
        current = current->superclass.empty() ? nullptr : FindLocked(registry, current->superclass);
    }
    return false;
}
