/*
 * Tests what scripts, physics and the graphics device see of a mesh: the script accessors, the
 * cached collision meshes, the stored colour order and the dynamic vertex buffer. Physics is
 * replaced by a counting fake, installed through SetIPhysics, and buffer uploads are read from the
 * recording device's log.
 */
#include "Runtime/Interfaces/ModuleInterfaces.h"
#include "Runtime/Meshes/MeshScriptOperations.h"
#include "Runtime/Meshes/Tests/MeshTestSupport.h"
#include "Runtime/Physics/Testing/NullPhysics.h"

namespace
{
// Physics meshes as counted tokens.
class CountingPhysics final : public NullPhysics
{
public:
    void ReleaseNxTriangleMesh(PhysicsMesh*) const override { ++released; }
    void ReleaseNxConvexMesh(PhysicsMesh*) const override { ++released; }
    PhysicsMesh* CreateNxMesh(Mesh*, PhysicsMeshKind kind, const Matrix4x4f&, int) const override
    {
        ++created;
        // The addresses serve as distinct non-null handles, one for each kind, and are not to be
        // read as physics meshes. The kind is used as an index, so it must be 0 or 1.
        return reinterpret_cast<PhysicsMesh*>(&tokens[kind]);
    }
    Vector3f GetGravity() const override { return {0, -9.81f, 0}; }

    // Counted through the const interface: the counts are the fake's own.
    mutable int created = 0;
    mutable int released = 0;
    mutable char tokens[2] = {};
};
} // namespace

TEST_F(MeshTest, ScriptTrianglesSetterMakesOneSubMesh)
{
    Mesh* mesh = CreateMeshForScript();
    // Not made by NewMesh, so it has to be added by hand for TearDown to destroy it.
    meshes.push_back(mesh);
    const Vector3f positions[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh->SetVertices(positions, 3);
    mesh->SetSubMeshCount(3, false);
    const uint32_t triangles[] = {0, 1, 2};
    SetMeshTrianglesForScript(*mesh, triangles, 3);
    EXPECT_EQ(mesh->GetSubMeshCount(), 1);
    EXPECT_EQ(GetMeshTrianglesForScript(*mesh), (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_EQ(GetMeshVerticesForScript(*mesh)[1], Vector3f(1, 0, 0));
    EXPECT_TRUE(GetMeshColors32ForScript(*mesh).empty());
}

TEST_F(MeshTest, CollisionMeshesAreMadeOnceOnDemandAndGoStaleWithPositions)
{
    CountingPhysics physics;
    SetIPhysics(&physics);
    Mesh* mesh = NewQuad();
    PhysicsMesh* triangle = mesh->GetCollisionTriangleMesh();
    EXPECT_NE(triangle, nullptr);
    EXPECT_EQ(mesh->GetCollisionTriangleMesh(), triangle);
    EXPECT_NE(mesh->GetCollisionConvexMesh(), triangle);
    EXPECT_EQ(physics.created, 2);
    const std::vector<Vector2f> uv(4);
    mesh->SetUv(0, uv.data(), 4);
    // Texture coordinates don't affect the collision shape, so the cached meshes stay valid; new
    // positions make them stale.
    EXPECT_FALSE(mesh->m_CollisionMesh.IsStale());
    const Vector3f positions[] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    mesh->SetVertices(positions, 4);
    EXPECT_TRUE(mesh->m_CollisionMesh.IsStale());
    // Called here, while the fake is still installed, so that both releases are counted. The
    // fixture's own cleanup comes after physics has gone out of scope.
    mesh->MainThreadCleanup();
    EXPECT_EQ(physics.released, 2);
    SetIPhysics(nullptr);
}

TEST_F(MeshTest, ColourOrderFollowsTheDeviceAndStoredBytesStayRGBA)
{
    // Must be set before the colours, which are converted as they are stored. The fixture's
    // services scope restores the capabilities.
    GetGraphicsCaps().usesDeviceVertexColorOrder = true;
    Mesh* mesh = NewQuad();
    const std::vector<ColorRGBA32> colors(4, ColorRGBA32{1, 2, 3, 4});
    mesh->SetColors32(colors.data(), 4);
    EXPECT_TRUE(mesh->m_VertexColorsInDeviceOrder);
    const Bytes written = WriteObject(*mesh);
    EXPECT_TRUE(mesh->m_VertexColorsInDeviceOrder); // restored after the write
    Mesh* read = NewEmptyMesh();
    ReadObject(*read, written);
    EXPECT_FALSE(read->m_VertexColorsInDeviceOrder);
    read->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_TRUE(read->m_VertexColorsInDeviceOrder);
    EXPECT_EQ(GetMeshColors32ForScript(*read)[2], (ColorRGBA32{1, 2, 3, 4}));
}

TEST_F(MeshTest, DynamicMeshReuploadsALostVertexBufferInDynamicMode)
{
    Mesh* mesh = NewQuad();
    mesh->MarkDynamic();
    VBO* vbo = mesh->GetSharedVBO(kVertexMask);
    ASSERT_NE(vbo, nullptr);
    EXPECT_EQ(vbo->GetVertexStreamMode(0), 2);
    EXPECT_TRUE(vbo->IsIndexBufferDynamic());
    vbo->MarkDeviceBuffersLost();
    // Cleared so that the count covers the upload after the loss and not the first one.
    device.log.Clear();
    mesh->GetSharedVBO(kVertexMask);
    EXPECT_EQ(device.log.Count("VBO::UploadVertexData 4"), 1u);
}
