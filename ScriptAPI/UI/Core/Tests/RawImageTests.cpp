// Raw images: the quad over the rect with the odd-texel correction, the uv
// rectangle, native size and the change rules of the two properties.
#include <cmath>
#include <memory>
#include "ScriptAPI/Core/RectTransform.h"
#include "ScriptAPI/Rendering/Texture2D.h"
#include "ScriptAPI/UIBase/Testing/UITestFixture.h"
#include "ScriptAPI/UI/Canvas.h"
#include "ScriptAPI/UI/Core/RawImage.h"
#include "ScriptAPI/UI/Core/Tests/CoreTestClasses.h"
#include "ScriptAPI/UI/Core/Testing/TextureDeviceScope.h"

namespace UITesting
{
namespace S = DivivUvozev;

// A GraphicRecorder on the raw image's own object keeps every vertex list the graphic hands over
// and counts its material updates, so tests can check both what was drawn and whether anything was
// sent at all.
class RawImageTest : public UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        textures = std::make_unique<TextureDeviceScope>();
        Ref<S::GameObject> root = NewRectObject("Canvas");
        root->AddComponent<S::Canvas>();
        Ref<S::GameObject> object = NewRectObject("Raw", root);
        raw = object->AddComponent<S::UI::RawImage>();
        recorder = object->AddComponent<GraphicRecorder>();
        // The first update hands over the quad from the set-up. It is cleared so that tests see
        // only what they cause themselves.
        S::Canvas::ForceUpdateCanvases();
        recorder->vertexLists.clear();
    }
    void TearDown() override
    {
        UITest::TearDown();
        // The texture device was made after the base set-up and goes after the base tear-down, so
        // it is still there for whatever the base destroys.
        textures.reset();
    }
    Ref<S::RectTransform> Rect() { return As<S::RectTransform>(raw->transform()); }
    // Forces a rebuild, since an update with nothing dirty hands nothing over. The list is cleared
    // first, so an empty answer means that this draw gave no vertices, not that an older list was
    // returned.
    std::vector<S::UIVertex> Draw()
    {
        recorder->vertexLists.clear();
        raw->SetVerticesDirty();
        S::Canvas::ForceUpdateCanvases();
        return recorder->vertexLists.empty() ? std::vector<S::UIVertex>() : recorder->vertexLists.back();
    }

    std::unique_ptr<TextureDeviceScope> textures;
    Ref<S::UI::RawImage> raw;
    Ref<GraphicRecorder> recorder;
};

// An odd texel count is rounded up to the next even one, and the quad covers only the real share.
// For 63 texels that is 63 / 64 of the width: 63 * 63 / 64 = 62.015625. Half of 64 texels is 32,
// which is even, so the quad stays full. A uv size of 0.001 gives 0.064 texels, which rounds to 0,
// and the quad collapses.
TEST_F(RawImageTest, TheQuadCoversTheRectLessAnOddTexelsShare)
{
    struct
    {
        const char* name;
        int texW, texH;
        S::Rect uv;
        S::Vector2 size, pivot;
        float x0, y0, x1, y1, u0, u1;
    } const cases[] = {
        {"even", 64, 64, {0, 0, 1, 1}, {64, 64}, {0.5f, 0.5f}, -32, -32, 32, 32, 0, 1},
        {"odd width", 63, 64, {0, 0, 1, 1}, {63, 64}, {0, 0}, 0, 0, 62.015625f, 64, 0, 1},
        {"the middle half of the width", 64, 64, {0.25f, 0, 0.5f, 1}, {64, 64}, {0, 0}, 0, 0, 64, 64, 0.25f, 0.75f},
        // Too few texels to count: a zero-size quad at the corner, never NaN.
        {"no texels", 64, 64, {0, 0, 0.001f, 0.001f}, {64, 64}, {0, 0}, 0, 0, 0, 0, 0, 0.001f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        raw->set_texture(S::Texture2D::New(c.texW, c.texH));
        raw->set_uvRect(c.uv);
        Rect()->set_sizeDelta(c.size);
        Rect()->set_pivot(c.pivot);
        raw->set_color({0, 1, 0, 1});
        const std::vector<S::UIVertex> verts = Draw();
        ASSERT_EQ(verts.size(), 4u);
        // The corners run lower left, upper left, upper right, lower right.
        const float expected[4][3] = {{c.x0, c.y0, c.u0}, {c.x0, c.y1, c.u0}, {c.x1, c.y1, c.u1}, {c.x1, c.y0, c.u1}};
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_NEAR(verts[i].position.x, expected[i][0], 1e-3f) << i;
            EXPECT_NEAR(verts[i].position.y, expected[i][1], 1e-3f) << i;
            EXPECT_NEAR(verts[i].uv0.x, expected[i][2], 1e-6f) << i;
            EXPECT_TRUE(std::isfinite(verts[i].position.x) && std::isfinite(verts[i].position.y)) << i;
            EXPECT_EQ(verts[i].color.g, 255);
            EXPECT_EQ(verts[i].color.r, 0);
        }
        EXPECT_EQ(verts[0].uv0.y, c.uv.yMin());
        EXPECT_EQ(verts[1].uv0.y, c.uv.yMax());
    }
}

// The tests' engine has no built-in white texture: without a texture of its
// own a raw image then draws nothing and keeps its size.
TEST_F(RawImageTest, WithNoTextureAtAllNothingIsDrawn)
{
    // The rest of the test depends on this: with a built-in white texture the image would have
    // something to draw and a native size.
    ASSERT_EQ(S::Texture2D::whiteTexture(), nullptr);
    Rect()->set_sizeDelta({10, 10});
    EXPECT_EQ(raw->mainTexture(), nullptr);
    EXPECT_TRUE(Draw().empty());
    // Without a texture there is no native size to take, so the rect keeps its 10 units.
    raw->SetNativeSize();
    EXPECT_EQ(Rect()->sizeDelta().x, 10);

    // A destroyed texture is none.
    Ref<S::Texture2D> texture = S::Texture2D::New(8, 8);
    raw->set_texture(texture);
    // Drawing once with the live texture shows that the empty result below comes from destroying
    // it.
    EXPECT_EQ(Draw().size(), 4u);
    S::Object::DestroyImmediate(texture);
    EXPECT_TRUE(Draw().empty());
}

TEST_F(RawImageTest, NativeSizeIsTheShownTexels)
{
    raw->set_texture(S::Texture2D::New(128, 32));
    raw->set_uvRect({0, 0, 0.5f, 1});
    // SetNativeSize also moves anchorMax onto anchorMin. With the anchors apart, sizeDelta would
    // be added to a share of the parent's size and would not be the size itself.
    Rect()->set_anchorMin({0.2f, 0.3f});
    raw->SetNativeSize();
    // Half of 128 texels across is 64, and the full height is 32.
    EXPECT_EQ(Rect()->sizeDelta().x, 64);
    EXPECT_EQ(Rect()->sizeDelta().y, 32);
    EXPECT_EQ(Rect()->anchorMax().x, 0.2f);
    EXPECT_EQ(Rect()->anchorMax().y, 0.3f);
}

TEST_F(RawImageTest, EqualValuesMarkNothingDirty)
{
    Ref<S::Texture2D> texture = S::Texture2D::New(8, 8);
    raw->set_texture(texture);
    raw->set_uvRect({0, 0, 0.5f, 0.5f});
    // Sends the changes made so far, so that the records cleared next can only be filled by the
    // repeated setters.
    S::Canvas::ForceUpdateCanvases();
    recorder->vertexLists.clear();
    recorder->materials = 0;
    raw->set_texture(texture);
    raw->set_uvRect({0, 0, 0.5f, 0.5f});
    S::Canvas::ForceUpdateCanvases();
    EXPECT_TRUE(recorder->vertexLists.empty());
    EXPECT_EQ(recorder->materials, 0);

    // A new texture re-sends the vertices and the material.
    raw->set_texture(S::Texture2D::New(8, 8));
    S::Canvas::ForceUpdateCanvases();
    EXPECT_EQ(recorder->vertexLists.size(), 1u);
    EXPECT_EQ(recorder->materials, 1);
}
} // namespace UITesting
