/*
 * Keeps a texture's pixels in one block of main memory, images one after another with each image
 * followed by its own mip chain, and turns that block into device textures. InitTexture or a load
 * fills the size, format and data fields; pixel access then works on the block, and UploadTexture
 * sends it on. When the device cannot take the stored size, temporary copies are built: a
 * stretched one for the main ID and a padded one for the unscaled ID. Textures loaded on other
 * threads wait in a mutex-guarded queue until UploadPendingTextures. Unreadable textures lose
 * their pixels after an upload, so a later one rereads the object from disk.
 */
#include "Runtime/Graphics/Texture2D.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Image/CompressedBlockCopies.h"
#include "Runtime/Image/CompressedTextureDecoding.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Image/ImageEdges.h"
#include "Runtime/Image/ImageEncoding.h"
#include "Runtime/Image/ImagePixelAccess.h"
#include "Runtime/Image/ImageReference.h"
#include "Runtime/Image/ImageSizes.h"
#include "Runtime/Image/MipMap.h"
#include "Runtime/Graphics/PendingTextureUploads.h"
#include "Runtime/Graphics/TextureFormatQueries.h"
#include "Runtime/Graphics/TextureRegistry.h"
#include "Runtime/PersistentManager/PersistentManager.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
// Every byte of a newly allocated block gets this value, so an RGBA32 pixel nobody has written
// reads as 205 in all four channels.
constexpr uint8_t kNewTextureFill = 0xCD;
// The two upload flags are separate bits and are OR-ed into one argument for the device.
constexpr uint32_t kUploadReplaceWhole = 1;
constexpr uint32_t kUploadSubImageCopy = 2;

int NextPowerOfTwo(int value) { return value <= 1 ? 1 : int(std::bit_ceil(unsigned(value))); }
// Zero and negative sides do not count as powers of two, so an empty texture is flagged as
// non-power-of-two.
bool IsPowerOfTwoSide(int value) { return value > 0 && std::has_single_bit(unsigned(value)); }
// Integer division drops the remainder after step - 1 is added: 5 with step 4 gives 8 / 4 * 4 = 8,
// while 8 gives 11 / 4 * 4 = 8. The value must not be negative.
int RoundUpToMultiple(int value, int step) { return (value + step - 1) / step * step; }
// Base-2 logarithm of the value rounded up to a power of two.
int CeilLog2(int value) { return std::bit_width(unsigned(NextPowerOfTwo(value)) - 1); }

int ImageBytes(int width, int height, int format, bool mipMaps)
{
    // With mipMaps the result covers the whole chain of one image, otherwise only its top level.
    // Neither includes the extra pixel that the allocations add at the end.
    return mipMaps ? CalculateFullMipChainSize(width, height, format) : CalculateImageSize(width, height, format);
}

// Blits source into destination: scaled bilinearly, or copied with the
// last column and row repeated out to the destination's edges.
void BlitLevel(const ImageReference& destination, const ImageReference& source, bool scale)
{
    if (scale)
    {
        destination.BlitImage(source, 2);
        return;
    }
    destination.BlitImage(source, 0);
    // Without scaling, a source smaller than the destination leaves a strip on the right and
    // bottom. Repeating the edge pixels there keeps filtering at the border from mixing in
    // unrelated memory. The minimum covers a source that is larger than the destination.
    ExtendImageEdges(destination, std::min(source.GetWidth(), destination.GetWidth()),
                     std::min(source.GetHeight(), destination.GetHeight()));
}
} // namespace

// One image set handed to the device; owned when it is not the stored data.
struct Texture2D::UploadImage
{
    uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    int format = 0;
    // Bytes of one image with its mip chain, which is also the distance from one image to the
    // next; the buffer holds this many bytes per image.
    int imageSize = 0;
    bool owned = false;
};

// The pair of image sets for one upload: scaled goes to the main texture ID, unscaled to the
// second one. Either may point at the texture's own pixels or at a temporary buffer, and the owned
// flag tells which. Copying is disabled because two holders would free the same buffers twice.
struct Texture2DUploadImages
{
    Texture2D::UploadImage scaled;
    Texture2D::UploadImage unscaled;
    MemoryLabel label = kMemTexture;

    Texture2DUploadImages() = default;
    Texture2DUploadImages(const Texture2DUploadImages&) = delete;
    Texture2DUploadImages& operator=(const Texture2DUploadImages&) = delete;
    ~Texture2DUploadImages()
    {
        if (scaled.owned)
            FreeInternal(scaled.data, label);
        // Both sets can name the same buffer, which must be freed once, hence the pointer
        // comparison.
        if (unscaled.owned && unscaled.data != scaled.data)
            FreeInternal(unscaled.data, label);
    }

    static void Prepare(Texture2D& texture, Texture2DUploadImages& images);
    static void Allocate(const Texture2D& texture, Texture2D::UploadImage& image, int format);
    static void Fill(const Texture2D& texture, const Texture2D::UploadImage& image, bool scaled);
};

// Gives the device size for one edge. The edge is first rounded up to whole compression blocks,
// then to a power of two unless the device takes other sizes; with mipmaps that needs full
// support, without them restricted support is enough. An edge of 100 with block size 4 stays 100
// on a fully capable device and becomes 128 on one without such support.
int GetGLSize(int edge, bool hasMipMap, int format)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    int size = RoundUpToMultiple(edge, GetTextureFormatBlockSize(format));
    if (caps.compressedTexturesNeedPOT && IsCompressedTextureFormat(format) && caps.npotTextures < kNPOTFull)
        size = NextPowerOfTwo(size);
    const bool anySize = hasMipMap ? caps.npotTextures == kNPOTFull : caps.npotTextures >= kNPOTRestricted;
    return anySize ? size : NextPowerOfTwo(size);
}

Texture2D::Texture2D(MemoryLabel label, ObjectCreationMode mode) : Texture(label, mode)
{
    // The second ID is reserved up front, though it only gets contents when the device size
    // differs from the stored size. Without a device it stays 0, which MainThreadCleanup takes as
    // nothing to free.
    if (GfxDevice* device = GetUncheckedRealGfxDevice())
        m_UnscaledTexID = device->CreateTextureID();
}

Texture2D::~Texture2D()
{
    FreeImageData();
    // The qualified call names the version that runs, since virtual dispatch in a destructor does
    // not reach derived classes. Running it a second time after an earlier cleanup does no harm
    // here, because the flags and the ID are cleared as they are handled.
    Texture2D::MainThreadCleanup();
}

bool Texture2D::MainThreadCleanup()
{
    // The device contents go first, while the IDs that name them are still valid.
    DeleteGfxTextures();
    if (m_UnscaledTexID != 0)
    {
        UnregisterTextureID(m_UnscaledTexID);
        if (GfxDevice* device = GetUncheckedRealGfxDevice())
            device->FreeTextureID(m_UnscaledTexID);
        m_UnscaledTexID = 0;
    }
    if (PendingTextureUploads* pending = GetPendingTextureUploadsIfExist())
    {
        std::lock_guard<std::mutex> lock(pending->mutex);
        // A texture destroyed between its threaded load and the next UploadPendingTextures would
        // otherwise leave a dangling pointer in the queue.
        std::erase(pending->textures, this);
    }
    return Texture::MainThreadCleanup();
}

void Texture2D::Reset()
{
    Super::Reset();
    m_TextureSettings.Reset();
}

// Allocates the pixel block plus one pixel's worth of tail, sized by the current m_TextureFormat,
// so that field must already hold the format of the new data. The contents are uninitialised.
uint8_t* Texture2D::AllocateImageData(size_t bytes) const
{
    const MemoryLabel label = GetMemoryLabel() == kMemTextureCache ? kMemTextureCache : kMemTexture;
    const size_t tail = size_t(GetBytesFromTextureFormat(m_TextureFormat));
    return static_cast<uint8_t*>(MallocInternal(bytes + tail, 32, label, 0, __FILE__, __LINE__));
}

void Texture2D::FreeImageData()
{
    if (m_TexData == nullptr)
        return;
    // The label has to be chosen by the same rule as in AllocateImageData, so that the block is
    // returned under the label it was taken from.
    FreeInternal(m_TexData, GetMemoryLabel() == kMemTextureCache ? kMemTextureCache : kMemTexture);
    m_TexData = nullptr;
}

// Drops the device contents but keeps both IDs, so the texture can be uploaded again under the
// same names. The flags are cleared even without a device, and that makes the next upload replace
// the whole texture instead of updating it in place.
void Texture2D::DeleteGfxTextures()
{
    GfxDevice* device = GetUncheckedGfxDevice();
    if (m_TextureUploaded)
    {
        if (device)
            device->DeleteTexture(m_TexID);
        m_TextureUploaded = false;
    }
    if (m_UnscaledTextureUploaded)
    {
        if (device)
            device->DeleteTexture(m_UnscaledTexID);
        m_UnscaledTextureUploaded = false;
    }
}

TextureID Texture2D::GetUnscaledTextureID() const
{
    // Falls back to the main ID when no second texture was uploaded, which is the case when stored
    // and device size agree.
    return m_UnscaledTextureUploaded ? m_UnscaledTexID : m_TexID;
}

// Tells whether the stored size can go to the device as it is. Prepare asks this only for textures
// that are not powers of two.
bool Texture2D::CanUseNonPowerOfTwoSize() const
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (caps.npotTextures == kNPOTNone)
        return false;
    if (caps.npotTextures == kNPOTRestricted && caps.compressedTexturesNeedPOT &&
        IsCompressedTextureFormat(m_TextureFormat))
        return false;
    return m_MipMap ? caps.npotTextures == kNPOTFull : true;
}

// Counts levels from the device size, while CountDataMipmaps uses the stored size. The two can
// differ: 128 halves seven times before reaching 1, but 100 only six times (50, 25, 12, 6, 3, 1).
int Texture2D::CountMipmaps() const { return m_MipMap ? CalculateMipMapCount3D(m_GLWidth, m_GLHeight, 1) : 1; }

int Texture2D::CountDataMipmaps() const { return m_MipMap ? CalculateMipMapCount3D(m_Width, m_Height, 1) : 1; }

void Texture2D::ApplySettings()
{
    const int colorSpace = GetActiveTextureColorSpace();
    m_TextureSettings.Apply(m_TexID, GetDimension(), m_MipMap, colorSpace);
    // The second texture is sampled as well, so it has to follow every settings change once it
    // exists.
    if (m_UnscaledTextureUploaded)
        m_TextureSettings.Apply(m_UnscaledTexID, GetDimension(), m_MipMap, colorSpace);
    NotifyMipBiasChanged();
}

// Must run after a change of size or mipmap flag, since Prepare relies on m_PowerOfTwo. It may
// also overwrite the wrap mode. Mipmapped textures are exempt because GetGLSize enlarges them to a
// power of two under restricted support.
void Texture2D::UpdatePowerOfTwoStatus()
{
    m_PowerOfTwo = IsPowerOfTwoSide(m_Width) && IsPowerOfTwoSide(m_Height);
    // Restricted NPOT sampling only clamps.
    if (!m_PowerOfTwo && !m_MipMap && GetGraphicsCaps().npotTextures == kNPOTRestricted)
        m_TextureSettings.m_WrapMode = kTexWrapClamp;
}

// Recomputes the device size from size, mipmap flag and format, so all three must be set first.
// The texel size follows the device size, not the stored one: 100 enlarged to 128 gives 1/128.
void Texture2D::UpdateGLSize()
{
    m_GLWidth = GetGLSize(m_Width, m_MipMap, m_TextureFormat);
    m_GLHeight = GetGLSize(m_Height, m_MipMap, m_TextureFormat);
    SetTexelSize(1.0f / float(m_GLWidth), 1.0f / float(m_GLHeight));
}

// Replaces the texture's layout and pixels. The arguments are checked before anything is changed,
// so a refused call leaves the old contents in place. Zero sides are accepted; UploadTexture later
// skips such a texture. With a native texture no main memory is allocated and the pixel pointer
// stays null.
bool Texture2D::InitTexture(int width, int height, int format, uint32_t flags, int imageCount,
                            TextureHandle nativeTexture)
{
    if (width < 0 || width > kMaxSide || height < 0 || height > kMaxSide)
    {
        ErrorString("Texture has out of range width / height", GetInstanceID());
        return false;
    }
    if (!IsValidTextureFormat(format))
    {
        ErrorString("TextureFormat is invalid!", GetInstanceID());
        return false;
    }
    if (imageCount < 1)
        return false;
    const bool mipMaps = (flags & kTextureInitMipMaps) != 0;
    // The byte counts are held in 64 bits so that the product with imageCount can be compared with
    // the 32-bit limit before memory is requested.
    const int64_t imageSize = ImageBytes(width, height, format, mipMaps);
    const int64_t total = imageSize * imageCount + GetBytesFromTextureFormat(format);
    if (total > INT32_MAX)
        return false;

    uint8_t* data = nullptr;
    if (nativeTexture != 0)
    {
        GfxDevice* device = GetGfxDevice();
        device->RegisterNativeTexture(m_TexID, device->CreateExternalTextureFromNative(nativeTexture));
    }
    else
    {
        const int savedFormat = m_TextureFormat;
        // If the old format stayed in place and had smaller pixels, the block would be shorter
        // than total and the fill below would write past its end.
        m_TextureFormat = format; // the tail is sized by the new format
        data = AllocateImageData(size_t(imageSize * imageCount));
        m_TextureFormat = savedFormat;
        std::memset(data, kNewTextureFill, size_t(total));
    }
    InitTextureInternal(width, height, format, int(imageSize), data, flags, imageCount);
    return true;
}

// Takes ownership of data, which may be null, and frees the previous block. Everything before the
// last two calls only sets fields; those calls derive their results from the new size, format and
// mipmap flag and so must stay at the end.
void Texture2D::InitTextureInternal(int width, int height, int format, int imageSize, uint8_t* data, uint32_t flags,
                                    int imageCount)
{
    FreeImageData();
    DeleteGfxTextures();
    m_TextureDimension = kTexDim2D;
    m_TextureFormat = format;
    m_CompleteImageSize = imageSize;
    m_TexData = data;
    m_Width = width;
    m_Height = height;
    m_MipMap = (flags & kTextureInitMipMaps) != 0;
    m_InitFlags = flags;
    m_ImageCount = imageCount;
    UpdatePowerOfTwoStatus();
    UpdateGLSize();
}

// Checks the fields and the block size that came from storage before any pixel is touched. On a
// mismatch the data is dropped and only the unusable fields are replaced, leaving an empty texture
// whose size and format can still be queried.
void Texture2D::ValidateLoadedData(uint32_t storedBytes)
{
    // The size and format checks come before ImageBytes is called, which keeps it from working on
    // values that are out of range.
    const bool sizesValid = m_Width >= 0 && m_Width <= kMaxSide && m_Height >= 0 && m_Height <= kMaxSide;
    // Uploads send at least one image, so a count below one is refused too.
    const bool layoutValid = sizesValid && IsValidTextureFormat(m_TextureFormat) && m_ImageCount >= 1;
    int64_t needed = 0;
    if (layoutValid)
        needed = int64_t(std::max<int64_t>(m_CompleteImageSize, ImageBytes(m_Width, m_Height, m_TextureFormat, m_MipMap))) *
                 m_ImageCount;
    // The stored image size is used as the stride between images, so it may be larger than the
    // computed size but not smaller, or images would overlap.
    const bool strideValid = layoutValid && m_CompleteImageSize >= ImageBytes(m_Width, m_Height, m_TextureFormat, m_MipMap);
    if (!strideValid || needed > int64_t(storedBytes))
    {
        // Every pixel access and upload works from size and format: a block
        // shorter than they need is refused whole.
        ErrorString("Texture data does not match its size, format and image count", GetInstanceID());
        FreeImageData();
        m_CompleteImageSize = 0;
        if (!sizesValid)
            m_Width = m_Height = 0;
        if (!IsValidTextureFormat(m_TextureFormat))
            m_TextureFormat = kTexFormatARGB32;
        m_ImageCount = std::max(m_ImageCount, 1);
    }
    UpdateGLSize();
    UpdatePowerOfTwoStatus();
}

// Uploads after a load. In the two listed modes a texture without pixels is normal and returns
// quietly; in other modes UploadTexture reports the missing data. A threaded load that
// UploadPendingTextures has already handled is not uploaded twice.
void Texture2D::AwakeFromLoad(AwakeFromLoadMode mode)
{
    if ((mode == kDefaultAwakeFromLoad || mode == kInstantiateOrCreateFromCodeAwakeFromLoad) && m_TexData == nullptr)
        return;
    if ((mode & kDidLoadThreaded) != 0 && m_TextureUploaded)
        return;
    UploadTexture(false);
}

void Texture2D::AwakeFromLoadThreaded()
{
    // Without the class started (a program that registers it bare) the
    // main thread's awake uploads it, as it does every threaded load.
    if (PendingTextureUploads* pending = GetPendingTextureUploadsIfExist())
    {
        std::lock_guard<std::mutex> lock(pending->mutex);
        // Only the pointer is queued, without ownership; MainThreadCleanup takes it out again if
        // the texture goes away first.
        pending->textures.push_back(this);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Takes the whole queue at once and uploads it. Swapping the list out leaves the shared one empty,
// so a texture queued afterwards waits for the next call.
void Texture2D::UploadPendingTextures()
{
    PendingTextureUploads* queue = GetPendingTextureUploadsIfExist();
    if (queue == nullptr)
        return;
    std::unique_lock<std::mutex> lock(queue->mutex);
    std::vector<Texture2D*> pending;
    pending.swap(queue->textures);
    int64_t bytes = 0;
    for (Texture2D* texture : pending)
        bytes += texture->m_CompleteImageSize;
    // A small batch is uploaded with the mutex released, so loading threads can go on queueing.
    // For a larger one the lock is held until the function returns, and a loading thread that
    // wants to add a texture waits for the uploads to finish.
    if (bytes <= kUnlockedUploadBytes)
        lock.unlock();
    // Textures whose pixels are missing are skipped here, which avoids the error UploadTexture
    // would report.
    for (Texture2D* texture : pending)
        if (texture->m_TexData != nullptr)
            texture->UploadTexture(false);
}

// Picks the stored mip level closest to the wanted size, so that shrinking starts from filtered
// data. Sides are compared by their rounded-up logarithms: 256 to 64 gives 8 - 6 = 2, and level 2
// is 64 wide. The larger step of the two axes wins, a larger destination gives level 0, and the
// result stops at the last stored level.
int Texture2D::ChooseSourceLevel(int destWidth, int destHeight) const
{
    const int level = std::max({0, CeilLog2(m_Width) - CeilLog2(destWidth), CeilLog2(m_Height) - CeilLog2(destHeight)});
    return std::min(level, CountDataMipmaps() - 1);
}

// Skips the preceding images, then the levels before the wanted one. For 64 by 64 RGBA32, level 1
// starts 64 * 64 * 4 = 16384 bytes into its image. Nothing is checked here: callers must have
// verified the data, image index and level.
const uint8_t* Texture2D::GetLevelData(int imageIndex, int level) const
{
    return m_TexData + ptrdiff_t(imageIndex) * m_CompleteImageSize +
           CalculateMipChainSize(m_Width, m_Height, m_TextureFormat, level);
}

// Points image at the stored pixels without copying them, so writes go straight into the texture,
// and the view is valid only until the block is freed or replaced. Compressed formats are refused
// because they have no addressable pixel rows. On failure image is left unchanged.
bool Texture2D::GetWriteImageReference(ImageReference* image, int imageIndex, int mipLevel) const
{
    if (m_TexData == nullptr || IsCompressedTextureFormat(m_TextureFormat))
        return false;
    if (imageIndex < 0 || imageIndex >= m_ImageCount || mipLevel < 0 || mipLevel >= CountDataMipmaps())
        return false;
    const int width = std::max(1, m_Width >> mipLevel);
    const int height = std::max(1, m_Height >> mipLevel);
    *image = ImageReference(width, height, GetRowBytesFromWidthAndFormat(width, m_TextureFormat), m_TextureFormat,
                            const_cast<uint8_t*>(GetLevelData(imageIndex, mipLevel)));
    return true;
}

bool Texture2D::ExtractImage(ImageReference& destination, int imageIndex) const
{
    return ExtractImageInternal(destination, true, imageIndex);
}

// Shared by ExtractImage and the upload preparation. Uncompressed data is blitted directly from
// the chosen level; compressed data is decoded to RGBA32 first. Missing pixels are reported,
// whereas a bad image index just returns false.
bool Texture2D::ExtractImageInternal(ImageReference& destination, bool scale, int imageIndex) const
{
    if (m_TexData == nullptr)
    {
        ErrorString("Texture is not accessible.", GetInstanceID());
        return false;
    }
    if (imageIndex < 0 || imageIndex >= m_ImageCount)
        return false;
    const int level = ChooseSourceLevel(destination.GetWidth(), destination.GetHeight());
    const int width = std::max(1, m_Width >> level);
    const int height = std::max(1, m_Height >> level);
    const uint8_t* source = GetLevelData(imageIndex, level);
    if (!IsCompressedTextureFormat(m_TextureFormat))
    {
        ImageReference view(width, height, GetRowBytesFromWidthAndFormat(width, m_TextureFormat), m_TextureFormat,
                            const_cast<uint8_t*>(source));
        BlitLevel(destination, view, scale);
        return true;
    }
    // The decoder writes whole blocks, so a 10 by 6 level needs a 12 by 8 target. The blit
    // afterwards uses only the 10 by 6 part, which keeps block padding out of the result.
    const int blockWidth = RoundUpToMultiple(width, 4);
    const int blockHeight = RoundUpToMultiple(height, 4);
    Image decoded(blockWidth, blockHeight, kTexFormatRGBA32);
    if (!DecompressNativeTextureFormat(m_TextureFormat, width, height, source, blockWidth, blockHeight,
                                       decoded.GetImageData()))
        return false;
    BlitLevel(destination, decoded.GetSubImage(0, 0, width, height), scale);
    return true;
}

// Fills a larger compressed level from the stored blocks without decoding to pixels. The image
// index is not checked; Fill passes only indices below m_ImageCount.
void Texture2D::CopyCompressedPadded(uint8_t* dest, int dw, int dh, int imageIndex) const
{
    if (m_TexData == nullptr)
    {
        ErrorString("Texture data can not be accessed", GetInstanceID());
        return;
    }
    const int level = ChooseSourceLevel(dw, dh);
    PadCompressedImage(m_TextureFormat, GetLevelData(imageIndex, level), std::max(1, m_Width >> level),
                       std::max(1, m_Height >> level), dest, dw, dh, true);
}

// Sizes and allocates a temporary image set for the device. The size is computed from the target
// format, which can differ from the stored one, because block size and power-of-two rules depend
// on it. The pixels are undefined until Fill runs.
void Texture2DUploadImages::Allocate(const Texture2D& texture, Texture2D::UploadImage& image, int format)
{
    image.format = format;
    image.width = GetGLSize(texture.m_Width, texture.m_MipMap, format);
    image.height = GetGLSize(texture.m_Height, texture.m_MipMap, format);
    image.imageSize = ImageBytes(image.width, image.height, format, texture.m_MipMap);
    const size_t bytes = size_t(image.imageSize) * size_t(texture.m_ImageCount) + GetMaxBytesPerPixel();
    image.data = static_cast<uint8_t*>(MallocInternal(bytes, 32, kMemTexture, 0, __FILE__, __LINE__));
    // From here on the destructor frees the buffer, under kMemTexture, the default of its label
    // field.
    image.owned = true;
}

// Builds every level of every image from the stored pixels. The scaled flag matters only for
// uncompressed targets; compressed ones are always padded.
void Texture2DUploadImages::Fill(const Texture2D& texture, const Texture2D::UploadImage& image, bool scaled)
{
    if (image.width == 0 || image.height == 0)
        return;
    // A description never gets more levels than its own chain holds.
    const int levels = texture.m_MipMap ? std::min(texture.CountMipmaps(), CalculateMipMapCount3D(image.width, image.height, 1)) : 1;
    const bool compressed = IsCompressedTextureFormat(image.format);
    for (int imageIndex = 0; imageIndex < texture.m_ImageCount; ++imageIndex)
    {
        for (int level = 0; level < levels; ++level)
        {
            const int width = std::max(1, image.width >> level);
            const int height = std::max(1, image.height >> level);
            uint8_t* levelData = image.data + ptrdiff_t(imageIndex) * image.imageSize +
                                 CalculateMipChainSize(image.width, image.height, image.format, level);
            if (compressed)
            {
                texture.CopyCompressedPadded(levelData, width, height, imageIndex);
                continue;
            }
            ImageReference view(width, height, GetRowBytesFromWidthAndFormat(width, image.format), image.format,
                                levelData);
            texture.ExtractImageInternal(view, scaled, imageIndex);
        }
    }
}

// Chooses what the device gets: the stored pixels themselves when their size is acceptable,
// otherwise temporary sets. It can also change the texture's dimension and texel size.
void Texture2DUploadImages::Prepare(Texture2D& texture, Texture2DUploadImages& images)
{
    if (texture.m_TextureDimension == kTexDim1D)
        texture.m_TextureDimension = kTexDim2D;
    const Texture2D::UploadImage stored{texture.m_TexData, texture.m_Width, texture.m_Height, texture.m_TextureFormat,
                                        texture.m_CompleteImageSize, false};
    const int blockSize = GetTextureFormatBlockSize(texture.m_TextureFormat);
    if (texture.m_Width % blockSize == 0 && texture.m_Height % blockSize == 0 &&
        (texture.m_PowerOfTwo || texture.CanUseNonPowerOfTwoSize()))
    {
        // Both sets borrow the texture's own block, so nothing is copied, and the block must not
        // be freed before the uploads are done.
        images.scaled = images.unscaled = stored;
        texture.SetTexelSize(1.0f / float(texture.m_Width), 1.0f / float(texture.m_Height));
        return;
    }
    const bool paddedOnly = texture.m_UsageMode == kTexUsagePaddedOnly;
    const bool compressed = IsCompressedTextureFormat(texture.m_TextureFormat);
    if (!paddedOnly)
    {
        // Stretching produces new pixels, which a blit cannot write into compressed blocks, so the
        // scaled copy of a compressed texture becomes RGBA32. The padded copy below can keep the
        // stored format.
        Allocate(texture, images.scaled, compressed ? kTexFormatRGBA32 : texture.m_TextureFormat);
        Fill(texture, images.scaled, true);
    }
    Allocate(texture, images.unscaled, texture.m_TextureFormat);
    Fill(texture, images.unscaled, false);
    if (paddedOnly)
    {
        // In this mode the padded set takes the main slot. Overwriting unscaled with the borrowed
        // description afterwards leaves a single owner for the buffer.
        images.scaled = images.unscaled;
        images.unscaled = stored;
    }
}

// Sends the stored pixels to one or two device textures, then frees them if the texture is
// unreadable. dontUseSubImage forces full replacement even where a texture already exists on the
// device.
void Texture2D::UploadTexture(bool dontUseSubImage)
{
    if (m_TexData == nullptr)
    {
        ErrorString("No Texture memory available to upload", GetInstanceID());
        return;
    }
    if (m_Width == 0 || m_Height == 0)
        return;
    // Without graphics (batch mode, the bundle builder) the pixels stay and
    // nothing is uploaded.
    GfxDevice* device = GetUncheckedGfxDevice();
    if (device == nullptr)
        return;
    Texture2DUploadImages images;
    Texture2DUploadImages::Prepare(*this, images);
    if (m_UsageMode == kTexUsagePaddedOnly)
    {
        // The device size comes from the prepared images here and must be set before CountMipmaps,
        // which reads it.
        m_GLWidth = images.scaled.width;
        m_GLHeight = images.scaled.height;
        SetTexelSize(1.0f / float(m_GLWidth), 1.0f / float(m_GLHeight));
    }
    const int mipCount = CountMipmaps();
    // The limit drops the largest levels but leaves at least one: with 9 levels a limit of 20
    // becomes 8, and a texture without mipmaps skips none.
    const int skipLevels = std::max(0, std::min(GetMasterTextureLimit(), mipCount - 1));
    const uint32_t subImageFlag = (m_InitFlags & kTextureInitSubImageCopy) ? kUploadSubImageCopy : 0;
    const int colorSpace = GetActiveTextureColorSpace();

    // Read before m_TextureUploaded is set below; otherwise a first upload would look like an
    // update of an existing texture.
    uint32_t flags = subImageFlag | ((dontUseSubImage || !m_TextureUploaded) ? kUploadReplaceWhole : 0);
    device->UploadTexture2D(m_TexID, GetDimension(), images.scaled.data, images.scaled.imageSize, images.scaled.width,
                            images.scaled.height, images.scaled.format, mipCount, flags, skipLevels, m_UsageMode,
                            colorSpace);
    RegisterTextureID(m_TexID, this);
    m_TextureSettings.Apply(m_TexID, GetDimension(), m_MipMap, colorSpace);
    m_TextureUploaded = true;

    // A second texture is needed only when the main one was stretched. In padded-only mode the
    // main ID already holds unstretched pixels.
    if ((m_Width != m_GLWidth || m_Height != m_GLHeight) && m_UsageMode != kTexUsagePaddedOnly)
    {
        flags = subImageFlag | ((dontUseSubImage || !m_UnscaledTextureUploaded) ? kUploadReplaceWhole : 0);
        m_UnscaledTextureUploaded = true;
        device->UploadTexture2D(m_UnscaledTexID, GetDimension(), images.unscaled.data, images.unscaled.imageSize,
                                images.unscaled.width, images.unscaled.height, images.unscaled.format, mipCount, flags,
                                skipLevels, m_UsageMode, colorSpace);
        RegisterTextureID(m_UnscaledTexID, this);
        m_TextureSettings.Apply(m_UnscaledTexID, GetDimension(), m_MipMap, colorSpace);
    }
    if (!m_IsReadable)
    {
        // This has to wait for both uploads, since the prepared images may point straight into
        // this block. Clearing the size also keeps the texture from counting towards the byte
        // total in UploadPendingTextures.
        FreeImageData();
        m_CompleteImageSize = 0;
    }
}

void Texture2D::UnloadFromGfxDevice(bool forceUnloadAll)
{
    if (m_IsUnreloadable && !forceUnloadAll)
        return;
    DeleteGfxTextures();
}

// Restores the device texture after UnloadFromGfxDevice. A readable texture without pixels also
// takes the direct path and ends in the error from UploadTexture.
void Texture2D::UploadToGfxDevice()
{
    if (m_IsUnreloadable)
        return;
    if (m_TexData != nullptr || m_IsReadable)
    {
        UploadTexture(true);
        return;
    }
    // The pixels are gone: read the object again from its file (which
    // uploads it) and keep the settings it had.
    const GLTextureSettings settings = m_TextureSettings;
    if (PersistentManager* manager = GetPersistentManager())
        manager->ReloadFromDisk(*this);
    m_TextureSettings = settings;
    ApplySettings();
}

void Texture2D::UpdateImageData()
{
    RebuildMipMap();
    UploadTexture(false);
}

// Recomputes the smaller levels of each image from its top level, in main memory only.
// UpdateImageData pairs it with an upload.
void Texture2D::RebuildMipMap()
{
    if (m_TexData == nullptr || !m_MipMap)
        return;
    if (IsCompressedTextureFormat(m_TextureFormat))
    {
        ErrorString("Rebuilding mipmaps of compressed textures is not supported", GetInstanceID());
        return;
    }
    for (int imageIndex = 0; imageIndex < m_ImageCount; ++imageIndex)
        CreateMipMap(m_TexData + ptrdiff_t(imageIndex) * m_CompleteImageSize, m_Width, m_Height, 1, m_TextureFormat);
}

void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable)
{
    // UploadTexture looks at m_IsReadable when it finishes to decide whether the pixels are freed,
    // so readability has to be settled before the upload.
    if (makeNoLongerReadable)
        MakeNoLongerReadable();
    // Compressed levels cannot be rebuilt, so such a texture is uploaded with the levels it has
    // and no error is raised.
    if (updateMipmaps && !IsCompressedTextureFormat(m_TextureFormat))
        UpdateImageData();
    else
        UpdateImageDataDontTouchMipmap();
}

// Starts over with a single image; the old pixels are not carried across, and the new ones hold
// the fill value until they are written. Nothing is uploaded here.
bool Texture2D::Resize(int width, int height, int format, uint32_t flags)
{
    if (!m_IsReadable)
    {
        ErrorString("Texture is not readable.", GetInstanceID());
        return false;
    }
    if (IsCompressedTextureFormat(format))
    {
        ErrorString("Can't resize to a compressed texture format", GetInstanceID());
        return false;
    }
    return InitTexture(width, height, format, flags, 1, 0);
}

// Writes one level of the first image to out as tightly packed RGBA32. The caller provides the
// room, and for compressed formats that is governed by the minimum mip size below.
bool Texture2D::GetPixels32(int mipLevel, ColorRGBA32* out) const
{
    ImageReference view;
    if (GetImageReference(&view, 0, mipLevel))
    {
        ImageReference(view.GetWidth(), view.GetHeight(), view.GetWidth() * 4, kTexFormatRGBA32, out).BlitImage(view);
        return true;
    }
    if (m_TexData == nullptr || !IsCompressedTextureFormat(m_TextureFormat) || m_ImageCount < 1 || mipLevel < 0 ||
        mipLevel >= CountDataMipmaps())
        return false;
    const int minimum = GetMinimumTextureMipSizeForFormat(m_TextureFormat);
    // Small compressed levels are widened to the format's minimum: with a minimum of 4, level 3 of
    // a 16 by 16 texture is written as 4 by 4, 16 colours, although 16 >> 3 is 2.
    const int width = std::max(m_Width >> mipLevel, minimum);
    const int height = std::max(m_Height >> mipLevel, minimum);
    const uint8_t* source = GetLevelData(0, mipLevel);
    if (width % minimum == 0 && height % minimum == 0)
        return DecompressNativeTextureFormat(m_TextureFormat, width, height, source, width, height, out);
    // A level of width 10 with a minimum of 4 decodes into a temporary 12 wide image, from which
    // the 10 wide part is copied, so the rows in out have no gaps.
    const int paddedWidth = RoundUpToMultiple(width, minimum);
    const int paddedHeight = RoundUpToMultiple(height, minimum);
    Image decoded(paddedWidth, paddedHeight, kTexFormatRGBA32);
    if (!DecompressNativeTextureFormat(m_TextureFormat, width, height, source, paddedWidth, paddedHeight,
                                       decoded.GetImageData()))
        return false;
    ImageReference(width, height, width * 4, kTexFormatRGBA32, out).BlitImage(decoded.GetSubImage(0, 0, width, height));
    return true;
}

// Replaces one whole level of the first image, converting from RGBA32 to the texture's format. The
// count must match exactly: level 1 of a 64 by 32 texture takes 32 * 16 = 512 colours. Any
// mismatch or a compressed format is ignored without a message.
void Texture2D::SetPixels32(int mipLevel, const ColorRGBA32* pixels, int count)
{
    ImageReference view;
    if (!GetWriteImageReference(&view, 0, mipLevel) || count != view.GetWidth() * view.GetHeight())
        return;
    view.BlitImage(ImageReference(view.GetWidth(), view.GetHeight(), view.GetWidth() * 4, kTexFormatRGBA32,
                                  const_cast<ColorRGBA32*>(pixels)));
}

// Common gate for the pixel methods, which compute addresses with the unchecked GetLevelData
// afterwards. The message for missing data depends on whether the texture should have had any.
bool Texture2D::CheckHasPixelData(const char* operation, int mipLevel, int imageIndex) const
{
    if (m_TexData == nullptr)
    {
        if (m_IsReadable)
            ErrorString(Format("Texture '%s' has no data", GetName()), GetInstanceID());
        else
            ErrorString(Format("Texture '%s' is not readable, the texture memory can not be accessed from scripts. You "
                               "can make the texture readable in the Texture Import Settings.",
                               GetName()),
                        GetInstanceID());
        return false;
    }
    if (mipLevel < 0 || mipLevel >= CountDataMipmaps())
    {
        ErrorString("Invalid mip level", GetInstanceID());
        return false;
    }
    if (imageIndex < 0 || imageIndex >= m_ImageCount)
    {
        ErrorString(Format("%s called on an undefined image (valid values are 0 - %d", operation, m_ImageCount - 1),
                    GetInstanceID());
        return false;
    }
    return true;
}

void Texture2D::SetPixels(int x, int y, int blockWidth, int blockHeight, int colorCount, const ColorRGBAf* colors,
                          int mipLevel, int imageIndex)
{
    // An empty block returns before the checks, so it raises no error even on an unreadable
    // texture.
    if (blockWidth == 0 || blockHeight == 0)
        return;
    if (!CheckHasPixelData("SetPixels", mipLevel, imageIndex))
        return;
    // Only main memory changes; the device shows the new colours after Apply or another upload.
    SetImagePixels(const_cast<uint8_t*>(GetLevelData(imageIndex, mipLevel)), std::max(1, m_Width >> mipLevel),
                   std::max(1, m_Height >> mipLevel), m_TextureFormat, x, y, blockWidth, blockHeight, colorCount,
                   colors);
}

bool Texture2D::GetPixels(int x, int y, int blockWidth, int blockHeight, int mipLevel, ColorRGBAf* colors,
                          int imageIndex) const
{
    if (blockWidth == 0 || blockHeight == 0)
        return true;
    if (!CheckHasPixelData("GetPixels", mipLevel, imageIndex))
        return false;
    return GetImagePixels(GetLevelData(imageIndex, mipLevel), std::max(1, m_Width >> mipLevel),
                          std::max(1, m_Height >> mipLevel), m_TextureFormat, x, y, blockWidth, blockHeight, colors);
}

ColorRGBAf Texture2D::GetPixelBilinear(int imageIndex, float u, float v) const
{
    // Opaque white is the answer when the pixels cannot be read.
    ColorRGBAf color{1, 1, 1, 1};
    if (!CheckHasPixelData("GetPixelBilinear", 0, imageIndex))
        return color;
    GetImagePixelBilinear(color, GetLevelData(imageIndex, 0), m_Width, m_Height, m_TextureFormat,
                          m_TextureSettings.m_WrapMode == kTexWrapClamp, u, v);
    return color;
}

// Encodes the top level of the first image. A kind of 0 gives PNG and any other value JPG; quality
// is used only for JPG.
bool Texture2D::EncodeTo(DynamicArray<uint8_t>& buffer, int kind, int quality) const
{
    if (IsCompressedTextureFormat(m_TextureFormat))
    {
        ErrorString("Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8", GetInstanceID());
        return false;
    }
    ImageReference image;
    if (!GetImageReference(&image, 0, 0))
    {
        ErrorString("Unable to retrieve image reference", GetInstanceID());
        return false;
    }
    const bool encoded = kind == 0 ? ConvertImageToPNGBuffer(image, buffer) : ConvertImageToJPGBuffer(image, buffer, quality);
    if (!encoded)
        ErrorString(Format("Failed to encode to %s", kind == 0 ? "PNG" : "JPG"), GetInstanceID());
    return encoded;
}

bool Texture2D::CheckReadPixelsArguments(int imageIndex, int width, int height, int destX, int destY) const
{
    if (destX < 0 || destY < 0 || destX >= GetDataWidth() || destY >= GetDataHeight())
    {
        ErrorString("Trying to read pixels out of bounds", GetInstanceID());
        return false;
    }
    if (width < 0 || height < 0)
    {
        ErrorString("Negative read pixels rectangle width|height", GetInstanceID());
        return false;
    }
    GfxDevice* device = GetGfxDevice();
    // This condition is reported but does not stop the read.
    if (!device->IsInsideFrame() && device->GetActiveRenderTexture() == nullptr)
        ErrorString("ReadPixels was called to read pixels from system frame buffer, while not inside drawing frame.",
                    GetInstanceID());
    if (imageIndex < 0 || imageIndex >= m_ImageCount)
    {
        char message[128];
        std::snprintf(message, sizeof(message), "ReadPixels called on undefined image %d (valid values are 0 - %d",
                      imageIndex, m_ImageCount - 1);
        ErrorString(message, GetInstanceID());
        return false;
    }
    if (m_TextureFormat != kTexFormatARGB32 && m_TextureFormat != kTexFormatRGB24)
    {
        ErrorString("Unsupported image format - the texture needs to be ARGB32 or RGB24", GetInstanceID());
        return false;
    }
    return true;
}

// Copies a rectangle of the current render target into the top level of one image in main memory.
// The rectangle is clipped first; uploading the result is left to the caller.
void Texture2D::ReadPixels(int imageIndex, int x, int y, int width, int height, int destX, int destY, bool flipped,
                           bool recalculateMipMaps)
{
    if (!CheckReadPixelsArguments(imageIndex, width, height, destX, destY))
        return;
    ImageReference view;
    if (!GetWriteImageReference(&view, imageIndex, 0))
    {
        ErrorString("Unable to retrieve image reference", GetInstanceID());
        return;
    }
    // The window origin of the back buffer comes with the render manager;
    // until then reads are relative to the target's corner.
    if (x < 0)
    {
        width += x;
        x = 0;
    }
    if (y < 0)
    {
        height += y;
        y = 0;
    }
    // Clips to the space right of destX: in a 256 wide texture with destX 200, a width of 100
    // becomes 56. The outer maximum turns a width made negative by the step above into an empty
    // read.
    width = std::max(0, std::min(width, GetDataWidth() - destX));
    height = std::max(0, std::min(height, GetDataHeight() - destY));
    GetGfxDevice()->ReadbackImage(view, x, y, width, height, destX, destY);
    // Flips only the rectangle just written; the rest of the image keeps its orientation. This
    // comes before the mipmaps are rebuilt so that they are made from the final pixels.
    if (flipped)
        view.GetSubImage(destX, destY, width, height).FlipImageY();
    if (recalculateMipMaps && m_MipMap)
        RebuildMipMap();
}

// All four transfer kinds go through the same TransferObject template.
void Texture2D::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void Texture2D::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void Texture2D::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void Texture2D::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

void Texture2D::RegisterClass() { RegisterObjectClass<Texture2D>("Texture2D", false); }
