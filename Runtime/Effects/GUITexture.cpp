/*
 * Draws one texture into a rectangle derived from the Transform and a pixel inset. Rendering runs
 * from GetScreenRect through BuildMesh, which picks the nine-slice or the single-cell form, to
 * index writing and the shared draw routine. The material is shared by all GUITextures, so each
 * draw puts its own texture into it first. Changes to the inset also advance the placement epoch,
 * which tells holders of screen rectangles that theirs are out of date.
 */
#include "Runtime/Effects/GUITexture.h"

#include "Runtime/Camera/CameraUtilities.h"
#include "Runtime/Core/Lifecycle/BehaviourTransfer.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Core/Scene/TransformPlacementEpoch.h"
#include "Runtime/Effects/DrawGUITexture.h"
#include "Runtime/Effects/GUITextureMesh.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Materials/Material.h"

void GUITexture::RegisterClass() { RegisterObjectClass<GUITexture>("GUITexture", false); }

void GUITexture::CleanupClass() { ForgetGUITextureMaterial(); }

void GUITexture::Reset()
{
    Super::Reset();
    m_Color = ColorRGBAf{0.5f, 0.5f, 0.5f, 0.5f};
    // Goes through the setter so that a reset advances the epoch too.
    SetPixelInset(Rectf{0.0f, 0.0f, 0.0f, 0.0f});
    m_LeftBorder = m_RightBorder = m_TopBorder = m_BottomBorder = 0;
}

template<class TransferFunction> void GUITexture::Transfer(TransferFunction& transfer)
{
    constexpr TransferMetaFlags kMeta = 0x800;
    Super::Transfer(transfer);
    transfer.Transfer(m_Texture, "m_Texture", kMeta);
    transfer.Transfer(m_Color, "m_Color", kMeta);
    transfer.Transfer(m_PixelInset, "m_PixelInset");
    transfer.Transfer(m_LeftBorder, "m_LeftBorder");
    transfer.Transfer(m_RightBorder, "m_RightBorder");
    transfer.Transfer(m_TopBorder, "m_TopBorder");
    transfer.Transfer(m_BottomBorder, "m_BottomBorder");
}

void GUITexture::VirtualTransfer(BinaryWriteTransfer& transfer) { Transfer(transfer); }
void GUITexture::VirtualTransfer(BinaryReadTransfer& transfer)
{
    Transfer(transfer);
    // Transfer writes m_PixelInset directly and so bypasses SetPixelInset; the epoch has to be
    // advanced by hand after a read.
    AdvanceTransformPlacementEpoch();
}
void GUITexture::VirtualTransfer(PPtrRemapTransfer& transfer) { Transfer(transfer); }
void GUITexture::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

void GUITexture::SetPixelInset(const Rectf& inset)
{
    m_PixelInset = inset;
    AdvanceTransformPlacementEpoch();
}

// The Transform's position is the centre and its scale the size, both as fractions of the camera
// rectangle; the inset then shifts each edge in pixels. With position 0.5, scale 0.25, width 800
// and an inset of x 10 and width 20, the edges are 300 + 10 = 310 and 500 + 30 = 530. A scale of 0
// leaves a size set by the inset alone. The camera rectangle's own x and y are not added.
Rectf GUITexture::GetScreenRect(const Rectf& cameraRect)
{
    Transform* transform = GetGameObjectPtr() != nullptr ? GetGameObjectPtr()->GetTransform() : nullptr;
    const Vector3f p = transform != nullptr ? transform->GetPosition() : Vector3f(0, 0, 0);
    const Vector3f s = transform != nullptr ? transform->GetWorldScaleLossy() : Vector3f(1, 1, 1);
    const float w = cameraRect.width, h = cameraRect.height;
    const Rectf& inset = m_PixelInset;
    const float xMin = (p.x - s.x * 0.5f) * w + inset.x;
    const float xMax = (p.x + s.x * 0.5f) * w + (inset.x + inset.width);
    const float yMin = (p.y - s.y * 0.5f) * h + inset.y;
    const float yMax = (p.y + s.y * 0.5f) * h + (inset.y + inset.height);
    return Rectf{xMin, yMin, xMax - xMin, yMax - yMin};
}

int GUITexture::BuildMesh(const Rectf& r, GUITextureVertex* vertices) const
{
    const Texture* texture = m_Texture;
    // A missing texture counts as 1 by 1, which keeps the divisions below defined.
    const float tw = texture != nullptr ? float(texture->GetDataWidth()) : 1.0f;
    const float th = texture != nullptr ? float(texture->GetDataHeight()) : 1.0f;
    const float left = float(m_LeftBorder), right = float(m_RightBorder);
    const float top = float(m_TopBorder), bottom = float(m_BottomBorder);
    // Both edges are rounded, not the width, so elements that share an edge meet without a gap. An
    // x of 10.4 with width 5.3 gives edges 10 and 16.
    const float x0 = RoundToPixel(r.x), x3 = RoundToPixel(r.x + r.width);
    const float y0 = RoundToPixel(r.y), y3 = RoundToPixel(r.y + r.height);
    // Rows count upwards from the bottom edge.
    const float xs[4] = {x0, x0 + left, x3 - right, x3};
    const float ys[4] = {y0, y0 + bottom, y3 - top, y3};
    // Borders are texels here and screen pixels in xs and ys, one to one, which is what keeps them
    // unstretched. A left border of 16 on a 64 wide texture ends at u = 0.25.
    const float us[4] = {0.0f, left * (1.0f / tw), 1.0f - right * (1.0f / tw), 1.0f};
    const float vs[4] = {0.0f, bottom * (1.0f / th), 1.0f - top * (1.0f / th), 1.0f};
    // With no borders the inner lines fall on the outer ones, so the middle cell spans the whole
    // rectangle and the full 0 to 1 texture range.
    if (!HasBorders())
    {
        WriteMiddleCellVertices(vertices, xs, ys, us, vs, GUITextureColor(m_Color));
        return kMiddleCellVertexCount;
    }
    WriteNineSliceVertices(vertices, xs, ys, us, vs, GUITextureColor(m_Color));
    return kNineSliceVertexCount;
}

void GUITexture::RenderGUIElement(const Rectf& cameraRect)
{
    Texture* texture = m_Texture;
    Ruvov::Material* material = InitializeGUITextureMaterial();
    GfxDevice* device = GetGfxDevice();
    if (texture == nullptr || material == nullptr || device == nullptr)
        return;
    DeviceMVPMatricesState savedMatrices(*device);
    // The pixel matrix starts at 0, 0, matching GetScreenRect, which leaves out the camera
    // rectangle's origin.
    LoadPixelMatrix(Rectf{0.0f, 0.0f, cameraRect.width, cameraRect.height}, *device, true);
    // Sized for the larger nine-slice form, since BuildMesh decides which form it writes; its
    // returned count then selects the matching indices.
    GUITextureVertex vertices[kNineSliceVertexCount];
    const int vertexCount = BuildMesh(GetScreenRect(cameraRect), vertices);
    std::uint16_t indices[kNineSliceIndexCount];
    int indexCount = kNineSliceIndexCount;
    if (vertexCount == kMiddleCellVertexCount)
    {
        WriteMiddleCellIndices(indices);
        indexCount = kMiddleCellIndexCount;
    }
    else
        WriteNineSliceIndices(indices);
    // Must precede the draw, because the shared material may still hold the texture of the element
    // drawn before.
    ApplyGUITextureProperties(material->GetOrBuildProperties(), *texture);
    DrawGUITextureMesh(vertices, vertexCount, indices, indexCount, *material);
}
