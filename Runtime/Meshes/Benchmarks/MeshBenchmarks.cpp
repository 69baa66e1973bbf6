/*
 * Times mesh work next to simpler loops over comparable data, so that a result can be read as a
 * multiple of the bare cost. Vertex upload stands beside a memcpy, normals beside bare cross
 * products, half-float conversion beside a plain loop, strip building beside a sort of edge keys,
 * and compression beside a memcpy. The mesh benchmarks build their grid through MakeGridMesh,
 * which first sets up the object system and a shared device. Setup stays outside the timed loops.
 */
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"
#include "Runtime/Image/HalfFloat.h"
#include "Runtime/Meshes/CompressedMesh.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/TriangleStrips.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
// Equals the 200 x 300 grid built below; the loops there use the literal sizes, so the three
// numbers have to change together. It also stays under 65536, the reach of 16-bit indices.
constexpr uint32_t kBenchVertices = 60000;

// A buffer that keeps its own copy of what it is given, as a client-side buffer does.
class CopyingVBO : public RecordingVBO
{
public:
    using RecordingVBO::RecordingVBO;
    void UploadVertexData(const SourceVertexData& data) override
    {
        // After the first upload the vector already has this size, so later uploads of the same
        // mesh cost a copy and no allocation.
        copy.resize(data.dataSize);
        std::memcpy(copy.data(), data.data, data.dataSize);
    }
    void UploadIndexData(const SourceIndexData& data) override
    {
        indices.assign(data.indices, data.indices + data.count);
    }
    std::vector<uint8_t> copy;
    std::vector<uint16_t> indices;
};

// Hands out copying buffers, so that a timed upload includes a real write of the data. A buffer
// belongs to the caller until it is given back through DeleteVBO.
class CopyingDevice : public RecordingGfxDevice
{
public:
    VBO* CreateVBO() override { return new CopyingVBO(log); }
    void DeleteVBO(VBO* vbo) override { delete vbo; }
};

CopyingDevice& BenchDevice()
{
    // Runs once, on the first call, and later calls return the same device. It is not deleted, so
    // it stays valid as the global device until the process ends.
    static CopyingDevice* device = [] {
        ObjectTestStartup startup;
        startup.classes = {MakeClassImplementation<Mesh>()};
        StartObjectTestEnvironment(startup);
        auto* made = new CopyingDevice;
        SetGfxDevice(made);
        return made;
    }();
    return *device;
}

// A grid of 200 x 300 vertices and (199 x 299 x 2) triangles, about 120k.
Mesh* MakeGridMesh(std::vector<Vector3f>& positions)
{
    // Must come first: the class setup and the global device have to exist before a mesh is
    // created.
    BenchDevice();
    Mesh* mesh = CreateMeshFromCode();
    mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    // The positions also go back to the caller, which feeds them in again or computes with them
    // directly.
    positions.resize(kBenchVertices);
    for (uint32_t y = 0; y < 300; ++y)
        for (uint32_t x = 0; x < 200; ++x)
            positions[y * 200 + x] = Vector3f(float(x), float(y), float((x * y) % 7) * 0.1f);
    mesh->SetVertices(positions.data(), kBenchVertices);
    std::vector<uint32_t> triangles;
    for (uint32_t y = 0; y + 1 < 300; ++y)
        for (uint32_t x = 0; x + 1 < 200; ++x)
        {
            const uint32_t i = y * 200 + x;
            // Two triangles for one quad, with the row above 200 further on. The first quad gives
            // 0, 1, 201 and 0, 201, 200. In all there are 59501 quads, 119002 triangles and 357006
            // indices.
            triangles.insert(triangles.end(), {i, i + 1, i + 201, i, i + 201, i + 200});
        }
    mesh->SetTriangles(triangles.data(), uint32_t(triangles.size()), 0, kPrimitiveTriangles);
    return mesh;
}

void BM_MeshSetVerticesAndUpload(benchmark::State& state)
{
    std::vector<Vector3f> positions;
    Mesh* mesh = MakeGridMesh(positions);
    // One request ahead of the loop keeps first-time work out of the timing. The loop then
    // measures new positions on a mesh that was already uploaded.
    mesh->GetSharedVBO(kVertexMask);
    for (auto _ : state)
    {
        mesh->SetVertices(positions.data(), kBenchVertices);
        benchmark::DoNotOptimize(mesh->GetSharedVBO(kVertexMask));
    }
    // A position is three floats, 12 bytes, so one pass counts as 720000 bytes.
    state.SetBytesProcessed(int64_t(state.iterations()) * kBenchVertices * 12);
    mesh->MainThreadCleanup();
    DestroySingleObject(mesh);
}
BENCHMARK(BM_MeshSetVerticesAndUpload);

// The floor for the upload benchmark above: the same 720000 bytes moved by a single memcpy.
void BM_MemcpyVertexBytes(benchmark::State& state)
{
    std::vector<Vector3f> source(kBenchVertices), destination(kBenchVertices);
    for (auto _ : state)
    {
        std::memcpy(destination.data(), source.data(), kBenchVertices * 12);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kBenchVertices * 12);
}
BENCHMARK(BM_MemcpyVertexBytes);

void BM_MeshRecalculateNormals(benchmark::State& state)
{
    std::vector<Vector3f> positions;
    Mesh* mesh = MakeGridMesh(positions);
    for (auto _ : state)
        mesh->RecalculateNormals();
    mesh->MainThreadCleanup();
    DestroySingleObject(mesh);
}
BENCHMARK(BM_MeshRecalculateNormals);

// The arithmetic core of computing normals: one cross product for each triangle, with no sums kept
// per vertex and nothing normalized. The distance to the benchmark above shows the cost of the
// rest.
void BM_BareCrossProducts(benchmark::State& state)
{
    std::vector<Vector3f> positions;
    Mesh* mesh = MakeGridMesh(positions);
    std::vector<uint32_t> triangles;
    // Read back before the loop so that fetching the indices is not timed.
    mesh->GetTriangles(triangles);
    for (auto _ : state)
    {
        Vector3f sum(0, 0, 0);
        for (size_t t = 0; t < triangles.size(); t += 3)
        {
            const Vector3f& p0 = positions[triangles[t]];
            sum = sum + Cross(positions[triangles[t + 1]] - p0, positions[triangles[t + 2]] - p0);
        }
        // The sum is used for nothing else; without this the compiler could drop the whole loop.
        benchmark::DoNotOptimize(sum);
    }
    mesh->MainThreadCleanup();
    DestroySingleObject(mesh);
}
BENCHMARK(BM_BareCrossProducts);

void BM_CopyChannelsHalfNormalsToFloat(benchmark::State& state)
{
    VertexData half, full;
    half.Resize(kBenchVertices, kNormalMask, kStreamsLayoutSingle, kChannelsLayoutHalf);
    // Supplies just the stream and channel description and the size for full floats. The converted
    // data goes to the separate vector below.
    full.BuildLayout(kNormalMask, kBenchVertices, kStreamsLayoutSingle, kChannelsLayoutDefault);
    std::vector<uint8_t> destination(full.m_DataSize + 16);
    // The bit patterns run from 0x3000 to 0x37FF, which as half floats are 0.125 up to just under
    // 0.5. They are all ordinary numbers, so no zero, denormal or infinity takes a special path.
    for (uint32_t i = 0; i < half.m_DataSize / 2; ++i)
        reinterpret_cast<uint16_t*>(half.m_Data)[i] = uint16_t(0x3000 + i % 0x800);
    for (auto _ : state)
    {
        CopyChannels(kBenchVertices, kNormalMask, half.m_Streams, half.m_Channels, half.m_Data, full.m_Streams,
                     full.m_Channels, destination.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyChannelsHalfNormalsToFloat);

// Converts the same range of values one at a time. The source holds four halves per vertex and the
// fourth is skipped, so 180000 conversions are done in a pass.
void BM_PlainHalfToFloatLoop(benchmark::State& state)
{
    std::vector<uint16_t> source(kBenchVertices * 4);
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = uint16_t(0x3000 + i % 0x800);
    std::vector<float> destination(kBenchVertices * 3);
    for (auto _ : state)
    {
        for (uint32_t v = 0; v < kBenchVertices; ++v)
            for (int c = 0; c < 3; ++c)
                destination[v * 3 + c] = HalfToFloat(source[v * 4 + c]);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainHalfToFloatLoop);

// A 50 x 100 quad grid: 10k triangles.
std::vector<int> GridTriangles()
{
    std::vector<int> triangles;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 50; ++x)
        {
            // A row of 50 quads has 51 vertices, hence the 51 here and the 52 for the diagonal
            // corner. The first quad gives 0, 1, 52 and 0, 52, 51.
            const int i = y * 51 + x;
            triangles.insert(triangles.end(), {i, i + 1, i + 52, i, i + 52, i + 51});
        }
    return triangles;
}

void BM_Stripify10kTriangles(benchmark::State& state)
{
    const std::vector<int> triangles = GridTriangles();
    std::vector<int> strip;
    for (auto _ : state)
    {
        Stripify(triangles.data(), int(triangles.size()), strip);
        benchmark::DoNotOptimize(strip.data());
    }
}
BENCHMARK(BM_Stripify10kTriangles);

// Measures sorting triangle edges so that equal edges end up side by side, on the triangles used
// for the strip benchmark. The keys are built anew in every pass, because a second sort of sorted
// keys would be much cheaper.
void BM_StdSortOfTheSameEdgeKeys(benchmark::State& state)
{
    const std::vector<int> triangles = GridTriangles();
    std::vector<uint64_t> keys(triangles.size());
    for (auto _ : state)
    {
        for (std::size_t t = 0; t + 2 < triangles.size(); t += 3)
        {
            const int ends[3][2] = {{0, 1}, {0, 2}, {1, 2}};
            for (int e = 0; e < 3; ++e)
            {
                const uint64_t a = uint64_t(triangles[t + ends[e][0]]), b = uint64_t(triangles[t + ends[e][1]]);
                // Packs larger vertex, smaller vertex and triangle number into one key, with 20
                // bits for each of the lower two. Ordering the ends makes an edge equal from both
                // of its triangles. The largest vertex is 5150 and the largest triangle 9999, far
                // below the 1048576 that 20 bits hold.
                keys[t + e] = (std::max(a, b) << 40) | (std::min(a, b) << 20) | (t / 3);
            }
        }
        std::sort(keys.begin(), keys.end());
        benchmark::DoNotOptimize(keys.data());
    }
}
BENCHMARK(BM_StdSortOfTheSameEdgeKeys);

// The 60k-vertex grid with normals, compressed at level 2 and rebuilt.
void BM_CompressAndDecompress60kVertices(benchmark::State& state)
{
    std::vector<Vector3f> positions;
    Mesh* mesh = MakeGridMesh(positions);
    // Without this the mesh would have no normals, and their packing and rebuilding would be
    // missing from the timing.
    mesh->RecalculateNormals();
    Mesh* back = CreateMeshFromCode();
    back->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    CompressedMesh compressed;
    for (auto _ : state)
    {
        compressed.Compress(*mesh, 2);
        benchmark::DoNotOptimize(compressed.Decompress(*back));
    }
    // Counts the uncompressed size once per pass, although a pass both compresses and
    // decompresses.
    state.SetBytesProcessed(state.iterations() * int64_t(mesh->m_VertexData.m_DataSize + mesh->m_IndexBuffer.size()));
}
BENCHMARK(BM_CompressAndDecompress60kVertices);

void BM_MemcpyOfTheSameBytes(benchmark::State& state)
{
    std::vector<Vector3f> positions;
    Mesh* mesh = MakeGridMesh(positions);
    mesh->RecalculateNormals();
    // The mesh is built just to learn this size, which is computed as in the benchmark above so
    // that the two rates can be compared.
    const std::size_t bytes = mesh->m_VertexData.m_DataSize + mesh->m_IndexBuffer.size();
    std::vector<uint8_t> from(bytes, 1), to(bytes);
    for (auto _ : state)
    {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(bytes));
}
BENCHMARK(BM_MemcpyOfTheSameBytes);
} // namespace

BENCHMARK_MAIN();
