#pragma once
// The screen-space text element: its string laid out by the shared text mesh
// cache and drawn with a material, at whole pixels or scaled in viewport
// units. The position is the Transform's, read in viewport units, plus a
// pixel offset. Without a font or material the built-in "Arial.ttf" and its
// material stand in.
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Effects/GUIElement.h"

#include <cstdint>
#include <string>

class Font;
class TextMeshGenerator;
namespace Ruvov
{
class Material;
}

class GUIText : public GUIElement
{
public:
    using Super = GUIElement;
    static constexpr int kClassID = 132;

    GUIText(MemoryLabel label, ObjectCreationMode mode) : GUIElement(label, mode) {}
    static const char* GetTypeString() { return "GUIText"; }
    static void RegisterClass();
    int GetClassIDVirtual() const override { return kClassID; }
    void Reset() override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    void RenderGUIElement(const Rectf& cameraRect) override;
    // Scaled by the render manager's window, not by the camera rectangle.
    Rectf GetScreenRect(const Rectf& cameraRect) override;

    struct FontAndMaterial
    {
        Font* font = nullptr;
        Ruvov::Material* material = nullptr;
    };
    FontAndMaterial GetFontAndMaterial();

    std::string m_Text;
    std::int16_t m_Anchor = 0;
    std::int16_t m_Alignment = 0;
    Vector2f m_PixelOffset{0.0f, 0.0f};
    float m_LineSpacing = 1.0f;
    float m_TabSize = 4.0f;
    PPtr<Font> m_Font;
    PPtr<Ruvov::Material> m_Material;
    std::int32_t m_FontSize = 0;
    std::int32_t m_FontStyle = 0;
    ColorRGBA32 m_Color{255, 255, 255, 255};
    bool m_PixelCorrect = true;
    bool m_RichText = true;

private:
    // The cached layout of m_Text in font, or null for an empty text.
    TextMeshGenerator* GetGenerator(Font& font);
    // The anchor's offset of the text origin (before any alignment shift).
    Vector2f GetAnchorOffset(const TextMeshGenerator& generator) const;
    Vector2f GetPixelScale(const Font& font) const;
};

// Forgets the built-in font GUI texts fall back on, found for the engine run;
// the render layers' stop (a later run's objects may take its IDs).
void ForgetGUITextDefaultFont();
