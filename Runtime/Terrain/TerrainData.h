#pragma once
// The terrain asset: heights, texture layers, details and trees in four
// member databases, serialized together as one object. Game objects that
// show it register as users and hear of every change as "OnTerrainChanged".
#include "Runtime/Core/Objects/NamedObject.h"
#include "Runtime/Terrain/DetailDatabase.h"
#include "Runtime/Terrain/Heightmap.h"
#include "Runtime/Terrain/SplatDatabase.h"
#include "Runtime/Terrain/TreeDatabase.h"

#include <set>

namespace Ruvov
{
class GameObject;
}

class TerrainData : public NamedObject
{
public:
    using Super = NamedObject;
    static constexpr int kClassID = 156;

    TerrainData(MemoryLabel label, ObjectCreationMode mode);
    // Users hear "WillBeDestroyed" while every database is still whole.
    ~TerrainData() override;
    int GetClassIDVirtual() const override { return kClassID; }
    static const char* GetTypeString() { return "TerrainData"; }
    static void RegisterClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // Loading thread: pixels only; nothing registered, uploaded or sent.
    void AwakeFromLoadThreaded() override;
    void CheckConsistency() override { m_TreeDatabase.ValidateTrees(); }

    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    SplatDatabase& GetSplatDatabase() { return m_SplatDatabase; }
    TreeDatabase& GetTreeDatabase() { return m_TreeDatabase; }
    DetailDatabase& GetDetailDatabase() { return m_DetailDatabase; }
    Heightmap& GetHeightmap() { return m_Heightmap; }
    const Heightmap& GetHeightmap() const { return m_Heightmap; }

    // Users by game-object instance ID (0 for none), in ascending order.
    void AddUser(const Ruvov::GameObject* gameObject);
    int RemoveUser(const Ruvov::GameObject* gameObject);
    bool HasUser(const Ruvov::GameObject* gameObject) const;
    const std::set<int>& GetUsers() const { return m_Users; }
    // Sends "OnTerrainChanged" with the flags to every user that still
    // exists; the others are skipped and stay registered.
    void NotifyUsers(int flags);

private:
    // A stored heightmap whose sizes and tables disagree would be read out
    // of bounds: it is logged and emptied.
    void CheckHeightmapLayout();

    SplatDatabase m_SplatDatabase;
    TreeDatabase m_TreeDatabase;
    DetailDatabase m_DetailDatabase;
    Heightmap m_Heightmap;
    std::set<int> m_Users;
};

template<class TransferFunction> void TerrainData::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_SplatDatabase, "m_SplatDatabase", 1);
    transfer.Transfer(m_DetailDatabase, "m_DetailDatabase", 1);
    transfer.Transfer(m_Heightmap, "m_Heightmap", 1);
}
