#include "Runtime/Graphics/Texture3D.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Image/ImageReference.h"
#include "Runtime/Image/ImageSizes.h"
#include "Runtime/Image/MipMap.h"
#include "Runtime/Graphics/TextureFormatQueries.h"
#include "Runtime/Graphics/TextureRegistry.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace
{
constexpr int kLastVolumeFormat = 9;
bool IsPowerOfTwoOrZero(int value) { return value >= 0 && (value == 0 || std::has_single_bit(unsigned(value))); }

int64_t VolumeDataSize(int width, int height, int depth, int format, bool mipMap)
{
    const int levels = mipMap ? CalculateMipMapCount3D(width, height, depth) : 1;
    int64_t bytes = 0;
    for (int level = 0; level < levels; ++level)
        bytes += int64_t(GetBytesFromTextureFormat(format)) * std::max(1, width >> level) * std::max(1, height >> level) *
                 std::max(1, depth >> level);
    return bytes;
}
} // namespace

Texture3D::~Texture3D()
{
    FreeData();
    DeleteGfxTexture();
}

bool Texture3D::MainThreadCleanup()
{
    DeleteGfxTexture();
    return Texture::MainThreadCleanup();
}

void Texture3D::Reset()
{
    Super::Reset();
    m_TextureSettings.Reset();
}

void Texture3D::AwakeFromLoad(AwakeFromLoadMode mode)
{
    if ((mode == kDefaultAwakeFromLoad || mode == kInstantiateOrCreateFromCodeAwakeFromLoad) && m_Data == nullptr)
        return;
    UploadTexture(false);
}

int Texture3D::CountMipmaps() const { return m_MipMap ? CalculateMipMapCount3D(m_Width, m_Height, m_Depth) : 1; }

int64_t Texture3D::GetRequiredDataSize() const
{
    const int format = int(m_Format);
    if (m_Width < 0 || m_Width > kMaxSide || m_Height < 0 || m_Height > kMaxSide || m_Depth < 0 ||
        m_Depth > kMaxSide || format > kLastVolumeFormat || !IsValidTextureFormat(format))
        return -1;
    return VolumeDataSize(m_Width, m_Height, m_Depth, format, m_MipMap);
}

uint8_t* Texture3D::AllocateData(size_t bytes) const
{
    const size_t tail = size_t(GetBytesFromTextureFormat(int(m_Format)));
    return static_cast<uint8_t*>(MallocInternal(bytes + tail, 32, kMemTexture, 0, __FILE__, __LINE__));
}

void Texture3D::FreeData()
{
    if (m_Data)
        FreeInternal(m_Data, kMemTexture);
    m_Data = nullptr;
}

void Texture3D::DeleteGfxTexture()
{
    if (!m_Uploaded)
        return;
    if (GfxDevice* device = GetUncheckedGfxDevice())
        device->DeleteTexture(m_TexID);
    m_Uploaded = false;
}

bool Texture3D::InitTexture(int width, int height, int depth, int format, bool mipMap)
{
    if (!IsPowerOfTwoOrZero(width) || !IsPowerOfTwoOrZero(height) || !IsPowerOfTwoOrZero(depth))
    {
        ErrorString("Texture3D has non-power of two size", GetInstanceID());
        return false;
    }
    if (format > kLastVolumeFormat || !IsValidTextureFormat(format))
    {
        ErrorString("Invalid texture format for Texture3D", GetInstanceID());
        return false;
    }
    if (width > kMaxSide || height > kMaxSide || depth > kMaxSide)
    {
        ErrorString("Texture3D has out of range width / height / depth", GetInstanceID());
        return false;
    }
    const int64_t bytes = VolumeDataSize(width, height, depth, format, mipMap);
    const int savedFormat = int(m_Format);
    m_Format = uint32_t(format); // the tail is sized by the new format
    uint8_t* data = AllocateData(size_t(bytes));
    m_Format = uint32_t(savedFormat);
    if (data == nullptr)
        return false;
    std::memset(data, 0xCD, size_t(bytes) + size_t(GetBytesFromTextureFormat(format)));
    FreeData();
    DeleteGfxTexture();
    m_Width = width;
    m_Height = height;
    m_Depth = depth;
    m_Format = uint32_t(format);
    m_MipMap = mipMap;
    m_Data = data;
    m_DataSize = uint32_t(bytes);
    SetTexelSize(1.0f / float(width), 1.0f / float(height));
    return true;
}

bool Texture3D::UploadTexture(bool force)
{
    if (!GetGraphicsCaps().has3DTexture)
        return false;
    const int64_t required = GetRequiredDataSize();
    if (m_Data == nullptr || required < 0 || required > int64_t(m_DataSize))
    {
        ErrorString("Texture3D data does not match its size and format", GetInstanceID());
        return false;
    }
    GetGfxDevice()->UploadTexture3D(m_TexID, m_Data, int(m_DataSize), m_Width, m_Height, m_Depth, int(m_Format),
                                    CountMipmaps(), (force || !m_Uploaded) ? 1u : 0u);
    RegisterTextureID(m_TexID, this);
    ApplySettings();
    m_Uploaded = true;
    return true;
}

void Texture3D::Apply(bool updateMipmaps)
{
    if (updateMipmaps)
        RebuildMipMap();
    UploadTexture(false);
}

void Texture3D::RebuildMipMap()
{
    if (!m_MipMap || m_Data == nullptr)
        return;
    if (IsCompressedTextureFormat(int(m_Format)))
    {
        ErrorString("Rebuilding mipmaps of compressed textures is not supported", GetInstanceID());
        return;
    }
    const int64_t required = GetRequiredDataSize();
    if (required < 0 || required > int64_t(m_DataSize))
        return;
    CreateMipMap(m_Data, m_Width, m_Height, m_Depth, int(m_Format));
}

bool Texture3D::ExtractImage(ImageReference& destination, int) const
{
    const int64_t required = GetRequiredDataSize();
    if (m_Data == nullptr || required < 0 || required > int64_t(m_DataSize))
        return false;
    const int format = int(m_Format);
    ImageReference slice(m_Width, m_Height, GetRowBytesFromWidthAndFormat(m_Width, format), format, m_Data);
    destination.BlitImage(slice, 2);
    return true;
}

void Texture3D::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void Texture3D::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void Texture3D::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void Texture3D::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

void Texture3D::RegisterClass() { RegisterObjectClass<Texture3D>("Texture3D", false); }
