// The screen rectangle and nine-slice mesh of GUITexture and of the
// immediate texture drawing: the inset, the unstretched borders, the
// whole-pixel rounding, the colour bytes, the y-down upright source rect.
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Effects/DrawGUITexture.h"
#include "Runtime/Effects/GUITexture.h"
#include "Runtime/Effects/GUITextureMesh.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Image/TextureFormat.h"
#include "Runtime/Base/Testing/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace
{
// Checks texture drawing at three levels: the element's screen rectangle from its transform and
// inset, the vertices BuildMesh makes from a rectangle and the borders, and the free functions
// that round, pack colours and write indices. The fixture supplies one element and one 64 by 64
// texture, which a test assigns to the element when it needs texture coordinates. Vertices are
// compared in memory and nothing is drawn; the last test only looks at the log.
class GUITextureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Object = CreateGameObject("picture", {"Transform", "GUITexture"});
        m_Element = m_Object->QueryComponent<GUITexture>();
        m_Texture = static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
        // The size matters to the tests: a border of 16 texels is 16 / 64 = 0.25 in texture
        // coordinates, and one of 8 is 0.125.
        ASSERT_TRUE(m_Texture->InitTexture(64, 64, kTexFormatRGBA32, 0));
    }
    void TearDown() override
    {
        // The element may still refer to the texture, so it is destroyed first.
        DestroyObjectHighLevel(m_Object);
        DestroySingleObject(m_Texture);
    }
    // The position is the rectangle's centre and the scale its size, both as fractions of the
    // camera rectangle.
    void Place(const Vector3f& position, const Vector3f& scale)
    {
        m_Object->GetTransform()->SetLocalPosition(position);
        m_Object->GetTransform()->SetLocalScale(scale);
    }

    Ruvov::GameObject* m_Object = nullptr;
    GUITexture* m_Element = nullptr;
    Texture2D* m_Texture = nullptr;
};

TEST_F(GUITextureTest, TheRectangleFollowsTheTransformInViewportUnitsWidenedByTheInset)
{
    struct Case
    {
        Vector3f position, scale;
        Rectf inset, camera, expected;
    };
    // Third row: the centre is (50, 75) and the size 100 by 50, so the corner is (0, 50). The
    // inset moves x by 10, adds -20 to the width and 5 to the height, giving 10, 50, 80, 55.
    const Case cases[] = {
        {{0.5f, 0.5f, 0}, {0, 0, 1}, {-32, -32, 64, 64}, {0, 0, 640, 480}, {288, 208, 64, 64}},
        {{0.5f, 0.5f, 0}, {1, 1, 1}, {0, 0, 0, 0}, {0, 0, 640, 480}, {0, 0, 640, 480}},
        {{0.25f, 0.75f, 0}, {0.5f, 0.5f, 1}, {10, 0, -20, 5}, {0, 0, 200, 100}, {10, 50, 80, 55}},
        // A negative size stays negative.
        {{0.5f, 0.5f, 0}, {0, 0, 1}, {10, 10, -30, -30}, {0, 0, 100, 100}, {60, 60, -30, -30}},
    };
    for (const Case& c : cases)
    {
        Place(c.position, c.scale);
        m_Element->SetPixelInset(c.inset);
        const Rectf r = m_Element->GetScreenRect(c.camera);
        EXPECT_FLOAT_EQ(r.x, c.expected.x);
        EXPECT_FLOAT_EQ(r.y, c.expected.y);
        EXPECT_FLOAT_EQ(r.width, c.expected.width);
        EXPECT_FLOAT_EQ(r.height, c.expected.height);
    }
}

TEST_F(GUITextureTest, BordersKeepTheCornersUnscaledAndLargeBordersInvertTheMiddle)
{
    m_Element->m_Texture = m_Texture;
    m_Element->m_LeftBorder = m_Element->m_RightBorder = m_Element->m_TopBorder = m_Element->m_BottomBorder = 16;
    GUITextureVertex v[kNineSliceVertexCount];
    m_Element->BuildMesh(Rectf{0, 0, 200, 100}, v);
    // The inner lines sit one border in from each edge, 200 - 16 = 184 and 100 - 16 = 84, whatever
    // the rectangle's size; only the middle stretches.
    const float xs[4] = {0, 16, 184, 200}, ys[4] = {0, 16, 84, 100}, uv[4] = {0, 0.25f, 0.75f, 1};
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
        {
            // Vertices run left to right, then row by row upwards, so index 4 * j + i is column i
            // of row j.
            const GUITextureVertex& vertex = v[4 * j + i];
            EXPECT_FLOAT_EQ(vertex.x, xs[i]);
            EXPECT_FLOAT_EQ(vertex.y, ys[j]);
            EXPECT_FLOAT_EQ(vertex.u, uv[i]);
            EXPECT_FLOAT_EQ(vertex.v, uv[j]);
        }
    // In a 20-pixel-wide rectangle the inner columns cross over.
    m_Element->BuildMesh(Rectf{0, 0, 20, 20}, v);
    // The left inner column stays at 16 and the right one is 20 - 16 = 4: borders are neither
    // clamped nor shrunk to fit.
    EXPECT_FLOAT_EQ(v[1].x, 16);
    EXPECT_FLOAT_EQ(v[2].x, 4);
}

// Any border other than 0, negative ones too, keeps the nine-slice mesh;
// with none the mesh is its middle cell: vertices 5, 6, 9 and 10 of the
// nine-slice mesh the same borders would give.
TEST_F(GUITextureTest, OnlyAnUnborderedElementDrawsTheMiddleCellAlone)
{
    struct Case
    {
        int left, right, top, bottom;
        int vertices;
    };
    const Case cases[] = {{0, 0, 0, 0, kMiddleCellVertexCount}, {1, 0, 0, 0, kNineSliceVertexCount},
                          {0, 0, 0, -2, kNineSliceVertexCount}, {0, 0, 3, 0, kNineSliceVertexCount},
                          {0, 5, 0, 0, kNineSliceVertexCount}};
    m_Element->m_Texture = m_Texture;
    m_Element->m_Color = ColorRGBAf{0.2f, 0.4f, 0.6f, 0.8f};
    // Fractional on purpose, so that rounding takes part. Each edge is rounded by itself: 10.4
    // becomes 10 and 10.4 + 37.2 = 47.6 becomes 48, a width of 38 although 37.2 alone would round
    // to 37.
    const Rectf r{10.4f, -3.5f, 37.2f, 21.6f};
    for (const Case& c : cases)
    {
        m_Element->m_LeftBorder = c.left;
        m_Element->m_RightBorder = c.right;
        m_Element->m_TopBorder = c.top;
        m_Element->m_BottomBorder = c.bottom;
        // The array has room for the larger mesh, since BuildMesh decides by the borders how many
        // vertices it writes.
        GUITextureVertex v[kNineSliceVertexCount];
        EXPECT_EQ(m_Element->BuildMesh(r, v), c.vertices) << c.left << c.right << c.top << c.bottom;
    }
    m_Element->m_LeftBorder = m_Element->m_RightBorder = m_Element->m_TopBorder = m_Element->m_BottomBorder = 0;
    GUITextureVertex cell[kNineSliceVertexCount];
    ASSERT_EQ(m_Element->BuildMesh(r, cell), kMiddleCellVertexCount);
    const float x0 = RoundToPixel(r.x), x3 = RoundToPixel(r.x + r.width);
    const float y0 = RoundToPixel(r.y), y3 = RoundToPixel(r.y + r.height);
    // With zero borders the inner lines fall on the outer ones, so the eight cells around the
    // middle have no area and leaving them out changes nothing on screen.
    const float xs[4] = {x0, x0, x3, x3}, ys[4] = {y0, y0, y3, y3}, uvs[4] = {0, 0, 1, 1};
    GUITextureVertex mesh[kNineSliceVertexCount];
    WriteNineSliceVertices(mesh, xs, ys, uvs, uvs, GUITextureColor(m_Element->m_Color));
    // The corners of the middle cell, being columns 1 and 2 of rows 1 and 2: 4 * 1 + 1 = 5 up to 4
    // * 2 + 2 = 10.
    const int middle[kMiddleCellVertexCount] = {5, 6, 9, 10};
    for (int k = 0; k < kMiddleCellVertexCount; ++k)
        EXPECT_EQ(std::memcmp(&cell[k], &mesh[middle[k]], sizeof(GUITextureVertex)), 0) << "vertex " << k;

    std::uint16_t meshIndices[kNineSliceIndexCount], cellIndices[kMiddleCellIndexCount];
    WriteNineSliceIndices(meshIndices);
    WriteMiddleCellIndices(cellIndices);
    // The small mesh numbers its vertices 0 to 3; middle maps them back to the full mesh, where
    // cell 4 starts at index 4 * 6 = 24. The triangles must then match in order and winding.
    for (int k = 0; k < kMiddleCellIndexCount; ++k)
        EXPECT_EQ(middle[cellIndices[k]], meshIndices[4 * 6 + k]) << "index " << k; // cell 4 of 9 is the middle
}

TEST(GUITextureMesh, WholePixelRoundingAndColourBytes)
{
    struct RoundCase
    {
        float in, out;
    };
    // Halves go up, towards positive infinity: 10.5 gives 11 but -0.5 gives 0. Truncation would
    // fail on -1.6, which must give -2.
    for (const RoundCase& c : {RoundCase{10.5f, 11}, RoundCase{-0.5f, 0}, RoundCase{0.3f, 0}, RoundCase{10.7f, 11},
                               RoundCase{-1.2f, -1}, RoundCase{-1.6f, -2}, RoundCase{-3.0f, -3}})
        EXPECT_FLOAT_EQ(RoundToPixel(c.in), c.out) << c.in;
    struct ColorCase
    {
        float in;
        std::uint8_t out;
    };
    // Channels are clamped to 0 to 1 and then rounded: 0.5 * 255 = 127.5 becomes 128.
    for (const ColorCase& c : {ColorCase{1, 255}, ColorCase{0.5f, 128}, ColorCase{2, 255}, ColorCase{-1, 0}})
        EXPECT_EQ(GUITextureColor(ColorRGBAf{c.in, c.in, c.in, c.in}).r, c.out) << c.in;
}

TEST(GUITextureMesh, TheNineSliceIndicesStayInsideTheSixteenVertices)
{
    std::uint16_t indices[kNineSliceIndexCount];
    WriteNineSliceIndices(indices);
    for (std::uint16_t index : indices)
        EXPECT_LT(index, kNineSliceVertexCount);
    // A cell whose first vertex is a uses a, a + 4, a + 1 and a + 1, a + 4, a + 5. The last cell
    // starts at vertex 10, and its indices at 8 * 6 = 48.
    const std::uint16_t firstCell[6] = {0, 4, 1, 1, 4, 5};
    const std::uint16_t lastCell[6] = {10, 14, 11, 11, 14, 15};
    for (int k = 0; k < 6; ++k)
    {
        EXPECT_EQ(indices[k], firstCell[k]);
        EXPECT_EQ(indices[48 + k], lastCell[k]);
    }
}

TEST_F(GUITextureTest, ImmediateQuadsAreUprightInYDownPixelSpace)
{
    const ColorRGBA32 white{255, 255, 255, 255};
    GUITextureVertex v[kNineSliceVertexCount];
    // No borders: four vertices, the source rect's lower-left quarter, v = y at the larger y.
    ASSERT_EQ(BuildGUITextureQuad(Rectf{0, 0.3f, 100, 10.4f}, *m_Texture, Rectf{0, 0, 0.5f, 0.5f}, 0, 0, 0, 0, white, v), 4);
    // The rectangle spans y 0.3 to 10.7, rounded to 0 and 11. The first vertex takes the larger y
    // together with the source's lowest v, which keeps the image upright when y grows downwards.
    EXPECT_FLOAT_EQ(v[0].y, 11);
    EXPECT_FLOAT_EQ(v[0].v, 0);
    EXPECT_FLOAT_EQ(v[2].y, 0);
    EXPECT_FLOAT_EQ(v[2].v, 0.5f);
    EXPECT_FLOAT_EQ(v[1].u, 0.5f);
    // One border gives the sixteen-vertex mesh; borders count against the whole texture.
    ASSERT_EQ(BuildGUITextureQuad(Rectf{0, 0, 100, 100}, *m_Texture, Rectf{0.5f, 0, 0.5f, 1}, 8, 8, 8, 8, white, v), 16);
    // The source starts at u 0.5 and a border of 8 texels is 8 / 64 = 0.125, so the inner columns
    // are at 0.5 + 0.125 and 1 - 0.125. Measured against the half-width source instead, the border
    // would be 0.0625.
    EXPECT_FLOAT_EQ(v[1].u, 0.625f);
    EXPECT_FLOAT_EQ(v[2].u, 0.875f);
    EXPECT_FLOAT_EQ(v[4].y, 92); // the row below the top edge in y-down space
    EXPECT_FLOAT_EQ(v[4].v, 0.125f);
    // A single border other than zero is enough to switch to the sixteen-vertex mesh.
    EXPECT_EQ(BuildGUITextureQuad(Rectf{0, 0, 10, 10}, *m_Texture, Rectf{0, 0, 1, 1}, 0, 0, 3, 0, white, v), 16);
}

TEST_F(GUITextureTest, DrawingWithoutATextureReportsItAndDrawsNothing)
{
    // The capture has to exist before the call, or the message would not be counted.
    LogCapture log;
    DrawGUITexture(Rectf{0, 0, 10, 10}, nullptr, ColorRGBA32{255, 255, 255, 255}, nullptr);
    EXPECT_EQ(log.CountContaining("DrawGUITexture: texture is null"), 1u) << log.Text();
}
} // namespace
