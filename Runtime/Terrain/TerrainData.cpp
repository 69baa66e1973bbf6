/*
 * Runs the life of a terrain asset: it checks and prepares the loaded databases, then tells the
 * registered game objects about changes. Loading may first pass through AwakeFromLoadThreaded,
 * which does the costly pixel work, and AwakeFromLoad then finishes by uploading that result or by
 * computing it on the spot. Users are kept as instance IDs, so a destroyed game object is skipped
 * rather than reached through a stale pointer.
 */
#include "Runtime/Terrain/TerrainData.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/MessageData.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Terrain/TerrainChangedFlags.h"

#include <vector>

// The detail database is handed the tree database, so m_TreeDatabase must stay declared before
// m_DetailDatabase: members are built in declaration order.
TerrainData::TerrainData(MemoryLabel label, ObjectCreationMode mode)
    : NamedObject(label, mode), m_SplatDatabase(*this), m_TreeDatabase(*this), m_DetailDatabase(*this, m_TreeDatabase),
      m_Heightmap(this)
{
}

TerrainData::~TerrainData() { NotifyUsers(kTerrainChangedWillBeDestroyed); }

void TerrainData::RegisterClass() { RegisterObjectClass<TerrainData>("TerrainData", false); }

void TerrainData::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void TerrainData::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void TerrainData::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void TerrainData::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

void TerrainData::CheckHeightmapLayout()
{
    // An empty result means that the layout is sound.
    const std::string problem = m_Heightmap.CheckLayout();
    if (problem.empty())
        return;
    ErrorString("Terrain data " + std::string(GetName()) + " has a broken heightmap (" + problem +
                    "); the terrain stays empty",
                GetInstanceID());
    m_Heightmap.Clear();
}

void TerrainData::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Comes before everything that reads heights, such as the physics rebuild below.
    CheckHeightmapLayout();
    m_DetailDatabase.CheckPatches(GetName());
    m_SplatDatabase.AwakeFromLoad(mode);
    m_DetailDatabase.MarkPrototypesDirty();
    if (mode & kDidLoadThreaded)
    {
        m_DetailDatabase.UpdatePrototypesIfDirty();
        m_TreeDatabase.RefreshPrototypes();
        // Users drop their renderers before the physics field is rebuilt.
        NotifyUsers(kTerrainChangedFlushEverythingImmediately);
        m_Heightmap.RebuildPhysics();
        // The basemap pixels were already computed by AwakeFromLoadThreaded, so they are only
        // uploaded here; the other path recalculates them if dirty.
        m_SplatDatabase.UploadBasemap();
        return;
    }
    m_TreeDatabase.RefreshPrototypes();
    NotifyUsers(kTerrainChangedFlushEverythingImmediately);
    m_Heightmap.RebuildPhysics();
    m_SplatDatabase.RecalculateBasemapIfDirty();
}

void TerrainData::AwakeFromLoadThreaded()
{
    Super::AwakeFromLoadThreaded();
    m_SplatDatabase.RecalculateBasemap(false);
    m_DetailDatabase.MarkPrototypesDirty();
    m_DetailDatabase.PackPreloadedAtlas();
}

void TerrainData::AddUser(const Ruvov::GameObject* gameObject)
{
    // A null game object is stored as ID 0. The set merges repeated registrations, so a single
    // RemoveUser undoes any number of AddUser calls.
    m_Users.insert(gameObject != nullptr ? gameObject->GetInstanceID() : 0);
}

int TerrainData::RemoveUser(const Ruvov::GameObject* gameObject)
{
    // Gives 1 when the user was registered and 0 when it was not.
    return int(m_Users.erase(gameObject != nullptr ? gameObject->GetInstanceID() : 0));
}

bool TerrainData::HasUser(const Ruvov::GameObject* gameObject) const
{
    return m_Users.count(gameObject != nullptr ? gameObject->GetInstanceID() : 0) != 0;
}

void TerrainData::NotifyUsers(int flags)
{
    // Handlers may register or unregister users while this runs.
    const std::vector<int> users(m_Users.begin(), m_Users.end());
    // Walks the copy: a user added by a handler misses this round, and one removed by a handler
    // still gets the message if its object exists.
    for (int id : users)
    {
        Ruvov::GameObject* gameObject = PPtr<Ruvov::GameObject>(id);
        if (gameObject == nullptr)
            continue;
        MessageData data = MessageData::Int(flags);
        gameObject->SendMessageAny(kOnTerrainChanged, data);
    }
}
