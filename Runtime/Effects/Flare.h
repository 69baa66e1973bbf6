#pragma once
// The look of one lens flare: a texture holding several images in a fixed
// layout, and the elements drawn on the line from the flare's screen
// position through the view centre. It keeps no visibility state; the flare
// manager reads it when it draws.
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Objects/NamedObject.h"
#include "Runtime/Core/Objects/PPtr.h"

#include <cstdint>
#include <vector>

class Texture;

struct FlareElement
{
    std::uint32_t m_ImageIndex = 0;
    float m_Position = 0.0f; // 0 at the flare, 1 at the view centre
    float m_Size = 0.5f;     // the drawn half-extent is m_Size x 0.01 x depth
    ColorRGBAf m_Color{1.0f, 1.0f, 1.0f, 0.0f};
    bool m_UseLightColor = true;
    bool m_Rotate = false;
    bool m_Zoom = true;
    bool m_Fade = true;

    static const char* GetTypeString() { return "FlareElement"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer);
};

// A cell of the flare texture: u across, t downwards from the top edge
// (vertex v = 1 - t).
struct FlareCell
{
    float u0, u1, t0, t1;
};
// The cell of image `index` in `layout`, inset by the half texel (hx, hy)
// where the layout says; indices past the last cell continue the formula.
FlareCell GetFlareLayoutCell(int layout, int index, float hx, float hy);

class Flare : public NamedObject
{
public:
    using Super = NamedObject;
    static constexpr int kClassID = 121;

    Flare(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    static const char* GetTypeString() { return "Flare"; }
    static void RegisterClass();
    int GetClassIDVirtual() const override { return kClassID; }
    void Reset() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    // Half the texture's texel size, computed on first use after a load; (0, 0) without texture.
    void GetHalfTexelSize(float& hx, float& hy);
    float GetCachedHalfTexelX() const { return m_HalfTexelX; }

    std::vector<FlareElement> m_Elements;
    PPtr<Texture> m_FlareTexture;
    std::int32_t m_TextureLayout = 0;
    bool m_UseFog = true;

private:
    float m_HalfTexelX = 0.0f;
    float m_HalfTexelY = 0.0f;
};
