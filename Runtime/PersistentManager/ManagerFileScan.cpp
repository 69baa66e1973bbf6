/*
 * Lists a file's global managers as pairs of class and instance ID, sorted so that Find can bisect
 * them and load a manager only when it is asked for.
 */
#include "Runtime/PersistentManager/ManagerFileScan.h"

#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/PersistentManager/PersistentManager.h"
#include "Runtime/SerializedFile/SerializedFile.h"

#include <algorithm>

ManagerFileScan::ManagerFileScan(const std::string& path)
{
    PersistentManager* manager = GetPersistentManager();
    // Without a persistent manager the list stays empty, and every Find returns null.
    if (manager == nullptr)
        return;
    MutexLock lock(manager->GetMutex());
    if (SerializedFile* file = manager->GetSerializedFile(path))
        for (const SerializedObjectEntry& entry : file->GetObjects())
            if (IsDerivedFromClassID(entry.classID, GlobalGameManager::kClassID))
                m_Managers.emplace_back(entry.classID, manager->GetInstanceIDFromPathAndFileID(path, entry.localIdentifier));
    std::sort(m_Managers.begin(), m_Managers.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

Object* ManagerFileScan::Find(int classID) const
{
    auto it = std::lower_bound(m_Managers.begin(), m_Managers.end(), classID,
                               [](const std::pair<int, int>& entry, int id) { return entry.first < id; });
    // lower_bound gives the first class ID not below the wanted one, so equality must be checked;
    // a derived class does not match.
    if (it == m_Managers.end() || it->first != classID)
        return nullptr;
    return PPtr<Object>(it->second);
}
