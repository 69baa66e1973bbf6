/*
 * Holds the data of a lens flare and works out which part of its texture each image occupies.
 * Loading marks the cached half-texel size as stale, the next GetHalfTexelSize refills it, and the
 * drawing code passes it to GetFlareLayoutCell to get a cell. One Transfer template serves
 * reading, writing, reference remapping and type description, which keeps their field order the
 * same.
 */
#include "Runtime/Effects/Flare.h"

#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Graphics/Texture.h"

namespace
{
constexpr TransferMetaFlags kFlareMeta = 2048;

// Pulling each edge in by half a texel keeps bilinear filtering from picking up the neighbouring
// image.
FlareCell InsetCell(float u0, float u1, float t0, float t1, float hx, float hy)
{
    return FlareCell{u0 + hx, u1 - hx, t0 + hy, t1 - hy};
}
} // namespace

template<class TransferFunction> void FlareElement::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_ImageIndex, "m_ImageIndex", kFlareMeta);
    transfer.Transfer(m_Position, "m_Position", kFlareMeta);
    transfer.Transfer(m_Size, "m_Size", kFlareMeta);
    transfer.Transfer(m_Color, "m_Color", kFlareMeta);
    transfer.Transfer(m_UseLightColor, "m_UseLightColor");
    transfer.Transfer(m_Rotate, "m_Rotate");
    transfer.Transfer(m_Zoom, "m_Zoom");
    transfer.Transfer(m_Fade, "m_Fade");
}

// Layout 0 has one wide image above a 2 x 2 grid: index 4 gives c = 1, r = 1, so u runs 0.5 to 1
// and t 0.75 to 1 before the inset.
FlareCell GetFlareLayoutCell(int layout, int index, float hx, float hy)
{
    if (layout == 0)
    {
        if (index == 0)
            return InsetCell(0.0f, 1.0f, 0.0f, 0.5f, hx, hy);
        const int c = (index - 1) % 2, r = (index - 1) / 2;
        return InsetCell(float(c) / 2.0f, float(c + 1) / 2.0f, 0.5f + float(r) / 4.0f, 0.5f + float(r + 1) / 4.0f, hx, hy);
    }
    if (layout == 1)
    {
        // The three large cells keep their left and top edges.
        if (index == 0)
            return FlareCell{0.0f, 1.0f - hx, 0.0f, 0.5f - hy};
        if (index == 1)
            return FlareCell{0.0f, 0.5f - hx, 0.5f, 0.75f - hy};
        if (index == 2)
            return FlareCell{0.0f, 0.5f - hx, 0.75f, 1.0f - hy};
        // Small images fill the lower right quarter, two per row: index 6 gives c = 1, r = 1, so u
        // 0.75 to 1 and t 0.625 to 0.75.
        const int c = (index - 3) % 2, r = (index - 3) / 2;
        return InsetCell(0.5f + float(c) / 4.0f, 0.5f + float(c + 1) / 4.0f, 0.5f + float(r) / 8.0f,
                         0.5f + float(r + 1) / 8.0f, hx, hy);
    }
    // Other layouts are n x n grids, so layout 5 is 4 x 4 and its index 6 lies in column 2, row 1.
    // The floor of 1 keeps a negative layout from giving a zero or negative divisor.
    const int n = layout - 1 >= 1 ? layout - 1 : 1;
    const int c = index % n, r = index / n;
    return InsetCell(float(c) / float(n), float(c + 1) / float(n), float(r) / float(n), float(r + 1) / float(n), hx, hy);
}

void Flare::RegisterClass() { RegisterObjectClass<Flare>("Flare", false); }

void Flare::Reset()
{
    Super::Reset();
    m_Elements.assign(1, FlareElement{});
    m_TextureLayout = 0;
    m_UseFog = true;
}

void Flare::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // -1 marks the cache as stale, since the load may have brought another texture.
    m_HalfTexelX = m_HalfTexelY = -1.0f;
}

void Flare::GetHalfTexelSize(float& hx, float& hy)
{
    // Testing x is enough because both values are set together. A missing texture caches 0, which
    // is kept until the next load.
    if (m_HalfTexelX == -1.0f)
    {
        const Texture* texture = m_FlareTexture;
        m_HalfTexelX = texture != nullptr ? 0.5f * texture->GetTexelSizeX() : 0.0f;
        m_HalfTexelY = texture != nullptr ? 0.5f * texture->GetTexelSizeY() : 0.0f;
    }
    hx = m_HalfTexelX;
    hy = m_HalfTexelY;
}

template<class TransferFunction> void Flare::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_FlareTexture, "m_FlareTexture", kFlareMeta);
    transfer.Transfer(m_TextureLayout, "m_TextureLayout", kFlareMeta);
    transfer.Transfer(m_Elements, "m_Elements", kFlareMeta);
    transfer.Transfer(m_UseFog, "m_UseFog");
}

void Flare::VirtualTransfer(BinaryWriteTransfer& transfer) { Transfer(transfer); }
void Flare::VirtualTransfer(BinaryReadTransfer& transfer) { Transfer(transfer); }
void Flare::VirtualTransfer(PPtrRemapTransfer& transfer) { Transfer(transfer); }
void Flare::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }
