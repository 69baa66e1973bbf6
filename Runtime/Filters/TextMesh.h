#pragma once
// 3D text: the string laid out by the shared text mesh generator, copied
// scaled and offset into a mesh of its own, which the mesh renderer on the
// same game object draws. Regenerates on wake-up, when the text or the
// colour changes, and when its font's glyph texture was rebuilt.
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Core/Scene/Component.h"

#include <cstdint>
#include <string>

class Font;
class Mesh;

class TextMesh : public Ruvov::Component
{
public:
    using Super = Ruvov::Component;
    static constexpr int kClassID = 102;

    TextMesh(MemoryLabel label, ObjectCreationMode mode) : Ruvov::Component(label, mode) {}
    ~TextMesh() override;
    static const char* GetTypeString() { return "TextMesh"; }
    static void RegisterClass();
    static void InitializeClass();
    int GetClassIDVirtual() const override { return kClassID; }

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    const std::string& GetText() const { return m_Text; }
    void SetText(const std::string& text);
    ColorRGBA32 GetColor() const { return m_Color; }
    void SetColor(ColorRGBA32 color);

    // The generated mesh, made on first use.
    Mesh* GetMesh();
    // m_Font, or the built-in "Arial.ttf" when it does not resolve.
    Font* GetFont() const;
    // Hands the generated mesh to the mesh renderer when the object is active.
    void SetupMeshRenderer();
    void ApplyToMesh();
    // Lays out anew every generated text mesh drawn with `font`, after a
    // rebuild of the font's glyph texture: it moves (or drops) the glyphs
    // their copied texture coordinates point at.
    static void RebuildAllTextMeshes(Font& font);

    // Stored fields.
    std::string m_Text;
    float m_OffsetZ = 0.0f;
    float m_CharacterSize = 1.0f;
    float m_LineSpacing = 1.0f;
    std::int16_t m_Anchor = 0;
    std::int16_t m_Alignment = 0;
    float m_TabSize = 4.0f;
    int m_FontSize = 0;
    int m_FontStyle = 0;
    bool m_RichText = true;
    PPtr<Font> m_Font;
    ColorRGBA32 m_Color{255, 255, 255, 255};

private:
    void GiveMeshToRenderer();

    Mesh* m_Mesh = nullptr;
};
