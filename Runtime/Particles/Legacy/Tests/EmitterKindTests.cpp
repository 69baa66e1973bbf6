// Where the ellipsoid and mesh emitters place new particles and how fast
// they start them, including the order of their random draws.
#include "Runtime/Filters/MeshFilter.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Particles/Legacy/EllipsoidParticleEmitter.h"
#include "Runtime/Particles/Legacy/MeshParticleEmitter.h"
#include "Runtime/Particles/Legacy/Tests/LegacyParticleTestSupport.h"

#include <cmath>
#include <vector>

namespace
{
// The cases build one emitter on a fresh game object, emit with EmitCount or a whole Frame, and
// compare the stored particle records with values worked out by hand. The base fixture invokes
// afterLevelLoad before each test, so the generators start from their seeds; a test that replays
// draws with its own Rand must therefore emit nothing earlier. Two fixtures share this scheme: one
// sets ellipsoid axes, the other builds a small mesh of four corners. The draw order is part of
// what is checked, so adding, dropping or moving a draw in an emitter breaks the replaying tests.
class EllipsoidEmitterTest : public LegacyParticleTest
{
protected:
    // A still emitter with no start velocity of its own.
    EllipsoidParticleEmitter* StillEmitter(Vector3f ellipsoid)
    {
        auto* emitter = MakeEmitter<EllipsoidParticleEmitter>();
        emitter->SetEllipsoid(ellipsoid);
        emitter->GetSettings().emitterVelocityScale = 0;
        return emitter;
    }
};

TEST_F(EllipsoidEmitterTest, FirstParticleFollowsTheDrawOrder)
{
    auto* emitter = StillEmitter({2, 3, 4});
    emitter->GetSettings().minSize = 1;
    emitter->GetSettings().maxSize = 5;
    emitter->EmitCount(1, 50);
    ASSERT_EQ(emitter->GetParticles().size(), 1u);

    // The ellipsoid unit's sequence: energy, two path draws, three offset
    // draws, three velocity draws, spin, size.
    Rand draws(3);
    // Index map: 0 is energy, 1 and 2 the path, 3 to 5 the offset, 6 to 8 the velocity, 9 the spin
    // and 10 the size. Draws are taken even where their result is not checked, as skipping one
    // would shift the later indices.
    float d[11];
    for (float& value : d)
        value = draws.GetFloat();
    // Height and angle are each uniform, which spreads directions evenly over the unit sphere. A
    // draw of 0.25 gives z = 0.5, and the ring at that height has radius q = sqrt(0.75), about
    // 0.866.
    const float z = (1 - d[3]) - d[3];
    const float a = (1 - d[4]) * 6.2831855f;
    // The cube root spreads points evenly through the volume: half the radius holds an eighth of
    // it, so a draw of 0.875 gives 0.5.
    const float s = std::pow(1 - d[5], 0.33333334f);
    const float q = std::sqrt(1 - z * z);
    const Vector3f offset(q * std::cos(a) * 2 * s, q * std::sin(a) * 3 * s, z * 4 * s);
    const Particle& p = emitter->GetParticles()[0];
    EXPECT_NEAR(p.position.x, offset.x, 1e-5f);
    EXPECT_NEAR(p.position.y, offset.y, 1e-5f);
    EXPECT_NEAR(p.position.z, offset.z, 1e-5f);
    // The draw weights the minimum, so small draws give large particles: 0.25 gives 1 * 0.25 + 5 *
    // 0.75 = 4, and 0 gives the full 5.
    EXPECT_FLOAT_EQ(p.size, 1 * d[10] + 5 * (1 - d[10]));
    EXPECT_EQ(p.color, (ColorRGBA32{255, 255, 255, 255}));
}

TEST_F(EllipsoidEmitterTest, RandomRotationAddsOneDrawBeforeTheSpin)
{
    auto* emitter = StillEmitter({0, 0, 0});
    emitter->GetSettings().rndRotation = true;
    emitter->GetSettings().rndAngularVelocity = 90;
    emitter->EmitCount(1, 50);
    Rand draws(3);
    // One longer than in the plain case: the start rotation takes index 9, which moves the spin to
    // 10 and the size to 11.
    float d[12];
    for (float& value : d)
        value = draws.GetFloat();
    const Particle& p = emitter->GetParticles()[0];
    EXPECT_FLOAT_EQ(p.rotation, (1 - d[9]) * 6.2831855f);
    // The spin covers -90 to 90 degrees per second, with low draws positive: 0.25 gives 67.5 -
    // 22.5 = 45, stored in radians as about 0.785.
    const float degrees = 90 * (1 - d[10]) - 90 * d[10];
    EXPECT_FLOAT_EQ(p.angularVelocity, degrees / 360 * 2 * 3.1415927f);
}

TEST_F(EllipsoidEmitterTest, AZeroEllipsoidEmitsAlongThePathOnly)
{
    auto* emitter = StillEmitter({0, 0, 0});
    // This frame runs at the origin, so the move that follows gives the next frame a path from y =
    // 0 to y = 4 to spread its particles along.
    Frame(10);
    emitter->GetGameObjectPtr()->GetTransform()->SetPosition({0, 4, 0});
    const std::size_t before = emitter->GetParticles().size();
    Frame(10);
    // Guards against an empty loop below, which looks only at records past the earlier count and
    // so relies on new particles being appended.
    ASSERT_GT(emitter->GetParticles().size(), before);
    for (std::size_t i = before; i < emitter->GetParticles().size(); ++i)
    {
        const Vector3f p = emitter->GetParticles()[i].position;
        EXPECT_EQ(p.x, 0.0f);
        EXPECT_EQ(p.z, 0.0f);
        EXPECT_GE(p.y, 0.0f);
        EXPECT_LE(p.y, 4.0f);
    }
}

TEST_F(EllipsoidEmitterTest, FullMinimumRangePutsEveryOffsetOnTheSurface)
{
    auto* emitter = StillEmitter({2, 3, 4});
    emitter->SetMinEmitterRange(1);
    emitter->EmitCount(40, 50);
    for (const Particle& p : emitter->GetParticles())
    {
        // Dividing by the axes undoes the ellipsoid's scaling, so a surface point returns to
        // length 1: (0, 3, 0) becomes (0, 1, 0).
        const Vector3f unit(p.position.x / 2, p.position.y / 3, p.position.z / 4);
        EXPECT_NEAR(Magnitude(unit), 1.0f, 1e-5f);
    }
}

TEST_F(EllipsoidEmitterTest, TangentVelocityRunsAroundTheYAxis)
{
    // The zero y axis flattens the offsets into the plane y = 0, where the tangent is at right
    // angles to the position itself. The speed must be 1 at whatever distance from the axis a
    // particle lands.
    auto* emitter = StillEmitter({1, 0, 1});
    emitter->SetMinEmitterRange(1);
    emitter->GetSettings().tangentVelocity = {1, 0, 0};
    emitter->EmitCount(20, 50);
    for (const Particle& p : emitter->GetParticles())
    {
        EXPECT_NEAR(Dot(p.velocity, p.position), 0.0f, 1e-5f) << "tangential to the circle";
        EXPECT_NEAR(Magnitude(p.velocity), 1.0f, 1e-5f);
        EXPECT_EQ(p.velocity.y, 0.0f);
    }
}

// A zero offset has no direction to derive a tangent from. The exact comparison also catches a NaN
// from normalising it, since NaN equals nothing.
TEST_F(EllipsoidEmitterTest, AParticleAtTheCentreGetsNoTangentVelocity)
{
    auto* emitter = StillEmitter({0, 0, 0});
    emitter->GetSettings().tangentVelocity = {1, 2, 3};
    emitter->EmitCount(5, 50);
    for (const Particle& p : emitter->GetParticles())
        EXPECT_EQ(p.velocity, Vector3f(0, 0, 0));
}

TEST_F(EllipsoidEmitterTest, TheSameSeedGivesTheSameParticles)
{
    auto* emitter = StillEmitter({1, 1, 1});
    emitter->GetSettings().rndVelocity = {1, 1, 1};
    emitter->EmitCount(10, 50);
    // A copy, because the emitter's own array is emptied and refilled below.
    const std::vector<Particle> first(emitter->GetParticles().begin(), emitter->GetParticles().end());
    emitter->GetParticles().resize(0);
    // Puts the generator back to its seed; without this the second batch would continue the
    // sequence and differ from the first.
    GetGlobalCallbacks().afterLevelLoad.Invoke();
    emitter->EmitCount(10, 50);
    ASSERT_EQ(emitter->GetParticles().size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i)
    {
        EXPECT_EQ(emitter->GetParticles()[i].position, first[i].position);
        EXPECT_EQ(emitter->GetParticles()[i].velocity, first[i].velocity);
    }
}

class MeshEmitterTest : public LegacyParticleTest
{
protected:
    // Four vertices at distinct places with unit normals along z.
    Mesh* MakeMesh(int topology, std::vector<std::uint32_t> indices, bool normals = true)
    {
        Mesh* mesh = CreateMeshFromCode();
        mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        mesh->SetVertices(kCorners, 4);
        if (normals)
        {
            const Vector3f up[] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
            mesh->SetNormals(up, 4);
        }
        EXPECT_TRUE(mesh->SetIndices(indices.data(), std::uint32_t(indices.size()), 0, topology, 0));
        return mesh;
    }
    // A null mesh is accepted, for the tests that run without one or assign it later.
    MeshParticleEmitter* StillEmitter(Mesh* mesh)
    {
        auto* emitter = MakeEmitter<MeshParticleEmitter>();
        emitter->GetSettings().emitterVelocityScale = 0;
        emitter->SetMesh(PPtr<Mesh>(mesh));
        return emitter;
    }
    std::vector<Vector3f> Positions(MeshParticleEmitter& emitter)
    {
        std::vector<Vector3f> out;
        for (const Particle& p : emitter.GetParticles())
            out.push_back(p.position);
        return out;
    }

    static constexpr Vector3f kCorners[4] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    // Two triangles, (0, 1, 2) and (2, 1, 3), cover the unit square and share the diagonal x + y =
    // 1.
    const std::vector<std::uint32_t> kQuadList{0, 1, 2, 2, 1, 3};
};

// Six particles over four vertices wrap round to c[0] and c[1], so the seventh, from a separate
// call, must be c[2]. Each pass makes a new emitter and expects c[0] first, so the position in the
// walk belongs to the emitter.
TEST_F(MeshEmitterTest, SystematicEmissionWalksTheVerticesAcrossFrames)
{
    for (bool interpolate : {false, true})
    {
        auto* emitter = StillEmitter(MakeMesh(kPrimitiveTriangles, kQuadList));
        emitter->SetSystematic(true);
        emitter->SetInterpolateTriangles(interpolate); // the vertex rule wins
        emitter->EmitCount(6, 50);
        const auto& c = kCorners;
        EXPECT_EQ(Positions(*emitter), (std::vector<Vector3f>{c[0], c[1], c[2], c[3], c[0], c[1]}));
        emitter->EmitCount(1, 50);
        EXPECT_EQ(emitter->GetParticles().back().position, c[2]) << "the next emission goes on";
    }
}

TEST_F(MeshEmitterTest, RandomVerticesAndTrianglesStayOnTheMesh)
{
    auto* vertices = StillEmitter(MakeMesh(kPrimitiveTriangles, kQuadList));
    vertices->EmitCount(30, 50);
    for (const Vector3f& p : Positions(*vertices))
        EXPECT_TRUE(p == kCorners[0] || p == kCorners[1] || p == kCorners[2] || p == kCorners[3]) << p.x << " " << p.y;

    auto* triangles = StillEmitter(MakeMesh(kPrimitiveTriangles, kQuadList));
    triangles->SetInterpolateTriangles(true);
    triangles->EmitCount(30, 50);
    bool inside = false;
    for (const Vector3f& p : Positions(*triangles))
    {
        EXPECT_GE(p.x, -1e-6f);
        EXPECT_LE(p.x, 1 + 1e-6f);
        EXPECT_GE(p.y, -1e-6f);
        EXPECT_LE(p.y, 1 + 1e-6f);
        // One such point among the thirty is enough. Points near the left and bottom edges or on
        // the shared diagonal do not count, so (0.3, 0.4) does and (0.5, 0.5) does not.
        inside |= p.x > 0.01f && p.y > 0.01f && p.x + p.y != 1.0f;
    }
    EXPECT_TRUE(inside) << "points inside the triangles, not only corners";
}

TEST_F(MeshEmitterTest, ARandomVertexIsDrawnBeforeTheParticlesOwnDraws)
{
    auto* emitter = StillEmitter(MakeMesh(kPrimitiveTriangles, kQuadList));
    emitter->GetSettings().minSize = 1;
    emitter->GetSettings().maxSize = 5;
    emitter->EmitCount(2, 50);
    // The mesh unit's sequence per particle: the vertex, energy, two path
    // draws, the normal speed, three velocity draws, spin, size.
    Rand draws(4);
    // Two particles are replayed from one stream, so a missing or extra draw in the first also
    // shows up in the second.
    for (int i = 0; i < 2; ++i)
    {
        // The vertex uses one integer draw reduced by the vertex count; the nine floats follow,
        // with the size last at index 8.
        const std::uint32_t vertex = draws.Get() % 4;
        float d[9];
        for (float& value : d)
            value = draws.GetFloat();
        const Particle& p = emitter->GetParticles()[std::size_t(i)];
        EXPECT_EQ(p.position, kCorners[vertex]) << i;
        EXPECT_FLOAT_EQ(p.size, 1 * d[8] + 5 * (1 - d[8])) << i;
    }
}

TEST_F(MeshEmitterTest, ScaleDoublesOffsetsAndNormalsStayUnit)
{
    for (bool world : {true, false})
    {
        auto* emitter = StillEmitter(MakeMesh(kPrimitiveTriangles, kQuadList));
        emitter->GetSettings().simulateInWorldSpace = world;
        emitter->SetSystematic(true);
        // Equal limits fix the speed at 3 whatever the draw. If the scale of 2 reached the
        // normals, the speed would come out as 6.
        emitter->SetMinNormalVelocity(3);
        emitter->SetMaxNormalVelocity(3);
        Transform* transform = emitter->GetGameObjectPtr()->GetTransform();
        transform->SetLocalScale({2, 2, 2});
        transform->SetRotation(AxisAngleToQuaternion({0, 0, 1}, 3.1415927f / 2));
        emitter->EmitCount(4, 50);
        // The systematic walk makes the fourth particle corner (1, 1, 0). Scaling gives (2, 2, 0),
        // and the quarter turn maps (x, y) to (-y, x), hence (-2, 2, 0) in world space.
        const Particle& last = emitter->GetParticles()[3];
        // World: turned a quarter about z; local: scaled but not turned.
        const Vector3f expected = world ? Vector3f(-2, 2, 0) : Vector3f(2, 2, 0);
        EXPECT_NEAR(last.position.x, expected.x, 1e-5f) << world;
        EXPECT_NEAR(last.position.y, expected.y, 1e-5f) << world;
        EXPECT_NEAR(Magnitude(last.velocity), 3.0f, 1e-5f) << world;
    }
}

// With the usual normals along z these settings would give (0, 0, 3), so a zero velocity shows
// that the speed has no direction to act on.
TEST_F(MeshEmitterTest, WithoutNormalsTheNormalSpeedAddsNothing)
{
    auto* emitter = StillEmitter(MakeMesh(kPrimitiveTriangles, kQuadList, false));
    emitter->SetMinNormalVelocity(3);
    emitter->SetMaxNormalVelocity(3);
    emitter->EmitCount(5, 50);
    for (const Particle& p : emitter->GetParticles())
        EXPECT_EQ(p.velocity, Vector3f(0, 0, 0));
}

TEST_F(MeshEmitterTest, WithoutAMeshParticlesStartAtTheEmitter)
{
    auto* emitter = StillEmitter(nullptr);
    emitter->GetGameObjectPtr()->GetTransform()->SetPosition({3, 0, 0});
    // Follows the move so that the particles start exactly at the new position and not on a path
    // from the origin.
    emitter->SnapEmitterPosition();
    emitter->EmitCount(3, 50);
    ASSERT_EQ(emitter->GetParticles().size(), 3u);
    for (const Particle& p : emitter->GetParticles())
    {
        EXPECT_EQ(p.position, Vector3f(3, 0, 0));
        // Tells these particles, which are fully started, from the zeroed records that unusable
        // triangles leave.
        EXPECT_GT(p.energy, 0.0f);
    }
}

struct UnusableTopology
{
    // Becomes the suffix of the generated test name, so it must be unique and hold only characters
    // GoogleTest accepts there.
    const char* name;
    int topology;
    std::vector<std::uint32_t> indices;
};

class MeshEmitterZeroedTest : public MeshEmitterTest, public testing::WithParamInterface<UnusableTopology>
{
};

// Triangles interpolated from meshes that hold none: the particles are
// appended but keep their zeroed record, for the animator to remove.
TEST_P(MeshEmitterZeroedTest, LeavesNewParticlesZeroed)
{
    const UnusableTopology& c = GetParam();
    auto* emitter = StillEmitter(MakeMesh(c.topology, c.indices));
    emitter->SetInterpolateTriangles(true);
    emitter->EmitCount(4, 50);
    ASSERT_EQ(emitter->GetParticles().size(), 4u);
    for (const Particle& p : emitter->GetParticles())
    {
        EXPECT_EQ(p.energy, 0.0f);
        EXPECT_EQ(p.size, 0.0f);
    }
}

// In the first strip each window of three repeats an index: (0, 0, 1), (0, 1, 1), (1, 1, 2), (1,
// 2, 2). The second is too short for one window, and the third has enough indices but describes
// lines.
INSTANTIATE_TEST_SUITE_P(
    Cases, MeshEmitterZeroedTest,
    testing::Values(UnusableTopology{"DegenerateStrip", kPrimitiveTriangleStrip, {0, 0, 1, 1, 2, 2}},
                    UnusableTopology{"ShortStrip", kPrimitiveTriangleStrip, {0, 1}},
                    UnusableTopology{"Lines", kPrimitiveLines, {0, 1, 2, 3}}),
    [](const testing::TestParamInfo<UnusableTopology>& info) { return std::string(info.param.name); });

TEST_F(MeshEmitterTest, AStripSkipsItsDegenerateJoints)
{
    // Triangles (0, 1, 2) and (2, 3, 1) joined by three degenerate ones.
    auto* emitter = StillEmitter(MakeMesh(kPrimitiveTriangleStrip, {0, 1, 2, 2, 2, 3, 1}));
    emitter->SetInterpolateTriangles(true);
    // Three of the strip's five windows are degenerate, so thirty particles make it very likely
    // that a pick landing on a joint would show as zero energy.
    emitter->EmitCount(30, 50);
    for (const Particle& p : emitter->GetParticles())
        EXPECT_GT(p.energy, 0.0f) << "every particle found a real triangle";
}

TEST_F(MeshEmitterTest, TheMeshFilterHandsItsMeshToTheEmitter)
{
    // Starts without a mesh, so the one found at the end can only have come through the filter on
    // the same game object.
    auto* emitter = StillEmitter(nullptr);
    auto* filter = Add<MeshFilter>(*emitter->GetGameObjectPtr());
    Mesh* mesh = MakeMesh(kPrimitiveTriangles, kQuadList);
    filter->SetSharedMesh(mesh);
    EXPECT_EQ(emitter->GetMesh(), PPtr<Mesh>(mesh));
}
} // namespace
