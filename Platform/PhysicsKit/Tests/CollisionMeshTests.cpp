// Cooked meshes: the stream format read back, malformed streams refused,
// flipped winding, and mesh shapes against rays and falling bodies.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "Platform/PhysicsKit/CollisionMesh.h"
#include "Platform/PhysicsKit/SDK.h"

using namespace PhysicsKit;

namespace
{
// Cooks triangle and convex meshes into an in-memory stream, rebuilds them from the bytes, and
// puts them into scene shapes for rays and falling bodies. Stored bytes go to the end while reads
// advance their own position, so a stream can be read straight after cooking. Meshes come from
// free functions and not from the SDK, so the fixture lists them and releases them itself once the
// SDK is gone.
struct BufferStream : Stream
{
    bool ReadBuffer(void* destination, size_t length) override
    {
        // A short read fails without copying or advancing, which is what a cut stream relies on to
        // be noticed.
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

// A 10 x 10 floor of two triangles at y = 0, facing up.
const float kFloor[] = {-5, 0, -5, 5, 0, -5, 5, 0, 5, -5, 0, 5};
// The order 0 2 1 makes the normal point up. The shared diagonal is x = z: face 0 covers the side
// where x is larger, face 1 the other.
const uint16_t kFloorTriangles[] = {0, 2, 1, 0, 3, 2};

TriangleMeshDesc FloorDesc()
{
    TriangleMeshDesc desc;
    desc.points = kFloor;
    desc.pointCount = 4;
    desc.triangles = kFloorTriangles;
    desc.triangleCount = 2;
    return desc;
}

struct MeshFixture : testing::Test
{
    void SetUp() override
    {
        sdk.reset(CreatePhysicsSDK(kSDKVersion, nullptr, nullptr, SDKDesc()));
        SceneDesc desc;
        desc.gravity = {0, -9.81f, 0};
        scene = sdk->CreateScene(desc);
    }
    void TearDown() override
    {
        sdk.reset(); // shapes go before their meshes
        for (TriangleMesh* mesh : triangleMeshes)
            ReleaseTriangleMesh(mesh);
        for (ConvexMesh* mesh : convexMeshes)
            ReleaseConvexMesh(mesh);
    }
    // Puts the mesh on the list that TearDown releases, so a test must not release it as well. A
    // null result is returned but not listed.
    TriangleMesh* Cooked(const TriangleMeshDesc& desc)
    {
        BufferStream stream;
        EXPECT_TRUE(CookTriangleMesh(desc, stream));
        TriangleMesh* mesh = CreateTriangleMesh(stream);
        if (mesh)
            triangleMeshes.push_back(mesh);
        return mesh;
    }

    std::unique_ptr<SDK> sdk;
    Scene* scene = nullptr;
    std::vector<TriangleMesh*> triangleMeshes;
    std::vector<ConvexMesh*> convexMeshes;
};
} // namespace

TEST_F(MeshFixture, CookedTrianglesReadBackAndFlip)
{
    TriangleMesh* mesh = Cooked(FloorDesc());
    ASSERT_NE(nullptr, mesh);
    EXPECT_EQ((std::vector<int>{0, 2, 1, 0, 3, 2}), mesh->GetIndices());
    EXPECT_EQ(std::vector<float>(std::begin(kFloor), std::end(kFloor)), mesh->GetVertices());

    TriangleMeshDesc flipped = FloorDesc();
    flipped.flags |= kMeshFlipNormals;
    TriangleMesh* mirrored = Cooked(flipped);
    ASSERT_NE(nullptr, mirrored);
    // Flipping swaps the last two indices of each triangle, 0 2 1 becoming 0 1 2, and leaves the
    // first in place.
    EXPECT_EQ((std::vector<int>{0, 1, 2, 0, 2, 3}), mirrored->GetIndices());

    BufferStream refused;
    TriangleMeshDesc bad = FloorDesc();
    // Four points make 3 the last valid index.
    const uint16_t outside[] = {0, 1, 4};
    bad.triangles = outside;
    bad.triangleCount = 1;
    EXPECT_FALSE(CookTriangleMesh(bad, refused));
    // The check comes before any output, so a refused mesh leaves the stream untouched.
    EXPECT_TRUE(refused.bytes.empty());
}

TEST_F(MeshFixture, TruncatedAndRandomStreamsGiveNull)
{
    BufferStream whole;
    ASSERT_TRUE(CookTriangleMesh(FloorDesc(), whole));
    // Tries each proper prefix, from no bytes at all to one byte short.
    for (size_t length = 0; length < whole.bytes.size(); ++length)
    {
        BufferStream cut;
        cut.bytes.assign(whole.bytes.begin(), whole.bytes.begin() + std::ptrdiff_t(length));
        EXPECT_EQ(nullptr, CreateTriangleMesh(cut)) << length;
    }
    BufferStream convex;
    ConvexMeshDesc hull;
    hull.points = kFloor;
    hull.pointCount = 4;
    ASSERT_TRUE(CookConvexMesh(hull, convex));
    EXPECT_EQ(nullptr, CreateTriangleMesh(convex)); // the other kind's data
    // A fixed seed makes the same damage in each run.
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round)
    {
        BufferStream noise = whole;
        noise.bytes[random() % noise.bytes.size()] ^= uint8_t(1u << (random() % 8));
        // The new length runs from 0 to the full size, so some rounds keep all bytes and only the
        // flipped bit.
        noise.bytes.resize(random() % (noise.bytes.size() + 1));
        std::unique_ptr<TriangleMesh> mesh(CreateTriangleMesh(noise));
        // A flipped bit in a coordinate can still give a well-formed mesh, so null is not
        // demanded, only indices that stay within the 4 points.
        if (mesh)
        {
            for (int index : mesh->GetIndices())
                EXPECT_LT(index, 4);
        }
        BufferStream convexNoise = convex;
        convexNoise.bytes[random() % convexNoise.bytes.size()] ^= uint8_t(1u << (random() % 8));
        // Either result will do, as deleting null does nothing; the reader just has to get through
        // the damaged bytes.
        delete CreateConvexMesh(convexNoise);
    }
}

TEST_F(MeshFixture, RaysReportTheTriangleAndItsCoordinates)
{
    TriangleMesh* mesh = Cooked(FloorDesc());
    ActorDesc desc;
    ShapeDesc shape;
    shape.type = kShapeTriangleMesh;
    shape.triangleMesh = mesh;
    desc.shapes.push_back(shape);
    ASSERT_NE(nullptr, scene->CreateActor(desc));
    struct Case
    {
        float x, z;
        uint32_t face;
    };
    // (2, -1) has x above z and lies on face 0; (-2, 1) lies on face 1.
    for (const Case c : {Case{2, -1, 0}, Case{-2, 1, 1}})
    {
        RaycastHit hit;
        ASSERT_TRUE(scene->RaycastClosestShape({{c.x, 3, c.z}, {0, -1, 0}}, kAllShapes, hit, ~0u, 10.0f));
        EXPECT_EQ(c.face, hit.faceID);
        EXPECT_NEAR(3.0f, hit.distance, 1e-4f);
        EXPECT_NEAR(1.0f, hit.normal.y, 1e-5f);
        // point = corner0 + u * (corner1 - corner0) + v * (corner2 - corner0)
        const int* triangle = &mesh->GetIndices()[size_t(c.face) * 3];
        auto corner = [&](int k, int axis) { return kFloor[triangle[k] * 3 + axis]; };
        // The floor is flat, so x and z settle the point. For (2, -1) the corners are (-5, -5),
        // (5, 5) and (5, -5): z gives u = 0.4, x gives u + v = 0.7, so v = 0.3.
        for (int axis : {0, 2})
            EXPECT_NEAR(axis == 0 ? c.x : c.z,
                        corner(0, axis) + hit.u * (corner(1, axis) - corner(0, axis)) +
                            hit.v * (corner(2, axis) - corner(0, axis)),
                        1e-4f);
    }
}

TEST_F(MeshFixture, AReleasedMeshLastsWhileItsShapesDo)
{
    BufferStream stream;
    ASSERT_TRUE(CookTriangleMesh(FloorDesc(), stream));
    // Made directly and not through Cooked, because this test releases the mesh and TearDown would
    // release it a second time.
    TriangleMesh* mesh = CreateTriangleMesh(stream);
    ASSERT_NE(nullptr, mesh);
    ActorDesc desc;
    ShapeDesc shape;
    shape.type = kShapeTriangleMesh;
    shape.triangleMesh = mesh;
    desc.shapes.push_back(shape);
    Actor* first = scene->CreateActor(desc);
    Actor* second = scene->CreateActor(desc);
    ASSERT_TRUE(first && second);
    ReleaseTriangleMesh(mesh);
    scene->ReleaseActor(*first);
    RaycastHit hit;
    // One user is gone and the mesh was released before that, yet the second actor must still
    // answer with the right face.
    ASSERT_TRUE(scene->RaycastClosestShape({{2, 3, -1}, {0, -1, 0}}, kAllShapes, hit, ~0u, 10.0f));
    EXPECT_EQ(0u, hit.faceID);
    scene->ReleaseActor(*second); // the last shape takes the mesh with it
    EXPECT_FALSE(scene->RaycastAnyShape({{2, 3, -1}, {0, -1, 0}}, kAllShapes, ~0u, 10.0f));
}

TEST_F(MeshFixture, MovingMeshAndHullShapesLandOnAStaticMesh)
{
    ActorDesc floor;
    ShapeDesc floorShape;
    floorShape.type = kShapeTriangleMesh;
    floorShape.triangleMesh = Cooked(FloorDesc());
    floor.shapes.push_back(floorShape);
    ASSERT_NE(nullptr, scene->CreateActor(floor));

    // A moving triangle mesh (a GImpact shape) and a convex hull, dropped by gravity.
    const float cube[] = {-0.5f, -0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, -0.5f,
                          -0.5f, -0.5f, 0.5f,  0.5f, -0.5f, 0.5f,  0.5f, 0.5f, 0.5f,  -0.5f, 0.5f, 0.5f};
    // Two triangles a side, all wound to face outwards.
    const uint16_t cubeTriangles[] = {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
                                      2, 3, 7, 2, 7, 6, 1, 2, 6, 1, 6, 5, 0, 4, 7, 0, 7, 3};
    TriangleMeshDesc cubeDesc;
    cubeDesc.points = cube;
    cubeDesc.pointCount = 8;
    cubeDesc.triangles = cubeTriangles;
    cubeDesc.triangleCount = 12;
    BufferStream hullStream;
    ConvexMeshDesc hullDesc;
    hullDesc.points = cube;
    hullDesc.pointCount = 8;
    ASSERT_TRUE(CookConvexMesh(hullDesc, hullStream));
    ConvexMesh* hull = CreateConvexMesh(hullStream);
    ASSERT_NE(nullptr, hull);
    convexMeshes.push_back(hull);
    // Each cube corner is an extreme point, so the hull can drop none.
    EXPECT_EQ(8, hull->GetPointCount());

    BodyDesc body;
    std::vector<Actor*> dropped;
    for (int kind = 0; kind < 2; ++kind)
    {
        ActorDesc desc;
        ShapeDesc shape;
        shape.type = kind == 0 ? kShapeTriangleMesh : kShapeConvex;
        shape.triangleMesh = kind == 0 ? Cooked(cubeDesc) : nullptr;
        shape.convexMesh = kind == 0 ? nullptr : hull;
        desc.shapes.push_back(shape);
        desc.body = &body;
        // Four apart, so the two cubes cannot touch each other on the way down.
        desc.globalPose.position = {kind == 0 ? -2.0f : 2.0f, 2, 0};
        dropped.push_back(scene->CreateActor(desc));
        ASSERT_NE(nullptr, dropped.back());
        dropped.back()->UpdateMassFromShapes(0.0f, 1.0f);
    }
    // Three seconds; the fall of 1.5 takes about 0.55, and the rest is for settling.
    for (int step = 0; step < 180; ++step)
        scene->Simulate(1.0f / 60.0f);
    for (Actor* actor : dropped)
    {
        // Half the cube's edge above the floor. The low speed checked next tells resting from
        // passing through this height.
        EXPECT_NEAR(0.5f, actor->GetGlobalPosition().y, 0.1f);
        EXPECT_LT(std::fabs(actor->GetLinearVelocity().y), 0.2f);
    }
}
