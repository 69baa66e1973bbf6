#include "Classes/Ruvov/ShellClasses.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace
{
std::mutex gMutex;
std::map<std::string, ShellClass>& Classes()
{
    static std::map<std::string, ShellClass> classes;
    return classes;
}

const ShellClass* FindLocked(const std::string& name)
{
    auto found = Classes().find(name);
    return found == Classes().end() ? nullptr : &found->second;
}
} // namespace

void RegisterShellClass(const ShellClass& shellClass)
{
    std::lock_guard<std::mutex> lock(gMutex);
    Classes()[shellClass.name] = shellClass;
}

const ShellClass* FindShellClass(const std::string& name)
{
    std::lock_guard<std::mutex> lock(gMutex);
    return FindLocked(name);
}

bool IsShellSubclass(const std::string& name, const std::string& ancestor)
{
    std::lock_guard<std::mutex> lock(gMutex);
    // Bounded walk: a cycle of superclass names cannot loop forever.
    const ShellClass* current = FindLocked(name);
    for (size_t steps = 0; current && steps <= Classes().size(); ++steps)
    {
        if (current->name == ancestor)
            return true;
        current = current->superclass.empty() ? nullptr : FindLocked(current->superclass);
    }
    return false;
}

bool ShellClassConformsTo(const std::string& name, const std::string& protocol)
{
    std::lock_guard<std::mutex> lock(gMutex);
    const ShellClass* current = FindLocked(name);
    for (size_t steps = 0; current && steps <= Classes().size(); ++steps)
    {
        const auto& protocols = current->protocols;
        if (std::find(protocols.begin(), protocols.end(), protocol) != protocols.end())
            return true;
        current = current->superclass.empty() ? nullptr : FindLocked(current->superclass);
    }
    return false;
}
