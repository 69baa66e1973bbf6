/*
 * Draws a text element for one camera and works out the window rectangle it covers. Both paths run
 * the same chain: GetFontAndMaterial settles what to draw with, GetGenerator fetches the laid-out
 * mesh, and GetAnchorOffset with GetPixelScale places it. Drawing and measuring therefore have to
 * change together, or the reported rectangle drifts from the picture. The fallback font is state
 * shared by all texts in this file and lasts until ForgetGUITextDefaultFont clears it.
 */
#include "Runtime/Effects/GUIText.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Base/UnicodeConversion.h"
#include "Runtime/Camera/CameraUtilities.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Lifecycle/BehaviourTransfer.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Fonts/BuiltinFont.h"
#include "Runtime/Fonts/Font.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Settings/BuiltinResourceManager.h"
#include "Runtime/TextRendering/TextMeshGenerator.h"

#include <cmath>

namespace
{
constexpr int kTextAlignCenter = 1;
constexpr int kTextAlignRight = 2;

// The built-in font once a load found it. Held by instance ID so that a
// destroyed font is loaded again rather than used.
PPtr<Font> gGUITextDefaultFont;
// Instance ID of the font whose default material was last found present, or 0 for none, so that
// the material test runs once per font and not on each call.
int gGUITextCheckedMaterialFont = 0;

// Rounds halves upwards, for negative values too: 2.5 gives 3 and -2.5 gives -2. Without pixel
// correction the value passes through unchanged.
float GUITextRound(bool pixelCorrect, float value) { return pixelCorrect ? std::floor(value + 0.5f) : value; }

Ruvov::Material* FontDefaultMaterial(const Font& font)
{
    return PPtr<Ruvov::Material>(font.m_DefaultMaterial.GetInstanceID());
}

// Answers null unless both the built-in font and its default material are there, so a caller that
// gets a font may take its material as well.
Font* GUITextDefaultFont()
{
    Font* font = gGUITextDefaultFont;
    if (font == nullptr)
    {
        BuiltinResourceManager* manager = GetBuiltinResourceManagerIfExists();
        font = manager != nullptr ? dynamic_cast<Font*>(manager->GetResource(Font::kClassID, kBuiltinFontName)) : nullptr;
        if (font == nullptr)
        {
            LogMessage("Couldn't load default font!", 0, __FILE__, __LINE__, kLogModeLog, 0, 0);
            return nullptr;
        }
        // Stored before the material test: if that test fails, the next call repeats the test and
        // its log line but does not load the font again.
        gGUITextDefaultFont = font;
    }
    if (gGUITextCheckedMaterialFont != font->GetInstanceID())
    {
        if (FontDefaultMaterial(*font) == nullptr)
        {
            LogMessage("Couldn't load default font material!", 0, __FILE__, __LINE__, kLogModeLog, 0, 0);
            return nullptr;
        }
        gGUITextCheckedMaterialFont = font->GetInstanceID();
    }
    return font;
}

Transform* GUITextTransform(const GUIElement& element)
{
    Ruvov::GameObject* gameObject = element.GetGameObjectPtr();
    return gameObject != nullptr ? gameObject->GetTransform() : nullptr;
}
} // namespace

void ForgetGUITextDefaultFont()
{
    // Both values go together, since a remembered ID could otherwise match a different font and
    // skip its material test.
    gGUITextDefaultFont = PPtr<Font>();
    gGUITextCheckedMaterialFont = 0;
}

void GUIText::RegisterClass() { RegisterObjectClass<GUIText>("GUIText", false); }

void GUIText::Reset()
{
    Super::Reset();
    m_PixelCorrect = true;
    m_Anchor = 0;
    m_Alignment = 0;
    m_LineSpacing = 1.0f;
    m_TabSize = 4.0f;
    m_PixelOffset = Vector2f{0.0f, 0.0f};
}

// One field list serves writing, reading, reference remapping and the type tree, so an added,
// moved or renamed field changes all of them at once.
template<class TransferFunction> void GUIText::Transfer(TransferFunction& transfer)
{
    constexpr TransferMetaFlags kMeta = 0x800;
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Text, "m_Text", kMeta);
    transfer.Transfer(m_Anchor, "m_Anchor", kMeta);
    transfer.Transfer(m_Alignment, "m_Alignment", kMeta);
    transfer.Transfer(m_PixelOffset, "m_PixelOffset");
    transfer.Transfer(m_LineSpacing, "m_LineSpacing");
    transfer.Transfer(m_TabSize, "m_TabSize");
    transfer.Transfer(m_Font, "m_Font");
    transfer.Transfer(m_Material, "m_Material");
    transfer.Transfer(m_FontSize, "m_FontSize");
    transfer.Transfer(m_FontStyle, "m_FontStyle");
    transfer.Transfer(m_Color, "m_Color");
    transfer.Transfer(m_PixelCorrect, "m_PixelCorrect");
    transfer.Transfer(m_RichText, "m_RichText");
}

void GUIText::VirtualTransfer(BinaryWriteTransfer& transfer) { Transfer(transfer); }
void GUIText::VirtualTransfer(BinaryReadTransfer& transfer) { Transfer(transfer); }
void GUIText::VirtualTransfer(PPtrRemapTransfer& transfer) { Transfer(transfer); }
void GUIText::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

// Font and material are filled in separately. A text with a font but no material takes that font's
// material first, and the built-in one if the font has none. A text with a material but no font
// keeps its material and gets the built-in font. When a gap remains and the built-in font fails to
// load, both come back null, even if one of them was set.
GUIText::FontAndMaterial GUIText::GetFontAndMaterial()
{
    FontAndMaterial result{m_Font, m_Material};
    if (result.font != nullptr && result.material == nullptr)
        result.material = FontDefaultMaterial(*result.font);
    if (result.font != nullptr && result.material != nullptr)
        return result;
    Font* fallback = GUITextDefaultFont();
    if (fallback == nullptr)
        return {};
    if (result.font == nullptr)
        result.font = fallback;
    if (result.material == nullptr)
        result.material = FontDefaultMaterial(*fallback);
    return result;
}

TextMeshGenerator* GUIText::GetGenerator(Font& font)
{
    if (m_Text.empty())
        return nullptr;
    // The string is stored as UTF-8, but the generator is asked for by UTF-16 text plus every
    // layout setting. The generator belongs to the shared cache, so the callers here use it at
    // once and neither keep nor free it.
    std::u16string text;
    ConvertUTF8toUTF16Array(m_Text, text);
    return &TextMeshGenerator::Get(text, &font, m_Anchor, m_Alignment, 0.0f, m_TabSize, m_LineSpacing, m_RichText,
                                   m_PixelCorrect, m_Color, m_FontSize, m_FontStyle);
}

Vector2f GUIText::GetAnchorOffset(const TextMeshGenerator& generator) const
{
    // Width goes in negated and height doubled: a text 100 wide and 20 high passes {0, 0, -100,
    // 40}.
    const Rectf& bounds = generator.GetBounds();
    return generator.GetTextOffset(Rectf{0.0f, 0.0f, -bounds.width, 2.0f * bounds.height});
}

// Converts text mesh units to viewport units. With a Transform scale of 1 and an m_PixelScale of
// 0.1 the result is (0.005, -0.005). The negative y turns the mesh's downward rows into the upward
// viewport axis, and callers rely on that sign.
Vector2f GUIText::GetPixelScale(const Font& font) const
{
    Transform* transform = GUITextTransform(*this);
    const Vector3f s = transform != nullptr ? transform->GetWorldScaleLossy() : Vector3f(1, 1, 1);
    const float k = font.m_PixelScale;
    return Vector2f{s.x * (k * 0.05f), s.y * (k * -0.05f)};
}

void GUIText::RenderGUIElement(const Rectf& cameraRect)
{
    if (m_Text.empty())
        return;
    const FontAndMaterial fm = GetFontAndMaterial();
    GfxDevice* device = GetGfxDevice();
    if (fm.font == nullptr || fm.material == nullptr || device == nullptr)
        return;
    TextMeshGenerator* generator = GetGenerator(*fm.font);
    // An empty mesh ends the call here, before any device matrix has been touched.
    if (generator == nullptr || generator->GetMesh() == nullptr || generator->GetMesh()->GetTotalIndexCount() == 0)
        return;

    // Has to come before the branches below, which replace the projection, and before the view
    // matrix is set.
    DeviceMVPMatricesState savedMatrices(*device);
    const float w = generator->GetBounds().width;
    Vector2f offset = GetAnchorOffset(*generator);
    // Moves the origin by half the width for centred text and by the full width for right-aligned
    // text. Only the half can introduce a fraction of its own: a width of 101 gives 50.5, rounded
    // to 51 when pixel correct.
    if (m_Alignment == kTextAlignCenter)
        offset.x += GUITextRound(m_PixelCorrect, w * 0.5f);
    else if (m_Alignment == kTextAlignRight)
        offset.x += w;

    Transform* transform = GUITextTransform(*this);
    const Vector3f p = transform != nullptr ? transform->GetPosition() : Vector3f(0, 0, 0);
    Matrix4x4f view;
    if (m_PixelCorrect)
    {
        LoadPixelMatrix(Rectf{0.0f, 0.0f, cameraRect.width, cameraRect.height}, *device, true);
        // The viewport position becomes pixels, then takes the pixel offset, and the sum is
        // rounded once. A position of 0.5 in an 800 wide camera with an offset of 10.3 gives
        // floor(410.8) = 410.
        const float x = std::floor(p.x * cameraRect.width + m_PixelOffset.x + 0.5f);
        const float y = std::floor(p.y * cameraRect.height + m_PixelOffset.y + 0.5f);
        view.SetTranslate(Vector3f(x, y, 0.0f));
        view.Scale(Vector3f(1.0f, -1.0f, 1.0f));
        // The offset follows the y flip, so its y is negated here to come out as y + offset.y, the
        // same origin that GetScreenRect uses.
        view.Translate(Vector3f(offset.x, -offset.y, 0.0f));
    }
    else
    {
        Matrix4x4f projection;
        // Here the view spans 0 to 1 on both axes, so the position is used as it is and nothing is
        // rounded. The pixel offset applies to the pixel-correct branch alone.
        projection.SetOrtho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 100.0f);
        device->SetProjectionMatrix(projection);
        const Vector2f scale = GetPixelScale(*fm.font);
        view.SetTranslate(Vector3f(p.x + offset.x * scale.x, p.y - offset.y * scale.y, 0.0f));
        view.Scale(Vector3f(scale.x, scale.y, 1.0f));
    }
    device->SetViewMatrix(view);
    const int passCount = fm.material->GetPassCount();
    // A pass that yields no channels is skipped and the remaining ones are still drawn.
    for (int pass = 0; pass < passCount; ++pass)
        if (const ChannelAssigns* channels = fm.material->SetPass(pass, 0))
            generator->RenderRaw(*channels);
}

Rectf GUIText::GetScreenRect(const Rectf&)
{
    if (m_Text.empty())
        return Rectf{0.0f, 0.0f, 0.0f, 0.0f};
    const FontAndMaterial fm = GetFontAndMaterial();
    if (fm.font == nullptr)
        return Rectf{0.0f, 0.0f, 0.0f, 0.0f};
    TextMeshGenerator* generator = GetGenerator(*fm.font);
    // No null test is needed, because GetGenerator answers null just for an empty text and that
    // case has already returned.
    const float w = generator->GetBounds().width, h = generator->GetBounds().height;
    const Vector2f offset = GetAnchorOffset(*generator);
    Transform* transform = GUITextTransform(*this);
    const Vector3f p = transform != nullptr ? transform->GetPosition() : Vector3f(0, 0, 0);
    const Rectf& window = GetRenderManager().GetWindowRect();
    Rectf rect;
    if (m_PixelCorrect)
    {
        const float x = std::floor(window.width * p.x + m_PixelOffset.x + 0.5f);
        const float y = std::floor(window.height * p.y + m_PixelOffset.y + 0.5f);
        // The text hangs down from its origin, hence the negative height. In an 800 by 600 window,
        // a position of (0.5, 0.5) with no offsets and a 100 by 20 text gives {400, 300, 100,
        // -20}.
        rect = Rectf{x + offset.x, y + offset.y, w, -h};
    }
    else
    {
        const Vector2f s = GetPixelScale(*fm.font);
        rect = Rectf{(p.x + offset.x * s.x) * window.width, (p.y - offset.y * s.y) * window.height,
                     w * s.x * window.width, h * s.y * window.height};
    }
    // Turns a downward rectangle into one with a positive height over the same area: {400, 300,
    // 100, -20} becomes {400, 280, 100, 20}. In the scaled branch a negative Transform y scale can
    // make the height positive already, and it is then left alone.
    if (rect.height < 0.0f)
    {
        rect.y += rect.height;
        rect.height = -rect.height;
    }
    return rect;
}
