#include "Runtime/Terrain/TreeDatabase.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Terrain/TerrainChangedFlags.h"
#include "Runtime/Terrain/TerrainData.h"

#include <algorithm>
#include <set>
#include <string>

void TreeDatabase::RefreshPrototypes() { m_Owner.NotifyUsers(kTerrainChangedFlushEverythingImmediately); }

void TreeDatabase::ValidateTrees()
{
    const int count = int(m_TreePrototypes.size());
    std::set<int> removed;
    std::erase_if(m_Instances, [&](TreeInstance& tree) {
        tree.position.x = std::clamp(tree.position.x, 0.0f, 1.0f);
        tree.position.y = std::clamp(tree.position.y, 0.0f, 1.0f);
        tree.position.z = std::clamp(tree.position.z, 0.0f, 1.0f);
        if (tree.index >= 0 && tree.index < count)
            return false;
        removed.insert(tree.index);
        return true;
    });
    for (int index : removed)
        ErrorString("Tree removed: invalid prototype index " + std::to_string(index));
}
