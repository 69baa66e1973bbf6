/*
 * Keeps a lazily created map from class and current field name to the set of old names. Startup
 * and cleanup callbacks create and destroy it, and registering a name creates it when absent.
 */
#include "Runtime/Core/Serialize/FieldRenames.h"

#include "Runtime/Base/Mutex.h"
#include "Runtime/Base/RuntimeInitializeAndCleanup.h"
#include "Runtime/Core/Memory/StlAllocator.h"

#include <cstring>
#include <map>
#include <memory>
#include <utility>

bool CStringLess::operator()(const char* a, const char* b) const
{
    return std::strcmp(a, b) < 0;
}

namespace
{
// Class name first, then field name, both byte-wise.
struct RenameKeyLess
{
    // Compares text, not addresses, so equal names held in different string constants find the
    // same entry.
    bool operator()(const std::pair<const char*, const char*>& a, const std::pair<const char*, const char*>& b) const
    {
        int byClass = std::strcmp(a.first, b.first);
        return byClass != 0 ? byClass < 0 : std::strcmp(a.second, b.second) < 0;
    }
};

using RenameKey = std::pair<const char*, const char*>;
using RenameMap = std::map<RenameKey, FieldRenameSet, RenameKeyLess,
                           StlAllocator<std::pair<const RenameKey, FieldRenameSet>, kMemSerialization>>;

// Registrations may come from loading threads (script classes' old field
// names), so they take the mutex; reads take none.
struct RenameRegistry
{
    Mutex mutex;
    RenameMap renames;
};

std::unique_ptr<RenameRegistry> gRenames;

void CreateRenames()
{
    // The test keeps names registered before the startup callback runs.
    if (!gRenames)
        gRenames = std::make_unique<RenameRegistry>();
}

void DestroyRenames()
{
    // Lookups after this answer null until a new registration creates the registry again.
    gRenames.reset();
}

RegisterRuntimeInitializeAndCleanup sRegisterRenames(&CreateRenames, &DestroyRenames, kRuntimeOrderFieldRenames);

// A registration before engine start creates the registry itself.
RenameRegistry& Registry()
{
    CreateRenames();
    return *gRenames;
}
} // namespace

void RegisterFieldRename(const char* className, const char* oldFieldName, const char* newFieldName)
{
    RenameRegistry& registry = Registry();
    MutexLock lock(registry.mutex);
    // Creates the set on first use; an old name registered twice is kept once. Only the pointers
    // are stored, not the text.
    registry.renames[{className, newFieldName}].insert(oldFieldName);
}

const FieldRenameSet* FindOldFieldNames(const char* className, const char* newFieldName)
{
    if (!gRenames)
        return nullptr;
    const RenameMap& renames = gRenames->renames;
    auto found = renames.find({className, newFieldName});
    // Map nodes don't move, so the answered set keeps its address while other fields are
    // registered.
    return found == renames.end() ? nullptr : &found->second;
}
