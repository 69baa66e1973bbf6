#pragma once
// Images to textures the engine can sample: plain entry points over a
// texture cache of the selected rendering API. On OpenGL ES a texture is an
// upload of the image's BGRA pixels, straight when the context takes BGRA
// and the rows are tight, else converted to RGBA on the way; row 0 of the
// image is the texture's first row, so the texture reads flipped. On Metal
// a texture is a BGRA8Unorm (format 80) texture of the cache's device with
// the image's rows copied in, row 0 on top, so it is not flipped. Main
// thread, with the main display's context current.
#include "Platform/Media/PixelBuffer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class CVTexture;
class MTLDevice;
class MTLTexture;

class CVTextureCache
{
public:
    // On Metal (api 4) textures come from the device, which the cache keeps.
    explicit CVTextureCache(int api, MTLDevice* device = nullptr);
    ~CVTextureCache();
    CVTextureCache(const CVTextureCache&) = delete;
    CVTextureCache& operator=(const CVTextureCache&) = delete;

    int Api() const { return m_Api; }
    MTLDevice* Device() const { return m_Device; }
    // Frees the textures released since the last flush but one, which is
    // kept for the next texture (frames of one size then reuse its storage).
    void Flush();
    void Recycle(unsigned glName) { m_Released.push_back(glName); }
    // A kept name, or 0.
    unsigned TakeSpare();
    // Room for repacked or converted pixels, kept between uploads.
    std::vector<std::uint8_t>& Scratch() { return m_Scratch; }
    // Whether the current context takes BGRA pixels, and rows with a length
    // (the sub-image unpacking extension); asked at the first upload.
    bool HasBGRA() { return Extensions().bgra; }
    bool HasUnpackSubimage() { return Extensions().unpackSubimage; }

private:
    struct GLExtensions
    {
        bool bgra = false;
        bool unpackSubimage = false;
    };
    const GLExtensions& Extensions();

    int m_Api;
    std::optional<GLExtensions> m_Extensions;
    MTLDevice* m_Device = nullptr; // retained
    std::vector<unsigned> m_Released;
    unsigned m_Spare = 0;
    std::vector<std::uint8_t> m_Scratch;
};

// One image's texture, made by a cache that outlives it.
class CVTexture
{
public:
    CVTexture(CVTextureCache& cache, unsigned glName, bool flipped) : m_Cache(cache), m_GLName(glName), m_Flipped(flipped) {}
    // Takes over the caller's reference.
    CVTexture(CVTextureCache& cache, MTLTexture* metalTexture) : m_Cache(cache), m_MetalTexture(metalTexture), m_Flipped(false) {}
    ~CVTexture();
    CVTexture(const CVTexture&) = delete;
    CVTexture& operator=(const CVTexture&) = delete;
    unsigned GLName() const { return m_GLName; }
    MTLTexture* MetalTexture() const { return m_MetalTexture; }
    bool Flipped() const { return m_Flipped; }
    int Api() const { return m_Cache.Api(); }

private:
    CVTextureCache& m_Cache;
    unsigned m_GLName = 0;
    MTLTexture* m_MetalTexture = nullptr;
    bool m_Flipped;
};

// Whether textures may come through a cache: set by the platform set-up, never cleared.
bool RuvovIsCVTextureCacheSupported();
void RuvovSetCVTextureCacheSupported(bool supported);

// A cache of the selected API; null after "Error at CVOpenGLESTextureCacheCreate: %d".
std::unique_ptr<CVTextureCache> RuvovCreateCVTextureCache();
void RuvovFlushCVTextureCache(CVTextureCache* cache);
// Null when either argument is null, or after "Error at
// CVOpenGLESTextureCacheCreateTextureFromImage: %d" when the image is not
// width x height.
std::unique_ptr<CVTexture> RuvovCreateTextureFromCVTextureCache(CVTextureCache* cache, const PixelBufferRef& image,
                                                                 int width, int height);
unsigned GetGLTextureFromCVTextureCache(const CVTexture& texture);
MTLTexture* GetMetalTextureFromCVTextureCache(const CVTexture& texture);
// The native texture handle for the engine: the GL name on OpenGL ES, the
// texture's address on Metal.
std::uintptr_t RuvovGetTextureFromCVTextureCache(const CVTexture* texture);
// A BGRA buffer for a texture of that size; null for a size outside 1..kMaxPixelBufferSide.
PixelBufferRef RuvovCreatePixelBufferForTexture(int width, int height);
std::unique_ptr<CVTexture> RuvovCreateCVTextureAndPixelBuffer(CVTextureCache* cache, int width, int height,
                                                              PixelBufferRef& pixelBuffer);
bool RuvovCVTextureIsFlipped(const CVTexture* texture);

// How the cache's uploads go on its context (measured by the benchmarks): BGRA
// straight, BGRA rows repacked tight (padded rows on an OpenGL ES 2 context
// without a row length), or converted to RGBA (no BGRA on the context).
enum class CVUploadPath
{
    kBGRA,
    kRepackBGRA,
    kConvertToRGBA
};
CVUploadPath RuvovCVUploadPathFor(CVTextureCache& cache, const PixelBuffer& image);
// Defines the bound 2D texture from the image by that path (scratch: room
// for repacked or converted rows).
void UploadPixelBufferGLES(const PixelBuffer& image, CVUploadPath path, std::vector<std::uint8_t>& scratch);
