// The particle renderer: its stored form and clamps, the renderer a new
// system brings along, the mesh cache, the bounds handed over after an
// update, sorting, and quads drawn in chunks into a recording device.
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/GfxDevice/BatchRenderer.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Testing/GraphicsServicesScope.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Particles/ParticleQuadGeometry.h"
#include "Runtime/Particles/ParticleRenderArrays.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/Particles/Tests/ParticleSystemTestSupport.h"
#include "Runtime/SerializedFile/Testing/ObjectBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
void RendererFieldFloat(Bytes& b, float value) { Le32(b, std::bit_cast<std::uint32_t>(value)); }

// The renderer's own fields as stored after the common renderer part.
Bytes OwnFields(int renderMode, float maxSize, float cameraVelocityScale, float velocityScale, float lengthScale,
                float sortingFudge, float normalDirection, int sortMode, const std::uint32_t meshIDs[4])
{
    Bytes b;
    Le32(b, std::uint32_t(renderMode));
    for (float f : {maxSize, cameraVelocityScale, velocityScale, lengthScale, sortingFudge, normalDirection})
        RendererFieldFloat(b, f);
    Le32(b, std::uint32_t(sortMode));
    // A mesh reference takes eight bytes: the instance ID, then four zero bytes.
    for (int k = 0; k < 4; ++k)
    {
        Le32(b, meshIDs[k]);
        Le32(b, 0);
    }
    return b;
}
// Render mode, six floats and sort mode take four bytes each, and the four mesh references eight
// each: 32 + 32 = 64.
constexpr std::size_t kOwnFieldBytes = 8 * 4 + 4 * 8;

// Gives the tests a recording device and keeps track of what they create. Game objects and meshes
// made through the helpers are listed here and destroyed in TearDown, so a test that deletes a
// listed mesh itself must also take it off the list.
class ParticleRendererTest : public ParticleSystemTest
{
protected:
    void SetUp() override
    {
        ParticleSystemTest::SetUp();
        savedCaps = GetGraphicsCaps();
    }
    void TearDown() override
    {
        // The current camera is cleared before its game object goes, so the render manager is not
        // left pointing at a destroyed one.
        GetRenderManager().SetCurrentCamera(nullptr);
        // Children go with their roots.
        std::vector<Ruvov::GameObject*> roots;
        // The roots are gathered before anything is destroyed. Destroying a root takes its
        // children along, and their pointers in the list must not be used after that.
        for (Ruvov::GameObject* gameObject : gameObjects)
            if (gameObject->GetTransform()->GetParent() == nullptr)
                roots.push_back(gameObject);
        for (Ruvov::GameObject* gameObject : roots)
            DestroyObjectHighLevel(gameObject);
        // Meshes go after the game objects, so no renderer is left that still refers to them.
        for (Mesh* mesh : meshes)
        {
            mesh->MainThreadCleanup();
            DestroyObjectHighLevel(mesh);
        }
        GetGraphicsCaps() = savedCaps;
        ParticleSystemTest::TearDown();
    }

    ParticleSystem* NewSystem(Vector3f position = {0, 0, 0})
    {
        ParticleSystem* system = MakeSystem("Effect", position);
        gameObjects.push_back(system->GetGameObjectPtr());
        return system;
    }
    static ParticleSystemRenderer* RendererOf(ParticleSystem& system)
    {
        return system.GetGameObjectPtr()->QueryComponent<ParticleSystemRenderer>();
    }
    Camera* MakeCurrentCamera()
    {
        Ruvov::GameObject* gameObject = CreateGameObject("camera", {"Transform", "Camera"});
        gameObjects.push_back(gameObject);
        Camera* camera = gameObject->QueryComponent<Camera>();
        GetRenderManager().SetCurrentCamera(camera);
        return camera;
    }
    // `count` particles of size 1 along -z from z = -10, white, unrotated.
    static void PutParticles(ParticleSystem& system, std::size_t count)
    {
        // The buffer is filled directly, without playing the system, so the count and values are
        // exact. A failed ASSERT only leaves this function; the calling test goes on.
        ParticleBuffer& particles = system.GetParticles();
        ASSERT_TRUE(particles.SetCount(count));
        for (std::size_t i = 0; i < count; ++i)
        {
            // The step of 0.001 keeps even 11000 particles between z = -10 and z = -21.
            particles.position[i] = Vector3f(0, 0, -10.0f - float(i) * 0.001f);
            particles.velocity[i] = particles.moduleVelocity[i] = Vector3f(0, 0, 0);
            particles.rotation[i] = 0;
            particles.size[i] = 1;
            particles.color[i] = ColorRGBA32{255, 255, 255, 255};
            // The seeds 0, 1, 2 and so on differ between particles and are the same on every call.
            particles.randomSeed[i] = std::uint32_t(i);
            particles.lifetime[i] = 1;
            particles.startLifetime[i] = 2;
        }
    }
    // Mesh with `subMeshes` sub-meshes of one triangle each, the first in the topology given.
    Mesh* NewMesh(int subMeshes, int topology = kPrimitiveTriangles)
    {
        Mesh* mesh = CreateMeshFromCode();
        mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        meshes.push_back(mesh);
        // A triangle uses only three of these four vertices. The fourth is still part of the mesh,
        // so a drawn copy has 4 vertices and 3 indices.
        const Vector3f positions[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
        mesh->SetVertices(positions, 4);
        mesh->SetSubMeshCount(std::uint32_t(subMeshes), false);
        const std::uint32_t triangle[] = {0, 1, 2};
        const std::uint32_t strip[] = {0, 1, 2, 3};
        for (int s = 0; s < subMeshes; ++s)
        {
            // Only sub-mesh 0 takes the topology asked for; the others are plain triangles. The
            // strip uses all four vertices, the other topologies the first three.
            if (s == 0 && topology == kPrimitiveTriangleStrip)
                EXPECT_TRUE(mesh->SetTriangles(strip, 4, 0, topology));
            else if (s == 0 && topology != kPrimitiveTriangles)
                mesh->SetIndices(triangle, 3, 0, topology, 0);
            else
                EXPECT_TRUE(mesh->SetTriangles(triangle, 3, std::uint32_t(s), kPrimitiveTriangles));
        }
        return mesh;
    }
    // Counts the recorded calls that begin with the prefix; rfind from position 0 matches at the
    // start only. A short prefix such as "DynamicVBO::" therefore counts every call on the dynamic
    // buffer.
    std::size_t Logged(const std::string& prefix) const
    {
        std::size_t n = 0;
        for (const std::string& call : device.log.calls)
            n += call.rfind(prefix, 0) == 0;
        return n;
    }
    // Reads from the start of the recorded vertices. The count must not exceed what was recorded,
    // since it is not checked here.
    std::vector<ParticleQuadVertex> ChunkVertices(std::size_t count)
    {
        auto& vbo = static_cast<RecordingDynamicVBO&>(device.GetDynamicVBO());
        std::vector<ParticleQuadVertex> out(count);
        std::memcpy(out.data(), vbo.vertices.data(), count * sizeof(ParticleQuadVertex));
        return out;
    }

    // The device is declared before the scope that refers to it. Members are destroyed in reverse
    // order, so the scope puts the old services back while this device still exists.
    RecordingGfxDevice device;
    // The device is the main device for the test; what was there comes back after it.
    GraphicsServicesScope services{device};
    GraphicsCaps savedCaps;
    std::vector<Ruvov::GameObject*> gameObjects;
    std::vector<Mesh*> meshes;
    ChannelAssigns channels;
};
} // namespace

TEST_F(ParticleRendererTest, ANewSystemBringsOneRendererWithAnEmptyMaterialSlot)
{
    ParticleSystem* system = NewSystem();
    ParticleSystemRenderer* renderer = RendererOf(*system);
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->GetMaterialCount(), 1);
    // The slot exists but refers to nothing: instance ID 0 is the null reference.
    EXPECT_EQ(renderer->GetMaterial(0).GetInstanceID(), 0);

    system->ResetToDefaultSetup();
    EXPECT_EQ(system->GetGameObjectPtr()->CountDerivedComponents(ParticleSystemRenderer::kClassID), 1)
        << "a second setup adds no second renderer";
}

TEST_F(ParticleRendererTest, StoredFormDefaultsAndReadBack)
{
    ParticleSystemRenderer* renderer = RendererOf(*NewSystem());
    renderer->Reset();
    const std::uint32_t none[4] = {0, 0, 0, 0};
    const Bytes written = WriteObject(*renderer);
    ASSERT_GE(written.size(), kOwnFieldBytes);
    const Bytes defaults = OwnFields(0, 0.5f, 0, 0, 2, 0, 1, 0, none);
    // The common renderer part comes first and its length is not fixed here, so the own fields are
    // taken as the last 64 bytes.
    EXPECT_EQ(Bytes(written.end() - std::ptrdiff_t(kOwnFieldBytes), written.end()), defaults);

    Mesh* mesh = NewMesh(1);
    const std::uint32_t withMesh[4] = {0, std::uint32_t(mesh->GetInstanceID()), 0, 0};
    // The common part stays as it was written and only the tail is replaced. Every scalar in the
    // new tail differs from its default, so a field that is not read back shows up.
    Bytes bytes(written.begin(), written.end() - std::ptrdiff_t(kOwnFieldBytes));
    const Bytes own = OwnFields(1, 0.25f, 0.5f, 3, 4, 7, 0.5f, 2, withMesh);
    bytes.insert(bytes.end(), own.begin(), own.end());
    const ReadResult result = ReadObject(*renderer, bytes);
    EXPECT_FALSE(result.outOfBounds);
    // Reading must end exactly at the last byte; a field too many or too few would shift the end.
    EXPECT_EQ(result.end, bytes.size());
    EXPECT_EQ(renderer->GetRenderMode(), 1);
    EXPECT_FLOAT_EQ(renderer->GetMaxParticleSize(), 0.25f);
    EXPECT_FLOAT_EQ(renderer->GetCameraVelocityScale(), 0.5f);
    EXPECT_FLOAT_EQ(renderer->GetVelocityScale(), 3.0f);
    EXPECT_FLOAT_EQ(renderer->GetLengthScale(), 4.0f);
    EXPECT_FLOAT_EQ(renderer->GetSortingFudge(), 7.0f);
    EXPECT_FLOAT_EQ(renderer->GetNormalDirection(), 0.5f);
    EXPECT_EQ(renderer->GetSortMode(), 2);
    // The mesh was stored in the second slot. An empty first slot stays empty here: the stored
    // list is not closed up, unlike the mesh cache.
    EXPECT_EQ(renderer->GetMesh(0), PPtr<Mesh>());
    EXPECT_EQ(renderer->GetMesh(1), PPtr<Mesh>(mesh));
    // Writing again must give the same bytes, which also covers the common part.
    EXPECT_EQ(WriteObject(*renderer), bytes);
}

TEST_F(ParticleRendererTest, ConsistencyClampsTheSizeLimitAndTheNormalBlend)
{
    ParticleSystemRenderer* renderer = RendererOf(*NewSystem());
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        float maxSize, normal, wantMaxSize, wantNormal;
    };
    // The size limit is bounded below by 0 and has no upper bound, so infinity stays. The normal
    // blend is kept within 0 to 1. NaN becomes 0 in both, which a clamp built from plain
    // comparisons could let through.
    for (const Case& c : {Case{0.3f, 0.25f, 0.3f, 0.25f}, Case{0, -0.5f, 0, 0}, Case{-1, 1.5f, 0, 1},
                          Case{nan, nan, 0, 0}, Case{inf, inf, inf, 1}})
    {
        renderer->SetMaxParticleSize(c.maxSize);
        renderer->SetNormalDirection(c.normal);
        renderer->CheckConsistency();
        EXPECT_EQ(renderer->GetMaxParticleSize(), c.wantMaxSize) << c.maxSize;
        EXPECT_EQ(renderer->GetNormalDirection(), c.wantNormal) << c.normal;
    }
}

TEST_F(ParticleRendererTest, MeshCacheKeepsUsableMeshesFromTheFrontAndForgetsADeletedOne)
{
    ParticleSystemRenderer* renderer = RendererOf(*NewSystem());
    Mesh* twoSubMeshes = NewMesh(2);
    Mesh* triangles = NewMesh(1);
    Mesh* strip = NewMesh(1, kPrimitiveTriangleStrip);
    Mesh* lines = NewMesh(1, kPrimitiveLines);
    // A cache index is not the renderer's mesh slot. The mesh in slot 0 has two sub-meshes and is
    // left out, so slots 1, 2 and 3 move up to cache entries 0, 1 and 2.
    renderer->SetMesh(0, PPtr<Mesh>(twoSubMeshes));
    renderer->SetMesh(1, PPtr<Mesh>(triangles));
    renderer->SetMesh(2, PPtr<Mesh>(lines));
    renderer->SetMesh(3, PPtr<Mesh>(strip));
    // Awaking builds the cache from the four slots just set.
    renderer->AwakeFromLoad(kDefaultAwakeFromLoad);

    EXPECT_EQ(renderer->GetCachedMesh(0), triangles) << "two sub-meshes are skipped";
    EXPECT_EQ(renderer->GetCachedMesh(1), lines) << "kept, with no triangles";
    EXPECT_EQ(renderer->GetCachedMesh(2), strip);
    EXPECT_EQ(renderer->GetCachedMesh(3), nullptr);
    const DynamicArray<std::uint16_t>& t = renderer->GetCachedTriangles(0);
    EXPECT_EQ(std::vector<std::uint16_t>(t.begin(), t.end()), (std::vector<std::uint16_t>{0, 1, 2}));
    EXPECT_EQ(renderer->GetCachedTriangles(1).size(), 0u);
    // The strip 0, 1, 2, 3 covers the corners 0, 1, 2 and then 1, 2, 3, so it unrolls to two
    // triangles with six indices.
    EXPECT_EQ(renderer->GetCachedTriangles(2).size(), 6u) << "a strip of four is two triangles";

    // The strip's triangles share its corners and are all non-degenerate.
    const DynamicArray<std::uint16_t>& s = renderer->GetCachedTriangles(2);
    for (std::size_t k = 0; k < s.size(); k += 3)
    {
        EXPECT_NE(s[k], s[k + 1]);
        EXPECT_NE(s[k + 1], s[k + 2]);
        EXPECT_NE(s[k], s[k + 2]);
    }

    // Deletion empties the cache entry in place. The entries behind it do not move up, so index 2
    // still names the strip.
    triangles->MainThreadCleanup();
    DestroyObjectHighLevel(triangles);
    // Taken off the list so that TearDown does not destroy it a second time.
    meshes.erase(std::find(meshes.begin(), meshes.end(), triangles));
    EXPECT_EQ(renderer->GetCachedMesh(0), nullptr) << "the deleted mesh's slot is empty";
    EXPECT_EQ(renderer->GetCachedMesh(2), strip) << "the other slots stay";
}

TEST_F(ParticleRendererTest, BoundsAfterAnUpdateInLocalAndWorldSpace)
{
    // Particles start at the emitter and move along +x in world space.
    ParticleSystem* system = NewSystem({10, 0, 0});
    // Without a rotation the local and world axes agree, so the two boxes below differ only by the
    // emitter's position.
    system->GetGameObjectPtr()->GetTransform()->SetRotation(Quaternionf::identity());
    // With this off the particles are simulated in world space, and the state's bounds are in
    // world space as well.
    system->GetSettings().moveWithTransform = false;
    system->GetInitialModule().GetStartSpeed().SetScalar(0.0f);
    system->GetEmissionModule().GetRate().SetScalar(100.0f);
    ParticleSystemRenderer* renderer = RendererOf(*system);
    system->Play();
    for (int frame = 0; frame < 5; ++frame)
        Frame();
    ASSERT_GT(system->GetParticleCount(), 0u);
    EXPECT_TRUE(renderer->IsPendingUpdate()) << "the update handed its bounds over";

    const ParticleSystemState& state = system->GetState();
    // The state's box lies around x = 10. The renderer keeps it relative to its own transform,
    // around x = 0, and GetWorldAABB adds the position again, so the world centre must come back
    // to this value.
    const Vector3f center = (state.boundsMin + state.boundsMax) * 0.5f;
    const AABB local = renderer->GetLocalAABB();
    // World bounds around (10, 0, 0) land around the local origin.
    EXPECT_NEAR(local.m_Center.x, center.x - 10.0f, 1e-4f);
    EXPECT_NEAR(local.m_Center.y, center.y, 1e-4f);
    const AABB world = renderer->GetWorldAABB();
    EXPECT_NEAR(world.m_Center.x, center.x, 1e-4f);
    EXPECT_NEAR(world.m_Extent.x, (state.boundsMax.x - state.boundsMin.x) * 0.5f, 1e-4f);

    Renderer::UpdateAllRenderers();
    EXPECT_TRUE(renderer->GetVisible()) << "a renderer with a system has something to draw";
}

TEST_F(ParticleRendererTest, WorldBoundsIgnoreScale)
{
    ParticleSystem* system = NewSystem({1, 2, 3});
    system->GetGameObjectPtr()->GetTransform()->SetLocalScale(Vector3f(5, 5, 5));
    ParticleSystemRenderer* renderer = RendererOf(*system);
    // The local centre (1, 0, 0) at position (1, 2, 3) gives x = 2 and an extent of 1. If the
    // scale of 5 were applied, they would be 6 and 5.
    renderer->SetLocalAABB(AABB{Vector3f(1, 0, 0), Vector3f(1, 1, 1)});
    const AABB world = renderer->GetWorldAABB();
    EXPECT_NEAR(world.m_Center.x, 2.0f, 1e-5f);
    EXPECT_NEAR(world.m_Center.y, 2.0f, 1e-5f);
    EXPECT_NEAR(world.m_Extent.x, 1.0f, 1e-5f);
}

TEST(ParticleSortKeys, TruncateClampAndGiveZeroForNaN)
{
    struct Case
    {
        float value;
        std::int32_t key;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::int32_t top = std::numeric_limits<std::int32_t>::max();
    const std::int32_t bottom = std::numeric_limits<std::int32_t>::min();
    // The fraction is cut towards zero, so -2.9 gives -2. Converting a float outside the integer's
    // range is undefined in C++, so the limits must be applied before the conversion. 2147483520
    // is the largest float below 2^31 and already gives the maximum; the next float down,
    // 2147483392, is converted exactly.
    for (const Case& c : {Case{2.9f, 2}, Case{-2.9f, -2}, Case{0, 0}, Case{nan, 0}, Case{1e20f, top},
                          Case{-1e20f, bottom}, Case{inf, top}, Case{-inf, bottom}, Case{2147483520.0f, top},
                          Case{-2147483648.0f, bottom}, Case{2147483392.0f, 2147483392}})
        EXPECT_EQ(ParticleSortKey(c.value), c.key) << c.value;
}

TEST(ParticleSorting, OrdersByDepthOrAgeAndCarriesTheRenderArrays)
{
    // Depths -5, -20, -1, -12; ages 0.5, 1.5, 0.25, 1.
    const float z[] = {-5, -20, -1, -12};
    // Age is start lifetime minus remaining lifetime: with 2 s at the start, an age of 0.5 s is
    // stored below as a lifetime of 1.5 s.
    const float age[] = {0.5f, 1.5f, 0.25f, 1.0f};
    struct Case
    {
        int mode;
        std::vector<float> zOrder;
    };
    // The view looks along -z, so the farthest particle has the smallest z and comes first when
    // sorting by depth. A mode outside the known ones, here 7, leaves the order alone.
    for (const Case& c : {Case{kParticleSortByDepth, {-20, -12, -5, -1}}, Case{kParticleSortYoungestFirst, {-1, -5, -12, -20}},
                          Case{kParticleSortOldestFirst, {-20, -12, -5, -1}}, Case{kParticleSortNone, {-5, -20, -1, -12}},
                          Case{7, {-5, -20, -1, -12}}})
    {
        ParticleBuffer particles;
        ASSERT_TRUE(particles.SetCount(4));
        ColorRGBA32 colors[4];
        float sizes[4];
        for (std::size_t i = 0; i < 4; ++i)
        {
            // x holds the index the particle started at, so after the sort it tells which size and
            // colour belong with it.
            particles.position[i] = Vector3f(float(i), 0, z[i]);
            particles.startLifetime[i] = 2;
            particles.lifetime[i] = 2 - age[i];
            particles.size[i] = float(i);
            colors[i] = ColorRGBA32{std::uint8_t(i), 0, 0, 255};
            sizes[i] = float(i) * 10;
        }
        // Colours and sizes live outside the particle buffer and have to be permuted along with
        // it. The third array is absent, which the sort has to accept.
        ParticleRenderArrays arrays{colors, sizes, nullptr, 4};
        SortParticles(Matrix4x4f(), particles, c.mode, &arrays);
        for (std::size_t i = 0; i < 4; ++i)
        {
            EXPECT_EQ(particles.position[i].z, c.zOrder[i]) << "mode " << c.mode << " slot " << i;
            const std::size_t from = std::size_t(particles.position[i].x);
            EXPECT_EQ(particles.size[i], float(from)) << "the whole particle moved";
            EXPECT_EQ(colors[i].r, from) << "colour followed";
            EXPECT_EQ(sizes[i], float(from) * 10) << "size followed";
        }
    }
}

TEST(ParticleSorting, DepthIsTakenAfterTheGivenMatrix)
{
    // Turned half about y, the view sees z flipped: the nearest in world
    // space is the farthest in view space.
    ParticleBuffer particles;
    ASSERT_TRUE(particles.SetCount(3));
    const float z[] = {-1, -3, -2};
    for (std::size_t i = 0; i < 3; ++i)
        particles.position[i] = Vector3f(0, 0, z[i]);
    // The half turn negates z and the translation takes 10 off: -1 becomes -9, -2 becomes -8 and
    // -3 becomes -7. The farthest in view is then the particle at -1, which must come first.
    Matrix4x4f turned;
    turned.SetTRS(Vector3f(0, 0, -10), AxisAngleToQuaternion(Vector3f(0, 1, 0), 3.14159265f), Vector3f(1, 1, 1));
    SortParticles(turned, particles, kParticleSortByDepth, nullptr);
    EXPECT_EQ(particles.position[0].z, -1);
    EXPECT_EQ(particles.position[1].z, -2);
    EXPECT_EQ(particles.position[2].z, -3);
}

TEST(ParticleSorting, ALargeShuffledSetComesOutInKeyOrder)
{
    ParticleBuffer particles;
    const std::size_t n = 1000;
    ASSERT_TRUE(particles.SetCount(n));
    // 7919 has no factor in common with 1000, so i * 7919 % 1000 hits each value from 0 to 999
    // once: a shuffle without equal depths.
    for (std::size_t i = 0; i < n; ++i)
        particles.position[i] = Vector3f(float(i), 0, -float((i * 7919) % n) * 0.01f);
    SortParticles(Matrix4x4f(), particles, kParticleSortByDepth, nullptr);
    for (std::size_t i = 1; i < n; ++i)
        ASSERT_LE(particles.position[i - 1].z, particles.position[i].z) << i;
}

TEST(ParticleSorting, EqualKeysKeepTheParticlesOrderOnBothSidesOfZero)
{
    // Depths from -3 to +3 in steps far below one key unit tie in groups;
    // each group must keep its source order (x rises within it).
    ParticleBuffer particles;
    const std::size_t n = 700;
    ASSERT_TRUE(particles.SetCount(n));
    for (std::size_t i = 0; i < n; ++i)
        particles.position[i] = Vector3f(float(i), 0, float(int((i * 13) % 7) - 3) + 1e-6f * float(i % 3));
    SortParticles(Matrix4x4f(), particles, kParticleSortByDepth, nullptr);
    for (std::size_t i = 1; i < n; ++i)
    {
        const Vector3f& a = particles.position[i - 1];
        const Vector3f& b = particles.position[i];
        // The keys are computed again here because the groups do not follow the whole depths
        // alone. Cutting towards zero puts -3 at -120000 but -3 + 1e-6, or -119999.96, at -119999,
        // while 3 and 3 + 1e-6 share 120000. Within one key x must rise, which holds only for a
        // stable sort.
        const std::int32_t ka = ParticleSortKey(a.z * 40000.0f), kb = ParticleSortKey(b.z * 40000.0f);
        ASSERT_LE(ka, kb) << i;
        if (ka == kb)
        {
            ASSERT_LT(a.x, b.x) << "tie at " << i;
        }
    }
}

TEST_F(ParticleRendererTest, QuadsAreWrittenInViewSpaceAndDrawnWithAnIdentityView)
{
    ParticleSystem* system = NewSystem();
    ParticleSystemRenderer* renderer = RendererOf(*system);
    MakeCurrentCamera();
    PutParticles(*system, 1);
    system->GetParticles().position[0] = Vector3f(0, 0, -5);
    system->GetParticles().color[0] = ColorRGBA32{10, 20, 30, 40};
    Matrix4x4f view;
    // The view moves everything by -5 in z, so the particle at z = -5 must be written at z = -10.
    view.SetTranslate(Vector3f(0, 0, -5));
    device.SetViewMatrix(view);
    device.log.Clear();

    renderer->Render(0, channels);
    ASSERT_EQ(Logged("DynamicVBO::DrawCommittedChunk"), 1u);
    EXPECT_EQ(Logged("DynamicVBO::AcquireChunk 47 4 0 2"), 1u) << "position, normal, colour, uv0, tangent; quads";
    const std::vector<ParticleQuadVertex> corners = ChunkVertices(4);
    std::vector<std::pair<float, float>> xy;
    for (const ParticleQuadVertex& v : corners)
    {
        EXPECT_FLOAT_EQ(v.position.z, -10.0f) << "in view space";
        EXPECT_EQ(v.color, (ColorRGBA32{10, 20, 30, 40}));
        xy.push_back({v.position.x, v.position.y});
    }
    // Sorted so that the check does not depend on which corner the quad starts with. A size of 1
    // puts the corners half a unit from the centre.
    std::sort(xy.begin(), xy.end());
    const std::vector<std::pair<float, float>> square = {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}};
    for (std::size_t k = 0; k < 4; ++k)
    {
        EXPECT_NEAR(xy[k].first, square[k].first, 1e-5f);
        EXPECT_NEAR(xy[k].second, square[k].second, 1e-5f);
    }
    // The view goes to identity around the draw and comes back.
    const std::size_t draw = std::size_t(std::find(device.log.calls.begin(), device.log.calls.end(),
                                                   "DynamicVBO::DrawCommittedChunk") - device.log.calls.begin());
    ASSERT_GT(draw, 0u);
    // The comparison is bit by bit: the draw must put back the saved matrix, not one computed anew
    // with rounding.
    EXPECT_EQ(std::memcmp(device.GetViewMatrix().GetPtr(), view.GetPtr(), sizeof(float) * 16), 0);
}

TEST_F(ParticleRendererTest, ChunksSplitAtTheLimit)
{
    ParticleSystem* system = NewSystem();
    ParticleSystemRenderer* renderer = RendererOf(*system);
    MakeCurrentCamera();
    struct Case
    {
        std::size_t particles, draws;
        std::string lastAcquire;
    };
    // A chunk takes 5333 particles, which is 21332 vertices at four each. One particle more opens
    // a second chunk of 4 vertices, and 10666 fill exactly two, with no empty third.
    for (const Case& c : {Case{5333, 1, "DynamicVBO::AcquireChunk 47 21332 0 2"},
                          Case{5334, 2, "DynamicVBO::AcquireChunk 47 4 0 2"},
                          Case{10666, 2, "DynamicVBO::AcquireChunk 47 21332 0 2"}})
    {
        PutParticles(*system, c.particles);
        device.log.Clear();
        renderer->Render(0, channels);
        EXPECT_EQ(Logged("DynamicVBO::DrawCommittedChunk"), c.draws) << c.particles;
        std::string last;
        for (const std::string& call : device.log.calls)
            if (call.rfind("DynamicVBO::AcquireChunk", 0) == 0)
                last = call;
        EXPECT_EQ(last, c.lastAcquire) << c.particles;
    }
}

TEST_F(ParticleRendererTest, NothingIsDrawnWithoutCameraParticlesOrAQuadMode)
{
    ParticleSystem* system = NewSystem();
    ParticleSystemRenderer* renderer = RendererOf(*system);
    PutParticles(*system, 3);
    // The particles are there and the mode is the default, so the missing camera is the only
    // reason not to draw.
    renderer->Render(0, channels);
    EXPECT_EQ(Logged("DynamicVBO::"), 0u) << "no current camera";

    MakeCurrentCamera();
    // The mesh mode draws nothing here because no mesh has been set; -1, 5 and 1000 are not valid
    // modes.
    for (int mode : {-1, int(kParticleMesh), 5, 1000})
    {
        renderer->SetRenderMode(mode);
        renderer->Render(0, channels);
        EXPECT_EQ(Logged("DynamicVBO::"), 0u) << mode;
    }
    // Back to a mode that does draw, so that the empty buffer alone is tested next.
    renderer->SetRenderMode(kParticleBillboard);
    system->GetParticles().SetCount(0);
    renderer->Render(0, channels);
    EXPECT_EQ(Logged("DynamicVBO::"), 0u) << "no particles";
}

TEST_F(ParticleRendererTest, ASortedDrawReordersTheSystemsOwnParticles)
{
    ParticleSystem* system = NewSystem();
    ParticleSystemRenderer* renderer = RendererOf(*system);
    MakeCurrentCamera();
    PutParticles(*system, 3);
    // This refers to the system's own buffer, so the checks after Render see the order that the
    // draw left in it.
    ParticleBuffer& particles = system->GetParticles();
    particles.position[0] = Vector3f(0, 0, -2);
    particles.position[1] = Vector3f(0, 0, -30);
    particles.position[2] = Vector3f(0, 0, -9);
    particles.color[1] = ColorRGBA32{1, 2, 3, 4};
    renderer->SetSortMode(kParticleSortByDepth);
    renderer->Render(0, channels);
    EXPECT_EQ(particles.position[0].z, -30.0f);
    // The nearest particle, once in slot 0, is now last.
    EXPECT_EQ(particles.position[2].z, -2.0f);
    EXPECT_EQ(ChunkVertices(1)[0].color, (ColorRGBA32{1, 2, 3, 4})) << "the farthest is written first";
}

TEST_F(ParticleRendererTest, RendererWithoutASystemLeavesTheUpdateList)
{
    ParticleSystem* system = NewSystem();
    ParticleSystemRenderer* renderer = RendererOf(*system);
    // Setting the box puts the renderer on the update list.
    renderer->SetLocalAABB(AABB{});
    ASSERT_TRUE(renderer->IsPendingUpdate());
    // Destroys only the system component. The game object and the renderer stay, and the next
    // update of that renderer finds no system beside it.
    DestroyObjectHighLevel(system);
    renderer->UpdateRenderer();
    EXPECT_FALSE(renderer->IsPendingUpdate());
}

TEST_F(ParticleRendererTest, DescendantsWithoutARendererAreDrawnByTheParentInWorldSpace)
{
    ParticleSystem* parent = NewSystem({0, 0, -10});
    Transform* parentTransform = parent->GetGameObjectPtr()->GetTransform();
    // Changes the parent and, unless told to keep it, destroys the renderer, which is what hands
    // the particles to the parent for drawing.
    auto adopt = [&](ParticleSystem* system, Transform* under, bool keepRenderer) {
        system->GetGameObjectPtr()->GetTransform()->SetParent(under);
        if (!keepRenderer)
            DestroyObjectHighLevel(RendererOf(*system));
    };
    ParticleSystem* child = NewSystem({2, 0, -10});
    adopt(child, parentTransform, false);
    ParticleSystem* owner = NewSystem({-2, 0, -10});
    adopt(owner, parentTransform, true);
    // An object without a particle system between the parent and the grandchild, which breaks the
    // chain of systems.
    Ruvov::GameObject* plain = CreateGameObject("plain", {"Transform"});
    gameObjects.push_back(plain);
    plain->GetTransform()->SetParent(parentTransform);
    ParticleSystem* grandchild = NewSystem({0, 3, -10});
    adopt(grandchild, plain->GetTransform(), false);

    PutParticles(*parent, 1);
    PutParticles(*child, 2);
    PutParticles(*owner, 3);
    PutParticles(*grandchild, 4);
    for (ParticleSystem* system : {parent, child, owner, grandchild})
        for (std::size_t i = 0; i < system->GetParticleCount(); ++i)
            system->GetParticles().position[i] = Vector3f(0, 0, 0); // at each emitter, in its local space
    child->GetParticles().color[1] = ColorRGBA32{9, 9, 9, 9};
    // 1 of the parent and 2 of the child. The owner's 3 are left to its own renderer, and the
    // grandchild's 4 are not reached because the object above it has no system.
    EXPECT_EQ(CountDrawnParticles(*parent), 3u) << "itself and the renderer-less child";
    EXPECT_EQ(CountDrawnParticles(*owner), 3u);

    MakeCurrentCamera();
    device.log.Clear();
    RendererOf(*parent)->Render(0, channels);
    EXPECT_EQ(Logged("DynamicVBO::AcquireChunk 47 12 0 2"), 1u);
    // The parent's particle takes vertices 0 to 3 and the child's two take 4 to 11, so vertex 8
    // begins the child's second particle, the one coloured above.
    const std::vector<ParticleQuadVertex> vertices = ChunkVertices(12);
    // The mean of a quad's four corners is the particle's position, whatever way the quad faces.
    auto centre = [&](std::size_t particle) {
        Vector3f sum(0, 0, 0);
        for (std::size_t k = 0; k < 4; ++k)
            sum = sum + vertices[particle * 4 + k].position;
        return sum * 0.25f;
    };
    EXPECT_NEAR(centre(0).x, 0.0f, 1e-5f) << "the parent's particle at its emitter";
    EXPECT_NEAR(centre(1).x, 2.0f, 1e-5f) << "the child's particles moved to world space";
    EXPECT_NEAR(centre(2).x, 2.0f, 1e-5f);
    EXPECT_NEAR(centre(2).z, -10.0f, 1e-5f);
    EXPECT_EQ(vertices[8].color, (ColorRGBA32{9, 9, 9, 9})) << "the child's colours came along";
    // The child's particles are moved to world space in a copy; writing to its buffer would shift
    // them again on the next draw.
    EXPECT_EQ(child->GetParticles().position[0], Vector3f(0, 0, 0)) << "the child's own buffer is untouched";

    device.log.Clear();
    RendererOf(*owner)->Render(0, channels);
    EXPECT_EQ(Logged("DynamicVBO::AcquireChunk 47 12 0 2"), 1u) << "a child with a renderer draws itself";
}

TEST_F(ParticleRendererTest, CombinedBoundsBringWorldSpaceDescendantsIntoTheParentsSpace)
{
    ParticleSystem* parent = NewSystem({0, 0, -10});
    ParticleSystem* child = NewSystem({0, 0, 0});
    child->GetGameObjectPtr()->GetTransform()->SetParent(parent->GetGameObjectPtr()->GetTransform());
    DestroyObjectHighLevel(RendererOf(*child));
    parent->GetState().boundsMin = Vector3f(-1, -1, -1);
    parent->GetState().boundsMax = Vector3f(1, 1, 1);
    // The child's box is in world space. Taken relative to the parent at (0, 0, -10), it spans x
    // from 4 to 6 at z = 0, and joined with the parent's own box this gives x from -1 to 6 and z
    // from -1 to 1.
    child->GetSettings().moveWithTransform = false;
    child->GetState().boundsMin = Vector3f(4, 0, -10);
    child->GetState().boundsMax = Vector3f(6, 0, -10);
    const AABB box = CombineDrawnBounds(*parent);
    EXPECT_NEAR(box.m_Center.x - box.m_Extent.x, -1.0f, 1e-5f);
    EXPECT_NEAR(box.m_Center.x + box.m_Extent.x, 6.0f, 1e-5f) << "the world box around the parent's origin";
    EXPECT_NEAR(box.m_Center.z + box.m_Extent.z, 1.0f, 1e-5f);
    EXPECT_NEAR(box.m_Center.z - box.m_Extent.z, -1.0f, 1e-5f);

    // An empty box at the origin still counts as a point: together with the child's 4 to 6 it
    // gives x from 0 to 6, centre 3. Without that point the centre would be 5.
    parent->GetState().boundsMin = parent->GetState().boundsMax = Vector3f(0, 0, 0);
    parent->FinishUpdate();
    EXPECT_NEAR(RendererOf(*parent)->GetLocalAABB().m_Center.x, 3.0f, 1e-5f) << "handed over after the update";
}

TEST_F(ParticleRendererTest, BatchedRenderersShareChunksUpToTheLimit)
{
    MakeCurrentCamera();
    // 2000 + 2000 fit one chunk; the third starts a second group; 6000
    // alone is drawn by itself in chunks; a renderer in mode 7 adds nothing.
    std::vector<ParticleSystemRenderer*> renderers;
    // A chunk holds 5333 particles. 2000 + 2000 fit with 16000 vertices, a third 2000 would make
    // 6000 and so starts anew with 8000. The system of 6000 is split into 5333 and 667, or 21332
    // and 2668 vertices.
    for (std::size_t count : {2000, 2000, 2000, 6000, 5})
    {
        ParticleSystem* system = NewSystem();
        PutParticles(*system, count);
        renderers.push_back(RendererOf(*system));
    }
    renderers[4]->SetRenderMode(7);
    std::vector<BatchItem> items;
    // The renderer in mode 7 stands between the second and the third, so it falls into the first
    // group, where it adds no vertices and does not end the group.
    for (ParticleSystemRenderer* renderer : {renderers[0], renderers[1], renderers[4], renderers[2], renderers[3]})
        items.push_back(BatchItem{Matrix4x4f(), renderer, 0, 0});
    device.log.Clear();
    // The device's counter runs on from earlier draws, so only the difference is checked.
    const int batchesBefore = device.GetFrameStats().counters.batches;
    ParticleSystemRenderer::RenderBatch(items.data(), int(items.size()), channels);

    std::vector<std::string> acquired;
    for (const std::string& call : device.log.calls)
        if (call.rfind("DynamicVBO::AcquireChunk", 0) == 0)
            acquired.push_back(call);
    EXPECT_EQ(acquired, (std::vector<std::string>{"DynamicVBO::AcquireChunk 47 16000 0 2", "DynamicVBO::AcquireChunk 47 8000 0 2",
                                                  "DynamicVBO::AcquireChunk 47 21332 0 2",
                                                  "DynamicVBO::AcquireChunk 47 2668 0 2"}));
    EXPECT_EQ(Logged("DynamicVBO::DrawCommittedChunk"), 4u);
    EXPECT_EQ(Logged("DynamicVBO::CommitChunk 16000 0"), 1u);
    EXPECT_EQ(device.GetFrameStats().counters.batches - batchesBefore, 1) << "only the group of three counts as a batch";
}

TEST_F(ParticleRendererTest, MeshModeCopiesTheMeshPerParticleTurnedScaledAndTinted)
{
    ParticleSystem* system = NewSystem();
    ParticleSystemRenderer* renderer = RendererOf(*system);
    MakeCurrentCamera();
    renderer->SetRenderMode(kParticleMesh);
    renderer->SetMesh(0, PPtr<Mesh>(NewMesh(1)));
    // Drawing uses the cached meshes, so the cache is rebuilt after SetMesh.
    renderer->RebuildMeshCache();
    PutParticles(*system, 2);
    ParticleBuffer& particles = system->GetParticles();
    particles.position[1] = Vector3f(5, 0, -10);
    particles.rotation[1] = 1.5707963f; // a quarter turn about y (no axis yet)
    for (std::size_t i = 0; i < 2; ++i)
    {
        particles.size[i] = 2;
        particles.color[i] = ColorRGBA32{200, 100, 50, 255};
    }
    device.log.Clear();
    renderer->Render(0, channels);
    // 2 copies of 4 vertices make 8, and 2 copies of 3 indices make 6.
    EXPECT_EQ(Logged("DynamicVBO::AcquireChunk 13 8 6 0"), 1u) << "position, colour, uv0; two copies of 4 vertices";
    EXPECT_TRUE(particles.HasRotationAxis()) << "mesh drawing keeps rotation axes from now on";

    struct MeshVertex
    {
        Vector3f position;
        ColorRGBA32 color;
        Vector2f uv;
    };
    // The struct must match the recorded vertices byte for byte, as they are copied straight into
    // it: 12 for the position, 4 for the colour and 8 for the uv.
    static_assert(sizeof(MeshVertex) == 24);
    auto& vbo = static_cast<RecordingDynamicVBO&>(device.GetDynamicVBO());
    MeshVertex vertices[8];
    std::memcpy(vertices, vbo.vertices.data(), sizeof(vertices));
    auto near = [](Vector3f a, Vector3f b) { return Magnitude(a - b) < 1e-4f; };
    EXPECT_TRUE(near(vertices[1].position, Vector3f(2, 0, -10))) << "scaled by the size";
    // Vertex 5 is corner 1 of the second copy: (1, 0, 0) times the size 2 gives (2, 0, 0), the
    // quarter turn about y makes it (0, 0, -2), and the position (5, 0, -10) is added. Vertex 6
    // lies on the axis, so it is only scaled and moved.
    EXPECT_TRUE(near(vertices[5].position, Vector3f(5, 0, -12))) << "turned a quarter about y";
    EXPECT_TRUE(near(vertices[6].position, Vector3f(5, 2, -10)));
    // The mesh has no colours of its own and counts as white, 255. For red this gives (200 * 256)
    // >> 8 = 200; multiplying by 255 instead would lose one.
    EXPECT_EQ(vertices[0].color, (ColorRGBA32{200, 100, 50, 255})) << "(p * (255 + 1)) >> 8 keeps the particle's colour";
    EXPECT_EQ(std::vector<std::uint16_t>(vbo.indices.begin(), vbo.indices.begin() + 6),
              (std::vector<std::uint16_t>{0, 1, 2, 4, 5, 6}))
        << "the second copy's indices start at its vertices";
}

TEST_F(ParticleRendererTest, MeshModePicksAMeshPerParticleAndSplitsBatchesAtTheIndexLimit)
{
    ParticleSystem* system = NewSystem();
    ParticleSystemRenderer* renderer = RendererOf(*system);
    MakeCurrentCamera();
    renderer->SetRenderMode(kParticleMesh);
    Mesh* wide = NewMesh(1);
    // Corner 1 lies at x = 3 instead of 1. The particles have size 1 and sit at x = 0 unrotated,
    // so this corner shows which mesh was drawn.
    const Vector3f wider[] = {{0, 0, 0}, {3, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    wide->SetVertices(wider, 4);
    renderer->SetMesh(0, PPtr<Mesh>(NewMesh(1)));
    renderer->SetMesh(1, PPtr<Mesh>(wide));
    renderer->RebuildMeshCache();
    PutParticles(*system, 100);
    auto picks = [&] {
        renderer->Render(0, channels);
        auto& vbo = static_cast<RecordingDynamicVBO&>(device.GetDynamicVBO());
        std::vector<int> out;
        for (std::size_t i = 0; i < 100; ++i)
        {
            float x;
            // A vertex is 24 bytes with x as its first float, and a copy has 4 vertices, so this
            // reads x of corner 1 in copy i.
            std::memcpy(&x, vbo.vertices.data() + (i * 4 + 1) * 24, sizeof(float));
            out.push_back(x > 2.0f ? 1 : 0);
        }
        return out;
    };
    const std::vector<int> first = picks();
    const int wideCount = int(std::count(first.begin(), first.end(), 1));
    EXPECT_GT(wideCount, 20);
    EXPECT_LT(wideCount, 80) << "either mesh, about evenly";
    // The pick must not change between draws, or particles would flicker between the meshes.
    EXPECT_EQ(picks(), first) << "the same pick every frame";

    // Three indices a copy: the batch takes particles while below 32000.
    renderer->SetMesh(1, PPtr<Mesh>());
    renderer->RebuildMeshCache();
    PutParticles(*system, 11000);
    device.log.Clear();
    renderer->Render(0, channels);
    // The limit is tested before a particle is added. After 10666 particles there are 31998
    // indices, still below 32000, so one more goes in: 10667 copies with 32001 indices and 42668
    // vertices. The other 333 make 999 indices and 1332 vertices.
    EXPECT_EQ(Logged("DynamicVBO::AcquireChunk 13 42668 32001 0"), 1u);
    EXPECT_EQ(Logged("DynamicVBO::AcquireChunk 13 1332 999 0"), 1u);
    EXPECT_EQ(Logged("DynamicVBO::DrawCommittedChunk"), 2u);

    // A deleted mesh ends the list: nothing is drawn.
    Mesh* only = renderer->GetCachedMesh(0);
    only->MainThreadCleanup();
    DestroyObjectHighLevel(only);
    meshes.erase(std::find(meshes.begin(), meshes.end(), only));
    device.log.Clear();
    renderer->Render(0, channels);
    EXPECT_EQ(Logged("DynamicVBO::"), 0u);
}

// Culling: a system that can be recomputed drops its particles while its
// renderer is unseen and catches up when it is seen again; a stretched one
// (whose motion cannot be recomputed) keeps simulating.
TEST_F(ParticleRendererTest, AnUnseenSystemIsCulledAndCatchesUpWhenSeenAgain)
{
    for (int renderMode : {0, 1})
    {
        SCOPED_TRACE(renderMode);
        ParticleSystem* system = NewSystem();
        system->GetEmissionModule().GetRate().SetScalar(20.0f);
        system->GetInitialModule().GetStartLifetime().SetScalar(5.0f);
        // Computed after the modules are set; without this permission the system could not be
        // culled and recomputed.
        system->GetState().proceduralAllowed = system->ComputeProceduralAllowed();
        ParticleSystemRenderer* renderer = RendererOf(*system);
        renderer->SetRenderMode(renderMode);
        system->Play();
        for (int i = 0; i < 10; ++i)
            Frame();
        // The handed-over bounds enter the renderer into the culling scene.
        Renderer::UpdateAllRenderers();
        ASSERT_NE(renderer->GetSceneHandle(), kInvalidSceneHandle);
        const std::size_t before = system->GetParticleCount();
        ASSERT_GT(before, 0u);

        // The callback is made by hand in place of a culling pass. In mode 0 the system loses its
        // particles and leaves the playing list, so the next ten frames do not update it. In mode
        // 1 it stays listed and goes on as before.
        renderer->RendererBecameInvisible();
        const bool culls = renderMode == 0;
        EXPECT_EQ(system->GetState().culled, culls);
        EXPECT_EQ(system->GetParticleCount() == 0, culls);
        EXPECT_EQ(system->GetPlayingListIndex() < 0, culls);
        for (int i = 0; i < 10; ++i)
            Frame();

        // The culled system has to make up for the ten frames it missed. Both modes must end with
        // the same count, 0.4 s * 20 = 8, and a lifetime of 5 s means that no particle has died by
        // then.
        renderer->RendererBecameVisible();
        EXPECT_FALSE(system->GetState().culled);
        EXPECT_TRUE(system->IsPlaying());
        EXPECT_GE(system->GetPlayingListIndex(), 0);
        // Twenty frames of 0.02 s at 20 per second, all still alive.
        EXPECT_NEAR(double(system->GetParticleCount()), 8.0, 1.0);
    }
}
