/*
 * Makes engine textures out of BGRA pixel buffers, by GL upload or by a copy into a Metal texture,
 * depending on the API the cache was created for. GL names go round in a loop: a destroyed
 * CVTexture hands its name to the cache, Flush keeps one as the spare and deletes the others, and
 * the next creation takes the spare before generating a name. The cache must therefore outlive its
 * textures, and GL work, destruction included, needs the context current.
 */
#include "Classes/CVTextureCache.h"

#include "Classes/EngineEntryPoints.h"
#include "Classes/ShellHost.h"
#include "Classes/ShellMetal.h"
#include "Platform/GLES/DisplaySurfaceGLES.h"
#include "Platform/GLES/GLESDispatch.h"
#include "Platform/Metal/MetalConstants.h"
#include "Platform/Metal/MetalDescriptors.h"
#include "Platform/Metal/MetalDevice.h"
#include "Platform/Metal/MetalTexture.h"
#include "Runtime/Base/Assert.h"
#include "Runtime/Base/Log.h"

#include <GLES2/gl2ext.h>

#include <cstring>

namespace
{
constexpr int kApiMetal = 4;
constexpr int kCVReturnInvalidArgument = -6661;

// The host's choice; outside the application, the current context's version.
int SelectedRenderingAPI()
{
    if (ShellHost* host = GetShellHost())
        return host->RenderingAPI();
    const char* version = reinterpret_cast<const char*>(gGL->GetString(GL_VERSION));
    // Only the first 11 characters count: "OpenGL ES 2.0" gives 2, while "OpenGL ES 3.0", or no
    // version string, gives 3.
    return version && std::strncmp(version, "OpenGL ES 2", 11) == 0 ? 2 : 3;
}

// Copies the rows without their padding, for contexts that cannot skip it. With width 3 and 16
// bytes per row, 12 bytes of each row are kept and the second row starts at byte 12 of the buffer.
void UploadRepackedBGRA(const PixelBuffer& image, std::vector<std::uint8_t>& tight)
{
    const std::size_t rowBytes = std::size_t(image.width) * 4;
    tight.resize(rowBytes * std::size_t(image.height));
    for (int y = 0; y < image.height; ++y)
        std::memcpy(tight.data() + std::size_t(y) * rowBytes, image.Row(y), rowBytes);
    gGL->TexImage2D(GL_TEXTURE_2D, 0, GL_BGRA_EXT, image.width, image.height, 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE,
                    tight.data());
}

void UploadConvertedToRGBA(const PixelBuffer& image, std::vector<std::uint8_t>& rgba)
{
    rgba.resize(std::size_t(image.width) * std::size_t(image.height) * 4);
    for (int y = 0; y < image.height; ++y)
    {
        const std::uint8_t* from = image.Row(y);
        std::uint8_t* to = rgba.data() + std::size_t(y) * std::size_t(image.width) * 4;
        for (int x = 0; x < image.width; ++x, from += 4, to += 4)
        {
            // Red and blue change places, green and alpha stay: the bytes 10, 20, 30, 255 become
            // 30, 20, 10, 255.
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
            to[3] = from[3];
        }
    }
    gGL->TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
}
// A BGRA8Unorm texture of the image's size holding its rows, top row first.
MTLTexture* NewMetalTextureFromImage(MTLDevice& device, const PixelBuffer& image)
{
    MTLTextureDescriptor* descriptor = MTLTextureDescriptor::texture2DDescriptor(
        MTLPixelFormatBGRA8Unorm, NSUInteger(image.width), NSUInteger(image.height), false);
    descriptor->setUsage(MTLTextureUsageShaderRead);
    // The new texture arrives with a reference the caller owns; CVTexture takes it over and
    // releases it in its destructor.
    MTLTexture* texture = device.newTextureWithDescriptor(descriptor);
    // The copy is given the row stride, so padded rows need no repacking on Metal.
    if (texture)
        texture->replaceRegion(MTLRegionMake2D(0, 0, NSUInteger(image.width), NSUInteger(image.height)), 0,
                               image.bytes.data(), NSUInteger(image.bytesPerRow));
    return texture;
}
} // namespace

CVTextureCache::CVTextureCache(int api, MTLDevice* device) : m_Api(api), m_Device(device)
{
    if (m_Device)
        m_Device->retain();
}

const CVTextureCache::GLExtensions& CVTextureCache::Extensions()
{
    // Asked once and remembered, on first use and not in the constructor, because the answer comes
    // from the context current at that moment.
    if (!m_Extensions)
        m_Extensions = GLExtensions{RuvovQueryGLExtension("GL_EXT_texture_format_BGRA8888"),
                                    RuvovQueryGLExtension("GL_EXT_unpack_subimage")};
    return *m_Extensions;
}

CVTextureCache::~CVTextureCache()
{
    // Flush may leave a spare behind, so the spare is deleted after it.
    Flush();
    if (m_Spare != 0)
        gGL->DeleteTextures(1, &m_Spare);
    if (m_Device)
        m_Device->release();
}

CVTexture::~CVTexture()
{
    if (m_MetalTexture)
        m_MetalTexture->release();
    else
        m_Cache.Recycle(m_GLName);
}

// Keeps the most recently released name and deletes the rest along with the old spare. With spare
// 3 and released names 5 and 7, it deletes 3, keeps 7 and deletes 5. When nothing was released it
// returns early and the spare stays.
void CVTextureCache::Flush()
{
    if (m_Released.empty())
        return;
    if (m_Spare != 0)
        gGL->DeleteTextures(1, &m_Spare);
    m_Spare = m_Released.back();
    m_Released.pop_back();
    if (!m_Released.empty())
        gGL->DeleteTextures(GLsizei(m_Released.size()), m_Released.data());
    m_Released.clear();
}

unsigned CVTextureCache::TakeSpare()
{
    const unsigned spare = m_Spare;
    // The name now belongs to the caller; left here, it would be deleted by a later flush while in
    // use.
    m_Spare = 0;
    return spare;
}


std::unique_ptr<CVTextureCache> RuvovCreateCVTextureCache()
{
    const int api = SelectedRenderingAPI();
    if (api != kApiMetal)
        return std::make_unique<CVTextureCache>(api);
    MTLDevice* device = RuvovGetMetalDevice();
    if (!device)
    {
        LogPrintf("Error at CVOpenGLESTextureCacheCreate: %d\n", kCVReturnInvalidArgument);
        return nullptr;
    }
    return std::make_unique<CVTextureCache>(api, device);
}

void RuvovFlushCVTextureCache(CVTextureCache* cache)
{
    if (cache)
        cache->Flush();
}

void UploadPixelBufferGLES(const PixelBuffer& image, CVUploadPath path, std::vector<std::uint8_t>& scratch)
{
    if (path == CVUploadPath::kRepackBGRA)
        return UploadRepackedBGRA(image, scratch);
    if (path == CVUploadPath::kConvertToRGBA)
        return UploadConvertedToRGBA(image, scratch);
    const bool padded = image.bytesPerRow != std::size_t(image.width) * 4;
    // GL counts the row length in pixels: 448 bytes per row give 112, even if the image is only
    // 100 wide. The stride must be a multiple of 4, which RuvovCVUploadPathFor checks before
    // choosing this path for padded rows.
    if (padded)
        gGL->PixelStorei(GL_UNPACK_ROW_LENGTH, GLint(image.bytesPerRow / 4));
    gGL->TexImage2D(GL_TEXTURE_2D, 0, GL_BGRA_EXT, image.width, image.height, 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE,
                    image.bytes.data());
    // The row length is context state; left set, it would skew every later upload, including the
    // tight ones of the other two paths.
    if (padded)
        gGL->PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

CVUploadPath RuvovCVUploadPathFor(CVTextureCache& cache, const PixelBuffer& image)
{
    // Padded rows go straight only where the context has a row length (3,
    // or 2 with the sub-image unpacking extension).
    const bool tight = image.bytesPerRow == std::size_t(image.width) * 4;
    const bool rowLength = (SelectedRenderingAPI() >= 3 || cache.HasUnpackSubimage()) && image.bytesPerRow % 4 == 0;
    // Without BGRA the row layout no longer matters, since the conversion writes tight rows
    // anyway. With it, a 100-pixel row of 448 bytes goes straight on version 3 and is repacked on
    // version 2 without the extension.
    if (!cache.HasBGRA())
        return CVUploadPath::kConvertToRGBA;
    return tight || rowLength ? CVUploadPath::kBGRA : CVUploadPath::kRepackBGRA;
}

std::unique_ptr<CVTexture> RuvovCreateTextureFromCVTextureCache(CVTextureCache* cache, const PixelBufferRef& image,
                                                                 int width, int height)
{
    if (!cache || !image)
        return nullptr;
    if (image->width != width || image->height != height)
    {
        LogPrintf("Error at CVOpenGLESTextureCacheCreateTextureFromImage: %d\n", kCVReturnInvalidArgument);
        return nullptr;
    }
    if (cache->Api() == kApiMetal)
    {
        MTLTexture* texture = cache->Device() ? NewMetalTextureFromImage(*cache->Device(), *image) : nullptr;
        if (!texture)
        {
            LogPrintf("Error at CVOpenGLESTextureCacheCreateTextureFromImage: %d\n", kCVReturnInvalidArgument);
            return nullptr;
        }
        return std::make_unique<CVTexture>(*cache, texture);
    }
    // GL never generates the name 0, so 0 can mean that there is no spare. A reused name gets its
    // contents and size defined anew by the upload.
    GLuint name = cache->TakeSpare();
    if (name == 0)
        gGL->GenTextures(1, &name);
    gGL->BindTexture(GL_TEXTURE_2D, name);
    // Four-byte pixels make each tight row a multiple of 4, so this alignment adds no padding.
    gGL->PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    UploadPixelBufferGLES(*image, RuvovCVUploadPathFor(*cache, *image), cache->Scratch());
    // Leaves no 2D texture bound on the active unit, whatever was bound before the call.
    gGL->BindTexture(GL_TEXTURE_2D, 0);
    return std::make_unique<CVTexture>(*cache, name, true);
}

unsigned GetGLTextureFromCVTextureCache(const CVTexture& texture)
{
    RUVOV_ASSERT(texture.Api() != kApiMetal && "RuvovSelectedRenderingAPI() != apiMetal");
    return texture.GLName();
}

MTLTexture* GetMetalTextureFromCVTextureCache(const CVTexture& texture)
{
    RUVOV_ASSERT(texture.Api() == kApiMetal && "RuvovSelectedRenderingAPI() == apiMetal");
    return texture.MetalTexture();
}

// Branches on the API of the texture's own cache, so the assertion in the getter it calls holds.
// The handle carries no reference and is good only while the CVTexture lives.
std::uintptr_t RuvovGetTextureFromCVTextureCache(const CVTexture* texture)
{
    if (!texture)
        return 0;
    if (texture->Api() == kApiMetal)
        return reinterpret_cast<std::uintptr_t>(GetMetalTextureFromCVTextureCache(*texture));
    return std::uintptr_t(GetGLTextureFromCVTextureCache(*texture));
}

PixelBufferRef RuvovCreatePixelBufferForTexture(int width, int height) { return CreatePixelBuffer(width, height); }

std::unique_ptr<CVTexture> RuvovCreateCVTextureAndPixelBuffer(CVTextureCache* cache, int width, int height,
                                                              PixelBufferRef& pixelBuffer)
{
    // A refused size leaves pixelBuffer null, and the creation below then returns null too. The
    // texture is a copy of the buffer as it is now; pixels written to the buffer afterwards do not
    // reach it.
    pixelBuffer = RuvovCreatePixelBufferForTexture(width, height);
    return RuvovCreateTextureFromCVTextureCache(cache, pixelBuffer, width, height);
}

bool RuvovCVTextureIsFlipped(const CVTexture* texture) { return texture && texture->Flipped(); }
