// OpenGL ES 2.0 vertex buffers on Mesa: GL buffers for static and dynamic
// streams, client memory for small dynamic data, rewrites through a
// mapping, and re-upload after the buffers were lost.
#include "Runtime/GfxDevice/GLES/GLES2VBO.h"
#include "Runtime/GfxDevice/GLES/Tests/MesaGLES20DeviceTest.h"

#include "Platform/GLES/GLESDispatch.h"
#include "Platform/GLES/MainDisplayGLES.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GLES/DynamicGLES2VBO.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

namespace
{
// The left half of clip space covers columns 0 to 7 and the right half 8 to 15, so the probes at
// columns 3 and 12 lie well inside their halves.
constexpr int kVboSize = 16;

// Three floats and four bytes make 16 bytes with the colour at offset 12. The channel description
// in Upload and the size limit in the client memory test rely on this layout.
struct VboVertex
{
    float position[3];
    uint8_t color[4];
};

class GLES2VBOMesa : public MesaGLES20DeviceTest<kVboSize>
{
protected:
    // `quads` copies of a quad over the given columns, one stream.
    void Upload(GLES2VBO& vbo, int quads, float x0, float x1, std::array<uint8_t, 4> c)
    {
        // The vertices live in a member because a VBO in client memory draws from the source array
        // after the upload has returned. The next Upload overwrites it, so an earlier
        // client-memory VBO must not be drawn after that.
        vertices.clear();
        for (int q = 0; q < quads; ++q)
        {
            vertices.push_back({{x0, -1, 0}, {c[0], c[1], c[2], c[3]}});
            vertices.push_back({{x1, -1, 0}, {c[0], c[1], c[2], c[3]}});
            vertices.push_back({{x1, 1, 0}, {c[0], c[1], c[2], c[3]}});
            vertices.push_back({{x0, 1, 0}, {c[0], c[1], c[2], c[3]}});
        }
        SourceVertexData data;
        data.channels[0] = {0, 0, 0, 3};
        data.channels[2] = {0, 12, 2, 4};
        // Bits 0 and 2, for the two channels described above: position and colour.
        data.streams[0].channelMask = 1 | 4;
        data.streams[0].stride = sizeof(VboVertex);
        data.data = reinterpret_cast<const uint8_t*>(vertices.data());
        data.dataSize = static_cast<uint32_t>(vertices.size() * sizeof(VboVertex));
        data.vertexCount = static_cast<uint32_t>(vertices.size());
        vbo.UploadVertexData(data);
        // Just the first quad is indexed. Further quads do not change the picture; they make the
        // vertex data large enough to cross the client memory limit.
        static const uint16_t kQuad[4] = {0, 1, 2, 3};
        SourceIndexData indices;
        indices.indices = kQuad;
        indices.count = 4;
        vbo.UploadIndexData(indices);
    }

    // Reads the whole target back and picks one pixel. The test quads span the full height, so the
    // probes in row 8 do not depend on which row comes first.
    std::array<int, 4> Pixel(int x, int y)
    {
        std::vector<uint8_t> pixels(kVboSize * kVboSize * 4);
        device->CaptureScreenshot(0, 0, kVboSize, kVboSize, pixels.data());
        const uint8_t* p = &pixels[(y * kVboSize + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    // The reference is to the VBO itself, not to the vector element, so it stays valid when made
    // grows. Tests return the VBOs through DeleteVBO at their end.
    GLES2VBO& Make()
    {
        return *static_cast<GLES2VBO*>(made.emplace_back(device->CreateVBO()));
    }

    std::vector<VboVertex> vertices;
    std::vector<VBO*> made;
};
} // namespace

TEST_F(GLES2VBOMesa, StaticStreamsLiveInOneGLBufferWithoutAClientCopy)
{
    GLES2VBO& vbo = Make();
    Upload(vbo, 1, -1.0f, 0.0f, {0, 255, 0, 255});
    EXPECT_EQ(1, vbo.GetVertexBufferCount());
    EXPECT_FALSE(vbo.DrawsFromSourceVertices());
    EXPECT_EQ(nullptr, vbo.GetCopyData());
    vbo.DrawSubMesh(channels, 0, 4, kPrimitiveQuads, 0, 4);
    EXPECT_EQ((std::array<int, 4>{0, 255, 0, 255}), Pixel(3, 8));
    // Lost with the context: the owner uploads again and it draws.
    vbo.MarkDeviceBuffersLost();
    EXPECT_TRUE(vbo.HasLostVertexBuffer());
    Upload(vbo, 1, 0.0f, 1.0f, {0, 0, 255, 255});
    EXPECT_FALSE(vbo.HasLostVertexBuffer());
    // As a strip, the indices form triangles 0-1-2 and 1-2-3, which leave a wedge at the quad's
    // left edge uncovered. Column 12 lies in the first triangle.
    vbo.DrawSubMesh(channels, 0, 4, kPrimitiveTriangleStrip, 0, 4);
    EXPECT_EQ((std::array<int, 4>{0, 0, 255, 255}), Pixel(12, 8));
    for (VBO* v : made)
        device->DeleteVBO(v);
}

TEST_F(GLES2VBOMesa, SmallDynamicDataStaysInClientMemory)
{
    ASSERT_TRUE(GetGraphicsCaps().gles.useClientMemoryDynamicGeometry);
    struct Case
    {
        int quads; // 16 quads of 16-byte vertices: 1024 bytes
        int bufferCount;
    };
    // 16 quads * 4 vertices * 16 bytes is 1024 bytes, the largest size that stays in client memory
    // here. 17 quads make 1088 bytes and get three GL buffers.
    for (const Case& c : {Case{16, 0}, Case{17, 3}})
    {
        GLES2VBO& vbo = Make();
        vbo.SetVertexStreamMode(0, 2);
        Upload(vbo, c.quads, -1.0f, 1.0f, {255, 0, 0, 255});
        EXPECT_EQ(c.bufferCount, vbo.GetVertexBufferCount()) << c.quads;
        EXPECT_EQ(c.bufferCount == 0, vbo.DrawsFromSourceVertices());
        vbo.DrawSubMesh(channels, 0, 4, kPrimitiveQuads, 0, 4);
        EXPECT_EQ((std::array<int, 4>{255, 0, 0, 255}), Pixel(8, 8)) << c.quads;
        // Both cases draw the same red, so without a clear the second could pass on the pixels of
        // the first.
        device->Clear(kGfxClearColor, {0, 0, 0, 1}, 1.0f, 0);
    }
    for (VBO* v : made)
        device->DeleteVBO(v);
}

TEST_F(GLES2VBOMesa, MappedDynamicStreamIsWrittenToTheNextBuffer)
{
    GLES2VBO& vbo = Make();
    vbo.SetVertexStreamMode(0, 2);
    // 17 quads exceed the client memory limit, so there are several GL buffers to switch between.
    Upload(vbo, 17, -1.0f, 1.0f, {255, 0, 0, 255});
    const uint32_t before = vbo.GetCurrentVertexBuffer();
    MappedVertexStream mapped;
    ASSERT_TRUE(vbo.MapVertexStream(mapped, 0));
    // A mapping through GL hands out storage to write whole.
    for (uint32_t v = 0; v < mapped.vertexCount; ++v)
    {
        // The vertex is built from the test's own array, not read back from the mapping, whose
        // previous contents cannot be relied on.
        VboVertex vertex = vertices[v];
        vertex.color[0] = 0;
        vertex.color[1] = 255;
        std::memcpy(static_cast<uint8_t*>(mapped.data) + v * mapped.stride, &vertex, sizeof vertex);
    }
    vbo.UnmapVertexStream(0);
    // The write goes to another buffer, so draws already issued from the old one are not
    // disturbed. The green pixel below shows that drawing follows the switch.
    EXPECT_NE(before, vbo.GetCurrentVertexBuffer());
    vbo.DrawSubMesh(channels, 0, 4, kPrimitiveQuads, 0, 4);
    EXPECT_EQ((std::array<int, 4>{0, 255, 0, 255}), Pixel(8, 8));
    // Back to a static stream: one buffer, no client copy.
    vbo.SetVertexStreamMode(0, 0);
    Upload(vbo, 17, -1.0f, 1.0f, {0, 0, 255, 255});
    EXPECT_EQ(1, vbo.GetVertexBufferCount());
    EXPECT_EQ(nullptr, vbo.GetCopyData());
    vbo.DrawSubMesh(channels, 0, 4, kPrimitiveQuads, 0, 4);
    EXPECT_EQ((std::array<int, 4>{0, 0, 255, 255}), Pixel(8, 8));
    for (VBO* v : made)
        device->DeleteVBO(v);
}

TEST_F(GLES2VBOMesa, StreamsMapThroughGLWhereItMapsAndThroughTheClientCopyElsewhere)
{
    struct Case
    {
        bool ranges, buffers;
        bool keepsClientCopy;
    };
    for (const Case& c : {Case{true, true, false}, Case{false, true, false}, Case{false, false, true}})
    {
        SCOPED_TRACE(testing::Message() << "ranges " << c.ranges << " buffers " << c.buffers);
        // The capabilities are set before the VBO is created and filled, because they decide
        // whether it keeps a client copy.
        GetGraphicsCaps().gles.hasMapBufferRange = c.ranges;
        GetGraphicsCaps().gles.hasMapBuffer = c.buffers;
        GLES2VBO& vbo = Make();
        vbo.SetVertexStreamMode(0, 2);
        Upload(vbo, 17, -1.0f, 1.0f, {255, 0, 0, 255});
        const std::vector<VboVertex> original = vertices;
        // Mapped twice, as a skinned mesh is every frame.
        for (uint8_t blue : {uint8_t(128), uint8_t(255)})
        {
            MappedVertexStream mapped;
            ASSERT_TRUE(vbo.MapVertexStream(mapped, 0));
            EXPECT_EQ(mapped.vertexCount, original.size());
            // Without GL mapping the caller writes straight into the client copy. With it there is
            // no copy, so the comparison is with null and must be false.
            EXPECT_EQ(mapped.data == vbo.GetCopyData(), c.keepsClientCopy);
            for (uint32_t v = 0; v < mapped.vertexCount; ++v)
            {
                VboVertex vertex = original[v];
                vertex.color[0] = 0;
                vertex.color[2] = blue;
                std::memcpy(static_cast<uint8_t*>(mapped.data) + v * mapped.stride, &vertex, sizeof vertex);
            }
            vbo.UnmapVertexStream(0);
            EXPECT_FALSE(vbo.IsVertexStreamMapped(0));
            vbo.DrawSubMesh(channels, 0, 4, kPrimitiveQuads, 0, 4);
            EXPECT_EQ((std::array<int, 4>{0, 0, blue, 255}), Pixel(8, 8));
        }
        EXPECT_EQ(vbo.GetCopyData() != nullptr, c.keepsClientCopy);
    }
    for (VBO* v : made)
        device->DeleteVBO(v);
}

TEST_F(GLES2VBOMesa, ConvertedQuadIndicesGoThroughTheSharedScratch)
{
    // Client scratch by default: nothing reaches a GL buffer.
    ASSERT_TRUE(AcquireSharedBufferGLES20(*device, GL_ELEMENT_ARRAY_BUFFER, 64, false));
    // GL buffer name 0 means that no buffer is bound, so the indices are read from client memory.
    EXPECT_EQ(0u, SubmitSharedBufferGLES20(*device, 64, false));
    // A uniform buffer request gets null even without forcing a ring.
    EXPECT_EQ(nullptr, AcquireSharedBufferGLES20(*device, GL_UNIFORM_BUFFER, 64, false));
    // This GPU family's dynamic buffer has no rings: a forced request gets nothing.
    EXPECT_EQ(nullptr, AcquireSharedBufferGLES20(*device, GL_ELEMENT_ARRAY_BUFFER, 64, true));
    EXPECT_EQ(0u, SubmitSharedBufferGLES20(*device, 64, true));
}

TEST_F(GLES2VBOMesa, QuadsDrawFromARingBufferWhereTheGPUTakesNoClientMemory)
{
    // Turned off before the upload, so that both the vertices and the converted indices have to go
    // through GL buffers.
    GetGraphicsCaps().gles.useClientMemoryDynamicGeometry = false;
    GLES2VBO& vbo = Make();
    Upload(vbo, 1, -1.0f, 0.0f, {255, 255, 0, 255});
    vbo.DrawSubMesh(channels, 0, 4, kPrimitiveQuads, 0, 4);
    EXPECT_EQ((std::array<int, 4>{255, 255, 0, 255}), Pixel(3, 8));
    EXPECT_EQ((std::array<int, 4>{0, 0, 0, 255}), Pixel(12, 8));
    // The one quad is counted as the two triangles it is converted to, not as a single primitive.
    EXPECT_EQ(2, device->GetFrameStats().counters.triangles);
    for (VBO* v : made)
        device->DeleteVBO(v);
}
