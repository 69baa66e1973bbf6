// Images: the vertex tables of every type and fill method, the property
// rules, load repair, layout sizes, native size and the alpha hit test.
#include <cmath>
#include <functional>
#include <memory>
#include "ScriptAPI/Core/RectTransform.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Rendering/Texture2D.h"
#include "ScriptAPI/UIBase/Testing/UITestFixture.h"
#include "ScriptAPI/UI/Canvas.h"
#include "ScriptAPI/UI/Core/Image.h"
#include "ScriptAPI/UI/Core/Tests/CoreTestClasses.h"
#include "ScriptAPI/UI/Core/Testing/TextureDeviceScope.h"

namespace UITesting
{
namespace
{
namespace S = DivivUvozev;
using Image = S::UI::Image;
using S::Vector2;
using S::Vector4;

// An expected vertex: position and uv0.
struct ImageVertex
{
    float x, y, u, v;
};

// The four corners of an axis-aligned quad, in the quad order.
std::vector<ImageVertex> ImageQuad(float x0, float y0, float x1, float y1, float u0 = 0, float v0 = 0, float u1 = 1,
                                   float v1 = 1)
{
    return {{x0, y0, u0, v0}, {x0, y1, u0, v1}, {x1, y1, u1, v1}, {x1, y0, u1, v0}};
}

std::vector<ImageVertex> Joined(std::initializer_list<std::vector<ImageVertex>> parts)
{
    std::vector<ImageVertex> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A sprite over a whole texture of w x h pixels; border left, bottom, right, top.
struct ImageSpriteShape
{
    ImageSpriteShape(int w_ = 100, int h_ = 100, Vector4 border_ = {}, float ppu = 100)
        : w(w_), h(h_), border(border_), pixelsPerUnit(ppu)
    {
    }
    int w, h;
    Vector4 border;
    float pixelsPerUnit;
};

struct ImageCase
{
    const char* name;
    ImageSpriteShape sprite;
    Vector2 size;   // of the rect transform
    Vector2 pivot;
    std::function<void(Image&)> setup;
    std::vector<ImageVertex> expected;  // checked when not empty
    size_t count;                       // the number of vertices
    float tolerance = 1e-3f;
};

const std::vector<ImageCase>& ImageCases()
{
    using T = Image::Type;
    using F = Image::FillMethod;
    auto filled = [](F method, float amount, int origin, bool clockwise) {
        return [=](Image& image) {
            image.set_type(T::Filled);
            image.set_fillMethod(method);
            image.set_fillAmount(amount);
            image.set_fillOrigin(origin);
            image.set_fillClockwise(clockwise);
        };
    };
    const ImageSpriteShape plain;
    const ImageSpriteShape bordered{100, 100, {20, 10, 20, 10}, 100};
    static const std::vector<ImageCase> cases = {
        {"simple", plain, {100, 50}, {0.5f, 0.5f}, [](Image&) {}, ImageQuad(-50, -25, 50, 25), 4},
        {"simple keeps the aspect centred", {200, 100}, {100, 100}, {0.5f, 0.5f},
         [](Image& i) { i.set_preserveAspect(true); }, ImageQuad(-50, -25, 50, 25), 4},
        {"simple keeps the aspect at the bottom pivot", {200, 100}, {100, 100}, {0.5f, 0},
         [](Image& i) { i.set_preserveAspect(true); }, ImageQuad(-50, 0, 50, 50), 4},
        {"simple keeps the aspect of a tall sprite at the right pivot", {50, 100}, {100, 100}, {1, 0},
         [](Image& i) { i.set_preserveAspect(true); }, ImageQuad(-50, 0, 0, 100), 4},
        {"sliced without border draws simple and ignores the aspect", {200, 100}, {100, 100}, {0, 0},
         [](Image& i) {
             i.set_type(T::Sliced);
             i.set_preserveAspect(true);
         },
         ImageQuad(0, 0, 100, 100), 4},
        {"sliced", bordered, {200, 100}, {0, 0}, [](Image& i) { i.set_type(T::Sliced); },
         Joined({ImageQuad(0, 0, 20, 10, 0, 0, 0.2f, 0.1f), ImageQuad(0, 10, 20, 90, 0, 0.1f, 0.2f, 0.9f),
                 ImageQuad(0, 90, 20, 100, 0, 0.9f, 0.2f, 1), ImageQuad(20, 0, 180, 10, 0.2f, 0, 0.8f, 0.1f),
                 ImageQuad(20, 10, 180, 90, 0.2f, 0.1f, 0.8f, 0.9f), ImageQuad(20, 90, 180, 100, 0.2f, 0.9f, 0.8f, 1),
                 ImageQuad(180, 0, 200, 10, 0.8f, 0, 1, 0.1f), ImageQuad(180, 10, 200, 90, 0.8f, 0.1f, 1, 0.9f),
                 ImageQuad(180, 90, 200, 100, 0.8f, 0.9f, 1, 1)}),
         36},
        {"sliced without its centre", bordered, {200, 100}, {0, 0},
         [](Image& i) {
             i.set_type(T::Sliced);
             i.set_fillCenter(false);
         },
         {}, 32},
        // Borders of 40 in a rect 20 wide are halved; the middle column has no width.
        {"sliced borders wider than the rect shrink", bordered, {20, 100}, {0, 0}, [](Image& i) { i.set_type(T::Sliced); },
         Joined({ImageQuad(0, 0, 10, 10, 0, 0, 0.2f, 0.1f), ImageQuad(0, 10, 10, 90, 0, 0.1f, 0.2f, 0.9f),
                 ImageQuad(0, 90, 10, 100, 0, 0.9f, 0.2f, 1), ImageQuad(10, 0, 10, 10, 0.2f, 0, 0.8f, 0.1f),
                 ImageQuad(10, 10, 10, 90, 0.2f, 0.1f, 0.8f, 0.9f), ImageQuad(10, 90, 10, 100, 0.2f, 0.9f, 0.8f, 1),
                 ImageQuad(10, 0, 20, 10, 0.8f, 0, 1, 0.1f), ImageQuad(10, 10, 20, 90, 0.8f, 0.1f, 1, 0.9f),
                 ImageQuad(10, 90, 20, 100, 0.8f, 0.9f, 1, 1)}),
         36},
        // The third column shows the left half of the sprite, cut, not squeezed.
        {"tiled cuts the last tile", {100, 100, {}, 100}, {250, 100}, {0, 0}, [](Image& i) { i.set_type(T::Tiled); },
         Joined({ImageQuad(0, 0, 100, 100), ImageQuad(100, 0, 200, 100), ImageQuad(200, 0, 250, 100, 0, 0, 0.5f, 1)}),
         12},
        {"tiled draws at most a hundred tiles an axis", {1, 1, {}, 100}, {10000, 100}, {0, 0},
         [](Image& i) { i.set_type(T::Tiled); }, ImageQuad(0, 0, 100, 1), 40000},
        {"tiled edges and corners", {100, 100, {20, 20, 20, 20}, 100}, {140, 100}, {0, 0},
         [](Image& i) {
             i.set_type(T::Tiled);
             i.set_fillCenter(false);
         },
         Joined({ImageQuad(0, 20, 20, 80, 0, 0.2f, 0.2f, 0.8f), ImageQuad(120, 20, 140, 80, 0.8f, 0.2f, 1, 0.8f),
                 ImageQuad(20, 0, 80, 20, 0.2f, 0, 0.8f, 0.2f), ImageQuad(20, 80, 80, 100, 0.2f, 0.8f, 0.8f, 1),
                 ImageQuad(80, 0, 120, 20, 0.2f, 0, 0.6f, 0.2f), ImageQuad(80, 80, 120, 100, 0.2f, 0.8f, 0.6f, 1),
                 ImageQuad(0, 0, 20, 20, 0, 0, 0.2f, 0.2f), ImageQuad(120, 0, 140, 20, 0.8f, 0, 1, 0.2f),
                 ImageQuad(0, 80, 20, 100, 0, 0.8f, 0.2f, 1), ImageQuad(120, 80, 140, 100, 0.8f, 0.8f, 1, 1)}),
         40},
        {"filled below the minimum draws nothing", plain, {1, 1}, {0, 0}, filled(F::Radial90, 0.0005f, 0, true), {}, 0},
        {"horizontal from the left", plain, {100, 100}, {0, 0}, filled(F::Horizontal, 0.5f, 0, true),
         ImageQuad(0, 0, 50, 100, 0, 0, 0.5f, 1), 4},
        {"horizontal from the right", plain, {100, 100}, {0, 0}, filled(F::Horizontal, 0.5f, 1, true),
         ImageQuad(50, 0, 100, 100, 0.5f, 0, 1, 1), 4},
        {"vertical from the top", plain, {100, 100}, {0, 0}, filled(F::Vertical, 0.25f, 1, true),
         ImageQuad(0, 75, 100, 100, 0, 0.75f, 1, 1), 4},
        {"radial 90 clockwise half", plain, {1, 1}, {0, 0}, filled(F::Radial90, 0.5f, 0, true),
         {{0, 0, 0, 0}, {0, 1, 0, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}}, 4},
        {"radial 90 counter-clockwise quarter", plain, {1, 1}, {0, 0}, filled(F::Radial90, 0.25f, 0, false),
         {{0, 0, 0, 0}, {1, 0.414f, 1, 0.414f}, {1, 0.414f, 1, 0.414f}, {1, 0, 1, 0}}, 4},
        {"radial 90 just short of whole on an odd corner", plain, {1, 1}, {0, 0}, filled(F::Radial90, 0.9995f, 1, true),
         ImageQuad(0, 0, 1, 1), 4, 1e-5f},
        {"radial 90 counter-clockwise half from the top-left", plain, {1, 1}, {0, 0}, filled(F::Radial90, 0.5f, 1, false),
         {{0, 0, 0, 0}, {0, 1, 0, 1}, {1, 0, 1, 0}, {1, 0, 1, 0}}, 4},
        {"radial 90 just short of whole on corner 0 cuts a sliver", plain, {1, 1}, {0, 0},
         filled(F::Radial90, 0.9995f, 0, true), {{0, 0, 0, 0}, {0, 1, 0, 1}, {1, 1, 1, 1}, {1, 0.000785f, 1, 0.000785f}}, 4,
         1e-5f},
        {"radial 180 three quarters", plain, {1, 1}, {0, 0}, filled(F::Radial180, 0.75f, 0, true),
         Joined({ImageQuad(0, 0, 0.5f, 1, 0, 0, 0.5f, 1), {{0.5f, 0, 0.5f, 0}, {0.5f, 1, 0.5f, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}}}),
         8},
        {"radial 360 a tenth stays in the bottom-left quarter", plain, {1, 1}, {0, 0},
         filled(F::Radial360, 0.1f, 0, true), {}, 4},
        {"radial 360 three tenths", plain, {1, 1}, {0, 0}, filled(F::Radial360, 0.3f, 0, true), {}, 8},
        {"radial 360 whole is one plain quad", plain, {1, 1}, {0, 0}, filled(F::Radial360, 1, 0, true), ImageQuad(0, 0, 1, 1),
         4},
        {"a radial origin out of range draws as origin 0", plain, {1, 1}, {0, 0}, filled(F::Radial90, 0.5f, 7, true),
         {{0, 0, 0, 0}, {0, 1, 0, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}}, 4},
        {"a radial 360 origin out of range draws as origin 0", plain, {1, 1}, {0, 0}, filled(F::Radial360, 0.3f, -5, true),
         {}, 8},
        {"a fill method out of range draws the whole quad", plain, {1, 1}, {0, 0}, filled(F(9), 0.5f, 0, true),
         ImageQuad(0, 0, 1, 1), 4},
        {"a type out of range draws nothing", plain, {1, 1}, {0, 0}, [](Image& i) { i.set_type(T(7)); }, {}, 0},
    };
    return cases;
}
} // namespace

class ImageTest : public UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        textures = std::make_unique<TextureDeviceScope>();
        root = NewRectObject("Canvas");
        canvas = root->AddComponent<S::Canvas>();
        Ref<S::GameObject> object = NewRectObject("Image", root);
        image = object->AddComponent<Image>();
        recorder = object->AddComponent<GraphicRecorder>();
    }
    void TearDown() override
    {
        UITest::TearDown();
        textures.reset();
    }
    Ref<S::RectTransform> Rect() { return As<S::RectTransform>(image->transform()); }
    static Ref<S::Sprite> MakeSprite(const ImageSpriteShape& shape)
    {
        Ref<S::Texture2D> texture = S::Texture2D::New(shape.w, shape.h);
        S::Rect rect(0, 0, float(shape.w), float(shape.h));
        Vector2 pivot(0.5f, 0.5f);
        Vector4 border = shape.border;
        return S::Sprite::INTERNAL_CALL_Create(texture, rect, pivot, shape.pixelsPerUnit, 0, S::SpriteMeshType::FullRect,
                                               border);
    }
    const std::vector<S::UIVertex>& Draw()
    {
        recorder->vertexLists.clear();
        image->SetVerticesDirty();
        S::Canvas::ForceUpdateCanvases();
        EXPECT_EQ(recorder->vertexLists.size(), 1u);
        static const std::vector<S::UIVertex> none;
        return recorder->vertexLists.empty() ? none : recorder->vertexLists.back();
    }

    std::unique_ptr<TextureDeviceScope> textures;
    Ref<S::GameObject> root;
    Ref<S::Canvas> canvas;
    Ref<Image> image;
    Ref<GraphicRecorder> recorder;
};

TEST_F(ImageTest, EachTypeAndFillAppendsItsVertexTable)
{
    for (const ImageCase& c : ImageCases())
    {
        SCOPED_TRACE(c.name);
        image->set_sprite(MakeSprite(c.sprite));
        image->set_type(Image::Type::Simple);
        image->set_preserveAspect(false);
        image->set_fillCenter(true);
        Rect()->set_sizeDelta(c.size);
        Rect()->set_pivot(c.pivot);
        c.setup(*image);
        const std::vector<S::UIVertex>& verts = Draw();
        ASSERT_EQ(verts.size(), c.count);
        for (size_t i = 0; i < c.expected.size() && i < verts.size(); ++i)
        {
            EXPECT_NEAR(verts[i].position.x, c.expected[i].x, c.tolerance) << "vertex " << i;
            EXPECT_NEAR(verts[i].position.y, c.expected[i].y, c.tolerance) << "vertex " << i;
            EXPECT_NEAR(verts[i].uv0.x, c.expected[i].u, c.tolerance) << "vertex " << i;
            EXPECT_NEAR(verts[i].uv0.y, c.expected[i].v, c.tolerance) << "vertex " << i;
        }
        for (const S::UIVertex& vertex : verts)
        {
            EXPECT_EQ(vertex.position.z, 0);
            EXPECT_TRUE(std::isfinite(vertex.position.x) && std::isfinite(vertex.position.y));
        }
    }
}

// Geometry appended to a list that already holds vertices and has room
// (written in place) matches what a fresh list gets (added one by one),
// field by field, and leaves what the list held alone.
TEST_F(ImageTest, FillingAReusedListAppendsTheSameVerticesAsAFreshOne)
{
    using VertexList = S::UI::Graphic::VertexList;
    Ref<FillableImage> fillable = NewRectObject("Fillable", root)->AddComponent<FillableImage>();
    fillable->set_sprite(MakeSprite({100, 100, {20, 10, 20, 10}, 100}));
    fillable->set_color(S::Color(0.25f, 0.5f, 0.75f, 0.5f));
    As<S::RectTransform>(fillable->transform())->set_sizeDelta({200, 100});
    const std::vector<std::function<void(Image&)>> setups = {
        [](Image& i) { i.set_type(Image::Type::Sliced); },
        [](Image& i) {
            i.set_type(Image::Type::Sliced);
            i.set_fillCenter(false);
        },
        [](Image& i) { i.set_type(Image::Type::Tiled); },
        [](Image& i) {
            i.set_type(Image::Type::Filled);
            i.set_fillMethod(Image::FillMethod::Radial360);
            i.set_fillAmount(0.7f);
        },
    };
    for (size_t c = 0; c < setups.size(); ++c)
    {
        SCOPED_TRACE(c);
        fillable->set_fillCenter(true);
        setups[c](*fillable);
        Ref<VertexList> fresh = MakeRef<VertexList>();
        fillable->Fill(*fresh);
        ASSERT_GT(fresh->Count(), 0);

        S::UIVertex marker = S::UIVertex::simpleVert;
        marker.position = {7, 8, 9};
        Ref<VertexList> reused = MakeRef<VertexList>();
        for (int i = 0; i < 200; ++i)
            reused->Add(marker);
        reused->Clear();
        for (int i = 0; i < 3; ++i)
            reused->Add(marker);
        const int32_t version = reused->_version;
        fillable->Fill(*reused);

        ASSERT_EQ(reused->Count(), 3 + fresh->Count());
        EXPECT_EQ(reused->_version - version, fresh->Count()) << "one change per vertex, as Add counts";
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ((*reused)[i].position, marker.position);
        for (int i = 0; i < fresh->Count(); ++i)
        {
            const S::UIVertex& a = (*fresh)[i];
            const S::UIVertex& b = (*reused)[3 + i];
            EXPECT_EQ(a.position, b.position) << "vertex " << i;
            EXPECT_EQ(a.normal, b.normal) << "vertex " << i;
            EXPECT_EQ(a.color.r, b.color.r) << "vertex " << i;
            EXPECT_EQ(a.color.g, b.color.g) << "vertex " << i;
            EXPECT_EQ(a.color.b, b.color.b) << "vertex " << i;
            EXPECT_EQ(a.color.a, b.color.a) << "vertex " << i;
            EXPECT_EQ(a.uv0, b.uv0) << "vertex " << i;
            EXPECT_EQ(a.uv1, b.uv1) << "vertex " << i;
            EXPECT_EQ(a.tangent, b.tangent) << "vertex " << i;
        }
        // The template's colour reaches every vertex.
        EXPECT_EQ((*fresh)[0].color.b, 191);
    }
}

TEST_F(ImageTest, RadialQuartersStayInTheirQuarter)
{
    image->set_sprite(MakeSprite({}));
    Rect()->set_sizeDelta({1, 1});
    Rect()->set_pivot({0, 0});
    image->set_type(Image::Type::Filled);
    image->set_fillMethod(Image::FillMethod::Radial360);
    image->set_fillAmount(0.1f);
    const std::vector<S::UIVertex>& tenth = Draw();
    ASSERT_EQ(tenth.size(), 4u);
    for (const S::UIVertex& v : tenth)
    {
        EXPECT_LE(v.position.x, 0.5f + 1e-5f);
        EXPECT_LE(v.position.y, 0.5f + 1e-5f);
    }
    // Three tenths: the whole bottom-left quarter, then a cut top-left one.
    image->set_fillAmount(0.3f);
    const std::vector<S::UIVertex> verts = Draw();
    ASSERT_EQ(verts.size(), 8u);
    const ImageVertex quarter[4] = {{0, 0, 0, 0}, {0, 0.5f, 0, 0.5f}, {0.5f, 0.5f, 0.5f, 0.5f}, {0.5f, 0, 0.5f, 0}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(verts[i].position.x, quarter[i].x, 1e-3f) << i;
        EXPECT_NEAR(verts[i].position.y, quarter[i].y, 1e-3f) << i;
    }
    for (int i = 4; i < 8; ++i)
    {
        EXPECT_LE(verts[i].position.x, 0.5f + 1e-5f) << i;
        EXPECT_GE(verts[i].position.y, 0.5f - 1e-5f) << i;
    }
}

TEST_F(ImageTest, WithoutASpriteTheGraphicsWhiteQuadIsDrawn)
{
    image->set_color({1, 0, 0, 1});
    Rect()->set_sizeDelta({10, 20});
    const std::vector<S::UIVertex>& verts = Draw();
    ASSERT_EQ(verts.size(), 4u);
    EXPECT_EQ(verts[0].position.x, -5);
    EXPECT_EQ(verts[2].position.y, 10);
    EXPECT_EQ(verts[0].color.r, 255);
    EXPECT_EQ(verts[0].color.g, 0);

    // A destroyed sprite is none.
    Ref<S::Sprite> sprite = MakeSprite({});
    image->set_sprite(sprite);
    S::Object::DestroyImmediate(sprite);
    EXPECT_EQ(Draw().size(), 4u);
    EXPECT_EQ(image->preferredWidth(), 0);
}

TEST_F(ImageTest, TheOverrideSpriteIsDrawnWhileSet)
{
    Ref<S::Sprite> base = MakeSprite({100, 100});
    Ref<S::Sprite> other = MakeSprite({50, 20});
    image->set_sprite(base);
    image->set_overrideSprite(other);
    EXPECT_EQ(image->overrideSprite().Get(), other.Get());
    EXPECT_EQ(image->mainTexture().Get(), other->texture().Get());
    EXPECT_EQ(image->preferredWidth(), 50);
    image->set_overrideSprite(nullptr);
    EXPECT_EQ(image->overrideSprite().Get(), base.Get());
}

TEST_F(ImageTest, SettersClampResetAndDirtyOnlyOnAChange)
{
    image->set_fillOrigin(2);
    image->set_fillMethod(Image::FillMethod::Radial360);  // the same method
    EXPECT_EQ(image->fillOrigin(), 2);
    image->set_fillMethod(Image::FillMethod::Radial90);
    EXPECT_EQ(image->fillOrigin(), 0);
    image->set_fillAmount(1.5f);
    EXPECT_EQ(image->fillAmount(), 1);
    image->set_fillAmount(-2);
    EXPECT_EQ(image->fillAmount(), 0);
    image->set_fillOrigin(17);  // unchecked
    EXPECT_EQ(image->fillOrigin(), 17);

    S::Canvas::ForceUpdateCanvases();
    recorder->vertexLists.clear();
    image->set_type(Image::Type::Simple);
    image->set_fillCenter(true);
    image->set_fillAmount(0);
    image->set_eventAlphaThreshold(0.5f);
    S::Canvas::ForceUpdateCanvases();
    EXPECT_TRUE(recorder->vertexLists.empty());
}

TEST_F(ImageTest, LoadingRepairsTheFillOriginAndAmount)
{
    struct
    {
        Image::FillMethod method;
        int origin, repaired;
        float amount, clamped;
    } const cases[] = {
        {Image::FillMethod::Vertical, 3, 0, 2.0f, 1.0f},
        {Image::FillMethod::Horizontal, 1, 1, -1.0f, 0.0f},
        {Image::FillMethod::Radial180, 3, 3, 0.5f, 0.5f},
        {Image::FillMethod::Radial360, 4, 0, 0.5f, 0.5f},
        {Image::FillMethod::Radial90, -1, 0, 0.5f, 0.5f},
    };
    for (const auto& c : cases)
    {
        image->m_FillMethod = c.method;
        image->m_FillOrigin = c.origin;
        image->m_FillAmount = c.amount;
        image->OnAfterDeserialize();
        EXPECT_EQ(image->fillOrigin(), c.repaired) << c.origin;
        EXPECT_EQ(image->fillAmount(), c.clamped) << c.amount;
    }
}

TEST_F(ImageTest, LayoutSizesAndNativeSizeComeFromTheSpriteInCanvasUnits)
{
    EXPECT_EQ(image->preferredWidth(), 0);
    image->SetNativeSize();
    EXPECT_EQ(Rect()->sizeDelta().x, 100);  // no sprite: nothing changes

    image->set_sprite(MakeSprite({64, 32, {10, 4, 12, 6}, 100}));
    EXPECT_EQ(image->preferredWidth(), 64);
    EXPECT_EQ(image->preferredHeight(), 32);
    image->set_type(Image::Type::Sliced);
    EXPECT_EQ(image->preferredWidth(), 22);
    EXPECT_EQ(image->preferredHeight(), 10);
    EXPECT_EQ(image->minWidth(), 0);
    EXPECT_EQ(image->flexibleHeight(), -1);

    // A sprite of 200 pixels per unit on a canvas of 100 halves every size.
    image->set_sprite(MakeSprite({64, 32, {}, 200}));
    EXPECT_EQ(image->pixelsPerUnit(), 2);
    Rect()->set_anchorMin({0.25f, 0.25f});
    image->SetNativeSize();
    EXPECT_EQ(Rect()->sizeDelta().x, 32);
    EXPECT_EQ(Rect()->sizeDelta().y, 16);
    EXPECT_EQ(Rect()->anchorMax().x, 0.25f);
    canvas->set_referencePixelsPerUnit(50);
    EXPECT_EQ(image->pixelsPerUnit(), 4);
}

class ImageHitTest : public ImageTest
{
protected:
    // A sprite of one alpha over the image, and the screen point of the
    // image's centre (an overlay canvas: world units are pixels).
    void UseAlpha(float alpha, bool readable = true)
    {
        Ref<S::Texture2D> texture = S::Texture2D::New(4, 4);
        System::ArrayOf<S::Color> pixels = System::ArrayOf<S::Color>::New(16);
        for (S::Color& pixel : pixels)
            pixel = {1, 1, 1, alpha};
        texture->SetPixels(pixels);
        texture->Apply(false, !readable);
        image->set_sprite(S::Sprite::Create(texture, S::Rect(0, 0, 4, 4), {0.5f, 0.5f}, 100));
        S::Vector3 centre = image->transform()->position();
        point = {centre.x, centre.y};
    }
    Vector2 point;
};

TEST_F(ImageHitTest, TheThresholdComparesTheSpriteAlphaUnderThePoint)
{
    struct
    {
        float alpha, threshold;
        bool hit;
    } const cases[] = {{0.0f, 1.0f, true}, {0.4f, 0.5f, false}, {0.5f, 0.5f, true}, {0.9f, 0.5f, true}};
    for (const auto& c : cases)
    {
        UseAlpha(c.alpha);
        image->set_eventAlphaThreshold(c.threshold);
        EXPECT_EQ(image->IsRaycastLocationValid(point, nullptr), c.hit) << c.alpha << " " << c.threshold;
    }
    // Only an override sprite: it is mapped through.
    Ref<S::Sprite> drawn = image->sprite();
    image->set_sprite(nullptr);
    image->set_overrideSprite(drawn);
    EXPECT_TRUE(image->IsRaycastLocationValid(point, nullptr));
}

TEST_F(ImageHitTest, AnUnreadableTextureLogsAndCountsTheHit)
{
    UseAlpha(0, false);
    image->set_eventAlphaThreshold(0.5f);
    EXPECT_TRUE(image->IsRaycastLocationValid(point, nullptr));
    EXPECT_TRUE(image->IsRaycastLocationValid(point, nullptr));
    EXPECT_EQ(ConsoleCount("Using clickAlphaThreshold lower than 1 on Image whose sprite texture cannot be read. "), 2u);
    EXPECT_EQ(ConsoleCount(" Also make sure to disable sprite packing for this sprite."), 2u);
}
} // namespace UITesting
