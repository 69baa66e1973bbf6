// Where each shape places particles and which way they start, the bounds
// the shapes give, and the mesh shape over its copy of a mesh.
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Serialize/Tests/TransferFixtures.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleSystemMainSettings.h"
#include "Runtime/Particles/ParticleSystemState.h"
#include "Runtime/Particles/ShapeModule.h"
#include "Runtime/Particles/Tests/ParticleSystemTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace
{
// Runs shape modules over batches of 400 particles and checks offsets, directions, colours and
// bounds against geometry worked out by hand. Place puts a ParticleBuffer into a known state,
// seeds the shape, starts the particles and hands the buffer back for inspection. The tests of
// plain shapes use a bare ShapeModule. MeshShapeTest instead builds a small mesh and borrows the
// shape of a real particle system, whose cached triangles and vertices it inspects as well. The
// seed is fixed, so the checks on spread and sampling see the same particles on each run.
constexpr size_t kCount = 400;
constexpr float kTolerance = 1e-4f;

// The angle between two vectors, from the dot product over their lengths; (0, 0, 1) and (1, 0, 0)
// give acos(0) = 90. The clamp is needed because rounding can push the quotient just past 1, where
// acos gives NaN. A zero vector still gives NaN, and then an upper bound that a test puts on the
// angle fails.
float Degrees(const Vector3f& a, const Vector3f& b)
{
    return std::acos(std::clamp(Dot(a, b) / (Magnitude(a) * Magnitude(b)), -1.0f, 1.0f)) * 57.29578f;
}

float Radial(const Vector3f& p) { return std::sqrt(p.x * p.x + p.y * p.y); }

// kCount particles at the emitter, each moving +z at speed 2, placed once.
ParticleBuffer& Place(ParticleBuffer& particles, ShapeModule& shape, Vector3f scale = {1, 1, 1},
                      bool withAxes = false)
{
    if (withAxes)
        particles.EnableRotationAxis();
    EXPECT_TRUE(particles.SetCount(kCount));
    for (size_t i = 0; i < kCount; ++i)
    {
        particles.position[i] = Vector3f(0, 0, 0);
        // The speed of 2 differs from 1, so a shape that turns the velocity but loses its speed is
        // noticed. The three colour channels differ so that a tint shows in each.
        particles.velocity[i] = Vector3f(0, 0, 2);
        particles.color[i] = ColorRGBA32{200, 100, 50, 255};
    }
    ParticleSystemMainSettings settings;
    settings.randomSeed = 77;
    // Restarts the shape's random numbers from seed 77 before the start, so two shapes set up
    // alike place their particles alike.
    shape.ResetSeed(settings);
    ParticleSystemState state;
    state.emitterScale = scale;
    Matrix4x4f identity;
    identity.SetIdentity();
    shape.Start(state, particles, identity, 0);
    return particles;
}
} // namespace

TEST(ShapeModule, EveryShapePlacesWhereItSays)
{
    struct Case
    {
        const char* name;
        std::function<void(ShapeModule&)> setup;
        // For each particle: offset p, velocity v.
        std::function<bool(const Vector3f& p, const Vector3f& v)> holds;
    };
    // On the cone side the radius grows by tan 30 = 0.577 per unit of z, 0.5235988 being 30
    // degrees in radians: at z = 1 a particle is 1.577 from the axis. The 1 in that sum is the
    // radius of a new shape, which the case leaves alone.
    const Case cases[] = {
        {"sphere volume", [](ShapeModule& s) { s.SetType(ShapeModule::kSphereVolume), s.SetRadius(2); },
         [](const Vector3f& p, const Vector3f& v) { return Magnitude(p) <= 2 + kTolerance && Degrees(p, v) < 0.1f; }},
        {"sphere surface", [](ShapeModule& s) { s.SetType(ShapeModule::kSphereSurface), s.SetRadius(2); },
         [](const Vector3f& p, const Vector3f&) { return std::fabs(Magnitude(p) - 2) < kTolerance; }},
        {"hemisphere volume", [](ShapeModule& s) { s.SetType(ShapeModule::kHemisphereVolume), s.SetRadius(2); },
         [](const Vector3f& p, const Vector3f& v) { return p.z >= 0 && v.z >= 0 && Magnitude(p) <= 2 + kTolerance; }},
        {"hemisphere surface", [](ShapeModule& s) { s.SetType(ShapeModule::kHemisphereSurface), s.SetRadius(2); },
         [](const Vector3f& p, const Vector3f&) { return p.z >= 0 && std::fabs(Magnitude(p) - 2) < kTolerance; }},
        {"cone base opens by its angle", [](ShapeModule& s) { s.SetType(ShapeModule::kConeBase), s.SetRadius(1.5f), s.SetAngle(25); },
         [](const Vector3f& p, const Vector3f& v) {
             return p.z == 0 && Radial(p) <= 1.5f + kTolerance && Degrees(v, {0, 0, 1}) <= 25.01f &&
                    std::fabs(Magnitude(v) - 2) < kTolerance;
         }},
        {"cone of angle 0 goes straight", [](ShapeModule& s) { s.SetType(ShapeModule::kConeBase), s.SetAngle(0); },
         [](const Vector3f&, const Vector3f& v) { return v == Vector3f(0, 0, 2); }},
        {"rim of angle 90 goes sideways", [](ShapeModule& s) { s.SetType(ShapeModule::kConeBaseRim), s.SetAngle(90); },
         [](const Vector3f& p, const Vector3f& v) {
             // At 90 degrees the direction has no z part left and points straight out from the
             // axis, the same way as the offset.
             return std::fabs(Radial(p) - 1) < kTolerance && std::fabs(v.z) < 1e-3f && Degrees(p, v) < 0.05f;
         }},
        {"box", [](ShapeModule& s) { s.SetType(ShapeModule::kBox), s.SetBox({2, 4, 6}); },
         [](const Vector3f& p, const Vector3f& v) {
             // The box is centred on the emitter, so sizes 2, 4 and 6 reach 1, 2 and 3 to each
             // side.
             return std::fabs(p.x) <= 1 && std::fabs(p.y) <= 2 && std::fabs(p.z) <= 3 && v == Vector3f(0, 0, 2);
         }},
        {"flat box", [](ShapeModule& s) { s.SetType(ShapeModule::kBox), s.SetBox({1, 1, 0}); },
         [](const Vector3f& p, const Vector3f&) { return p.z == 0; }},
        {"cone volume", [](ShapeModule& s) { s.SetType(ShapeModule::kConeVolume), s.SetAngle(30), s.SetLength(3); },
         [](const Vector3f& p, const Vector3f& v) {
             // Up to the full length along the axis, less towards the rim.
             return p.z >= 0 && p.z <= 3 + kTolerance && Degrees(v, {0, 0, 1}) <= 30.01f;
         }},
        {"cone side", [](ShapeModule& s) { s.SetType(ShapeModule::kConeVolumeSurface), s.SetAngle(30), s.SetLength(3); },
         [](const Vector3f& p, const Vector3f& v) {
             // On the side: as far out as the rim plus the climb along the side.
             return std::fabs(Radial(p) - (1 + p.z * std::tan(0.5235988f))) < 1e-3f && std::fabs(Degrees(v, {0, 0, 1}) - 30) < 0.01f;
         }},
        {"random direction keeps a cone's directions", [](ShapeModule& s) {
             s.SetType(ShapeModule::kConeBase), s.SetAngle(20), s.SetRandomDirection(true);
         },
         [](const Vector3f&, const Vector3f& v) { return Degrees(v, {0, 0, 1}) <= 20.01f; }},
    };
    for (const Case& c : cases)
    {
        // A new module for each case: what setup doesn't touch keeps its default, such as the
        // radius of 1 that the rim case counts on.
        ShapeModule shape;
        c.setup(shape);
        ParticleBuffer particles;
        Place(particles, shape);
        for (size_t i = 0; i < kCount; ++i)
            ASSERT_TRUE(c.holds(particles.position[i], particles.velocity[i]))
                << c.name << ", particle " << i << " at (" << particles.position[i].x << ", " << particles.position[i].y
                << ", " << particles.position[i].z << ")";
    }
}

TEST(ShapeModule, RandomDirectionOnOtherShapesCoversTheSphere)
{
    ShapeModule shape;
    shape.SetType(ShapeModule::kBox);
    shape.SetRandomDirection(true);
    ParticleBuffer particles;
    Place(particles, shape);
    int backwards = 0;
    for (size_t i = 0; i < kCount; ++i)
    {
        EXPECT_NEAR(Magnitude(particles.velocity[i]), 2, kTolerance);
        backwards += particles.velocity[i].z < 0 ? 1 : 0;
    }
    // Evenly spread directions would send about 200 of the 400 backwards. Asking for more than 100
    // leaves room for chance, while the box's usual +z would give none.
    EXPECT_GT(backwards, int(kCount) / 4);
}

TEST(ShapeModule, EmitterScaleStretchesOffsetsNotDirections)
{
    ShapeModule shape;
    shape.SetType(ShapeModule::kSphereSurface);
    ParticleBuffer particles;
    Place(particles, shape, {2, 1, 1});
    float widest = 0;
    for (size_t i = 0; i < kCount; ++i)
    {
        const Vector3f& p = particles.position[i];
        // On a unit sphere stretched to twice its width in x, x / 2 takes the place of x: (1.2,
        // 0.8, 0) gives 0.36 + 0.64 = 1.
        EXPECT_NEAR(p.x * p.x / 4 + p.y * p.y + p.z * p.z, 1, 1e-3f);
        // Undoes the stretch to get the direction the shape chose. The particle at (1.2, 0.8, 0)
        // moves along (0.6, 0.8, 0), not along its stretched offset.
        const Vector3f unscaled(p.x / 2, p.y, p.z);
        EXPECT_LT(Degrees(unscaled, particles.velocity[i]), 0.05f) << "the direction is the unscaled shape's";
        widest = std::max(widest, std::fabs(p.x));
    }
    // Points near x = 0 would fit the equation unstretched too, so some must lie well beyond the
    // unit sphere.
    EXPECT_GT(widest, 1.5f);
}

TEST(ShapeModule, TheSameSeedRepeatsTheShapes)
{
    ShapeModule a, b;
    a.SetType(ShapeModule::kSphereVolume);
    b.SetType(ShapeModule::kSphereVolume);
    ParticleBuffer pa, pb;
    Place(pa, a);
    Place(pb, b);
    for (size_t i = 0; i < kCount; ++i)
        ASSERT_EQ(pa.position[i], pb.position[i]);
}

TEST(ShapeModule, RotationAxesArePerpendicularUnitVectors)
{
    ShapeModule shape;
    shape.SetType(ShapeModule::kSphereSurface);
    ParticleBuffer particles;
    Place(particles, shape, {1, 1, 1}, true);
    for (size_t i = 0; i < kCount; ++i)
    {
        EXPECT_NEAR(Magnitude(particles.rotationAxis[i]), 1, kTolerance);
        // Near the poles the direction is almost parallel to (0, 0, 1) and the cross product
        // almost vanishes, so there only the length is checked. Elsewhere a direction of (0.6, 0,
        // 0.8) gives (0, 0.6, 0), which scales to (0, 1, 0) with no z part.
        if (Radial(particles.position[i]) > 0.2f)
        {
            EXPECT_NEAR(particles.rotationAxis[i].z, 0, kTolerance) << "(0, 0, 1) x direction";
        }
    }
}

TEST(ShapeModule, ProceduralBounds)
{
    struct Case
    {
        const char* name;
        std::function<void(ShapeModule&)> setup;
        Vector3f scale;
        float nearDistance, farDistance;
        Vector3f min, max;
    };
    // The bounds are the scaled shape grown by the distance particles may travel. The unit box
    // reaches 0.5 + 15 = 15.5 forward and still covers itself behind. The sphere reaches 2 x 2 + 1
    // = 5 in x and 2 + 1 = 3 elsewhere, as the scale leaves the travel alone. With random
    // directions and distances of -1 and -2 the larger magnitude counts on both sides, 0.5 + 2 =
    // 2.5. A mesh shape without a mesh counts as a point at the emitter.
    const Case cases[] = {
        {"unit box", [](ShapeModule& s) { s.SetType(ShapeModule::kBox); }, {1, 1, 1}, 6, 15, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 15.5f}},
        {"sphere of 2 at scale 2 in x", [](ShapeModule& s) { s.SetType(ShapeModule::kSphereSurface), s.SetRadius(2); }, {2, 1, 1}, 0, 1,
         {-5, -3, -3}, {5, 3, 3}},
        {"flat cone of 90 degrees", [](ShapeModule& s) { s.SetType(ShapeModule::kConeBase), s.SetAngle(90); }, {1, 1, 1}, 0, 2,
         {-3, -3, 0}, {3, 3, 2}},
        {"box with random directions and a negative reach", [](ShapeModule& s) {
             s.SetType(ShapeModule::kBox), s.SetRandomDirection(true);
         },
         {1, 1, 1}, -1, -2, {-2.5f, -2.5f, -2.5f}, {2.5f, 2.5f, 2.5f}},
        {"mesh without a mesh", [](ShapeModule& s) { s.SetType(ShapeModule::kMesh); }, {1, 1, 1}, 1, 2, {-2, -2, -2}, {2, 2, 2}},
    };
    for (const Case& c : cases)
    {
        ShapeModule shape;
        c.setup(shape);
        Vector3f low, high;
        shape.GetProceduralBounds(low, high, c.scale, c.nearDistance, c.farDistance);
        for (int axis = 0; axis < 3; ++axis)
        {
            EXPECT_NEAR(low[axis], c.min[axis], 1e-5f) << c.name << " axis " << axis;
            EXPECT_NEAR(high[axis], c.max[axis], 1e-5f) << c.name << " axis " << axis;
        }
    }
}

class MeshShapeTest : public ParticleSystemTest
{
protected:
    // Two triangles of areas 2 and 0.5 over four vertices.
    Mesh* MakeMesh(bool normals, bool colors, int topology = kPrimitiveTriangles)
    {
        Mesh* mesh = CreateMeshFromCode();
        mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        // Vertices 0, 1, 2 span a triangle of area 2 x 2 / 2 = 2 in the z = 0 plane, and 0, 3, 1
        // one of area 2 x 1 / 2 = 1 in the y = 0 plane. They share the edge from 0 to 1.
        const Vector3f positions[] = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 0, 1}};
        mesh->SetVertices(positions, 4);
        if (normals)
        {
            const Vector3f up[] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
            mesh->SetNormals(up, 4);
        }
        if (colors)
        {
            const ColorRGBA32 halves[] = {{127, 127, 127, 255}, {127, 127, 127, 255}, {127, 127, 127, 255}, {127, 127, 127, 255}};
            mesh->SetColors32(halves, 4);
        }
        // The smaller triangle comes first, so finding the larger one at the front of the cache
        // shows that the copy was sorted.
        const std::uint32_t triangles[] = {0, 3, 1, 0, 1, 2};
        const std::uint32_t strip[] = {1, 2, 0, 3};
        if (topology == kPrimitiveTriangleStrip)
            EXPECT_TRUE(mesh->SetTriangles(strip, 4, 0, topology));
        else if (topology == kPrimitiveTriangles)
            EXPECT_TRUE(mesh->SetTriangles(triangles, 6, 0, topology));
        else
            mesh->SetIndices(triangles, 6, 0, topology, 0);
        return mesh;
    }
    // Returns the system's own module, so a second call on the same system reconfigures the shape
    // that the first call returned. AwakeFromLoad comes last, once type, placement and mesh are in
    // place.
    ShapeModule& MeshShape(ParticleSystem& system, Mesh* mesh, int placement)
    {
        ShapeModule& shape = system.GetShapeModule();
        shape.SetType(ShapeModule::kMesh);
        shape.SetPlacementMode(placement);
        shape.SetMesh(PPtr<Mesh>(mesh));
        shape.AwakeFromLoad(system.GetSettings());
        return shape;
    }
};

TEST_F(MeshShapeTest, TheCopyHoldsTrianglesLargestFirst)
{
    ParticleSystem* system = MakeSystem();
    ShapeModule& shape = MeshShape(*system, MakeMesh(true, false), ShapeModule::kTriangle);
    ASSERT_NE(shape.GetCachedMesh(), nullptr);
    ASSERT_EQ(shape.GetTriangleCache().size(), 2u);
    EXPECT_FLOAT_EQ(shape.GetTriangleCache()[0].area, 2.0f);
    EXPECT_EQ(shape.GetTriangleCache()[0].indices[0], 0);
    EXPECT_EQ(shape.GetTriangleCache()[0].indices[2], 2);
    EXPECT_FLOAT_EQ(shape.GetTriangleCache()[1].area, 1.0f);
    EXPECT_FLOAT_EQ(shape.GetTotalArea(), 3.0f);
    EXPECT_EQ(shape.GetVertexCache()[3].color, (ColorRGBA32{255, 255, 255, 255})) << "no colours: opaque white";

    ParticleBuffer particles;
    Place(particles, shape);
    int onTheBigTriangle = 0;
    for (size_t i = 0; i < kCount; ++i)
    {
        const Vector3f& p = particles.position[i];
        const bool big = p.z == 0 && p.x >= 0 && p.y >= 0 && p.x + p.y <= 2 + kTolerance;
        const bool small = p.y == 0 && p.x >= 0 && p.z >= 0 && p.x / 2 + p.z <= 1 + kTolerance;
        ASSERT_TRUE(big || small) << i;
        // The shared edge has y = 0 and is left out. The large triangle holds 2 of the 3 units of
        // area, so about 267 of 400 particles should land on it; picking triangles evenly would
        // give about 200.
        onTheBigTriangle += big && p.z == 0 && p.y > 0 ? 1 : 0;
        EXPECT_EQ(particles.velocity[i], Vector3f(0, 0, 2));
        EXPECT_EQ(particles.color[i], (ColorRGBA32{200, 100, 50, 255})) << "white leaves the colour alone";
    }
    EXPECT_GT(onTheBigTriangle, int(kCount) / 2) << "sampled by area";
}

TEST_F(MeshShapeTest, VerticesColoursAndMissingNormals)
{
    ParticleSystem* system = MakeSystem();
    ShapeModule& shape = MeshShape(*system, MakeMesh(false, true), ShapeModule::kVertex);
    ParticleBuffer particles;
    Place(particles, shape);
    for (size_t i = 0; i < kCount; ++i)
    {
        const Vector3f& p = particles.position[i];
        EXPECT_TRUE(p == Vector3f(0, 0, 0) || p == Vector3f(2, 0, 0) || p == Vector3f(0, 2, 0) || p == Vector3f(0, 0, 1));
        EXPECT_EQ(particles.velocity[i], Vector3f(0, 0, 0)) << "no normals: no direction, no speed";
        // The grey vertex colour scales each channel: 128 x 200 >> 8 = 100, 128 x 100 >> 8 = 50,
        // 128 x 50 >> 8 = 25. Alpha stays, as 256 x 255 >> 8 = 255.
        EXPECT_EQ(particles.color[i], (ColorRGBA32{100, 50, 25, 255})) << "((127 + 1) x c) >> 8";
    }
}

TEST_F(MeshShapeTest, EdgesAvoidTheFirstEdge)
{
    ParticleSystem* system = MakeSystem();
    ShapeModule& shape = MeshShape(*system, MakeMesh(true, false), ShapeModule::kEdge);
    ParticleBuffer particles;
    Place(particles, shape);
    for (size_t i = 0; i < kCount; ++i)
    {
        const Vector3f& p = particles.position[i];
        // Triangle (0, 1, 2): edges 0-2 (x = 0) and 1-2 (x + y = 2).
        const bool bigEdges = p.z == 0 && (std::fabs(p.x) < kTolerance || std::fabs(p.x + p.y - 2) < kTolerance);
        // Triangle (0, 3, 1): edges 0-1 (z = 0) and 3-1 (x / 2 + z = 1).
        const bool smallEdges = p.y == 0 && (std::fabs(p.z) < kTolerance || std::fabs(p.x / 2 + p.z - 1) < kTolerance);
        // Edge 0-3 is the first edge of triangle (0, 3, 1), and a point inside it fits neither
        // test: (0, 0, 0.5) is off the z = 0 plane and gives 0 / 2 + 0.5, not 1.
        ASSERT_TRUE(bigEdges || smallEdges) << i << " at " << p.x << ", " << p.y << ", " << p.z;
    }
}

TEST_F(MeshShapeTest, UnusableMeshesAndAStrip)
{
    ParticleSystem* system = MakeSystem();
    ShapeModule& strip = MeshShape(*system, MakeMesh(true, false, kPrimitiveTriangleStrip), ShapeModule::kTriangle);
    EXPECT_EQ(strip.GetTriangleCache().size(), 2u) << "a strip of four indices is two triangles";

    // This is the same module as strip above, so the two triangles cached for the strip must be
    // dropped when the new mesh can't be used.
    ShapeModule& lines = MeshShape(*system, MakeMesh(true, false, kPrimitiveLines), ShapeModule::kTriangle);
    EXPECT_EQ(lines.GetCachedMesh(), nullptr) << "neither triangles nor a strip";
    EXPECT_TRUE(lines.GetTriangleCache().empty());
    ParticleBuffer particles;
    Place(particles, lines);
    EXPECT_EQ(particles.position[0], Vector3f(0, 0, 0)) << "left at the emitter";
    EXPECT_EQ(particles.velocity[0], Vector3f(0, 0, 2)) << "with the start direction";
}

TEST_F(MeshShapeTest, EditsRebuildTheCopyAndDeletionStopsPlacement)
{
    ParticleSystem* system = MakeSystem();
    Mesh* mesh = MakeMesh(true, false);
    ShapeModule& shape = MeshShape(*system, mesh, ShapeModule::kTriangle);
    const Vector3f moved[] = {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {0, 0, 1}};
    mesh->SetVertices(moved, 4);
    // The new legs of 4 give 4 x 4 / 2 = 8, and no call on the shape was needed to get there.
    EXPECT_FLOAT_EQ(shape.GetTriangleCache()[0].area, 8.0f) << "rebuilt on the mesh's change message";

    mesh->MainThreadCleanup(); // where a mesh's destruction tells its users
    DestroyObjectHighLevel(mesh);
    EXPECT_EQ(shape.GetCachedMesh(), nullptr);
    ParticleBuffer particles;
    // With the copy gone, the start leaves the particles at the emitter instead of sampling
    // triangles of a mesh that no longer exists.
    Place(particles, shape);
    EXPECT_EQ(particles.position[0], Vector3f(0, 0, 0));
}
