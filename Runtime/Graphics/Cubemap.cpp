/*
 * Checks, uploads, mipmaps and serializes a texture whose six faces lie one after another in a
 * single pixel block. InitTexture admits only square power-of-two sizes and passes them to the
 * base class with a fixed count of six images. RebuildMipMap works on each face of that block in
 * place, and UploadTexture hands the whole block to the device, then frees it if the texture is
 * not readable, so mipmaps have to be rebuilt before such an upload.
 */
#include "Runtime/Graphics/Cubemap.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Image/MipMap.h"
#include "Runtime/Graphics/TextureFormatQueries.h"
#include "Runtime/Graphics/TextureRegistry.h"

Cubemap::Cubemap(MemoryLabel label, ObjectCreationMode mode) : Texture2D(label, mode), m_SourceTextures(kFaceCount)
{
}

bool Cubemap::InitTexture(int width, int height, int format, uint32_t flags, int, TextureHandle nativeTexture)
{
    // A power of two has a single bit set, so 64 & 63 is 0, while 12 & 11 is 8 and is refused; 0
    // passes too.
    if ((width & (width - 1)) != 0 || (height & (height - 1)) != 0)
    {
        ErrorString("Texture has non-power of two size", GetInstanceID());
        return false;
    }
    if (width != height)
    {
        ErrorString("Cubemap faces must be square", GetInstanceID());
        return false;
    }
    return Texture2D::InitTexture(width, width, format, flags, kFaceCount, nativeTexture);
}

void Cubemap::UploadTexture(bool dontUseSubImage)
{
    if (GetGLWidth() != GetGLHeight() || m_ImageCount != kFaceCount)
        ErrorString("GetGLWidth() != GetGLHeight() || m_ImageCount != 6");
    // Six faces of the block, or nothing to send.
    if (m_TexData == nullptr || m_ImageCount < kFaceCount)
    {
        ErrorString("No Texture memory available to upload", GetInstanceID());
        return;
    }
    if (m_Width == 0)
        return;
    // The first upload replaces the whole texture even if the caller allows a partial update.
    const bool replaceWhole = dontUseSubImage || !m_TextureUploaded;
    GetGfxDevice()->UploadTextureCube(m_TexID, m_TexData, kFaceCount * m_CompleteImageSize, m_CompleteImageSize,
                                      GetGLWidth(), m_TextureFormat, CountMipmaps(), replaceWhole ? 1 : 0,
                                      GetActiveTextureColorSpace());
    RegisterTextureID(m_TexID, this);
    // Clamp overwrites whatever wrap mode was set, and is stored before ApplySettings so that the
    // device gets it.
    m_TextureSettings.m_WrapMode = kTexWrapClamp;
    ApplySettings();
    m_TextureUploaded = true;
    if (!m_IsReadable)
    {
        FreeImageData();
        m_CompleteImageSize = 0;
    }
}

void Cubemap::RebuildMipMap()
{
    if (m_TexData == nullptr || !m_MipMap)
        return;
    if (IsCompressedTextureFormat(m_TextureFormat))
    {
        ErrorString("Rebuilding mipmaps of compressed textures is not supported", GetInstanceID());
        return;
    }
    if (m_ImageCount != kFaceCount)
    {
        ErrorString("Cubemap must have 6 faces", GetInstanceID());
        return;
    }
    // Faces are m_CompleteImageSize bytes apart, so face 2 starts at twice that; the cast makes
    // the product pointer-sized.
    for (int face = 0; face < kFaceCount; ++face)
        CreateMipMap(m_TexData + ptrdiff_t(face) * m_CompleteImageSize, m_Width, m_Width, 1, m_TextureFormat);
}

void Cubemap::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void Cubemap::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void Cubemap::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void Cubemap::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

void Cubemap::RegisterClass() { RegisterObjectClass<Cubemap>("Cubemap", false); }
