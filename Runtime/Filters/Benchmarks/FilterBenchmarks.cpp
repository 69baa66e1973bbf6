// A 1,000-point line built into its dynamic-buffer chunk against a bare loop
// transforming the same points by the camera matrix; a 300-point trail
// updated and drawn per frame; 100 small meshes merged by dynamic batching
// against a memcpy of their vertex bytes.
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraClasses.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/LifecycleClasses.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Testing/SceneTestStartup.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Filters/FilterClasses.h"
#include "Runtime/Filters/LineRenderer.h"
#include "Runtime/Filters/TrailRenderer.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"
#include "Runtime/Graphics/TextureClasses.h"
#include "Runtime/GfxDevice/BatchRenderer.h"
#include "Runtime/Filters/MeshFilter.h"
#include "Runtime/Filters/MeshRenderer.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/GfxDevice/TransformVertices.h"
#include "Runtime/Renderers/RendererClasses.h"
#include "Runtime/SerializedFile/Testing/ObjectBytes.h"
#include "Runtime/Materials/MaterialClasses.h"
#include "Runtime/Time/TimeClasses.h"
#include "Runtime/Time/TimeManager.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace
{
// Also fixes the byte offsets in BM_LineBuiltIntoChunk, which finds the points by counting back
// from the end of the serialized line.
constexpr int kLinePoints = 1000;

// Hands out one kept buffer, as a device's mapped dynamic buffer would.
class KeptDynamicVBO : public DynamicVBO
{
public:
    // Hands out the start of the same buffer each time, so a chunk overwrites the one before. The
    // buffer grows at 24 bytes a vertex, 24,000 for 1,000 vertices, and never shrinks, so repeated
    // frames of one size allocate once. No index memory is offered.
    bool AcquireChunk(uint32_t, uint32_t maxVertices, uint32_t, int, void** outVertices, void** outIndices) override
    {
        if (buffer.size() < maxVertices * 24u)
            buffer.resize(maxVertices * 24u);
        *outVertices = buffer.data();
        *outIndices = nullptr;
        return true;
    }
    // Committing and drawing do nothing, so the filled buffer is the end of the measured work.
    void CommitChunk(uint32_t, uint32_t) override {}
    void DrawCommittedChunk(const ChannelAssigns&) override {}
    std::vector<unsigned char> buffer;
};

// Merges batched meshes into one kept buffer as a device's batcher does.
class BenchDevice : public RecordingGfxDevice
{
public:
    DynamicVBO& GetDynamicVBO() override { return kept; }
    // Keeps the channel mask and rewinds the cursor, both of which DynamicBatchMesh relies on, so
    // this must run first. Each batch overwrites the last one. The buffer gets 64 bytes a vertex:
    // a batch of 2,400 vertices reserves 153,600.
    bool BeginDynamicBatching(const ChannelAssigns&, uint32_t channelMask, uint32_t vertexCount, uint32_t,
                              int) override
    {
        mask = channelMask;
        merged.resize(std::size_t(vertexCount) * 64);
        cursor = merged.data();
        return true;
    }
    // Writes one transformed mesh at the cursor; the pointer that TransformVertices returns is
    // where the next mesh starts. The indices are ignored, so only vertex work is done here.
    void DynamicBatchMesh(const Matrix4x4f& matrix, const SourceVertexData& vertices, uint32_t firstVertex,
                          uint32_t vertexCount, const uint16_t*, uint32_t, uint32_t) override
    {
        cursor = TransformVertices(cursor, matrix, MakeVertexChannelSources(vertices, mask, firstVertex), vertexCount,
                                   false);
    }
    KeptDynamicVBO kept;
    std::vector<uint8_t> merged;
    uint8_t* cursor = nullptr;
    uint32_t mask = 0;
};

// Starts the object environment, installs the device and makes the camera on the first call; later
// calls return the same camera. Call it before creating any object, since the classes are set up
// here.
Camera& BenchCamera()
{
    static Camera* camera = [] {
        ObjectTestStartup startup = MakeSceneTestStartup({GetLifecycleClassImplementations(), GetTimeClassImplementations(), GetTextureClassImplementations(), GetCameraClassImplementations(), GetMaterialClassImplementations(), GetRendererClassImplementations(), GetFilterClassImplementations()});
        StartObjectTestEnvironment(startup);
        auto* device = new BenchDevice;
        // Keeps the recording of device calls out of the measured time.
        device->log.enabled = false;
        SetGfxDevice(device);
        Camera* made = CreateGameObject("camera", {"Transform", "Camera"})->QueryComponent<Camera>();
        made->GetGameObjectPtr()->GetTransform()->SetPosition(Vector3f(1, 2, 3));
        // Made current by hand, since no camera render loop runs here.
        GetRenderManager().SetCurrentCamera(made);
        return made;
    }();
    return *camera;
}

// Shared by the line and the trail benchmark, so that both build vertices with the same bindings.
ChannelAssigns RibbonChannels()
{
    ChannelAssigns channels;
    channels.Bind(0, 1);
    channels.Bind(2, 2);
    channels.Bind(3, 3);
    return channels;
}

// Times Render alone, as the points are in place before the loop. Items are counted in points, so
// the rate compares directly with BM_BarePointsByCameraMatrix.
void BM_LineBuiltIntoChunk(benchmark::State& state)
{
    BenchCamera();
    Ruvov::GameObject* gameObject = CreateGameObject("line", {"Transform", "LineRenderer"});
    auto* line = gameObject->QueryComponent<LineRenderer>();
    // Set before the object is written out, so the bytes already have room for all 1,000 points
    // and only the values need replacing.
    line->SetVertexCount(kLinePoints);
    // The points come from stored bytes: a gentle curve in front of the camera.
    Bytes bytes = WriteObject(*line);
    // Counts back from the end: 12 bytes for each point (three floats) and 17 bytes that follow
    // them, 12,017 in all. A change to what the line serializes behind its points must change the
    // 17 too.
    const std::size_t first = bytes.size() - (12 * kLinePoints + 17);
    for (int i = 0; i < kLinePoints; ++i)
    {
        // x runs from 0 to 9.99 in steps of 0.01, while y repeats 0 to 0.6 every seven points.
        const float point[3] = {float(i) * 0.01f, float(i % 7) * 0.1f, -5.0f};
        std::memcpy(&bytes[first + 12 * std::size_t(i)], point, sizeof(point));
    }
    ReadObject(*line, bytes);
    const ChannelAssigns channels = RibbonChannels();
    for (auto _ : state)
    {
        line->Render(0, channels);
        // Makes the compiler assume that memory is read here, so the vertex writes can't be
        // dropped.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kLinePoints);
}
BENCHMARK(BM_LineBuiltIntoChunk);

// The baseline for the line: one matrix product a point into a vector sized beforehand. The matrix
// is fetched once, outside the timed loop.
void BM_BarePointsByCameraMatrix(benchmark::State& state)
{
    Camera& camera = BenchCamera();
    std::vector<Vector3f> points(kLinePoints), out(kLinePoints);
    for (int i = 0; i < kLinePoints; ++i)
        points[std::size_t(i)] = Vector3f(float(i), float(i % 7), -5.0f);
    const Matrix4x4f matrix = camera.GetWorldToCameraMatrix();
    for (auto _ : state)
    {
        for (int i = 0; i < kLinePoints; ++i)
            out[std::size_t(i)] = matrix.MultiplyPoint3(points[std::size_t(i)]);
        // Nothing reads the results, so their address is made to escape; ClobberMemory then forces
        // the stores to be made.
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kLinePoints);
}
BENCHMARK(BM_BarePointsByCameraMatrix);

void BM_TrailOf300PointsPerFrame(benchmark::State& state)
{
    BenchCamera();
    auto* time = static_cast<TimeManager*>(Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // Installed in the context so that the loops can step time by hand, independent of the wall
    // clock.
    SetManagerPtrInContext(ManagerContext::kTimeManager, time);
    Ruvov::GameObject* gameObject = CreateGameObject("trail", {"Transform", "TrailRenderer"});
    auto* trail = gameObject->QueryComponent<TrailRenderer>();
    // Matches the 300 one-second steps of the warm-up below, so the timed loop starts with a trail
    // that is already at its working length.
    trail->m_Time = 300.0f;
    Transform& transform = *gameObject->GetTransform();
    const ChannelAssigns channels = RibbonChannels();
    double now = 0;
    for (int i = 0; i < 300; ++i)
    {
        // Time and position are set before UpdateRenderer; in the reverse order the update would
        // work with the previous frame's values.
        time->SetTime(now += 1.0);
        transform.SetPosition(Vector3f(float(i), 0, -5));
        trail->UpdateRenderer();
    }
    // Carries on from the warm-up, which ended at x = 299, so the first timed frame also moves by
    // one unit instead of jumping back.
    int frame = 300;
    for (auto _ : state)
    {
        time->SetTime(now += 1.0);
        transform.SetPosition(Vector3f(float(frame++), 0, -5));
        trail->UpdateRenderer();
        trail->Render(0, channels);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TrailOf300PointsPerFrame);

// 100 renderers, each a 24-vertex mesh with positions and normals.
std::vector<BatchItem>& SmallMeshItems()
{
    // Built once and shared by both mesh benchmarks, so they work on the same vertex data.
    // BenchCamera comes first, because meshes and game objects need the classes it sets up.
    static std::vector<BatchItem> items = [] {
        BenchCamera();
        std::vector<BatchItem> made;
        for (int i = 0; i < 100; ++i)
        {
            Mesh* mesh = CreateMeshFromCode();
            mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
            std::vector<Vector3f> points(24), normals(24, Vector3f(0, 0, 1));
            std::vector<uint32_t> triangles;
            // The points form a grid of 4 by 6: v = 13 gives x = 1 and y = 3. z is the number of
            // the mesh, so each mesh lies in its own plane.
            for (int v = 0; v < 24; ++v)
                points[std::size_t(v)] = Vector3f(float(v % 4), float(v / 4), float(i));
            // Takes the vertices three at a time: t runs from 0 to 21, which gives 8 triangles and
            // uses each of the 24 vertices once.
            for (uint32_t t = 0; t + 2 < 24; t += 3)
                triangles.insert(triangles.end(), {t, t + 1, t + 2});
            mesh->SetVertices(points.data(), 24);
            mesh->SetNormals(normals.data(), 24);
            mesh->SetTriangles(triangles.data(), uint32_t(triangles.size()), 0, 0);
            Ruvov::GameObject* gameObject = CreateGameObject("cube", {"Transform", "MeshRenderer", "MeshFilter"});
            gameObject->QueryComponent<MeshFilter>()->SetSharedMesh(mesh);
            // Fields other than the renderer keep their initial values.
            BatchItem item{};
            item.renderer = gameObject->QueryComponent<MeshRenderer>();
            made.push_back(item);
        }
        return made;
    }();
    return items;
}

// Passes all 100 items in one RenderMultiple call. BenchDevice accepts every batch it is offered
// and transforms the vertices on the CPU, which is the work to compare with the plain copy below.
void BM_DynamicBatchOf100SmallMeshes(benchmark::State& state)
{
    std::vector<BatchItem>& items = SmallMeshItems();
    ChannelAssigns channels;
    channels.Bind(0, 1);
    channels.Bind(1, 2);
    for (auto _ : state)
    {
        MeshRenderer::RenderMultiple(items.data(), int(items.size()), channels);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DynamicBatchOf100SmallMeshes);

// The baseline for batching: the same meshes' vertex data copied end to end, without a transform
// or a device.
void BM_MemcpyOf100SmallMeshes(benchmark::State& state)
{
    std::vector<BatchItem>& items = SmallMeshItems();
    std::vector<const VertexData*> sources;
    std::size_t bytes = 0;
    for (const BatchItem& item : items)
    {
        // Pointers and sizes are gathered before timing. They refer to data inside the meshes, so
        // the meshes must not change until the loop is done.
        const VertexData& data = static_cast<MeshRenderer*>(item.renderer)->GetCachedMesh()->GetVertexData();
        sources.push_back(&data);
        // The sum is exactly what one pass copies, so the cursor finishes at the end of merged.
        bytes += data.m_DataSize;
    }
    std::vector<uint8_t> merged(bytes);
    for (auto _ : state)
    {
        uint8_t* cursor = merged.data();
        for (const VertexData* data : sources)
        {
            std::memcpy(cursor, data->m_Data, data->m_DataSize);
            cursor += data->m_DataSize;
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyOf100SmallMeshes);
} // namespace

BENCHMARK_MAIN();
