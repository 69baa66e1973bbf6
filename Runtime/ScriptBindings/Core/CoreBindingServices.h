#pragma once
// What the core natives need from engine parts that live elsewhere: the
// resource table and built-in resources, the unloading of unused assets, and
// the set of objects kept across level loads. The owner of those parts
// installs an implementation at start-up; until then each call logs that the
// service is not available and answers nothing.
#include <string>
#include <vector>

class Object;
class AsyncOperation;

struct ResourceEntry
{
    std::string path;  // lower case, "/" between folders
    int instanceID = 0;
};

class CoreBindingServices
{
public:
    // Instance IDs of the entries with exactly this (lower-case) path, in table order.
    virtual std::vector<int> GetResourcesAtPath(const std::string& lowerPath) const;
    // Every entry, in path order.
    virtual std::vector<ResourceEntry> GetAllResources() const;
    // Loads the entry's dependencies, recursively, each once.
    virtual void PreloadResourceDependencies(int instanceID) const;
    // The built-in resource of that engine class and name, or null.
    virtual Object* GetBuiltinResource(int classID, const std::string& name) const;
    // A new operation holding one reference for its caller, or null.
    virtual AsyncOperation* CreateUnloadUnusedAssetsOperation() const;
    virtual void KeepObjectAcrossLevelLoads(Object& object) const;

protected:
    // Installed by pointer and never deleted through this type, so
    // implementations without data can be constants.
    ~CoreBindingServices() = default;
};

// An entry of the engine hooks, emptied when the engine stops; null restores
// the default.
void SetCoreBindingServices(const CoreBindingServices* services);
const CoreBindingServices& GetCoreBindingServices();
