// The OpenGL ES 2.0 dynamic buffer on Mesa: chunks streamed through the
// buffer rings, the ring choice by size, quads through the shared index
// buffer, and what each chunk kind draws and counts.
#include "Runtime/GfxDevice/GLES/DynamicGLES2VBO.h"
#include "Runtime/GfxDevice/GLES/Tests/MesaGLES20DeviceTest.h"

#include "Platform/GLES/GLESDispatch.h"
#include "Platform/GLES/MainDisplayGLES.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <vector>

namespace
{
// Side of the square target in pixels. Clip x from -1 to 0 covers columns 0 to 7 and 0 to 1 covers
// 8 to 15, so the tests read column 3 for the left half and 12 for the right.
constexpr int kRingSize = 16;

// Twelve bytes of position and four of colour make 16 bytes. The layout must match the channels 1
// | 4 passed to AcquireChunk, because vertices are written through a cast pointer.
struct RingVertex
{
    float position[3];
    uint8_t color[4];
};

class DynamicGLES2VBOMesa : public MesaGLES20DeviceTest<kRingSize>
{
protected:
    // The cast is unchecked and relies on the fixture's device making this type of buffer.
    DynamicGLES2VBO& Dynamic() { return static_cast<DynamicGLES2VBO&>(device->GetDynamicVBO()); }
    // The capability set-up sends this GPU family's dynamic geometry through
    // client memory; before the buffer is made, the rings can be chosen.
    void UseRings() { GetGraphicsCaps().gles.useClientMemoryDynamicGeometry = false; }

    // Goes through the full cycle of a chunk: acquire room, write the vertices, commit the number
    // written, draw. All the quads lie on top of each other, so the count changes the data size
    // but not the picture.
    void DrawQuads(int quads, float x0, float x1, std::array<uint8_t, 4> c)
    {
        void* vertices = nullptr;
        // Kind 2 is quads. No indices are requested and no index pointer is passed, since quads
        // take theirs from the shared index buffer.
        ASSERT_TRUE(Dynamic().AcquireChunk(1 | 4, quads * 4, 0, 2, &vertices, nullptr));
        auto* out = static_cast<RingVertex*>(vertices);
        for (int q = 0; q < quads; ++q)
        {
            const RingVertex quad[4] = {{{x0, -1, 0}, {c[0], c[1], c[2], c[3]}},
                                        {{x1, -1, 0}, {c[0], c[1], c[2], c[3]}},
                                        {{x1, 1, 0}, {c[0], c[1], c[2], c[3]}},
                                        {{x0, 1, 0}, {c[0], c[1], c[2], c[3]}}};
            std::copy(quad, quad + 4, out + q * 4);
        }
        Dynamic().CommitChunk(quads * 4, 0);
        Dynamic().DrawCommittedChunk(channels);
    }

    std::array<int, 4> Pixel(int x, int y)
    {
        // Reads the whole target back for one pixel. Pixel (3, 8) starts at byte (8 * 16 + 3) * 4
        // = 524.
        std::vector<uint8_t> pixels(kRingSize * kRingSize * 4);
        device->CaptureScreenshot(0, 0, kRingSize, kRingSize, pixels.data());
        const uint8_t* p = &pixels[(y * kRingSize + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    // Despite the counter's name, lines and points are counted here too, one for each primitive.
    int Primitives() const { return device->GetFrameStats().counters.triangles; }

    // Lines and points with 10 indices; an indexed kind without indices
    // draws nothing; a strip needs none; an indexed strip of 10 makes 8.
    void ExpectEachKind()
    {
        const RingVertex line[2] = {{{-1, -1, 0}, {255, 255, 255, 255}}, {{1, 1, 0}, {255, 255, 255, 255}}};
        struct Case
        {
            int kind;
            // The number committed, not the number acquired: every case acquires room for 10.
            uint32_t indices;
            int primitives;
        };
        // Ten indices make 5 lines, 10 points or 10 - 2 = 8 strip triangles. The strip without
        // indices has just 2 vertices, hence no triangle.
        for (const Case& c : {Case{4, 10, 5}, Case{5, 10, 10}, Case{0, 0, 0}, Case{1, 0, 0}, Case{3, 10, 8}})
        {
            void* vertices = nullptr;
            void* indices = nullptr;
            ASSERT_TRUE(Dynamic().AcquireChunk(1 | 4, 2, 10, c.kind, &vertices, &indices));
            std::copy(line, line + 2, static_cast<RingVertex*>(vertices));
            if (indices)
                for (int i = 0; i < 10; ++i)
                    static_cast<uint16_t*>(indices)[i] = static_cast<uint16_t>(i % 2);
            Dynamic().CommitChunk(2, c.indices);
            // The counters add up over the frame, so each case compares differences.
            const int before = Primitives();
            const int drawsBefore = device->GetFrameStats().counters.drawCalls;
            Dynamic().DrawCommittedChunk(channels);
            EXPECT_EQ(before + c.primitives, Primitives()) << "kind " << c.kind;
            // Kind 0 without indices issues no draw call. Kind 1 does issue one, even though its 2
            // vertices make no primitive.
            EXPECT_EQ(drawsBefore + (c.kind == 0 ? 0 : 1), device->GetFrameStats().counters.drawCalls) << c.kind;
        }
    }

};
} // namespace

TEST_F(DynamicGLES2VBOMesa, QuadChunksStreamThroughTheRings)
{
    UseRings();
    // UseRings has an effect only before the first Dynamic() call makes the buffer; this confirms
    // that it came in time.
    ASSERT_FALSE(Dynamic().HasClientScratch());
    DrawQuads(1, -1.0f, 0.0f, {0, 255, 0, 255});
    EXPECT_EQ(Dynamic().GetSmallVertexRing(), Dynamic().GetChunkVertexRing());
    // 600 quads: 38400 bytes, past the large ring's buffers, which grow.
    DrawQuads(600, 0.0f, 1.0f, {0, 0, 255, 255});
    EXPECT_EQ(Dynamic().GetLargeVertexRing(), Dynamic().GetChunkVertexRing());
    EXPECT_EQ((std::array<int, 4>{0, 255, 0, 255}), Pixel(3, 8));
    EXPECT_EQ((std::array<int, 4>{0, 0, 255, 255}), Pixel(12, 8));
    // Two triangles from the single quad and 1200 from the 600.
    EXPECT_EQ(2 + 1200, Primitives());
    // More chunks than a ring has buffers wrap around and still draw.
    for (int i = 0; i < 40; ++i)
        DrawQuads(1, -1.0f, 0.0f, {static_cast<uint8_t>(i * 6), 0, 0, 255});
    // The last pass has i = 39, so red is 234, which still fits a byte. Each quad covers the one
    // before, so an older value would mean that a later chunk was lost.
    EXPECT_EQ((std::array<int, 4>{39 * 6, 0, 0, 255}), Pixel(3, 8));
}

TEST_F(DynamicGLES2VBOMesa, ClientScratchByDefault)
{
    ASSERT_TRUE(Dynamic().HasClientScratch());
    // 300 quads take 300 * 4 * 16 = 19200 bytes, a size for the large ring if rings were in use,
    // yet no ring is chosen.
    DrawQuads(300, -1.0f, 0.0f, {0, 255, 0, 255});
    EXPECT_EQ(nullptr, Dynamic().GetChunkVertexRing());
    EXPECT_EQ((std::array<int, 4>{0, 255, 0, 255}), Pixel(3, 8));
    EXPECT_EQ((std::array<int, 4>{0, 0, 0, 255}), Pixel(12, 8));
    EXPECT_EQ(600, Primitives());
}

TEST_F(DynamicGLES2VBOMesa, RingChoiceBySize)
{
    UseRings();
    // The limit is inclusive: 16192 bytes, or 253 quads of this vertex, still go to the small
    // ring, and one byte more goes to the large one.
    EXPECT_EQ(Dynamic().GetSmallVertexRing(), Dynamic().ChooseVertexRing(16192));
    EXPECT_EQ(Dynamic().GetLargeVertexRing(), Dynamic().ChooseVertexRing(16193));
}

TEST_F(DynamicGLES2VBOMesa, EachKindDrawsAndCountsItsPrimitivesFromClientScratch)
{
    ExpectEachKind();
}

TEST_F(DynamicGLES2VBOMesa, EachKindDrawsAndCountsItsPrimitivesFromRings)
{
    UseRings();
    ExpectEachKind();
}

TEST_F(DynamicGLES2VBOMesa, ZeroMaximumVerticesStillReservesEight)
{
    UseRings();
    void* vertices = nullptr;
    ASSERT_TRUE(Dynamic().AcquireChunk(1 | 4, 0, 0, 1, &vertices, nullptr));
    ASSERT_TRUE(vertices);
    // 8 x 16 bytes are writable.
    auto* out = static_cast<RingVertex*>(vertices);
    for (int i = 0; i < 8; ++i)
        out[i] = {{0, 0, 0}, {1, 2, 3, 4}};
    // Nothing is committed, so the draw must return without issuing a call, although eight
    // vertices were written.
    Dynamic().CommitChunk(0, 0);
    const int before = device->GetFrameStats().counters.drawCalls;
    Dynamic().DrawCommittedChunk(channels);
    EXPECT_EQ(before, device->GetFrameStats().counters.drawCalls);
}

TEST_F(DynamicGLES2VBOMesa, ChunksDrawAgainAfterAContextReset)
{
    UseRings();
    DrawQuads(1, -1.0f, 1.0f, {0, 255, 0, 255});
    device->ResetDynamicResources();
    // Lighting and viewport are set again after the reset, before anything is drawn.
    device->SetFFLighting(false, false, 0);
    device->SetViewport(0, 0, kRingSize, kRingSize);
    // Another colour than before the reset, so a leftover green pixel cannot pass for a new draw.
    DrawQuads(2, -1.0f, 1.0f, {255, 0, 255, 255});
    EXPECT_EQ((std::array<int, 4>{255, 0, 255, 255}), Pixel(8, 8));
}
