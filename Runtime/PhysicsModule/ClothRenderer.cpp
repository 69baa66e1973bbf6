/*
 * Draws a simulated cloth from a vertex buffer that is refilled only when needed. The cloth's
 * m_NumVerticesWritten is the signal between the two: non-zero means a step that has not been
 * consumed. UpdateRenderData consumes it by syncing the cloth's buffers, zeroing the count and
 * recomputing the bounds, and UploadVertexData then packs the result into one interleaved stream.
 * Render runs them in that order before drawing, while UpdateTransformInfo consumes a step itself
 * as long as no bounds have been computed. Visibility changes add or withdraw one pause request on
 * the cloth.
 */
#include "Runtime/PhysicsModule/ClothRenderer.h"

#include <cstring>

#include "Runtime/Core/Math/MinMaxAABB.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Geometry/AABBUtility.h"
#include "Runtime/GfxDevice/BufferedVBO.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/PhysicsModule/InteractiveCloth.h"
#include "Runtime/Renderers/RendererPartTransfer.h"

namespace
{
constexpr uint8_t kClothStreamKept = 1;
constexpr uint8_t kClothStreamDynamic = 2;
const ColorRGBA32 kClothWhite{0xFF, 0xFF, 0xFF, 0xFF};

// Copies bytewise, so out needs no alignment, and moves it on to the next channel.
template<class T> void WriteClothChannel(uint8_t*& out, const T& value)
{
    std::memcpy(out, &value, sizeof(T));
    out += sizeof(T);
}
} // namespace

ClothRenderer::~ClothRenderer() { ReleaseVBO(); }

void ClothRenderer::RegisterClass() { RegisterObjectClass<ClothRenderer>("ClothRenderer", false); }

template<class TransferFunction> void ClothRenderer::Transfer(TransferFunction& transfer)
{
    TransferRendererPart(*this, transfer);
    transfer.Transfer(m_PauseWhenNotVisible, "m_PauseWhenNotVisible");
}

void ClothRenderer::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void ClothRenderer::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void ClothRenderer::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void ClothRenderer::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

void ClothRenderer::Reset()
{
    Super::Reset();
    m_PauseWhenNotVisible = true;
}

// A second wake-up keeps the buffer it has: it is deleted exactly once.
void ClothRenderer::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    CreateVBO();
}

void ClothRenderer::CreateVBO()
{
    GfxDevice* device = GetGfxDevice();
    // Creates a buffer only when there is none; without a device m_VBO stays null, and uploading
    // and drawing return early.
    if (m_VBO == nullptr && device != nullptr)
        m_VBO = device->CreateVBO();
    if (m_VBO == nullptr)
        return;
    m_VBO->SetVertexStreamMode(0, kClothStreamDynamic);
    m_VBO->SetIndexBufferDynamic(true);
    // With no channel recorded as uploaded, the next Render that asks for a channel fills the
    // buffer.
    m_UploadedChannels = 0;
    m_UnavailableChannels = 0;
}

void ClothRenderer::ReleaseVBO()
{
    // The buffer belongs to the device, so without a device the pointer is only dropped.
    if (m_VBO != nullptr && GetGfxDevice() != nullptr)
        GetGfxDevice()->DeleteVBO(m_VBO);
    m_VBO = nullptr;
}

// Looks the cloth up on every call instead of keeping a pointer, so callers must handle null. The
// cast relies on the class ID used for the query.
InteractiveCloth* ClothRenderer::FindCloth() const
{
    Ruvov::GameObject* object = GetGameObjectPtr();
    return object ? static_cast<InteractiveCloth*>(object->QueryComponent(InteractiveCloth::kClassID)) : nullptr;
}

void ClothRenderer::UpdateRenderData()
{
    InteractiveCloth* cloth = FindCloth();
    if (cloth == nullptr)
        return;
    // Must come before the count is zeroed, because it detects torn-off vertices by that count,
    // and before the bounds, which read the positions it refreshes.
    cloth->SyncRenderBuffers();
    cloth->m_NumVerticesWritten = 0;
    UpdateBounds();
}

void ClothRenderer::UpdateBounds()
{
    InteractiveCloth* cloth = FindCloth();
    if (cloth == nullptr)
        return;
    const Vector3f* positions = cloth->GetPositionSource();
    if (cloth->m_NumVertices > 0 && positions != nullptr)
    {
        MinMaxAABB box;
        // Starting from the first vertex keeps the origin out of the box: points at x = 5 and x =
        // 7 give 5 to 7, not 0 to 7.
        box.m_Min = box.m_Max = positions[0];
        for (uint32_t i = 0; i < cloth->m_NumVertices && i < cloth->GetPositionSourceSize(); ++i)
            box.Encapsulate(positions[i]);
        m_ClothBounds = ToAABB(box);
    }
    else
        m_ClothBounds = AABB::zero;
    BoundsChanged();
    m_ClothBoundsDirty = 0;
}

void ClothRenderer::UpdateTransformInfo()
{
    TransformInfo& info = m_TransformInfo;
    info.worldMatrix.SetIdentity();
    info.invScale = 1.0f;
    info.transformType = 0;
    // The flag starts at 1 and UpdateBounds clears it once a cloth is found; later bounds come
    // from the steps consumed in Render.
    if (m_ClothBoundsDirty)
        UpdateRenderData();
    info.worldAABB = m_ClothBounds;
    Transform* transform = GetGameObjectPtr() ? GetGameObjectPtr()->GetTransform() : nullptr;
    // The cloth's box is already in world space, so the local box is derived from it, the reverse
    // of the usual direction.
    if (transform != nullptr)
        TransformAABB(m_ClothBounds, transform->GetWorldToLocalMatrixNoScale(), info.localAABB);
    else
        info.localAABB = m_ClothBounds;
}

void ClothRenderer::UploadVertexData(uint32_t requested)
{
    InteractiveCloth* cloth = FindCloth();
    if (cloth == nullptr || m_VBO == nullptr)
        return;
    const size_t size = cloth->GetPositionSourceSize();
    uint32_t available = kVertexMask | kNormalMask | kColorMask;
    // A channel is offered only when it has one entry for every position, reserve included; an
    // absent one has an empty array.
    if (cloth->m_UV.size() == size)
        available |= kTexCoord0Mask;
    if (cloth->m_UV1.size() == size)
        available |= kTexCoord1Mask;
    if (cloth->m_Tangents.size() == size)
        available |= kTangentMask;
    // Colour is always offered: a cloth without colours gets white ones, which stay in its array
    // for later uploads.
    if (cloth->m_Colors.size() != size)
        cloth->m_Colors.resize(size, kClothWhite);
    m_UnavailableChannels = requested & ~available;
    const uint32_t used = requested & available;

    SourceVertexData layout;
    uint32_t stride = 0;
    // Offsets are handed out in ascending channel number, so the write loop below must write the
    // channels in that same order and with the same sizes.
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        if (!(used & (1u << channel)))
            continue;
        ChannelInfo& info = layout.channels[channel];
        info.stream = 0;
        info.offset = uint8_t(stride);
        info.format = uint8_t(GetDefaultChannelFormat(channel));
        info.dimension = uint8_t(GetDefaultChannelDimension(channel));
        stride += uint32_t(GetDefaultChannelByteSize(channel));
    }
    const uint32_t count = cloth->m_NumRenderVertices;
    layout.streams[0].channelMask = used;
    layout.streams[0].stride = uint8_t(stride);
    layout.vertexCount = count;
    m_VBO->SetVertexStreamMode(0, kClothStreamKept);
    m_VBO->UploadVertexData(layout);
    MappedVertexStream mapped;
    if (!m_VBO->MapVertexStream(mapped, 0))
        return;
    // A stream laid out otherwise than asked is left alone.
    if (mapped.data == nullptr || mapped.stride != stride)
    {
        m_VBO->UnmapVertexStream(0);
        return;
    }
    const Vector3f* positions = cloth->GetPositionSource();
    const Vector3f* normals = cloth->GetNormalSource();
    uint8_t* out = static_cast<uint8_t*>(mapped.data);
    for (uint32_t i = 0; i < count && i < size; ++i)
    {
        if (used & kVertexMask)
            WriteClothChannel(out, positions[i]);
        // A cloth without normals sends zeros, so the stream keeps its layout.
        if (used & kNormalMask)
            WriteClothChannel(out, normals != nullptr && !cloth->m_Normals.empty() ? normals[i] : Vector3f(0, 0, 0));
        if (used & kColorMask)
            WriteClothChannel(out, cloth->m_Colors[i]);
        if (used & kTexCoord0Mask)
            WriteClothChannel(out, cloth->m_UV[i]);
        if (used & kTexCoord1Mask)
            WriteClothChannel(out, cloth->m_UV1[i]);
        if (used & kTangentMask)
            WriteClothChannel(out, cloth->m_Tangents[i]);
    }
    m_VBO->UnmapVertexStream(0);
    m_UploadedChannels = used;
    // Indices go up with every vertex upload, since a tear changes both.
    SourceIndexData indices;
    indices.indices = cloth->GetIndexSource();
    indices.count = cloth->m_NumRenderIndices;
    indices.topologyMask = 1u << kPrimitiveTriangles;
    m_VBO->UploadIndexData(indices);
}

void ClothRenderer::Render(int, const ChannelAssigns& channels)
{
    InteractiveCloth* cloth = FindCloth();
    if (cloth == nullptr || (cloth->m_NumVertices == 0 && cloth->m_NumVerticesWritten == 0) || m_VBO == nullptr)
        return;
    const uint32_t requested = channels.GetSourceMap();
    // Read before UpdateRenderData, which sets the count back to 0.
    const bool newStep = cloth->m_NumVerticesWritten != 0;
    // Channels 3 uploaded and 7 requested leave 4, which is enough to upload again.
    if ((requested & ~m_UploadedChannels) != 0 || newStep || m_VBO->HasLostVertexBuffer())
    {
        if (newStep)
            UpdateRenderData();
        UploadVertexData(requested);
    }
    if (GfxDevice* device = GetGfxDevice())
        SetCustomPropertiesOnDevice(*device);
    m_VBO->DrawSubMesh(channels, 0, cloth->m_NumIndices, kPrimitiveTriangles, 0, cloth->m_NumRenderVertices);
}

void ClothRenderer::RendererBecameVisible()
{
    Super::RendererBecameVisible();
    InteractiveCloth* cloth = FindCloth();
    // Tests only the renderer's own flag, so a pause it requested is withdrawn even if
    // m_PauseWhenNotVisible was switched off meanwhile.
    if (m_PausedByVisibility && cloth != nullptr)
    {
        m_PausedByVisibility = 0;
        cloth->SetSuspended(false);
    }
}

void ClothRenderer::RendererBecameInvisible()
{
    Super::RendererBecameInvisible();
    InteractiveCloth* cloth = FindCloth();
    // The cloth counts pause requests, so the flag ensures that repeated calls add only one, to be
    // matched by one release.
    if (m_PauseWhenNotVisible && cloth != nullptr && !m_PausedByVisibility)
    {
        m_PausedByVisibility = 1;
        cloth->SetSuspended(true);
    }
}
