// One cloth scene's step of a 32 x 32 cloth (1,024 particles) as the cloth
// step runs it on a job: gravity and acceleration set, the step with the
// kit's own work around it (skinned constraints, normals, sleep, tearing
// check) and the write-back into the receive buffers; beside the same soft
// body stepped alone in a Bullet world built by hand.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include <BulletSoftBody/btSoftBodyRigidBodyCollisionConfiguration.h>
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>
#include <btBulletDynamicsCommon.h>

#include "Platform/PhysicsKit/SDK.h"

namespace
{
// The highest point index is 32 * 32 - 1 = 1023, which fits the 16-bit indices used below. Each
// side measures 31 * 0.05 = 1.55.
constexpr int kClothSide = 32;
constexpr float kClothSpacing = 0.05f;
constexpr float kClothStep = 1.0f / 60.0f;

// Memory-backed stream that carries the cooked mesh from CookClothMesh to CreateClothMesh. Writes
// append at the end and reads advance their own position from the front, so no rewind is needed
// between the two.
struct ClothBenchStream : PhysicsKit::Stream
{
    bool ReadBuffer(void* destination, size_t length) override
    {
        // A read past the end copies nothing and leaves the position where it was.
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

// A flat sheet in the XZ plane that gives both benchmarks the same points and triangles. Points
// are stored row by row, so a point's index is row * 32 + column and indices 0 to 31 are the first
// row.
struct ClothSheet
{
    ClothSheet()
    {
        for (int row = 0; row < kClothSide; ++row)
            for (int column = 0; column < kClothSide; ++column)
                points.insert(points.end(), {column * kClothSpacing, 0.0f, row * kClothSpacing});
        for (int row = 0; row + 1 < kClothSide; ++row)
            for (int column = 0; column + 1 < kClothSide; ++column)
            {
                // Each grid cell becomes two triangles. Cell (0, 0) has a = 0, b = 1, c = 32, d =
                // 33, giving (0, 32, 1) and (1, 32, 33). Both wind so that their normals point to
                // +Y, matching the constraint normals set later.
                const uint16_t a = uint16_t(row * kClothSide + column), b = uint16_t(a + 1);
                const uint16_t c = uint16_t(a + kClothSide), d = uint16_t(c + 1);
                triangles.insert(triangles.end(), {a, c, b, b, c, d});
            }
    }
    size_t Count() const { return points.size() / 3; }
    std::vector<float> points;
    std::vector<uint16_t> triangles;
};

void BM_KitClothSceneJob(benchmark::State& state)
{
    const ClothSheet sheet;
    std::unique_ptr<PhysicsKit::SDK> sdk(
        PhysicsKit::CreatePhysicsSDK(PhysicsKit::kSDKVersion, nullptr, nullptr, PhysicsKit::SDKDesc()));
    PhysicsKit::SceneDesc sceneDesc;
    sceneDesc.timeStepMethod = PhysicsKit::kTimeStepVariable;
    PhysicsKit::Scene* scene = sdk->CreateScene(sceneDesc);
    ClothBenchStream stream;
    PhysicsKit::ClothMeshDesc meshDesc;
    meshDesc.points = sheet.points.data();
    meshDesc.pointCount = uint32_t(sheet.Count());
    meshDesc.triangles = sheet.triangles.data();
    meshDesc.triangleCount = uint32_t(sheet.triangles.size() / 3);
    PhysicsKit::CookClothMesh(meshDesc, stream);
    // The cloth description takes raw pointers into these vectors and counters, so they get their
    // full size here and must not be resized while the cloth is in use.
    std::vector<PhysicsKit::Vec3> positions(sheet.Count()), normals(sheet.Count());
    std::vector<uint16_t> indices(sheet.triangles.size());
    uint32_t vertexCount = 0, indexCount = 0;
    PhysicsKit::ClothDesc desc;
    desc.clothMesh = sdk->CreateClothMesh(stream);
    desc.flags = PhysicsKit::kClothGravity | PhysicsKit::kClothDisableCollision;
    desc.meshData.verticesPosBegin = &positions[0].x;
    desc.meshData.verticesNormalBegin = &normals[0].x;
    // Bytes from one vertex to the next: three packed floats. The index stride of 2 below goes
    // with the 16-bit index flag in the same way.
    desc.meshData.verticesPosByteStride = desc.meshData.verticesNormalByteStride = 12;
    desc.meshData.maxVertices = uint32_t(positions.size());
    desc.meshData.numVerticesPtr = &vertexCount;
    desc.meshData.indicesBegin = indices.data();
    desc.meshData.indicesByteStride = 2;
    desc.meshData.maxIndices = uint32_t(indices.size());
    desc.meshData.numIndicesPtr = &indexCount;
    desc.meshData.flags = PhysicsKit::kMeshData16BitIndices;
    PhysicsKit::Cloth* cloth = scene->CreateCloth(desc);
    // Constrained like a skinned cloth: near its rest shape, the first row held.
    std::vector<PhysicsKit::Vec3> targets, up(sheet.Count(), PhysicsKit::Vec3{0, 1, 0});
    for (size_t i = 0; i < sheet.Count(); ++i)
        targets.push_back({sheet.points[3 * i], sheet.points[3 * i + 1], sheet.points[3 * i + 2]});
    std::vector<PhysicsKit::ConstrainCoefficients> coefficients(sheet.Count(), {0.05f, 0.0f, 0.5f, 0.0f});
    // Row 0 is held by allowing its particles no distance from their targets.
    for (int column = 0; column < kClothSide; ++column)
        coefficients[size_t(column)].maxDistance = 0.0f;
    cloth->SetConstrainPositions(targets.data(), 12);
    cloth->SetConstrainNormals(up.data(), 12);
    cloth->SetConstrainCoefficients(coefficients.data(), sizeof(PhysicsKit::ConstrainCoefficients));
    for (auto _ : state)
    {
        // Gravity and acceleration are set inside the loop so that their cost is timed as well.
        // Waking the cloth on each pass keeps a settled sheet from falling asleep and turning
        // later iterations into cheap, empty steps.
        scene->SetGravity({0, -9.81f, 0});
        cloth->SetExternalAcceleration({0.1f, 0, 0});
        cloth->WakeUp(0.4f);
        scene->Simulate(kClothStep);
        scene->FlushStream();
        scene->FetchResults();
        benchmark::DoNotOptimize(positions[positions.size() - 1]);
    }
    state.counters["particles"] = double(cloth->GetNumberOfParticles());
}
BENCHMARK(BM_KitClothSceneJob);

void BM_BulletSoftBodyStep(benchmark::State& state)
{
    const ClothSheet sheet;
    btSoftBodyRigidBodyCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btSoftRigidDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    // The soft body keeps a pointer to this info and takes its gravity from it. The sideways 0.1
    // stands for the external acceleration of the kit's benchmark.
    btSoftBodyWorldInfo info;
    info.m_broadphase = &broadphase;
    info.m_dispatcher = &dispatcher;
    info.m_gravity = btVector3(0.1f, -9.81f, 0);
    info.m_sparsesdf.Initialize();
    std::vector<btVector3> x;
    for (size_t i = 0; i < sheet.Count(); ++i)
        x.emplace_back(sheet.points[3 * i], sheet.points[3 * i + 1], sheet.points[3 * i + 2]);
    btSoftBody body(&info, int(x.size()), x.data(), nullptr);
    for (size_t t = 0; t < sheet.triangles.size(); t += 3)
    {
        const int a = sheet.triangles[t], b = sheet.triangles[t + 1], c = sheet.triangles[t + 2];
        // The last argument makes Bullet skip a link that already exists. Neighbouring triangles
        // share edges: (0, 32, 1) and (1, 32, 33) both contain 1-32, which is linked once.
        body.appendLink(a, b, nullptr, true);
        body.appendLink(b, c, nullptr, true);
        body.appendLink(c, a, nullptr, true);
        body.appendFace(a, b, c);
    }
    // One unit of mass per unit of area: 31 * 31 * 0.05 * 0.05 = 2.4025, spread by face area. It
    // must come after the faces are appended and before the first row is pinned, because it
    // rewrites the mass of every node.
    body.setTotalMass(float(kClothSide - 1) * float(kClothSide - 1) * kClothSpacing * kClothSpacing, true);
    body.m_cfg.piterations = 5;
    body.m_cfg.collisions = 0;
    // Zero mass gives a node zero inverse mass, so the solver cannot move the first row.
    for (int column = 0; column < kClothSide; ++column)
        body.setMass(column, 0.0f);
    world.addSoftBody(&body);
    for (auto _ : state)
    {
        // With zero substeps allowed, Bullet takes one step of exactly the given length instead of
        // accumulating time into fixed steps.
        world.stepSimulation(kClothStep, 0);
        benchmark::DoNotOptimize(body.m_nodes[body.m_nodes.size() - 1].m_x);
    }
    // The body is declared after the world and so is destroyed first; removing it here keeps the
    // world from holding a dangling pointer.
    world.removeSoftBody(&body);
    state.counters["particles"] = double(body.m_nodes.size());
}
BENCHMARK(BM_BulletSoftBodyStep);
} // namespace
