// Kit cloth: cooked cloth meshes, a cloth against a soft body built by hand in
// Bullet, the receive buffers, tearing within the reserve, skinned
// constraints, attachments, sleep and refused descriptions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include <BulletSoftBody/btSoftBodyRigidBodyCollisionConfiguration.h>
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>
#include <btBulletDynamicsCommon.h>

#include "Platform/PhysicsKit/SDK.h"

using namespace PhysicsKit;

namespace
{
// Cooks small grids into cloth meshes through an in-memory stream, makes cloths from them and
// steps the scene, then judges each cloth mostly by what it wrote into caller-owned buffers.
// Stored bytes go to the end of the stream while reads advance their own position, so a stream can
// be read right after cooking without a rewind. Grid fixes the vertex numbering that the tests use
// to name corners, rows and the centre. Receive owns the output memory and counters and hands the
// cloth raw pointers to them, so it has to stay alive and unresized while the scene is stepped.
struct ClothBufferStream : Stream
{
    bool ReadBuffer(void* destination, size_t length) override
    {
        // A read that would pass the end copies nothing and leaves the position alone; the false
        // result is how a truncated mesh shows itself to the reader.
        if (position + length > bytes.size())
            return false;
        std::memcpy(destination, bytes.data() + position, length);
        position += length;
        return true;
    }
    void StoreBuffer(const void* source, size_t length) override
    {
        const auto* p = static_cast<const unsigned char*>(source);
        bytes.insert(bytes.end(), p, p + length);
    }
    std::vector<unsigned char> bytes;
    size_t position = 0;
};

// A flat grid of n x n points `spacing` apart in the xz plane at height y.
struct Grid
{
    // Points run along x first: index = row * n + column, and row 0 lies at z = 0. Indices are
    // 16-bit, so n may be at most 256.
    Grid(int n, float spacing, float y = 0.0f) : size(n)
    {
        for (int row = 0; row < n; ++row)
            for (int column = 0; column < n; ++column)
                points.insert(points.end(), {column * spacing, y, row * spacing});
        for (int row = 0; row + 1 < n; ++row)
            for (int column = 0; column + 1 < n; ++column)
            {
                // The cell's corners: with n = 3 the first cell has a = 0, b = 1, c = 3, d = 4 and
                // gives triangles 0 3 1 and 1 3 4. They share the edge b-c, and both are wound to
                // face up.
                const uint16_t a = uint16_t(row * n + column), b = uint16_t(a + 1), c = uint16_t(a + n), d = uint16_t(c + 1);
                triangles.insert(triangles.end(), {a, c, b, b, c, d});
            }
    }
    uint32_t PointCount() const { return uint32_t(points.size() / 3); }
    // The description borrows the grid's vectors, so the grid must outlive its use. Flags are left
    // for the caller to set.
    ClothMeshDesc Desc() const
    {
        ClothMeshDesc desc;
        desc.points = points.data();
        desc.pointCount = PointCount();
        desc.triangles = triangles.data();
        desc.triangleCount = uint32_t(triangles.size() / 3);
        return desc;
    }
    int size;
    std::vector<float> points;
    std::vector<uint16_t> triangles;
};

// Receive buffers with room for `reserve` times the mesh.
struct Receive
{
    // A reserve of 1 fits the mesh exactly and leaves no room for torn vertices; 2 gives a 4 x 4
    // grid space for 32.
    Receive(const Grid& grid, uint32_t reserve)
        : positions(grid.PointCount() * reserve), normals(grid.PointCount() * reserve),
          indices(grid.triangles.size() * reserve), parents(grid.PointCount() * reserve)
    {
    }
    // Publishes the addresses of this object's own vectors and counters, so moving or copying the
    // object afterwards would leave the cloth writing to the old one. The vectors must not be
    // empty, since the first elements are addressed.
    MeshData Data(bool withParents)
    {
        MeshData data;
        data.verticesPosBegin = &positions[0].x;
        data.verticesNormalBegin = &normals[0].x;
        // Three packed 4-byte floats for each Vec3.
        data.verticesPosByteStride = data.verticesNormalByteStride = 12;
        data.maxVertices = uint32_t(positions.size());
        // The count comes back through this pointer. A test needs it to know how much of the
        // buffer is filled, as tearing can raise it between steps.
        data.numVerticesPtr = &vertexCount;
        data.indicesBegin = indices.data();
        // Two bytes an index, which has to agree with the 16-bit flag set below.
        data.indicesByteStride = 2;
        data.maxIndices = uint32_t(indices.size());
        data.numIndicesPtr = &indexCount;
        // Parents matter only when vertices can split, so the other tests leave these fields at
        // their defaults.
        if (withParents)
        {
            data.parentIndicesBegin = parents.data();
            data.parentIndicesByteStride = 2;
            data.maxParentIndices = uint32_t(parents.size());
            data.numParentIndicesPtr = &parentCount;
        }
        data.flags = kMeshData16BitIndices;
        return data;
    }
    std::vector<Vec3> positions, normals;
    std::vector<uint16_t> indices, parents;
    uint32_t vertexCount = 0, indexCount = 0, parentCount = 0;
};

struct ClothFixture : testing::Test
{
    void SetUp() override
    {
        sdk.reset(CreatePhysicsSDK(kSDKVersion, nullptr, nullptr, SDKDesc()));
        ASSERT_NE(nullptr, sdk);
        SceneDesc desc;
        desc.gravity = {0, -9.81f, 0};
        // Each Simulate call is to advance by the time it is given, so that 0.02 here means the
        // same as 0.02 in the Bullet world the pinned cloth is compared with.
        desc.timeStepMethod = kTimeStepVariable;
        scene = sdk->CreateScene(desc);
        ASSERT_NE(nullptr, scene);
    }

    // Takes a grid through cooking and back into a mesh. A failed cook is recorded but does not
    // stop the helper, so a caller may still get null; the tests never release the mesh
    // themselves.
    ClothMesh* Cook(const Grid& grid, uint32_t flags = kClothMesh16BitIndices)
    {
        ClothBufferStream stream;
        ClothMeshDesc desc = grid.Desc();
        desc.flags = flags;
        EXPECT_TRUE(CookClothMesh(desc, stream));
        return sdk->CreateClothMesh(stream);
    }

    // No body is given, which makes the actor immovable. `half` holds half extents, so the box
    // reaches that far to each side of its position.
    Actor* StaticBox(Vec3 position, Vec3 half)
    {
        ActorDesc desc;
        ShapeDesc shape;
        shape.dimensions = half;
        desc.shapes.push_back(shape);
        desc.globalPose.position = position;
        return scene->CreateActor(desc);
    }

    std::unique_ptr<SDK> sdk;
    Scene* scene = nullptr;
};

// Looks only at the first `count` entries because a buffer with a reserve may hold unwritten ones
// behind them. A count of 0 returns the largest float.
float LowestY(const std::vector<Vec3>& points, uint32_t count)
{
    float lowest = std::numeric_limits<float>::max();
    for (uint32_t i = 0; i < count; ++i)
        lowest = std::min(lowest, points[i].y);
    return lowest;
}
} // namespace

TEST_F(ClothFixture, CookedMeshesReadBackAndMalformedOnesAreRefused)
{
    const Grid grid(3, 1.0f);
    ClothBufferStream stream;
    ClothMeshDesc desc = grid.Desc();
    desc.flags = kClothMesh16BitIndices | kClothMeshTearable;
    ASSERT_TRUE(CookClothMesh(desc, stream));
    ClothMesh* mesh = sdk->CreateClothMesh(stream);
    ASSERT_NE(nullptr, mesh);
    EXPECT_EQ(9u, mesh->GetPointCount());
    // Order matters as well as content: cooking may not renumber or rearrange triangles, since the
    // other tests address vertices by grid index.
    EXPECT_EQ(grid.triangles, mesh->GetTriangles());
    EXPECT_EQ(desc.flags, mesh->GetFlags());

    // Damage: truncation, a bad magic word, an index past the points, a NaN.
    const size_t pointsAt = 20, trianglesAt = 20 + 9 * 12;
    struct Damage
    {
        const char* what;
        size_t at;
        uint32_t value;
        bool truncate;
    };
    // Offsets follow from the layout above: 20 bytes of header, 9 points of 12 bytes, then
    // triangles at 128. The cut leaves just two indices. 0x00090009 writes the index 9 twice, one
    // past the last valid 8, whichever byte order is used. 70000 points are more than a 16-bit
    // index can reach and more than the bytes that follow.
    const Damage damages[] = {{"truncated", trianglesAt + 4, 0, true},
                              {"magic", 0, 0x12345678u, false},
                              {"index", trianglesAt, 0x00090009u, false},
                              {"nan", pointsAt, 0x7FC00000u, false},
                              {"too many points", 12, 70000u, false}};
    for (const Damage& damage : damages)
    {
        ClothBufferStream bad;
        // Each case damages a new copy read from position 0, so one kind of damage cannot hide
        // another.
        bad.bytes = stream.bytes;
        if (damage.truncate)
            bad.bytes.resize(damage.at);
        else
            std::memcpy(bad.bytes.data() + damage.at, &damage.value, 4);
        EXPECT_EQ(nullptr, sdk->CreateClothMesh(bad)) << damage.what;
    }
    // The five refused streams left nothing registered; only the good mesh counts.
    EXPECT_EQ(1, sdk->GetClothMeshCount());

    ClothMeshDesc wrong = grid.Desc();
    wrong.flags = 0; // 32-bit indices are not taken
    EXPECT_FALSE(CookClothMesh(wrong, stream));
    wrong = grid.Desc();
    wrong.pointCount = 0;
    EXPECT_FALSE(CookClothMesh(wrong, stream));
}

TEST_F(ClothFixture, PinnedClothMatchesASoftBodyBuiltByHand)
{
    // 400 points spanning 1.9 each way, so the ends of the first row are vertices 0 and 19.
    const Grid grid(20, 0.1f);
    ClothDesc desc;
    desc.clothMesh = Cook(grid);
    desc.thickness = 0.01f;
    // Collision is off so that the two pinning boxes hold the cloth without also pushing it; the
    // reference gets the same through collisions = 0.
    desc.flags = kClothGravity | kClothDisableCollision;
    Receive receive(grid, 1);
    desc.meshData = receive.Data(false);
    Cloth* cloth = scene->CreateCloth(desc);
    ASSERT_NE(nullptr, cloth);
    // The boxes are far smaller than the 0.1 spacing, so each catches the one corner it is centred
    // on.
    const Vec3 half{0.01f, 0.01f, 0.01f};
    ASSERT_TRUE(cloth->AttachToShape(StaticBox({0, 0, 0}, half)->GetShapes()[0].get(), 0));
    ASSERT_TRUE(cloth->AttachToShape(StaticBox({1.9f, 0, 0}, half)->GetShapes()[0].get(), 0));

    btSoftBodyRigidBodyCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btSoftRigidDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    btSoftBodyWorldInfo info;
    info.m_broadphase = &broadphase;
    info.m_dispatcher = &dispatcher;
    info.m_gravity = btVector3(0, -9.81f, 0);
    // The world info's distance field has to be initialised before a soft body uses it.
    info.m_sparsesdf.Initialize();
    std::vector<btVector3> x;
    for (uint32_t i = 0; i < grid.PointCount(); ++i)
        x.emplace_back(grid.points[3 * i], grid.points[3 * i + 1], grid.points[3 * i + 2]);
    btSoftBody reference(&info, int(x.size()), x.data(), nullptr);
    float area = 0.0f;
    for (size_t t = 0; t < grid.triangles.size(); t += 3)
    {
        const int a = grid.triangles[t], b = grid.triangles[t + 1], c = grid.triangles[t + 2];
        // The last argument skips a link that exists already. Neighbouring triangles share edges,
        // and a doubled link would be solved twice in each pass and make the reference stiffer.
        reference.appendLink(a, b, nullptr, true);
        reference.appendLink(b, c, nullptr, true);
        reference.appendLink(c, a, nullptr, true);
        reference.appendFace(a, b, c);
        // Half the cross product's length is a triangle's area; the 361 cells of 0.01 add up to
        // 3.61.
        area += 0.5f * (x[size_t(b)] - x[size_t(a)]).cross(x[size_t(c)] - x[size_t(a)]).length();
    }
    // Area times a density of 1, spread over the nodes by the faces around them. The faces must
    // exist by now, and the pins must come later, because this call gives every node a mass again.
    reference.setTotalMass(area * 1.0f, true);
    // These settings have to equal what the kit's cloth runs with, or the two sheets drift apart
    // by more than the tolerance below.
    reference.m_cfg.piterations = 5;
    reference.m_cfg.kDP = 0.0f;
    reference.m_cfg.kDF = 0.5f;
    reference.m_cfg.kPR = 0.0f;
    reference.m_cfg.collisions = 0;
    reference.m_materials[0]->m_kLST = 1.0f;
    reference.getCollisionShape()->setMargin(0.01f);
    // Zero mass is infinite mass to Bullet: the node stays put, as an attachment to a static box
    // does.
    reference.setMass(0, 0.0f);
    reference.setMass(19, 0.0f);
    world.addSoftBody(&reference);

    for (int step = 0; step < 100; ++step) // 2 s
    {
        scene->Simulate(0.02f);
        // With no substeps allowed Bullet takes one step of exactly this length, keeping both
        // worlds in lockstep.
        world.stepSimulation(0.02f, 0);
    }
    float lowest = std::numeric_limits<float>::max();
    for (int i = 0; i < reference.m_nodes.size(); ++i)
        lowest = std::min(lowest, float(reference.m_nodes[i].m_x.y()));
    ASSERT_EQ(400u, receive.vertexCount);
    EXPECT_NEAR(lowest, LowestY(receive.positions, receive.vertexCount), 1e-3f);
    // Two sheets that both stayed flat would agree as well, so the comparison counts only with a
    // real sag.
    EXPECT_LT(lowest, -0.5f); // it really hangs
    EXPECT_EQ(0.0f, receive.positions[0].y);
    EXPECT_EQ(0.0f, receive.positions[19].y);
    // The body is declared after the world and so is destroyed first; it has to leave the world
    // before that.
    world.removeSoftBody(&reference);
}

TEST_F(ClothFixture, ReceiveBuffersHoldPositionsNormalsAndTriangles)
{
    const Grid grid(4, 0.5f, 2.0f);
    ClothDesc desc;
    desc.clothMesh = Cook(grid);
    desc.globalPose.position = {10, 0, 0};
    Receive receive(grid, 1);
    desc.meshData = receive.Data(false);
    Cloth* cloth = scene->CreateCloth(desc);
    ASSERT_NE(nullptr, cloth);
    EXPECT_EQ(1, scene->GetClothCount());
    // Checked before any step: creating the cloth already fills the buffers.
    EXPECT_EQ(16u, receive.vertexCount);
    EXPECT_EQ(grid.triangles.size(), receive.indexCount);
    EXPECT_EQ(std::vector<uint16_t>(grid.triangles), receive.indices);
    EXPECT_FLOAT_EQ(10.0f, receive.positions[0].x); // the pose moves the mesh
    scene->Simulate(0.02f);
    // Vertex 5 is row 1, column 1, an inner point of the 4 x 4 grid.
    EXPECT_LT(receive.positions[5].y, 2.0f);
    EXPECT_NEAR(1.0f, std::fabs(receive.normals[5].y), 1e-3f); // a flat sheet faces up or down
    scene->ReleaseCloth(*cloth);
    EXPECT_EQ(0, scene->GetClothCount());
}

TEST_F(ClothFixture, ClothRestsOnABoxInsteadOfFallingThrough)
{
    const Grid grid(5, 0.1f, 0.2f);
    ClothDesc desc;
    desc.clothMesh = Cook(grid);
    desc.thickness = 0.02f;
    Receive receive(grid, 1);
    desc.meshData = receive.Data(false);
    // The box's top is at y = 0, 0.2 below the sheet, and reaches well past its edges.
    StaticBox({0.2f, -0.5f, 0.2f}, {2, 0.5f, 2});
    ASSERT_NE(nullptr, scene->CreateCloth(desc));
    for (int step = 0; step < 100; ++step)
        scene->Simulate(0.02f);
    // Two seconds of free fall would cover almost 20, so a small sink into the margin is easily
    // told from falling through.
    EXPECT_GT(LowestY(receive.positions, receive.vertexCount), -0.05f);
}

TEST_F(ClothFixture, OverstretchedClothTearsWithinTheReserveAndNamesParents)
{
    const Grid grid(4, 0.1f);
    ClothDesc desc;
    // Both the mesh and the cloth carry a tearable flag here; the next test shows that the mesh's
    // flag alone does not split anything.
    desc.clothMesh = Cook(grid, kClothMesh16BitIndices | kClothMeshTearable);
    desc.flags = kClothGravity | kClothTearable | kClothDisableCollision;
    desc.tearFactor = 1.2f;
    // Twice the mesh: 16 vertices to start with and 16 more for splits.
    Receive receive(grid, 2);
    desc.meshData = receive.Data(true);
    Cloth* cloth = scene->CreateCloth(desc);
    ASSERT_NE(nullptr, cloth);
    // Pin the first row and pull the rest down hard.
    ActorDesc pin;
    ShapeDesc shape;
    // Centred at x = 0.15 the box spans -0.2 to 0.5, over the whole first row (0 to 0.3), and is
    // too thin in z to touch the second row at 0.1.
    shape.dimensions = {0.35f, 0.01f, 0.01f};
    pin.shapes.push_back(shape);
    pin.globalPose.position = {0.15f, 0, 0};
    cloth->AttachToShape(scene->CreateActor(pin)->GetShapes()[0].get(), 0);
    cloth->SetExternalAcceleration({0, -2000, 0});
    for (int step = 0; step < 30; ++step)
        scene->Simulate(0.02f);
    EXPECT_GT(receive.vertexCount, 16u);
    EXPECT_LE(receive.vertexCount, 32u);
    EXPECT_EQ(receive.vertexCount, receive.parentCount);
    // An unsplit vertex is its own parent.
    for (uint32_t i = 0; i < 16; ++i)
        EXPECT_EQ(i, receive.parents[i]);
    // A new vertex names an earlier one, so following parents always ends among the original 16.
    for (uint32_t i = 16; i < receive.vertexCount; ++i)
        EXPECT_LT(receive.parents[i], i);
    // Triangles moved onto split vertices must still point inside the filled part of the buffer.
    for (uint32_t i = 0; i < receive.indexCount; ++i)
        EXPECT_LT(receive.indices[i], receive.vertexCount);
}

TEST_F(ClothFixture, UntearableClothOnlyStretches)
{
    const Grid grid(4, 0.1f);
    ClothDesc desc;
    desc.clothMesh = Cook(grid, kClothMesh16BitIndices | kClothMeshTearable);
    // The reserve and tear factor are those of the tearing test, but without kClothTearable the
    // spare room must stay unused.
    desc.flags = kClothGravity | kClothDisableCollision;
    desc.tearFactor = 1.2f;
    Receive receive(grid, 2);
    desc.meshData = receive.Data(true);
    Cloth* cloth = scene->CreateCloth(desc);
    cloth->SetExternalAcceleration({0, -2000, 0});
    for (int step = 0; step < 10; ++step)
        scene->Simulate(0.02f);
    EXPECT_EQ(16u, receive.vertexCount);
}

TEST_F(ClothFixture, SkinnedConstraintsKeepParticlesNearTheirTargets)
{
    const Grid grid(3, 0.5f);
    ClothDesc desc;
    desc.clothMesh = Cook(grid);
    desc.flags = kClothGravity | kClothDisableCollision;
    Receive receive(grid, 1);
    desc.meshData = receive.Data(false);
    Cloth* cloth = scene->CreateCloth(desc);
    std::vector<Vec3> targets(9), normals(9, Vec3{0, 1, 0});
    // Each target is the particle's own starting place, so any distance measured later is pure
    // drift.
    for (int i = 0; i < 9; ++i)
        targets[size_t(i)] = {grid.points[size_t(3 * i)], grid.points[size_t(3 * i + 1)], grid.points[size_t(3 * i + 2)]};
    std::vector<ConstrainCoefficients> coefficients(9, {0.05f, 0.0f, 0.5f, 0.0f});
    // Index 4 is row 1, column 1 of the 3 x 3 grid.
    coefficients[4].maxDistance = 0.0f; // the centre is held in place
    cloth->SetConstrainPositions(targets.data(), 12);
    cloth->SetConstrainNormals(normals.data(), 12);
    cloth->SetConstrainCoefficients(coefficients.data(), sizeof(ConstrainCoefficients));
    // One second, in which free particles would fall about 4.9; staying within 0.05 is the
    // constraint's work.
    for (int step = 0; step < 50; ++step)
        scene->Simulate(0.02f);
    for (int i = 0; i < 9; ++i)
    {
        const Vec3& p = receive.positions[size_t(i)];
        const float dx = p.x - targets[size_t(i)].x, dy = p.y - targets[size_t(i)].y, dz = p.z - targets[size_t(i)].z;
        EXPECT_LE(std::sqrt(dx * dx + dy * dy + dz * dz), coefficients[size_t(i)].maxDistance + 1e-5f) << i;
    }
    // Pushed the other way, the sphere behind the target stops them at the target.
    cloth->SetExternalAcceleration({0, 9.81f - 9.81f, 0});
    // At a distance of 1 the limit alone would let particles sink to y = -1, so the check at
    // height 0 rests on the sphere.
    std::vector<ConstrainCoefficients> loose(9, {1.0f, 0.0f, 0.5f, 0.0f});
    cloth->SetConstrainCoefficients(loose.data(), sizeof(ConstrainCoefficients));
    for (int step = 0; step < 50; ++step)
        scene->Simulate(0.02f);
    for (int i = 0; i < 9; ++i)
        EXPECT_GE(receive.positions[size_t(i)].y, -1e-4f) << i;
}

TEST_F(ClothFixture, AttachmentsHoldOrPullBodiesAndTearableOnesLetGo)
{
    const Grid grid(3, 0.5f);
    ClothDesc desc;
    desc.clothMesh = Cook(grid);
    desc.flags = kClothGravity | kClothDisableCollision;
    desc.attachmentTearFactor = 1.5f;
    desc.attachmentResponseCoefficient = 1.0f;
    Receive receive(grid, 1);
    desc.meshData = receive.Data(false);
    Cloth* cloth = scene->CreateCloth(desc);
    EXPECT_FALSE(cloth->AttachToShape(nullptr, 0));
    // A moving body on the first row, pulled away sideways by its velocity.
    BodyDesc body;
    ActorDesc actor;
    ShapeDesc shape;
    // Spans x from -0.1 to 1.1, which takes in the first row's points at 0, 0.5 and 1.
    shape.dimensions = {0.6f, 0.05f, 0.05f};
    actor.shapes.push_back(shape);
    actor.body = &body;
    actor.globalPose.position = {0.5f, 0, 0};
    Actor* holder = scene->CreateActor(actor);
    holder->UpdateMassFromShapes(0.0f, 1.0f);
    holder->RaiseBodyFlag(kBodyDisableGravity);
    ASSERT_TRUE(cloth->AttachToShape(holder->GetShapes()[0].get(), kClothAttachmentTwoWay | kClothAttachmentTearable));
    // Bullet keeps one anchor for each attached particle.
    EXPECT_EQ(3, cloth->GetSoftBody().m_anchors.size());
    // A kinematic body is not moved by the cloth's pull, so from here on only the test decides
    // where it is.
    holder->RaiseBodyFlag(kBodyKinematic);
    holder->SetLinearVelocity({0, 0, 0});
    scene->Simulate(0.02f);
    // Holding still must not tear anything, so the loss after the teleport is due to the distance.
    EXPECT_EQ(3, cloth->GetSoftBody().m_anchors.size());
    // Teleported far away, the attachments tear.
    holder->SetGlobalPosition({0.5f, 5, 0});
    scene->Simulate(0.02f);
    EXPECT_EQ(0, cloth->GetSoftBody().m_anchors.size());
    // A released actor takes its attachments along.
    ASSERT_TRUE(cloth->AttachToShape(holder->GetShapes()[0].get(), 0));
    // Anchors refer to the actor's body; any left behind would be used by the step that follows.
    scene->ReleaseActor(*holder);
    EXPECT_EQ(0, cloth->GetSoftBody().m_anchors.size());
    scene->Simulate(0.02f);
}

TEST_F(ClothFixture, SleepingAndStaticClothsAreNotStepped)
{
    const Grid grid(3, 0.5f, 1.0f);
    ClothDesc desc;
    desc.clothMesh = Cook(grid);
    desc.flags = kClothGravity | kClothDisableCollision;
    Receive receive(grid, 1);
    desc.meshData = receive.Data(false);
    Cloth* cloth = scene->CreateCloth(desc);
    cloth->PutToSleep();
    EXPECT_TRUE(cloth->IsSleeping());
    scene->Simulate(0.02f);
    // Exact equality, since a cloth that was not stepped has had no arithmetic done on it.
    EXPECT_EQ(1.0f, receive.positions[0].y);
    cloth->WakeUp(0.4f);
    // The cloth has been woken first, so its stillness now comes from the static flag and not from
    // sleep.
    cloth->SetFlags(cloth->GetFlags() | kClothStatic);
    scene->Simulate(0.02f);
    EXPECT_EQ(1.0f, receive.positions[0].y);
    cloth->SetFlags(cloth->GetFlags() & ~kClothStatic);
    scene->Simulate(0.02f);
    EXPECT_LT(receive.positions[0].y, 1.0f);
    // Without gravity and at rest it falls asleep after its wake counter.
    cloth->SetFlags(cloth->GetFlags() & ~kClothGravity);
    cloth->SetPositions(receive.positions.data(), 12);
    // 0.6 s, longer than the 0.4 the cloth was woken for.
    for (int step = 0; step < 30; ++step)
        scene->Simulate(0.02f);
    EXPECT_TRUE(cloth->IsSleeping());
}

TEST_F(ClothFixture, RefusedDescriptionsAndSetterValues)
{
    const Grid grid(3, 0.5f);
    ClothMesh* mesh = Cook(grid);
    // Sized from a 2 x 2 grid, so it is too short for the 3 x 3 mesh used below.
    Receive small(Grid(2, 1.0f), 1);
    // One entry spoils one field of an otherwise valid description. The lambdas capture nothing
    // and so convert to plain function pointers.
    struct Case
    {
        const char* what;
        void (*change)(ClothDesc&);
    };
    // Several values sit right on the edge of the range: a thickness, a stretching stiffness and
    // an iteration count of 0, and a tear factor of exactly 1, are all refused.
    const Case cases[] = {
        {"no mesh", [](ClothDesc& d) { d.clothMesh = nullptr; }},
        {"thickness", [](ClothDesc& d) { d.thickness = 0.0f; }},
        {"stretching", [](ClothDesc& d) { d.stretchingStiffness = 0.0f; }},
        {"bending", [](ClothDesc& d) { d.bendingStiffness = 1.5f; }},
        {"tear factor", [](ClothDesc& d) { d.tearFactor = 1.0f; }},
        {"density", [](ClothDesc& d) { d.density = -1.0f; }},
        {"iterations", [](ClothDesc& d) { d.solverIterations = 0; }},
        {"acceleration", [](ClothDesc& d) { d.externalAcceleration.x = std::numeric_limits<float>::quiet_NaN(); }},
    };
    for (const Case& c : cases)
    {
        ClothDesc desc;
        desc.clothMesh = mesh;
        c.change(desc);
        EXPECT_EQ(nullptr, scene->CreateCloth(desc)) << c.what;
    }
    ClothDesc tooSmall;
    tooSmall.clothMesh = mesh;
    tooSmall.meshData = small.Data(false); // 4 vertices for 9 points
    EXPECT_EQ(nullptr, scene->CreateCloth(tooSmall));
    // A refusal may not leave a half-made cloth in the scene.
    EXPECT_EQ(0, scene->GetClothCount());

    ClothDesc desc;
    desc.clothMesh = mesh;
    Cloth* cloth = scene->CreateCloth(desc);
    ASSERT_NE(nullptr, cloth);
    // Unlike creation, setters have no result to report a bad value with; the getters must show
    // the values from before.
    cloth->SetThickness(-1.0f);
    cloth->SetStretchingStiffness(0.0f);
    cloth->SetBendingStiffness(2.0f);
    EXPECT_FLOAT_EQ(0.01f, cloth->GetThickness());
    EXPECT_FLOAT_EQ(1.0f, cloth->GetStretchingStiffness());
    EXPECT_FLOAT_EQ(1.0f, cloth->GetBendingStiffness());
    // Bending is switched on and off on a live cloth with a step after each change, so both states
    // get solved.
    cloth->SetFlags(cloth->GetFlags() | kClothBending);
    cloth->SetBendingStiffness(0.5f);
    scene->Simulate(0.02f);
    cloth->SetFlags(cloth->GetFlags() & ~kClothBending);
    scene->Simulate(0.02f);
}
