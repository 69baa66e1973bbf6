/*
 * Checks the bounds, sub-mesh bounds and normals that a mesh derives from its vertices and
 * indices, and the messages it sends when they change. The geometry tests build a few vertices by
 * hand and compare against values that can be worked out on paper. The message tests link object
 * users and intermediate users to a mesh, run an operation and compare the recorded names in
 * order. Some tests write mesh members directly, which recalculates nothing, so they call the
 * matching recalculation themselves. Users made here belong to the test, which destroys them at
 * its end.
 */
#include "Runtime/Meshes/Tests/MeshTestSupport.h"
#include "Runtime/Meshes/Tests/MeshTestUser.h"

namespace
{
// The new user hears the mesh's messages through its linked node. The caller owns it and must pass
// it to DestroySingleObject.
MeshTestUser* NewBoundsUser(Mesh& mesh)
{
    auto* user = static_cast<MeshTestUser*>(Object::Produce(MeshTestUser::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    mesh.GetObjectUsers().AddUser(user->node);
    return user;
}

// Writes what an intermediate renderer hears into the same record as the
// object user's messages, so their order shows.
struct MeshIntermediateRecorder : IntermediateUser
{
    explicit MeshIntermediateRecorder(std::vector<std::string>& record) : record(record) {}
    void OnAssetDeleted() override { record.push_back("deleted"); }
    void OnAssetChanged() override { record.push_back("changed"); }
    // Held by reference, so the vector must outlive the recorder.
    std::vector<std::string>& record;
};
} // namespace

TEST_F(MeshTest, BoundsGrowByBlendShapeOffsetsAtFullWeight)
{
    Mesh* mesh = NewMesh();
    const Vector3f positions[] = {{0, 0, 0}, {2, 0, 0}, {0, 4, 0}};
    mesh->SetVertices(positions, 3);
    EXPECT_EQ(mesh->GetBounds().m_Center, Vector3f(1, 2, 0));
    EXPECT_EQ(mesh->GetBounds().m_Extent, Vector3f(1, 2, 0));
    BlendShapeVertex offset;
    offset.index = 0;
    offset.vertex = Vector3f(0, 0, 10);
    mesh->m_Shapes.vertices.push_back(offset);
    mesh->RecalculateBounds();
    // Vertex 0 can reach z = 10 at full weight, so the box spans 0 to 10 in z: centre 5, extent 5.
    // The unmoved position still counts, or the box would start at 10 for that vertex.
    EXPECT_EQ(mesh->GetBounds().m_Center, Vector3f(1, 2, 5));
    EXPECT_EQ(mesh->GetBounds().m_Extent, Vector3f(1, 2, 5));
}

TEST_F(MeshTest, SubMeshBoundsCoverItsIndicesOnlyAndEmptyRunsAreZero)
{
    Mesh* mesh = NewMesh();
    // No index names the last vertex, so it must not stretch the box of sub-mesh 0. Sub-mesh 1
    // gets no indices at all and must end with a zero box, not an inverted one.
    const Vector3f positions[] = {{0, 0, 0}, {2, 0, 0}, {0, 4, 0}, {9, 9, 9}};
    mesh->SetVertices(positions, 4);
    mesh->SetSubMeshCount(2, false);
    const uint32_t tri[] = {0, 1, 2};
    ASSERT_TRUE(mesh->SetTriangles(tri, 3, 0, kPrimitiveTriangles));
    mesh->RecalculateBounds();
    EXPECT_EQ(mesh->GetSubMesh(0).localAABB.m_Extent, Vector3f(1, 2, 0));
    EXPECT_EQ(mesh->GetSubMesh(1).localAABB, AABB());
}

TEST_F(MeshTest, SetBoundsSurvivesSettingTheSameVertexCount)
{
    Mesh* mesh = NewQuad();
    const AABB box{Vector3f(5, 5, 5), Vector3f(1, 1, 1)};
    mesh->SetBounds(box);
    // These positions would give a centre of (1.5, 1.5, 0), so a recalculation would show. With an
    // unchanged count the box set by hand is kept.
    const Vector3f positions[] = {{0, 0, 0}, {3, 0, 0}, {3, 3, 0}, {0, 3, 0}};
    mesh->SetVertices(positions, 4);
    EXPECT_EQ(mesh->GetBounds(), box);
}

TEST_F(MeshTest, RecalculatedNormalsOfAQuadFaceTheViewerAndUnusedVerticesStayZero)
{
    Mesh* mesh = NewMesh();
    const Vector3f positions[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {5, 5, 5}};
    mesh->SetVertices(positions, 5);
    const uint32_t triangles[] = {0, 1, 2, 0, 2, 3};
    ASSERT_TRUE(mesh->SetTriangles(triangles, 6, 0, kPrimitiveTriangles));
    mesh->RecalculateNormals();
    const StrideIterator<Vector3f> normals = mesh->GetVertexData().MakeStrideIterator<Vector3f>(kChannelNormal);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(normals[i], Vector3f(0, 0, 1)) << i;
    // No triangle adds to vertex 4, so its sum has length 0; normalising must leave it zero and
    // not divide by that length.
    EXPECT_EQ(normals[4], Vector3f(0, 0, 0));
}

TEST_F(MeshTest, SharedNormalLeansTowardsTheLargerTriangle)
{
    Mesh* mesh = NewMesh();
    // A small triangle in the x-y plane and a large one in the x-z plane share vertex 0.
    const Vector3f positions[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 4}, {4, 0, 0}};
    mesh->SetVertices(positions, 5);
    const uint32_t triangles[] = {0, 1, 2, 0, 3, 4};
    ASSERT_TRUE(mesh->SetTriangles(triangles, 6, 0, kPrimitiveTriangles));
    mesh->RecalculateNormals();
    const Vector3f shared = mesh->GetVertexData().MakeStrideIterator<Vector3f>(kChannelNormal)[0];
    // The cross products are (0, 0, 1) for the small triangle and (0, 16, 0) for the large one,
    // each twice the area long. Their sum leans 16 to 1 towards y; normals of equal weight would
    // lean 1 to 1 and fail the factor of 10.
    EXPECT_GT(shared.y, shared.z * 10); // area 8 against 0.5
    EXPECT_GT(shared.z, 0.0f);
}

TEST_F(MeshTest, ReleasedVertexDataLeavesBoundsAndNormalsAlone)
{
    Mesh* mesh = NewQuad();
    const AABB before = mesh->GetBounds();
    // The vertex count and channels may outlive the data, so both recalculations have to check for
    // the data itself before they read or add anything.
    mesh->m_VertexData.Deallocate();
    mesh->RecalculateBounds();
    mesh->RecalculateNormals();
    EXPECT_EQ(mesh->GetBounds(), before);
    EXPECT_EQ(mesh->GetVertexData().m_Data, nullptr);
}

TEST_F(MeshTest, AMeshWithoutPositionsGetsNoNormals)
{
    Mesh* mesh = NewMesh();
    // Vertices exist but carry colour only. Without positions there is nothing to compute from, so
    // the normal channel must not be added and the data must keep its size.
    mesh->ResizeVertices(3, kColorMask);
    const uint32_t size = mesh->GetVertexData().m_DataSize;
    mesh->RecalculateNormals();
    EXPECT_FALSE(mesh->GetVertexData().HasChannel(kChannelNormal));
    EXPECT_EQ(mesh->GetVertexData().m_DataSize, size);
}

TEST_F(MeshTest, OperationsSendTheirMessagesInOrder)
{
    Mesh* mesh = NewQuad();
    MeshTestUser* user = NewBoundsUser(*mesh);
    MeshIntermediateRecorder intermediate(user->received);
    mesh->GetIntermediateUsers().Add(&intermediate);
    struct Case
    {
        const char* name;
        std::function<void()> run;
        std::vector<std::string> messages;
    };
    const std::vector<Vector3f> four(4), five(5);
    const uint32_t tri[] = {0, 1, 2};
    // The cases share one mesh and depend on their order. The second leaves five vertices, which
    // is why four normals are then refused and send nothing. Shrinking to one sub-mesh needs the
    // growth before it. Changes of vertex count put the mesh message first, while setting indices
    // puts the bounds messages first.
    const Case cases[] = {
        {"same count vertices", [&] { mesh->SetVertices(four.data(), 4); }, {"OnDidModifyMesh"}},
        {"new count vertices", [&] { mesh->SetVertices(five.data(), 5); }, {"OnDidModifyMesh", "OnDidModifyMeshBounds", "changed"}},
        {"refused normals", [&] { mesh->SetNormals(four.data(), 4); }, {}},
        {"indices", [&] { mesh->SetTriangles(tri, 3, 0, 0); }, {"OnDidModifyMeshBounds", "changed", "OnDidModifyMesh"}},
        {"indices keeping bounds", [&] { mesh->SetIndices(tri, 3, 0, 0, kMeshKeepBounds); }, {"OnDidModifyMesh"}},
        {"grow sub-meshes", [&] { mesh->SetSubMeshCount(2, true); }, {"OnDidModifyMeshBounds", "changed"}},
        {"shrink sub-meshes", [&] { mesh->SetSubMeshCount(1, true); }, {}},
        {"bounds", [&] { mesh->RecalculateBounds(); }, {"OnDidModifyMeshBounds", "changed"}},
        {"normals", [&] { mesh->RecalculateNormals(); }, {"OnDidModifyMesh"}},
        {"clear", [&] { mesh->Clear(true); }, {"OnDidModifyMesh"}},
    };
    for (const Case& c : cases)
    {
        user->received.clear();
        // Swallows the error that the refused call logs.
        LogCapture quiet;
        c.run();
        EXPECT_EQ(user->received, c.messages) << c.name;
    }
    EXPECT_EQ(user->lastData, mesh);
    user->received.clear();
    // Cleanup tells the object users first and the intermediate users after them, then leaves the
    // intermediate list empty, so the recorder on the stack can go out of scope.
    mesh->MainThreadCleanup();
    EXPECT_EQ(user->received, (std::vector<std::string>{"OnDidModifyMeshDelete", "deleted"}));
    EXPECT_TRUE(mesh->GetIntermediateUsers().Empty());
    DestroySingleObject(user);
}

TEST_F(MeshTest, DestroyingAMeshWithoutItsCleanupUnlinksIntermediateUsersSilently)
{
    std::vector<std::string> record;
    MeshIntermediateRecorder intermediate(record);
    Mesh* mesh = CreateMeshFromCode();
    mesh->GetIntermediateUsers().Add(&intermediate);
    mesh->RecalculateBounds();
    DestroySingleObject(mesh);
    // Only the bounds change is on record: destruction without MainThreadCleanup sends no
    // "deleted".
    EXPECT_EQ(record, (std::vector<std::string>{"changed"}));
}

TEST_F(MeshTest, AUserUnlinkingItselfStopsNoOtherUser)
{
    Mesh* mesh = NewQuad();
    std::vector<MeshTestUser*> users = {NewBoundsUser(*mesh), NewBoundsUser(*mesh), NewBoundsUser(*mesh)};
    // Two of the three users unlink themselves while the mesh is still walking its list. The walk
    // must not depend on the node it has just called, or a later user would miss the message or
    // hear it twice.
    users[2]->onMessage = [](MeshTestUser& self) { self.node.Clear(); };
    users[1]->onMessage = [](MeshTestUser& self) { self.node.Clear(); };
    mesh->RecalculateNormals();
    for (MeshTestUser* user : users)
    {
        EXPECT_EQ(user->received, (std::vector<std::string>{"OnDidModifyMesh"}));
        DestroySingleObject(user);
    }
}

TEST_F(MeshTest, NormalsKeepBoneBoundsAndVerticesDropThem)
{
    Mesh* mesh = NewQuad();
    mesh->m_BindPose.resize(1);
    mesh->m_Skin.resize(4);
    for (BoneInfluence& influence : mesh->m_Skin)
        influence.weight[0] = 1;
    ASSERT_EQ(mesh->GetCachedBonesBounds().size(), 1u);
    const std::vector<Vector3f> normals(4, Vector3f(0, 0, 1));
    mesh->SetNormals(normals.data(), 4);
    // Reads the member and not GetCachedBonesBounds, which would fill an empty cache again and
    // hide that it had been dropped. Normals do not move a vertex, so the boxes stay valid; new
    // positions make them stale.
    EXPECT_EQ(mesh->m_CachedBonesBounds.size(), 1u);
    const std::vector<Vector3f> positions(4);
    mesh->SetVertices(positions.data(), 4);
    EXPECT_TRUE(mesh->m_CachedBonesBounds.empty());
}
