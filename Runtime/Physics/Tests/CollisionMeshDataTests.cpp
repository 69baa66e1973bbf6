/*
 * Drives CollisionMeshData against a fake physics interface that does no cooking and just writes
 * down each call, so the tests can compare exact sequences of creating, cooking and releasing. The
 * fixture installs the fake through SetIPhysics, and the data under test reaches it through that
 * global. A mesh comes about in two ways: on demand from the GetShared calls, or as a stream
 * cooked in AwakeFromLoadThreaded that AwakeFromLoad later turns into a mesh. The tests check both
 * ways, how they mix, when the data turns stale, and what is given back at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Physics/CollisionMeshData.h"
#include "Runtime/Physics/Testing/NullPhysics.h"

namespace
{
// Records every call; hands out distinct fake handles.
class RecordingPhysics final : public NullPhysics
{
public:
    PhysicsMesh* CreateNxMeshFromStream(PhysicsMeshKind kind, CookedMeshStream* stream) const override
    {
        Record("FromStream", kind, stream);
        return Next<PhysicsMesh>();
    }
    void ReleaseNxTriangleMesh(PhysicsMesh* mesh) const override { Record("ReleaseTriangle", -1, mesh); }
    void ReleaseNxConvexMesh(PhysicsMesh* mesh) const override { Record("ReleaseConvex", -1, mesh); }
    PhysicsMesh* CreateNxMesh(Mesh* mesh, PhysicsMeshKind kind, const Matrix4x4f& transform, int scaleFlags) const override
    {
        Record("Create", kind, mesh);
        // Samples the diagonal and two other entries, and that is all lastTransformIdentity
        // vouches for.
        lastTransformIdentity = transform.m_Data[0] == 1 && transform.m_Data[5] == 1 && transform.m_Data[10] == 1 &&
                                transform.m_Data[15] == 1 && transform.m_Data[12] == 0 && transform.m_Data[1] == 0;
        lastBake = scaleFlags != 0;
        return Next<PhysicsMesh>();
    }
    CookedMeshStream* CookMeshToStream(Mesh* mesh, PhysicsMeshKind kind) const override
    {
        Record("Cook", kind, mesh);
        return Next<CookedMeshStream>();
    }
    Vector3f GetGravity() const override { return {0, -9.81f, 0}; }
    void DeleteMemoryStream(CookedMeshStream* stream) const override
    {
        if (stream != nullptr)
            Record("DeleteStream", -1, stream);
    }

    // Names calls as "Operation:kind:handle#". The interface is const; what
    // the fake records is its own.
    mutable std::vector<std::string> calls;
    // This flag and the next start at the opposite of what the shared-mesh test expects, so it
    // cannot pass without a Create call.
    mutable bool lastTransformIdentity = false;
    mutable bool lastBake = true;

    // Undoes Next: handle 101 is address 1616, and 1616 / 16 is 101 again. These addresses point
    // at nothing and must not be dereferenced.
    template<class T> static int Number(T* handle) { return int(reinterpret_cast<uintptr_t>(handle) / 16); }

private:
    template<class T> T* Next() const { return reinterpret_cast<T*>(uintptr_t(16 * ++m_Handles)); }
    template<class T> void Record(const char* what, int kind, T* handle) const
    {
        calls.push_back(std::string(what) + ":" + std::to_string(kind) + ":" + std::to_string(Number(handle)));
    }
    // Meshes and streams draw on the same counter. It starts at 100, so the first handle is 101
    // and none can be mistaken for kMesh, which is number 1.
    mutable int m_Handles = 100;
};

Mesh* const kMesh = reinterpret_cast<Mesh*>(uintptr_t(16)); // "handle" 1

class CollisionMesh : public ::testing::Test
{
protected:
    void SetUp() override { SetIPhysics(&physics); }
    // Only a pointer is installed, so it has to be taken out before the fixture and its physics
    // member go.
    void TearDown() override { SetIPhysics(nullptr); }
    RecordingPhysics physics;
};
} // namespace

TEST_F(CollisionMesh, SharedMeshesAreMadeOnceWithTheIdentityAndNoBake)
{
    CollisionMeshData data;
    PhysicsMesh* triangle = data.GetSharedTriangleMesh(kMesh);
    EXPECT_EQ(data.GetSharedTriangleMesh(kMesh), triangle);
    PhysicsMesh* convex = data.GetSharedConvexMesh(kMesh);
    EXPECT_NE(convex, triangle);
    EXPECT_EQ(physics.calls, (std::vector<std::string>{"Create:0:1", "Create:1:1"}));
    EXPECT_TRUE(physics.lastTransformIdentity);
    EXPECT_FALSE(physics.lastBake);

    physics.calls.clear();
    data.Cleanup();
    EXPECT_EQ(physics.calls, (std::vector<std::string>{"ReleaseTriangle:-1:101", "ReleaseConvex:-1:102"}));
    EXPECT_EQ(data.GetTriangle(), nullptr);
    EXPECT_EQ(data.GetConvex(), nullptr);
}

TEST_F(CollisionMesh, ChangesMakeTheDataStaleOnlyOnceAPhysicsMeshExists)
{
    CollisionMeshData data;
    data.VertexDataHasChanged();
    EXPECT_FALSE(data.IsStale());
    data.GetSharedConvexMesh(kMesh);
    data.VertexDataHasChanged();
    EXPECT_TRUE(data.IsStale());
    data.Cleanup();
    EXPECT_TRUE(data.IsStale()); // for the life of the mesh
}

TEST_F(CollisionMesh, ThreadedLoadCooksByUsageFlagsAndTheMainThreadTurnsStreamsIntoMeshes)
{
    struct Case
    {
        int usageFlags;
        std::vector<std::string> cooked;
        std::vector<std::string> woken;
    };
    const Case cases[] = {
        {0, {}, {}},
        {CollisionMeshData::kCookTriangleAtLoad, {"Cook:0:1"}, {"FromStream:0:101", "DeleteStream:-1:101"}},
        {CollisionMeshData::kCookConvexAtLoad, {"Cook:1:1"}, {"FromStream:1:101", "DeleteStream:-1:101"}},
        {6, {"Cook:0:1", "Cook:1:1"}, {"FromStream:0:101", "DeleteStream:-1:101", "FromStream:1:102", "DeleteStream:-1:102"}},
    };
    for (const Case& c : cases)
    {
        // A new fake for each row starts the numbers at 101 again. In the row for 6, which is 4
        // for triangle plus 2 for convex, the streams are 101 and 102.
        RecordingPhysics fresh;
        SetIPhysics(&fresh);
        CollisionMeshData data;
        data.AwakeFromLoadThreaded(kMesh, c.usageFlags);
        EXPECT_EQ(fresh.calls, c.cooked) << c.usageFlags;
        fresh.calls.clear();
        data.AwakeFromLoad(kDidLoadFromDisk | kDidLoadThreaded);
        EXPECT_EQ(fresh.calls, c.woken) << c.usageFlags;
        EXPECT_FALSE(data.IsStale());
        EXPECT_FALSE(data.HasCookedData());
        EXPECT_EQ(data.GetTriangle() != nullptr, (c.usageFlags & 4) != 0);
        EXPECT_EQ(data.GetConvex() != nullptr, (c.usageFlags & 2) != 0);
        // Has to come before the other fake is put back, so that the meshes go to the fake that
        // made them.
        data.Cleanup();
        SetIPhysics(&physics);
    }
}

TEST_F(CollisionMesh, CookedDataNeverWokenIsDeletedAsStreamsNotReleasedAsMeshes)
{
    {
        CollisionMeshData data;
        data.AwakeFromLoadThreaded(kMesh, 6);
        // Drops the Cook entries, so that the list below holds only what the destructor does.
        physics.calls.clear();
    } // destroyed before the main-thread wake-up
    EXPECT_EQ(physics.calls, (std::vector<std::string>{"DeleteStream:-1:101", "DeleteStream:-1:102"}));
}

TEST_F(CollisionMesh, WakeUpNotFromDiskWithPhysicsDataMarksStale)
{
    CollisionMeshData fromCode;
    fromCode.AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_FALSE(fromCode.IsStale()); // nothing to be stale

    CollisionMeshData data;
    data.GetSharedTriangleMesh(kMesh);
    data.AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_FALSE(data.IsStale());
    data.AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    EXPECT_TRUE(data.IsStale());
}

TEST_F(CollisionMesh, CookedMeshReplacesOneMadeOnDemandMeanwhile)
{
    CollisionMeshData data;
    data.AwakeFromLoadThreaded(kMesh, CollisionMeshData::kCookTriangleAtLoad); // stream 101
    PhysicsMesh* early = data.GetSharedTriangleMesh(kMesh);                    // mesh 102
    physics.calls.clear();
    data.AwakeFromLoad(kDidLoadFromDisk | kDidLoadThreaded);
    // The new mesh, 103, is made before 102 is released, and the stream goes last because the new
    // mesh is made from it.
    EXPECT_EQ(physics.calls,
              (std::vector<std::string>{"FromStream:0:101", "ReleaseTriangle:-1:102", "DeleteStream:-1:101"}));
    EXPECT_NE(data.GetTriangle(), early);
}

TEST(CollisionMeshWithoutPhysics, MakesNothingAndNeverCrashes)
{
    SetIPhysics(nullptr);
    CollisionMeshData data;
    EXPECT_EQ(data.GetSharedTriangleMesh(kMesh), nullptr);
    data.AwakeFromLoadThreaded(kMesh, 6);
    data.AwakeFromLoad(3);
    // No mesh could be made, so this change has nothing to turn stale.
    data.VertexDataHasChanged();
    EXPECT_FALSE(data.IsStale());
}
