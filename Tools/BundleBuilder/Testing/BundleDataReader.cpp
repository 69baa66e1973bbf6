/*
 * Points the process-wide base directory and persistent manager at a data folder, and undoes both
 * on destruction. LoadFile is static and works on that global manager, so it needs a living
 * reader.
 */
#include "Tools/BundleBuilder/Testing/BundleDataReader.h"

#include "Runtime/Base/File.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/PersistentManager/PathNamePersistentManager.h"
#include "Runtime/SerializedFile/SerializedFile.h"

BundleDataReader::BundleDataReader(const std::string& dataFolder)
{
    SetBaseDirectory(dataFolder);
    InitPathNamePersistentManager();
}

BundleDataReader::~BundleDataReader()
{
    // Cleared before the persistent manager closes, so that no context slot still points to a
    // manager loaded from this folder.
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
        SetManagerPtrInContext(slot, nullptr);
    CleanupPersistentManager();
    SetBaseDirectory(std::string());
}

std::vector<Object*> BundleDataReader::LoadFile(const std::string& path)
{
    PersistentManager& persistent = *GetPersistentManager();
    std::vector<std::int32_t> locals;
    // The lock covers only the lookup and the copying of the ids. The objects are fetched after it
    // is released, when each PPtr converts to a pointer.
    persistent.Lock();
    if (SerializedFile* file = persistent.GetSerializedFile(path))
        file->GetAllFileIDs(locals);
    persistent.Unlock();
    std::vector<Object*> objects;
    for (std::int32_t local : locals)
        objects.push_back(PPtr<Object>(persistent.GetInstanceIDFromPathAndFileID(path, local)));
    return objects;
}
