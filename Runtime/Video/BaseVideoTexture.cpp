/*
 * Keeps a moving picture's CPU copy and its device texture in step. InitVideoMemory derives the
 * video, texture and padded sizes, allocates the readable buffer and then creates the device
 * texture; after that, a frame written into the buffer reaches the device through
 * UploadTextureData. The sizes have to be set before either upload, as both take strides and byte
 * counts from them. The static walks drive the textures on the shared list, which the constructor
 * joins and the destructor leaves.
 */
#include "Runtime/Video/BaseVideoTexture.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Base/Assert.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/TextureRegistry.h"
#include "Runtime/Image/ImageReference.h"
#include "Runtime/Image/TextureFormat.h"
#include "Runtime/Video/VideoTextureList.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

namespace
{
constexpr std::uint32_t kOpaqueBlack = 255; // bytes FF 00 00 00: ARGB32 opaque black
constexpr int kStackFillBytes = 2000;

// A copy of the live list, so a walk survives textures made or destroyed by
// the textures it visits; empty while the video classes are not started.
std::vector<BaseVideoTexture*> CopyOfVideoTextureList()
{
    const std::vector<BaseVideoTexture*>* list = GetVideoTextureListIfExists();
    return list ? *list : std::vector<BaseVideoTexture*>();
}

// Without support for other sizes the edge rises to the next power of two: 640 gives 1024, 512
// stays 512, and 0 counts as 1.
int TextureEdge(int edge) { return IsNPOTTextureAllowed(false) ? edge : int(std::bit_ceil(unsigned(std::max(edge, 1)))); }

// The picture plus a one-pixel border, bounded by the texture.
int PaddedEdge(int edge, int textureEdge) { return edge >= textureEdge ? textureEdge : edge + 1; }
} // namespace

BaseVideoTexture::BaseVideoTexture(MemoryLabel label, ObjectCreationMode mode) : Texture(label, mode)
{
    std::vector<BaseVideoTexture*>* list = GetVideoTextureListIfExists();
    RUVOV_ASSERT(list != nullptr); // made only while the video classes are started
    if (list)
        list->push_back(this);
}

BaseVideoTexture::~BaseVideoTexture()
{
    // A virtual call in a destructor runs this class's version, so a subclass with its own
    // ReleaseVideoMemory has to release its own resources in its own destructor.
    ReleaseVideoMemory();
    if (std::vector<BaseVideoTexture*>* list = GetVideoTextureListIfExists())
        std::erase(*list, this);
    if (GfxDevice* device = GetGfxDevice(); device != nullptr && m_TexID != 0)
        device->DeleteTexture(m_TexID);
}

std::span<BaseVideoTexture* const> BaseVideoTexture::GetVideoTextures()
{
    // The span views the live list itself, so making or destroying a video texture while holding
    // it can invalidate it; the walks below use a copy instead.
    if (const std::vector<BaseVideoTexture*>* list = GetVideoTextureListIfExists())
        return *list;
    return {};
}

int BaseVideoTexture::GetBufferTextureFormat() const { return kTexFormatARGB32; }

int BaseVideoTexture::GetVideoColorSpace() const { return GetActiveTextureColorSpace(); }

void BaseVideoTexture::InitVideoMemory(int width, int height)
{
    m_VideoWidth = width;
    m_VideoHeight = height;
    m_TextureWidth = TextureEdge(width);
    m_TextureHeight = TextureEdge(height);
    m_PaddedHeight = PaddedEdge(height, m_TextureHeight);
    m_PaddedWidth = PaddedEdge(width, m_TextureWidth);
    if (m_IsReadable)
    {
        if (m_PaddedHeight == 2147483647)
        {
            ErrorString("integer overflow in addition");
            return;
        }
        // The product is formed in 64 bits so that it is exact for the test: 70000 x 70001 is
        // 4,900,070,000, past 32 bits, and 40000 x 40001 is 1,600,040,000, past the limit of 2^30
        // pixels.
        const std::uint64_t count = std::uint64_t(std::uint32_t(m_PaddedWidth)) * std::uint64_t(m_PaddedHeight + 1);
        if (m_PaddedWidth < 0 || m_PaddedHeight < 0 || count > 0xFFFFFFFFu || count >= (1u << 30))
        {
            ErrorString("integer overflow in multiplication");
            return;
        }
        auto* block = static_cast<std::uint32_t*>(MallocInternal(std::size_t(count) * 4, 16, kMemTexture,
                                                                 kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__));
        if (block == nullptr && count != 0)
            return;
        // For a 3 x 3 video in a 4 x 4 texture the block has 20 pixels and the buffer starts at
        // pixel 4; the fill covers the 16 pixels from there on.
        AdoptImageBlock(block, std::size_t(m_PaddedWidth)); // one spare row precedes the picture
        std::fill_n(m_ImageBuffer, std::size_t(m_PaddedWidth) * std::size_t(m_PaddedHeight), kOpaqueBlack);
    }
    CreateGfxTextureAndUploadData(false);
}

// The block is remembered apart from the buffer: a webcam's buffer has no
// spare row, so the buffer address alone cannot tell where its block starts.
void BaseVideoTexture::AdoptImageBlock(std::uint32_t* block, std::size_t offset)
{
    ReleaseVideoMemory();
    m_ImageBlock = block;
    m_ImageBuffer = block != nullptr ? block + offset : nullptr;
}

void BaseVideoTexture::ReleaseVideoMemory()
{
    if (m_ImageBlock != nullptr)
        FreeInternal(m_ImageBlock, kMemTexture);
    m_ImageBlock = nullptr;
    m_ImageBuffer = nullptr;
}

void BaseVideoTexture::CreateGfxTextureAndUploadData(bool uploadCurrentFrame)
{
    GfxDevice* device = GetGfxDevice();
    if (device == nullptr)
        return;
    if (m_IsReadable)
    {
        // With equal sizes the buffer is already a whole texture and goes up as it is. Otherwise
        // the texture is filled with black first, because UploadTextureData covers just the padded
        // rectangle.
        if (m_TextureWidth == m_PaddedWidth && m_TextureHeight == m_PaddedHeight)
            UploadGfxTextureBuffer(m_ImageBuffer);
        else
        {
            const std::size_t pixels = std::size_t(m_TextureWidth) * std::size_t(m_TextureHeight);
            std::uint32_t onStack[kStackFillBytes / 4];
            std::vector<std::uint32_t> onHeap;
            std::uint32_t* fill = onStack;
            if (pixels * 4 + 3 >= std::size_t(kStackFillBytes))
            {
                onHeap.resize(pixels);
                fill = onHeap.data();
            }
            std::fill_n(fill, pixels, kOpaqueBlack);
            UploadGfxTextureBuffer(fill);
            if (uploadCurrentFrame)
                UploadTextureData();
        }
        m_DidUpdateThisFrame = true;
    }
    // Runs for textures that are not readable too. The scale maps 0..1 onto the picture: 640 in
    // 1024 gives 0.625, 480 in 512 gives 0.9375.
    device->SetTextureParams(m_TexID, kTexDim2D, 1, 1, 1, false, GetVideoColorSpace());
    // A 0-pixel texture edge scales to 0 rather than to not-a-number.
    SetUVScale(m_TextureWidth > 0 ? float(m_VideoWidth) / float(m_TextureWidth) : 0.0f,
               m_TextureHeight > 0 ? float(m_VideoHeight) / float(m_TextureHeight) : 0.0f);
}

void BaseVideoTexture::UploadGfxTextureBuffer(const std::uint32_t* pixels)
{
    GfxDevice* device = GetGfxDevice();
    // Replaces the texture under the same ID. The caller has already tested the device, and pixels
    // must hold m_TextureWidth * m_TextureHeight values.
    device->DeleteTexture(m_TexID);
    const int bytes = m_TextureWidth * m_TextureHeight * 4;
    device->UploadTexture2D(m_TexID, kTexDim2D, reinterpret_cast<const std::uint8_t*>(pixels), bytes, m_TextureWidth,
                            m_TextureHeight, GetBufferTextureFormat(), 1, 1, 0, 0, GetVideoColorSpace());
    RegisterTextureID(m_TexID, this);
}

void BaseVideoTexture::UploadTextureData()
{
    if (m_ImageBuffer == nullptr)
    {
        // A texture that is not readable gets its frames without a CPU buffer and counts as
        // updated; a readable one without a buffer has nothing to show.
        m_DidUpdateThisFrame = !m_IsReadable;
        return;
    }
    // For 3 x 3 in 4 x 4, row 3 copies row 2 and column 3 copies column 2; the column loop
    // includes the border row, so the corner repeats pixel (2, 2). The tests for 2 or more keep a
    // 0-pixel edge, padded to 1, from reading at index -1.
    const std::size_t stride = std::size_t(m_PaddedWidth);
    // Repeat the last row and column into the border.
    if (m_PaddedHeight > m_VideoHeight && m_PaddedHeight >= 2)
        std::memcpy(m_ImageBuffer + std::size_t(m_VideoHeight) * stride,
                    m_ImageBuffer + std::size_t(m_VideoHeight - 1) * stride, stride * 4);
    if (m_PaddedWidth > m_VideoWidth && m_PaddedWidth > 1)
        for (int y = 0; y < m_PaddedHeight; ++y)
            m_ImageBuffer[std::size_t(y) * stride + std::size_t(m_VideoWidth)] =
                m_ImageBuffer[std::size_t(y) * stride + std::size_t(m_VideoWidth - 1)];
    if (GfxDevice* device = GetGfxDevice())
        device->UploadTextureSubData2D(m_TexID, reinterpret_cast<const std::uint8_t*>(m_ImageBuffer),
                                       m_PaddedWidth * m_PaddedHeight * 4, 0, 0, 0, m_PaddedWidth, m_PaddedHeight,
                                       GetBufferTextureFormat(), GetVideoColorSpace());
    m_DidUpdateThisFrame = true;
}

bool BaseVideoTexture::ExtractImage(ImageReference& destination, int) const
{
    if (m_ImageBuffer == nullptr)
        return false;
    // The row stride is the padded width while the size is the video's, so the border stays out of
    // the copy.
    const ImageReference source(m_VideoWidth, m_VideoHeight, m_PaddedWidth * 4, GetBufferTextureFormat(), m_ImageBuffer);
    destination.BlitImage(source, 0);
    return true;
}

void BaseVideoTexture::UpdateVideoTextures()
{
    for (BaseVideoTexture* texture : CopyOfVideoTextureList())
    {
        // Cleared for paused textures as well, and before Update, so a true value after the walk
        // stems from this walk.
        texture->m_DidUpdateThisFrame = false;
        if (texture->IsPlaying())
            texture->Update();
    }
}

void BaseVideoTexture::PauseVideoTextures()
{
    for (BaseVideoTexture* texture : CopyOfVideoTextureList())
        texture->Pause();
}

void BaseVideoTexture::StopVideoTextures()
{
    for (BaseVideoTexture* texture : CopyOfVideoTextureList())
    {
        texture->Stop();
        texture->UnloadFromGfxDevice(false);
        texture->UploadToGfxDevice();
    }
}
