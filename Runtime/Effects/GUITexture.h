#pragma once
// The screen-space picture element: one texture drawn as a nine-slice quad
// whose rectangle follows the Transform in viewport units, widened by a pixel
// inset; the four pixel borders keep the texture's edges unstretched.
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Effects/GUIElement.h"

#include <cstdint>

class Texture;
struct GUITextureVertex;

class GUITexture : public GUIElement
{
public:
    using Super = GUIElement;
    static constexpr int kClassID = 131;

    GUITexture(MemoryLabel label, ObjectCreationMode mode) : GUIElement(label, mode) {}
    static const char* GetTypeString() { return "GUITexture"; }
    static void RegisterClass();
    // Forgets the shared material (which is not destroyed here).
    static void CleanupClass();
    int GetClassIDVirtual() const override { return kClassID; }
    void Reset() override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    void RenderGUIElement(const Rectf& cameraRect) override;
    Rectf GetScreenRect(const Rectf& cameraRect) override;
    bool ScreenRectFollowsTransform() const override { return true; }
    // The nine-slice mesh of this element over the screen rectangle, or its
    // middle cell alone when every border is 0; answers the vertex count
    // (kNineSliceVertexCount or kMiddleCellVertexCount).
    int BuildMesh(const Rectf& screenRect, GUITextureVertex* vertices) const;
    bool HasBorders() const { return (m_LeftBorder | m_RightBorder | m_TopBorder | m_BottomBorder) != 0; }

    const Rectf& GetPixelInset() const { return m_PixelInset; }
    void SetPixelInset(const Rectf& inset);

    PPtr<Texture> m_Texture;
    ColorRGBAf m_Color{0.5f, 0.5f, 0.5f, 0.5f};
    std::int32_t m_LeftBorder = 0;
    std::int32_t m_RightBorder = 0;
    std::int32_t m_TopBorder = 0;
    std::int32_t m_BottomBorder = 0;

private:
    // Behind a setter: a change moves the screen-rectangle epoch.
    Rectf m_PixelInset{0.0f, 0.0f, 0.0f, 0.0f};
};
