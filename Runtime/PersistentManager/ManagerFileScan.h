#pragma once
// The global managers a data file holds, by class ID, found without loading
// them: the scan runs under the persistent manager's lock, resolving after.
#include <string>
#include <utility>
#include <vector>

class Object;

class ManagerFileScan
{
public:
    explicit ManagerFileScan(const std::string& path);

    // The manager of exactly that class, loaded now if needed; null when the
    // file holds none or it cannot be loaded.
    Object* Find(int classID) const;

private:
    std::vector<std::pair<int, int>> m_Managers; // (class ID, instance ID), by class ID
};
