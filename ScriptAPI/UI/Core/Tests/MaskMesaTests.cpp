// A masked image drawn through the script components, the native canvas and
// each OpenGL ES device on Mesa with the built-in "UI/Default" shader: the
// mask's own graphic and its child show inside the mask's rect, nothing
// outside it, and a hidden mask graphic still clips.
#include <vector>
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Image/TextureFormat.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "ScriptAPI/Core/RectTransform.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Rendering/Texture2D.h"
#include "ScriptAPI/UI/Core/Image.h"
#include "ScriptAPI/UI/Core/Mask.h"
#include "ScriptAPI/UI/Core/Testing/UIMesaTest.h"

namespace UITesting
{
namespace
{
namespace S = DivivUvozev;
constexpr int kMaskFrame = 16;
} // namespace

class MaskMesa : public UIMesaTest
{
protected:
    MaskMesa() : UIMesaTest(kMaskFrame, kMaskFrame) {}

    // A white sprite, the UI material and an overlay canvas 16 units wide.
    void BuildCanvas()
    {
        material = MaterialFor("UI-Default.shader");
        auto* white = static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
        ASSERT_TRUE(white->InitTexture(4, 4, kTexFormatRGBA32, 0, 1, 0));
        const std::vector<ColorRGBA32> pixels(16, ColorRGBA32(255, 255, 255, 255));
        white->SetPixels32(0, pixels.data(), 16);
        white->Apply(false, false);
        Ref<S::Texture2D> texture = ScriptingWrapperFor<S::Texture2D>(white);
        sprite = S::Sprite::Create(texture, S::Rect(0, 0, 4, 4), {0.5f, 0.5f}, 100);
        owned.push_back(sprite);
        owned.push_back(texture);

        root = NewRectObject("Overlay");
        root->AddComponent<S::Canvas>()->set_renderMode(S::RenderMode::ScreenSpaceOverlay);
        UI::GetCanvasManager()->UpdateCanvasRectTransforms();
    }
    Ref<S::UI::Image> AddImage(const char* name, const Ref<S::GameObject>& parent, S::Vector2 position, S::Vector2 size,
                               S::Color color)
    {
        Ref<S::GameObject> object = NewRectObject(name, parent);
        Ref<S::RectTransform> rect = As<S::RectTransform>(object->transform());
        rect->set_sizeDelta(size);
        rect->set_anchoredPosition(position);
        Ref<S::UI::Image> image = object->AddComponent<S::UI::Image>();
        image->set_sprite(sprite);
        image->set_material(material);
        image->set_color(color);
        return image;
    }
    struct Expected
    {
        int x, y;
        uint8_t r, g, b;
        const char* what;
    };
    static void ExpectPixels(const std::vector<uint8_t>& read, std::initializer_list<Expected> expected)
    {
        for (const Expected& e : expected)
        {
            const uint8_t* p = &read[size_t(e.y * kMaskFrame + e.x) * 4];
            EXPECT_NEAR(p[0], e.r, 1) << e.what;
            EXPECT_NEAR(p[1], e.g, 1) << e.what;
            EXPECT_NEAR(p[2], e.b, 1) << e.what;
        }
    }

    Ref<S::Material> material;
    Ref<S::Sprite> sprite;
};

// The mask covers pixels 4 to 11 both ways; its child the right half of the
// frame, all rows.
TEST_P(MaskMesa, AMaskedImageShowsOnlyInsideTheMask)
{
    BuildCanvas();
    Ref<S::UI::Image> maskImage = AddImage("Mask", root, {0, 0}, {8, 8}, {1, 0, 0, 1});
    Ref<S::UI::Mask> mask = maskImage->gameObject()->AddComponent<S::UI::Mask>();
    AddImage("Child", maskImage->gameObject(), {4, 0}, {8, 16}, {0, 1, 0, 1});

    ExpectPixels(DrawFrame(), {{6, 8, 255, 0, 0, "the mask's own graphic"},
                               {10, 8, 0, 255, 0, "the child inside the mask"},
                               {14, 8, 0, 0, 0, "the child outside the mask"},
                               {10, 14, 0, 0, 0, "the child above the mask"},
                               {2, 2, 0, 0, 0, "nothing"}});

    mask->set_showMaskGraphic(false);
    ExpectPixels(DrawFrame(), {{6, 8, 0, 0, 0, "the hidden mask graphic"},
                               {10, 8, 0, 255, 0, "the child still inside the mask"},
                               {14, 8, 0, 0, 0, "the child still clipped"}});
}

// One process per OpenGL ES version runs its own instantiation.
INSTANTIATE_TEST_SUITE_P(GLES2, MaskMesa, ::testing::Values(kRenderingAPIGLES2));
INSTANTIATE_TEST_SUITE_P(GLES3, MaskMesa, ::testing::Values(kRenderingAPIGLES3));
} // namespace UITesting
