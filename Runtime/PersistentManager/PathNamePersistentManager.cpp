/*
 * Maps file paths to dense indices and back, and builds and destroys the one manager instance.
 * Lookups use a lower-cased key, while a second table, ordered by index, keeps the first spelling.
 * A new path also adds a file slot in the base class under the same mutex, so one index is valid
 * in both.
 */
#include "Runtime/PersistentManager/PathNamePersistentManager.h"

#include "Runtime/Core/Memory/MemoryFunctions.h"

#include <new>

namespace
{
// Bytes outside A to Z pass unchanged: 'Q' becomes 'q', but accented letters still differ by case.
std::string ToLower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}
} // namespace

PathNamePersistentManager::PathNamePersistentManager() : PersistentManager(kCacheBlockCount) {}

PathNamePersistentManager::~PathNamePersistentManager() = default;

int PathNamePersistentManager::InsertPathName(const EngineString& path, bool create)
{
    return InsertPathName(std::string(path.c_str(), path.size()), create);
}

int PathNamePersistentManager::InsertPathName(const std::string& path, bool create)
{
    MutexLock lock(GetMutex());
    std::string key = ToLower(path);
    auto found = m_PathToIndex.find(key);
    if (found != m_PathToIndex.end())
        return found->second;
    if (!create)
        return -1;
    // The next index equals the number of paths so far: "Data/A" gets 0, and a later "data/a"
    // finds 0 again.
    const int index = int(m_Paths.size());
    m_PathToIndex.emplace(std::move(key), index);
    m_Paths.push_back(path);
    AddFileSlot();
    return index;
}

std::string PathNamePersistentManager::PathIndexToPathName(int fileIndex)
{
    MutexLock lock(GetMutex());
    if (fileIndex < 0 || std::size_t(fileIndex) >= m_Paths.size())
        return std::string();
    return m_Paths[fileIndex];
}

EngineString PathNamePersistentManager::PathIndexToEngineString(int fileIndex)
{
    const std::string path = PathIndexToPathName(fileIndex);
    return EngineString(path.c_str(), path.size());
}

void InitPathNamePersistentManager()
{
    if (GetPersistentManager() != nullptr)
        return;
    void* memory = MallocInternal(sizeof(PathNamePersistentManager), kDefaultMemoryAlignment, kMemManager, 0, __FILE__, __LINE__);
    if (memory == nullptr)
        return; // the memory manager has reported it
    SetPersistentManager(::new (memory) PathNamePersistentManager());
}

void CleanupPersistentManager()
{
    PersistentManager* manager = GetPersistentManager();
    if (manager == nullptr)
        return;
    // Cleared first, so code run by the destructor finds no manager through GetPersistentManager.
    SetPersistentManager(nullptr);
    manager->~PersistentManager();
    FreeInternal(manager, kMemManager);
}
