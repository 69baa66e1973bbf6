// Static and dynamic batches of the device base on both OpenGL ES devices on
// Mesa: each batch draws once and renders the pixels of its meshes drawn one
// by one.
#include "Platform/GLES/GLESDispatch.h"
#include "Platform/GLES/MainDisplayGLES.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/VBO.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace
{
constexpr int kBatchSize = 32;
constexpr int kBatchQuads = 4;

struct BatchMesaVertex
{
    float position[3];
    uint8_t color[4];
};

// The first-byte record a mesh's sub-mesh starts with.
struct BatchMesaSubMesh
{
    uint32_t firstByte = 0;
};

// One combined mesh of four coloured quads side by side, with their indices
// as triangles, as a strip and as quads.
struct BatchMesaMesh
{
    std::vector<BatchMesaVertex> vertices;
    std::vector<uint16_t> indices;
    // Byte offset of each quad's first index, by index form and quad.
    uint32_t firstByte[3][kBatchQuads] = {};
    SourceVertexData source;

    BatchMesaMesh()
    {
        const uint8_t colors[kBatchQuads][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}};
        for (int q = 0; q < kBatchQuads; ++q)
        {
            // Quads start at -1, -0.5, 0 and 0.5 and are 0.375 wide. On 32 pixels that is 6 pixels
            // of quad and 2 of gap, so edges fall on pixel borders.
            const float x0 = -1.0f + 0.5f * float(q), x1 = x0 + 0.375f;
            const uint8_t* c = colors[q];
            const float corners[4][2] = {{x0, -0.75f}, {x1, -0.75f}, {x1, 0.5f}, {x0, 0.5f}};
            for (const auto& corner : corners)
                vertices.push_back({{corner[0], corner[1], 0}, {c[0], c[1], c[2], c[3]}});
        }
        // Corners run round the quad, which suits triangles and quads. A strip needs them in
        // zigzag, so its last two are swapped: 0, 1, 3 and 1, 3, 2 cover the quad.
        const std::vector<uint16_t> forms[3] = {{0, 1, 2, 0, 2, 3}, {0, 1, 3, 2}, {0, 1, 2, 3}};
        for (int form = 0; form < 3; ++form)
            for (int q = 0; q < kBatchQuads; ++q)
            {
                // Indices take two bytes each. The triangles use 24 of them, so the strips start
                // at byte 48, and the quads at byte 80 after 16 more.
                firstByte[form][q] = uint32_t(indices.size() * 2);
                for (uint16_t index : forms[form])
                    indices.push_back(uint16_t(index + 4 * q));
            }
        source.channels[kChannelVertex] = {0, 0, 0, 3};
        // The colour starts at byte 12, after three floats of position.
        source.channels[kChannelColor] = {0, 12, 2, 4};
        source.streams[0].channelMask = kVertexMask | kColorMask;
        source.streams[0].stride = sizeof(BatchMesaVertex);
        // Points into this object's own vector, so it is set after the last vertex is added. A
        // copy of the mesh would still point at the original's vertices.
        source.data = reinterpret_cast<const uint8_t*>(vertices.data());
        source.dataSize = uint32_t(vertices.size() * sizeof(BatchMesaVertex));
        source.vertexCount = uint32_t(vertices.size());
    }
};

struct BatchMesaCase
{
    int topology;
    int form; // index into the mesh's index forms
    uint32_t indicesPerQuad;
};
// The counts must agree with the index forms in the mesh: six indices for two triangles, four for
// a strip or a quad.
constexpr BatchMesaCase kBatchMesaCases[] = {
    {kPrimitiveTriangles, 0, 6},
    {kPrimitiveTriangleStrip, 1, 4},
    {kPrimitiveQuads, 2, 4},
};

class DeviceBatchingMesa : public ::testing::Test
{
protected:
    // Picks both the selected API and the device created. SetUp runs after construction, so the
    // derived fixture's answer is the one used.
    virtual bool UsesGLES3() const { return false; }

    void SetUp() override
    {
        // A copy of the shared capability record, which TearDown writes back once the device is
        // gone.
        savedCaps = GetGraphicsCaps();
        SetSelectedRenderingAPI(UsesGLES3() ? kRenderingAPIGLES3 : kRenderingAPIGLES2);
        SetMainDisplayRenderingSize(kBatchSize, kBatchSize);
        device = UsesGLES3() ? CreateGfxDeviceGLES30() : CreateGfxDeviceGLES20();
        ASSERT_TRUE(device) << log.Text();
        SetGfxDevice(device);
        device->SetProjectionMatrix(Matrix4x4f());
        device->SetViewMatrix(Matrix4x4f());
        device->SetFFLighting(false, false, 0);
        channels.Bind(kChannelVertex, 1);
        channels.Bind(kChannelColor, 2);
        device->BeginFrame();
        device->SetViewport(0, 0, kBatchSize, kBatchSize);
        vbo = device->CreateVBO();
        vbo->UploadVertexData(mesh.source);
        SourceIndexData indices;
        indices.indices = mesh.indices.data();
        indices.count = uint32_t(mesh.indices.size());
        vbo->UploadIndexData(indices);
    }
    void TearDown() override
    {
        if (device == nullptr)
            return;
        device->EndFrame();
        // GL holds an error until it is read, so this one check covers the draws of the whole
        // test.
        EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), gGL->GetError());
        device->DeleteVBO(vbo);
        // The global pointer is cleared before the device is deleted, so it does not refer to a
        // dead object, and the display is shut down after both.
        SetGfxDevice(nullptr);
        DeleteWithLabel(device, kMemGfxDevice);
        ShutdownMainDisplay();
        SetSelectedRenderingAPI(0);
        GetGraphicsCaps() = savedCaps;
    }

    // Quad q moves up by q eighths (exact in binary, so CPU and GPU agree).
    static Matrix4x4f QuadMatrix(int q)
    {
        Matrix4x4f m;
        // An eighth is two of the 32 pixels. Quad 3 rises six, and its top edge goes from 0.5 to
        // 0.875, still inside the view.
        m.SetTranslate(Vector3f(0, 0.125f * float(q), 0));
        return m;
    }

    // Clears, runs the draws and answers the frame and the draw calls they made.
    template <class Draw>
    std::vector<uint8_t> Render(Draw draw, int& drawCalls)
    {
        // Draws with moved quads leave the last quad's matrix set. Without this reset the next
        // topology's separate draws would start from it.
        device->SetWorldMatrix(Matrix4x4f());
        device->Clear(kGfxClearColor, {0, 0, 0, 1}, 1.0f, 0);
        // The counters run on through the frame begun in SetUp, so the draws are counted as a
        // difference, taken after the clear.
        const int before = device->GetFrameStats().counters.drawCalls;
        draw();
        drawCalls = device->GetFrameStats().counters.drawCalls - before;
        std::vector<uint8_t> pixels(kBatchSize * kBatchSize * 4);
        EXPECT_TRUE(device->CaptureScreenshot(0, 0, kBatchSize, kBatchSize, pixels.data()));
        return pixels;
    }

    // Renders four frames for each topology. A static batch has one matrix for all its meshes, so
    // it is compared with unmoved quads; a dynamic batch takes a matrix per mesh, so it is
    // compared with quads drawn under their own world matrices.
    void ExpectBatchesMatchSeparateDraws()
    {
        for (const BatchMesaCase& c : kBatchMesaCases)
        {
            SCOPED_TRACE(testing::Message() << "topology " << c.topology);
            int separateCalls = 0, batchCalls = 0;
            const std::vector<uint8_t> separate = Render(
                [&] {
                    for (int q = 0; q < kBatchQuads; ++q)
                        vbo->DrawSubMesh(channels, mesh.firstByte[c.form][q], c.indicesPerQuad, c.topology, 4 * q, 4);
                },
                separateCalls);
            const std::vector<uint8_t> statically = Render(
                [&] {
                    // A failed assertion leaves only this lambda. The draw count then stays at 0
                    // and the check for one call below fails too.
                    ASSERT_TRUE(device->BeginStaticBatching(channels, c.topology));
                    for (int q = 0; q < kBatchQuads; ++q)
                    {
                        const BatchMesaSubMesh record{mesh.firstByte[c.form][q]};
                        device->StaticBatchMesh(4 * q, 4, *reinterpret_cast<const SubMesh*>(&record),
                                                mesh.indices.data(), c.indicesPerQuad);
                    }
                    device->EndStaticBatching(*vbo, Matrix4x4f(), 0);
                },
                batchCalls);
            EXPECT_EQ(separateCalls, kBatchQuads);
            EXPECT_EQ(batchCalls, 1);
            ExpectSamePixels(separate, statically);
            ExpectSomeColour(separate);

            const std::vector<uint8_t> moved = Render(
                [&] {
                    for (int q = 0; q < kBatchQuads; ++q)
                    {
                        device->SetWorldMatrix(QuadMatrix(q));
                        vbo->DrawSubMesh(channels, mesh.firstByte[c.form][q], c.indicesPerQuad, c.topology, 4 * q, 4);
                    }
                },
                separateCalls);
            const std::vector<uint8_t> dynamically = Render(
                [&] {
                    const uint32_t mask = kVertexMask | kColorMask;
                    // Separate strips joined into one draw need repeated indices between them.
                    // Room for three per quad makes 28 indices for the strips, against 24 for
                    // triangles and 16 for quads.
                    const uint32_t joins = c.topology == kPrimitiveTriangleStrip ? 3 : 0;
                    ASSERT_TRUE(device->BeginDynamicBatching(channels, mask, 4 * kBatchQuads,
                                                             (c.indicesPerQuad + joins) * kBatchQuads, c.topology));
                    for (int q = 0; q < kBatchQuads; ++q)
                        device->DynamicBatchMesh(QuadMatrix(q), mesh.source, 4 * q, 4, mesh.indices.data(),
                                                 mesh.firstByte[c.form][q], c.indicesPerQuad);
                    device->EndDynamicBatching(0);
                },
                batchCalls);
            EXPECT_EQ(batchCalls, 1);
            ExpectSamePixels(moved, dynamically);
        }
        // One static and one dynamic batch for each of the three topologies gives 6; the separate
        // draws add nothing to this counter.
        EXPECT_EQ(device->GetFrameStats().counters.batches, 2 * int(std::size(kBatchMesaCases)));
    }

    static void ExpectSamePixels(const std::vector<uint8_t>& expected, const std::vector<uint8_t>& actual)
    {
        int differing = 0;
        // Counts channel bytes, not pixels, and lets each differ by 1 for rounding.
        for (size_t i = 0; i < expected.size(); ++i)
            differing += std::abs(int(expected[i]) - int(actual[i])) > 1;
        EXPECT_EQ(differing, 0);
    }
    // Two empty frames would also match each other, so the reference frame must be shown to hold
    // the quads.
    static void ExpectSomeColour(const std::vector<uint8_t>& pixels)
    {
        int lit = 0;
        for (size_t i = 0; i < pixels.size(); i += 4)
            lit += pixels[i] != 0 || pixels[i + 1] != 0 || pixels[i + 2] != 0;
        // The quads cover 4 times 6 by 20 pixels, 480 in all, well over the 256 asked for here.
        EXPECT_GT(lit, kBatchSize * kBatchSize / 4);
    }

    LogCapture log;
    GraphicsCaps savedCaps;
    GfxDevice* device = nullptr;
    VBO* vbo = nullptr;
    ChannelAssigns channels;
    BatchMesaMesh mesh;
};

class DeviceBatchingMesaGLES3 : public DeviceBatchingMesa
{
protected:
    bool UsesGLES3() const override { return true; }
};
} // namespace

TEST_F(DeviceBatchingMesa, BatchesDrawOnceAndMatchTheMeshesDrawnOneByOne) { ExpectBatchesMatchSeparateDraws(); }

TEST_F(DeviceBatchingMesaGLES3, BatchesDrawOnceAndMatchTheMeshesDrawnOneByOne) { ExpectBatchesMatchSeparateDraws(); }
