/*
 * Blends a terrain's texture layers into one base map on the CPU and supplies the alphamaps that
 * weight them. RecalculateBasemap gets a target texture, turns each layer into a sampler, has
 * GetAlphamaps interleave the weights, then sums the weighted texels of each pixel and rebuilds
 * the mips. UploadBasemap is a separate step because registration and upload belong on the main
 * thread; until it first runs, m_BaseMapID is 0. The dirty flag decides whether
 * RecalculateBasemapIfDirty does any work.
 */
#include "Runtime/Terrain/SplatDatabase.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Core/Math/ColorPacking.h"
#include "Runtime/Core/Memory/MemoryLabels.h"
#include "Runtime/Graphics/CreateTextureFromCode.h"
#include "Runtime/Graphics/GLTextureSettings.h"
#include "Runtime/Graphics/TextureFormatQueries.h"
#include "Runtime/Image/ImageReference.h"
#include "Runtime/Image/TextureFormat.h"
#include "Runtime/Terrain/TerrainData.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "the base map packs texels as little-endian words");

namespace
{
constexpr uint32_t kOneFixed = 65536; // 16.16 fixed point

// Loading-thread safe: the instance-ID table, never the persistent pointer's cache.
Texture2D* ResolveSplatTexture(const PPtr<Texture2D>& reference)
{
    Object* object = Object::IDToPointerThreadSafe(reference.GetInstanceID());
    return object != nullptr && object->IsDerivedFrom(Texture2D::kClassID) ? static_cast<Texture2D*>(object) : nullptr;
}

// Truncation toward zero that maps what no int holds (NaN, infinities, huge
// tilings of a zero tile size) to 0 instead of undefined behaviour.
int32_t TruncToInt(float value)
{
    // 2147483520 is the largest float below 2^31, so whatever passes this test fits an int32_t.
    if (!std::isfinite(value) || std::fabs(value) >= 2147483520.0f)
        return 0;
    return int32_t(value);
}

// One layer's texture as the base map reads it: nearest texels at 16.16
// positions, wrapped by the masks.
struct SplatSampler
{
    // Unprepared samplers still work: masks of 0 pin both positions to this white texel, so a
    // layer without a texture adds 254 to red, green and blue at weight 255.
    std::vector<uint32_t> texels{0xFFFFFFFFu};
    int width = 1;
    // Size * 65536 - 1. For a power-of-two size the AND is a modulo (256 texels give 0x00FFFFFF);
    // for any size the result cannot exceed the mask, so the texel index stays inside the image.
    uint32_t maskX = 0, maskZ = 0;
    uint32_t stepX = 0, stepZ = 0;
    uint32_t offsetX = 0;
    uint32_t posX = 0, posZ = 0;
    int rowOffset = 0;
};

// Compares the texels of the texture with the base map pixels one tile covers. Each mip halves
// both sides, so half the log2 of that area ratio is the level. A 1024x1024 texture tiled 8 times
// over 512 pixels covers 64x64 pixels per tile: the ratio is 256, log2 is 8 and mip 4, 64 texels
// wide, is chosen.
int ChooseSplatMip(const Texture2D& texture, int resolution, float tilesX, float tilesZ)
{
    // The floor of 1 keeps the divisor below from being 0 when there are more tiles than pixels or
    // the tile size is 0.
    const int64_t perTileX = std::max(1, TruncToInt(float(resolution) / tilesX));
    const int64_t perTileZ = std::max(1, TruncToInt(float(resolution) / tilesZ));
    const int64_t ratio = int64_t(texture.GetDataWidth()) * texture.GetDataHeight() / (perTileX * perTileZ);
    if (ratio < 1)
        return 0;
    const int mip = int(std::log2(double(ratio)) * 0.5);
    return std::clamp(mip, 0, texture.CountDataMipmaps() - 1);
}

void PrepareSplatSampler(SplatSampler& sampler, const SplatPrototype& splat, const Texture2D& texture,
                         const Vector3f& size, int resolution)
{
    const float tilesX = size.x / splat.tileSize.x;
    const float tilesZ = size.z / splat.tileSize.y;
    const int mip = ChooseSplatMip(texture, resolution, tilesX, tilesZ);
    const int minimum = GetMinimumTextureMipSizeForFormat(texture.GetTextureFormat());
    // The shift alone can reach 0 on the short side of a long texture: 1024x4 at mip 3 would be
    // 128x0.
    const int width = std::max(texture.GetDataWidth() >> mip, minimum);
    const int height = std::max(texture.GetDataHeight() >> mip, minimum);
    sampler.texels.assign(size_t(width) * size_t(height), 0u);
    if (!texture.GetPixels32(mip, reinterpret_cast<ColorRGBA32*>(sampler.texels.data())))
    {
        std::fill(sampler.texels.begin(), sampler.texels.end(), 0u);
        ErrorString("Failed to get pixels of splat texture");
    }
    sampler.width = width;
    sampler.maskX = uint32_t(width) * kOneFixed - 1;
    sampler.maskZ = uint32_t(height) * kOneFixed - 1;
    // Texels per base map pixel in 16.16: 8 tiles of 64 texels over 512 pixels give 65536, exactly
    // one texel. A negative step survives the cast as two's complement and walks backwards.
    sampler.stepX = uint32_t(TruncToInt(tilesX * float(width) / float(resolution) * float(kOneFixed)));
    sampler.stepZ = uint32_t(TruncToInt(tilesZ * float(height) / float(resolution) * float(kOneFixed)));
    sampler.offsetX = uint32_t(TruncToInt(tilesX * (splat.tileOffset.x / size.x) * float(width) * float(kOneFixed)));
    const uint32_t offsetZ =
        uint32_t(TruncToInt(tilesZ * (splat.tileOffset.y / size.z) * float(height) * float(kOneFixed)));
    // Half a step moves the sample to the pixel centre; the signed division keeps that right for
    // negative steps. Z starts here once per build, while FillBasemap restarts X on every row.
    sampler.posZ = (offsetZ + uint32_t(int32_t(sampler.stepZ) / 2)) & sampler.maskZ;
}

// The packed weighting: red and blue in one multiplication, green apart;
// the sum carries between bytes and never saturates.
inline uint32_t WeighTexel(uint32_t texel, uint32_t weight)
{
    // A byte times a weight of at most 255 stays below 65536, so red cannot spill into blue before
    // the shift. The texel's alpha is masked out. While the weights of a pixel add up to 255 or
    // less, no channel sum passes 254 and nothing carries.
    const uint32_t redBlue = (((texel & 0x00FF00FFu) * weight) >> 8) & 0x00FF00FFu;
    const uint32_t green = (((texel & 0x0000FF00u) * weight) >> 8) & 0x0000FF00u;
    return redBlue + green;
}

// Needs at least one layer, weights for alphaResolution squared texels, and samplers whose posZ is
// at its start. It advances the samplers as it goes, so they serve for one fill only.
void FillBasemap(uint8_t* pixels, int resolution, std::vector<SplatSampler>& samplers, const std::vector<uint8_t>& weights,
                 int alphaResolution)
{
    const size_t layers = samplers.size();
    // Rounded down, so the last pixel still lands inside the alphamap. With 512 alphamap texels
    // and 1024 pixels the step is 32768, and pixel 3 at 1.5 reads texel 1.
    const uint32_t stepA = uint32_t((int64_t(alphaResolution) * kOneFixed) / resolution);
    uint32_t alphaZ = 0;
    for (int y = 0; y < resolution; ++y, alphaZ += stepA)
    {
        for (SplatSampler& sampler : samplers)
        {
            sampler.posX = (sampler.offsetX + uint32_t(int32_t(sampler.stepX) / 2)) & sampler.maskX;
            sampler.rowOffset = int(sampler.posZ >> 16) * sampler.width;
        }
        const size_t rowBase = size_t(alphaResolution) * (alphaZ >> 16);
        uint32_t alphaX = 0;
        uint8_t* row = pixels + size_t(y) * size_t(resolution) * 4;
        for (int x = 0; x < resolution; ++x, alphaX += stepA)
        {
            const uint8_t* texelWeights = &weights[(rowBase + (alphaX >> 16)) * layers];
            uint32_t sum = 0;
            for (size_t i = 0; i < layers; ++i)
            {
                SplatSampler& sampler = samplers[i];
                sum += WeighTexel(sampler.texels[size_t(sampler.rowOffset) + (sampler.posX >> 16)], texelWeights[i]);
                sampler.posX = (sampler.posX + sampler.stepX) & sampler.maskX;
            }
            std::memcpy(row + size_t(x) * 4, &sum, 4);
        }
        for (SplatSampler& sampler : samplers)
            sampler.posZ = (sampler.posZ + sampler.stepZ) & sampler.maskZ;
    }
}
} // namespace

// Goes through GetBasemap so that a base map already destroyed elsewhere is not destroyed again
// through a stale pointer.
SplatDatabase::~SplatDatabase() { DestroySingleObject(GetBasemap()); }

Texture2D* SplatDatabase::GetBasemap() const
{
    // Compares addresses without touching m_BaseMap, which may dangle once registered. With ID 0
    // there is no table entry to check, so the pointer is returned as it is.
    if (m_BaseMapID != 0 && Object::IDToPointerThreadSafe(m_BaseMapID) != m_BaseMap)
        return nullptr;
    return m_BaseMap;
}

void SplatDatabase::AwakeFromLoad(AwakeFromLoadMode mode)
{
    if (mode & kDidLoadThreaded)
        return;
    const size_t needed = (m_Splats.size() + 3) / 4;
    if (m_AlphaTextures.size() < needed)
        m_AlphaTextures.resize(needed);
    for (size_t i = 0; i < needed; ++i)
    {
        const Texture2D* existing = m_AlphaTextures[i];
        if (existing != nullptr)
            continue;
        // Full red in the first alphamap gives layer 0 all the weight; every other new channel
        // starts at 0.
        const ColorRGBAf fill = i == 0 ? ColorRGBAf(1.0f, 0.0f, 0.0f, 0.0f) : ColorRGBAf(0.0f, 0.0f, 0.0f, 0.0f);
        m_AlphaTextures[i] = PPtr<Texture2D>(AllocateAlphamap(fill));
    }
    m_BasemapDirty = true;
}

Texture2D* SplatDatabase::AllocateAlphamap(const ColorRGBAf& fill)
{
    Texture2D* texture = CreateTexture2DFromCode(kDefaultAwakeFromLoad, kMemBaseObject);
    if (texture == nullptr)
        return nullptr;
    texture->Resize(m_AlphamapResolution, m_AlphamapResolution, kTexFormatARGB32, kTextureInitMipMaps);
    texture->SetWrapMode(kTexWrapClamp);
    FillTextureWithColor(*texture, fill);
    texture->SetName(Format("SplatAlpha %u", unsigned(m_AlphaTextures.size())).c_str());
    return texture;
}

void FillTextureWithColor(Texture2D& texture, const ColorRGBAf& color)
{
    ImageReference view;
    if (!texture.GetWriteImageReference(&view, 0, 0))
    {
        ErrorString("Unable to retrieve image reference");
        return;
    }
    const ColorRGBA32 packed = PackColor(color);
    // This is the byte order of kTexFormatARGB32, which AllocateAlphamap creates; a texture passed
    // in must have four-byte texels in that layout.
    const uint8_t texel[4] = {packed.a, packed.r, packed.g, packed.b};
    for (int y = 0; y < view.GetHeight(); ++y)
    {
        uint8_t* row = view.GetRowPtr(y);
        for (int x = 0; x < view.GetWidth(); ++x)
            std::memcpy(row + size_t(x) * 4, texel, 4);
    }
    texture.UpdateImageData();
}

// The first loop only checks sizes, but it can change m_AlphamapResolution to the width of
// alphamap 0, and the second loop reads at that size. Alphamaps that then differ are reported and
// skipped.
void SplatDatabase::GetAlphamaps(std::vector<uint8_t>& weights)
{
    const int context = m_Owner.GetInstanceID();
    for (size_t i = 0; i < m_AlphaTextures.size(); ++i)
    {
        const Texture2D* texture = ResolveSplatTexture(m_AlphaTextures[i]);
        if (texture == nullptr)
            ErrorString(Format("splatdatabase alphamap %d is null", int(i)), context);
        else if (texture->GetDataWidth() != m_AlphamapResolution && i == 0)
        {
            WarningString(Format("splatdatabase alphamap %d texture size doesn't match alphamap resolution setting: "
                                 "please resave the terrain asset.",
                                 0),
                          context);
            m_AlphamapResolution = texture->GetDataWidth();
        }
        else if (texture->GetDataWidth() != m_AlphamapResolution)
            ErrorString(Format("splatdatabase alphamap %d texture size doesn't match to other alphamap textures.", int(i)),
                        context);
    }

    const size_t layers = m_Splats.size();
    const int resolution = std::clamp(m_AlphamapResolution, 0, Texture2D::kMaxSide);
    const size_t texels = size_t(resolution) * size_t(resolution);
    weights.assign(layers * texels, 0);
    std::vector<uint32_t> buffer(texels);
    for (size_t i = 0; i < m_AlphaTextures.size() && 4 * i < layers; ++i)
    {
        const Texture2D* texture = ResolveSplatTexture(m_AlphaTextures[i]);
        // The size tests must come before the read, because the buffer has room for exactly
        // resolution squared texels.
        const bool fits = texture != nullptr && texture->GetDataWidth() == resolution &&
                          texture->GetDataHeight() == resolution &&
                          texture->GetPixels32(0, reinterpret_cast<ColorRGBA32*>(buffer.data()));
        if (!fits)
        {
            ErrorString(Format("splatdatabase alphamap %d is invalid", int(i)), context);
            continue; // its layers keep weight 0
        }
        const size_t channels = std::min<size_t>(4, layers - 4 * i);
        for (size_t t = 0; t < texels; ++t)
        {
            const uint8_t* texel = reinterpret_cast<const uint8_t*>(&buffer[t]);
            // With 6 layers, channel 1 of alphamap 1 at texel 10 goes to byte 10 * 6 + 4 + 1 = 65,
            // the weight of layer 5.
            for (size_t c = 0; c < channels; ++c)
                weights[t * layers + 4 * i + c] = texel[c];
        }
    }
}

bool SplatDatabase::PrepareBasemapTexture(int resolution)
{
    m_BaseMap = GetBasemap();
    if (m_BaseMap == nullptr)
    {
        // The old ID must go with the old texture, or GetBasemap would look it up, find no match
        // and return null for the new one.
        m_BaseMapID = 0;
        const Object::RTTI* rtti = Object::ClassIDToRTTI(Texture2D::kClassID);
        if (rtti == nullptr || rtti->produce == nullptr)
            return false;
        // Made without an instance ID: UploadBasemap registers it on the main thread.
        m_BaseMap = static_cast<Texture2D*>(rtti->produce(kMemBaseObject, kCreateObjectFromNonMainThread));
        if (m_BaseMap == nullptr)
            return false;
        m_BaseMap->Reset();
        return m_BaseMap->InitTexture(resolution, resolution, kTexFormatRGBA32, 5, 1, 0);
    }
    if (m_BaseMap->GetDataWidth() != resolution || m_BaseMap->GetDataHeight() != resolution ||
        m_BaseMap->GetTextureFormat() != kTexFormatRGBA32 || !m_BaseMap->HasMipMap())
        return m_BaseMap->Resize(resolution, resolution, kTexFormatRGBA32, kTextureInitMipMaps);
    return true;
}

void SplatDatabase::RecalculateBasemap(bool upload)
{
    const int resolution = m_BaseMapResolution;
    const int context = m_Owner.GetInstanceID();
    // The range test runs first, so a bad resolution never reaches the texture allocation.
    if (resolution < 1 || resolution > Texture2D::kMaxSide || !PrepareBasemapTexture(resolution) ||
        m_BaseMap->GetRawImageData() == nullptr)
    {
        ErrorString(Format("Terrain base map resolution %d of %s is invalid; the old base map is kept", resolution,
                           m_Owner.GetName()),
                    context);
        // Cleared on failure too, so RecalculateBasemapIfDirty does not retry and log the same
        // error on each call.
        m_BasemapDirty = false;
        return;
    }

    const Vector3f size = m_Owner.GetHeightmap().GetSize();
    std::vector<SplatSampler> samplers(m_Splats.size());
    bool linear = false;
    for (size_t i = 0; i < m_Splats.size(); ++i)
    {
        const Texture2D* texture = ResolveSplatTexture(m_Splats[i].texture);
        if (texture == nullptr)
        {
            ErrorString(Format("Terrain splat %d is null.", int(i)), context);
            continue; // the sampler stays one white texel
        }
        PrepareSplatSampler(samplers[i], m_Splats[i], *texture, size, resolution);
        linear = linear || texture->GetStoredColorSpace() != 0;
    }
    m_BaseMap->SetStoredColorSpaceNoApply(linear ? 1 : 0);

    std::vector<uint8_t> weights;
    GetAlphamaps(weights);
    // Read only after GetAlphamaps, which may have changed the member; the value must match the
    // layout of the weights.
    int alphaResolution = std::clamp(m_AlphamapResolution, 0, Texture2D::kMaxSide);
    if (alphaResolution < 1)
    {
        alphaResolution = 1; // nothing to read: every layer weighs 0
        weights.assign(m_Splats.size(), 0);
    }

    uint8_t* pixels = m_BaseMap->GetRawImageData();
    if (m_Splats.empty())
        std::memset(pixels, 0xFF, size_t(resolution) * size_t(resolution) * 4);
    else
        FillBasemap(pixels, resolution, samplers, weights, alphaResolution);
    m_BaseMap->RebuildMipMap();
    if (upload)
        UploadBasemap();
    // Cleared even when upload is false, so RecalculateBasemapIfDirty will not finish the job:
    // whoever passes false must call UploadBasemap later on the main thread.
    m_BasemapDirty = false;
}

// True means that a rebuild was attempted, not that it succeeded.
bool SplatDatabase::RecalculateBasemapIfDirty()
{
    if (!m_BasemapDirty)
        return false;
    RecalculateBasemap(true);
    return true;
}

void SplatDatabase::UploadBasemap()
{
    if (GetBasemap() == nullptr)
        return;
    // Only a new base map is registered; later uploads keep the ID.
    if (m_BaseMapID == 0)
    {
        m_BaseMap->AllocateAndAssignInstanceID();
        m_BaseMapID = m_BaseMap->GetInstanceID();
        m_BaseMap->SetHideFlags(kHideAndDontSave);
        m_BaseMap->SetWrapMode(kTexWrapClamp);
    }
    m_BaseMap->AwakeFromLoad(kDefaultAwakeFromLoad);
}
