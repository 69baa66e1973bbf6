/*
 * These tests check how vertices are transformed and packed into one tightly packed output, and
 * how triangle strips are expanded into lists. FilledVertices gives each channel recognisable
 * values, and Transformed runs TransformVertices over them and trims the output to the bytes
 * written. Its multiStream argument selects the generic path, which lets a test compare both paths
 * or look at one alone. The strip test stands apart and uses only plain index arrays.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/GfxDevice/TransformVertices.h"
#include "Runtime/Meshes/VertexData.h"
#include "Runtime/Meshes/TriangleStrips.h"

namespace
{
// Vertices of every channel with distinct values.
VertexData& FilledVertices(VertexData& data, uint32_t mask, uint32_t count)
{
    // Existing content is overwritten, and channels outside the mask are skipped because their
    // pointer is null.
    data.Resize(count, mask, kStreamsLayoutSingle, kChannelsLayoutDefault);
    for (uint32_t v = 0; v < count; ++v)
        for (int c = 0; c < kShaderChannelCount; ++c)
            if (uint8_t* p = data.GetChannelPointer(c))
            {
                uint8_t* element = p + v * data.GetChannelStride(c);
                // Colour is four bytes, not floats, so the float loop is turned off for it and a
                // fixed pattern is copied instead.
                const int floats = c == kChannelColor ? 0 : data.m_Channels[c].dimension;
                for (int i = 0; i < floats; ++i)
                {
                    // Vertex, channel and component each shift the value, so a mixed-up source
                    // shows. Vertex 1, channel 0, component 2 gives 10 + 0.75 = 10.75, and
                    // quarters are exact in a float.
                    const float value = float(v * 10 + c) + 0.25f * float(i + 1);
                    std::memcpy(element + 4 * i, &value, 4);
                }
                if (c == kChannelColor)
                    std::memcpy(element, "\x11\x22\x33\x44", 4);
            }
    return data;
}

std::vector<uint8_t> Transformed(const VertexData& data, uint32_t mask, const Matrix4x4f& m, bool multiStream)
{
    // All channels together need 12 + 12 + 4 + 8 + 8 + 16 = 60 bytes, so 64 per vertex is enough
    // room. The returned end then sets the true size.
    std::vector<uint8_t> out(size_t(data.m_VertexCount) * 64);
    const VertexChannelSources sources = MakeVertexChannelSources(data.m_Channels, data.m_Streams, data.m_Data, mask, 0);
    uint8_t* end = TransformVertices(out.data(), m, sources, data.m_VertexCount, multiStream);
    out.resize(size_t(end - out.data()));
    return out;
}
} // namespace

TEST(TransformVerticesTest, VectorAndGenericPathsAgreeForARigidMatrix)
{
    Matrix4x4f m;
    // Rotation and translation only: the agreement of the two paths is asked for a matrix without
    // scale.
    m.SetTR(Vector3f(1, -2, 3), AxisAngleToQuaternion(Normalize(Vector3f(1, 1, 0)), 0.7f));
    for (uint32_t mask : std::initializer_list<uint32_t>{kVertexMask, kVertexMask | kNormalMask, kVertexMask | kNormalMask | kColorMask | kTexCoord0Mask,
                          kAllChannelsMask, kVertexMask | kTexCoord1Mask})
    {
        VertexData data;
        FilledVertices(data, mask, 5);
        const std::vector<uint8_t> vector = Transformed(data, mask, m, false);
        const std::vector<uint8_t> generic = Transformed(data, mask, m, true);
        ASSERT_EQ(vector.size(), generic.size()) << mask;
        const float* a = reinterpret_cast<const float*>(vector.data());
        const float* b = reinterpret_cast<const float*>(generic.data());
        // Colour words are compared as floats too. The pattern reads as 0x44332211, an ordinary
        // finite number; a pattern that formed a NaN would fail even when both sides were equal.
        for (size_t i = 0; i < vector.size() / 4; ++i)
            EXPECT_NEAR(a[i], b[i], 1e-4f) << "mask " << mask << " word " << i;
    }
}

TEST(TransformVerticesTest, PackedOrderAndGenericPathTakesTheScaleOutOfNormals)
{
    VertexData data;
    FilledVertices(data, kVertexMask | kNormalMask | kColorMask | kTangentMask, 1);
    data.MakeStrideIterator<Vector3f>(kChannelNormal)[0] = Vector3f(0, 1, 0);
    Matrix4x4f scale;
    scale.SetScale(Vector3f(2, 2, 2));
    const std::vector<uint8_t> out = Transformed(data, kVertexMask | kNormalMask | kColorMask | kTangentMask, scale, true);
    ASSERT_EQ(out.size(), 12u + 12u + 4u + 16u);
    Vector3f normal;
    // Position takes bytes 0 to 11, so the normal is at 12, the colour at 24 and the tangent at
    // 28, with its w at 28 + 12 = 40. Scaling by 2 must leave the normal at length 1.
    std::memcpy(&normal, out.data() + 12, 12);
    EXPECT_EQ(normal, Vector3f(0, 1, 0));
    EXPECT_EQ(std::memcmp(out.data() + 24, "\x11\x22\x33\x44", 4), 0);
    float w;
    std::memcpy(&w, out.data() + 40, 4);
    EXPECT_EQ(w, data.MakeStrideIterator<Vector4f>(kChannelTangent)[0].w);
}

TEST(TransformVerticesTest, SpriteVerticesCarryTheColour)
{
    const float sprite[2][5] = {{1, 2, 3, 0.5f, 0.25f}, {4, 5, 6, 1, 0}};
    Matrix4x4f move;
    move.SetTranslate(Vector3f(10, 0, 0));
    uint8_t out[2 * 24];
    // The size is in bytes: 40 is two vertices of five floats. Each grows to 24 bytes because the
    // colour goes in between position and uv, so the second x is at byte 24 and is 4 + 10 = 14.
    uint8_t* end = TransformSpriteVertices(out, move, sizeof(sprite), reinterpret_cast<const uint8_t*>(sprite),
                                           0xAABBCCDD, false, false);
    EXPECT_EQ(end - out, 48);
    float x;
    std::memcpy(&x, out + 24, 4);
    EXPECT_EQ(x, 14.0f);
    uint32_t color;
    std::memcpy(&color, out + 12, 4);
    EXPECT_EQ(color, 0xAABBCCDDu);
}

TEST(TriangleStripTest, WindowsKeepTheWindingAndDegenerateOnesOnlyCountForParity)
{
    struct Case
    {
        std::vector<uint16_t> strip;
        std::vector<uint32_t> triangles;
    };
    // Window 1 of 0, 1, 2, 3 is odd, so 1, 2, 3 comes out as 2, 1, 3. In the third strip windows 1
    // to 5 repeat an index and give nothing, but still count: 5, 3, 4 is window 6, even, and keeps
    // its order.
    const Case cases[] = {
        {{0, 1, 2, 3}, {0, 1, 2, 2, 1, 3}},
        {{0, 1, 2, 2, 3}, {0, 1, 2}},
        {{2, 0, 1, 1, 5, 5, 5, 3, 4}, {2, 0, 1, 5, 3, 4}},
        {{0, 1}, {}},
    };
    for (const Case& c : cases)
    {
        // The 9 already there must survive, since the triangles are appended and the vector is not
        // cleared.
        std::vector<uint32_t> out = {9};
        DestripifyToInts(c.strip.data(), uint32_t(c.strip.size()), out);
        std::vector<uint32_t> expected = {9};
        expected.insert(expected.end(), c.triangles.begin(), c.triangles.end());
        EXPECT_EQ(out, expected);
        EXPECT_EQ(CountTrianglesInStrip(c.strip.data(), uint32_t(c.strip.size())), int(c.triangles.size() / 3));
        std::vector<uint16_t> sixteen(c.triangles.size());
        Destripify(c.strip.data(), uint32_t(c.strip.size()), sixteen.data());
        EXPECT_EQ(std::vector<uint32_t>(sixteen.begin(), sixteen.end()), c.triangles);
    }
}

TEST(TransformVerticesTest, AChannelStandingInForAnotherIsCopiedFromItsOwnPlace)
{
    // Without uv1 a mesh hands out uv0 in its place: the copied channels no
    // longer lie one after another, and each must come from its pointer.
    VertexData data;
    FilledVertices(data, kVertexMask | kColorMask | kTexCoord0Mask, 3);
    VertexChannelSources sources =
        MakeVertexChannelSources(data.m_Channels, data.m_Streams, data.m_Data, kVertexMask | kColorMask | kTexCoord0Mask, 0);
    // One source vertex is 24 bytes, with uv0 at 16. A single block copy running on past uv0 would
    // take the next vertex's position for uv1.
    sources.pointers[kChannelTexCoord1] = sources.pointers[kChannelTexCoord0];
    sources.strides[kChannelTexCoord1] = sources.strides[kChannelTexCoord0];
    std::vector<uint8_t> out(3 * 32);
    uint8_t* end = TransformVertices(out.data(), Matrix4x4f(), sources, 3, false);
    ASSERT_EQ(end - out.data(), 3 * 32);
    for (int v = 0; v < 3; ++v)
        EXPECT_EQ(std::memcmp(&out[size_t(v) * 32 + 16], &out[size_t(v) * 32 + 24], 8), 0) << v;
}
