#pragma once
// The engine's own resources (shaders, fonts, meshes, textures, the GUI
// skin, scripts) by name and class: each row knows its local identifier in
// the built-in resource file and the instance ID the persistent manager
// gave it; the object is loaded on first request. One per process, made
// and freed by the runtime initialize-and-cleanup table, filled once at
// engine start; lookups take no lock.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Object;

class BuiltinResourceManager
{
public:
    static constexpr const char* kResourcePath = "Library/ruvov default resources";

    struct Resource
    {
        const char* name;  // a constant string of the table
        int classID;       // -1 for a class this build lacks
        std::int32_t localIdentifier;
        int instanceID;
    };

    // Appends one row; the rows are searchable only after InitializeResources sorts them.
    void RegisterResource(std::int32_t localIdentifier, const char* name, const char* className);
    // Registers the engine's table in its order, then sorts by name and class ID.
    void InitializeResources();

    // The object of exactly this name and class ID, loaded if needed; null
    // for an unknown pair, and null with an error when it cannot be loaded
    // or is of another class.
    Object* GetResource(int classID, std::string_view name) const;

    const std::vector<Resource>& GetResources() const { return m_Resources; }
    const std::string& GetResourcePath() const { return m_ResourcePath; }

private:
    std::vector<Resource> m_Resources;
    std::string m_ResourcePath = kResourcePath;
};

// The process's manager; only between the start and cleanup callbacks.
BuiltinResourceManager& GetBuiltinResourceManager();
// Null before CreateBuiltinResourceManagers and after their destruction.
BuiltinResourceManager* GetBuiltinResourceManagerIfExists();
void CreateBuiltinResourceManagers();
void DestroyBuiltinResourceManagers();
