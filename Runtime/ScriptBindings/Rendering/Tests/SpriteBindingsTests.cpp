// Sprites made by scripts, their rectangles and the UV queries.
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/Testing/GraphicsServicesScope.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"
#include "Runtime/ScriptBindings/Rendering/Tests/RenderingTestSupport.h"
#include "ScriptAPI/Rendering/Sprite.h"

namespace RenderingTests
{
namespace
{
namespace S = DivivUvozev;

// Runs each test on a recording device, so textures and sprites can be made without graphics
// hardware.
class SpriteBindings : public RenderingTest
{
protected:
    // Declared before services, which takes it by reference: members are built in this order and
    // destroyed in reverse, so the device outlives the scope that installs it.
    RecordingGfxDevice device;
    // The device is the main device for the test; what was there comes back after it.
    GraphicsServicesScope services{device};
};
} // namespace

TEST_F(SpriteBindings, CreateRefusesRectanglesOutsideTheTexture)
{
    Ref<S::Texture2D> texture = S::Texture2D::New(64, 64);
    // A null texture is answered with a null sprite, not with an exception.
    EXPECT_EQ(S::Sprite::Create(nullptr, S::Rect(0, 0, 4, 4), {0.5f, 0.5f}, 100).Get(), nullptr);
    // One pixel too wide: 32 + 33 = 65 passes the right edge of the 64 pixel texture, while 32 +
    // 32 = 64 in height still fits.
    EXPECT_EQ(Raised([&] { S::Sprite::Create(texture, S::Rect(32, 32, 33, 32), {0.5f, 0.5f}, 100); }),
              "System.ArgumentException: Could not create sprite (32.000000, 32.000000, 33.000000, 32.000000) from a "
              "64x64 texture.");
    // A negative origin is refused as well; the first 40 characters are enough to recognise the
    // message.
    EXPECT_EQ(Raised([&] { S::Sprite::Create(texture, S::Rect(-1, 0, 16, 16), {0.5f, 0.5f}, 100); }).substr(0, 40),
              "System.ArgumentException: Could not crea");

    // Ends exactly on the edge, 32 + 32 = 64, which is accepted.
    Ref<S::Sprite> sprite = S::Sprite::Create(texture, S::Rect(32, 32, 32, 32), {0.5f, 0.5f}, 100);
    ASSERT_NE(sprite.Get(), nullptr);
    EXPECT_EQ(sprite->rect().m_XMin, 32.0f);
    EXPECT_EQ(sprite->pixelsPerUnit(), 100.0f);
    EXPECT_EQ(sprite->texture().Get(), texture.Get());
}

TEST_F(SpriteBindings, UVQueriesFollowTheTextureRectangle)
{
    Ref<S::Texture2D> texture = S::Texture2D::New(256, 128);
    Ref<S::Sprite> whole = S::Sprite::Create(texture, S::Rect(0, 0, 256, 128), {0.5f, 0.5f}, 100);
    const S::Vector4 outer = S::Sprites::DataUtility::GetOuterUV(whole);
    EXPECT_EQ(outer, S::Vector4(0, 0, 1, 1));
    Ref<S::Sprite> part = S::Sprite::Create(texture, S::Rect(64, 32, 64, 32), {0.5f, 0.5f}, 100);
    const S::Rect textureRect = part->textureRect();
    EXPECT_EQ(textureRect.m_XMin, 64.0f);
    // Left, bottom, right and top as fractions of the texture: 64/256, 32/128, (64 + 64)/256 and
    // (32 + 32)/128.
    EXPECT_EQ(S::Sprites::DataUtility::GetOuterUV(part), S::Vector4(0.25f, 0.25f, 0.5f, 0.5f));
    EXPECT_EQ(S::Sprites::DataUtility::GetPadding(part), S::Vector4(0, 0, 0, 0));

    S::Vector2 pivot{0.5f, 0.5f};
    S::Vector4 border{4, 6, 8, 10};
    S::Rect rect(0, 0, 64, 64);
    Ref<S::Sprite> framed = S::Sprite::INTERNAL_CALL_Create(texture, rect, pivot, 100, 0, S::SpriteMeshType::FullRect, border);
    const S::Vector2 minSize = S::Sprites::DataUtility::GetMinSize(framed);
    // The minimum size is the room the border takes: 4 + 8 = 12 across and 6 + 10 = 16 down.
    EXPECT_EQ(minSize.x, 12.0f);
    EXPECT_EQ(minSize.y, 16.0f);
    EXPECT_EQ(framed->border().w, 10.0f);
}
} // namespace RenderingTests
